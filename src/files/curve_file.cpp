// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/curve_file.h"

#include "core/float_chars.h"
#include "core/number_text.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/replace_file.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace nalvor {

namespace {

constexpr std::string_view kHeader =
    "iteration,epsilon,delta,maxWeightChange,quantizationError,topographicError\n";
// Room for one row of five doubles and their separators.
constexpr std::size_t kBytesPerRow = 128;
// Far more rows than any run has, few enough that a wrong file cannot exhaust memory.
constexpr std::size_t kMaxCurveRows = 1'000'000;

// The whole text is the number, as the writer wrote it; "nan" stands for a row without measures.
template <typename Number> bool ParseWhole(const std::string& text, Number& value)
{
    const char* last = text.data() + text.size();
    const auto [end, error] = NumberFromChars(text.data(), last, value);
    return !text.empty() && error == std::errc {} && end == last;
}

} // namespace

std::string CurveText(const std::vector<CurveRow>& rows)
{
    std::string out(kHeader);
    out.reserve(kHeader.size() + rows.size() * kBytesPerRow);
    for (const CurveRow& row : rows) {
        AppendInteger(out, row.iteration);
        for (const double value : { row.epsilon, row.delta, row.maxWeightChange,
                 row.quantizationError, row.topographicError }) {
            out += ',';
            out += ShortestText(value);
        }
        out += '\n';
    }
    return out;
}

std::optional<std::vector<CurveRow>> ReadCurve(const std::string& path)
{
    std::ifstream in;
    if (!OpenForReading(in, path)) {
        return std::nullopt;
    }
    std::string line;
    if (!std::getline(in, line) || line + '\n' != kHeader) {
        return std::nullopt;
    }
    std::vector<CurveRow> rows;
    while (std::getline(in, line)) {
        CurveRow row;
        std::array<double, 5> values {};
        std::istringstream cells(line);
        std::string cell;
        bool whole = std::getline(cells, cell, ',') && ParseWhole(cell, row.iteration);
        for (double& value : values) {
            whole = whole && std::getline(cells, cell, ',') && ParseWhole(cell, value);
        }
        const int previous = rows.empty() ? 0 : rows.back().iteration;
        if (!whole || !cells.eof() || row.iteration <= previous || rows.size() >= kMaxCurveRows) {
            return std::nullopt;
        }
        row.epsilon = values[0];
        row.delta = values[1];
        row.maxWeightChange = values[2];
        row.quantizationError = values[3];
        row.topographicError = values[4];
        rows.push_back(row);
    }
    return rows;
}

bool WriteCurve(const std::string& path, const std::vector<CurveRow>& rows)
{
    DiskFileSink sink;
    return ReplaceFile(PathFromUtf8(path), CurveText(rows), sink);
}

} // namespace nalvor
