// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator.h"
#include "test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

// A fresh simulator and a fresh folder for the files of one test; the folder goes afterwards.
class FileTest : public ::testing::Test
{
protected:
    std::filesystem::path PathOf(std::string_view name) const { return m_folder / name; }
    // Writes the bytes to a file of the folder and returns its path as currentFile spells it.
    std::string WriteFile(std::string_view name, std::string_view bytes) const;
    // The names of every file in the folder, sorted.
    std::vector<std::string> FolderListing() const;

    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();

private:
    test::TestFolder m_testFolder;
    const std::filesystem::path& m_folder = m_testFolder.Path();
};

std::string ReadBytes(const std::filesystem::path& path);

// A comma-separated table of k numeric columns, headed c0 to c(k-1), whose rows each hold 0 to
// k - 1.
std::string ComponentsTable(int components, int rows);

// Gives every field, array and flag a value that no reader or writer would put there, so that
// any change made by a refused operation shows.
void FillDistinctive(Simulator& sim);

// Compares every field, array and flag of the two simulators.
void ExpectSameSimulator(const Simulator& before, const Simulator& after);

// The result must be this code, and the code must carry this Spanish message.
void ExpectCode(int result, int code, std::string_view message);

// The operation on the simulator must fail with this code and message and leave it as it was.
void ExpectRefused(
    Simulator& sim, int (*operation)(Simulator&), int code, std::string_view message);

} // namespace nalvor
