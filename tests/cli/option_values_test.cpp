// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_values.h"
#include "command_values.h"
#include "core/number_text.h"
#include "files/comma_locale.h"
#include "test_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

using test::WithValues;

// Checks how OptionReader turns the text of options into numbers, and what it says when it can't.
// Each test builds a ParsedCommand, reads options through a reader and then looks at the values
// returned and at Error() or Failed(). A refused number or map size yields the fallback passed
// with the call while the error stays in the reader, so a caller can read everything first and
// check once. Messages are compared in full, which fixes their wording and the way bounds are
// printed.
TEST(OptionReader, AcceptsTheBoundsInSinglePrecision)
{
    const ParsedCommand command = WithValues(
        { { "--learning-rate", "0.99" }, { "--lower", "-0.99" }, { "--upper", "0.01e0" } });
    OptionReader read(command);
    // 0.99F lies slightly above the double 0.99, so checking the float against a double bound
    // would refuse the bound itself. The same holds for -0.99 at the lower end.
    EXPECT_EQ(read.Float("--learning-rate", 0.4F, kLearningRateRange), 0.99F);
    EXPECT_EQ(read.Float("--lower", 0.0F, kLowerLimitRange), -0.99F);
    EXPECT_EQ(read.Float("--upper", 0.0F, kUpperLimitRange), 0.01F);
    // --radius was not given, so the fallback comes back, and being within its range it leaves no
    // error.
    EXPECT_EQ(read.Float("--radius", 10.0F, kRadiusRange), 10.0F);
    EXPECT_FALSE(read.Failed());
}

TEST(OptionReader, RefusesWhatTheDialogsRefuse)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // Text that is no number is quoted in «», while a number out of range is repeated bare with
    // the bounds. The C library's own conversion would take "nan" and "0x1", which are refused
    // here. 1e40 is too large for a float but still counts as out of range, not as malformed.
    const Case cases[] = {
        { "0.995",
            "--learning-rate: 0.995 fuera de límites; introduzca un número entre 0.01 y 0.99" },
        { "0,5", "--learning-rate: «0,5» no es un número" },
        { "nan", "--learning-rate: «nan» no es un número" },
        { "0x1", "--learning-rate: «0x1» no es un número" },
        { "", "--learning-rate: «» no es un número" },
        { "1e40",
            "--learning-rate: 1e40 fuera de límites; introduzca un número entre 0.01 y 0.99" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedCommand command = WithValues({ { "--learning-rate", c.text } });
        OptionReader read(command);
        EXPECT_EQ(read.Float("--learning-rate", 0.4F, kLearningRateRange), 0.4F);
        EXPECT_EQ(read.Error(), c.error);
    }
}

TEST(OptionReader, ReadsAndReportsADecimalPointUnderACommaLocale)
{
    const test::TestFolder folder;
    // Declared after the folder whose path it takes, so it is destroyed first, while the folder
    // object still exists.
    const test::CommaLocale comma(folder.Path());
    // Without a decimal comma in force the checks below would pass whether or not the reader
    // depends on the locale, so the test is skipped.
    if (!comma.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be generated";
    }
    const ParsedCommand command = WithValues({ { "--learning-rate", "0.25" }, { "--map", "7x9" },
        { "--radius", "0,5" }, { "--upper", "1.5" } });
    OptionReader read(command);
    EXPECT_EQ(read.Float("--learning-rate", 0.4F, kLearningRateRange), 0.25F);
    EXPECT_EQ(read.Size("--map", { 10, 10 }, kNeuronsRange).y, 9);
    EXPECT_FALSE(read.Failed());
    // "0,5" is a number by the rules of the active locale, and has to be refused all the same.
    EXPECT_EQ(read.Float("--radius", 10.0F, kRadiusRange), 10.0F);
    EXPECT_EQ(read.Error(), "--radius: «0,5» no es un número");
    // A new reader is needed, because the first one already holds the --radius error and would go
    // on reporting it.
    OptionReader bounds(command);
    bounds.Float("--upper", 0.0F, kUpperLimitRange);
    EXPECT_EQ(bounds.Error(), "--upper: 1.5 fuera de límites; introduzca un número entre 0 y 0.99");
    // Writing numbers must ignore the locale too, or messages would show a decimal comma that the
    // reader then refuses.
    EXPECT_EQ(ShortestText(0.25), "0.25");
    EXPECT_EQ(FixedText(0.5, 2), "0.50");
}

TEST(OptionReader, KeepsTheFirstFailureInTheOrderRead)
{
    const ParsedCommand command =
        WithValues({ { "--radius", "25" }, { "--learning-rate", "1.5" }, { "--map", "21x3" } });
    OptionReader read(command);
    // Alphabetically --learning-rate comes before --radius, so getting the --radius error shows
    // that the order of these calls decides which failure is kept.
    read.Float("--radius", 10.0F, kRadiusRange);
    read.Float("--learning-rate", 0.4F, kLearningRateRange);
    const MapSize map = read.Size("--map", { 10, 10 }, kNeuronsRange);
    EXPECT_EQ(read.Error(), "--radius: 25 fuera de límites; introduzca un número entre 1 y 20");
    // A later failure loses its message but still takes the fallback: 21 is above 20, so the map
    // stays 10x10.
    EXPECT_EQ(map.x, 10);
}

TEST(OptionReader, ChecksAFallbackAndSaysWhereItCameFrom)
{
    // Nothing was given, so the 0 comes from the fallback. It is checked against the range like
    // typed text, and the last argument of Float appears in brackets to tell the user where the
    // number came from.
    const ParsedCommand command;
    OptionReader read(command);
    read.Float("--delta-iterations", 0.0F, kIterationsRange, "del fichero de pesos");
    EXPECT_EQ(read.Error(),
        "--delta-iterations: 0 (del fichero de pesos) fuera de límites; introduzca un número "
        "entre 1 y 1000");
}

TEST(OptionReader, ReadsIntegersAndMapSizes)
{
    // A leading plus and a capital X are both accepted.
    const ParsedCommand command = WithValues({ { "--seed", "+65535" }, { "--map", "20X1" } });
    OptionReader read(command);
    EXPECT_EQ(read.OptionalInt("--seed", kSeedRange), 65535);
    const MapSize map = read.Size("--map", { 10, 10 }, kNeuronsRange);
    EXPECT_EQ(map.x, 20);
    EXPECT_EQ(map.y, 1);
    // An option that is not given and has no fallback yields an empty optional, which is not a
    // failure.
    EXPECT_FALSE(read.OptionalInt("--pattern", { 1, 5 }));
    EXPECT_FALSE(read.Failed());

    struct Case
    {
        const char* option;
        const char* text;
        const char* error;
    };
    // 4294967296 would wrap to 0, a valid seed, if cut to 32 bits, so it must be seen as out of
    // range first. For --iterations the range is checked before wholeness: 0.5 is out of range,
    // 10.5 is not whole. "0x5" as a map is no hexadecimal number but sides 0 and 5, and 0 is below
    // 1.
    const Case cases[] = {
        { "--seed", "65536",
            "--seed: 65536 fuera de límites; introduzca un entero entre 0 y 65535" },
        { "--seed", "1.5", "--seed: «1.5» no es un entero" },
        { "--seed", "4294967296",
            "--seed: 4294967296 fuera de límites; introduzca un entero entre 0 y 65535" },
        { "--seed", "-99999999999",
            "--seed: -99999999999 fuera de límites; introduzca un entero entre 0 y 65535" },
        { "--iterations", "10.5", "--iterations: «10.5» no es un número entero" },
        { "--iterations", "0.5",
            "--iterations: 0.5 fuera de límites; introduzca un número entre 1 y 1000" },
        { "--seed", "+-3", "--seed: «+-3» no es un entero" },
        { "--map", "0x5",
            "--map: 0x5 fuera de límites; cada lado ha de ser un entero entre 1 y 20" },
        { "--map", "10", "--map: «10» no tiene la forma AxB, por ejemplo 10x10" },
        { "--map", "10x", "--map: «10x» no tiene la forma AxB, por ejemplo 10x10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedCommand bad = WithValues({ { c.option, c.text } });
        OptionReader badRead(bad);
        // All three options are read in every case. The two not given yield nothing or a valid
        // fallback, so the error can come only from the option under test.
        badRead.OptionalInt("--seed", kSeedRange);
        badRead.Count("--iterations", 220.0F, kIterationsRange);
        badRead.Size("--map", { 10, 10 }, kNeuronsRange);
        EXPECT_EQ(badRead.Error(), c.error);
    }
}

} // namespace
} // namespace nalvor
