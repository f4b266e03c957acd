#include "engine/neuron_kernels.h"

#include "core/simulator_state.h"
#include "engine/map_extent.h"

#include <algorithm>

namespace nalvor {

ActiveComponents SelectComponents(
    const PatternVector& v, const PatternVector& mask, float missingAbove, const MapExtent& extent)
{
    ActiveComponents components;
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            if (mask[col][row] > missingAbove) {
                continue;
            }
            const int i = components.count++;
            components.col[i] = col;
            components.row[i] = row;
            components.plane[i] = col * kMaxInputRows + row;
            components.value[i] = v[col][row];
        }
    }
    return components;
}

void WidenWeights(const WeightMap& map, const MapExtent& extent, WideWeights& wide)
{
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            const NeuronPlane& plane = map.weights[col][row];
            WidePlane& widePlane = wide[col * kMaxInputRows + row];
            for (int x = 0; x < extent.mapX; ++x) {
                std::copy(plane[x].begin(), plane[x].end(), widePlane[x].begin());
            }
        }
    }
}

void MeasureNeurons(VectorPath path, const WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, int distanceMeasure, NeuronDistances& distances)
{
    if (distanceMeasure != kDistanceManhattan && distanceMeasure != kDistanceEuclidean) {
        distances.fill(0.0);
        return;
    }
    const bool squares = distanceMeasure == kDistanceEuclidean;
    if (path == VectorPath::Avx2) {
        detail::SumDifferencesAvx2(wide, extent, components, squares, distances);
    } else {
        detail::SumDifferencesBaseline(wide, extent, components, squares, distances);
    }
    if (squares) {
        for (int x = 0; x < extent.mapX; ++x) {
            for (int y = 0; y < extent.mapY; ++y) {
                double& d = distances[x * kMaxMapY + y];
                d = std::sqrt(d);
            }
        }
    }
}

double PullDisc(VectorPath path, WeightMap& map, WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, const DiscLines& disc, double gain)
{
    if (path == VectorPath::Avx2) {
        return detail::PullDiscAvx2(map, wide, extent, components, disc, gain);
    }
    return detail::PullDiscBaseline(map, wide, extent, components, disc, gain);
}

int NearestIndex(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent, double farDistance)
{
    if (path == VectorPath::Avx2) {
        return detail::NearestIndexAvx2(distances, extent, farDistance);
    }
    return detail::NearestIndexBaseline(distances, extent, farDistance);
}

} // namespace nalvor
