// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"
#include "core/pattern_labels.h"
#include "files/file_sink.h"
#include "files/file_test_support.h"
#include "files/import/csv_table.h"
#include "files/import/record.h"
#include "files/import/rows.h"
#include "files/import/save.h"
#include "files/import/scaling.h"
#include "files/import/table_import.h"
#include "files/label_file.h"
#include "files/pattern_file.h"
#include "files/pattern_stream.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace nalvor {
namespace {

// Tests the way from table text to pattern, label and scaling files: splitting the text, reading
// cells, giving roles to columns, limiting rows, scaling, shaping and saving. TableOf parses the
// text, Import adds default roles and runs ImportRows, and ReadBack loads the resulting pattern
// text with the program's own loader, so that most checks look at what a simulator would hold and
// not at the text. Expected values are worked out in the tests themselves or written by hand. The
// save tests at the end replace the file sink to make one chosen write fail.
ImportTable TableOf(std::string_view text)
{
    ImportTable table;
    const TableError error =
        ReadImportTable(text, EncodingChoice::Automatic, std::nullopt, std::nullopt, table);
    EXPECT_TRUE(error.Ok()) << error.message;
    return table;
}

// The result's error is not checked here, so a test may also use this for an import that must be
// refused. ReadBack does the check for those that must succeed.
ImportResult Import(std::string_view text, ImportRequest request = {})
{
    const ImportTable table = TableOf(text);
    if (request.roles.empty()) {
        request.roles = DefaultRoles(table);
    }
    return ImportRows(table, request);
}

// Reads the pattern text back as the program reads a pattern file.
std::unique_ptr<Simulator> ReadBack(const ImportResult& result)
{
    EXPECT_TRUE(result.error.Ok()) << result.error.message;
    auto sim = std::make_unique<Simulator>();
    std::istringstream in(result.patternText);
    EXPECT_EQ(LoadPatterns(*sim, in), 0) << result.patternText;
    return sim;
}

// Component k of pattern p, in the order the pattern file lists the values.
float Component(const Simulator& sim, int p, int k)
{
    const auto cols = static_cast<std::size_t>(sim.state.inputCols);
    const auto index = static_cast<std::size_t>(k);
    // The column index comes before the row index, while the file runs along a row first. With 7
    // columns, component 9 is column 2 of row 1.
    return sim.patternSet.patterns[static_cast<std::size_t>(p)][index % cols][index / cols];
}

// A missing cell has no flag of its own: it is a value above the simulator's threshold. The
// comparison is strict, so a value equal to the threshold is present.
bool Missing(const Simulator& sim, int p, int k)
{
    return Component(sim, p, k) > sim.state.missingAbove;
}

// The delimiter is judged by the widths of the rows. In the "peso, kg" case a comma would split
// the lines into 2, 3 and 2 fields, while a semicolon gives 2 each time. A table of one column
// falls back to the comma, and a comma that delimits fields is never also the decimal separator.
TEST(TableImport, FindsTheDelimiterAndTheDecimalSeparator)
{
    const struct
    {
        std::string text;
        char delimiter;
        bool decimalComma;
    } cases[] = {
        { "a,b\n7.4,3.2\n1,2\n", ',', false },
        { "a;b\n7,4;3,2\n1;2\n", ';', true },
        { "a;b\n7.4;3.2\n", ';', false },
        { "a\tb\n7,4\t3\n", '\t', true },
        // A comma inside quotes does not split a comma-separated table's fields.
        { "a,b\n\"7,4\",3\n", ',', false },
        // One decimal point makes every comma something other than a decimal separator.
        { "a;b\n7,4;3.5\n", ';', false },
        // Rows of the same width win over a header that a comma splits by chance.
        { "peso, kg;altura\n7,4;1,5\n6;2,1\n", ';', true },
        { "solo\n1\n2\n", ',', false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportTable table = TableOf(c.text);
        EXPECT_EQ(table.delimiter, c.delimiter);
        EXPECT_EQ(table.decimalComma, c.decimalComma);
    }
}

TEST(TableImport, SplitsQuotedFieldsLineEndsAndTheByteOrderMark)
{
    const struct
    {
        std::string text;
        std::vector<std::vector<std::string>> fields;
        std::vector<int> lines;
    } cases[] = {
        { "\xEF\xBB\xBFx,y\r\n1,2\r\n", { { "x", "y" }, { "1", "2" } }, { 1, 2 } },
        { "x,y\n\"dice \"\"hola\"\"\",\"a,b\"\n", { { "x", "y" }, { "dice \"hola\"", "a,b" } },
            { 1, 2 } },
        { "x,y\n\"dos\r\nlíneas\",2\n3,4", { { "x", "y" }, { "dos\r\nlíneas", "2" }, { "3", "4" } },
            { 1, 2, 4 } },
        { "x,y\n\n,\n1,\n", { { "x", "y" }, { "1", "" } }, { 1, 4 } },
        { "x,y\r1,2\r\r3,4\r", { { "x", "y" }, { "1", "2" }, { "3", "4" } }, { 1, 2, 4 } },
        { "x,y\r\"dos\rlíneas\",2\r3,4", { { "x", "y" }, { "dos\rlíneas", "2" }, { "3", "4" } },
            { 1, 2, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CsvTable records;
        ASSERT_TRUE(SplitTable(c.text, ',', records).Ok());
        // The sizes are asserted before the loop because it indexes the expected lists by record.
        ASSERT_EQ(records.size(), c.fields.size());
        for (std::size_t r = 0; r < records.size(); ++r) {
            EXPECT_EQ(records[r].fields, c.fields[r]);
            EXPECT_EQ(records[r].line, c.lines[r]);
        }
    }
    // A quote that is never closed is reported where it opens and not at the end of the text, and
    // the caller's table keeps its old single record.
    CsvTable records { { 7, { "left as it was" } } };
    const TableError open = SplitTable("x,y\n1,\"2\n3,4\n", ',', records);
    EXPECT_EQ(open.line, 2);
    EXPECT_EQ(open.column, 2);
    EXPECT_FALSE(open.Ok());
    EXPECT_EQ(records.size(), 1U);
}

// A cell is either a number, missing, or refused. Only the table's own decimal separator is
// accepted, so "7,25" and "7.25" each pass in one mode and fail in the other. Infinity is refused,
// and so is 1e999, which is too large for a double.
TEST(TableImport, ReadsCellsAsNumbersOrMissing)
{
    const struct
    {
        std::string cell;
        bool decimalComma;
        bool accepted;
        std::optional<double> value;
    } cases[] = {
        { " 7.25 ", false, true, 7.25 },
        { "+1e3", false, true, 1000.0 },
        { "-.5", false, true, -0.5 },
        { "7,25", true, true, 7.25 },
        { "-1,5E-2", true, true, -0.015 },
        { "", false, true, std::nullopt },
        { "  ", true, true, std::nullopt },
        { "NA", false, true, std::nullopt },
        { "nan", true, true, std::nullopt },
        { "NaN", false, true, std::nullopt },
        { "?", false, true, std::nullopt },
        { "7,25", false, false, std::nullopt },
        { "7.25", true, false, std::nullopt },
        { "inf", false, false, std::nullopt },
        { "1e999", false, false, std::nullopt },
        { "1.2.3", false, false, std::nullopt },
        { "e5", false, false, std::nullopt },
        { "5e", false, false, std::nullopt },
        { "rojo", false, false, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // The starting value is neither missing nor an expected number, so a missing cell passes
        // only if CellValue clears it. After a refusal the value is not looked at.
        std::optional<double> value = 99.0;
        EXPECT_EQ(CellValue(c.cell, c.decimalComma, value), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(TableImport, GivesColumnsTheirRoles)
{
    // R's row names, a type column of two values and an ignored column.
    const ImportTable table =
        TableOf("\"\",\"largo\",\"clase\",\"nota\",\"ancho\"\n\"1\",2,\"gato\",x,NA\n"
                "\"2\",4,\"perro\",y,1\n\"3\",6,\"gato\",z,3\n");
    ImportRequest request;
    request.roles = DefaultRoles(table);
    // A first column with an empty heading, as R writes its row names, is taken as the names even
    // though its cells are numbers.
    EXPECT_EQ(request.roles.front(), ColumnRole::Name);
    request.roles[2] = ColumnRole::Type;
    request.roles[3] = ColumnRole::Ignore;
    // Without scaling the components read back as the table's own numbers.
    request.method = ScalingMethod::None;
    const ImportResult result = ImportRows(table, request);
    const auto sim = ReadBack(result);
    // Only "largo" and "ancho" remain as components, so they become components 0 and 1 although
    // they are columns 1 and 4 of the table.
    EXPECT_EQ(sim->state.inputCols, 2);
    EXPECT_EQ(sim->state.inputRows, 1);
    ASSERT_EQ(sim->state.patternCount, 3);
    // Codes follow first appearance: gato is 0 and perro is 1.
    const int types[] = { 0, 1, 0 };
    const double largo[] = { 2, 4, 6 };
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(sim->patternSet.patternTypes[static_cast<std::size_t>(p)], types[p]);
        EXPECT_EQ(Component(*sim, p, 0), static_cast<float>(largo[p]));
    }
    EXPECT_TRUE(Missing(*sim, 0, 1));
    EXPECT_FALSE(Missing(*sim, 1, 1));
    EXPECT_EQ(Component(*sim, 2, 1), 3.0F);
    EXPECT_EQ(result.summary.missingCells, 1);
    ASSERT_EQ(result.summary.types.size(), 2U);
    EXPECT_EQ(result.summary.types[0].value, "gato");
    EXPECT_EQ(result.summary.types[0].count, 2);
    EXPECT_EQ(result.summary.types[1].count, 1);
    PatternLabels labels;
    std::istringstream names(result.labelText);
    ASSERT_TRUE(LoadLabels(labels, names).Ok());
    EXPECT_EQ(labels.NameOf(0), "1");
    EXPECT_EQ(labels.NameOf(2), "3");
}

TEST(TableImport, RefusesRolesThatCannotBeWritten)
{
    std::string manyTypes = "x,t\n";
    // Eight different types, one more than the letters A to G can name.
    for (int i = 0; i < 8; ++i) {
        manyTypes += std::to_string(i) + ",t" + std::to_string(i) + "\n";
    }
    std::string wide;
    std::string wideRow;
    // Builds a heading and one row of 49 numeric columns, one more than a pattern holds.
    for (int k = 0; k < 49; ++k) {
        wide += (k == 0 ? "c" : ",c") + std::to_string(k);
        wideRow += k == 0 ? "1" : ",1";
    }
    wide += "\n" + wideRow + "\n";
    const struct
    {
        std::string text;
        std::map<std::size_t, ColumnRole> roles;
        int line;
        int column;
        std::string message;
    } cases[] = {
        { "x,color\n1,2\n3,rojo\n", {}, 3, 2,
            "la columna «color» no es numérica: la celda «rojo» no es un número; dele el papel "
            "de tipo o de nombre, o ignórela" },
        { manyTypes, { { 1, ColumnRole::Type } }, 1, 2,
            "la columna de tipo «t» tiene 8 valores distintos y los patrones admiten 7 tipos, de "
            "la A a la G" },
        { "x,t\n1,a\n2,\n", { { 1, ColumnRole::Type } }, 3, 2,
            "falta el tipo del patrón en la columna «t»" },
        { "x,a,b\n1,2,3\n", { { 1, ColumnRole::Type }, { 2, ColumnRole::Type } }, 1, 3,
            "solo una columna puede dar el tipo de los patrones" },
        { "x,n\n1,a\n", { { 0, ColumnRole::Ignore }, { 1, ColumnRole::Name } }, 1, 0,
            "ninguna columna es un componente de los patrones" },
        { wide, {}, 1, 49,
            "hay 49 columnas de componentes y un patrón admite 48; ignore las que sobran" },
        { "x,y\n1,2\n3\n", {}, 3, 2, "la fila tiene 1 campos y la cabecera 2" },
        // A long cell is cut, and bytes that would disturb a terminal are not shown.
        { "x\n\"a\tb\x1b[2Jc ñññññññññññññññññññññññ\"\n", {}, 2, 1,
            "la columna «x» no es numérica: la celda «a?b?[2Jc ñññññññññññ…» no es un número; "
            "dele el papel de tipo o de nombre, o ignórela" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ImportTable table = TableOf(c.text);
        ImportRequest request;
        request.roles = DefaultRoles(table);
        // The case lists only the roles that differ from the defaults, by column index from 0.
        for (const auto& [column, role] : c.roles) {
            request.roles[column] = role;
        }
        const ImportResult result = ImportRows(table, request);
        EXPECT_EQ(result.error.message, c.message);
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_EQ(result.error.column, c.column);
        // A refused import must leave no pattern text that could be saved by mistake.
        EXPECT_TRUE(result.patternText.empty());
    }
}

TEST(TableImport, ScalesEachComponentOverItsPresentValues)
{
    const std::vector<double> a { 4.3, 5.8, 7.9, 5.1, 6.4 };
    // The value 3.5 is never written to the table, and the reference must leave it out as well.
    const std::vector<double> b { -2, 10, 3.5, 1e-3, 8 }; // the cell of row 2 is left missing
    std::string text = "a;b\n";
    for (std::size_t r = 0; r < a.size(); ++r) {
        // std::to_string writes six decimals, which is enough for each of these values to read
        // back as the same double. Its point is then turned into a comma, which is why the fields
        // are split by semicolons.
        std::string row = std::to_string(a[r]) + ";" + (r == 2 ? "" : std::to_string(b[r]));
        std::replace(row.begin(), row.end(), '.', ',');
        text += row + "\n";
    }
    // The values without row skip, which is what the offset and divisor of column b must be
    // computed from.
    const auto present = [&b](std::size_t skip) {
        std::vector<double> values;
        for (std::size_t r = 0; r < b.size(); ++r) {
            if (r != skip) {
                values.push_back(b[r]);
            }
        }
        return values;
    };
    // Independent references: range from the extremes, z-score from the sums of the values and
    // of their squares, as a textbook writes the sample standard deviation.
    const auto range = [](const std::vector<double>& values, double v) {
        const double low = *std::min_element(values.begin(), values.end());
        const double high = *std::max_element(values.begin(), values.end());
        // For column a the extremes are 4.3 and 7.9, so 6.4 becomes 2.1 / 3.6, about 0.583.
        return (v - low) / (high - low);
    };
    const auto zscore = [](const std::vector<double>& values, double v) {
        double sum = 0;
        double squares = 0;
        for (const double x : values) {
            sum += x;
            squares += x * x;
        }
        const double n = static_cast<double>(values.size());
        // Dividing by n - 1 makes this the sample deviation. For column b n is 4, not 5, as the
        // missing cell does not count.
        return (v - sum / n) / std::sqrt((squares - sum * sum / n) / (n - 1));
    };
    const auto none = [](const std::vector<double>&, double v) { return v; };
    const struct
    {
        ScalingMethod method;
        // A plain function pointer serves because the lambdas capture nothing; the unary plus in
        // the cases converts them.
        double (*reference)(const std::vector<double>&, double);
    } cases[] = {
        { ScalingMethod::Range, +range },
        { ScalingMethod::ZScore, +zscore },
        { ScalingMethod::None, +none },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ScalingMethodName(c.method)));
        ImportRequest request;
        request.method = c.method;
        const ImportResult result = Import(text, request);
        const auto sim = ReadBack(result);
        ASSERT_EQ(sim->state.patternCount, 5);
        for (std::size_t r = 0; r < a.size(); ++r) {
            const int p = static_cast<int>(r);
            // The comparison allows a few units in the last place, since the reference reaches its
            // result by a different formula and may round differently.
            EXPECT_FLOAT_EQ(Component(*sim, p, 0), static_cast<float>(c.reference(a, a[r])));
            if (r == 2) {
                EXPECT_TRUE(Missing(*sim, p, 1));
            } else {
                EXPECT_FALSE(Missing(*sim, p, 1));
                EXPECT_FLOAT_EQ(
                    Component(*sim, p, 1), static_cast<float>(c.reference(present(2), b[r])));
            }
        }
    }
}

TEST(TableImport, WritesTheFloatNearestTheScaledValue)
{
    // Values whose scaled doubles fall between floats, and a constant column.
    std::string text = "a,b\n";
    // The exact comparison below holds only if the text reads back as the same double, so the
    // values go through ShortestText and not std::to_string, which would cut 1/3 to six decimals.
    const std::vector<double> a { 0.1, 0.7, 1.0 / 3.0, 2.0, 0.123456789012 };
    for (const double v : a) {
        text += ShortestText(v) + ",5\n";
    }
    const auto sim = ReadBack(Import(text));
    const double low = *std::min_element(a.begin(), a.end());
    const double high = *std::max_element(a.begin(), a.end());
    for (std::size_t r = 0; r < a.size(); ++r) {
        // Compared exactly: the scaled double must be rounded to float once, and the text must
        // keep enough digits to give that same float back.
        EXPECT_EQ(Component(*sim, static_cast<int>(r), 0),
            static_cast<float>((a[r] - low) / (high - low)));
        // A constant column has no range, and (5 - 5) / 0 would not be a number. It must come out
        // as 0, and as present.
        EXPECT_EQ(Component(*sim, static_cast<int>(r), 1), 0.0F);
    }
}

TEST(TableImport, UnscaledValuesAboveTheDefaultThresholdReadBackAsPresent)
{
    // A pattern file without a trailer takes values above 1e35 as missing.
    ImportRequest unscaled;
    unscaled.method = ScalingMethod::None;
    // The second value is close to the largest float, about 3.4e38, so the threshold written to
    // the file has little room above it.
    for (const std::string_view text : { "a,b\n1e36,2\n3,4\n", "a,b\n3e38,2\n3,4\n" }) {
        SCOPED_TRACE(text);
        const auto sim = ReadBack(Import(text, unscaled));
        EXPECT_FALSE(Missing(*sim, 0, 0));
        // Being present is not enough: a value cut down to the default threshold would pass the
        // check above but not this one.
        EXPECT_GE(Component(*sim, 0, 0), 1e36F);
    }
    // Values below it keep the file as it was, without a trailer.
    EXPECT_EQ(Import("a\n1e34\n2\n", unscaled).patternText, "1 1 2\n1e+34 0\n2 0\n");
}

// The number of rows is the components over 12, rounded up, and the columns are the components
// over the rows, rounded up. So 13 give 2 rows of 7 with one cell of padding, and 37 give 4 rows
// of 10 with three.
TEST(TableImport, ShapesComponentsAndMarksThePaddingMissing)
{
    const struct
    {
        int components;
        int cols;
        int rows;
    } cases[] = { { 1, 1, 1 }, { 12, 12, 1 }, { 13, 7, 2 }, { 24, 12, 2 }, { 25, 9, 3 },
        { 37, 10, 4 }, { 48, 12, 4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        ImportRequest request;
        // With a single row each column is constant, and range scaling would turn all values to 0.
        // Unscaled, component k holds k, which shows that it landed in its own place.
        request.method = ScalingMethod::None;
        const ImportResult result = Import(ComponentsTable(c.components, 1), request);
        EXPECT_EQ(result.summary.shape.cols, c.cols);
        EXPECT_EQ(result.summary.shape.rows, c.rows);
        const auto sim = ReadBack(result);
        EXPECT_EQ(sim->state.inputCols, c.cols);
        EXPECT_EQ(sim->state.inputRows, c.rows);
        for (int k = 0; k < c.cols * c.rows; ++k) {
            if (k < c.components) {
                EXPECT_EQ(Component(*sim, 0, k), static_cast<float>(k));
                EXPECT_FALSE(Missing(*sim, 0, k));
            } else {
                EXPECT_TRUE(Missing(*sim, 0, k)) << k;
            }
        }
        const bool padded = c.cols * c.rows > c.components;
        // The threshold is lowered only when there is padding to mark; a full pattern keeps the
        // value that means no cell is missing.
        EXPECT_EQ(sim->state.missingAbove < kNoMissingThreshold, padded);
    }
}

TEST(TableImport, LimitsTheRowsToThoseAPatternFileHolds)
{
    // 450 rows of three types in the shares 1 : 2 : 6, the type written in the row.
    std::string text = "v,t\n";
    std::vector<int> types;
    for (int r = 0; r < 450; ++r) {
        // In each run of nine rows, row 0 is type 0, rows 1 and 2 are type 1 and the other six are
        // type 2, which makes 50, 100 and 300 rows. The types also first appear in that order, so
        // the codes read back equal these numbers.
        const int type = r % 9 == 0 ? 0 : (r % 9 < 3 ? 1 : 2);
        types.push_back(type);
        text += std::to_string(r) + ",t" + std::to_string(type) + "\n";
    }
    const ImportTable table = TableOf(text);
    ImportRequest request;
    request.roles = DefaultRoles(table);
    request.roles[1] = ColumnRole::Type;
    // Unscaled, the value v is the number of its row, which lets the checks below tell which rows
    // were drawn.
    request.method = ScalingMethod::None;
    const ImportResult refused = ImportRows(table, request);
    EXPECT_EQ(
        refused.error.message, "la tabla tiene 450 filas y un fichero de patrones admite 400");

    request.limit = { RowLimit::Kind::First, 10, 1 };
    const auto first = ReadBack(ImportRows(table, request));
    ASSERT_EQ(first->state.patternCount, 10);
    EXPECT_EQ(Component(*first, 9, 0), 9.0F);

    request.limit = { RowLimit::Kind::Sample, 100, 7 };
    const ImportResult sample = ImportRows(table, request);
    // The same seed must draw the same rows, or an import could not be repeated from its record.
    EXPECT_EQ(ImportRows(table, request).patternText, sample.patternText);
    const auto sim = ReadBack(sample);
    ASSERT_EQ(sim->state.patternCount, 100);
    std::map<int, int> counts;
    for (int p = 0; p < 100; ++p) {
        const auto row = static_cast<std::size_t>(Component(*sim, p, 0));
        EXPECT_EQ(sim->patternSet.patternTypes[static_cast<std::size_t>(p)], types[row]);
        if (p > 0) {
            // Strictly rising row numbers show both that the table's order is kept and that no row
            // is drawn twice.
            EXPECT_LT(Component(*sim, p - 1, 0), Component(*sim, p, 0));
        }
        ++counts[types[row]];
    }
    // 100 * 50 / 450, 100 * 100 / 450, 100 * 300 / 450 rounded to a sum of 100.
    EXPECT_EQ(counts[0], 11);
    // The shares are 11.1, 22.2 and 66.7. Rounded down they add up to 99, and the one row left
    // goes to the largest remainder, so type 2 gets 67.
    EXPECT_EQ(counts[1], 22);
    EXPECT_EQ(counts[2], 67);
    request.limit.seed = 8;
    EXPECT_NE(ImportRows(table, request).patternText, sample.patternText);
}

// Each type first gets its share rounded down, and the rows left go to the largest remainders. For
// 10 and 1 rows with 3 wanted the shares are 2.73 and 0.27, so the spare row goes to the first
// type and the second gets none.
TEST(TableImport, SharesRowsLeftOverByTheLargestRemainder)
{
    const struct
    {
        std::vector<int> rowsPerType;
        int count;
        std::vector<int> expected;
    } cases[] = {
        { { 3, 3, 3 }, 4, { 2, 1, 1 } }, // equal remainders: the first type first
        { { 1, 1, 8 }, 5, { 1, 0, 4 } }, // 0.5, 0.5, 4: one row left for the first type
        { { 2, 5 }, 7, { 2, 5 } },
        { { 10, 1 }, 3, { 3, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<int> types;
        for (std::size_t t = 0; t < c.rowsPerType.size(); ++t) {
            types.insert(
                types.end(), static_cast<std::size_t>(c.rowsPerType[t]), static_cast<int>(t));
        }
        // Moves one row of type 0 to the end, so the rows are not sorted by type. With 1, 1 and 8
        // rows type 0 now comes last, and it must still win the tie: the lower type number
        // decides, not the earlier row.
        std::rotate(types.begin(), types.begin() + 1, types.end());
        const std::vector<int> rows = SampleRows(types, c.count, 3);
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
        std::vector<int> counts(c.rowsPerType.size());
        for (const int row : rows) {
            ++counts[static_cast<std::size_t>(types[static_cast<std::size_t>(row)])];
        }
        EXPECT_EQ(counts, c.expected);
    }
}

// The second table is scaled by the first one's extremes, 1 to 5 for x and 10 to 40 for y, not by
// its own. Results may leave the range 0 to 1 and are not clipped: 7 gives 1.5 and 0 gives about
// -0.33.
TEST(TableImport, ReusesAScalingOnASecondTable)
{
    const ImportResult training = Import("x,y\n1,10\n3,20\n5,40\n");
    ImportRecord record;
    ASSERT_TRUE(ReadImportRecordText(training.scalingText, record).Ok());
    ASSERT_EQ(record.scalings.size(), 2U);
    EXPECT_EQ(record.scalings[0].name, "x");
    ImportRequest request;
    request.scalingFrom = record;
    const auto sim = ReadBack(Import("x,y\n2,0\n7,25\n", request));
    EXPECT_EQ(Component(*sim, 0, 0), static_cast<float>((2.0 - 1.0) / (5.0 - 1.0)));
    EXPECT_EQ(Component(*sim, 1, 0), static_cast<float>((7.0 - 1.0) / (5.0 - 1.0)));
    EXPECT_EQ(Component(*sim, 0, 1), static_cast<float>((0.0 - 10.0) / (40.0 - 10.0)));
    EXPECT_EQ(Component(*sim, 1, 1), static_cast<float>((25.0 - 10.0) / (40.0 - 10.0)));

    // The components must have the names of the scaling, so a table that differs only in its
    // second name is refused.
    const ImportResult other = Import("x,z\n2,0\n", request);
    EXPECT_EQ(other.error.message,
        "los componentes de la tabla no son los del fichero de escala: el componente 2 es «z» "
        "en la tabla y «y» en la escala");
}

// Offsets and divisors are compared exactly, so the text has to carry all the digits of 1/3 and an
// exponent as small as -300. A row with too few fields is reported at column 1, a bad field at its
// own column.
TEST(TableImport, ReadsScalingFilesAsWrittenOrRefusesThem)
{
    const std::vector<ComponentScaling> written {
        { "peso, kg", ScalingMethod::ZScore, 1.0 / 3.0, 2e-300 },
        { "dice \"sí\"", ScalingMethod::None, 0, 1 },
    };
    ImportRecord record;
    ASSERT_TRUE(ReadImportRecordText(ImportRecordText({ written }), record).Ok());
    const std::vector<ComponentScaling>& read = record.scalings;
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k].name, written[k].name);
        EXPECT_EQ(read[k].method, written[k].method);
        EXPECT_EQ(read[k].offset, written[k].offset);
        EXPECT_EQ(read[k].divisor, written[k].divisor);
    }
    EXPECT_TRUE(record.classes.empty());
    EXPECT_TRUE(record.table.empty());
    const struct
    {
        std::string text;
        int line;
        int column;
    } damaged[] = {
        { "nombre,escala\n", 1, 1 },
        { "componente,escala,desplazamiento,divisor\na,range,1\n", 2, 1 },
        { "componente,escala,desplazamiento,divisor\na,log,1,2\n", 2, 2 },
        { "componente,escala,desplazamiento,divisor\na,range,uno,2\n", 2, 3 },
        { "componente,escala,desplazamiento,divisor\na,range,1,inf\n", 2, 4 },
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.text);
        // One scaling is put in beforehand so that a refusal which cleared or added to the record
        // would change the size.
        ImportRecord kept { { { "k" } } };
        const TableError error = ReadImportRecordText(c.text, kept);
        EXPECT_FALSE(error.Ok());
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(kept.scalings.size(), 1U);
    }
}

// Fails the write of the file whose content begins with the marked text.
class FailingSink final : public FileSink
{
public:
    explicit FailingSink(std::string failOn)
        : m_failOn(std::move(failOn))
    {
    }
    // The prefix is compared with the bytes of each call, so it picks out a file by how its
    // content starts. Content shorter than the prefix never matches.
    bool Write(int descriptor, std::string_view bytes) override
    {
        if (bytes.substr(0, m_failOn.size()) == m_failOn) {
            // SaveImport's failure carries the system error, which the test expects to be this
            // one, so errno has to be set as a real failed write would set it.
            errno = ENOSPC;
            return false;
        }
        return m_disk.Write(descriptor, bytes);
    }
    bool Sync(int descriptor) override { return m_disk.Sync(descriptor); }

private:
    std::string m_failOn;
    DiskFileSink m_disk;
};

using ImportSave = FileTest;

// The patterns file exists beforehand, while the other two do not. After a failure at any of the
// three writes, the old patterns must be intact and the folder must hold nothing else, neither a
// new file nor a temporary one.
TEST_F(ImportSave, WritesAllFilesOrNone)
{
    // The empty heading makes the first column the names, which is what gives this import a label
    // text.
    const ImportResult result = Import(",a\nuno,1\ndos,2\n");
    ASSERT_FALSE(result.labelText.empty());
    const ImportFiles files = ImportFilesFor(PathOf("datos.in").string());
    EXPECT_EQ(std::filesystem::path(files.labels).filename(), "datos_labels.txt");
    EXPECT_EQ(std::filesystem::path(files.scaling).filename(), "datos_escala.csv");
    WriteFile("datos.in", "antes");
    const struct
    {
        std::string failOn;
        std::string failedFile;
    } cases[] = {
        { "1 1 2", "datos.in" },
        { "1\tuno", "datos_labels.txt" },
        { "componente", "datos_escala.csv" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failedFile);
        FailingSink sink(c.failOn);
        const std::optional<ImportSaveFailure> failure = SaveImport(result, files, sink);
        ASSERT_TRUE(failure);
        EXPECT_EQ(std::filesystem::path(failure->path).filename(), c.failedFile);
        EXPECT_EQ(failure->systemError, ENOSPC);
        EXPECT_EQ(ReadBytes(files.patterns), "antes");
        EXPECT_EQ(FolderListing(), std::vector<std::string> { "datos.in" });
    }
    DiskFileSink disk;
    ASSERT_FALSE(SaveImport(result, files, disk));
    EXPECT_EQ(ReadBytes(files.patterns), result.patternText);
    EXPECT_EQ(ReadBytes(files.labels), result.labelText);
    EXPECT_EQ(ReadBytes(files.scaling), result.scalingText);
    EXPECT_EQ(ComponentNamesBeside(files.patterns, 1, 1), std::vector<std::string> { "a" });
    // The names are given only for a shape that the single component fits.
    EXPECT_TRUE(ComponentNamesBeside(files.patterns, 2, 1).empty());
    sim->state.currentFile = files.patterns;
    // Reading the patterns also picks up the component names from the scaling file beside them;
    // loading the labels afterwards must not clear them.
    ASSERT_EQ(ReadPatterns(*sim), 0);
    EXPECT_EQ(sim->labels.components, std::vector<std::string> { "a" });
    ASSERT_TRUE(ReadLabels(*sim, files.labels).Ok());
    EXPECT_EQ(sim->labels.NameOf(1), "dos");
    EXPECT_EQ(sim->labels.components, std::vector<std::string> { "a" });

    // A table without names over the same files takes the old names away with it.
    const ImportResult unnamed = Import("a\n1\n2\n");
    // With no names there is no label file to write, so the old one has to be removed, or its
    // names would be attached to the new patterns.
    ASSERT_TRUE(unnamed.labelText.empty());
    ASSERT_FALSE(SaveImport(unnamed, files, disk));
    EXPECT_EQ(FolderListing(), (std::vector<std::string> { "datos.in", "datos_escala.csv" }));
    EXPECT_EQ(ReadBytes(files.patterns), unnamed.patternText);
}

} // namespace
} // namespace nalvor
