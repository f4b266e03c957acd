// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/texts.h"

#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/shown_text.h"
#include "core/simulator_state.h"
#include "files/line_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nalvor {

namespace {

// Powers of ten are easy to read in the file; a marker ten times the threshold clears it.
constexpr float kMarkerStep = 10.0F;

// The smallest power of ten above every present value, as the file's missing threshold.
std::optional<float> ThresholdAbove(float largest)
{
    // The search starts at 1, so 1 also serves values that are all smaller. It must end strictly
    // above the largest: 35.2 gives 100, and 100 gives 1000.
    float threshold = 1.0F;
    while (!(threshold > largest)) {
        threshold *= kMarkerStep;
        // The marker has to fit a float too: 1e38 is refused because ten times it overflows, which
        // leaves 1e37 as the highest threshold.
        if (!std::isfinite(threshold * kMarkerStep)) {
            return std::nullopt;
        }
    }
    return threshold;
}

// Tabs and line ends inside the cell become spaces, since LoadLabels ends a name at a tab and a
// line feed would start another line.
std::string CleanName(std::string_view cell)
{
    std::string name(TrimmedCell(cell));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return name;
}

// The largest value written, or 0 when every one is missing.
float LargestWritten(const WrittenCells& written)
{
    // Empty rather than 0 at first, so that -3 and -5 give -3 and not 0.
    std::optional<float> largest;
    for (const auto& pattern : written) {
        for (const std::optional<float>& value : pattern) {
            if (value && (!largest || *value > *largest)) {
                largest = value;
            }
        }
    }
    return largest.value_or(0.0F);
}

std::string_view RoleWord(ColumnRole role)
{
    switch (role) {
    case ColumnRole::Component:
        return kRoleComponent;
    case ColumnRole::Type:
        return kRoleType;
    case ColumnRole::Name:
        return kRoleName;
    case ColumnRole::Ignore:
        return kRoleIgnore;
    }
    return kRoleIgnore;
}

// The rows taken, in the record's words: all of them however they were asked for.
std::string RowsText(const RowLimit& limit, int rowsRead, int rowsWritten)
{
    // Compared before the kind is looked at, so a sample or a first-rows limit that took in the
    // whole table is recorded as all rows.
    if (rowsWritten == rowsRead) {
        return AllRowsText();
    }
    return limit.kind == RowLimit::Kind::Sample ? SampleRowsText(rowsWritten, limit.seed)
                                                : FirstRowsText(rowsWritten);
}

} // namespace

TableError PatternText(const ImportSummary& summary, const WrittenCells& written,
    const std::vector<int>& codes, std::string& out)
{
    bool marked = false;
    for (const auto& pattern : written) {
        marked = marked
            || std::any_of(pattern.begin(), pattern.end(),
                [](const std::optional<float>& value) { return !value; });
    }
    std::optional<float> threshold;
    // ComponentValues above the threshold that a file without a trailer has would read back as
    // missing.
    const bool large = LargestWritten(written) > kNoMissingThreshold;
    // Settled before anything is added to out, which an error therefore leaves unchanged. This
    // threshold already lies above the largest value, so large matters only when nothing is
    // missing.
    if (marked) {
        threshold = ThresholdAbove(LargestWritten(written));
        if (!threshold) {
            return { 0, 0,
                "los valores son tan grandes que no queda sitio para marcar los que faltan; "
                "escálelos" };
        }
    }
    AppendInteger(out, summary.shape.cols);
    out += ' ';
    AppendInteger(out, summary.shape.rows);
    out += ' ';
    AppendInteger(out, static_cast<long>(written.size()));
    out += '\n';
    // With 35.2 as the largest value the threshold is 100, so a missing value is written as 1000
    // and the trailer ends in 100.
    const std::string marker = marked ? ShortestText(*threshold * kMarkerStep) : std::string();
    for (std::size_t p = 0; p < written.size(); ++p) {
        for (const std::optional<float>& value : written[p]) {
            out += value ? ShortestText(*value) : marker;
            out += ' ';
        }
        AppendInteger(out, codes[p]);
        out += '\n';
    }
    if (marked) {
        out += "1 " + ShortestText(*threshold) + '\n';
    } else if (large) {
        // No finite value exceeds the largest float, so with it as the threshold no value written
        // reads back as missing.
        out += "1 " + ShortestText(std::numeric_limits<float>::max()) + '\n';
    }
    return {};
}

TableError LabelText(const ImportTable& table, std::size_t nameColumn,
    const std::vector<int>& chosen, std::string& out)
{
    for (std::size_t p = 0; p < chosen.size(); ++p) {
        // chosen holds indexes into the table's rows, while the label's number is the place in
        // chosen, from 1: with 4 and 9 chosen, row index 9 is pattern 2.
        const CsvRecord row = table.rows[static_cast<std::size_t>(chosen[p])];
        const std::string name = CleanName(row.fields[nameColumn]);
        if (name.empty()) {
            // The number is still used up, so later names stay with their patterns.
            continue;
        }
        const std::string line = std::to_string(p + 1) + '\t' + name;
        // CleanName has replaced only tabs and line ends; LoadLabels refuses the control
        // characters that remain.
        if (WithoutControlBytes(name) != name) {
            return AtCell(row, nameColumn,
                "el nombre " + ShownText(name)
                    + " lleva un carácter de control, que un fichero de nombres no admite");
        }
        // The number and the tab count towards the limit but the line end does not, as in
        // LoadLabels' own check.
        if (line.size() > kMaxLineLength) {
            return AtCell(row, nameColumn,
                "el nombre tiene " + std::to_string(name.size())
                    + " bytes y una línea de un fichero de nombres admite "
                    + std::to_string(kMaxLineLength));
        }
        out += line + '\n';
    }
    return {};
}

ImportRecord RecordOf(const ImportTable& table, const ImportRequest& request,
    const ImportSummary& summary, std::optional<std::size_t> typeColumn, const TypeColumn& types,
    std::vector<ComponentScaling> scalings)
{
    ImportRecord record;
    if (typeColumn) {
        for (std::size_t code = 0; code < types.values.size(); ++code) {
            // An empty entry is skipped but keeps its code, so the letters after it still match
            // the codes in the pattern file.
            if (!types.values[code].empty()) {
                record.classes.emplace_back(types.values[code], TypeLetter(static_cast<int>(code)));
            }
        }
    }
    record.table = request.table;
    record.encoding = EncodingWord(table.encoding);
    record.rows = RowsText(request.limit, summary.rowsRead, summary.rowsWritten);
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        record.columns.emplace_back(table.header[c], RoleWord(request.roles[c]));
    }
    // The shape's cells left without a component: 13 components make 7 x 2, so 1. Counted before
    // the move below, which would leave scalings empty.
    record.padding = summary.shape.cols * summary.shape.rows - static_cast<int>(scalings.size());
    record.scalings = std::move(scalings);
    return record;
}

} // namespace nalvor
