// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/type_palette.h"

#include "display/display_frame.h"

#include <algorithm>

namespace nalvor {

namespace {

// Holds the sets of type colours and finds them by number, for drawing, or by name, for a choice
// made in text. The two lookups treat a miss differently: an unknown number falls back to the
// first row, an unknown name gives null. The array takes its size from its rows, so a new row
// reaches Palettes and both lookups by itself, but the usual palette must stay first. Within a row
// the colours stand in type order, as TypeColour indexes them.
constexpr std::array kPalettes {
    PaletteRow {
        .palette = kPaletteUsual,
        .name = "habitual",
        .help = "los colores de siempre",
        .colours = { { { 255, 0, 0 }, { 141, 139, 141 }, { 74, 0, 255 }, { 0, 0, 0 },
            { 170, 0, 106 }, { 137, 146, 0 }, { 255, 0, 255 } } },
    },
    // Apart from one another also for protanopia, deuteranopia and tritanopia, and dark enough
    // on white to be read as text: orange, blue, green, black, violet, grey and plum.
    PaletteRow {
        .palette = kPaletteDistinct,
        .name = "daltonismo",
        .help = "colores que se distinguen con cualquier visión del color, y la letra del tipo "
                "junto a cada número de la actividad máxima",
        .colours = { { { 187, 85, 0 }, { 0, 34, 187 }, { 0, 68, 34 }, { 0, 0, 0 }, { 136, 68, 255 },
            { 119, 102, 102 }, { 68, 51, 68 } } },
    },
};

const PaletteRow& PaletteOf(int palette)
{
    const auto* const row = std::find_if(kPalettes.begin(), kPalettes.end(),
        [palette](const PaletteRow& candidate) { return candidate.palette == palette; });
    return row != kPalettes.end() ? *row : kPalettes.front();
}

} // namespace

std::span<const PaletteRow> Palettes() { return kPalettes; }

// The match is exact, capitals included. The pointer leads into the constant table, so it stays
// valid and the caller must not free it.
const PaletteRow* PaletteNamed(std::string_view name)
{
    const auto* const row = std::find_if(kPalettes.begin(), kPalettes.end(),
        [name](const PaletteRow& candidate) { return candidate.name == name; });
    return row != kPalettes.end() ? &*row : nullptr;
}

Rgb TypeColour(int type, int printing, int palette)
{
    // Also guards the index below: types 0 to 6 have a colour, and a negative or larger code never
    // reaches the array.
    if (printing != 0 || type < 0 || type >= kColouredTypes) {
        return kBlack;
    }
    return PaletteOf(palette).colours[static_cast<std::size_t>(type)];
}

} // namespace nalvor
