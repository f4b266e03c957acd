// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>

namespace nalvor::test {

// A stream without end: its start, then the same bytes again and again, as `yes` or /dev/zero
// give them, counting what the reader took. The bytes come in pieces of a few kilobytes, so
// that the count shows how far the reader went.
class EndlessStream final : public std::streambuf
{
public:
    EndlessStream(std::string start, const std::string& again)
        : m_piece(std::move(start))
    {
        while (m_again.size() < kPieceBytes) {
            m_again += again;
        }
    }

    // The bytes handed to the reader so far.
    [[nodiscard]] std::size_t Delivered() const { return m_delivered; }

protected:
    int_type underflow() override
    {
        if (m_started || m_piece.empty()) {
            m_piece = m_again;
        }
        m_started = true;
        setg(m_piece.data(), m_piece.data(), m_piece.data() + m_piece.size());
        m_delivered += m_piece.size();
        return traits_type::to_int_type(m_piece.front());
    }

private:
    static constexpr std::size_t kPieceBytes = 4096;
    std::string m_piece;
    std::string m_again;
    std::size_t m_delivered = 0;
    bool m_started = false;
};

} // namespace nalvor::test
