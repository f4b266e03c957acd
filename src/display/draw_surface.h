// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

inline constexpr int kLogicalWidth = 640;
inline constexpr int kLogicalHeight = 480;

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

enum class HatchStyle
{
    Vertical,
    ForwardDiagonal, // "\"
    BackwardDiagonal, // "/"
    Cross, // "+"
    DiagonalCross, // "x"
};

struct Brush
{
    enum class Kind
    {
        Hollow,
        Solid,
        Hatched,
    };

    Kind kind = Kind::Solid;
    Rgb colour { 255, 255, 255 };
    HatchStyle hatch = HatchStyle::Vertical;

    static constexpr Brush Hollow() { return { Kind::Hollow, {}, HatchStyle::Vertical }; }
    static constexpr Brush Solid(Rgb colour)
    {
        return { Kind::Solid, colour, HatchStyle::Vertical };
    }
    static constexpr Brush Hatched(Rgb lines, HatchStyle style)
    {
        return { Kind::Hatched, lines, style };
    }

    bool operator==(const Brush&) const = default;
};

// What the displays draw with, in the logical 640 x 480 space. Before any brush is selected
// the fill is white; the text colour starts black.
class DrawSurface
{
public:
    virtual ~DrawSurface() = default;

    // Face "arial"; the height is the full character cell, ascent plus descent.
    virtual void SelectFont(int height) = 0;
    virtual void SetTextColour(Rgb colour) = 0;
    // The point is the top-left corner of the text, drawn on an opaque white background.
    virtual void DrawText(int x, int y, std::string_view utf8Text) = 0;
    // A pattern's label, with room logical units to its right before the next label or the edge
    // of its square. The window, its printout and the files draw it whole, as DrawText does; the
    // report's pages narrow a longer one to its room, so that it never runs into the next.
    virtual void DrawLabel(int x, int y, std::string_view utf8Text, int room)
    {
        static_cast<void>(room);
        DrawText(x, y, utf8Text);
    }
    // How far the text reaches to the right in the current font, in logical units, rounded up.
    virtual int TextWidth(std::string_view utf8Text) = 0;
    // Outlined in one-pixel black, filled with the current brush; corners in any order.
    virtual void DrawRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void SelectBrush(const Brush& brush) = 0;
};

} // namespace nalvor
