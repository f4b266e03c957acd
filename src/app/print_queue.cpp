// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print_queue.h"

#include <QPrinter>
#include <cups/cups.h>

namespace nalvor {

bool JobHandedOver(const QPrinter& printer)
{
    // CUPS keeps the status of the last request of this thread, the job's submission.
    return printer.outputFormat() != QPrinter::NativeFormat
        || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace nalvor
