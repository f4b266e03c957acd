#pragma once

namespace nalvor {

struct Simulator;

struct MapQuality
{
    double quantizationError = 0.0;
    double topographicError = 0.0;
};

// Evaluates the map, then measures both errors of its winners.
MapQuality MeasureMapQuality(Simulator& sim);

// The mean distance of each loaded pattern to its winning neuron, 0 without patterns; reads
// the winners of the last map evaluation.
double QuantizationError(const Simulator& sim);

// The share of loaded patterns whose nearest and second-nearest neurons are not neighbours on
// the grid, diagonal neighbours counting as neighbours. A map of one neuron has no second
// neuron and so no error; 0 without patterns.
double TopographicError(const Simulator& sim);

} // namespace nalvor
