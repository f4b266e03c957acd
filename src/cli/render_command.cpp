// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/render_command.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "cli/option_values.h"
#include "cli/output_checks.h"
#include "cli/usage_error.h"
#include "commands/display_setup.h"
#include "core/simulator.h"
#include "display/display_table.h"
#include "display/draw_surface.h"
#include "files/replace_file.h"
#include "render/display_image.h"

#include <array>
#include <memory>
#include <utility>

namespace nalvor {

namespace {

// Draws one display of a saved map into an image file. The display name, output format and options
// are checked before the input files are loaded, so a mistyped order ends without that work. The
// values read go into a DisplayChoice, which PrepareDisplay applies to the loaded simulator before
// WriteDisplayImage draws it. The pattern number is the exception: its upper limit is known only
// once the patterns are loaded.
constexpr MapSize kDefaultPngSize { kLogicalWidth, kLogicalHeight };

// The options that only the displays of one parameter take.
constexpr std::array<std::pair<std::string_view, DisplayParameter>, 4> kParameterOptions { {
    { option::kPattern, DisplayParameter::Pattern },
    { option::kDiscrimination, DisplayParameter::Discrimination },
    { option::kPositive, DisplayParameter::Saturation },
    { option::kNegative, DisplayParameter::Saturation },
} };

// An option meant for another display, or --size for a drawing without pixels.
std::string MisplacedOption(
    const ParsedCommand& command, const DisplayRow& display, ImageFormat format)
{
    // Each option is tied to the parameter its display must have. A display of the Saturation
    // parameter accepts kPositive and kNegative and refuses the other two; a display with none of
    // these parameters refuses all four. The first misplaced option found is the one named.
    for (const auto& [name, parameter] : kParameterOptions) {
        if (parameter != display.parameter && command.Has(name)) {
            return std::string(name) + " no vale para " + command.arguments[0];
        }
    }
    if (format != ImageFormat::Png && command.Has(option::kSize)) {
        return std::string(option::kSize) + " sólo vale para imágenes PNG";
    }
    return {};
}

} // namespace

int RunRenderCommand(const ParsedCommand& command, CliIo& io)
{
    const CommandSyntax& syntax = RenderSyntax();
    const DisplayRow* display = DisplayNamed(command.arguments[0]);
    if (display == nullptr) {
        return UsageError(syntax,
            "presentación desconocida: " + command.arguments[0] + " (" + RenderedDisplays(false)
                + ")",
            io);
    }
    // The value is taken without a test, so this needs a command already parsed with the output
    // option present.
    const std::string output(*command.Value(option::kOutput));
    const std::optional<ImageFormat> format = ImageFormatOf(output);
    if (!format) {
        return UsageError(syntax, output + ": la extensión ha de ser .png, .svg o .pdf", io);
    }
    // Needs both the display and the format, hence its place after the two lookups.
    if (const std::string misplaced = MisplacedOption(command, *display, *format);
        !misplaced.empty()) {
        return UsageError(syntax, misplaced, io);
    }

    DisplayChoice choice;
    choice.display = display;
    choice.print = command.Has(option::kPrint);
    OptionReader read(command);
    // The fallback is the value DisplayChoice starts with, so an option left out keeps that
    // default. The reader is asked about failure once, after all its reads.
    choice.discrimination =
        read.Float(option::kDiscrimination, choice.discrimination, kDiscriminationRange);
    // The saturation dialog checks the negative field first.
    choice.saturation.negativeSaturation = read.Float(
        option::kNegative, choice.saturation.negativeSaturation, kNegativeSaturationRange);
    choice.saturation.positiveSaturation = read.Float(
        option::kPositive, choice.saturation.positiveSaturation, kPositiveSaturationRange);
    // For formats other than PNG this is the default size, as MisplacedOption has already refused
    // the option there.
    const MapSize size = read.Size(option::kSize, kDefaultPngSize, kImageSideRange);
    const int palette = read.Palette(option::kPalette);
    if (read.Failed()) {
        return UsageError(syntax, read.Error(), io);
    }

    const std::string& patterns = command.arguments[1];
    // Must come before the image is written, which would otherwise replace the patterns or weights
    // of the order.
    if (SavesOverAnInput(
            { patterns, command.arguments[2] }, { { output, kCannotSaveImage } }, io)) {
        return kExitFileError;
    }
    auto sim = std::make_unique<Simulator>();
    if (!LoadPatternsAndWeights(*sim, patterns, command.arguments[2], io)) {
        return kExitFileError;
    }
    if (display->parameter == DisplayParameter::Pattern) {
        const int count = sim->state.patternCount;
        // Without this test an empty pattern file would give the range 1 to 0, which no number
        // satisfies, and the user would be blamed for the option.
        if (count <= 0) {
            ReportFailure(io, patterns, "no hay patrones que presentar");
            return kExitFileError;
        }
        // A second reader, since the first has already been checked. With 20 patterns loaded it
        // takes 1 to 20.
        OptionReader readPattern(command);
        choice.pattern = readPattern.Int(option::kPattern, choice.pattern, { 1, count });
        if (readPattern.Failed()) {
            return UsageError(syntax, readPattern.Error(), io);
        }
    }
    // Assigned after the load, so the option decides the palette whatever the files leave in the
    // state.
    sim->state.typePalette = palette;
    PrepareDisplay(*sim, choice);
    if (!WriteDisplayImage(*sim, output, *format, QSize(size.x, size.y))) {
        ReportFailure(io, output, WithLastSaveReason(kCannotSaveImage));
        return kExitFileError;
    }
    return kExitOk;
}

} // namespace nalvor
