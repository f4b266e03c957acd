// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_io.h"
#include "cli/map_files.h"
#include "cli/map_reports.h"
#include "cli/training_run.h"
#include "commands/commands.h"
#include "commands/dialog_values.h"
#include "commands/display_setup.h"
#include "commands/field_ranges.h"
#include "commands/parameter_contract.h"
#include "commands/practice_report.h"
#include "commands/run_cycle.h"
#include "core/simulator.h"
#include "display/curve_plot.h"
#include "display/display_table.h"
#include "display/display_title.h"
#include "display/neuron_story.h"
#include "display/view_cursor.h"
#include "display/view_paint.h"
#include "engine/learning_curve.h"
#include "engine/map_evaluation.h"
#include "engine/map_quality.h"
#include "engine/weight_init.h"
#include "files/label_file.h"
#include "web/canvas_plot_surface.h"
#include "web/canvas_surface.h"
#include "web/page_fields.h"
#include "web/page_shell.h"
#include "web/staged_file.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace nalvor {

namespace {

using emscripten::val;

// The page shows no system cursor while a display computes.
class NoCursor final : public ViewCursor
{
public:
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
};

// The message that the command-line tool would print, without its program name.
std::string Message(const std::ostringstream& err)
{
    std::string text = err.str();
    constexpr std::string_view kProgram = "nalvor-cli: ";
    if (text.starts_with(kProgram)) {
        text.erase(0, kProgram.size());
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// What nalvor-cli's file operations read from and write to, kept in memory.
struct Streams
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CliIo io { in, out, err, false };
};

} // namespace

// One simulator for the page: its files, a run trained in slices of time, the window's
// commands where the page offers them, and the displays drawn on the page's canvas surface.
class WebSession
{
public:
    static val RandomWeightsFields() { return RandomWeightsFieldList(); }
    static val DisplayFields() { return DisplayFieldList(); }

    // The displays that the page offers, { name, label }, in the order of their buttons.
    static val DisplayButtons()
    {
        val buttons = val::array();
        for (const DisplayRow& display : Displays()) {
            if (!display.name.empty()) {
                val button = val::object();
                button.set("name", std::string(display.name));
                button.set("label", std::string(display.label));
                buttons.call<void>("push", button);
            }
        }
        return buttons;
    }

    // An empty text, or the message of a file that cannot be read; nothing changes then.
    std::string LoadPatterns(const std::string& name, const std::string& text)
    {
        StagedFile staged(name, text);
        auto loaded = std::make_unique<Simulator>();
        Streams streams;
        if (!nalvor::LoadPatterns(*loaded, name, streams.io)) {
            return Message(streams.err);
        }
        staged.Keep();
        m_sim = std::move(loaded);
        m_patterns = name;
        ForgetRuns();
        m_weightFile.clear();
        m_hasWeights = false;
        m_training = false;
        return {};
    }

    // Weights for the patterns loaded, to continue training them or to study them.
    std::string LoadWeights(const std::string& name, const std::string& text)
    {
        if (m_patterns.empty()) {
            return "abra antes un fichero de patrones";
        }
        StagedFile staged(name, text);
        auto loaded = std::make_unique<Simulator>();
        Streams streams;
        if (!LoadPatternsAndWeights(*loaded, m_patterns, name, streams.io)) {
            return Message(streams.err);
        }
        staged.Keep();
        // The names belong to the patterns, which are the same.
        loaded->labels = m_sim->labels;
        // The runs that made the map go on when the file is the one the last run left.
        const bool continuesRuns =
            !m_runs.empty() && m_hasWeights && !m_training && WeightFileText() == text;
        if (!continuesRuns) {
            ForgetRuns();
        }
        m_weightFile = name;
        m_sim = std::move(loaded);
        m_hasWeights = true;
        m_training = false;
        return {};
    }

    // The names of the patterns loaded, from a label file; an empty text, or the message of a
    // file that cannot be read, which leaves the names held before.
    std::string LoadLabels(const std::string& name, const std::string& text)
    {
        if (m_patterns.empty()) {
            return "abra antes un fichero de patrones";
        }
        std::istringstream in(text);
        const LabelFileResult read = ReadLabels(*m_sim, in, name);
        if (read.Ok()) {
            return {};
        }
        return name + ": " + read.message;
    }

    // The story of the neuron under the logical point of the display shown, as the window's
    // tooltip tells it, or an empty text where there is none.
    std::string NeuronStoryAt(int x, int y) const
    {
        const std::optional<NeuronSpot> spot = NeuronAt(*m_sim, x, y);
        return spot ? NeuronStory(*m_sim, spot->neuron) : std::string();
    }

    // The winner of every pattern, with its name when there is one, as nalvor-cli winners
    // --json writes it.
    std::string WinnersJson()
    {
        if (!m_training) {
            EvaluateMap(*m_sim);
        }
        std::ostringstream out;
        WriteWinners(*m_sim, ReportFormat::Json, out);
        return out.str();
    }

    // The practice report's first page, dated as given: { title, date, facts [{ label, value }],
    // closingHeading, closing [] }, with the command lines that make the map again when its
    // runs allow it.
    val ReportFirstPageJson(const std::string& date)
    {
        MapHistory history;
        history.runs = m_runs;
        const ReportFirstPage first =
            SummarizeMap(*m_sim, m_weightFile, history, MeasureMapQuality(*m_sim), date);
        val page = val::object();
        page.set("title", first.title);
        page.set("date", first.date);
        val facts = val::array();
        for (const ReportFact& fact : first.facts) {
            val row = val::object();
            row.set("label", fact.label);
            row.set("value", fact.value);
            facts.call<void>("push", row);
        }
        page.set("facts", facts);
        page.set("closingHeading", first.closingHeading);
        val closing = val::array();
        for (const std::string& paragraph : first.closing) {
            closing.call<void>("push", paragraph);
        }
        page.set("closing", closing);
        return page;
    }

    // The window's recall, pattern by pattern: its first pattern, then each "siguiente" the
    // next, and the one after the last ends it with every pattern shown.
    void StartPatternRecall()
    {
        PageShell shell;
        shell.ChooseRecallFormat(kRecallPatternByPattern);
        RecallCommand(*m_sim, shell, shell);
        m_patternRecall = true;
    }
    void NextPattern()
    {
        if (Recalling()) {
            PageShell shell;
            ParametersOrNextCommand(*m_sim, shell, shell);
        }
    }

    // The fields of a continued run, as the dialog proposes them from the weight file read.
    val ContinueFields() const
    {
        return PretrainedFieldList(ContinuedTrainingValuesFrom(m_sim->state));
    }

    // The fields of a change of parameters, from the run as it goes.
    val ParameterFields() const { return PretrainedFieldList(PretrainedValuesFrom(m_sim->state)); }

    // null once the run has started, else the refusal { field, message } of the first field
    // out of its range, in the dialog's order, the seed last.
    val StartTraining(val fields)
    {
        FieldReader read(fields);
        const RandomWeightsValues values = ReadRandomWeights(read);
        const int seed = read.Seed("seed");
        if (read.Refused()) {
            return read.Refusal();
        }
        const auto seed16 = static_cast<std::uint16_t>(seed);
        StartFromRandomWeights(*m_sim, values, seed16);
        NormalizeWeights(*m_sim);
        m_runs.clear();
        Begin(seed16);
        m_runs.back().weightsSeed = seed16;
        return val::null();
    }

    val ContinueTraining(val fields)
    {
        FieldReader read(fields);
        const PretrainedMapValues values =
            ReadPretrained(read, ContinuedTrainingValuesFrom(m_sim->state));
        const int seed = read.Seed("seed");
        if (read.Refused()) {
            return read.Refusal();
        }
        ApplyPretrainedValues(m_sim->state, values);
        Begin(static_cast<std::uint16_t>(seed));
        return val::null();
    }

    // The parameter command during a run: the run goes on from its iteration with these.
    val ChangeParameters(val fields)
    {
        FieldReader read(fields);
        const PretrainedMapValues values = ReadPretrained(read, PretrainedValuesFrom(m_sim->state));
        if (read.Refused()) {
            return read.Refusal();
        }
        ApplyPretrainedValues(m_sim->state, values);
        if (!m_runs.empty()) {
            m_runs.back().scheduleChanged = true;
            m_markers.push_back(
                m_runs.back().firstIteration + static_cast<int>(m_sim->state.iteration));
        }
        return val::null();
    }

    // Iterations within the time budget, at least one; false once the run has ended.
    // The refresh only decides whether the map is evaluated again before the next draw.
    bool TrainFor(double budgetMs)
    {
        if (!m_training) {
            return false;
        }
        SimulatorState& state = m_sim->state;
        const double end = emscripten_get_now() + budgetMs;
        // Another iteration only when one as long as the last still ends within the budget.
        for (double now = emscripten_get_now(), last = 0.0; now + last <= end;) {
            const int n = static_cast<int>(state.iteration);
            if (!TrainOneIteration(*m_sim, m_recorder.get())) {
                break;
            }
            m_mapStale = m_mapStale || IsRefresh(n, state.refreshEvery, state.totalIterations);
            m_runs.back().iterationsDone += 1;
            const double after = emscripten_get_now();
            last = after - now;
            now = after;
        }
        CollectCurve();
        if (static_cast<int>(state.iteration) >= state.totalIterations) {
            Finish();
        }
        return m_training;
    }

    // The window's abort: the iterations still to go are kept for a continued run.
    std::string Abort()
    {
        if (!m_training && !Recalling()) {
            return {};
        }
        PageShell shell;
        AbortCommand(*m_sim, shell, shell);
        if (m_training) {
            FinishCurve();
        }
        m_training = false;
        return shell.Message();
    }

    // The refusal { field, message } of the display's options, or null when it can be drawn.
    val CheckDisplay(const std::string& name, val options) const
    {
        DisplayChoice choice;
        return ReadDisplayChoice(name, std::move(options), choice);
    }

    // The training display while a run goes on, else one of nalvor-cli render's names with the
    // texts of the fields it takes; null once drawn, else the refusal, and nothing drawn.
    val Draw(const std::string& name, val options, val target)
    {
        NoCursor cursor;
        if (m_training) {
            CanvasSurface surface(std::move(target));
            if (m_mapStale) {
                EvaluateMap(*m_sim);
                // Both errors as the map stands at each refresh, for the page to show them live.
                m_quality = MeasureMapQuality(*m_sim);
                m_mapStale = false;
            }
            m_sim->state.displayMode = kDisplayTraining;
            DrawSelectedDisplay(*m_sim, surface, cursor);
            return val::null();
        }
        if (Recalling()) {
            // The pattern that the recall has come to, in the colours asked for.
            CanvasSurface surface(std::move(target));
            m_sim->state.printing = options["print"].as<bool>() ? 1 : 0;
            PaintDisplay(*m_sim, surface, cursor);
            return val::null();
        }
        DisplayChoice choice;
        val refusal = ReadDisplayChoice(name, std::move(options), choice);
        if (!refusal.isNull()) {
            return refusal;
        }
        CanvasSurface surface(std::move(target));
        m_patternRecall = false;
        PrepareDisplay(*m_sim, choice);
        PaintDisplay(*m_sim, surface, cursor);
        return val::null();
    }

    // The learning curve of the map's runs, as the window's dock draws it, on the whole canvas
    // of the target.
    void DrawCurve(double width, double height, val target) const
    {
        CanvasPlotSurface surface(std::move(target));
        CurvePlot({ 0.0, 0.0, width, height }, m_curve, surface).Paint(m_markers);
    }

    // The weight file's text, byte for byte as nalvor-cli writes it, or empty for a map that
    // no weight file can hold.
    std::string WeightFileText() { return Written(SaveWeights); }

    // The weights as a pattern file, as nalvor-cli export writes it.
    std::string ExportText() { return Written(SaveWeightsAsPatterns); }

    val Status() const
    {
        const SimulatorState& state = m_sim->state;
        val status = val::object();
        status.set("patterns", m_patterns);
        status.set("patternCount", state.patternCount);
        status.set("hasWeights", m_hasWeights);
        status.set("training", m_training);
        status.set("iteration", static_cast<int>(state.iteration));
        status.set("totalIterations", state.totalIterations);
        status.set("deltaIterations", state.deltaIterations);
        status.set("epsilonIterations", state.epsilonIterations);
        status.set("title", DisplayTitle(state));
        status.set("quantizationError", m_quality.quantizationError);
        status.set("curveRows", static_cast<int>(m_curve.size()));
        status.set("topographicError", m_quality.topographicError);
        status.set("recalling", Recalling());
        status.set("currentPattern", state.currentPattern + 1);
        status.set("labelled", !m_sim->labels.labelFile.empty());
        return status;
    }

private:
    // A recall pattern by pattern that the page started; a display of one pattern drawn on
    // its own leaves the same run state, and nothing to step through.
    [[nodiscard]] bool Recalling() const
    {
        return m_patternRecall && m_sim->state.runState == kRunRecall;
    }

    val ReadDisplayChoice(const std::string& name, val options, DisplayChoice& choice) const
    {
        const DisplayRow* display = DisplayNamed(name);
        const int patterns = m_sim->state.patternCount;
        if (display == nullptr) {
            return RefusalOf("display", "presentación desconocida: " + name);
        }
        if (display->parameter == DisplayParameter::Pattern && patterns <= 0) {
            return RefusalOf("pattern", "no hay patrones que presentar");
        }
        choice.display = display;
        choice.print = options["print"].as<bool>();
        FieldReader read(std::move(options));
        switch (display->parameter) {
        case DisplayParameter::None:
            break;
        case DisplayParameter::Pattern:
            choice.pattern = read.Integer("pattern", { 1, patterns });
            break;
        case DisplayParameter::Discrimination:
            choice.discrimination = read.Number("discrimination", kDiscriminationRange);
            break;
        case DisplayParameter::Saturation:
            // The saturation dialog checks the negative field first.
            choice.saturation.negativeSaturation =
                read.Number("negativeSaturation", kNegativeSaturationRange);
            choice.saturation.positiveSaturation =
                read.Number("positiveSaturation", kPositiveSaturationRange);
            break;
        }
        return read.Refusal();
    }

    std::string Written(bool (*save)(Simulator&, const std::string&, CliIo&))
    {
        Streams streams;
        return save(*m_sim, std::string(kStandardStream), streams.io) ? streams.out.str()
                                                                      : std::string();
    }

    void Begin(std::uint16_t seed)
    {
        BeginTraining(*m_sim, seed);
        // As the window records its runs for the report.
        TrainingRunRecord run;
        run.start = m_sim->state;
        run.seed = seed;
        for (const TrainingRunRecord& earlier : m_runs) {
            run.firstIteration += earlier.iterationsDone;
        }
        // The curve of the map over its runs: a run on another map starts it afresh.
        if (m_runs.empty()) {
            m_curve.clear();
            m_markers.clear();
        }
        m_runs.push_back(run);
        m_recorder = std::make_unique<CurveRecorder>(*m_sim);
        m_weightFile.clear();
        // As the run cycle's start: the map is evaluated and the counters are shown.
        m_sim->state.runState = kRunTraining;
        // As the window's snapshot at the start leaves them: the map in memory is the one shown.
        m_sim->state.weightsLoaded = 1;
        m_mapStale = true;
        m_training = true;
        m_hasWeights = true;
    }

    void ForgetRuns()
    {
        m_runs.clear();
        m_curve.clear();
        m_markers.clear();
    }

    // The rows measured so far, each iteration counted from the first run of the map.
    void CollectCurve()
    {
        for (CurveRow row : m_recorder->TakeMeasured()) {
            row.iteration += m_runs.back().firstIteration;
            m_curve.push_back(row);
        }
    }

    void FinishCurve()
    {
        for (CurveRow row : m_recorder->Finish()) {
            row.iteration += m_runs.back().firstIteration;
            m_curve.push_back(row);
        }
        m_recorder.reset();
    }

    void Finish()
    {
        FinishCurve();
        EndTraining(*m_sim);
        m_sim->state.runState = kRunIdle;
        // As the run's end evaluates the map: the errors of the trained map.
        EvaluateMap(*m_sim);
        m_quality = MeasureMapQuality(*m_sim);
        m_mapStale = false;
        m_training = false;
    }

    std::unique_ptr<Simulator> m_sim = std::make_unique<Simulator>();
    std::string m_patterns;
    bool m_hasWeights = false;
    bool m_training = false;
    bool m_mapStale = false;
    bool m_patternRecall = false;
    MapQuality m_quality;
    // The runs that made the map in memory, as the window records them for its report, and
    // the weight file that holds the map, if any.
    std::vector<TrainingRunRecord> m_runs;
    // Their learning curve, measured while they train, and where the parameters changed.
    std::unique_ptr<CurveRecorder> m_recorder;
    std::vector<CurveRow> m_curve;
    std::vector<int> m_markers;
    std::string m_weightFile;
};

} // namespace nalvor

EMSCRIPTEN_BINDINGS(nalvor_page)
{
    emscripten::class_<nalvor::WebSession>("Session")
        .constructor<>()
        .class_function("randomWeightsFields", &nalvor::WebSession::RandomWeightsFields)
        .class_function("displayFields", &nalvor::WebSession::DisplayFields)
        .class_function("displayButtons", &nalvor::WebSession::DisplayButtons)
        .function("loadPatterns", &nalvor::WebSession::LoadPatterns)
        .function("loadWeights", &nalvor::WebSession::LoadWeights)
        .function("loadLabels", &nalvor::WebSession::LoadLabels)
        .function("neuronStoryAt", &nalvor::WebSession::NeuronStoryAt)
        .function("winnersJson", &nalvor::WebSession::WinnersJson)
        .function("reportFirstPage", &nalvor::WebSession::ReportFirstPageJson)
        .function("startPatternRecall", &nalvor::WebSession::StartPatternRecall)
        .function("nextPattern", &nalvor::WebSession::NextPattern)
        .function("continueFields", &nalvor::WebSession::ContinueFields)
        .function("parameterFields", &nalvor::WebSession::ParameterFields)
        .function("startTraining", &nalvor::WebSession::StartTraining)
        .function("continueTraining", &nalvor::WebSession::ContinueTraining)
        .function("changeParameters", &nalvor::WebSession::ChangeParameters)
        .function("trainFor", &nalvor::WebSession::TrainFor)
        .function("abort", &nalvor::WebSession::Abort)
        .function("checkDisplay", &nalvor::WebSession::CheckDisplay)
        .function("draw", &nalvor::WebSession::Draw)
        .function("drawCurve", &nalvor::WebSession::DrawCurve)
        .function("weightFileText", &nalvor::WebSession::WeightFileText)
        .function("exportText", &nalvor::WebSession::ExportText)
        .function("status", &nalvor::WebSession::Status);
}
