// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/u_matrix.h"

#include <iosfwd>

namespace nalvor {

struct MapQuality;
struct Simulator;
struct NeuronHits;

enum class ReportFormat
{
    Table,
    Json,
};

// Patterns in index order and neurons in scan order, numbered from 1 as the displays do. The
// winners carry their names when a label file is read.
void WriteWinners(const Simulator& sim, ReportFormat format, std::ostream& out);
void WriteActivity(const Simulator& sim, ReportFormat format, std::ostream& out);
void WriteUMatrix(
    const Simulator& sim, const NeuronValueTable& values, ReportFormat format, std::ostream& out);
void WriteHits(
    const Simulator& sim, const NeuronHits& hits, ReportFormat format, std::ostream& out);
void WriteQuality(const MapQuality& quality, ReportFormat format, std::ostream& out);

} // namespace nalvor
