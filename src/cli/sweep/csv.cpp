// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/csv.h"

#include "cli/option_ranges.h"
#include "core/number_text.h"
#include "core/shown_text.h"
#include "files/line_reader.h"

#include <array>

namespace nalvor {

namespace {

// Turns sweep rows into comma-separated text and back. Both directions take the header from
// HeaderLine, so a table made with another list of swept options is refused at its first line.
// Reading goes line by line through Fields and ReadRow, which hands back a message on a fault, and
// AtLine puts the line number before it. Rows gather in a local vector and reach the caller's only
// once the whole stream has passed.
constexpr std::size_t kFieldCount = kSweptOptionCount + 5;

// The first two characters of an option name are its dashes, so --map heads its column as map.
std::string HeaderLine()
{
    std::string line = "run";
    for (const std::string_view name : kSweptOptions) {
        line += ',';
        line += name.substr(2);
    }
    return line + ",seed,quantizationError,topographicError,seconds";
}

// Empty fields are kept: "a,,b" gives three. At the last field the length comes from npos, and
// substr cuts it at the end of the text. The views point into the caller's line and must not
// outlive it.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// The row of one line, or the message of what is wrong with it.
std::string ReadRow(std::string_view line, SweepRow& row)
{
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != kFieldCount) {
        return "ha de tener " + std::to_string(kFieldCount) + " campos separados por comas";
    }
    const std::optional<int> run = ParseInt(fields[0]);
    // The test for less than 1 comes before the cast, as a negative number would turn into a huge
    // unsigned one.
    if (!run || *run < 1 || static_cast<std::size_t>(*run) > kMaxSweepRuns) {
        return "número de ejecución erróneo: " + ShownText(fields[0]);
    }
    row.run.number = *run;
    // Field 0 is the run number, so the eight options sit in fields 1 to 8, the seed in 9 and the
    // three measures in 10 to 12.
    for (std::size_t axis = 0; axis < kSweptOptionCount; ++axis) {
        const std::string_view text = fields[axis + 1];
        if (std::string error = TrainOptionError(kSweptOptions[axis], text); !error.empty()) {
            return error;
        }
        row.run.options[axis] = text;
    }
    const std::string_view seedText = fields[kSweptOptionCount + 1];
    const std::optional<int> seed = ParseInt(seedText);
    if (!seed || *seed < kSeedRange.low || *seed > kSeedRange.high) {
        return "semilla errónea: " + ShownText(seedText);
    }
    row.run.seed = *seed;
    // The order of these pointers is that of the last three columns in HeaderLine.
    std::array<double*, 3> numbers { &row.quality.quantizationError, &row.quality.topographicError,
        &row.seconds };
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string_view text = fields[kSweptOptionCount + 2 + i];
        const std::optional<double> value = ParseDouble(text);
        if (!value) {
            return ShownText(text) + " no es un número";
        }
        *numbers[i] = *value;
    }
    return {};
}

std::string AtLine(std::size_t number, std::string_view message)
{
    // The message may quote the table's bytes.
    return "línea " + std::to_string(number) + ": " + WithoutControlBytes(message);
}

} // namespace

// Fields go out unquoted. SplitList cuts lists at commas, so an option text from a list holds none
// that could shift the columns.
std::string SweepCsvText(const std::vector<SweepRow>& rows)
{
    std::string text = HeaderLine() + '\n';
    for (const SweepRow& row : rows) {
        text += std::to_string(row.run.number);
        for (const std::string& option : row.run.options) {
            text += ',' + option;
        }
        text += ',' + std::to_string(row.run.seed) + ','
            + ShortestText(row.quality.quantizationError) + ','
            + ShortestText(row.quality.topographicError) + ',' + ShortestText(row.seconds) + '\n';
    }
    return text;
}

std::string ReadSweepCsv(std::istream& in, std::vector<SweepRow>& rows)
{
    std::vector<SweepRow> read;
    std::string line;
    LineReader lines(in);
    bool headerSeen = false;
    while (lines.Next(line)) {
        const auto number = static_cast<std::size_t>(lines.Number());
        if (!headerSeen) {
            if (line != HeaderLine()) {
                return AtLine(number, "no es la cabecera de una tabla de sweep --csv");
            }
            headerSeen = true;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        // The test comes before the row is read, so 100000 rows pass and the next line that is not
        // empty is refused.
        if (read.size() == kMaxSweepRuns) {
            return AtLine(number,
                "un barrido no tiene más de " + std::to_string(kMaxSweepRuns) + " ejecuciones");
        }
        SweepRow row;
        if (std::string error = ReadRow(line, row); !error.empty()) {
            return AtLine(number, error);
        }
        read.push_back(std::move(row));
    }
    // A reader that stopped with a message also ends the loop; without this test the rows read so
    // far would pass for the whole table.
    if (!lines.Stopped().empty()) {
        return AtLine(static_cast<std::size_t>(lines.Number()), lines.Stopped());
    }
    // Reached when the stream gave no line at all.
    if (!headerSeen) {
        return AtLine(1, "no es la cabecera de una tabla de sweep --csv");
    }
    rows.insert(rows.end(), read.begin(), read.end());
    return {};
}

} // namespace nalvor
