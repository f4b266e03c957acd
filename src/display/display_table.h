// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator_state.h"

#include <span>
#include <string>
#include <string_view>

namespace nalvor {

struct Simulator;
struct TitleLine;
struct MapDescription;
class DrawSurface;

// Where the pointer finds a neuron of the display, for the tooltip.
enum class PointerMap
{
    None,
    Grid, // the map's grid of squares (display_frame.h's MapGrid)
    SmallMaps, // the topmost small map of the weight analysis
};

// The one value besides the files that a display takes from render, the page or the report.
enum class DisplayParameter
{
    None,
    Pattern, // the pattern presented, from 1
    Discrimination, // the discrimination factor
    Saturation, // the negative and positive saturations
};

// One display of the view: everything that the view, the titles, the tooltip, nalvor-cli
// render, the report and the page know of it.
struct DisplayRow
{
    DisplayMode mode;
    // nalvor-cli render's and the page's name; empty for a display that only a run shows.
    std::string_view name;
    // What render's help says the display draws.
    std::string_view help;
    // The page's button.
    std::string_view label;
    TitleLine (*title)(const SimulatorState& state);
    PointerMap pointer;
    DisplayParameter parameter;
    // Whether a paint with recomputeOnPaint 1 recomputes: the wait cursor until the display is
    // drawn, then recomputeOnPaint 0 and the arrow.
    bool recomputes;
    // What that paint brings up to date before drawing; null for nothing.
    void (*compute)(Simulator& sim);
    // The drawing, with the state changes that come with it.
    void (*draw)(Simulator& sim, DrawSurface& surface);
    // The same in words, after the drawing, for the screen reader and "Describir el mapa": the
    // texts beside the map, and each neuron's patterns and value.
    void (*describe)(const Simulator& sim, MapDescription& description);
    // The caption of the report's page of this display; null for a display not in the report.
    std::string (*reportCaption)(const SimulatorState& state);
};

// Every display, in the order of render's help, the page's buttons and the report's pages.
std::span<const DisplayRow> Displays();

// The row of a mode; null for a mode that draws nothing.
const DisplayRow* DisplayOf(int mode);

// The row that render and the page know by this name; null for none.
const DisplayRow* DisplayNamed(std::string_view name);

} // namespace nalvor
