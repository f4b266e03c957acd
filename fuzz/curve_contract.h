// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/curve_file.h"
#include "line_contract.h"

#include <sstream>
#include <string>
#include <string_view>

namespace nalvor::fuzz {

// Checks the curve reader against arbitrary bytes and describes the first broken rule, or returns
// an empty string when all hold. Accepted rows are written out and read again, and this comparison
// decides whether each row survived the trip.
inline bool SameRow(const CurveRow& a, const CurveRow& b)
{
    return a.iteration == b.iteration && SameNumber(a.epsilon, b.epsilon)
        && SameNumber(a.delta, b.delta) && SameNumber(a.maxWeightChange, b.maxWeightChange)
        && SameNumber(a.quantizationError, b.quantizationError)
        && SameNumber(a.topographicError, b.topographicError);
}

// A learning curve is read whole, its iterations rising from 1, and written again it reads as
// the same rows; or it is refused at a line with no rows.
inline std::string CurveReaderBreach(std::string_view bytes)
{
    std::istringstream in { std::string(bytes) };
    const CurveReadResult read = LoadCurve(in);
    if (!read.Ok()) {
        if (!read.rows.empty()) {
            return "a refused curve kept rows";
        }
        const std::string start =
            "no es una curva de aprendizaje que se pueda leer: línea " + std::to_string(read.line);
        // Capping the offset at the message's length keeps substr from throwing when the message
        // is shorter than the expected start.
        const std::string_view rest =
            std::string_view(read.message).substr(std::min(start.size(), read.message.size()));
        if (!rest.empty() && rest.substr(0, 2) != ", ") {
            return "the refusal runs on after its line: " + read.message;
        }
        return RefusalBreach(read.message, start, read.line, bytes);
    }
    // Starting from 0 makes the first iteration at least 1. Gaps pass, as in 1 then 3, but a
    // repeated or falling number does not.
    int previous = 0;
    for (const CurveRow& row : read.rows) {
        if (row.iteration <= previous) {
            return "iteration " + std::to_string(row.iteration) + " after "
                + std::to_string(previous);
        }
        previous = row.iteration;
    }
    std::istringstream back(CurveText(read.rows));
    const CurveReadResult again = LoadCurve(back);
    // The sizes are compared first because std::equal is given no end for the second list and
    // would read past a shorter one.
    if (!again.Ok() || again.rows.size() != read.rows.size()
        || !std::equal(read.rows.begin(), read.rows.end(), again.rows.begin(), SameRow)) {
        return "the curve written back reads as another: " + again.message;
    }
    return {};
}

} // namespace nalvor::fuzz
