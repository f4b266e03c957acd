// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_values.h"

#include "cli/command_syntax.h"
#include "commands/fields/field_rules.h"
#include "core/number_text.h"
#include "display/type_palette.h"

#include <limits>

namespace nalvor {

namespace {

// Turns the texts of command-line options into checked numbers, sizes and palettes, and keeps the
// first failure as a message for the user. The reads share m_error: once it holds a message, later
// reads give their fallback and leave it alone, so a command can ask for several options in a row
// and test Failed once before using the values. Numeric reads judge the form of the text first and
// its range second, with a different message for each. The unbounded range here lets the dialogs'
// converter judge the form alone, leaving the limits to the reader.
constexpr NumberRange kAnyNumber { -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity() };

std::string Between(const std::string& low, const std::string& high)
{
    return " entre " + low + " y " + high;
}

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// Digits alone, with a sign at most: an integer, however large.
bool IsInteger(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    // A sign with nothing after it leaves an empty text, which is not an integer.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool InRange(int value, IntegerRange range) { return value >= range.low && value <= range.high; }

// "XxY", for instance "10x12".
std::optional<MapSize> ParseMapSize(std::string_view text)
{
    // Either case of the letter splits the text, so "10x12" and "10X12" both give 10 and 12. Both
    // parts must convert, or there is no size at all.
    const std::size_t separator = text.find_first_of("xX");
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> x = ParseInt(text.substr(0, separator));
    const std::optional<int> y = ParseInt(text.substr(separator + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return MapSize { *x, *y };
}

} // namespace

OptionReader::OptionReader(const ParsedCommand& command)
    : m_command(command)
{
}

// Replaces whatever message was there, so callers must make sure that nothing has failed before. A
// message that is not empty is what makes Failed true.
void OptionReader::Fail(std::string_view option, std::string message)
{
    m_error = std::string(option) + ": " + message;
}

int OptionReader::Palette(std::string_view option)
{
    const std::optional<std::string_view> name = m_command.Value(option);
    if (Failed() || !name) {
        return kPaletteUsual;
    }
    if (const PaletteRow* palette = PaletteNamed(*name)) {
        return palette->palette;
    }
    Fail(option, "paleta desconocida: " + std::string(*name) + " (" + PaletteNames(false) + ")");
    return kPaletteUsual;
}

float OptionReader::Float(
    std::string_view option, float fallback, NumberRange range, std::string_view origin)
{
    if (Failed()) {
        return fallback;
    }
    const std::optional<std::string_view> text = m_command.Value(option);
    float value = fallback;
    if (text) {
        const FieldOutcome<float> converted = ConvertNumberField(*text, kAnyNumber);
        if (!converted.Accepted()) {
            Fail(option, Quoted(*text) + " no es un número");
            return fallback;
        }
        value = converted.value;
    }
    // The test is written as a negation so that NaN, for which both comparisons are false, is
    // refused too. A fallback goes through it as well as a value typed by the user.
    if (!(value >= range.low && value <= range.high)) {
        // A typed value is shown just as it was written. A fallback is shown as a number, with its
        // origin in brackets if there is one: 0.5 from origin w gives "0.5 (w)".
        const std::string shown = text ? std::string(*text)
            : origin.empty()           ? ShortestText(value)
                                       : ShortestText(value) + " (" + std::string(origin) + ")";
        Fail(option,
            shown + " fuera de límites; introduzca un número"
                + Between(ShortestText(range.low), ShortestText(range.high)));
        // Stays false when the option was given, whatever its value, and for a fallback of 0.
        m_fallbackDamaged = !text && value != 0.0F;
        return fallback;
    }
    return value;
}

std::optional<int> OptionReader::OptionalInt(std::string_view option, IntegerRange range)
{
    const std::optional<std::string_view> text = m_command.Value(option);
    if (Failed() || !text) {
        return std::nullopt;
    }
    const std::optional<int> parsed = ParseInt(*text);
    // ParseInt also gives nothing for an integer too large for int. IsInteger tells that case
    // apart, so 99999999999 is reported as out of range and "abc" as no integer.
    if (!parsed && !IsInteger(*text)) {
        Fail(option, Quoted(*text) + " no es un entero");
        return std::nullopt;
    }
    if (!parsed || !InRange(*parsed, range)) {
        Fail(option,
            std::string(*text) + " fuera de límites; introduzca un entero"
                + Between(std::to_string(range.low), std::to_string(range.high)));
        return std::nullopt;
    }
    return parsed;
}

float OptionReader::Count(
    std::string_view option, float fallback, NumberRange range, std::string_view origin)
{
    const float value = Float(option, fallback, range, origin);
    const std::optional<std::string_view> text = m_command.Value(option);
    // Float has already checked the range. The conversion drops the fraction, so 2.5 becomes 2 and
    // is refused, while 3 stays equal. Testing Failed first keeps Float's own message, and a
    // fallback is not held to being whole.
    if (!Failed() && text && value != static_cast<float>(static_cast<long long>(value))) {
        Fail(option, Quoted(*text) + " no es un número entero");
        return fallback;
    }
    return value;
}

// A missing option and a failed one both give the fallback; only Failed tells them apart.
int OptionReader::Int(std::string_view option, int fallback, IntegerRange range)
{
    return OptionalInt(option, range).value_or(fallback);
}

MapSize OptionReader::Size(std::string_view option, MapSize fallback, IntegerRange range)
{
    const std::optional<std::string_view> text = m_command.Value(option);
    if (Failed() || !text) {
        return fallback;
    }
    const std::optional<MapSize> size = ParseMapSize(*text);
    if (!size) {
        Fail(option, Quoted(*text) + " no tiene la forma AxB, por ejemplo 10x10");
        return fallback;
    }
    // One side outside is enough to refuse the size: with a range of 1 to 100, 10x200 fails by its
    // second side.
    if (!InRange(size->x, range) || !InRange(size->y, range)) {
        Fail(option,
            std::string(*text) + " fuera de límites; cada lado ha de ser un entero"
                + Between(std::to_string(range.low), std::to_string(range.high)));
        return fallback;
    }
    return *size;
}

} // namespace nalvor
