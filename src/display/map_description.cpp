// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/map_description.h"

#include "core/pattern_types.h"
#include "core/simulator.h"
#include "display/display_table.h"
#include "display/display_title.h"
#include "engine/map_extent.h"

namespace nalvor {

namespace {

// Puts the current display into words. DescribeMap finds the display's row, writes the title and
// lays out one empty entry per neuron; the row's describe function then fills in lines, values and
// patterns, and DescriptionText joins the result through NeuronLine. At finds an entry by position
// alone, so IndexOf and the loops in DescribeMap must keep the same order.
std::size_t IndexOf(const MapDescription& description, NeuronPosition neuron)
{
    // With 5 columns, neuron (2, 1) is entry 1 * 5 + 2 = 7.
    return static_cast<std::size_t>(neuron.y) * static_cast<std::size_t>(description.columns)
        + static_cast<std::size_t>(neuron.x);
}

} // namespace

// The check to make before At for a position that may lie outside. A description with no map has 0
// columns and rows, so it holds nothing.
bool MapDescription::Holds(NeuronPosition neuron) const
{
    return neuron.x >= 0 && neuron.x < columns && neuron.y >= 0 && neuron.y < rows;
}

NeuronEntry& MapDescription::At(NeuronPosition neuron) { return neurons[IndexOf(*this, neuron)]; }

const NeuronEntry& MapDescription::At(NeuronPosition neuron) const
{
    return neurons[IndexOf(*this, neuron)];
}

std::string PatternMark(const Simulator& sim, int p)
{
    // The caller must pass a p below the number of patterns; it is not checked here.
    std::string mark = std::to_string(p + 1)
        + TypeLetter(sim.patternSet.patternTypes[static_cast<std::size_t>(p)]);
    if (const std::string_view name = sim.labels.NameOf(p); !name.empty()) {
        mark += " (" + std::string(name) + ")";
    }
    return mark;
}

MapDescription DescribeMap(const Simulator& sim)
{
    MapDescription description;
    const SimulatorState& state = sim.state;
    const DisplayRow* display = DisplayOf(state.displayMode);
    if (display == nullptr) {
        return description;
    }
    description.title = display->title(state).Text();
    if (state.weightsLoaded != 0) {
        const MapExtent extent = ActiveExtent(state);
        description.columns = extent.mapX;
        description.rows = extent.mapY;
        for (int y = 0; y < extent.mapY; ++y) {
            for (int x = 0; x < extent.mapX; ++x) {
                description.neurons.push_back({ { x, y }, {}, {} });
            }
        }
    }
    // Runs after the entries exist, because describe functions fill them in place. It is called
    // without weights too, then with an empty neuron list.
    display->describe(sim, description);
    return description;
}

std::string NeuronLine(const MapDescription& description, const NeuronEntry& entry)
{
    std::string line = "Neurona (" + std::to_string(entry.neuron.x) + ", "
        + std::to_string(entry.neuron.y) + "): ";
    for (std::size_t k = 0; k < entry.patterns.size(); ++k) {
        line += (k > 0 ? ", " : "") + entry.patterns[k];
    }
    // A neuron with a value but no patterns shows just the value; "sin patrones" needs both to be
    // missing.
    if (!entry.value.empty()) {
        line += (entry.patterns.empty() ? "" : "; ") + description.valueName + " " + entry.value;
    } else if (entry.patterns.empty()) {
        line += "sin patrones";
    }
    return line;
}

std::string DescriptionText(const MapDescription& description)
{
    std::string text = description.title + "\n";
    for (const std::string& line : description.lines) {
        text += line + "\n";
    }
    if (!description.neurons.empty()) {
        text += "Mapa de " + std::to_string(description.columns) + " columnas por "
            + std::to_string(description.rows) + " filas; neurona (columna, fila):\n";
    }
    // Neurons with nothing to tell are left out, so "sin patrones" does not occur in this text,
    // only in a direct call of NeuronLine.
    for (const NeuronEntry& entry : description.neurons) {
        if (!entry.patterns.empty() || !entry.value.empty()) {
            text += NeuronLine(description, entry) + "\n";
        }
    }
    return text;
}

} // namespace nalvor
