// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/text_table.h"

#include <gtest/gtest.h>
#include <sstream>

namespace nalvor {
namespace {

// Checks that the text table pads its columns by characters, so that the two-byte ó of "Patrón"
// counts once, and that a short row ends without trailing spaces.
TEST(TextTable, AlignsColumnsByCharactersNotBytes)
{
    TextTable table({ TextTable::Align::Right, TextTable::Align::Left, TextTable::Align::Right });
    table.AddRow({ "Patrón", "Tipo", "X" });
    table.AddRow({ "12", "B", "3" });
    table.AddRow({ "7" });
    std::ostringstream out;
    table.Write(out);
    EXPECT_EQ(out.str(),
        "Patrón  Tipo  X\n"
        "    12  B     3\n"
        "     7\n");
}

} // namespace
} // namespace nalvor
