#pragma once

#include <string_view>

namespace nalvor {

// The application title: the caption of every message box.
inline constexpr std::string_view kAppTitle = "NALVOR";
// The main window's caption is the frame title, " - ", then the document's name.
inline constexpr std::string_view kFrameTitle = "MAPAS AUTOORGANIZADOS";
inline constexpr std::string_view kDocumentName = "Nalvor";
inline constexpr std::string_view kReadyText = "Preparado";

} // namespace nalvor
