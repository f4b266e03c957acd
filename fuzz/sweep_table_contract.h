// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/option_ranges.h"
#include "cli/sweep/csv.h"
#include "line_contract.h"

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor::fuzz {

inline bool SameSweepRow(const SweepRow& a, const SweepRow& b)
{
    return a.run.number == b.run.number && a.run.options == b.run.options
        && a.run.seed == b.run.seed
        && SameNumber(a.quality.quantizationError, b.quality.quantizationError)
        && SameNumber(a.quality.topographicError, b.quality.topographicError)
        && SameNumber(a.seconds, b.seconds);
}

// The line that a refusal of the table reader names, "línea N: …"; 0 when it names none.
inline int RefusedLine(std::string_view message)
{
    constexpr std::string_view kStart = "línea ";
    if (message.substr(0, kStart.size()) != kStart) {
        return 0;
    }
    int line = 0;
    const char* const first = message.data() + kStart.size();
    std::from_chars(first, message.data() + message.size(), line);
    return line;
}

// A table of sweep --csv is added whole to the rows already held, every run within the sweep's
// limits and options that train takes, and written again it reads as the same rows; or it is
// refused at a line and the rows held are left alone.
inline std::string SweepTableBreach(std::string_view bytes)
{
    SweepRow held;
    held.run.number = 3;
    held.run.seed = 77;
    held.seconds = 1.5;
    std::vector<SweepRow> rows { held };
    std::istringstream in { std::string(bytes) };
    const std::string message = ReadSweepCsv(in, rows);
    if (!message.empty()) {
        if (rows.size() != 1 || !SameSweepRow(rows.front(), held)) {
            return "a refused table changed the rows held";
        }
        const int line = RefusedLine(message);
        return RefusalBreach(message, "línea " + std::to_string(line) + ": ", line, bytes);
    }
    if (rows.empty() || !SameSweepRow(rows.front(), held)) {
        return "the table replaced the rows held";
    }
    const std::vector<SweepRow> read(rows.begin() + 1, rows.end());
    if (read.size() > kMaxSweepRuns) {
        return "more runs than a sweep has: " + std::to_string(read.size());
    }
    for (const SweepRow& row : read) {
        if (row.run.number < 1 || static_cast<std::size_t>(row.run.number) > kMaxSweepRuns
            || row.run.seed < kSeedRange.low || row.run.seed > kSeedRange.high) {
            return "run " + std::to_string(row.run.number) + " or its seed out of range";
        }
        for (std::size_t axis = 0; axis < kSweptOptionCount; ++axis) {
            if (!TrainOptionError(kSweptOptions[axis], row.run.options[axis]).empty()) {
                return "run " + std::to_string(row.run.number) + " has an option train refuses";
            }
        }
    }
    std::vector<SweepRow> again;
    std::istringstream back(SweepCsvText(read));
    const std::string refusal = ReadSweepCsv(back, again);
    if (!refusal.empty() || again.size() != read.size()
        || !std::equal(read.begin(), read.end(), again.begin(), SameSweepRow)) {
        return "the table written back reads as another: " + refusal;
    }
    return {};
}

} // namespace nalvor::fuzz
