// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/animation_command.h"

#include "commands/command_steps.h"
#include "commands/run/history_animation.h"
#include "commands/run/run_history.h"
#include "commands/shell/shell_ui.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/image/gif_animation.h"
#include "files/replace_file.h"
#include "render/display_animation.h"

#include <QApplication>
#include <QCursor>
#include <QSettings>
#include <string>

namespace nalvor {

namespace {

// Turns the recorded history of a training into a GIF file. The command asks for the options, then
// for the path, encodes all the frames in memory and only then writes the file. The options pass
// through the settings, so that each question proposes the values accepted before. A cancelled
// question ends the command without a message.
constexpr FileDialogSpec kAnimationDialog { true, "Guardar animación (GIF)",
    "Animaciones GIF (*.gif)|*.gif||", "entrenamiento.gif", "animaciones" };
constexpr std::string_view kCannotSaveAnimation = "No se puede grabar la animación";
const QString kWidthKey = QStringLiteral("animacion/anchura");
const QString kHeightKey = QStringLiteral("animacion/altura");
const QString kDelayKey = QStringLiteral("animacion/milisegundos");
const QString kPrintColoursKey = QStringLiteral("animacion/coloresDeImpresion");

// Each number is checked on its own, so one stored value out of range falls back to its default
// and the others are kept. Text that is not a number reads as 0 and meets the same check.
AnimationValues RememberedValues()
{
    const QSettings settings;
    const AnimationValues defaults;
    const auto within = [](int value, IntegerRange range, int fallback) {
        return value >= range.low && value <= range.high ? value : fallback;
    };
    return { within(settings.value(kWidthKey, defaults.width).toInt(), kAnimationSideRange,
                 defaults.width),
        within(settings.value(kHeightKey, defaults.height).toInt(), kAnimationSideRange,
            defaults.height),
        within(settings.value(kDelayKey, defaults.delayMs).toInt(), kAnimationDelayRange,
            defaults.delayMs),
        settings.value(kPrintColoursKey, defaults.printColours).toBool() };
}

void Remember(const AnimationValues& values)
{
    QSettings settings;
    settings.setValue(kWidthKey, values.width);
    settings.setValue(kHeightKey, values.height);
    settings.setValue(kDelayKey, values.delayMs);
    settings.setValue(kPrintColoursKey, values.printColours);
}

// Case does not matter: "mapa.GIF" passes, "mapa.gif.txt" does not.
bool EndsInGif(const std::string& path)
{
    return QString::fromStdString(path).endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive);
}

} // namespace

void SaveAnimationCommand(
    const RunHistory& history, ShellUi& ui, const AnimationQuestion& askOptions)
{
    if (history.Empty()) {
        ui.ShowMessage("No hay historia del entrenamiento que grabar: entrene un mapa en esta "
                       "ventana y podrá grabar su animación");
        return;
    }
    const std::optional<AnimationValues> options = askOptions(RememberedValues());
    if (!options) {
        return;
    }
    // Stored before the path is asked for, so the options survive a cancelled file dialog or a
    // failed save.
    Remember(*options);
    const std::optional<std::string> path = ui.ChooseFile(kAnimationDialog);
    if (!path) {
        return;
    }
    if (!EndsInGif(*path)) {
        ui.ShowMessage("«" + *path + "»: la animación ha de tener la extensión .gif");
        return;
    }
    GifAnimation animation(options->width, options->height);
    const QSize size(options->width, options->height);
    // No return lies between this and the restore below, and the messages come after it, so none
    // is shown under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool encoded = AddHistoryFrames(history, options->delayMs, options->printColours,
        [&animation, size](Simulator& frame, int delay) {
            return AddDisplayFrame(animation, frame, size, delay);
        });
    DiskFileSink disk;
    // When the encoding fails the replacement is not attempted, and a file already at that path
    // keeps its contents.
    const bool written = encoded && ReplaceFile(PathFromUtf8(*path), animation.Bytes(), disk);
    QApplication::restoreOverrideCursor();
    if (!written) {
        // The reason of the last save belongs to the writing step; after a failed encoding it
        // would tell of something else, so the plain message is shown.
        ui.ShowMessage(
            encoded ? WithLastSaveReason(kCannotSaveAnimation) : std::string(kCannotSaveAnimation));
        return;
    }
    TellWritten(
        ui, "Animación de " + std::to_string(animation.FrameCount()) + " cuadros grabada", *path);
}

} // namespace nalvor
