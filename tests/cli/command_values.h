// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command_line.h"

#include <map>
#include <string>

namespace nalvor::test {

// A parsed command that holds just these option values.
inline ParsedCommand WithValues(std::map<std::string, std::string, std::less<>> values)
{
    ParsedCommand command;
    command.values = std::move(values);
    return command;
}

} // namespace nalvor::test
