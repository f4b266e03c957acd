// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"

#include <emscripten/val.h>

namespace nalvor {

// The drawing surface of the page: every call goes to the JavaScript object that draws on a
// canvas (web/canvas-surface.js), with the brush as its kind, colour and hatch.
class CanvasSurface final : public DrawSurface
{
public:
    explicit CanvasSurface(emscripten::val target);

    void SelectFont(int height) override;
    void SetTextColour(Rgb colour) override;
    void DrawText(int x, int y, std::string_view utf8Text) override;
    int TextWidth(std::string_view utf8Text) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void SelectBrush(const Brush& brush) override;

private:
    emscripten::val m_target;
};

} // namespace nalvor
