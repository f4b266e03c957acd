/*
 * Compares four stored sizes with fixed bounds, both ends included, so 0 or one past a limit
 * fails.
 */
#include "files/saved_dimensions.h"

#include "core/limits.h"
#include "core/simulator_state.h"

namespace nalvor {

bool SavableDimensions(const SimulatorState& state)
{
    return state.mapX >= 1 && state.mapX <= kMaxMapX && state.mapY >= 1 && state.mapY <= kMaxMapY
        && state.inputCols >= 1 && state.inputCols <= kMaxInputCols && state.inputRows >= 1
        && state.inputRows <= kMaxInputRows;
}

} // namespace nalvor
