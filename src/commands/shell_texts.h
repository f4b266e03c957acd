// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/command_table.h"

#include <string_view>

namespace nalvor {

// The texts that the shell shows, in one table: titles, menus, the commands' prompts and the
// messages of the commands and of the run cycle. Error texts stay in the error table, and each
// display keeps its own texts.

// The application title: the caption of every message box.
inline constexpr std::string_view kAppTitle = "NALVOR";
// The main window's caption is the frame title, " - ", then the document's name.
inline constexpr std::string_view kFrameTitle = "MAPAS AUTOORGANIZADOS";
inline constexpr std::string_view kDocumentName = "Nalvor";
inline constexpr std::string_view kReadyText = "Preparado";

// The menus and the toolbar.
inline constexpr std::string_view kGeneralMenuTitle = "&General";
inline constexpr std::string_view kSofmMenuTitle = "&SOFM";
inline constexpr std::string_view kLearningMenuTitle = "&Aprendizaje";
inline constexpr std::string_view kWeightsMenuTitle = "&Pesos";
inline constexpr std::string_view kToolsMenuTitle = "&Herramientas";
inline constexpr std::string_view kViewMenuTitle = "&Vista";
inline constexpr std::string_view kHelpMenuTitle = "A&yuda";
inline constexpr std::string_view kToolBarTitle = "Barra de herramientas";
inline constexpr std::string_view kCurveDockToggleText = "&Curva de aprendizaje";
inline constexpr std::string_view kCurveDockTogglePrompt =
    "Muestra u oculta la curva de aprendizaje del mapa: los dos errores en cada iteración";
inline constexpr std::string_view kPracticeReportText = "&Informe de la práctica...";
inline constexpr std::string_view kPracticeReportPrompt = "Graba en PDF el informe del mapa: sus "
                                                          "ficheros, su calendario, sus errores y "
                                                          "sus presentaciones";

// The item of a command in its menu, with its mnemonic; empty for the toolbar-only commands,
// whose button shows the prompt as its tooltip.
std::string_view CommandMenuText(CommandId command);

// The status-bar prompt of a command; empty when it has none.
std::string_view CommandPrompt(CommandId command);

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

} // namespace nalvor
