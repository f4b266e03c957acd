// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/system_reason.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// Reasons that reading and saving meet on standard streams, pipes, other disks and network
// folders, in the C library's Spanish words, whatever locales the machine has.
TEST(SystemReason, GivesTheCLibrarysSpanishWordsAndANumberItDoesNotKnow)
{
    struct Case
    {
        int error;
        const char* reason;
    };
    const Case cases[] = {
        { EBADF, "Descriptor de fichero erróneo" },
        { EINTR, "Llamada al sistema interrumpida" },
        { EAGAIN, "Recurso no disponible temporalmente" },
        { ESPIPE, "Desplazamiento ilegal" },
        { EXDEV, "Enlace cruzado entre dispositivos no permitido" },
        { ENOTEMPTY, "El directorio no está vacío" },
        { EOVERFLOW, "Valor demasiado grande para el tipo de datos definido" },
        { ETIMEDOUT, "Expiró el tiempo de conexión" },
        { ESTALE, "`handle' de fichero en desuso" },
        { ENOTSUP, "La operación no está soportada" },
        { EOPNOTSUPP, "La operación no está soportada" },
        { ECONNRESET, "Conexión reinicializada por la máquina remota" },
        { ENOTCONN, "El otro extremo de la conexión no está conectado" },
        { ENOMEDIUM, "No se ha encontrado el medio" },
        { EACCES, "Permiso denegado" },
        { 4095, "Error desconocido 4095" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SystemReason(c.error), c.reason);
    }
}

} // namespace
} // namespace nalvor
