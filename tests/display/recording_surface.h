// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/display_frame.h"
#include "display/draw_surface.h"
#include "display/view_cursor.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

struct RecordedText
{
    int x = 0;
    int y = 0;
    std::string text;
    int font = 0;
    Rgb colour;
    int room = -1; // the room of a label, -1 for any other text
};

struct RecordedRect
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    Brush brush;

    bool SameCorners(int ax, int ay, int bx, int by) const
    {
        return x1 == ax && y1 == ay && x2 == bx && y2 == by;
    }
};

// Keeps every text and rectangle with the font, colour and brush it was drawn with.
class RecordingSurface final : public DrawSurface
{
public:
    std::vector<RecordedText> texts;
    std::vector<RecordedRect> rects;
    std::vector<int> fontsSelected;

    void SelectFont(int height) override
    {
        m_font = height;
        fontsSelected.push_back(height);
    }
    void SetTextColour(Rgb colour) override { m_colour = colour; }
    void DrawText(int x, int y, std::string_view utf8Text) override
    {
        texts.push_back({ x, y, std::string(utf8Text), m_font, m_colour });
    }
    void DrawLabel(int x, int y, std::string_view utf8Text, int room) override
    {
        texts.push_back({ x, y, std::string(utf8Text), m_font, m_colour, room });
    }
    // Every character a quarter as wide as the font is high: narrower than any real font, so
    // that only a title meant to be too long is shortened.
    int TextWidth(std::string_view utf8Text) override
    {
        const auto characters = std::count_if(utf8Text.begin(), utf8Text.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; });
        return static_cast<int>(characters) * m_font / 4;
    }
    void DrawRectangle(int x1, int y1, int x2, int y2) override
    {
        rects.push_back({ x1, y1, x2, y2, m_brush });
    }
    void SelectBrush(const Brush& brush) override { m_brush = brush; }

    // The first text that reads exactly so, or nullptr.
    const RecordedText* Text(std::string_view text) const
    {
        const auto found = std::find_if(
            texts.begin(), texts.end(), [&](const RecordedText& t) { return t.text == text; });
        return found == texts.end() ? nullptr : &*found;
    }

    // The first text that starts so, or nullptr.
    const RecordedText* TextStarting(std::string_view prefix) const
    {
        const auto found = std::find_if(texts.begin(), texts.end(),
            [&](const RecordedText& t) { return t.text.starts_with(prefix); });
        return found == texts.end() ? nullptr : &*found;
    }

    const RecordedRect* Rect(int x1, int y1, int x2, int y2) const
    {
        const auto found = std::find_if(rects.begin(), rects.end(),
            [&](const RecordedRect& r) { return r.SameCorners(x1, y1, x2, y2); });
        return found == rects.end() ? nullptr : &*found;
    }

    bool Empty() const { return texts.empty() && rects.empty(); }

private:
    int m_font = 0;
    Rgb m_colour = kBlack;
    Brush m_brush = Brush::Solid(kWhite);
};

class RecordingCursor final : public ViewCursor
{
public:
    int waitShown = 0;
    int arrowShown = 0;

    void ShowWaitCursor() override { ++waitShown; }
    void ShowArrowCursor() override { ++arrowShown; }
};

} // namespace nalvor
