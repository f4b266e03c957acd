// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"

namespace nalvor {

class OptionReader;

// train's map and schedule options, in the order its dialog checks the fields, each at the
// dialog's default where it is not given.
RandomWeightsValues ReadTrainOptions(OptionReader& read);

} // namespace nalvor
