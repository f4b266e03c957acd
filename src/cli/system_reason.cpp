// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/system_reason.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

namespace nalvor {

namespace {

// The reasons a file can fail to open, be written or be closed, worded as the C library's own
// Spanish messages.
constexpr std::array<std::pair<int, std::string_view>, 22> kReasons { {
    { EPERM, "Operación no permitida" },
    { ENOENT, "No existe el fichero o el directorio" },
    { EIO, "Error de entrada/salida" },
    { ENXIO, "No existe el dispositivo o la dirección" },
    { EACCES, "Permiso denegado" },
    { EBUSY, "Dispositivo o recurso ocupado" },
    { EEXIST, "El fichero ya existe" },
    { ENODEV, "No existe tal dispositivo" },
    { ENOTDIR, "No es un directorio" },
    { EISDIR, "Es un directorio" },
    { EINVAL, "Argumento inválido" },
    { ENFILE, "Demasiados ficheros abiertos en el sistema" },
    { EMFILE, "Demasiados ficheros abiertos" },
    { ETXTBSY, "Fichero de texto ocupado" },
    { EFBIG, "Fichero demasiado grande" },
    { ENOSPC, "No queda espacio en el dispositivo" },
    { EROFS, "Sistema de ficheros de sólo lectura" },
    { EPIPE, "Tubería rota" },
    { ENAMETOOLONG, "Nombre de fichero demasiado largo" },
    { ELOOP, "Demasiados niveles de enlaces simbólicos" },
    { EDQUOT, "Se ha excedido la cuota de disco" },
    { ENOMEM, "No se puede asignar memoria" },
} };

} // namespace

// Looks the number up in kReasons instead of asking the C library, so the wording is Spanish
// whatever the process locale is. The declared size of the table has to match its entries: a spare
// slot would hold 0 with an empty text, and 0 would then match it.
std::string SystemReason(int errorNumber)
{
    const auto* found = std::find_if(kReasons.begin(), kReasons.end(),
        [errorNumber](const auto& entry) { return entry.first == errorNumber; });
    // A number outside the table still gives a text that can be looked up: 0 becomes "error 0 del
    // sistema". The found text is made a std::string explicitly because both branches need a
    // common type.
    return found == kReasons.end() ? "error " + std::to_string(errorNumber) + " del sistema"
                                   : std::string(found->second);
}

} // namespace nalvor
