// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/tools_menu.h"

#include <array>

namespace nalvor {

namespace {

// Holds the tools menu as one constant table in display order; its static storage keeps the span
// handed out below valid.
constexpr std::array kItems {
    ToolsMenuItem { CommandId::UMatrix, "Matriz &U", UMatrixCommand },
    ToolsMenuItem { CommandId::HitMap, "Mapa de &aciertos", HitMapCommand },
    ToolsMenuItem { CommandId::PatternLabels, "&Etiquetas de patrones...", PatternLabelsCommand },
};

} // namespace

std::span<const ToolsMenuItem> ToolsMenuItems() { return kItems; }

} // namespace nalvor
