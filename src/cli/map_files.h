// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curve_row.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

struct CliIo;
struct Simulator;

// The path that names standard input, or standard output where a file is written.
inline constexpr std::string_view kStandardStream = "-";

// The file operations on a path given by the user. Each one names the file and gives the
// message of the failure's code on err, followed by the system's reason for a file that cannot
// be opened or written, or by the line and the token where reading stopped for a damaged one,
// and tells whether it succeeded.
bool LoadPatterns(Simulator& sim, const std::string& path, CliIo& io);
bool LoadWeights(Simulator& sim, const std::string& path, CliIo& io);
bool SaveWeights(Simulator& sim, const std::string& path, CliIo& io);
bool SaveWeightsAsPatterns(Simulator& sim, const std::string& path, CliIo& io);

// A label file for the patterns loaded, or a learning curve, from the named file or standard
// input for "-".
bool LoadLabels(Simulator& sim, const std::string& path, CliIo& io);
std::optional<std::vector<CurveRow>> LoadCurve(const std::string& path, CliIo& io);

// Patterns, then weights for the same input shape: a map of other inputs would be compared
// and trained component by component against values that mean something else.
bool LoadPatternsAndWeights(
    Simulator& sim, const std::string& patterns, const std::string& weights, CliIo& io);

inline constexpr std::string_view kNoPatternsToMeasure =
    "no hay patrones con los que medir el mapa";

// A file read as its messages name it: standard input for "-".
std::string ShownInput(const std::string& path);

// After path was read: true, having said why, when it was standard input and the system
// refused its bytes (closed, a folder, a failing device), which would otherwise read as an
// input that ends early.
bool StandardInputFailed(const std::string& path, CliIo& io);

void ReportFailure(const CliIo& io, const std::string& path, std::string_view message);

} // namespace nalvor
