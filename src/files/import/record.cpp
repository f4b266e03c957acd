// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/record.h"

#include "core/limits.h"
#include "core/number_text.h"
#include "core/shown_text.h"
#include "files/import/table_import.h"
#include "files/import/text_encoding.h"
#include "files/whole_file.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nalvor {

namespace {

// Writes the record of an import as comma-separated text and reads it back, checking each line.
// The text has up to three sections in a fixed order: the components with their scaling, then the
// classes with their letters, then the origin of the table, the last two opened by a header of two
// fields. Reading goes through the same decoder and splitter as the tables, then walks the records
// once with a single index that each section hands to the next. The lookups beside a pattern file
// build on that reading and turn any failure into an empty result.
constexpr std::array<std::string_view, 4> kHeader { "componente", "escala", "desplazamiento",
    "divisor" };
constexpr std::array<std::string_view, 2> kClassHeader { "clase", "letra" };
constexpr std::array<std::string_view, 2> kOriginHeader { "origen", "valor" };
constexpr std::array kRoleWords { kRoleComponent, kRoleType, kRoleName, kRoleIgnore };
// A scaling file names at most a pattern's components, its table's columns and seven classes;
// this bounds what is read of one.
constexpr std::size_t kMaxScalingFileBytes = std::size_t { 64 } * 1024;
// The relleno line of the origin has to stay below this number.
constexpr int kMaxComponents = kMaxInputCols * kMaxInputRows;
// The letters a class may have. ReadTypes turns them into codes by their distance from 'A', so
// they have to stay contiguous.
constexpr char kFirstLetter = 'A';
constexpr char kLastLetter = 'G';

// A field as a spreadsheet would write it: quoted when it holds a comma, a quote or a line end.
void AppendField(std::string& out, std::string_view field)
{
    // Most names need no quotes and go out as they are. Otherwise each inner quote is doubled,
    // which ReadQuoted undoes: a"b is written "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void AppendPair(std::string& out, std::string_view first, std::string_view second)
{
    AppendField(out, first);
    out += ',';
    AppendField(out, second);
    out += '\n';
}

// The names are joined without quoting, so a header name may hold no comma, quote or line end. An
// empty joined text marks the first name, which gets no comma before it.
template <std::size_t N> std::string Joined(const std::array<std::string_view, N>& header)
{
    std::string joined;
    for (const std::string_view name : header) {
        joined += (joined.empty() ? "" : ",") + std::string(name);
    }
    return joined;
}

// The count is compared first, so std::equal does not run past the record's fields. The match is
// exact, capitals and blanks included.
template <std::size_t N>
bool Is(const CsvRecord& record, const std::array<std::string_view, N>& header)
{
    return record.fields.size() == N
        && std::equal(header.begin(), header.end(), record.fields.begin());
}

// Both headers have two fields and a component line has four, so a component named "clase" does
// not end its section.
bool SectionStart(const CsvRecord& record)
{
    return Is(record, kClassHeader) || Is(record, kOriginHeader);
}

// Column counts from 1 here, unlike the index used to read the field: fields[1] is reported as
// column 2.
TableError Wrong(const CsvRecord& record, int column, std::string message)
{
    return { record.line, column, "fichero de escala: " + std::move(message) };
}

TableError ReadComponent(const CsvRecord& record, std::vector<ComponentScaling>& scalings)
{
    // Has to come first, as the fields are then read by fixed index.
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
    // Finite values are asked for as well, so that neither an infinity nor a NaN enters the
    // scaling, whatever ParseDouble accepts.
    if (!offset || !std::isfinite(*offset)) {
        return Wrong(record, 3, "el desplazamiento no es un número");
    }
    if (!divisor || !std::isfinite(*divisor)) {
        return Wrong(record, 4, "el divisor no es un número");
    }
    // Added only when the whole line is good. The place in the list is the component's place, so
    // the order of the lines matters.
    scalings.push_back({ std::string(record.fields[0]), *method, *offset, *divisor });
    return {};
}

TableError ReadClass(const CsvRecord& record, std::vector<std::pair<std::string, char>>& classes)
{
    if (record.fields.size() != kClassHeader.size()) {
        return Wrong(record, 1, "cada línea de las clases ha de tener 2 campos");
    }
    const std::string value(record.fields[0]);
    const std::string letter(record.fields[1]);
    // ReadTypes uses an empty name to mark a free letter, so a class may not have one.
    if (value.empty()) {
        return Wrong(record, 1, "falta el valor de la clase");
    }
    if (letter.size() != 1 || letter.front() < kFirstLetter || letter.front() > kLastLetter) {
        return Wrong(record, 2, "la letra de una clase ha de ser de la A a la G");
    }
    // Value and letter both have to be new: ReadTypes stores each value at its letter's index,
    // where a second class with the same letter would overwrite the first. With seven letters at
    // most, a plain search is enough.
    for (const auto& [known, knownLetter] : classes) {
        if (known == value) {
            return Wrong(record, 1, "la clase " + ShownText(value) + " aparece dos veces");
        }
        if (knownLetter == letter.front()) {
            return Wrong(record, 2, "la letra " + letter + " es de dos clases");
        }
    }
    classes.emplace_back(value, letter.front());
    return {};
}

// Each form is parsed and then written again with the function that produces it, and the two texts
// have to be equal. This refuses other spellings of the same number: "primeras 05" does not pass,
// because 5 is written "primeras 5".
bool RowsWordsKnown(std::string_view rows)
{
    if (rows == AllRowsText()) {
        return true;
    }
    constexpr std::string_view kFirst = "primeras ";
    if (rows.substr(0, kFirst.size()) == kFirst) {
        const std::optional<int> count = ParseInt(rows.substr(kFirst.size()));
        return count && *count > 0 && FirstRowsText(*count) == rows;
    }
    constexpr std::string_view kSample = "muestra de ";
    constexpr std::string_view kSeed = ", semilla ";
    const std::size_t seed = rows.find(kSeed);
    // Once the prefix matches, the seed's words can only be found after it, as the prefix holds no
    // comma. The subtraction below therefore cannot wrap round.
    if (rows.substr(0, kSample.size()) != kSample || seed == std::string_view::npos) {
        return false;
    }
    // In "muestra de 20, semilla 7" the prefix takes 11 characters and the comma stands at 13, so
    // the count is the 2 characters from 11 and the seed what follows from 23.
    const std::optional<int> count = ParseInt(rows.substr(kSample.size(), seed - kSample.size()));
    const std::optional<int> seedValue = ParseInt(rows.substr(seed + kSeed.size()));
    return count && seedValue && *count > 0 && *seedValue >= 0
        && SampleRowsText(*count, static_cast<unsigned long>(*seedValue)) == rows;
}

// One line of the origin; a key that a later version may add is passed over.
TableError ReadOrigin(const CsvRecord& record, ImportRecord& read)
{
    if (record.fields.size() != kOriginHeader.size()) {
        return Wrong(record, 1, "cada línea del origen ha de tener 2 campos");
    }
    const std::string_view key = record.fields[0];
    const std::string value(record.fields[1]);
    // A key given twice keeps its last value, except columna, which adds a column each time.
    if (key == "tabla") {
        read.table = value;
    } else if (key == "codificación") {
        read.encoding = value;
    } else if (key == "filas") {
        if (!RowsWordsKnown(value)) {
            return Wrong(
                record, 2, "las filas han de ser todas, primeras N o muestra de N, semilla S");
        }
        read.rows = value;
    } else if (key == "columna") {
        // The last semicolon divides name from role, since a column's name may hold semicolons
        // itself: "a;b;tipo" is the column "a;b" with the role tipo. With no semicolon the role is
        // empty.
        const std::size_t semicolon = value.rfind(';');
        const std::string_view role = semicolon == std::string::npos
            ? std::string_view()
            : std::string_view(value).substr(semicolon + 1);
        if (std::find(kRoleWords.begin(), kRoleWords.end(), role) == kRoleWords.end()) {
            return Wrong(record, 2,
                "una columna se escribe NOMBRE;PAPEL con el papel componente, tipo, nombre o "
                "ignorar");
        }
        read.columns.emplace_back(value.substr(0, semicolon), role);
    } else if (key == "relleno") {
        const std::optional<int> padding = ParseInt(value);
        if (!padding || *padding < 0 || *padding >= kMaxComponents) {
            return Wrong(record, 2,
                "el relleno ha de ser un número de 0 a " + std::to_string(kMaxComponents - 1));
        }
        read.padding = *padding;
    }
    return {};
}

// A scaling file opened and saved again in a spreadsheet may come back in its encoding.
TableError SplitRecords(std::string_view bytes, CsvTable& records)
{
    std::string text;
    TextEncoding found = TextEncoding::Utf8;
    if (TableError error = DecodeText(bytes, EncodingChoice::Automatic, text, found); !error.Ok()) {
        return error;
    }
    // The delimiter is the comma that ImportRecordText writes and is not sought, so a file saved
    // again with semicolons fails at the first header.
    return SplitTable(text, ',', records);
}

} // namespace

std::string AllRowsText() { return "todas"; }

// The wording is repeated in RowsWordsKnown and has to change together with it. Files already
// written with the old words would then be refused.
std::string FirstRowsText(int count) { return "primeras " + std::to_string(count); }

std::string SampleRowsText(int count, unsigned long seed)
{
    return "muestra de " + std::to_string(count) + ", semilla " + std::to_string(seed);
}

// Writes the sections in the order in which ReadImportRecordText expects them. The blank lines
// between them are for the reader's eye: the splitter leaves out empty records.
std::string ImportRecordText(const ImportRecord& record)
{
    std::string out = Joined(kHeader) + '\n';
    for (const ComponentScaling& scaling : record.scalings) {
        AppendField(out, scaling.name);
        out += ',';
        // Goes out without quoting, as do the numbers after it; the name read back has to be one
        // that ScalingMethodNamed knows.
        out += ScalingMethodName(scaling.method);
        out += ',' + ShortestText(scaling.offset) + ',' + ShortestText(scaling.divisor) + '\n';
    }
    if (!record.classes.empty()) {
        out += '\n' + Joined(kClassHeader) + '\n';
        for (const auto& [value, letter] : record.classes) {
            AppendPair(out, value, std::string(1, letter));
        }
    }
    // The table's name decides for the whole section: without it, the encoding, rows, columns and
    // padding are not written either.
    if (!record.table.empty()) {
        out += '\n' + Joined(kOriginHeader) + '\n';
        AppendPair(out, "tabla", record.table);
        // A file written by hand may leave these out; written empty, they would not read.
        if (!record.encoding.empty()) {
            AppendPair(out, "codificación", record.encoding);
        }
        if (!record.rows.empty()) {
            AppendPair(out, "filas", record.rows);
        }
        for (const auto& [name, role] : record.columns) {
            // The role goes last, after the name as it is, to suit the search for the last
            // semicolon in ReadOrigin. Any quoting is done on the joined text.
            std::string column = name;
            column += ';';
            column += role;
            AppendPair(out, "columna", column);
        }
        AppendPair(out, "relleno", std::to_string(record.padding));
    }
    return out;
}

TableError ReadImportRecordText(std::string_view bytes, ImportRecord& record)
{
    CsvTable records;
    if (TableError error = SplitRecords(bytes, records); !error.Ok()) {
        // The splitter knows nothing of scaling files, so its message gets here the prefix that
        // Wrong puts on the others.
        error.message = "fichero de escala: " + error.message;
        return error;
    }
    if (records.empty() || !Is(records.front(), kHeader)) {
        return { 1, 1, "fichero de escala: la primera línea ha de ser " + Joined(kHeader) };
    }
    // Filled apart and moved out at the end, so the caller's record is unchanged after an error.
    ImportRecord read;
    std::size_t r = 1;
    // The index starts past the header and is shared by the three loops; each stops at the section
    // that the next one looks for, or at the end. A file with components alone passes through the
    // other two untouched.
    for (; r < records.size() && !SectionStart(records[r]); ++r) {
        if (TableError error = ReadComponent(records[r], read.scalings); !error.Ok()) {
            return error;
        }
    }
    if (r < records.size() && Is(records[r], kClassHeader)) {
        // The first step moves past the section's own header, which would otherwise stop the loop
        // at once.
        for (++r; r < records.size() && !SectionStart(records[r]); ++r) {
            if (TableError error = ReadClass(records[r], read.classes); !error.Ok()) {
                return error;
            }
        }
    }
    if (r < records.size() && Is(records[r], kOriginHeader)) {
        for (++r; r < records.size(); ++r) {
            if (TableError error = ReadOrigin(records[r], read); !error.Ok()) {
                return error;
            }
        }
    }
    // The origin's loop runs to the last record, so the one case that comes here is a second
    // header of classes straight after the first classes.
    if (r < records.size()) {
        return Wrong(records[r], 1, "las clases van una sola vez, antes del origen");
    }
    // A record without columns is accepted. When there are some, those with the component role
    // have to be as many as the scalings: three scalings with two such columns are refused. The
    // error has column 0, as no single field is at fault.
    if (!read.columns.empty()
        && static_cast<std::size_t>(std::count_if(read.columns.begin(), read.columns.end(),
               [](const auto& column) { return column.second == kRoleComponent; }))
            != read.scalings.size()) {
        return { records.back().line, 0,
            "fichero de escala: el origen no da una columna de componente a cada uno de los "
                + std::to_string(read.scalings.size()) + " componentes" };
    }
    record = std::move(read);
    return {};
}

std::optional<ImportRecord> ImportRecordBeside(
    const std::string& patternFile, int inputCols, int inputRows)
{
    std::string text;
    ImportRecord record;
    // The tests run from left to right, so the text is parsed only if it was read, within the size
    // limit. A record with no scalings is refused before a shape is worked out from their number.
    // The caller cannot tell one failure from another.
    if (patternFile.empty()
        || !ReadWholeFile(ScalingFileBeside(patternFile), kMaxScalingFileBytes, text)
        || !ReadImportRecordText(text, record).Ok() || record.scalings.empty()) {
        return std::nullopt;
    }
    const PatternShape shape = ShapeFor(static_cast<int>(record.scalings.size()));
    // The number of components alone gives the shape, and both sides have to agree, which keeps
    // out a scaling file left beside patterns of another size.
    if (shape.cols != inputCols || shape.rows != inputRows) {
        return std::nullopt;
    }
    return record;
}

std::vector<std::string> ComponentNamesBeside(
    const std::string& patternFile, int inputCols, int inputRows)
{
    // The record is this function's own, so the names can be moved out of it. Without a matching
    // record the list is empty.
    std::optional<ImportRecord> record = ImportRecordBeside(patternFile, inputCols, inputRows);
    std::vector<std::string> names;
    if (record) {
        for (ComponentScaling& scaling : record->scalings) {
            names.push_back(std::move(scaling.name));
        }
    }
    return names;
}

} // namespace nalvor
