// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/report/practice_report.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/training_observers.h"
#include "core/curve_row.h"
#include "core/simulator.h"
#include "engine/learning_curve.h"
#include "engine/map_quality.h"
#include "web/page_fields.h"
#include "web/page_shell.h"
#include "web/web_history.h"
#include "web/worker_training.h"

#include <cstdint>
#include <emscripten/val.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nalvor {

struct CliIo;
struct DisplayChoice;

// One simulator for the page: its files, a run trained in slices of time, the window's
// commands where the page offers them, and the displays drawn on the page's canvas surface.
// Each part of it is defined in its own file: the files and the state (web_session.cpp), the
// run (web_training.cpp), the displays (web_displays.cpp), the analyses and the recall
// (web_analyses.cpp), the downloads and the report (web_exports.cpp); the history of its runs
// is a part of its own (web_history.cpp).
class WebSession
{
public:
    WebSession() { m_shell.FollowTraining(&m_observers); }

    static emscripten::val RandomWeightsFields() { return RandomWeightsFieldList(); }
    static emscripten::val DisplayFields() { return DisplayFieldList(); }
    static emscripten::val AnimationFields() { return PageHistory::AnimationFields(); }
    // The displays that the page offers, { name, label }, in the order of their buttons.
    static emscripten::val DisplayButtons();
    // The speeds a run may be held to, { value, label, intervalMs }, as the window's
    // "Velocidad" offers them.
    static emscripten::val RunSpeeds();

    // An empty text, or the message of a file that cannot be read; nothing changes then. The
    // scaling file of an import goes beside the patterns, where the readers and the report
    // find it as they do on disk; for other patterns it is empty, and none is beside them.
    std::string LoadPatterns(
        const std::string& name, const std::string& text, const std::string& scaling);
    // Weights for the patterns loaded, to continue training them or to study them.
    std::string LoadWeights(const std::string& name, const std::string& text);
    // The names of the patterns loaded, from a label file; an empty text, or the message of a
    // file that cannot be read, which leaves the names held before.
    std::string LoadLabels(const std::string& name, const std::string& text);

    // The story of the neuron under the logical point of the display shown, as the window's
    // tooltip tells it, or an empty text where there is none.
    std::string NeuronStoryAt(int x, int y) const;
    // The logical point at the middle of neuron (x, y)'s square in the display shown, { x, y },
    // where the keyboard's cursor reads its story; null where the display has no such square.
    emscripten::val NeuronSpotCentre(int x, int y) const;
    // The display last drawn in words, as the window's "Describir el mapa" shows it: its
    // title, its texts and where each pattern landed, with each neuron's value.
    std::string DescriptionText() const;
    // The winner of every pattern, with its name when there is one, as nalvor-cli winners
    // --json writes it.
    std::string WinnersJson();
    // The practice report's first page, dated as given and for the student named (none when
    // empty): { title, student, date, facts [{ label, value }], curveRows, closingHeading,
    // closing [] }, with the command lines that make the map again when its runs allow it.
    emscripten::val ReportFirstPageJson(const std::string& date, const std::string& student);

    // The window's recall, pattern by pattern: its first pattern, then each "siguiente" the
    // next, and the one after the last ends it with every pattern shown.
    void StartPatternRecall();
    void NextPattern();

    // The fields of a continued run, as the dialog proposes them from the weight file read.
    emscripten::val ContinueFields() const;
    // The fields of a change of parameters, from the run as it goes.
    emscripten::val ParameterFields() const;
    // null once the run has started, else the refusal { field, message } of the first field
    // out of its range, in the dialog's order, the seed last.
    emscripten::val StartTraining(emscripten::val fields);
    emscripten::val ContinueTraining(emscripten::val fields);
    // The parameter command during a run: the run goes on from its iteration with these.
    emscripten::val ChangeParameters(emscripten::val fields);
    // Steps of the window's run cycle within the time budget, at least one and at most
    // maxSteps; false once the run has ended. The refresh only decides whether the map is
    // evaluated again before the next draw.
    bool TrainFor(double budgetMs, int maxSteps);
    // The window's abort: the iterations still to go are kept for a continued run.
    std::string Abort();

    // The runs from now on trained in the page's workers (worker_training.h): the session's
    // thread applies the iterations they send, in order, and the curve's errors they measure.
    void TrainElsewhere();
    // Back to training here, as when the workers fail: the run goes on from the iteration applied.
    void TrainHere();
    // What the workers start a run from, or go on from after a change of parameters, as a
    // view of bytes that the page copies at once; and the size of one iteration's record.
    emscripten::val TrainingInput();
    int IterationRecordBytes() const;
    // The iterations received; they are forgotten when the run's schedule changes or it ends.
    void AddIterations(const std::string& records);
    // [iteration, quantisation error, topographic error] doubles of the curve's rows.
    void SupplyCurve(const std::string& rows);

    // The refusal { field, message } of the display's options, or null when it can be drawn.
    emscripten::val CheckDisplay(const std::string& name, emscripten::val options) const;
    // The training display while a run goes on, else one of nalvor-cli render's names with the
    // texts of the fields it takes; null once drawn, else the refusal, and nothing drawn.
    emscripten::val Draw(const std::string& name, emscripten::val options, emscripten::val target);
    // The types' colours of every drawing from now on, the report's too, by render's names;
    // false for a name of no palette.
    bool SetPalette(const std::string& name);
    // The learning curve of the map's runs, as the window's dock draws it, on the whole canvas
    // of the target.
    void DrawCurve(double width, double height, emscripten::val target) const;
    // The same with the moment of the history's frame shown marked on it, as the window's dock
    // marks it; none for an index outside the history.
    void DrawCurveAtMoment(double width, double height, emscripten::val target, int frame) const;

    // The weight file's text, byte for byte as nalvor-cli writes it, or empty for a map that
    // no weight file can hold.
    std::string WeightFileText();
    // The same for the file the page downloads as name, which from then on holds the map, as a
    // save does in the window.
    std::string DownloadWeightFile(const std::string& name);
    // The weights as a pattern file, as nalvor-cli export writes it.
    std::string ExportText();

    // The history of the map's runs, for the bar below the canvas: its frames, each drawn
    // again, and their animation.
    emscripten::val HistoryFrames() const { return m_history.Frames(); }
    int HistoryStride() const { return m_history.Stride(); }
    void DrawHistoryFrame(int index, bool print, emscripten::val target) const
    {
        m_history.DrawFrame(*m_sim, index, print, std::move(target));
    }
    std::string HistoryNeuronStoryAt(int index, int x, int y) const
    {
        return m_history.NeuronStoryAt(*m_sim, index, x, y);
    }
    std::string HistoryWeightFileText(int index) const
    {
        return m_history.WeightFileText(*m_sim, index);
    }
    emscripten::val BeginAnimation(emscripten::val fields)
    {
        return m_history.BeginAnimation(std::move(fields));
    }
    int AnimationFrameDelay(int index) const { return m_history.AnimationFrameDelay(index); }

    emscripten::val Status() const;

private:
    // A recall pattern by pattern that the page started; a display of one pattern drawn on
    // its own leaves the same run state, and nothing to step through.
    [[nodiscard]] bool Recalling() const;
    emscripten::val ReadDisplayChoice(
        const std::string& name, emscripten::val options, DisplayChoice& choice) const;
    std::string Written(bool (*save)(Simulator&, const std::string&, CliIo&));
    // The run requested, started as the run cycle's first step starts it.
    void Begin(std::uint16_t seed);
    void Finish();
    // The curve and history, when they are the map in memory's, as the window's report takes.
    [[nodiscard]] MapHistory KnownHistory() const;

    std::unique_ptr<Simulator> m_sim = std::make_unique<Simulator>();
    std::string m_patterns;
    bool m_hasWeights = false;
    bool m_training = false;
    bool m_mapStale = false;
    bool m_patternRecall = false;
    MapQuality m_quality;
    // The weight file that holds the map, if any.
    std::string m_weightFile;
    // The runs that made the map, their curve and their history, followed as the window
    // follows its own through the run cycle's shell.
    LearningCurveLog m_log;
    PageHistory m_history { m_log };
    TrainingObservers m_observers { &m_log, &m_history };
    PageShell m_shell;
    ReceivedIterations m_received;
    bool m_elsewhere = false;
    std::string m_input;
};

} // namespace nalvor
