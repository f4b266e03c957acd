// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"

#include <string>
#include <vector>

namespace nalvor {

struct Simulator;

// One neuron as a display shows it.
struct NeuronEntry
{
    NeuronPosition neuron;
    // The patterns drawn on it, each as "3A (nombre)": number, type letter and name if any.
    std::vector<std::string> patterns;
    // What the display shades it by, as text; empty for a display that shades nothing.
    std::string value;

    bool operator==(const NeuronEntry&) const = default;
};

// The display of the view in words, from the same facts that it is drawn from, for those who
// cannot see it: its title, the texts beside the map as drawn (legend, scale, counters, the
// pattern presented) and every neuron.
struct MapDescription
{
    std::string title;
    std::vector<std::string> lines;
    // What a neuron's value is, "Valor U"; empty when the display shades nothing.
    std::string valueName;
    int columns = 0;
    int rows = 0;
    // Row by row, columns fastest; none without weights or for a display of no map.
    std::vector<NeuronEntry> neurons;

    bool operator==(const MapDescription&) const = default;

    NeuronEntry& At(NeuronPosition neuron);
    const NeuronEntry& At(NeuronPosition neuron) const;
    bool Holds(NeuronPosition neuron) const;
};

// The pattern p (from 0) as the descriptions name it: "3A (nombre)".
std::string PatternMark(const Simulator& sim, int p);

// What the view shows of the simulator now; an empty title for a mode that draws nothing.
// It changes nothing and computes nothing that the paint did not: describe after a paint.
MapDescription DescribeMap(const Simulator& sim);

// One neuron in a line: "Neurona (2, 0): 1A (uno), 3A; aciertos 2", "Neurona (0, 0): valor U
// 0.500", or "sin patrones" after the neuron where there is nothing else to say.
std::string NeuronLine(const MapDescription& description, const NeuronEntry& entry);

// The whole description as text: the title, the lines, then the neurons that hold patterns or,
// in a shaded display, every neuron.
std::string DescriptionText(const MapDescription& description);

} // namespace nalvor
