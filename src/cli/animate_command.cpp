// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/animate_command.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "cli/option_values.h"
#include "cli/output_checks.h"
#include "cli/training_commands.h"
#include "cli/usage_error.h"
#include "commands/dialog_values.h"
#include "commands/history_animation.h"
#include "commands/run_history.h"
#include "core/simulator.h"
#include "display/draw_surface.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/gif_animation.h"
#include "files/replace_file.h"
#include "render/display_animation.h"
#include "render/display_image.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>

namespace nalvor {

namespace {

constexpr std::string_view kWeightsOption = "--weights";
constexpr std::string_view kEvery = "--every";
constexpr std::string_view kDelay = "--delay";
constexpr std::string_view kPrintColours = "--print-colours";

constexpr MapSize kDefaultFrameSize { AnimationValues {}.width, AnimationValues {}.height };

constexpr std::string_view kCannotSaveAnimation = "No se puede grabar la animación";

bool EndsInGif(std::string_view path)
{
    constexpr std::string_view kExtension = ".gif";
    return path.size() >= kExtension.size()
        && std::equal(kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
            [](char wanted, char given) {
                return wanted == std::tolower(static_cast<unsigned char>(given));
            });
}

// The training display at every frame of the history, as the window drew it then.
std::optional<std::string> Animation(
    const RunHistory& history, MapSize size, int delayMs, bool printColours)
{
    const OffscreenApplication application;
    GifAnimation animation(size.x, size.y);
    if (!AddHistoryFrames(history, delayMs, printColours, [&](Simulator& frame, int delay) {
            return AddDisplayFrame(animation, frame, QSize(size.x, size.y), delay);
        })) {
        return std::nullopt;
    }
    return animation.Bytes();
}

} // namespace

const CommandSyntax& AnimateSyntax()
{
    static const CommandSyntax syntax = [] {
        CommandSyntax animate = TrainSyntax();
        animate.name = "animate";
        animate.summary = "Entrena un mapa como train y graba la presentación del entrenamiento "
                          "en cada refresco como una animación GIF.";
        for (OptionSyntax& option : animate.options) {
            if (option.name == option::kOutput) {
                option.valueName = "ANIMACION.gif";
                option.help = "animación que se graba, en GIF (- para la salida estándar)";
            }
        }
        animate.options.push_back({ kWeightsOption, {}, "PESOS",
            "graba también los pesos del mapa entrenado, los mismos que graba train" });
        animate.options.push_back({ kEvery, {}, "K",
            "un cuadro cada K iteraciones, como la ventana refresca el mapa, además del "
            "primero y del último, "
                + HelpRange(kRefreshEveryRange) + " ("
                + std::to_string(RandomWeightsValues {}.refreshEvery) + ")" });
        animate.options.push_back({ option::kSize, {}, "WxH",
            "anchura y altura de los cuadros en píxeles, " + HelpRange(kAnimationSideRange) + " ("
                + std::to_string(kDefaultFrameSize.x) + "x" + std::to_string(kDefaultFrameSize.y)
                + ")" });
        animate.options.push_back({ kDelay, {}, "MS",
            "milisegundos de cada cuadro, " + HelpRange(kAnimationDelayRange) + " en pasos de 10 ("
                + std::to_string(kDefaultAnimationDelayMs) + "); el último dura al menos "
                + std::to_string(kLastAnimationFrameMs) });
        animate.options.push_back({ kPrintColours, {}, {},
            "con los colores de la impresión: etiquetas y leyenda en negro" });
        return animate;
    }();
    return syntax;
}

int RunAnimateCommand(const ParsedCommand& command, CliIo& io)
{
    const CommandSyntax& syntax = AnimateSyntax();
    const std::string output(*command.Value(option::kOutput));
    if (output != kStandardStream && !EndsInGif(output)) {
        return UsageError(syntax, output + ": la extensión ha de ser .gif", io.err);
    }
    OptionReader read(command);
    const int every = read.Int(kEvery, RandomWeightsValues {}.refreshEvery, kRefreshEveryRange);
    const MapSize size = read.Size(option::kSize, kDefaultFrameSize, kAnimationSideRange);
    const int delayMs = read.Int(kDelay, kDefaultAnimationDelayMs, kAnimationDelayRange);
    if (read.Failed()) {
        return UsageError(syntax, read.Error(), io.err);
    }
    if (SavesOverAnInput({ command.arguments[0] }, { { output, kCannotSaveAnimation } }, io.err)) {
        return kExitFileError;
    }

    RunHistory history;
    if (const int trained =
            RunTrainingOrder(command, { syntax, kWeightsOption, every, &history }, io);
        trained != kExitOk) {
        return trained;
    }
    const std::optional<std::string> gif =
        Animation(history, size, delayMs, command.Has(kPrintColours));
    if (!gif) {
        ReportFailure(io.err, output, kCannotSaveAnimation);
        return kExitFileError;
    }
    if (output == kStandardStream) {
        io.out << *gif << std::flush;
        return kExitOk;
    }
    DiskFileSink disk;
    if (!ReplaceFile(PathFromUtf8(output), *gif, disk)) {
        ReportFailure(io.err, output, WithLastSaveReason(kCannotSaveAnimation));
        return kExitFileError;
    }
    return kExitOk;
}

} // namespace nalvor
