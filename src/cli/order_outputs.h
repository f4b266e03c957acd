// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

struct CliIo;
struct Simulator;

// The files that one order writes, gathered as the order makes them and saved at its end as one
// set (FileSet): all of them new or, when one cannot be saved, all as they were. Standard output
// ("-"), a device, a pipe or a name of the program's own descriptors takes its content after
// the set, written in place as one file alone would be.
class OrderOutputs
{
public:
    explicit OrderOutputs(CliIo& io)
        : m_io(io)
    {
    }

    // cannotSave is the message that names the file's kind when it cannot be saved.
    void Add(std::string path, std::string content, std::string_view cannotSave);
    // The weight file of the map as it is now; false, having said why, when no weight file can
    // hold the map.
    [[nodiscard]] bool AddWeights(const Simulator& sim, std::string path);
    // False after reporting the file that could not be saved, with its message.
    [[nodiscard]] bool Save();

private:
    struct Output
    {
        std::string path;
        std::string content;
        std::string cannotSave;
    };

    CliIo& m_io;
    std::vector<Output> m_outputs;
};

} // namespace nalvor
