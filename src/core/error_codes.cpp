// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"

#include "core/simulator_state.h"

#include <algorithm>
#include <array>
#include <utility>

namespace nalvor {

namespace {

// The size is written out, so a new row needs a new count: with too small a count the table
// doesn't compile, and with too large a one the spare entries become code 0 with an empty message.
constexpr std::array<std::pair<int, std::string_view>, 26> kMessages { {
    { 101, "El fichero de pesos no existe" },
    { 102, "El fichero de datos no existe" },
    { 103, "Excesivas componentes de entrada para mapas" },
    { 104, "Demasiados patrones de entrada para mapas" },
    { 105, "Parámetros erróneos" },
    { 106, "Parámetros de aprendizaje fuera de límites" },
    { 107, "Factores de discriminación erróneos" },
    { 108, "No se pueden grabar los pesos del mapa" },
    { 109, "La dimensión del mapa supera los límites" },
    { 110, "No se pueden leer los pesos del rival" },
    { 111, "No se pueden leer los patrones del rival" },
    { 112, "Excesivas componentes de entrada para rival" },
    { 113, "Demasiados patrones de entrada para rival" },
    { 114, "No se pueden grabar los pesos del rival en fichero" },
    { 115, "No se puede acceder al fichero de datos eléctricos" },
    { 116, "Error de acceso a ficheros temporales" },
    { 117, "Error creando grupos estacionales" },
    { 118, "No se pueden abrir los ficheros intermedios *.dat" },
    { 119, "El fichero de datos está incompleto o dañado" },
    { 120, "El fichero de pesos está incompleto o dañado" },
    { 121, "Las dimensiones de entrada de los pesos y de los patrones no coinciden" },
    { 200, "La tarjeta ya estaba configurada" },
    { 201, "No se pudo abrir el fichero RBT de configuración del controlador." },
    { 202, "No se pudo abrir el fichero RBT de configuración del procesador elemental." },
    { 203, "Error al intentar configurar la tarjeta coprocesadora." },
    { 204, "Tarjeta configurada correctamente" },
} };

} // namespace

// The view points into a string literal, so it stays valid for the whole program and needs no
// copy.
std::string_view ErrorMessage(int code)
{
    const auto* found = std::find_if(kMessages.begin(), kMessages.end(),
        [code](const auto& entry) { return entry.first == code; });
    return found == kMessages.end() ? std::string_view {} : found->second;
}

// Returning the code lets a caller record the message and pass the code on in one statement.
// lastError is not touched here.
int SetErrorText(SimulatorState& state, int code)
{
    const std::string_view message = ErrorMessage(code);
    // kOk is not in the table, so a success does not clear the text: an earlier message stays
    // until another known code replaces it.
    if (!message.empty()) {
        state.errorText = message;
    }
    return code;
}

} // namespace nalvor
