// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "core/pattern_labels.h"
#include "core/simulator.h"
#include "endless_stream.h"
#include "files/curve_file.h"
#include "files/label_file.h"
#include "files/line_reader.h"
#include "files/pattern_stream.h"
#include "files/token_reader.h"
#include "files/weight_stream.h"

#include <gtest/gtest.h>
#include <istream>
#include <memory>
#include <string>

namespace nalvor {
namespace {

// Where a reader stopped, and why, in the words it shows.
struct Stop
{
    bool refused = false;
    int line = 0;
    std::string why;
};

// Only the damaged code of the reader counts as a refusal, so a load that succeeds or fails with
// another code shows up as not refused.
Stop FromPosition(int code, int damaged, const ReadPosition& stop)
{
    // When a limit ended the reading, its reason takes precedence over the token. The token is
    // reported only if no limit was hit.
    return { code == damaged, stop.line, stop.limit.empty() ? stop.token : stop.limit };
}

Stop ReadPatterns(std::istream& in)
{
    auto sim = std::make_unique<Simulator>();
    ReadPosition stop;
    const int code = LoadPatterns(*sim, in, stop);
    return FromPosition(code, kErrPatternFileDamaged, stop);
}

Stop ReadWeights(std::istream& in)
{
    auto sim = std::make_unique<Simulator>();
    ReadPosition stop;
    const int code = LoadWeights(*sim, in, stop);
    return FromPosition(code, kErrWeightFileDamaged, stop);
}

// The label and curve readers return a whole sentence and a line of their own, so there is no code
// to compare and no choice between limit and token.
Stop ReadLabels(std::istream& in)
{
    PatternLabels labels;
    const LabelFileResult result = LoadLabels(labels, in);
    return { !result.Ok(), result.line, result.message };
}

Stop ReadCurve(std::istream& in)
{
    const CurveReadResult result = LoadCurve(in);
    return { !result.Ok(), result.line, result.message };
}

// Every text reader stops on endless blank input, at the line limit or the line length limit
// that bounds them all, and tells the line where it stopped.
TEST(EndlessInput, EveryReaderStopsAtTheLineLimitsAndTellsTheLine)
{
    const std::string tooMany = LineLimitReason();
    const std::string tooLong = LineLengthReason();
    // The limit lets kMaxLines lines through, so the stop is reported on the line after them.
    const int beyond = kMaxLines + 1;
    // The label reader wraps the line limit in its own sentence, so the shared reason above does
    // not serve for it.
    const std::string labelsBeyond = "Línea " + std::to_string(beyond)
        + " del fichero de etiquetas: el fichero sigue tras " + std::to_string(kMaxLines)
        + " líneas";
    // The stream gives start once and then repeats again without end. The function pointer lets
    // one table drive the four readers.
    struct Case
    {
        const char* name;
        Stop (*read)(std::istream&);
        std::string start;
        std::string again;
        Stop expected;
    };
    const Case cases[] = {
        { "patterns, empty lines", ReadPatterns, "", "\n", { true, beyond, tooMany } },
        { "patterns, Windows lines", ReadPatterns, "", "\r\n", { true, beyond, tooMany } },
        { "patterns, after a whole file", ReadPatterns, "1 1 1\n0.5 3\n", "\n",
            { true, beyond, tooMany } },
        { "patterns, amid the header", ReadPatterns, "2 1", " \t\n", { true, beyond, tooMany } },
        { "patterns, one endless blank line", ReadPatterns, "2 1\n", " ", { true, 2, tooLong } },
        { "weights, empty lines", ReadWeights, "", "\n", { true, beyond, tooMany } },
        { "weights, amid the blocks", ReadWeights, "2 1 1 1 0.1 1 1 0.1 10 10\n0.5\n", "\n",
            { true, beyond, tooMany } },
        { "weights, one endless blank line", ReadWeights, "", "\t", { true, 1, tooLong } },
        { "labels, empty lines", ReadLabels, "", "\n", { true, beyond, labelsBeyond } },
        { "labels, blank lines after names", ReadLabels, "1\trojo\n# nota\n", " \t\r\n",
            { true, beyond, labelsBeyond } },
        { "labels, one endless blank line", ReadLabels, "", " ",
            { true, 1, "Línea 1 del fichero de etiquetas: demasiado larga" } },
        // A blank line is no row of a curve, so the first one ends the reading.
        { "curve, empty lines", ReadCurve, "", "\n",
            { true, 1, "no es una curva de aprendizaje que se pueda leer: línea 1" } },
        { "curve, after its header", ReadCurve,
            "iteration,epsilon,delta,maxWeightChange,quantizationError,topographicError\n", "\n",
            { true, 2, "no es una curva de aprendizaje que se pueda leer: línea 2" } },
        { "curve, one endless blank line", ReadCurve, "", " ",
            { true, 1,
                "no es una curva de aprendizaje que se pueda leer: línea 1, demasiado larga" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream buffer is declared before the istream that points to it, so it outlives it
        // and can still be asked below how much it delivered.
        test::EndlessStream endless(c.start, c.again);
        std::istream in(&endless);
        const Stop stop = c.read(in);
        // These are expectations and not assertions, so a reader that fails one case does not hide
        // the results of the others.
        EXPECT_TRUE(stop.refused);
        EXPECT_EQ(stop.line, c.expected.line);
        EXPECT_EQ(stop.why, c.expected.why);
        // No further than the lines the limit allows, give or take one piece of the stream.
        EXPECT_LE(endless.Delivered(),
            c.start.size() + static_cast<std::size_t>(beyond) * c.again.size() + 2 * 4096);
    }
}

} // namespace
} // namespace nalvor
