// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator_state.h"
#include "display/draw_surface.h"

#include <array>
#include <span>
#include <string_view>

namespace nalvor {

// The pattern types that have a colour of their own: A to G.
inline constexpr int kColouredTypes = 7;

// One set of type colours, as render, the report and the page name it.
struct PaletteRow
{
    int palette; // kPaletteUsual or kPaletteDistinct
    std::string_view name;
    std::string_view help;
    std::array<Rgb, kColouredTypes> colours;
};

// Every palette, the usual one first.
std::span<const PaletteRow> Palettes();

// The row of a palette's name; null for none.
const PaletteRow* PaletteNamed(std::string_view name);

// The label colour of a pattern type in a palette; black for codes without a colour and while
// printing.
Rgb TypeColour(int type, int printing, int palette = kPaletteUsual);

} // namespace nalvor
