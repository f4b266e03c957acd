// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/shell/shell_ui.h"

namespace nalvor {

// Fixed descriptions of the file dialogs, which commands hand to ShellUi::ChooseFile. The specs
// are filled by position: save flag, title, filter, proposed name, folder kind. They keep views of
// string literals, which last as long as the program, so they can be shared as constants.
inline constexpr std::string_view kPatternFilter = "Ficheros de entrada (*.in)|*.in||";
inline constexpr std::string_view kWeightFilter = "Ficheros de pesos (*.w)|*.w||";

// The file dialogs of the commands and of the end of a training run.
inline constexpr FileDialogSpec kReadPatternsDialog { false, "Lectura de Fichero de Patrones",
    kPatternFilter, "*.in", {} };
inline constexpr FileDialogSpec kReadWeightsDialog { false, "Lectura de Fichero de Pesos",
    kWeightFilter, "*.w", {} };
inline constexpr FileDialogSpec kTrainingPatternsDialog { false,
    "Entrenamiento: Selección de Patrones", kPatternFilter, "*.in", {} };
inline constexpr FileDialogSpec kTrainingWeightsDialog { false, "Entrenamiento: Selección de Pesos",
    kWeightFilter, "*.w", {} };
inline constexpr FileDialogSpec kRecallPatternsDialog { false, "Recuerdo: Selección de Patrones",
    kPatternFilter, "*.in", {} };
inline constexpr FileDialogSpec kRecallWeightsDialog { false, "Recuerdo: Selección de Pesos",
    kWeightFilter, "*.w", {} };
// The first value, true, makes this a dialog for saving; those that read a file have false.
inline constexpr FileDialogSpec kSaveWeightsDialog { true, "Grabar pesos del entrenamiento",
    kWeightFilter, "*.w", {} };
inline constexpr FileDialogSpec kExportWeightsDialog { true, "Grabar pesos como patrones",
    kWeightFilter, "*.inp", {} };
// Filter and title stand alone, without a spec, because PatternLabelsCommand proposes a name that
// depends on the loaded pattern file.
inline constexpr std::string_view kLabelFilter = "Ficheros de etiquetas (*.txt)|*.txt||";
inline constexpr std::string_view kLabelsDialogTitle = "Etiquetas de patrones";
// One filter entry covers three extensions, parted by semicolons. The folder kind is not empty, so
// the dialog opens where a table was last chosen.
inline constexpr FileDialogSpec kImportTableDialog { false, "Importar datos de una hoja de cálculo",
    "Tablas CSV o TSV (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt||", "*.csv", "tablas" };
inline constexpr FileDialogSpec kAnalysisWeightsDialog { false, "Fichero de pesos para analizar",
    kWeightFilter, "*.w", {} };

} // namespace nalvor
