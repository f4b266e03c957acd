// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "curve_contract.h"
#include "file_test_support.h"
#include "files/pattern_stream.h"
#include "files/weight_stream.h"
#include "fuzz_inputs.h"
#include "label_contract.h"
#include "table_contract.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace nalvor {
namespace {

struct Reader
{
    const char* kind;
    int (*load)(Simulator&, std::istream&);
    std::vector<int> codes;
};

// Every seed and every input that once broke a reader loads or is refused with one of the
// reader's codes, and a refusal leaves the simulator as it was.
TEST(FuzzReplay, SeedsAndRegressionsLoadOrAreRefusedCleanly)
{
    const Reader readers[] = {
        { "patterns", LoadPatterns,
            { kOk, kErrTooManyComponents, kErrTooManyPatterns, kErrPatternFileDamaged } },
        { "weights", LoadWeights,
            { kOk, kErrMapTooLarge, kErrTooManyComponents, kErrWeightFileDamaged } },
    };
    for (const Reader& reader : readers) {
        const auto inputs = test::FuzzInputs(reader.kind);
        EXPECT_FALSE(inputs.empty()) << reader.kind;
        for (const auto& [path, bytes] : inputs) {
            SCOPED_TRACE(path.string());
            auto sim = std::make_unique<Simulator>();
            FillDistinctive(*sim);
            const Simulator before = *sim;
            std::istringstream in(bytes);
            const int code = reader.load(*sim, in);
            EXPECT_NE(std::find(reader.codes.begin(), reader.codes.end(), code), reader.codes.end())
                << "code " << code;
            if (code != kOk) {
                ExpectSameSimulator(before, *sim);
            }
        }
    }
}

// The text readers' seeds and regressions keep the promises their fuzzers check.
TEST(FuzzReplay, TextFilesKeepTheirReadersPromises)
{
    const std::pair<const char*, std::string (*)(std::string_view)> readers[] = {
        { "labels", fuzz::LabelReaderBreach },
        { "curves", fuzz::CurveReaderBreach },
        { "tables", fuzz::TableImportBreach },
        { "import_records", fuzz::ImportRecordBreach },
    };
    for (const auto& [kind, breach] : readers) {
        const auto inputs = test::FuzzInputs(kind);
        EXPECT_FALSE(inputs.empty()) << kind;
        for (const auto& [path, bytes] : inputs) {
            EXPECT_EQ(breach(bytes), "") << path;
        }
    }
}

} // namespace
} // namespace nalvor
