// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the readers of line-based files promise for any input, each as a function that returns
// the promise broken, or nothing when all are kept. The fuzzers abort on a broken promise; the
// test suite replays the seeds and the regressions through the same functions.
namespace nalvor::fuzz {

// The lines of the input as a line reader counts them: a last line without its end counts, and
// an empty input has the line 1 where its first line was expected.
inline int LinesIn(std::string_view bytes)
{
    const auto ends = std::count(bytes.begin(), bytes.end(), '\n');
    return static_cast<int>(ends) + (bytes.empty() || bytes.back() != '\n' ? 1 : 0);
}

// A refusal names a line of the input before its reason, and shows no byte of the input that
// would disturb a terminal.
inline std::string RefusalBreach(
    std::string_view message, const std::string& start, int line, std::string_view bytes)
{
    if (line < 1 || line > LinesIn(bytes)) {
        return "the refusal names line " + std::to_string(line) + " of an input of "
            + std::to_string(LinesIn(bytes));
    }
    if (message.substr(0, start.size()) != start) {
        return "the refusal does not start with \"" + start + "\": " + std::string(message);
    }
    if (std::any_of(message.begin(), message.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20U || c == '\x7F'; })) {
        return "the refusal holds a control byte: " + std::string(message);
    }
    return {};
}

// Numbers read back from their written text are the same, a NaN being the same as any NaN.
inline bool SameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Aborts, for the fuzzer to report, when the input breaks a promise; first says which.
inline void AbortOnBreach(
    const std::uint8_t* data, std::size_t size, std::string (*breach)(std::string_view))
{
    const std::string broken = breach({ reinterpret_cast<const char*>(data), size });
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
}

} // namespace nalvor::fuzz
