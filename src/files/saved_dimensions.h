#pragma once

namespace nalvor {

struct SimulatorState;

// Whether the map and input dimensions lie within 1 and their limits: only then do the arrays
// hold the weights that a writer would read, and only then does a weight file written from
// them load again.
[[nodiscard]] bool SavableDimensions(const SimulatorState& state);

} // namespace nalvor
