// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/system_reason.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

namespace nalvor {

namespace {

// Every reason that opening, reading, writing, syncing, closing or renaming a file, a folder or
// a standard stream can give, on local disks, network and removable ones, pipes, terminals and
// sockets, worded as the C library's own Spanish messages. A table rather than the system's
// message: that needs a Spanish locale, which few machines install.
constexpr auto kReasons = std::to_array<std::pair<int, std::string_view>>({
    // Files and folders
    { ENOENT, "No existe el fichero o el directorio" },
    { ENOTDIR, "No es un directorio" },
    { EISDIR, "Es un directorio" },
    { EEXIST, "El fichero ya existe" },
    { ENOTEMPTY, "El directorio no está vacío" },
    { EACCES, "Permiso denegado" },
    { EPERM, "Operación no permitida" },
    { EROFS, "Sistema de ficheros de sólo lectura" },
    { ETXTBSY, "El fichero de texto está ocupado" },
    { EBUSY, "Dispositivo o recurso ocupado" },
    { ENAMETOOLONG, "Nombre de fichero demasiado largo" },
    { ELOOP, "Demasiados niveles de enlaces simbólicos" },
    { EMLINK, "Demasiados enlaces" },
    { EXDEV, "Enlace cruzado entre dispositivos no permitido" },
    { EILSEQ, "El carácter multibyte o extendido está incompleto o es inválido" },
    { EFBIG, "Fichero demasiado grande" },
    { EOVERFLOW, "Valor demasiado grande para el tipo de datos definido" },
    { ENOSPC, "No queda espacio en el dispositivo" },
    { EDQUOT, "Se ha excedido la cuota de disco" },
    { EIO, "Error de entrada/salida" },
    { EUCLEAN, "La estructura necesita una limpieza" },
    { ENODATA, "No hay datos disponibles" },
    { ENOKEY, "La clave requerida no está disponible" },
    { EKEYREVOKED, "La clave ha sido revocada" },
    { EKEYEXPIRED, "La clave ha caducado" },
    // Descriptors, devices, pipes and terminals
    { EBADF, "Descriptor de fichero erróneo" },
    { EBADFD, "Descriptor de fichero en mal estado" },
    { EINVAL, "Argumento inválido" },
    { ESPIPE, "Desplazamiento ilegal" },
    { EPIPE, "Tubería rota" },
    { EAGAIN, "Recurso no disponible temporalmente" },
    { EINTR, "Llamada al sistema interrumpida" },
    { ENOTTY, "Función ioctl no apropiada para el dispositivo" },
    { ENXIO, "No existe el dispositivo o la dirección" },
    { ENODEV, "No existe el dispositivo" },
    { ENOMEDIUM, "No se ha encontrado el medio" },
    { EMEDIUMTYPE, "Tipo de medio erróneo" },
    { ENOTSUP, "La operación no está soportada" },
    { EOPNOTSUPP, "La operación no está soportada" },
    { ENOSYS, "Función no implementada" },
    { ECANCELED, "Operación cancelada" },
    // Network folders and sockets
    { ESTALE, "`handle' de fichero en desuso" },
    { ETIMEDOUT, "Expiró el tiempo de conexión" },
    { ECONNRESET, "Conexión reinicializada por la máquina remota" },
    { ECONNREFUSED, "Conexión rehusada" },
    { ECONNABORTED, "El programa provocó el fin de la conexión" },
    { ENOTCONN, "El otro extremo de la conexión no está conectado" },
    { ESHUTDOWN, "No se puede enviar tras la destrucción del punto de destino" },
    { EDESTADDRREQ, "Se debe especificar la dirección de destino" },
    { EMSGSIZE, "Mensaje demasiado largo" },
    { ENETDOWN, "La red no está activa" },
    { ENETUNREACH, "La red es inaccesible" },
    { ENETRESET, "La conexión de red se perdió al reinicializar" },
    { EHOSTDOWN, "El `host' no está operativo" },
    { EHOSTUNREACH, "No existe ninguna ruta hasta el `host'" },
    { ENOLINK, "El enlace se ha cortado" },
    { EREMOTEIO, "Error de E/S en la máquina remota" },
    { EPROTO, "Error de protocolo" },
    { ENOLCK, "No se pueden bloquear más ficheros" },
    // Resources
    { ENOMEM, "No se pudo asignar memoria" },
    { ENOBUFS, "No queda espacio para memoria intermedia" },
    { ENFILE, "Demasiados ficheros abiertos en el sistema" },
    { EMFILE, "Demasiados ficheros abiertos" },
    { EDEADLK, "Se ha evitado un bloqueo de recursos" },
    { ERANGE, "Resultado numérico fuera de rango" },
});

} // namespace

// Works from the number it is given and never reads errno, so a caller may save errno first and do
// other work before asking. 0 is not in the table and would read as "Error desconocido 0";
// WithSaveReason returns before that can happen.
std::string SystemReason(int errorNumber)
{
    // The first entry with the number wins. On Linux ENOTSUP and EOPNOTSUPP are the same number,
    // so the second of them is never reached, which does no harm while both carry the same words.
    // A switch would not compile with such a pair.
    const auto* found = std::find_if(kReasons.begin(), kReasons.end(),
        [errorNumber](const auto& entry) { return entry.first == errorNumber; });
    // The C library's words for a number it does not know.
    return found == kReasons.end() ? "Error desconocido " + std::to_string(errorNumber)
                                   : std::string(found->second);
}

// For operations in which no folder can be to blame. With the message "No se pudo abrir" and
// ENOENT the result is "No se pudo abrir: No existe el fichero o el directorio".
std::string WithSystemReason(std::string_view message, int errorNumber)
{
    // The empty path means that no folder refused, so both functions share one format and one
    // treatment of 0.
    return WithSaveReason(message, errorNumber, {});
}

// The parts are joined by ": " from the general to the particular. With the message "No se pudo
// guardar", EACCES and the folder /datos the result is "No se pudo guardar: no se puede escribir
// en la carpeta /datos: Permiso denegado".
std::string WithSaveReason(
    std::string_view message, int errorNumber, const std::filesystem::path& refusingFolder)
{
    std::string text(message);
    // 0 means that the system gave no reason, as ReplaceFile leaves errno in that case. The
    // message then stands alone, and a folder passed with it is not mentioned either.
    if (errorNumber == 0) {
        return text;
    }
    // An empty path adds nothing here, and the reason follows the message directly.
    if (!refusingFolder.empty()) {
        text += ": no se puede escribir en la carpeta " + refusingFolder.string();
    }
    return text + ": " + SystemReason(errorNumber);
}

} // namespace nalvor
