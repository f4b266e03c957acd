// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"
#include "commands/fields/field_rules.h"

#include <emscripten/val.h>
#include <string>

namespace nalvor {

struct SimulatorState;

// { field, message }: the page shows the message beside the field and gives it the focus.
emscripten::val RefusalOf(const std::string& field, const std::string& message);

// The page's form fields read by the dialogs' rules, in the order given; the first refusal is
// kept, naming its field, and the later reads give their value without a message.
class FieldReader
{
public:
    explicit FieldReader(emscripten::val fields);

    float Number(const char* name, NumberRange range);
    int Integer(const char* name, IntegerRange range);
    // A seed as nalvor-cli's --seed takes it.
    int Seed(const char* name);
    [[nodiscard]] emscripten::val Refusal() const { return m_refusal; }
    [[nodiscard]] bool Refused() const { return !m_refusal.isNull(); }

private:
    std::string Text(const char* name) const;
    void Refuse(const char* name, const std::string& message);

    emscripten::val m_fields;
    emscripten::val m_refusal = emscripten::val::null();
};

// The forms' fields, each { name, value, low, high }, in the dialogs' order.
emscripten::val RandomWeightsFieldList();
emscripten::val PretrainedFieldList(const PretrainedMapValues& values);
emscripten::val DisplayFieldList();

// The dialogs' values from the page's forms, read in the dialogs' order.
RandomWeightsValues ReadRandomWeights(FieldReader& read);
PretrainedMapValues ReadPretrained(FieldReader& read, PretrainedMapValues values);

} // namespace nalvor
