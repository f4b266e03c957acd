#include "engine/neuron_search.h"

#include "engine/map_extent.h"

namespace nalvor {
namespace {

bool WithinDisc(int dx, int dy, double deltaSquared) { return dx * dx + dy * dy <= deltaSquared; }

} // namespace

std::optional<NeuronPosition> NearestNeuron(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent)
{
    const int nearest = NearestIndex(path, distances, extent, kFarDistance);
    if (nearest < 0) {
        return std::nullopt;
    }
    return NeuronPosition { nearest / kMaxMapY, nearest % kMaxMapY };
}

DiscLines DiscAround(NeuronPosition winner, const MapExtent& extent, double deltaSquared)
{
    DiscLines disc;
    if (extent.mapY == 0) {
        return disc;
    }
    for (int x = 0; x < extent.mapX; ++x) {
        const int dx = x - winner.x;
        if (!WithinDisc(dx, 0, deltaSquared)) {
            continue;
        }
        // The squared distance grows with |y - winner.y|, so each line holds one run.
        int begin = winner.y;
        int end = winner.y + 1;
        while (begin > 0 && WithinDisc(dx, winner.y - (begin - 1), deltaSquared)) {
            --begin;
        }
        while (end < extent.mapY && WithinDisc(dx, end - winner.y, deltaSquared)) {
            ++end;
        }
        disc.begin[x] = begin;
        disc.end[x] = end;
    }
    return disc;
}

} // namespace nalvor
