// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/animate_command.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "cli/option_values.h"
#include "cli/order_outputs.h"
#include "cli/output_checks.h"
#include "cli/training_commands.h"
#include "cli/usage_error.h"
#include "commands/fields/dialog_values.h"
#include "commands/run/history_animation.h"
#include "commands/run/run_history.h"
#include "core/simulator.h"
#include "display/draw_surface.h"
#include "files/image/gif_animation.h"
#include "render/display_animation.h"
#include "render/display_image.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>

namespace nalvor {

namespace {

// Trains a map while recording its history, then draws the recorded frames and writes them as one
// GIF. AnimateSyntax extends the syntax of train, so RunTrainingOrder receives the same parsed
// command and only the added options are read here. RunAnimateCommand checks the output name, the
// option values and the clash with the input before it trains, and draws only after the training
// succeeded. The whole GIF is built in memory before any of it is written out.
constexpr std::string_view kWeightsOption = "--weights";
constexpr std::string_view kEvery = "--every";
constexpr std::string_view kDelay = "--delay";
constexpr std::string_view kPrintColours = "--print-colours";

constexpr MapSize kDefaultFrameSize { AnimationValues {}.width, AnimationValues {}.height };

constexpr std::string_view kCannotSaveAnimation = "No se puede grabar la animación";

bool EndsInGif(std::string_view path)
{
    constexpr std::string_view kExtension = ".gif";
    // The length is tested first, since in a path shorter than four characters the subtraction
    // below would point before its beginning.
    return path.size() >= kExtension.size()
        && std::equal(kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
            [](char wanted, char given) {
                // The comparison ignores case, so "MAPA.GIF" passes. Without the cast, a byte of a
                // UTF-8 name could reach tolower as a negative number, for which its behaviour is
                // undefined.
                return wanted == std::tolower(static_cast<unsigned char>(given));
            });
}

// The training display at each refresh of the run, as the window draws it then, painted and
// encoded as the run goes: every frame is kept, however long the run, while only the latest map
// is held. A frame waits for the next, which tells whether it comes at the same iteration (the end
// of a run whose last iteration was a refresh, which replaces it) and so whether it is the last,
// which stays longer.
class StreamedAnimation final : public RefreshRecorder
{
public:
    StreamedAnimation(MapSize size, int delayMs, bool printColours)
        : m_size(size.x, size.y)
        , m_delayMs(delayMs)
        , m_printColours(printColours)
        , m_animation(size.x, size.y)
    {
    }

    void RunStarted(const Simulator& sim, std::uint16_t seed) override
    {
        m_latest.RunStarted(sim, seed);
    }

    void Record(const Simulator& sim) override
    {
        m_latest.Record(sim);
        const HistoryFrame& frame = m_latest.Frame(m_latest.FrameCount() - 1);
        if (m_pending && frame.HistoryIteration() != m_pendingIteration) {
            Encode(false);
        }
        m_pending = std::make_unique<Simulator>();
        m_latest.ShowFrame(m_latest.FrameCount() - 1, *m_pending);
        m_pending->state.printing = m_printColours ? 1 : 0;
        m_pendingIteration = frame.HistoryIteration();
    }

    // The animation's bytes; none when a frame could not be added.
    std::optional<std::string> Finish()
    {
        if (m_pending) {
            Encode(true);
        }
        return m_failed || m_animation.FrameCount() == 0 ? std::nullopt
                                                         : std::optional(m_animation.Bytes());
    }

private:
    void Encode(bool last)
    {
        // Only whether a frame is the last one sets its delay: the last of one, or the first of
        // two.
        const int delay = AnimationFrameDelay(m_delayMs, 0, last ? 1 : 2);
        m_failed = m_failed || !AddDisplayFrame(m_animation, *m_pending, m_size, delay);
        m_pending.reset();
    }

    // A few of the largest maps: the history thins itself to stay within it, always keeping the
    // latest, which is all that is drawn from it.
    static constexpr std::size_t kLatestBytes = std::size_t { 1024 } * 1024;

    const OffscreenApplication m_application;
    QSize m_size;
    int m_delayMs;
    bool m_printColours;
    RunHistory m_latest { kLatestBytes };
    GifAnimation m_animation;
    std::unique_ptr<Simulator> m_pending;
    int m_pendingIteration = 0;
    bool m_failed = false;
};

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
        return UsageError(syntax, output + ": la extensión ha de ser .gif", io);
    }
    OptionReader read(command);
    const int every = read.Int(kEvery, RandomWeightsValues {}.refreshEvery, kRefreshEveryRange);
    const MapSize size = read.Size(option::kSize, kDefaultFrameSize, kAnimationSideRange);
    const int delayMs = read.Int(kDelay, kDefaultAnimationDelayMs, kAnimationDelayRange);
    if (read.Failed()) {
        return UsageError(syntax, read.Error(), io);
    }
    if (SavesOverAnInput({ command.arguments[0] }, { { output, kCannotSaveAnimation } }, io)) {
        return kExitFileError;
    }

    StreamedAnimation animation(size, delayMs, command.Has(kPrintColours));
    // The weights, curve and report that the run makes land with the animation, or none does.
    OrderOutputs outputs(io);
    if (const int trained =
            RunTrainingOrder(command, { syntax, kWeightsOption, every, &animation, &outputs }, io);
        trained != kExitOk) {
        return trained;
    }
    std::optional<std::string> gif = animation.Finish();
    if (!gif) {
        ReportFailure(
            io, output == kStandardStream ? "salida estándar" : output, kCannotSaveAnimation);
        return kExitFileError;
    }
    outputs.Add(output, std::move(*gif), kCannotSaveAnimation);
    return outputs.Save() ? kExitOk : kExitFileError;
}

} // namespace nalvor
