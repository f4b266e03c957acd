// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/line_reader.h"

namespace nalvor {

// Hands out a stream's lines one at a time and stops at a limit on their length or number. Once a
// limit is hit the reason is kept, and later calls to Next return false without reading on.
std::string LineLimitReason()
{
    return "el fichero sigue tras " + std::to_string(kMaxLines) + " líneas";
}

std::string LineLengthReason() { return "demasiado larga"; }

LineReader::LineReader(std::istream& in)
    : m_in(in)
{
}

bool LineReader::Next(std::string& line)
{
    line.clear();
    // Peeking before counting means a final line end starts no extra line: "a\n" is one line.
    if (!m_stopped.empty() || m_in.peek() == std::char_traits<char>::eof()) {
        return false;
    }
    ++m_number;
    if (m_number > kMaxLines) {
        m_stopped = LineLimitReason();
        return false;
    }
    for (int c = m_in.get(); c != std::char_traits<char>::eof() && c != '\n'; c = m_in.get()) {
        // Exactly kMaxLineLength characters are accepted, a carriage return included; one more
        // stops reading.
        if (line.size() == kMaxLineLength) {
            m_stopped = LineLengthReason();
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

} // namespace nalvor
