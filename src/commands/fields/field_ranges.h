// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/field_rules.h"

namespace nalvor {

// The ranges of the parameter dialogs' fields, shared with the command-line options.
inline constexpr NumberRange kRadiusRange { 1.0F, 20.0F };
inline constexpr NumberRange kIterationsRange { 1.0F, 1000.0F };
inline constexpr NumberRange kLearningRateRange { 0.01F, 0.99F };
inline constexpr NumberRange kLowerLimitRange { -0.99F, 0.0F };
inline constexpr NumberRange kUpperLimitRange { 0.0F, 0.99F };
inline constexpr IntegerRange kNeuronsRange { 1, 20 };
inline constexpr IntegerRange kRefreshEveryRange { 1, 1000 };
inline constexpr NumberRange kDiscriminationRange { 0.0F, 1.0F };
inline constexpr NumberRange kNegativeSaturationRange { -15.0F, 0.0F };
inline constexpr NumberRange kPositiveSaturationRange { 0.0F, 15.0F };
// The rows an import takes from a longer table: at most those of a pattern file.
inline constexpr IntegerRange kImportRowsRange { 1, 400 };

} // namespace nalvor
