#pragma once

#include <iosfwd>
#include <string>

namespace nalvor {

struct Simulator;

// The file operations on a path given by the user. Each one names the file and gives the
// message of the failure's code on err, and tells whether it succeeded.
bool LoadPatterns(Simulator& sim, const std::string& path, std::ostream& err);
bool LoadWeights(Simulator& sim, const std::string& path, std::ostream& err);
bool SaveWeights(Simulator& sim, const std::string& path, std::ostream& err);
bool SaveWeightsAsPatterns(Simulator& sim, const std::string& path, std::ostream& err);

// Patterns, then weights for the same input shape: a map of other inputs would be compared
// and trained component by component against values that mean something else.
bool LoadPatternsAndWeights(
    Simulator& sim, const std::string& patterns, const std::string& weights, std::ostream& err);

inline constexpr std::string_view kNoPatternsToMeasure =
    "no hay patrones con los que medir el mapa";

void ReportFailure(std::ostream& err, const std::string& path, std::string_view message);

} // namespace nalvor
