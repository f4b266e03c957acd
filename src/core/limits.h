// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

inline constexpr int kMaxMapX = 20;
inline constexpr int kMaxMapY = 20;
inline constexpr int kMaxInputCols = 12;
inline constexpr int kMaxInputRows = 4;
inline constexpr int kMaxPatterns = 400;
inline constexpr int kTypeFlagCount = 8;
inline constexpr int kTypeLetterCount = 26;

// The range of the fields that the saved formats and the dialogs hold as 16-bit integers.
inline constexpr int kInt16Min = -32768;
inline constexpr int kInt16Max = 32767;

} // namespace nalvor
