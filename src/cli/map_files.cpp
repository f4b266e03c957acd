#include "cli/map_files.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/pattern_file.h"
#include "files/weight_export.h"
#include "files/weight_file.h"

#include <ostream>

namespace nalvor {

namespace {

template <typename Operation>
bool RunOnPath(Simulator& sim, const std::string& path, std::ostream& err, Operation operation)
{
    sim.state.currentFile = path;
    const int code = operation(sim);
    if (code == kOk) {
        return true;
    }
    const std::string_view message = ErrorMessage(code);
    ReportFailure(
        err, path, message.empty() ? "error " + std::to_string(code) : std::string(message));
    return false;
}

std::string Shape(int cols, int rows) { return std::to_string(cols) + "x" + std::to_string(rows); }

} // namespace

void ReportFailure(std::ostream& err, const std::string& path, std::string_view message)
{
    err << "nalvor-cli: " << path << ": " << message << '\n';
}

bool LoadPatterns(Simulator& sim, const std::string& path, std::ostream& err)
{
    sim.state.patternFile = path;
    return RunOnPath(sim, path, err, [](Simulator& s) { return ReadPatterns(s); });
}

bool LoadWeights(Simulator& sim, const std::string& path, std::ostream& err)
{
    return RunOnPath(sim, path, err, [](Simulator& s) { return ReadWeights(s); });
}

bool SaveWeights(Simulator& sim, const std::string& path, std::ostream& err)
{
    return RunOnPath(sim, path, err, [](Simulator& s) { return WriteWeights(s); });
}

bool SaveWeightsAsPatterns(Simulator& sim, const std::string& path, std::ostream& err)
{
    return RunOnPath(sim, path, err, [](Simulator& s) { return WriteWeightsAsPatterns(s); });
}

bool LoadPatternsAndWeights(
    Simulator& sim, const std::string& patterns, const std::string& weights, std::ostream& err)
{
    if (!LoadPatterns(sim, patterns, err)) {
        return false;
    }
    const int patternCols = sim.state.inputCols;
    const int patternRows = sim.state.inputRows;
    if (!LoadWeights(sim, weights, err)) {
        return false;
    }
    if (sim.state.inputCols != patternCols || sim.state.inputRows != patternRows) {
        ReportFailure(err, weights,
            "los pesos son para entradas de " + Shape(sim.state.inputCols, sim.state.inputRows)
                + " y los patrones tienen " + Shape(patternCols, patternRows));
        return false;
    }
    return true;
}

} // namespace nalvor
