// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/shell_texts.h"

namespace nalvor {

// Maps a command to its Spanish menu text and to its longer prompt, through two independent
// switches. Both return views of string literals, which live as long as the program, so callers
// own and free nothing. A command without a case gets an empty view, and the two switches do not
// cover the same commands: a new command needs a case in each one where it should have text.
std::string_view CommandMenuText(CommandId command)
{
    switch (command) {
    case CommandId::ReadPatterns:
        // The ampersand marks the letter after it as the mnemonic, here L; the next item therefore
        // uses its second letter, e.
        return "&Leer patrones";
    case CommandId::ReadWeights:
        return "L&eer pesos";
    case CommandId::Recall:
        return "&Recuerdo";
    case CommandId::RandomWeights:
        return "&Pesos aleatorios";
    case CommandId::TrainedFile:
        return "&Fichero entrenado";
    case CommandId::SaveWeights:
        return "&Grabar pesos";
    case CommandId::ExportWeights:
        return "Grabar &pesos como patrones";
    case CommandId::Analysis:
        return "&Análisis";
    case CommandId::PrintSetup:
        return "&Iniciar impresora";
    case CommandId::Print:
        return "I&mprimir";
    case CommandId::Exit:
        return "&Salir";
    case CommandId::About:
        return "&Sobre NALVOR...";
    case CommandId::ToggleToolBar:
        return "Barra de &Herramientas";
    case CommandId::ToggleStatusBar:
        return "Barra de &Estado";
    default:
        // The items of the tools menu end here too, since their texts stand in that menu's own
        // table.
        return {};
    }
}

// Plain sentences without mnemonics, so an ampersand has no place in them.
std::string_view CommandPrompt(CommandId command)
{
    switch (command) {
    case CommandId::ReadPatterns:
        return "Carga un fichero de patrones en memoria";
    case CommandId::Recall:
        return "Efectúa una operación de recall sobre un mapa entrenado";
    case CommandId::RandomWeights:
        return "Parte de un conjunto de pesos aleatorios";
    case CommandId::TrainedFile:
        return "Inicia el entrenamiento a partir de un fichero de pesos entrenados";
    case CommandId::SaveWeights:
        return "Graba en disco los pesos guardados en memoria";
    case CommandId::ExportWeights:
        return "Graba los pesos de un mapa como patrones de entrada";
    case CommandId::Analysis:
        return "Representa un mapa de intensidades para cada peso";
    case CommandId::UMatrix:
        return "Representa la distancia de cada neurona a sus vecinas: las fronteras entre grupos";
    case CommandId::HitMap:
        return "Representa cuántos patrones gana cada neurona";
    case CommandId::PatternLabels:
        return "Lee los nombres de los patrones de un fichero de etiquetas";
    case CommandId::Abort:
        return "Finaliza el proceso";
    case CommandId::Refresh:
        return "Produce una actualización de la pantalla de entrenamiento";
    case CommandId::Sound:
        return "Activa/desactiva la señal sonora";
    case CommandId::ParametersOrNext:
        // Names two actions because the command shows the next pattern during a recall and opens
        // the parameters dialog otherwise.
        return "Cambia los parametros de aprendizaje/representa siguiente patrón";
    case CommandId::PrintSetup:
        return "Inicia los parámetros de la impresora";
    case CommandId::Print:
        return "Imprime la representación activa";
    case CommandId::Exit:
        return "Abandona la aplicación";
    case CommandId::ToggleToolBar:
        return "Muestra/oculta la barra de herramientas";
    case CommandId::ToggleStatusBar:
        return "Muestra/oculta la barra de estado";
    default:
        // ReadWeights and About have a menu text but no prompt, so they arrive here.
        return {};
    }
}

} // namespace nalvor
