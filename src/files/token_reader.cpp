// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/token_reader.h"

#include "core/float_chars.h"
#include "core/limits.h"
#include "files/line_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace nalvor {

namespace {

// Far longer than any number a program writes (a double in "%f" takes at most 317 characters),
// short enough that a binary file opened by mistake cannot exhaust memory.
constexpr std::size_t kMaxTokenLength = 1024;

constexpr int kEnd = std::char_traits<char>::eof();

bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The formatted-input conversions accept a leading '+'; from_chars does not.
std::string_view WithoutPlus(std::string_view text)
{
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Number> std::errc ParseWhole(std::string_view text, Number& value)
{
    const char* const begin = text.data();
    const char* const last = begin + text.size();
    const auto [end, error] = NumberFromChars(begin, last, value);
    if (end != last || text.empty()) {
        return std::errc::invalid_argument;
    }
    return error;
}

// For a decimal number out of its type's range: whether it is out of range for being too
// small. Its order of magnitude is that of its first significant digit plus its exponent.
bool TooSmall(std::string_view number)
{
    if (!number.empty() && number.front() == '-') {
        number.remove_prefix(1);
    }
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return true;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    long long order = first < point ? static_cast<long long>(point - first) - 1
                                    : -static_cast<long long>(first - point);
    if (exponentAt != std::string_view::npos) {
        const std::string_view digits = WithoutPlus(number.substr(exponentAt + 1));
        long long exponent = 0;
        if (ParseWhole(digits, exponent) != std::errc {}) {
            // More digits than any exponent: its sign alone decides.
            return !digits.empty() && digits.front() == '-';
        }
        order += exponent;
    }
    return order < 0;
}

template <typename Real> bool ParseReal(std::string_view text, Real& value)
{
    text = WithoutPlus(text);
    Real parsed {};
    const std::errc error = ParseWhole(text, parsed);
    if (error == std::errc::result_out_of_range && TooSmall(text)) {
        parsed = text.front() == '-' ? -Real {} : Real {};
    } else if (error != std::errc {} || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

TokenReader::TokenReader(std::istream& in)
    : m_buffer(in.rdbuf())
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (m_buffer == nullptr || m_buffer->sgetc() != static_cast<unsigned char>(kByteOrderMark[0])) {
        return;
    }
    for (const char expected : kByteOrderMark) {
        if (m_buffer->sbumpc() != static_cast<unsigned char>(expected)) {
            // Bytes that begin like a mark and are not one cannot start a number either.
            m_damagedStart = true;
            return;
        }
    }
}

// Endless blank lines, or one endless blank line, stop where a LineReader would stop.
void TokenReader::SkipSpace()
{
    std::size_t lineLength = 0;
    while (m_limit.empty() && m_buffer != nullptr && IsSpace(m_buffer->sgetc())) {
        if (m_buffer->sbumpc() == '\n') {
            ++m_line;
            lineLength = 0;
            if (m_line > kMaxLines && m_buffer->sgetc() != kEnd) {
                m_limit = LineLimitReason();
            }
        } else if (++lineLength > kMaxLineLength) {
            m_limit = LineLengthReason();
        }
    }
}

bool TokenReader::HasToken()
{
    SkipSpace();
    return m_damagedStart || !m_limit.empty() || (m_buffer != nullptr && m_buffer->sgetc() != kEnd);
}

ReadPosition TokenReader::LastToken() const
{
    if (!m_limit.empty()) {
        return { m_line, {}, m_limit };
    }
    return { m_tokenLine, m_token, {} };
}

bool TokenReader::NextToken()
{
    if (m_damagedStart || m_tokenTooLong || !m_limit.empty()) {
        return false;
    }
    SkipSpace();
    if (!m_limit.empty()) {
        return false;
    }
    m_token.clear();
    m_tokenLine = m_line;
    for (int c = m_buffer == nullptr ? kEnd : m_buffer->sgetc(); c != kEnd && !IsSpace(c);
         c = m_buffer->snextc()) {
        // An endless stream without white space, /dev/zero say, is not read to its end.
        if (m_token.size() == kMaxTokenLength) {
            m_tokenTooLong = true;
            break;
        }
        m_token.push_back(static_cast<char>(c));
    }
    return !m_token.empty() && !m_tokenTooLong;
}

bool TokenReader::ReadInt16(int& value)
{
    int parsed = 0;
    if (!NextToken() || ParseWhole(WithoutPlus(m_token), parsed) != std::errc {}
        || parsed < kInt16Min || parsed > kInt16Max) {
        return false;
    }
    value = parsed;
    return true;
}

bool TokenReader::ReadFloat(float& value) { return NextToken() && ParseReal(m_token, value); }

bool TokenReader::ReadDouble(double& value) { return NextToken() && ParseReal(m_token, value); }

} // namespace nalvor
