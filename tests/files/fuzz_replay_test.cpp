// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "file_test_support.h"
#include "files/pattern_stream.h"
#include "files/weight_stream.h"

#include <algorithm>
#include <filesystem>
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
    const std::filesystem::path fuzz = NALVOR_SOURCE_DIR "/fuzz";
    for (const Reader& reader : readers) {
        int replayed = 0;
        for (const char* set : { "corpus", "regressions" }) {
            const std::filesystem::path folder = fuzz / set / reader.kind;
            if (!std::filesystem::is_directory(folder)) {
                continue;
            }
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                SCOPED_TRACE(entry.path().string());
                auto sim = std::make_unique<Simulator>();
                FillDistinctive(*sim);
                const Simulator before = *sim;
                std::istringstream in(ReadBytes(entry.path()));
                const int code = reader.load(*sim, in);
                EXPECT_NE(
                    std::find(reader.codes.begin(), reader.codes.end(), code), reader.codes.end())
                    << "code " << code;
                if (code != kOk) {
                    ExpectSameSimulator(before, *sim);
                }
                ++replayed;
            }
        }
        EXPECT_GT(replayed, 0) << reader.kind;
    }
}

} // namespace
} // namespace nalvor
