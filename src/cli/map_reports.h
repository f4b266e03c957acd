#pragma once

#include <iosfwd>

namespace nalvor {

struct MapQuality;
struct Simulator;

enum class ReportFormat
{
    Table,
    Json,
};

// Patterns in index order and neurons in scan order, numbered from 1 as the displays do.
void WriteWinners(const Simulator& sim, ReportFormat format, std::ostream& out);
void WriteActivity(const Simulator& sim, ReportFormat format, std::ostream& out);
void WriteQuality(const MapQuality& quality, ReportFormat format, std::ostream& out);

} // namespace nalvor
