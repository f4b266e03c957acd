// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_fields.h"

#include "cli/command_line.h"
#include "cli/command_syntax.h"
#include "cli/option_values.h"
#include "commands/fields/field_ranges.h"
#include "core/simulator_state.h"

#include <utility>

namespace nalvor {

using emscripten::val;

namespace {

// Carries dialog values to the page's forms and back. On the way out, FieldJson turns a value and
// its limits into text, and the list functions collect these objects in an array. On the way in,
// FieldReader converts each field's text within its range and remembers the first refusal, while
// reading goes on to the end. A caller must therefore look at the reader's refusal before it uses
// the values. The random weights and pretrained forms use the same names and ranges in both
// directions, so a field changed in a list needs the same change in its reader.
val FieldJson(const char* name, float value, NumberRange range)
{
    val field = val::object();
    field.set("name", std::string(name));
    field.set("value", FormatNumberField(value));
    field.set("low", FormatNumberField(range.low));
    field.set("high", FormatNumberField(range.high));
    return field;
}

// The range argument selects this overload: the neuron counts and refreshEvery come here, the
// radius and the iteration counts go to the float one.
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

val RefusalOf(const std::string& field, const std::string& message)
{
    val refusal = val::object();
    refusal.set("field", field);
    refusal.set("message", message);
    return refusal;
}

FieldReader::FieldReader(val fields)
    : m_fields(std::move(fields))
{
}

// A missing property is undefined rather than a string, so it becomes empty text and goes through
// the same conversion as a blank field. A JavaScript number is treated alike: 5 instead of "5"
// also reads as empty.
std::string FieldReader::Text(const char* name) const
{
    const val text = m_fields[name];
    return text.isString() ? text.as<std::string>() : std::string();
}

void FieldReader::Refuse(const char* name, const std::string& message)
{
    // Later refusals are dropped. If radius and neuronsX are both wrong, ReadRandomWeights meets
    // radius first and the page hears only of that one.
    if (!Refused()) {
        m_refusal = RefusalOf(name, message);
    }
}

// Returns the outcome's value even when it was refused, so the result alone does not show whether
// the text was accepted.
float FieldReader::Number(const char* name, NumberRange range)
{
    const FieldOutcome<float> outcome = ConvertNumberField(Text(name), range);
    if (!outcome.Accepted()) {
        Refuse(name, outcome.refusal);
    }
    return outcome.value;
}

int FieldReader::Integer(const char* name, IntegerRange range)
{
    const FieldOutcome<int> outcome = ConvertIntegerField(Text(name), range);
    if (!outcome.Accepted()) {
        Refuse(name, outcome.refusal);
    }
    return outcome.value;
}

// Places the text in a ParsedCommand as though it had been typed after the option, then lets
// OptionReader check it against kSeedRange, so that the command line's own parser decides.
int FieldReader::Seed(const char* name)
{
    ParsedCommand command;
    command.values.emplace(std::string(option::kSeed), Text(name));
    OptionReader options(command);
    const std::optional<int> seed = options.OptionalInt(option::kSeed, kSeedRange);
    if (options.Failed()) {
        // Without the option's name: the page shows the message beside its field.
        const std::string& error = options.Error();
        const std::size_t colon = error.find(": ");
        // Drops everything up to the first colon and space, the 2 skipping both characters: "name:
        // reason" becomes "reason". An error without that pair is passed on whole.
        Refuse(name, colon == std::string::npos ? error : error.substr(colon + 2));
    }
    // A refused or absent seed can give 0 as well, so callers tell failure by Refused(), not by
    // the number.
    return seed.value_or(0);
}

// ReadRandomWeights reads in this same order, so the refusal kept is that of the first wrong field
// in the list.
val RandomWeightsFieldList()
{
    const RandomWeightsValues d = kRandomWeightsDefaults;
    val fields = val::array();
    fields.call<void>("push", FieldJson("radius", d.radius, kRadiusRange));
    fields.call<void>("push", FieldJson("totalIterations", d.totalIterations, kIterationsRange));
    fields.call<void>("push", FieldJson("learningRate", d.learningRate, kLearningRateRange));
    fields.call<void>("push", FieldJson("deltaIterations", d.deltaIterations, kIterationsRange));
    fields.call<void>(
        "push", FieldJson("epsilonIterations", d.epsilonIterations, kIterationsRange));
    fields.call<void>("push", FieldJson("lowerLimit", d.lowerLimit, kLowerLimitRange));
    fields.call<void>("push", FieldJson("upperLimit", d.upperLimit, kUpperLimitRange));
    fields.call<void>("push", FieldJson("neuronsX", d.neuronsX, kNeuronsRange));
    fields.call<void>("push", FieldJson("neuronsY", d.neuronsY, kNeuronsRange));
    fields.call<void>("push", FieldJson("refreshEvery", d.refreshEvery, kRefreshEveryRange));
    return fields;
}

// Unlike the other two lists, this one shows values handed in by the caller instead of fixed
// defaults.
val PretrainedFieldList(const PretrainedMapValues& v)
{
    val fields = val::array();
    fields.call<void>("push", FieldJson("deltaIterations", v.deltaIterations, kIterationsRange));
    fields.call<void>("push", FieldJson("totalIterations", v.totalIterations, kIterationsRange));
    fields.call<void>(
        "push", FieldJson("epsilonIterations", v.epsilonIterations, kIterationsRange));
    fields.call<void>("push", FieldJson("refreshEvery", v.refreshEvery, kRefreshEveryRange));
    fields.call<void>("push", FieldJson("learningRate", v.learningRate, kLearningRateRange));
    fields.call<void>("push", FieldJson("radius", v.radius, kRadiusRange));
    return fields;
}

// The positive saturation is listed before the negative one, but ReadDisplayChoice reads the
// negative first; with both wrong, the message belongs to the later field of this list.
val DisplayFieldList()
{
    const SaturationValues d = kSaturationDefaults;
    val fields = val::array();
    fields.call<void>(
        "push", FieldJson("discrimination", kDefaultDiscrimination, kDiscriminationRange));
    fields.call<void>(
        "push", FieldJson("positiveSaturation", d.positiveSaturation, kPositiveSaturationRange));
    fields.call<void>(
        "push", FieldJson("negativeSaturation", d.negativeSaturation, kNegativeSaturationRange));
    return fields;
}

// Reads every field even after a refusal, so the returned values are fit for use only when
// read.Refused() is false.
RandomWeightsValues ReadRandomWeights(FieldReader& read)
{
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
    values.refreshEvery = read.Integer("refreshEvery", kRefreshEveryRange);
    return values;
}

// Works on a copy: the caller's values stay as they were, and whatever is not assigned here keeps
// what was passed in.
PretrainedMapValues ReadPretrained(FieldReader& read, PretrainedMapValues values)
{
    values.deltaIterations = read.Number("deltaIterations", kIterationsRange);
    values.totalIterations = read.Number("totalIterations", kIterationsRange);
    values.epsilonIterations = read.Number("epsilonIterations", kIterationsRange);
    values.refreshEvery = read.Integer("refreshEvery", kRefreshEveryRange);
    values.learningRate = read.Number("learningRate", kLearningRateRange);
    values.radius = read.Number("radius", kRadiusRange);
    return values;
}

} // namespace nalvor
