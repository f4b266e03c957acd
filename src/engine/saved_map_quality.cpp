#include "engine/saved_map_quality.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/map_save.h"
#include "files/weight_file.h"
#include "files/weight_stream.h"

#include <memory>
#include <sstream>

namespace nalvor {

std::optional<MapQuality> SavedMapQuality(const Simulator& sim)
{
    if (!SavableDimensions(sim.state)) {
        return std::nullopt;
    }
    auto saved = std::make_unique<Simulator>(sim);
    std::istringstream text(WeightFileText(sim));
    if (LoadWeights(*saved, text) != kOk) {
        return std::nullopt;
    }
    return MeasureMapQuality(*saved);
}

} // namespace nalvor
