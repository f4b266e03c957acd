// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/cli_names.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

class DescriptorInput;
struct MapHistory;
struct Simulator;

// The practice report of the map in memory, saved as weightFile (empty when no file holds it),
// as the bytes of a PDF file; none when it cannot be drawn.
using PracticeReportMaker = std::optional<std::string> (*)(
    const Simulator& sim, const std::string& weightFile, const MapHistory& history);

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsage = 2;

struct CliIo
{
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;
    // The tool's own report maker; a build that draws nothing has none.
    PracticeReportMaker makeReport = nullptr;
    // What in reads from, which knows why a read of standard input failed; none for text given
    // in memory.
    const DescriptorInput* inSource = nullptr;
    // The name that messages and the help call the program by, as it is invoked.
    std::string_view program = kCliProgram;
};

} // namespace nalvor
