// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/report_content.h"

#include <optional>
#include <string>
#include <vector>

namespace nalvor {

// The report as the bytes of an A4 PDF whose texts can be selected and searched; nothing when
// it could not be drawn.
std::optional<std::string> ReportPdf(
    const ReportFirstPage& first, const std::vector<ReportDisplayPage>& displays);

// Writes the report as an A4 PDF whose texts can be selected and searched, replacing the file
// only once it is whole; false when it cannot be written, with errno telling why (0 when the
// report could not be drawn).
bool WriteReportPdf(const std::string& path, const ReportFirstPage& first,
    const std::vector<ReportDisplayPage>& displays);

} // namespace nalvor
