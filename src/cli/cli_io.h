// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

namespace nalvor {

struct CliIo;
class DescriptorInput;
struct MapHistory;
struct Simulator;

// Writes the practice report of the map in memory, saved as weightFile (empty when no file
// holds it), to output ("-" for standard output); false, with the message given, when it cannot.
using PracticeReportWriter = bool (*)(const Simulator& sim, const std::string& weightFile,
    const MapHistory& history, const std::string& output, CliIo& io);

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsage = 2;

struct CliIo
{
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;
    // The tool's own report writer; a build that draws nothing has none.
    PracticeReportWriter writeReport = nullptr;
    // What in reads from, which knows why a read of standard input failed; none for text given
    // in memory.
    const DescriptorInput* inSource = nullptr;
};

} // namespace nalvor
