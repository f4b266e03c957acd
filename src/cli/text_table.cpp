// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/text_table.h"

#include <algorithm>
#include <ostream>

namespace nalvor {

namespace {

// Lays out rows of text in aligned columns. AddRow only stores the cells, because a column's width
// is not known until its last cell is in; Write then measures in one pass and prints in a second.
// Both passes count with CharacterCount, so padding and width agree.
constexpr std::string_view kColumnGap = "  ";

} // namespace

std::size_t CharacterCount(std::string_view text)
{
    // UTF-8 continuation bytes are 10xxxxxx.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

TextTable::TextTable(std::vector<Align> alignment)
    : m_alignment(std::move(alignment))
{
}

void TextTable::AddRow(std::vector<std::string> cells)
{
    // Short rows gain empty cells and long ones lose the surplus, so Write can index widths and
    // m_alignment by any column of a row.
    cells.resize(m_alignment.size());
    m_rows.push_back(std::move(cells));
}

void TextTable::Write(std::ostream& out) const
{
    std::vector<std::size_t> widths(m_alignment.size(), 0);
    for (const auto& row : m_rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], CharacterCount(row[column]));
        }
    }
    for (const auto& row : m_rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            const std::string padding(widths[column] - CharacterCount(row[column]), ' ');
            if (column > 0) {
                line += kColumnGap;
            }
            line +=
                m_alignment[column] == Align::Right ? padding + row[column] : row[column] + padding;
        }
        // On a line of blanks the search gives npos, npos + 1 wraps to 0 and the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

} // namespace nalvor
