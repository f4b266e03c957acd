// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

// What both programs' --version print below their version: the terms under which they may be
// copied to students.
inline constexpr std::string_view kLicenceNotice =
    "Copyright (C) 2026 los autores de Nalvor.\n"
    "Licencia GPLv3+: GNU GPL versión 3 o posterior <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "Es software libre: puede modificarlo y redistribuirlo.\n"
    "No hay NINGUNA GARANTÍA, en la medida en que lo permita la ley.\n";

} // namespace nalvor
