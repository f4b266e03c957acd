// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "test_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalvor::test {

struct CliRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// How a run's standard streams are set up, as a shell would.
struct CliSetup
{
    std::string input; // what standard input holds
    bool inputClosed = false; // no standard input at all, as "<&-" leaves it
    enum class Output
    {
        Captured,
        File, // standard output goes to outputFile
        AppendedFile, // standard output is added to the end of outputFile, as ">>" does
        ClosedPipe, // a pipe whose reader has already gone, as after "| head -1"
        Closed, // no standard output at all, as ">&-" leaves it
    } output = Output::Captured;
    std::string outputFile;
    bool errorClosed = false; // no standard error, as "2>&-" leaves it
    // The most bytes the program may write into any file, as a full disk would stop it.
    long fileSizeLimit = -1;
    // Variables set in the program's environment, besides the fixture's own.
    std::vector<std::pair<std::string, std::string>> environment;
    // Run as an ordinary user, whom file permissions bind, even when the tests run as root;
    // a test asks UnprivilegedRunsAreImpossible() first.
    bool unprivileged = false;
};

// A fresh folder per test in which nalvor-cli runs, without a display server.
class CliProgramTest : public testing::Test
{
protected:
    std::string PathOf(std::string_view name) const;
    // Copies a pattern file of dat/ into the folder.
    std::string Sample(std::string_view name) const;
    std::string WriteText(std::string_view name, std::string_view content) const;
    static std::string ReadText(const std::string& path);

    // A run whose program cannot start, or does not end, is a failure of the test that says so.
    CliRun Run(const std::vector<std::string>& words, const CliSetup& setup = {}) const;
    // Why this system cannot run the program as an ordinary user; empty when it can, after
    // which unprivileged runs take a home of that user's own, and a copy of the program where
    // the user can start it when a closed folder above the build hides the built one.
    std::string UnprivilegedRunsAreImpossible();
    // colores.in trained with a fixed seed into the named weight file.
    std::string TrainedColours(std::string_view name);

private:
    TestFolder m_testFolder;
    const std::filesystem::path& m_folder = m_testFolder.Path();
    // The ordinary user's home and program, apart from the folder the test looks at.
    std::optional<TestFolder> m_userFolder;
    std::vector<std::pair<std::string, std::string>> m_userSettings;
    std::string m_userProgram;
};

} // namespace nalvor::test
