// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinter;

namespace nalvor {

// Whether the print system took the job that a painter on this printer has just ended. Qt
// hands a queue's job to CUPS as the painter ends and keeps its answer to itself, so that a job
// that a queue refuses would be lost without a word.
bool JobHandedOver(const QPrinter& printer);

} // namespace nalvor
