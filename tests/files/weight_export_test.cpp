// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "file_test_support.h"
#include "files/pattern_file.h"
#include "files/pattern_stream.h"
#include "files/weight_export.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// A distinct weight for every component of every neuron, exact in seven decimals.
float WeightOf(std::size_t col, std::size_t row, std::size_t x, std::size_t y)
{
    // Each term is a multiple of 1/16, which a float holds exactly and four decimals write in
    // full. That is why the tests can compare what they read back with plain equality. For
    // example, column 2, row 1 of neuron (0, 0) gives 2 + 0.25 = 2.25.
    return static_cast<float>(col) + 0.25F * static_cast<float>(row)
        + 0.0625F * static_cast<float>(x) - static_cast<float>(y) * 0.5F;
}

void FillWeights(Simulator& sim)
{
    // Fills the arrays to their limits whatever the current shape, so it can be called before or
    // after SetShape.
    for (std::size_t col = 0; col < kMaxInputCols; ++col) {
        for (std::size_t row = 0; row < kMaxInputRows; ++row) {
            for (std::size_t x = 0; x < kMaxMapX; ++x) {
                for (std::size_t y = 0; y < kMaxMapY; ++y) {
                    sim.weightMap.weights[col][row][x][y] = WeightOf(col, row, x, y);
                }
            }
        }
    }
}

using WeightExport = FileTest;

TEST_F(WeightExport, WritesTheTwoByOneMapByteForByte)
{
    test::SetShape(sim->state, 2, 1, 2, 1);
    sim->weightMap.weights[0][0][0][0] = 0.5F;
    sim->weightMap.weights[1][0][0][0] = -0.25F;
    sim->weightMap.weights[0][0][1][0] = 12.0F;
    sim->weightMap.weights[1][0][1][0] = 0.1F;
    sim->state.currentFile = PathOf("mapa.inp").string();
    ASSERT_EQ(WriteWeightsAsPatterns(*sim), kOk);
    // The header has columns and rows, then the number of neurons as the number of patterns. Each
    // neuron is one record that ends in type 0.
    EXPECT_EQ(ReadBytes(PathOf("mapa.inp")),
        "2\t1\n2\n\n"
        "0.5000000 -0.2500000 \t0\n\n"
        "12.0000000 0.1000000 \t0\n\n");
    // Nothing else may remain in the folder, such as a temporary file from the saving.
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.inp" });
}

TEST_F(WeightExport, RecordsListComponentsInThePatternFilesOrder)
{
    test::SetShape(sim->state, 1, 1, 3, 2);
    FillWeights(*sim);
    sim->state.currentFile = PathOf("orden.inp").string();
    // The column runs fastest: the three columns of row 0 come before those of row 1, so 2.25,
    // from (2,1), is last.
    ASSERT_EQ(WriteWeightsAsPatterns(*sim), kOk);
    // (col, row) = (0,0) (1,0) (2,0) (0,1) (1,1) (2,1)
    EXPECT_EQ(ReadBytes(PathOf("orden.inp")),
        "3\t2\n1\n\n"
        "0.0000000 1.0000000 2.0000000 0.2500000 1.2500000 2.2500000 \t0\n\n");
}

TEST_F(WeightExport, ReadsBackAsTheNeuronsWeightVectors)
{
    struct Case
    {
        int mapX, mapY, cols, rows;
    };
    // Sides that differ make swapped indices show, as they would not in a square shape. The first
    // case writes 400 records and the last has a map one neuron high with a single input column.
    for (const Case& c : { Case { 20, 20, 12, 4 }, Case { 3, 5, 3, 2 }, Case { 4, 1, 1, 4 } }) {
        SCOPED_TRACE(std::to_string(c.mapX) + "x" + std::to_string(c.mapY));
        FillWeights(*sim);
        test::SetShape(sim->state, c.mapX, c.mapY, c.cols, c.rows);
        // The name is the same for all the shapes, so each export after the first also has to
        // replace a longer file.
        sim->state.currentFile = PathOf("vuelta.inp").string();
        ASSERT_EQ(WriteWeightsAsPatterns(*sim), kOk);

        auto loaded = std::make_unique<Simulator>();
        loaded->state.currentFile = sim->state.currentFile;
        ASSERT_EQ(ReadPatterns(*loaded), kOk);
        EXPECT_EQ(loaded->state.patternCount, c.mapX * c.mapY);
        EXPECT_EQ(loaded->state.inputCols, c.cols);
        EXPECT_EQ(loaded->state.inputRows, c.rows);
        // The export writes no threshold after the records, and the reader must take that as none.
        EXPECT_EQ(loaded->state.missingAbove, kNoMissingThreshold);
        for (std::size_t y = 0; y < static_cast<std::size_t>(c.mapY); ++y) {
            for (std::size_t x = 0; x < static_cast<std::size_t>(c.mapX); ++x) {
                // Records go along x first: in the 3 by 5 map, neuron x = 2, y = 1 is pattern 1 *
                // 3 + 2 = 5.
                const std::size_t p = y * static_cast<std::size_t>(c.mapX) + x;
                EXPECT_EQ(loaded->patternSet.patternTypes[p], 0);
                for (std::size_t col = 0; col < static_cast<std::size_t>(c.cols); ++col) {
                    for (std::size_t row = 0; row < static_cast<std::size_t>(c.rows); ++row) {
                        // Stops at the first difference, since one wrong index would otherwise
                        // report thousands.
                        ASSERT_EQ(
                            loaded->patternSet.patterns[p][col][row], WeightOf(col, row, x, y))
                            << "pattern " << p << " component " << col << "," << row;
                    }
                }
            }
        }
    }
}

TEST_F(WeightExport, ChangesNothingInTheSimulator)
{
    FillDistinctive(*sim);
    sim->state.currentFile = PathOf("sin cambios.inp").string();
    // The copy is taken after currentFile is set, so that the comparison sees just what the export
    // itself changes.
    const Simulator before = *sim;
    ASSERT_EQ(WriteWeightsAsPatterns(*sim), kOk);
    ExpectSameSimulator(before, *sim);
}

TEST_F(WeightExport, FailedExportLeavesTheOldFile)
{
    const std::string old = WriteFile("anterior.inp", "contenido anterior");
    struct Case
    {
        const char* what;
        std::string path;
        int mapX;
    };
    // Each case has a single cause: the first has a valid map and a bad folder, and the other two
    // a good path and a map size that cannot be exported.
    const Case cases[] = {
        { "folder that does not exist", PathOf("no/existe.inp").string(), 2 },
        { "map of no neurons", old, 0 },
        { "map beyond the arrays", old, 25 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SetShape(sim->state, c.mapX, 2, 2, 1);
        sim->state.currentFile = c.path;
        ExpectCode(WriteWeightsAsPatterns(*sim), kErrCannotWriteWeights,
            "No se pueden grabar los pesos del mapa");
        // The old contents must survive, which means the map has to be checked before the file is
        // touched. The listing also shows that a failed export leaves no new file behind.
        EXPECT_EQ(ReadBytes(old), "contenido anterior");
        EXPECT_EQ(FolderListing(), std::vector<std::string> { "anterior.inp" });
    }
}

} // namespace
} // namespace nalvor
