#pragma once

#include <istream>

namespace nalvor {

struct Simulator;

// Loads the text of a weight file. The whole text is checked before anything is stored: on any
// code but 0 the simulator is left exactly as it was.
[[nodiscard]] int LoadWeights(Simulator& sim, std::istream& in);

} // namespace nalvor
