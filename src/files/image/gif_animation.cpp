// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/image/gif_animation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

namespace nalvor {

namespace {

constexpr int kMostCodes = 4096;
constexpr int kMostCodeBits = 12;
constexpr std::size_t kMostBlockBytes = 255;

struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

void PutByte(std::string& out, int byte) { out.push_back(static_cast<char>(byte & 0xFF)); }

void PutWord(std::string& out, int word)
{
    PutByte(out, word);
    PutByte(out, word >> 8);
}

// Codes packed from the low bit up, cut into sub-blocks of at most 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(std::string& out)
        : m_out(out)
    {
    }

    void Put(int code, int bits)
    {
        m_pending |= static_cast<std::uint32_t>(code) << m_pendingBits;
        m_pendingBits += bits;
        while (m_pendingBits >= 8) {
            PutData(static_cast<int>(m_pending & 0xFFU));
            m_pending >>= 8;
            m_pendingBits -= 8;
        }
    }

    void Finish()
    {
        if (m_pendingBits > 0) {
            PutData(static_cast<int>(m_pending & 0xFFU));
        }
        Flush();
        PutByte(m_out, 0);
    }

private:
    void PutData(int byte)
    {
        PutByte(m_block, byte);
        if (m_block.size() == kMostBlockBytes) {
            Flush();
        }
    }
    void Flush()
    {
        if (!m_block.empty()) {
            PutByte(m_out, static_cast<int>(m_block.size()));
            m_out += m_block;
            m_block.clear();
        }
    }

    std::string& m_out;
    std::string m_block;
    std::uint32_t m_pending = 0;
    int m_pendingBits = 0;
};

// GIF's variable-length LZW over colour indices below 2^minimumBits.
void PutLzw(std::string& out, const std::vector<std::uint8_t>& indices, int minimumBits)
{
    const int clear = 1 << minimumBits;
    const int end = clear + 1;
    const int alphabet = clear;
    // The code of each string and one more index, by string code and index; 0 for none, as no
    // string ever gets code 0.
    std::vector<std::uint16_t> extended(static_cast<std::size_t>(kMostCodes) * alphabet, 0);
    int next = end + 1;
    int bits = minimumBits + 1;
    auto reset = [&] {
        std::fill(extended.begin(), extended.end(), 0);
        next = end + 1;
        bits = minimumBits + 1;
    };

    PutByte(out, minimumBits);
    CodeWriter writer(out);
    writer.Put(clear, bits);
    int prefix = indices.front();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const int index = indices[i];
        std::uint16_t& code = extended[static_cast<std::size_t>(prefix) * alphabet + index];
        if (code != 0) {
            prefix = code;
            continue;
        }
        writer.Put(prefix, bits);
        if (next < kMostCodes) {
            code = static_cast<std::uint16_t>(next++);
            // The decoder learns each code one step later, so it widens when this one is new.
            if (next > (1 << bits) && bits < kMostCodeBits) {
                ++bits;
            }
        } else {
            writer.Put(clear, bits);
            reset();
        }
        prefix = index;
    }
    writer.Put(prefix, bits);
    writer.Put(end, bits);
    writer.Finish();
}

// The smallest rectangle that holds every pixel differing from the frame before; one pixel when
// none does, since a frame cannot be empty.
Rect ChangedRect(std::span<const std::uint32_t> pixels, const std::vector<std::uint32_t>& shown,
    int width, int height)
{
    if (shown.empty()) {
        return { 0, 0, width, height };
    }
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (pixels[at] != shown[at]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return { 0, 0, 1, 1 };
    }
    return { left, top, right - left + 1, bottom - top + 1 };
}

} // namespace

GifAnimation::GifAnimation(int width, int height)
    : m_width(std::clamp(width, 1, 0xFFFF))
    , m_height(std::clamp(height, 1, 0xFFFF))
{
}

bool GifAnimation::AddFrame(std::span<const std::uint32_t> pixels, int delayCentiseconds)
{
    if (pixels.size() != static_cast<std::size_t>(m_width) * m_height) {
        return false;
    }
    const Rect rect = ChangedRect(pixels, m_shown, m_width, m_height);
    std::vector<std::uint32_t> colours;
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(rect.width) * rect.height);
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
        for (int x = rect.left; x < rect.left + rect.width; ++x) {
            const std::uint32_t colour =
                pixels[static_cast<std::size_t>(y) * m_width + x] & 0xFFFFFFU;
            auto found = indexOf.find(colour);
            if (found == indexOf.end()) {
                if (colours.size() == kMostFrameColours) {
                    return false;
                }
                found = indexOf.emplace(colour, static_cast<std::uint8_t>(colours.size())).first;
                colours.push_back(colour);
            }
            indices.push_back(found->second);
        }
    }
    int tableBits = 1;
    while ((std::size_t { 1 } << tableBits) < colours.size()) {
        ++tableBits;
    }

    std::string& out = m_body;
    // Graphic control: the frame stays under the next one, which draws over it; no transparency.
    PutByte(out, 0x21);
    PutByte(out, 0xF9);
    PutByte(out, 4);
    PutByte(out, 1 << 2);
    PutWord(out, std::clamp(delayCentiseconds, 0, 0xFFFF));
    PutByte(out, 0);
    PutByte(out, 0);
    // The image, with its own colour table.
    PutByte(out, 0x2C);
    PutWord(out, rect.left);
    PutWord(out, rect.top);
    PutWord(out, rect.width);
    PutWord(out, rect.height);
    PutByte(out, 0x80 | (tableBits - 1));
    for (std::size_t i = 0; i < (std::size_t { 1 } << tableBits); ++i) {
        const std::uint32_t colour = i < colours.size() ? colours[i] : 0;
        PutByte(out, static_cast<int>(colour >> 16));
        PutByte(out, static_cast<int>(colour >> 8));
        PutByte(out, static_cast<int>(colour));
    }
    PutLzw(out, indices, std::max(2, tableBits));

    m_shown.assign(pixels.begin(), pixels.end());
    ++m_frames;
    return true;
}

std::string GifAnimation::Bytes() const
{
    std::string out = "GIF89a";
    PutWord(out, m_width);
    PutWord(out, m_height);
    // No global colour table: every frame has its own.
    PutByte(out, 0);
    PutByte(out, 0);
    PutByte(out, 0);
    // The application extension that makes viewers loop the animation for ever.
    PutByte(out, 0x21);
    PutByte(out, 0xFF);
    PutByte(out, 11);
    out += "NETSCAPE2.0";
    PutByte(out, 3);
    PutByte(out, 1);
    PutWord(out, 0);
    PutByte(out, 0);
    out += m_body;
    PutByte(out, 0x3B);
    return out;
}

} // namespace nalvor
