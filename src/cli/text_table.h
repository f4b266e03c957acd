// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

// The columns a UTF-8 text takes on a terminal: one per letter.
std::size_t CharacterCount(std::string_view text);

// Columns padded to their widest cell, counted in characters rather than bytes so that
// accented headers line up.
class TextTable
{
public:
    enum class Align
    {
        Left,
        Right,
    };

    explicit TextTable(std::vector<Align> alignment);

    void AddRow(std::vector<std::string> cells);
    void Write(std::ostream& out) const;

private:
    std::vector<Align> m_alignment;
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace nalvor
