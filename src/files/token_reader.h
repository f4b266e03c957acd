// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <string>

namespace nalvor {

// Where the reading of a stream stopped: the line of the last token read, counted from 1, and
// that token as the stream holds it (empty when the stream ended before it). When a limit on
// blank text stopped it, the line where it stopped and why, in Spanish.
struct ReadPosition
{
    int line = 0;
    std::string token;
    std::string limit;
};

// Splits a text stream into tokens separated by white space and converts each one to a number
// the same way whatever the process locale: the decimal separator is always '.'.
class TokenReader
{
public:
    // Skips a UTF-8 byte-order mark at the start of the stream.
    explicit TokenReader(std::istream& in);

    // Whether another token follows.
    [[nodiscard]] bool HasToken();

    // Each reads the next token. False when there is none, when the whole token is not a number
    // of the kind asked for, or when the number does not fit: integers must fit a signed 16-bit
    // field, reals must be finite and within the range of their type. A real too small for its
    // type reads as the nearest one, 0 or a subnormal, as "%f" reads it. Reading stops at a token
    // longer than any number, without looking for its end, and at blank text beyond the line
    // limits of LineReader, more lines or a longer line than any such file holds.
    [[nodiscard]] bool ReadInt16(int& value);
    [[nodiscard]] bool ReadFloat(float& value);
    [[nodiscard]] bool ReadDouble(double& value);

    [[nodiscard]] ReadPosition LastToken() const;

private:
    bool NextToken();
    void SkipSpace();

    std::streambuf* m_buffer;
    std::string m_token;
    bool m_tokenTooLong = false;
    int m_line = 1;
    int m_tokenLine = 0;
    bool m_damagedStart = false;
    std::string m_limit;
};

} // namespace nalvor
