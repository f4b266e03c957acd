// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

namespace nalvor {

struct CliIo;

// The whole program for the words after its name; returns the exit code.
int RunCli(std::span<const std::string> words, CliIo& io);

} // namespace nalvor
