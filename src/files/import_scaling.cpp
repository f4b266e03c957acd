// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import_scaling.h"

#include "core/number_text.h"
#include "files/file_path.h"
#include "files/table_import.h"
#include "files/whole_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace nalvor {

namespace {

// Works out how each component of an imported table is scaled, and keeps those scalings in a small
// CSV file beside the pattern file. ScalingOf derives an offset and a divisor from a column's
// values, and ScalingText turns the list into text under this header. ReadScalingText takes such
// text back, checking the header and each field before it hands anything over.
// ComponentNamesBeside uses that reader to recover just the component names for a pattern file,
// treating a missing or unusable scaling file as having no names.
constexpr std::array<std::string_view, 4> kHeader { "componente", "escala", "desplazamiento",
    "divisor" };
// A scaling file names at most a pattern's components; this bounds what is read of one.
constexpr std::size_t kMaxScalingFileBytes = std::size_t { 64 } * 1024;

struct MethodName
{
    ScalingMethod method;
    std::string_view name;
};

// Both lookups below search this one table, so the name written for a method is the name read
// back. A new method needs an entry here, or its name comes out empty and cannot be read.
constexpr std::array kMethodNames {
    MethodName { ScalingMethod::Range, "range" },
    MethodName { ScalingMethod::ZScore, "zscore" },
    MethodName { ScalingMethod::None, "none" },
};

// A field as a spreadsheet would write it: quoted when it holds a comma, a quote or a line end.
void AppendField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    // Quotes inside the field are doubled, so a"b,c is written as "a""b,c".
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

// Places the error at the line where the record was found and at the given column, counted in
// fields from 1.
TableError Wrong(const CsvRecord& record, int column, std::string message)
{
    return { record.line, column, "fichero de escala: " + std::move(message) };
}

std::string JoinedHeader()
{
    std::string header;
    for (const std::string_view name : kHeader) {
        if (!header.empty()) {
            header += ',';
        }
        header += name;
    }
    return header;
}

} // namespace

std::string_view ScalingMethodName(ScalingMethod method)
{
    for (const MethodName& entry : kMethodNames) {
        if (entry.method == method) {
            return entry.name;
        }
    }
    return {};
}

std::optional<ScalingMethod> ScalingMethodNamed(std::string_view name)
{
    for (const MethodName& entry : kMethodNames) {
        if (entry.name == name) {
            return entry.method;
        }
    }
    return std::nullopt;
}

// Each method is reduced to the same offset and divisor, so Scaled needs no knowledge of which one
// was chosen.
ComponentScaling ScalingOf(
    std::string name, ScalingMethod method, const std::vector<double>& presentValues)
{
    // Offset 0 and divisor 1 leave a value unchanged, which is all that None needs.
    ComponentScaling scaling { std::move(name), method, 0, 1 };
    if (method == ScalingMethod::None) {
        return scaling;
    }
    // A column without values has no minimum or mean. Divisor 0 makes Scaled return 0 for it, and
    // minmax_element below is never dereferenced on an empty range.
    if (presentValues.empty()) {
        scaling.divisor = 0;
        return scaling;
    }
    // For 2, 4 and 6 the offset is 2 and the divisor 4, so 4 is scaled to 0.5. Equal values give
    // divisor 0.
    if (method == ScalingMethod::Range) {
        const auto [low, high] = std::minmax_element(presentValues.begin(), presentValues.end());
        scaling.offset = *low;
        scaling.divisor = *high - *low;
        return scaling;
    }
    // For 2, 4 and 6 the mean is 4 and the squares add up to 8; 8 / 2 has the root 2, so 6 is
    // scaled to 1.
    const auto count = static_cast<double>(presentValues.size());
    const double mean = std::accumulate(presentValues.begin(), presentValues.end(), 0.0) / count;
    double squares = 0;
    for (const double value : presentValues) {
        squares += (value - mean) * (value - mean);
    }
    scaling.offset = mean;
    // A single value would divide 0 by 0 here and give NaN, so it is treated as a constant column.
    scaling.divisor = presentValues.size() < 2 ? 0 : std::sqrt(squares / (count - 1));
    return scaling;
}

std::string ScalingText(const std::vector<ComponentScaling>& scalings)
{
    std::string out = JoinedHeader() + '\n';
    for (const ComponentScaling& scaling : scalings) {
        AppendField(out, scaling.name);
        out += ',';
        out += ScalingMethodName(scaling.method);
        out += ',' + ShortestText(scaling.offset) + ',' + ShortestText(scaling.divisor) + '\n';
    }
    return out;
}

TableError ReadScalingText(std::string_view text, std::vector<ComponentScaling>& scalings)
{
    std::vector<CsvRecord> records;
    if (TableError error = SplitTable(text, ',', records); !error.Ok()) {
        error.message = "fichero de escala: " + error.message;
        return error;
    }
    // The number of fields is compared first because std::equal is bounded only by kHeader and
    // would otherwise run past a shorter record.
    if (records.empty() || records.front().fields.size() != kHeader.size()
        || !std::equal(kHeader.begin(), kHeader.end(), records.front().fields.begin())) {
        return { 1, 1, "fichero de escala: la primera línea ha de ser " + JoinedHeader() };
    }
    // Gathered apart and moved into scalings only after the last record passes, which keeps the
    // caller's list whole on an error.
    std::vector<ComponentScaling> read;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (record.fields.size() != kHeader.size()) {
            return Wrong(
                record, 1, "cada línea ha de tener " + std::to_string(kHeader.size()) + " campos");
        }
        const std::optional<ScalingMethod> method = ScalingMethodNamed(record.fields[1]);
        if (!method) {
            return Wrong(record, 2, "la escala ha de ser range, zscore o none");
        }
        const std::optional<double> offset = ParseDouble(record.fields[2]);
        const std::optional<double> divisor = ParseDouble(record.fields[3]);
        // An infinity or NaN is refused even if it parses, since it would spoil every value scaled
        // with it. A divisor of 0 is accepted below, as ScalingOf produces it.
        if (!offset || !std::isfinite(*offset)) {
            return Wrong(record, 3, "el desplazamiento no es un número");
        }
        if (!divisor || !std::isfinite(*divisor)) {
            return Wrong(record, 4, "el divisor no es un número");
        }
        read.push_back({ record.fields[0], *method, *offset, *divisor });
    }
    scalings = std::move(read);
    return {};
}

// Only the last extension is dropped: "a.b.pat" gives "a.b_escala.csv". The path is built and
// returned through u8string, so the name stays UTF-8 whatever the platform's narrow encoding.
std::string ScalingFileBeside(const std::string& patternFile)
{
    const std::filesystem::path pattern = PathFromUtf8(patternFile);
    const std::filesystem::path scaling =
        pattern.parent_path() / (pattern.stem().u8string() + u8"_escala.csv");
    const std::u8string text = scaling.u8string();
    return { text.begin(), text.end() };
}

std::vector<std::string> ComponentNamesBeside(
    const std::string& patternFile, int inputCols, int inputRows)
{
    std::string text;
    std::vector<ComponentScaling> scalings;
    // The order matters: the text is parsed only once it has been read, and the list is looked at
    // only once parsing has succeeded.
    if (patternFile.empty()
        || !ReadWholeFile(ScalingFileBeside(patternFile), kMaxScalingFileBytes, text)
        || !ReadScalingText(text, scalings).Ok() || scalings.empty()) {
        return {};
    }
    // A scaling file can be left from another import under the same name. Comparing the shape its
    // component count would give with the actual input keeps mismatched names from being shown.
    const PatternShape shape = ShapeFor(static_cast<int>(scalings.size()));
    if (shape.cols != inputCols || shape.rows != inputRows) {
        return {};
    }
    std::vector<std::string> names;
    names.reserve(scalings.size());
    for (ComponentScaling& scaling : scalings) {
        names.push_back(std::move(scaling.name));
    }
    return names;
}

} // namespace nalvor
