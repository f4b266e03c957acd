// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command_line.h"
#include "cli/option_ranges.h"

#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

struct MapSize
{
    int x = 0;
    int y = 0;
};

// Reads option values in the order asked, as a dialog validates its fields: numbers are
// converted by the dialogs' own rules, the first value that is no number or lies outside its
// range is remembered, and every later read gives its fallback without looking.
class OptionReader
{
public:
    explicit OptionReader(const ParsedCommand& command);
    // The reader keeps a reference: a temporary command would be gone before the first read.
    explicit OptionReader(const ParsedCommand&& command) = delete;

    // The option's value, or the fallback when it is not given; either must lie in the range.
    // The origin says where the fallback came from, for the message.
    float Float(
        std::string_view option, float fallback, NumberRange range, std::string_view origin = {});
    // The same for a count, which takes no fraction.
    float Count(
        std::string_view option, float fallback, NumberRange range, std::string_view origin = {});
    int Int(std::string_view option, int fallback, IntegerRange range);
    std::optional<int> OptionalInt(std::string_view option, IntegerRange range);
    // Both sides in the same range.
    MapSize Size(std::string_view option, MapSize fallback, IntegerRange range);
    // The palette that the option names, the usual one when it is not given.
    int Palette(std::string_view option);

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Whether the failure is a fallback's, a value no option gave, other than 0: the count a
    // finished run leaves, which asks for the option rather than tells of a damaged file.
    bool FallbackDamaged() const { return m_fallbackDamaged; }

private:
    void Fail(std::string_view option, std::string message);

    const ParsedCommand& m_command;
    std::string m_error;
    bool m_fallbackDamaged = false;
};

} // namespace nalvor
