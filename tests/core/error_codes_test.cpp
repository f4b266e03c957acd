// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "core/simulator_state.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// Checks SetErrorText against a table of codes and their Spanish messages. A known code must put
// its message in errorText and leave lastError alone; an unknown one must leave the old text, and
// both are returned as given. The table also fixes the length of the longest message, so changing
// a message means changing kTable as well.
struct MessageCase
{
    int code;
    const char* message;
};

// Two separate ranges, 101 to 121 and 200 to 204; the texts are compared byte for byte, accents
// and final points included.
constexpr MessageCase kTable[] = {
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
};

TEST(ErrorCodes, EveryCodeOfTheTableSetsItsMessage)
{
    for (const MessageCase& entry : kTable) {
        SCOPED_TRACE(entry.code);
        // A new state for each entry, so a message left by the previous code cannot pass for this
        // one.
        SimulatorState state;
        // A value that is no code of the table, so any write to lastError would show.
        state.lastError = 77;
        EXPECT_EQ(SetErrorText(state, entry.code), entry.code);
        EXPECT_EQ(state.errorText, entry.message);
        EXPECT_EQ(state.lastError, 77) << "SetErrorText never touches lastError";
    }
}

TEST(ErrorCodes, UnknownCodesLeaveTheTextAsItWas)
{
    // Takes the neighbours just outside both ranges (100, 122, 199, 205), one code in the gap,
    // zero and a negative.
    for (int code : { 0, 100, 122, 150, 199, 205, -1 }) {
        SCOPED_TRACE(code);
        SimulatorState state;
        state.errorText = "previo";
        EXPECT_EQ(SetErrorText(state, code), code);
        EXPECT_EQ(state.errorText, "previo");
    }
}

TEST(ErrorCodes, LongestMessageHas74Characters)
{
    // Counted in characters, not UTF-8 bytes.
    std::size_t longest = 0;
    for (const MessageCase& entry : kTable) {
        std::size_t characters = 0;
        for (const char* c = entry.message; *c != '\0'; ++c) {
            // UTF-8 continuation bytes have the top bits 10 and are skipped: á is C3 A1, and only
            // C3 is counted.
            characters += (static_cast<unsigned char>(*c) & 0xC0U) != 0x80U ? 1U : 0U;
        }
        longest = std::max(longest, characters);
    }
    // Reached by message 202, which takes 75 bytes because its ó needs two.
    EXPECT_EQ(longest, 74U);
}

} // namespace
} // namespace nalvor
