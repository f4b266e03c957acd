// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// The value that a weight file holds for this weight once read back: the weight written with
// the file's seven decimals and read as a float.
float WeightAsSaved(float weight);

} // namespace nalvor
