#pragma once

#include <istream>
#include <string>

namespace nalvor {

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
    // field, reals must be finite and within the range of their type.
    [[nodiscard]] bool ReadInt16(int& value);
    [[nodiscard]] bool ReadFloat(float& value);
    [[nodiscard]] bool ReadDouble(double& value);

private:
    bool NextToken();
    void SkipSpace();

    std::streambuf* m_buffer;
    std::string m_token;
    bool m_tokenTooLong = false;
    bool m_damagedStart = false;
};

} // namespace nalvor
