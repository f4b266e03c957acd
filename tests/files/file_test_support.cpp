// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_test_support.h"

#include "core/error_codes.h"
#include "simulator_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>

namespace nalvor {

std::string FileTest::WriteFile(std::string_view name, std::string_view bytes) const
{
    const std::filesystem::path path = PathOf(name);
    // Replaces a file of that name; binary mode keeps the bytes unchanged.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
    return path.string();
}

std::vector<std::string> FileTest::FolderListing() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The iterator gives no fixed order, and sorting lets tests compare whole lists. Hidden files
    // are listed too, so a leftover temporary counts; subfolders are not entered.
    std::sort(names.begin(), names.end());
    return names;
}

// For 3 components and 2 rows the lines are c0,c1,c2 and then 0,1,2 twice. The last line ends in a
// newline too, and 0 rows leave just the header.
std::string ComponentsTable(int components, int rows)
{
    std::string header;
    std::string row;
    for (int k = 0; k < components; ++k) {
        header += (k == 0 ? "c" : ",c") + std::to_string(k);
        row += (k == 0 ? "" : ",") + std::to_string(k);
    }
    std::string table = header + '\n';
    for (int r = 0; r < rows; ++r) {
        table += row + '\n';
    }
    return table;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Not fatal: a file that cannot be opened is reported and read as empty.
    EXPECT_TRUE(in.is_open()) << path;
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Fills the arrays to their full size, not just the 7x5 map, so that ExpectSameSimulator can
// notice a stray write outside the active shape.
void FillDistinctive(Simulator& sim)
{
    SimulatorState& s = sim.state;
    test::SetShape(s, 7, 5, 3, 2);
    s.patternCount = 9;
    s.epsilon0 = 0.31;
    s.delta0 = 4.5;
    s.epsilonIterations = 17.0;
    s.deltaIterations = 19.0;
    s.epsilon = 0.21;
    s.delta = 2.5;
    // Kept as the square of delta, 2.5 * 2.5.
    s.deltaSquared = 6.25;
    s.maxWeightChange = 0.003;
    s.missingAbove = 7.5F;
    s.lastPatternType = 3;
    s.typeEnabled.fill(1);
    s.currentPattern = 4;
    s.runState = kRunIdle;
    s.displayMode = kDisplayTraining;
    s.patternsLoaded = 1;
    s.weightsLoaded = 1;
    s.snapshotNumber = 6;
    s.patternFile = "previo.in";
    s.errorText = "texto previo";
    // One running value serves patterns and weights: it rises by 0.25 per pattern column and then
    // falls by 0.125 per weight line from where the patterns ended.
    float value = 0.5F;
    for (PatternVector& pattern : sim.patternSet.patterns) {
        for (auto& column : pattern) {
            column.fill(value);
            value += 0.25F;
        }
    }
    for (std::size_t p = 0; p < sim.patternSet.patternTypes.size(); ++p) {
        sim.patternSet.patternTypes[p] = static_cast<int>(p % 5);
    }
    for (auto& column : sim.weightMap.weights) {
        for (NeuronPlane& plane : column) {
            for (auto& line : plane) {
                line.fill(value);
                value -= 0.125F;
            }
        }
    }
    sim.results.winnersValid = 1;
    sim.results.activityValid = 1;
    sim.results.minDistance = 0.5;
    sim.results.maxDistance = 2.5;
    sim.labels = { "previo_labels.txt", "previo.in", { "uno", "", "tres" } };
}

// A refused operation has to return its code and leave the simulator as it was, so the copy is
// taken before the call.
void ExpectRefused(Simulator& sim, int (*operation)(Simulator&), int code, std::string_view message)
{
    const auto before = std::make_unique<Simulator>(sim);
    ExpectCode(operation(sim), code, message);
    ExpectSameSimulator(*before, sim);
}

void ExpectSameSimulator(const Simulator& before, const Simulator& after)
{
    // Compared inside EXPECT_TRUE, so a difference prints the short message and not the whole
    // contents.
    EXPECT_TRUE(before.state == after.state) << "SimulatorState changed";
    EXPECT_TRUE(before.patternSet.patterns == after.patternSet.patterns) << "patterns changed";
    EXPECT_TRUE(before.patternSet.patternTypes == after.patternSet.patternTypes)
        << "patternTypes changed";
    EXPECT_TRUE(before.weightMap.weights == after.weightMap.weights) << "weights changed";
    EXPECT_TRUE(before.results == after.results) << "engine results changed";
    EXPECT_TRUE(before.labels.labelFile == after.labels.labelFile
        && before.labels.patternFile == after.labels.patternFile
        && before.labels.names == after.labels.names)
        << "labels changed";
    // Next advances a generator and both simulators are const, so the numbers are drawn from
    // copies.
    RandomGenerator beforeRandom = before.random;
    RandomGenerator afterRandom = after.random;
    EXPECT_EQ(beforeRandom.Next(), afterRandom.Next()) << "generator changed";
}

void ExpectCode(int result, int code, std::string_view message)
{
    EXPECT_EQ(result, code);
    // A fresh state, so the text found is the one SetErrorText wrote; it also has to hand the code
    // back unchanged.
    SimulatorState state;
    EXPECT_EQ(SetErrorText(state, result), result);
    EXPECT_EQ(state.errorText, message) << "message of code " << result;
}

} // namespace nalvor
