#pragma once

#include <iosfwd>

namespace nalvor {

struct Simulator;

enum class ReportFormat
{
    Table,
    Json,
};

struct MapQuality
{
    double quantizationError = 0.0;
    double topographicError = 0.0;
};

// Patterns in index order and neurons in scan order, numbered from 1 as the displays do.
void WriteWinners(const Simulator& sim, ReportFormat format, std::ostream& out);
void WriteActivity(const Simulator& sim, ReportFormat format, std::ostream& out);
void WriteQuality(const MapQuality& quality, ReportFormat format, std::ostream& out);

} // namespace nalvor
