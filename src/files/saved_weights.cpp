// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/saved_weights.h"

#include "files/map_save.h"

#include <cmath>

namespace nalvor {

namespace {

constexpr double kDecimalScale = 1e7;
static_assert(kWeightDecimals == 7, "kDecimalScale is 10 to the weight file's decimals");

} // namespace

// A float times 10^7 is exact in a double (24 + 17 significant bits), so rounding it to whole
// units of the seventh decimal, ties to even as the writer rounds them, gives exactly the
// written digits, and dividing by 10^7 gives the double nearest to the written text. That
// double narrows to the float nearest to the text, which is what the reader reads: at or above
// 1 in magnitude the text lies within half a float step of the weight itself, and below 1 the
// tests read every seven-decimal text and find the same float.
float WeightAsSaved(float weight)
{
    return static_cast<float>(
        std::rint(static_cast<double>(weight) * kDecimalScale) / kDecimalScale);
}

} // namespace nalvor
