// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/curve_file.h"

#include "core/float_chars.h"
#include "core/number_text.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/line_reader.h"
#include "files/replace_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace nalvor {

namespace {

// Turns learning curve rows into CSV text and back, and saves or loads that text as a file.
// Writing builds the whole text before the file is replaced. Reading takes the header exactly as
// written here, then parses each line into six cells. A refusal carries a message and no rows,
// with a line number for bad content or an errno for a file that cannot be read.
constexpr std::string_view kHeader =
    "iteration,epsilon,delta,maxWeightChange,quantizationError,topographicError\n";
// Room for one row of five doubles and their separators.
constexpr std::size_t kBytesPerRow = 128;

// The whole text is the number, as the writer wrote it; "nan" stands for a row without measures.
template <typename Number> bool ParseWhole(const std::string& text, Number& value)
{
    const char* last = text.data() + text.size();
    const auto [end, error] = NumberFromChars(text.data(), last, value);
    // Parsing must use up the text: "12x" is refused although its first digits are a number.
    return !text.empty() && error == std::errc {} && end == last;
}

} // namespace

std::string CurveText(const std::vector<CurveRow>& rows)
{
    std::string out(kHeader);
    out.reserve(kHeader.size() + rows.size() * kBytesPerRow);
    for (const CurveRow& row : rows) {
        AppendInteger(out, row.iteration);
        // This order has to match the header and the indices that LoadCurve assigns from.
        for (const double value : { row.epsilon, row.delta, row.maxWeightChange,
                 row.quantizationError, row.topographicError }) {
            out += ',';
            out += ShortestText(value);
        }
        out += '\n';
    }
    return out;
}

CurveReadResult LoadCurve(std::istream& in)
{
    LineReader lines(in);
    std::string line;
    CurveReadResult result;
    const auto refused = [&lines, &in](std::string_view why) {
        CurveReadResult refusal;
        // An empty file lacks the header that its line 1 should hold.
        refusal.line = std::max(lines.Number(), 1);
        refusal.message = "no es una curva de aprendizaje que se pueda leer: línea "
            + std::to_string(refusal.line) + (why.empty() ? "" : ", " + std::string(why));
        // A failed stream can look like a short or missing line, so it replaces the complaint
        // about content.
        if (in.bad()) {
            refusal = { {}, 0, "No se puede leer la curva de aprendizaje", errno };
        }
        return refusal;
    };
    // The line comes without its line end, which kHeader includes, so it is added back to compare.
    if (!lines.Next(line) || line + '\n' != kHeader) {
        return refused(lines.Stopped());
    }
    std::vector<CurveRow>& rows = result.rows;
    while (lines.Next(line)) {
        CurveRow row;
        std::array<double, 5> values {};
        std::istringstream cells(line);
        std::string cell;
        bool whole = std::getline(cells, cell, ',') && ParseWhole(cell, row.iteration);
        for (double& value : values) {
            whole = whole && std::getline(cells, cell, ',') && ParseWhole(cell, value);
        }
        // Starting from 0 makes the first iteration at least 1; after 10, another 10 is refused
        // and 20 is taken.
        const int previous = rows.empty() ? 0 : rows.back().iteration;
        // The sixth read reaches the end of the line only when no comma follows it, so a seventh
        // cell or a trailing comma is refused too.
        if (!whole || !cells.eof() || row.iteration <= previous) {
            return refused({});
        }
        row.epsilon = values[0];
        row.delta = values[1];
        row.maxWeightChange = values[2];
        row.quantizationError = values[3];
        row.topographicError = values[4];
        rows.push_back(row);
    }
    // The loop also ends when the reader stops early or the stream fails, and the rows so far must
    // not pass for a whole curve.
    if (!lines.Stopped().empty() || in.bad()) {
        return refused(lines.Stopped());
    }
    return result;
}

CurveReadResult ReadCurve(const std::string& path)
{
    std::ifstream in;
    if (!OpenForReading(in, path)) {
        return { {}, 0, "No se puede leer la curva de aprendizaje", errno };
    }
    return LoadCurve(in);
}

bool WriteCurve(const std::string& path, const std::vector<CurveRow>& rows)
{
    DiskFileSink sink;
    return ReplaceFile(PathFromUtf8(path), CurveText(rows), sink);
}

} // namespace nalvor
