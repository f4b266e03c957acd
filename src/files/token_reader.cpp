#include "files/token_reader.h"

#include "core/limits.h"

#include <charconv>
#include <cmath>
#include <limits>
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
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (end != last || text.empty()) {
        return std::errc::invalid_argument;
    }
    return error;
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

void TokenReader::SkipSpace()
{
    while (m_buffer != nullptr && IsSpace(m_buffer->sgetc())) {
        m_buffer->sbumpc();
    }
}

bool TokenReader::HasToken()
{
    SkipSpace();
    return m_damagedStart || (m_buffer != nullptr && m_buffer->sgetc() != kEnd);
}

bool TokenReader::NextToken()
{
    if (m_damagedStart) {
        return false;
    }
    SkipSpace();
    m_token.clear();
    m_tokenTooLong = false;
    for (int c = m_buffer == nullptr ? kEnd : m_buffer->sgetc(); c != kEnd && !IsSpace(c);
         c = m_buffer->snextc()) {
        if (m_token.size() < kMaxTokenLength) {
            m_token.push_back(static_cast<char>(c));
        } else {
            m_tokenTooLong = true;
        }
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

bool TokenReader::ReadFloat(float& value)
{
    if (!NextToken()) {
        return false;
    }
    const std::string_view text = WithoutPlus(m_token);
    float parsed = 0.0F;
    const std::errc error = ParseWhole(text, parsed);
    if (error == std::errc::result_out_of_range) {
        // Too small for a float it reads as zero, as "%f" reads it; too large it is refused.
        double wide = 0.0;
        if (ParseWhole(text, wide) != std::errc {}
            || std::fabs(wide) > std::numeric_limits<float>::max()) {
            return false;
        }
        parsed = static_cast<float>(wide);
    } else if (error != std::errc {}) {
        return false;
    }
    if (!std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool TokenReader::ReadDouble(double& value)
{
    double parsed = 0.0;
    if (!NextToken() || ParseWhole(WithoutPlus(m_token), parsed) != std::errc {}
        || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace nalvor
