// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

// The texts that the shell shows, in one table: titles, menus and the messages of the commands
// and of the run cycle. Error texts stay in the error table, each display keeps its own texts,
// and each command's menu item and prompt are in its row of the command table.

// The application title: the caption of every message box.
inline constexpr std::string_view kAppTitle = "NALVOR";
// The main window's caption is the frame title, " - ", then the document's name.
inline constexpr std::string_view kFrameTitle = "MAPAS AUTOORGANIZADOS";
inline constexpr std::string_view kDocumentName = "Nalvor";
inline constexpr std::string_view kReadyText = "Preparado";
// In place of kReadyText while a pattern-by-pattern recall waits for the next pattern.
inline constexpr std::string_view kPatternRecallText =
    "Espacio o flecha derecha: siguiente patrón; Ctrl+N termina el recuerdo";

// The menus and the toolbar.
inline constexpr std::string_view kGeneralMenuTitle = "&General";
inline constexpr std::string_view kSofmMenuTitle = "&SOFM";
inline constexpr std::string_view kLearningMenuTitle = "&Aprendizaje";
inline constexpr std::string_view kWeightsMenuTitle = "&Pesos";
inline constexpr std::string_view kToolsMenuTitle = "&Herramientas";
inline constexpr std::string_view kViewMenuTitle = "&Vista";
inline constexpr std::string_view kHelpMenuTitle = "A&yuda";
inline constexpr std::string_view kToolBarTitle = "Barra de herramientas";

// The About box.
inline constexpr std::string_view kAboutCaption = "Sobre NALVOR...";
inline constexpr std::string_view kAboutVersion =
    "SIMULACION DE MAPAS AUTO-ORGANIZADOS, Versión JUN98";
inline constexpr std::string_view kAboutOk = "Aceptar";

// The messages of the commands and of the run cycle.
inline constexpr std::string_view kChoosePatternsMessage = "Seleccione el fichero de Patrones";
inline constexpr std::string_view kChooseWeightsMessage = "Seleccione el fichero de Pesos";
inline constexpr std::string_view kNoWeightsMessage = "No existen pesos almacenados en memoria";
inline constexpr std::string_view kAbortingMessage = "Abortando el proceso de aprendizaje...";
inline constexpr std::string_view kTrainingDoneMessage = "Entrenamiento concluído";
// The status bar's words after the weights were written, before where.
inline constexpr std::string_view kWeightsWritten = "Pesos grabados";

} // namespace nalvor
