// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_contract.h"
#include "table_contract.h"

#include <cstdint>

// Passes each libFuzzer input to AbortOnBreach with ImportRecordBreach as the check to apply.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nalvor::fuzz::AbortOnBreach(data, size, nalvor::fuzz::ImportRecordBreach);
    return 0;
}
