// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/animation_command.h"

#include "commands/command_steps.h"
#include "commands/history_animation.h"
#include "commands/run_history.h"
#include "commands/shell_ui.h"
#include "display/draw_surface.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/gif_animation.h"
#include "files/replace_file.h"
#include "render/display_animation.h"

#include <QApplication>
#include <QCursor>
#include <string>

namespace nalvor {

namespace {

constexpr FileDialogSpec kAnimationDialog { true, "Guardar animación (GIF)",
    "Animaciones GIF (*.gif)|*.gif||", "entrenamiento.gif", "animaciones" };
constexpr std::string_view kCannotSaveAnimation = "No se puede grabar la animación";

bool EndsInGif(const std::string& path)
{
    return QString::fromStdString(path).endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive);
}

} // namespace

void SaveAnimationCommand(const RunHistory& history, ShellUi& ui)
{
    if (history.Empty()) {
        ui.ShowMessage("No hay historia del entrenamiento que grabar: entrene un mapa en esta "
                       "ventana y podrá grabar su animación");
        return;
    }
    const std::optional<std::string> path = ui.ChooseFile(kAnimationDialog);
    if (!path) {
        return;
    }
    if (!EndsInGif(*path)) {
        ui.ShowMessage("«" + *path + "»: la animación ha de tener la extensión .gif");
        return;
    }
    // animate's frames: the logical space's size, the screen's colours, its delays.
    GifAnimation animation(kLogicalWidth, kLogicalHeight);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool encoded = AddHistoryFrames(
        history, kDefaultAnimationDelayMs, false, [&animation](Simulator& frame, int delay) {
            return AddDisplayFrame(animation, frame, QSize(kLogicalWidth, kLogicalHeight), delay);
        });
    DiskFileSink disk;
    const bool written = encoded && ReplaceFile(PathFromUtf8(*path), animation.Bytes(), disk);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ui.ShowMessage(
            encoded ? WithLastSaveReason(kCannotSaveAnimation) : std::string(kCannotSaveAnimation));
        return;
    }
    TellWritten(
        ui, "Animación de " + std::to_string(animation.FrameCount()) + " cuadros grabada", *path);
}

} // namespace nalvor
