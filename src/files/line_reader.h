// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace nalvor {

// Far longer than any line a program writes into a label, curve or table file; short enough
// that a file of another kind, /dev/zero say, cannot fill memory with one endless line.
inline constexpr std::size_t kMaxLineLength = 4096;
// More lines than any such file holds, few enough that an endless stream of empty lines ends.
inline constexpr int kMaxLines = 1'000'001;

// Why reading stopped at a line beyond kMaxLines, or at one longer than kMaxLineLength.
std::string LineLimitReason();
std::string LineLengthReason();

// Splits a text stream into lines of bounded length and number, so that an endless input is
// never read to its end.
class LineReader
{
public:
    explicit LineReader(std::istream& in);
    // Reads the next line without its line end (nor a carriage return before it); false at the
    // end of the stream and at a line beyond either limit, which Stopped() then tells.
    [[nodiscard]] bool Next(std::string& line);
    // The number of the line last read, or of the one that stopped reading, from 1.
    [[nodiscard]] int Number() const { return m_number; }
    // Why reading stopped before the end of the stream; empty when it did not.
    [[nodiscard]] const std::string& Stopped() const { return m_stopped; }

private:
    std::istream& m_in;
    int m_number = 0;
    std::string m_stopped;
};

} // namespace nalvor
