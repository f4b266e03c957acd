// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/display_table.h"

#include <algorithm>
#include <span>

namespace nalvor::test {

// The displays that the report gives a page each: the rows of the table with a caption.
inline int ReportedDisplays()
{
    const std::span<const DisplayRow> rows = Displays();
    return static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const DisplayRow& row) { return row.reportCaption; }));
}

// A report whose names all fit beside its displays: its first page, then the displays' pages.
inline int ReportPages() { return 1 + ReportedDisplays(); }

// The page, from 1, of a display in such a report: they follow the first in the table's order.
inline int ReportPageOf(DisplayMode mode)
{
    const std::span<const DisplayRow> rows = Displays();
    const auto at = std::find_if(
        rows.begin(), rows.end(), [mode](const DisplayRow& row) { return row.mode == mode; });
    return 2 + static_cast<int>(std::count_if(rows.begin(), at, [](const DisplayRow& row) {
        return row.reportCaption;
    }));
}

} // namespace nalvor::test
