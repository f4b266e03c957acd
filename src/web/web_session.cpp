// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_io.h"
#include "cli/map_files.h"
#include "cli/training_run.h"
#include "commands/dialog_values.h"
#include "commands/display_setup.h"
#include "commands/field_ranges.h"
#include "commands/parameter_contract.h"
#include "core/simulator.h"
#include "display/display_table.h"
#include "display/view_cursor.h"
#include "display/view_paint.h"
#include "engine/map_evaluation.h"
#include "engine/weight_init.h"
#include "web/canvas_surface.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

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

// The files the user opens are copied into the module's own file system under their names, so
// that the same readers read them and the messages name them as the user knows them.
void Store(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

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

val RefusalOf(const std::string& field, const std::string& message)
{
    val refusal = val::object();
    refusal.set("field", field);
    refusal.set("message", message);
    return refusal;
}

// A field's text converted by the dialog's rule; the first refusal is kept, naming the field.
class FieldReader
{
public:
    explicit FieldReader(val fields)
        : m_fields(std::move(fields))
    {
    }

    float Number(const char* name, NumberRange range)
    {
        return Keep(name, ConvertNumberField(Text(name), range));
    }
    int Integer(const char* name, IntegerRange range)
    {
        return Keep(name, ConvertIntegerField(Text(name), range));
    }
    [[nodiscard]] val Refusal() const { return m_refusal; }

private:
    std::string Text(const char* name) const
    {
        const val text = m_fields[name];
        return text.isString() ? text.as<std::string>() : std::string();
    }
    template <typename T> T Keep(const char* name, const FieldOutcome<T>& outcome)
    {
        if (!outcome.refusal.empty() && m_refusal.isNull()) {
            m_refusal = RefusalOf(name, outcome.refusal);
        }
        return outcome.value;
    }

    val m_fields;
    val m_refusal = val::null();
};

val FieldJson(const char* name, float value, NumberRange range)
{
    val field = val::object();
    field.set("name", std::string(name));
    field.set("value", FormatNumberField(value));
    field.set("low", FormatNumberField(range.low));
    field.set("high", FormatNumberField(range.high));
    return field;
}

val FieldJson(const char* name, int value, IntegerRange range)
{
    val field = val::object();
    field.set("name", std::string(name));
    field.set("value", FormatIntegerField(value));
    field.set("low", FormatIntegerField(range.low));
    field.set("high", FormatIntegerField(range.high));
    return field;
}

} // namespace

// One simulator for the page: its files, a run trained a few iterations at a time, and the
// displays drawn on the page's canvas surface.
class WebSession
{
public:
    // The fields of the random-weights dialog with their defaults and ranges.
    static val RandomWeightsFields()
    {
        const RandomWeightsValues d;
        val fields = val::array();
        fields.call<void>("push", FieldJson("radius", d.radius, kRadiusRange));
        fields.call<void>(
            "push", FieldJson("totalIterations", d.totalIterations, kIterationsRange));
        fields.call<void>("push", FieldJson("learningRate", d.learningRate, kLearningRateRange));
        fields.call<void>(
            "push", FieldJson("deltaIterations", d.deltaIterations, kIterationsRange));
        fields.call<void>(
            "push", FieldJson("epsilonIterations", d.epsilonIterations, kIterationsRange));
        fields.call<void>("push", FieldJson("lowerLimit", d.lowerLimit, kLowerLimitRange));
        fields.call<void>("push", FieldJson("upperLimit", d.upperLimit, kUpperLimitRange));
        fields.call<void>("push", FieldJson("neuronsX", d.neuronsX, kNeuronsRange));
        fields.call<void>("push", FieldJson("neuronsY", d.neuronsY, kNeuronsRange));
        fields.call<void>("push", FieldJson("refreshEvery", d.refreshEvery, kRefreshEveryRange));
        return fields;
    }

    // The fields of the discrimination and saturation dialogs.
    static val DisplayFields()
    {
        const SaturationValues d;
        val fields = val::array();
        fields.call<void>(
            "push", FieldJson("discrimination", kDefaultDiscrimination, kDiscriminationRange));
        fields.call<void>("push",
            FieldJson("positiveSaturation", d.positiveSaturation, kPositiveSaturationRange));
        fields.call<void>("push",
            FieldJson("negativeSaturation", d.negativeSaturation, kNegativeSaturationRange));
        return fields;
    }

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
        Store(name, text);
        auto loaded = std::make_unique<Simulator>();
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        CliIo io { in, out, err, false };
        if (!nalvor::LoadPatterns(*loaded, name, io)) {
            return Message(err);
        }
        m_sim = std::move(loaded);
        m_patterns = name;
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
        Store(name, text);
        auto loaded = std::make_unique<Simulator>();
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        CliIo io { in, out, err, false };
        if (!LoadPatternsAndWeights(*loaded, m_patterns, name, io)) {
            return Message(err);
        }
        m_sim = std::move(loaded);
        m_hasWeights = true;
        m_training = false;
        return {};
    }

    // The fields of a continued run, from the weight file loaded.
    val ContinueFields() const
    {
        const PretrainedMapValues d = ContinuedTrainingValuesFrom(m_sim->state);
        val fields = val::array();
        fields.call<void>(
            "push", FieldJson("deltaIterations", d.deltaIterations, kIterationsRange));
        fields.call<void>(
            "push", FieldJson("totalIterations", d.totalIterations, kIterationsRange));
        fields.call<void>(
            "push", FieldJson("epsilonIterations", d.epsilonIterations, kIterationsRange));
        fields.call<void>("push", FieldJson("learningRate", d.learningRate, kLearningRateRange));
        fields.call<void>("push", FieldJson("radius", d.radius, kRadiusRange));
        return fields;
    }

    // null once the run has started, else the refusal { field, message } of the first field
    // out of its range, in the dialog's order.
    val StartTraining(val fields, int seed)
    {
        FieldReader read(std::move(fields));
        RandomWeightsValues values;
        values.radius = read.Number("radius", kRadiusRange);
        values.totalIterations = read.Number("totalIterations", kIterationsRange);
        values.learningRate = read.Number("learningRate", kLearningRateRange);
        values.deltaIterations = read.Number("deltaIterations", kIterationsRange);
        values.epsilonIterations = read.Number("epsilonIterations", kIterationsRange);
        values.lowerLimit = read.Number("lowerLimit", kLowerLimitRange);
        values.upperLimit = read.Number("upperLimit", kUpperLimitRange);
        values.neuronsX = read.Integer("neuronsX", kNeuronsRange);
        values.neuronsY = read.Integer("neuronsY", kNeuronsRange);
        if (!read.Refusal().isNull()) {
            return read.Refusal();
        }
        const auto seed16 = static_cast<std::uint16_t>(seed);
        StartFromRandomWeights(*m_sim, values, seed16);
        NormalizeWeights(*m_sim);
        Begin(seed16);
        return val::null();
    }

    val ContinueTraining(val fields, int seed)
    {
        FieldReader read(std::move(fields));
        PretrainedMapValues values = ContinuedTrainingValuesFrom(m_sim->state);
        values.deltaIterations = read.Number("deltaIterations", kIterationsRange);
        values.totalIterations = read.Number("totalIterations", kIterationsRange);
        values.epsilonIterations = read.Number("epsilonIterations", kIterationsRange);
        values.learningRate = read.Number("learningRate", kLearningRateRange);
        values.radius = read.Number("radius", kRadiusRange);
        if (!read.Refusal().isNull()) {
            return read.Refusal();
        }
        ApplyPretrainedValues(m_sim->state, values);
        Begin(static_cast<std::uint16_t>(seed));
        return val::null();
    }

    // Up to count iterations; false once the run has ended.
    bool Train(int count)
    {
        if (!m_training) {
            return false;
        }
        for (int i = 0; i < count && m_training; ++i) {
            m_training = TrainOneIteration(*m_sim, nullptr);
        }
        if (!m_training) {
            Finish();
        }
        return m_training;
    }

    // Stops the run where it is; the weights stay as the last iteration left them.
    void Abort()
    {
        if (m_training) {
            m_training = false;
            Finish();
        }
    }

    // "training" while a run goes on or right after it, else one of nalvor-cli render's names,
    // with the texts of the fields that it takes; null once drawn, else the refusal of the first
    // field out of its dialog's range, { field, message }.
    val Draw(const std::string& name, val options, val target)
    {
        CanvasSurface surface(std::move(target));
        NoCursor cursor;
        if (m_training) {
            // As the run cycle redraws the map at a refresh.
            EvaluateMap(*m_sim);
            m_sim->state.displayMode = kDisplayTraining;
            DrawSelectedDisplay(*m_sim, surface, cursor);
            return val::null();
        }
        const DisplayRow* display = DisplayNamed(name);
        const int patterns = m_sim->state.patternCount;
        if (display == nullptr) {
            return RefusalOf("display", "presentación desconocida: " + name);
        }
        if (display->parameter == DisplayParameter::Pattern && patterns <= 0) {
            return RefusalOf("pattern", "no hay patrones que presentar");
        }
        const bool print = options["print"].as<bool>();
        FieldReader read(std::move(options));
        DisplayChoice choice;
        choice.display = display;
        choice.print = print;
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
        if (!read.Refusal().isNull()) {
            return read.Refusal();
        }
        PrepareDisplay(*m_sim, choice);
        PaintDisplay(*m_sim, surface, cursor);
        return val::null();
    }

    // The weight file's text, byte for byte as nalvor-cli writes it, or empty for a map that
    // no weight file can hold.
    std::string WeightFileText()
    {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        CliIo io { in, out, err, false };
        return SaveWeights(*m_sim, std::string(kStandardStream), io) ? out.str() : std::string();
    }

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
        return status;
    }

private:
    void Begin(std::uint16_t seed)
    {
        BeginTraining(*m_sim, seed);
        m_training = true;
        m_hasWeights = true;
    }

    void Finish()
    {
        EndTraining(*m_sim);
        m_sim->state.runState = kRunIdle;
    }

    std::unique_ptr<Simulator> m_sim = std::make_unique<Simulator>();
    std::string m_patterns;
    bool m_hasWeights = false;
    bool m_training = false;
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
        .function("continueFields", &nalvor::WebSession::ContinueFields)
        .function("startTraining", &nalvor::WebSession::StartTraining)
        .function("continueTraining", &nalvor::WebSession::ContinueTraining)
        .function("train", &nalvor::WebSession::Train)
        .function("abort", &nalvor::WebSession::Abort)
        .function("draw", &nalvor::WebSession::Draw)
        .function("weightFileText", &nalvor::WebSession::WeightFileText)
        .function("status", &nalvor::WebSession::Status);
}
