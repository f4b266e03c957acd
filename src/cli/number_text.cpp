/*
 * Converts between numbers and text through from_chars and to_chars, which ignore the locale. The
 * parsers return nullopt unless the whole text fits; ParseMapSize gives each side of its separator
 * to ParseInt. The writers share ToText, whose extra arguments choose the notation.
 */
#include "cli/number_text.h"

#include <array>
#include <charconv>
#include <system_error>

namespace nalvor {

namespace {

template <typename Number, typename... Format> std::string ToText(Number value, Format... format)
{
    std::array<char, 64> buffer {};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::optional<int> ParseInt(std::string_view text)
{
    // from_chars takes no leading '+', which a user may well type.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Three refusals: nothing to read, a value that does not fit an int such as 99999999999, and
    // characters left over as in "12a".
    if (text.empty() || error != std::errc {} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<MapSize> ParseMapSize(std::string_view text)
{
    // "10x12" splits into "10" and "12"; in "10x12x3" the right side is "12x3", which ParseInt
    // refuses.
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

std::string ShortestText(double value) { return ToText(value); }

std::string ShortestText(float value) { return ToText(value); }

std::string FixedText(double value, int decimals)
{
    return ToText(value, std::chars_format::fixed, decimals);
}

} // namespace nalvor
