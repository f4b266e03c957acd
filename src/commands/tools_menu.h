// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/command_table.h"
#include "commands/commands.h"

#include <span>
#include <string_view>

namespace nalvor {

// An item of the menu "Herramientas": its command, its text with the mnemonic and what it does.
// Its availability and its prompt come from the command table like those of every command.
struct ToolsMenuItem
{
    CommandId id;
    std::string_view text;
    CommandFunction run;
};

// The items in the order in which the menu lists them.
std::span<const ToolsMenuItem> ToolsMenuItems();

} // namespace nalvor
