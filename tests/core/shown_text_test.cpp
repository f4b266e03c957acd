// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shown_text.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

TEST(ShownText, QuotesAShortPieceWithoutControlBytesAndCutsALongOneAtALetter)
{
    const std::string accents = std::string(31, 'a') + "ñu";
    const std::pair<std::string, std::string> cases[] = {
        { "0,5", "«0,5»" },
        { "", "«»" },
        { std::string("a\0b\x1B[2J\x7F\tc", 10), "«a?b?[2J??c»" },
        { std::string(32, '7'), "«" + std::string(32, '7') + "»" },
        { std::string(33, '7'), "«" + std::string(32, '7') + "…»" },
        // The ñ starts at byte 31 and would end at byte 33: it goes whole or not at all.
        { accents, "«" + std::string(31, 'a') + "…»" },
        { "ñandú", "«ñandú»" },
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(ShownText(text), shown);
    }
    EXPECT_EQ(WithoutControlBytes(std::string(40, '\n') + "ñ"), std::string(40, '?') + "ñ");
}

} // namespace
} // namespace nalvor
