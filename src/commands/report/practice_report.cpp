// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/report/practice_report.h"

#include "commands/cli_names.h"
#include "commands/command_steps.h"
#include "commands/display_setup.h"
#include "commands/report/report_origin.h"
#include "commands/run/map_match.h"
#include "commands/shell/shell_ui.h"
#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "display/display_table.h"
#include "display/display_title.h"
#include "engine/map_extent.h"

#include <filesystem>
#include <iterator>
#include <set>

namespace nalvor {

namespace {

// Decimals of the two map errors on the first page.
constexpr int kErrorDecimals = 6;

// Drops the folders. The reproduction commands use these bare names too, so they must be run from
// the folder that holds the files.
std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Values as the parameter dialogs hold them, single floats, so that the command line reads
// them back as the same numbers.
std::string DialogNumber(double value) { return ShortestText(static_cast<float>(value)); }

std::string TypesPresent(const Simulator& sim)
{
    // The set removes repeats and sorts by type number, so patterns of types 2, 0, 2 list the
    // letter of 0 and then that of 2.
    std::set<int> types;
    const MapExtent extent = ActiveExtent(sim.state);
    for (int p = 0; p < extent.patternCount; ++p) {
        types.insert(sim.patternSet.patternTypes[p]);
    }
    std::string letters;
    for (const int type : types) {
        letters += (letters.empty() ? "" : ", ") + std::string(1, TypeLetter(type));
    }
    return letters;
}

// The total is optional because without recorded runs the schedule is taken from the present
// state, and SummarizeMap then leaves the total out.
std::string ScheduleText(const SimulatorState& s, bool withTotal)
{
    std::string text = "radio inicial " + DialogNumber(s.delta0) + ", ritmo inicial "
        + DialogNumber(s.epsilon0) + ", " + DialogNumber(s.deltaIterations)
        + " iteraciones hasta delta = 1, " + DialogNumber(s.epsilonIterations)
        + " hasta eps = 0.01";
    if (withTotal) {
        text += ", " + std::to_string(s.totalIterations) + " en total";
    }
    return text;
}

// " --name value", as the command line takes an option.
std::string Option(std::string_view name, const std::string& value)
{
    return " " + std::string(name) + " " + value;
}

// The schedule options shared by the training command and the continuing ones. Decimal values go
// through DialogNumber so that they survive the trip through text; the total is already an
// integer.
std::string ScheduleOptions(const SimulatorState& s)
{
    return Option(option::kRadius, DialogNumber(s.delta0))
        + Option(option::kLearningRate, DialogNumber(s.epsilon0))
        + Option(option::kIterations, std::to_string(s.totalIterations))
        + Option(option::kDeltaIterations, DialogNumber(s.deltaIterations))
        + Option(option::kEpsilonIterations, DialogNumber(s.epsilonIterations));
}

// A command in lines that fit the page, each but the last ended by a backslash as a shell
// continues it, broken only before an option so that each option keeps its value.
std::string ShellLines(const std::string& command)
{
    // Longest line aimed at, measured when an option is about to be added.
    constexpr std::size_t kLineLength = 76;
    std::string text;
    std::size_t lineStart = 0;
    std::size_t start = 0;
    while (start < command.size()) {
        // Words are cut at single spaces and joined again with single spaces, so the text between
        // two line breaks comes out as it went in.
        std::size_t end = command.find(' ', start);
        end = end == std::string::npos ? command.size() : end;
        const std::string word = command.substr(start, end - start);
        if (!text.empty()) {
            const bool isOption = word.starts_with("--") || word == option::kOutputShort;
            // Counts the present line, a space and the option's name, but not its value. With 70
            // characters on the line, --seed gives 70 + 6 + 1 = 77 and starts a new line; with 69
            // it gives 76 and stays.
            if (isOption && text.size() - lineStart + word.size() + 1 > kLineLength) {
                text += " \\\n    ";
                // The new line begins at its four spaces of indent, which are already in the text
                // and count towards its length.
                lineStart = text.size() - 4;
            } else {
                text += ' ';
            }
        }
        text += word;
        start = end + 1;
    }
    return text;
}

// Why the runs cannot be made again from the command line, or nothing when they can.
std::string NotReproducible(const std::vector<TrainingRunRecord>& runs)
{
    // Must be tested first, since everything below relies on there being a first run.
    if (runs.empty()) {
        return "No se puede reproducir: el fichero de pesos no guarda la semilla ni el "
               "calendario con que se entrenó el mapa.";
    }
    const TrainingRunRecord& first = runs.front();
    // Only the first run is asked where its weights came from, because each later one is written
    // as a continuation of the file left by the run before it.
    if (!first.weightsSeed) {
        return "No se puede reproducir: el mapa continúa un fichero de pesos de origen "
               "desconocido.";
    }
    // The training command takes a single seed option, so two different seeds could not be given
    // to it.
    if (*first.weightsSeed != first.seed) {
        return "No se puede reproducir: el reloj dio semillas distintas a los pesos aleatorios y "
               "al entrenamiento.";
    }
    for (const TrainingRunRecord& run : runs) {
        if (run.scheduleChanged) {
            return "No se puede reproducir: los parámetros se cambiaron a mano durante el "
                   "entrenamiento.";
        }
        // The command would run the full total: a run stopped at 300 of 500 iterations would be
        // repeated with 500 and give another map.
        if (run.iterationsDone < run.start.totalIterations) {
            return "No se puede reproducir: el entrenamiento se abortó tras "
                + std::to_string(run.iterationsDone) + " iteraciones.";
        }
    }
    return {};
}

// The commands that make the runs again, or why they cannot.
void AddReproduction(const std::vector<TrainingRunRecord>& runs, const std::string& weightFile,
    ReportFirstPage& page)
{
    // A reason takes the place of the commands; the two never appear together.
    if (std::string reason = NotReproducible(runs); !reason.empty()) {
        page.closingHeading = "Reproducción";
        page.closing.push_back(std::move(reason));
        return;
    }
    page.closingHeading = "Órdenes de " + std::string(kCliProgram) + " que reproducen el mapa";
    // The first run's pattern file serves every command.
    const std::string patterns = FileName(runs.front().start.inMemory.patternFile);
    const std::string last = weightFile.empty() ? "mapa.w" : FileName(weightFile);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const SimulatorState& s = runs[i].start;
        // Intermediate maps get made-up names and the last gets the real one. Three runs write
        // paso1.w, paso2.w and then the report's weight file, or mapa.w when the map is in no
        // file.
        const std::string output =
            i + 1 == runs.size() ? last : "paso" + std::to_string(i + 1) + ".w";
        std::string command(kCliProgram);
        if (i == 0) {
            // Only the first command gives the map's size and the limits of the random weights;
            // the others start from a file of weights.
            command += " " + std::string(order::kTrain) + " " + patterns
                + Option(option::kMap, std::to_string(s.mapX) + "x" + std::to_string(s.mapY))
                + ScheduleOptions(s) + Option(option::kLower, DialogNumber(s.randomLow))
                + Option(option::kUpper, DialogNumber(s.randomHigh));
        } else {
            // Here i is at least 1 and names the previous output: the second command, with i = 1,
            // reads the paso1.w written by the first.
            command += " " + std::string(order::kContinue) + " " + patterns + " paso"
                + std::to_string(i) + ".w" + ScheduleOptions(s);
        }
        command += Option(option::kSeed, std::to_string(runs[i].seed));
        command += Option(option::kOutputShort, output);
        page.closing.push_back(ShellLines(command));
    }
}

// "number name" for each named pattern, numbered from 1 as the displays write them; none when
// the labels are not those of the patterns in memory.
std::vector<std::string> PatternNames(const Simulator& sim)
{
    std::vector<std::string> names;
    if (sim.labels.labelFile.empty() || sim.labels.patternFile != sim.state.inMemory.patternFile) {
        return names;
    }
    const MapExtent extent = ActiveExtent(sim.state);
    for (int p = 0; p < extent.patternCount; ++p) {
        if (const std::string_view name = sim.labels.NameOf(p); !name.empty()) {
            // Patterns without a name are skipped, but the number still comes from the index, so
            // with only the first and third named the list reads 1 and 3.
            names.push_back(std::to_string(p + 1) + " " + std::string(name));
        }
    }
    return names;
}

// "number name" for each component of the patterns in memory, numbered in the pattern file's
// order, as the weight analysis lays out its small maps row by row; a slot that only pads the
// shape is "relleno".
std::vector<std::string> ComponentNames(const Simulator& sim)
{
    std::vector<std::string> names;
    const PatternLabels& labels = sim.labels;
    if (sim.state.patternsLoaded == 0) {
        return names;
    }
    for (std::size_t k = 0; k < labels.components.size(); ++k) {
        names.push_back(std::to_string(k + 1) + " " + labels.components[k]);
    }
    const MapExtent extent = ActiveExtent(sim.state);
    // Goes on after the named components up to the number of slots in the shape. With 5 names and
    // a shape of 2 x 3 only k = 5 is left, and it becomes "6 relleno" if it is padding. A slot
    // that is neither named nor padding gets no line.
    for (int k = static_cast<int>(names.size()); k < extent.inputCols * extent.inputRows; ++k) {
        if (labels.IsPadding(k)) {
            names.push_back(std::to_string(k + 1) + " relleno");
        }
    }
    return names;
}

// Which map a display page shows. The display's own title names the file last chosen, which
// after a run left unsaved holds the starting weights: the line says so when it names a file
// that is neither the patterns nor the map.
std::string MapShown(
    const Simulator& page, const DisplayRow& display, const std::string& weightFile)
{
    std::string line = weightFile.empty() ? "Mapa mostrado: el mapa en memoria, no grabado"
                                          : "Mapa mostrado: el del fichero " + FileName(weightFile);
    const std::string titled = display.title(page.state).path;
    const SimulatorState& state = page.state;
    // Whole paths are compared, though only the file name is printed, so files of the same name in
    // different folders are told apart. A display whose title names no file needs no note.
    if (!titled.empty() && titled != state.patternFile && titled != state.inMemory.patternFile
        && titled != weightFile) {
        line += " (el título nombra el último fichero elegido, " + FileName(titled) + ")";
    }
    return line;
}

} // namespace

// The counts are tested before the shapes, because comparing shapes means something only once
// patterns and weights are both in memory.
bool MapReadyForReport(Simulator& sim, ShellUi& ui)
{
    const SimulatorState& state = sim.state;
    if (state.patternsLoaded == 0 || state.weightsLoaded == 0 || state.patternCount <= 0) {
        ui.ShowMessage("El informe necesita un mapa y sus patrones en memoria");
        return false;
    }
    return ShapesAgree(sim, ui);
}

MapKnowledge KnownOfMap(const Simulator& sim, LearningCurveLog& curve)
{
    // Comes before the log is tested and its runs, rows and markers are copied, so that the copies
    // are of the finished log.
    curve.FinishMeasuring();
    MapKnowledge known;
    // A map trained after its last save, or whose save was cancelled, is in no file.
    const std::string& file = sim.state.inMemory.weightFile;
    if (FileHoldsMap(sim, file)) {
        known.weightFile = file;
    }
    // When the log is about another map the history stays empty, and SummarizeMap then takes its
    // branch for a map without recorded runs.
    if (curve.DescribesMap(sim)) {
        known.history = { curve.Runs(), curve.Rows(), curve.Markers() };
    }
    return known;
}

// Adds the facts in the order in which they are printed: patterns, labels, origin, weights, map,
// schedule and errors. The weight file and the history should be those KnownOfMap gives for this
// same map, as nothing here compares them with it.
ReportFirstPage SummarizeMap(const Simulator& sim, const std::string& weightFile,
    const MapHistory& history, const MapQuality& quality, const std::string& date)
{
    const SimulatorState& state = sim.state;
    const std::vector<TrainingRunRecord>& runs = history.runs;
    ReportFirstPage page;
    page.title = "Informe de la práctica";
    page.date = date;
    auto add = [&page](std::string label, std::string value) {
        page.facts.push_back({ std::move(label), std::move(value) });
    };
    // The shape kept with the patterns in memory comes first; the state's own input size stands in
    // when none was kept.
    const InputShape shape =
        state.inMemory.patternShape.value_or(InputShape { state.inputCols, state.inputRows });
    add("Fichero de patrones",
        FileName(state.inMemory.patternFile) + ": entradas de " + std::to_string(shape.cols) + " x "
            + std::to_string(shape.rows) + ", " + std::to_string(state.patternCount)
            + " patrones de los tipos " + TypesPresent(sim));
    // Labels are mentioned only if they belong to these patterns, the same test that PatternNames
    // makes.
    if (!sim.labels.labelFile.empty() && sim.labels.patternFile == state.inMemory.patternFile) {
        add("Fichero de etiquetas", FileName(sim.labels.labelFile));
    }
    std::vector<ReportFact> origin = OriginFacts(ImportRecordOfPatterns(sim));
    // The origin facts are moved out of a local vector that is not used again. It is empty when
    // the patterns have no import record, and then no line is added.
    page.facts.insert(page.facts.end(), std::make_move_iterator(origin.begin()),
        std::make_move_iterator(origin.end()));
    add("Fichero de pesos",
        weightFile.empty() ? "ninguno: el mapa en memoria no se ha grabado" : FileName(weightFile));
    add("Mapa", std::to_string(state.mapX) + " x " + std::to_string(state.mapY) + " neuronas");
    // Without runs the facts come from the state and say so, and the seed and any changes are
    // given as unknown. A curve may still be there, and its last row then tells the iterations.
    if (runs.empty()) {
        add("Calendario", ScheduleText(state, false) + " (según el fichero de pesos)");
        if (!history.curve.empty()) {
            add("Iteraciones",
                std::to_string(history.curve.back().iteration) + " (según la curva)");
        }
        add("Semilla", "desconocida");
        add("Parámetros cambiados", "se desconoce");
    } else {
        bool changed = false;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // A single run needs no number; with two the labels end in "del paso 1" and "del paso
            // 2", matching the names of the intermediate files in the commands.
            const std::string which = runs.size() == 1 ? "" : " del paso " + std::to_string(i + 1);
            std::string schedule = ScheduleText(runs[i].start, true);
            if (runs[i].iterationsDone < runs[i].start.totalIterations) {
                schedule += ", abortado tras " + std::to_string(runs[i].iterationsDone);
            }
            add("Calendario" + which, schedule);
            add("Semilla" + which, std::to_string(runs[i].seed));
            // One changed run is enough to keep the plain "no" below from being written.
            changed = changed || runs[i].scheduleChanged;
        }
        if (!changed) {
            add("Parámetros cambiados", "no");
        }
        for (const CurveMarker& marker : history.markers) {
            add("Parámetros cambiados", MarkerLine(marker));
        }
        // A change was recorded but no marker tells where, so one general line stands in for the
        // marker lines.
        if (changed && history.markers.empty()) {
            add("Parámetros cambiados", "sí, durante el entrenamiento");
        }
    }
    add("Error de cuantificación", FixedText(quality.quantizationError, kErrorDecimals));
    add("Error topográfico", FixedText(quality.topographicError, kErrorDecimals));
    page.curve = history.curve;
    page.markedIterations = MarkedIterations(history.markers);
    // Also called when there are no runs, since the page then closes with the reason why the map
    // cannot be made again.
    AddReproduction(runs, weightFile, page);
    return page;
}

std::vector<ReportDisplayPage> ReportDisplayPages(
    const Simulator& sim, const std::string& weightFile)
{
    const SimulatorState& state = sim.state;
    // Holds the discrimination and saturations in force and is shared by all the pages; the loop
    // changes only its display.
    DisplayChoice choice;
    choice.discrimination = static_cast<float>(state.discrimination);
    choice.saturation = { state.negativeSaturation, state.positiveSaturation };
    const std::vector<std::string> names = PatternNames(sim);
    const std::optional<ImportRecord> record = ImportRecordOfPatterns(sim);
    const std::vector<std::string> legend =
        record ? ClassLegend(*record) : std::vector<std::string> {};
    std::vector<ReportDisplayPage> pages;
    for (const DisplayRow& display : Displays()) {
        // A display without a report caption has no page in the report.
        if (display.reportCaption == nullptr) {
            continue;
        }
        ReportDisplayPage page;
        page.title = display.reportCaption(state);
        // Each page owns a full copy of the simulator, because PrepareDisplay changes the one it
        // is given. Preparing a page therefore alters neither the caller's simulator nor the other
        // pages, at the cost of one copy per page in memory.
        page.sim = std::make_unique<Simulator>(sim);
        choice.display = &display;
        PrepareDisplay(*page.sim, choice);
        // Has to follow PrepareDisplay, as the display's title is worked out from the page's own
        // state.
        page.mapShown = MapShown(*page.sim, display, weightFile);
        // These two write each pattern's number where the map places it.
        if (display.mode == kDisplayAllPatterns || display.mode == kDisplayMaxActivity) {
            page.patternNames = names;
            page.legend = legend;
        }
        // The small maps of this display stand for components, so its list names those instead of
        // the patterns.
        if (display.mode == kDisplayWeightAnalysis) {
            page.patternNames = ComponentNames(sim);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace nalvor
