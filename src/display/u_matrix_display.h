// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"

namespace nalvor {

struct Simulator;
struct ValueRange;
struct MapDescription;

// The grey of a U-value: white at the low end of the range, black at the high end, linear
// between them; white throughout a range without width.
Rgb UMatrixGrey(double u, const ValueRange& range);

// Every neuron's square in the grey of its U-value, so that the borders between clusters show
// dark, and the scale of greys with the smallest and largest value at the right.
void DrawUMatrixDisplay(const Simulator& sim, DrawSurface& surface);
void DescribeUMatrixDisplay(const Simulator& sim, MapDescription& description);

} // namespace nalvor
