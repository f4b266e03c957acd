// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/neuron_search.h"

#include "engine/map_extent.h"

namespace nalvor {

// Finds the winning neuron by splitting the flat index from NearestIndex back into x and y, with
// -1 becoming no position.
std::optional<NeuronPosition> NearestNeuron(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent)
{
    const int nearest = NearestIndex(path, distances, extent, kFarDistance);
    if (nearest < 0) {
        return std::nullopt;
    }
    return NeuronPosition { nearest / kMaxMapY, nearest % kMaxMapY };
}

} // namespace nalvor
