// SPDX-License-Identifier: GPL-3.0-or-later
#include "comma_locale.h"
#include "core/error_codes.h"
#include "file_test_support.h"
#include "files/pattern_file.h"
#include "files/weight_export.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Runs each test under a locale that writes "0,5".
class CommaLocale : public FileTest
{
protected:
    // The base goes first so that the fixture is ready even when the test is skipped. A skip in
    // SetUp keeps the test body from running, so a machine without such a locale does not report a
    // failure.
    void SetUp() override
    {
        FileTest::SetUp();
        if (!m_locale.Active()) {
            GTEST_SKIP() << "no locale with a decimal comma is installed or can be generated";
        }
    }

private:
    // As a member it is built after the FileTest base, which PathOf needs, and it lives until the
    // test has ended.
    test::CommaLocale m_locale { PathOf("") };
};

TEST_F(CommaLocale, FilesAreWrittenAndReadWithADecimalPoint)
{
    SimulatorState& s = sim->state;
    test::SetShape(s, 1, 1, 2, 1);
    s.epsilon = 0.4;
    sim->weightMap.weights[0][0][0][0] = 0.5F;
    sim->weightMap.weights[1][0][0][0] = -1.25F;

    s.currentFile = PathOf("coma.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    // A number formatted through the C locale would come out here as "0,400000".
    EXPECT_EQ(ReadBytes(PathOf("coma.w")),
        "1\t1\t2\t1\t0.400000\t0.000000\t10.000000\t0.400000\t200.000000\t200.000000\n"
        "\n0.5000000\t\n\n-1.2500000\t\n");
    s.currentFile = PathOf("coma.inp").string();
    ASSERT_EQ(WriteWeightsAsPatterns(*sim), kOk);
    EXPECT_EQ(ReadBytes(PathOf("coma.inp")), "2\t1\n1\n\n0.5000000 -1.2500000 \t0\n\n");

    // A fresh simulator makes sure that the values checked come from the file and not from what
    // was written.
    auto loaded = std::make_unique<Simulator>();
    loaded->state.currentFile = PathOf("coma.w").string();
    ASSERT_EQ(ReadWeights(*loaded), kOk);
    EXPECT_EQ(loaded->state.epsilon, 0.4);
    EXPECT_EQ(loaded->weightMap.weights[1][0][0][0], -1.25F);
    // After the pattern 0.75 of type 0, the trailing 1 0.5 gives the threshold for missing values.
    loaded->state.currentFile = WriteFile("coma.in", "1 1 1 0.75 0 1 0.5");
    ASSERT_EQ(ReadPatterns(*loaded), kOk);
    EXPECT_EQ(loaded->patternSet.patterns[0][0][0], 0.75F);
    EXPECT_EQ(loaded->state.missingAbove, 0.5F);
    // The comma is refused even though the active locale would accept it, so a file means the same
    // on every machine.
    loaded->state.currentFile = WriteFile("coma_local.in", "1 1 1 0,75 0");
    ExpectCode(ReadPatterns(*loaded), kErrPatternFileDamaged,
        "El fichero de datos está incompleto o dañado");
}

} // namespace
} // namespace nalvor
