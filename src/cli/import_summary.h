// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string_view>

namespace nalvor {

struct ImportFiles;
struct ImportResult;
struct ImportTable;

// What an import found and wrote: encoding, delimiter, decimal separator, rows, components,
// types with their counts, missing cells, scaling and files; as lines of text or as a JSON
// document. The document is written only when every text in it is UTF-8, as JSON must be.
void WriteImportSummary(const ImportTable& table, const ImportResult& result,
    const ImportFiles& files, std::ostream& out);
[[nodiscard]] bool WriteImportJson(const ImportTable& table, const ImportResult& result,
    const ImportFiles& files, std::ostream& out);

// Why the document was not written.
inline constexpr std::string_view kJsonNotUtf8 =
    "la salida --json solo puede llevar textos en UTF-8 y un nombre de fichero no lo está: "
    "no se ha grabado nada; cambie el nombre o deje --json";

} // namespace nalvor
