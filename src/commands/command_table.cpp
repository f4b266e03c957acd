// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_table.h"

#include "commands/commands.h"
#include "core/simulator_state.h"

#include <algorithm>
#include <array>

namespace nalvor {

namespace {

// Describes each command of the menus and the toolbar in one constant table and decides from it
// which of them can be used in a given run state. Commands hands the rows out in table order,
// CommandOf finds one by its id, and CommandAvailable joins that search with the rule in
// Available. The array takes its size from its rows, so a new command needs no count changed. A
// row whose function is nullptr names none to run, so code that calls commands through the table
// has to test for that first.
constexpr std::array kCommands {
    // "General"
    CommandRow { CommandId::ReadPatterns, CommandMenu::General, false, "&Leer patrones",
        "Carga un fichero de patrones en memoria", {}, ToolbarImage::None, ReadPatternsCommand,
        Availability::BetweenRuns },
    CommandRow { CommandId::ReadWeights, CommandMenu::General, false, "L&eer pesos", {}, {},
        ToolbarImage::None, ReadWeightsCommand, Availability::BetweenRuns },
    CommandRow { CommandId::PrintSetup, CommandMenu::General, true, "&Iniciar impresora",
        "Inicia los parámetros de la impresora", {}, ToolbarImage::None, nullptr,
        Availability::Always },
    CommandRow { CommandId::Print, CommandMenu::General, false, "I&mprimir",
        "Imprime la representación activa", "Ctrl+P", ToolbarImage::Printer, nullptr,
        Availability::Always },
    CommandRow { CommandId::Exit, CommandMenu::General, true, "&Salir", "Abandona la aplicación",
        {}, ToolbarImage::None, nullptr, Availability::Always },
    // "SOFM" and its "Aprendizaje"
    CommandRow { CommandId::Recall, CommandMenu::Sofm, false, "&Recuerdo",
        "Efectúa una operación de recall sobre un mapa entrenado", {}, ToolbarImage::None,
        RecallCommand, Availability::BetweenRuns },
    CommandRow { CommandId::RandomWeights, CommandMenu::Learning, false, "&Pesos aleatorios",
        "Parte de un conjunto de pesos aleatorios", {}, ToolbarImage::None, RandomWeightsCommand,
        Availability::Idle },
    CommandRow { CommandId::TrainedFile, CommandMenu::Learning, false, "&Fichero entrenado",
        "Inicia el entrenamiento a partir de un fichero de pesos entrenados", {},
        ToolbarImage::None, TrainedFileCommand, Availability::Idle },
    // "Pesos"
    CommandRow { CommandId::SaveWeights, CommandMenu::Weights, false, "&Grabar pesos",
        "Graba en disco los pesos guardados en memoria", {}, ToolbarImage::None, SaveWeightsCommand,
        Availability::Always },
    CommandRow { CommandId::ExportWeights, CommandMenu::Weights, false,
        "Grabar &pesos como patrones", "Graba los pesos de un mapa como patrones de entrada", {},
        ToolbarImage::None, ExportWeightsCommand, Availability::Always },
    CommandRow { CommandId::Analysis, CommandMenu::Weights, true, "&Análisis",
        "Representa un mapa de intensidades para cada peso", {}, ToolbarImage::None,
        AnalysisCommand, Availability::Idle },
    // "Vista"
    CommandRow { CommandId::ToggleToolBar, CommandMenu::View, false, "Barra de &Herramientas",
        "Muestra/oculta la barra de herramientas", {}, ToolbarImage::None, nullptr,
        Availability::Always },
    CommandRow { CommandId::ToggleStatusBar, CommandMenu::View, false, "Barra de &Estado",
        "Muestra/oculta la barra de estado", {}, ToolbarImage::None, nullptr,
        Availability::Always },
    // "Herramientas"
    CommandRow { CommandId::UMatrix, CommandMenu::Tools, false, "Matriz &U",
        "Representa la distancia de cada neurona a sus vecinas: las fronteras entre grupos", {},
        ToolbarImage::None, UMatrixCommand, Availability::Idle },
    CommandRow { CommandId::HitMap, CommandMenu::Tools, false, "Mapa de &aciertos",
        "Representa cuántos patrones gana cada neurona", {}, ToolbarImage::None, HitMapCommand,
        Availability::Idle },
    CommandRow { CommandId::PatternLabels, CommandMenu::Tools, false, "&Etiquetas de patrones...",
        "Lee los nombres de los patrones de un fichero de etiquetas", {}, ToolbarImage::None,
        PatternLabelsCommand, Availability::Idle },
    CommandRow { CommandId::ImportData, CommandMenu::Tools, false, "Importar &datos...",
        "Importa la tabla de una hoja de cálculo (CSV) como patrones, con sus tipos y nombres", {},
        ToolbarImage::None, ImportDataCommand, Availability::BetweenRuns },
    CommandRow { CommandId::LearningCurve, CommandMenu::Tools, true, "&Curva de aprendizaje",
        "Muestra u oculta la curva de aprendizaje del mapa: los dos errores en cada iteración", {},
        ToolbarImage::None, nullptr, Availability::Always },
    CommandRow { CommandId::RunHistory, CommandMenu::Tools, false, "&Historia del entrenamiento",
        "Muestra u oculta la historia del entrenamiento: el mapa en cada refresco, para volver a "
        "verlo, y la velocidad de los entrenamientos",
        {}, ToolbarImage::None, nullptr, Availability::Always },
    CommandRow { CommandId::SaveAnimation, CommandMenu::Tools, false, "Guardar animación (&GIF)...",
        "Graba la historia del entrenamiento como una animación GIF: el mapa en cada refresco, "
        "como lo dibujó la ventana",
        {}, ToolbarImage::None, nullptr, Availability::Idle },
    // The report is there when the analysis is.
    CommandRow { CommandId::PracticeReport, CommandMenu::Tools, false, "&Informe de la práctica...",
        "Graba en PDF el informe del mapa: sus ficheros, su calendario, sus errores y sus "
        "presentaciones",
        {}, ToolbarImage::None, nullptr, Availability::Idle },
    // For those who do not see the map, or not all its colours.
    CommandRow { CommandId::DescribeMap, CommandMenu::Tools, true, "Describir el &mapa",
        "Muestra u oculta el mapa en palabras: su título, sus textos y cada neurona con sus "
        "patrones, para leerlo, copiarlo u oírlo con un lector de pantalla",
        {}, ToolbarImage::None, nullptr, Availability::Always },
    CommandRow { CommandId::DistinctPalette, CommandMenu::Tools, false, "&Paleta para daltonismo",
        "Usa colores de los tipos que se distinguen con cualquier visión del color, y escribe "
        "la letra del tipo junto a cada número de la actividad máxima",
        {}, ToolbarImage::None, nullptr, Availability::Always },
    // F1 as well; the window's own, so that it opens with nothing in memory and during a run.
    CommandRow { CommandId::UserGuide, CommandMenu::Tools, true, "Guía del u&suario",
        "Muestra la guía del usuario: cómo se hace una práctica y qué significa cada presentación",
        {}, ToolbarImage::None, nullptr, Availability::Always },
    // "Ayuda"
    CommandRow { CommandId::About, CommandMenu::Help, false, "&Sobre NALVOR...", {}, {},
        ToolbarImage::QuestionMark, nullptr, Availability::Always },
    // The toolbar alone. The keys are set explicitly so that Qt's standard New and Open never
    // take them; the refresh and the parameters have keys too, so that the keyboard reaches
    // every command.
    CommandRow { CommandId::Abort, CommandMenu::None, false, {}, "Finaliza el proceso", "Ctrl+N",
        ToolbarImage::OpenHand, AbortCommand, Availability::DuringRun },
    CommandRow { CommandId::Refresh, CommandMenu::None, false, {},
        "Produce una actualización de la pantalla de entrenamiento", "Ctrl+R", ToolbarImage::Sheet,
        RefreshCommand, Availability::DuringTraining },
    CommandRow { CommandId::Sound, CommandMenu::None, false, {}, "Activa/desactiva la señal sonora",
        "Ctrl+O", ToolbarImage::MusicalNote, SoundCommand, Availability::Always },
    CommandRow { CommandId::ParametersOrNext, CommandMenu::None, false, {},
        "Cambia los parametros de aprendizaje/representa siguiente patrón", "Ctrl+M",
        ToolbarImage::RedFrame, ParametersOrNextCommand, Availability::DuringRun },
};

// Turns a row's availability into a yes or no for one run state. The groups overlap: kRunRequested
// belongs to BetweenRuns, DuringRun and DuringTraining alike. In that state patterns can still be
// read while Abort and Refresh already work, but RandomWeights, which needs Idle, is refused.
bool Available(Availability availability, int runState)
{
    switch (availability) {
    case Availability::Always:
        return true;
    // The narrowest group: its commands are refused from the moment a run is requested, not only
    // once it trains.
    case Availability::Idle:
        return runState == kRunIdle;
    // A run that is requested but not yet training or recalling still counts, so reading patterns
    // or weights, recalling and importing data stay open until the state moves on.
    case Availability::BetweenRuns:
        return runState == kRunIdle || runState == kRunRequested;
    // Covers recall as well as training, so Abort and ParametersOrNext work in both; the latter's
    // text names both uses, changing the parameters and showing the next pattern.
    case Availability::DuringRun:
        return runState == kRunRequested || runState == kRunTraining || runState == kRunRecall;
    // DuringRun without recall: Refresh updates the training screen, so it is refused while
    // patterns are being recalled.
    case Availability::DuringTraining:
        return runState == kRunRequested || runState == kRunTraining;
    }
    // Reached only by a value with no case above, which makes the command unavailable. Since the
    // switch has no default label, a compiler that checks enum switches can warn when a new
    // enumerator lacks its case.
    return false;
}

} // namespace

// A view of the table, not a copy: the rows are constant and last as long as the program, so the
// span may be kept.
std::span<const CommandRow> Commands() { return kCommands; }

// Searches the table from the start, so if two rows shared an id the first would win. The pointer
// leads into the constant table: it stays valid, and the caller does not free it.
const CommandRow* CommandOf(CommandId command)
{
    const auto* const row = std::find_if(kCommands.begin(), kCommands.end(),
        [command](const CommandRow& candidate) { return candidate.id == command; });
    // An id without a row gives null, which callers must test before they read the row.
    return row != kCommands.end() ? &*row : nullptr;
}

// Finds the command's row, then asks Available about the state. In kRunRecall, for example, Abort
// gives true because its row says DuringRun, while Refresh gives false because its row says
// DuringTraining.
bool CommandAvailable(CommandId command, int runState)
{
    const CommandRow* row = CommandOf(command);
    // The null test comes first and cuts the expression short, so a command without a row is
    // simply unavailable and its availability is not read.
    return row != nullptr && Available(row->availability, runState);
}

} // namespace nalvor
