// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_checks.h"

#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "files/file_path.h"

#include <sys/stat.h>

namespace nalvor {

namespace {

// Finds clashes between the files and streams of one order before it touches them.
// SavesOverAnInput compares device and inode pairs from Identity, where a path that is absent, "-"
// or cannot be examined has none and so clashes with nothing. The two standard stream checks
// collect the names that ask for "-" and return a message, built with Listed, for the caller to
// report.
std::optional<std::pair<dev_t, ino_t>> Identity(std::optional<std::string_view> path)
{
    struct stat status
    {
    };
    if (!path || *path == kStandardStream || ::stat(PathFromUtf8(*path).c_str(), &status) != 0) {
        return std::nullopt;
    }
    return std::pair { status.st_dev, status.st_ino };
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name takes " y " and the middle ones a comma: three names give "a, b y c", two
        // give "a y b".
        text += i == 0 ? "" : i + 1 == names.size() ? " y " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

bool SavesOverAnInput(const std::vector<std::optional<std::string_view>>& inputs,
    std::initializer_list<SavedFile> saved, const CliIo& io)
{
    for (const SavedFile& file : saved) {
        const auto identity = Identity(file.path);
        if (!identity) {
            continue;
        }
        for (const std::optional<std::string_view> input : inputs) {
            // The saved file's identity is known to exist here, so an input without one never
            // compares equal.
            if (Identity(input) == identity) {
                ReportFailure(io, std::string(*file.path),
                    std::string(file.cannotSave) + ": es uno de los ficheros que lee la orden");
                return true;
            }
        }
    }
    return false;
}

std::string StandardOutputTwice(
    const ParsedCommand& command, std::initializer_list<std::string_view> options)
{
    std::vector<std::string> dashes;
    bool json = false;
    for (const std::string_view option : options) {
        // The switch has no "-" value to compare, so its mere presence counts as a use of standard
        // output.
        if (option == option::kJson) {
            json = command.Has(option);
        } else if (command.Value(option) == kStandardStream) {
            dashes.emplace_back(option == option::kOutput ? option::kOutputShort : option);
        }
    }
    // Tested first, as the switch clashes even with a single "-", which the count below would let
    // pass.
    if (json && !dashes.empty()) {
        return std::string(option::kJson) + " escribe en la salida estándar, que ya lleva "
            + dashes.front() + " -";
    }
    if (dashes.size() > 1) {
        return "sólo uno de " + Listed(dashes) + " puede ser «-», la salida estándar";
    }
    return {};
}

std::string StandardInputTwice(std::initializer_list<ReadFile> read)
{
    std::vector<std::string> dashes;
    for (const ReadFile& file : read) {
        if (file.path == kStandardStream) {
            dashes.emplace_back(file.name);
        }
    }
    return dashes.size() > 1
        ? "sólo uno de " + Listed(dashes) + " puede ser «-», la entrada estándar"
        : std::string();
}

} // namespace nalvor
