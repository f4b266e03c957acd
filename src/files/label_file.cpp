// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/label_file.h"

#include "core/limits.h"
#include "core/pattern_labels.h"
#include "core/shown_text.h"
#include "core/simulator.h"
#include "core/utf8_text.h"
#include "files/file_path.h"
#include "files/import/text_encoding.h"
#include "files/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <istream>
#include <string_view>

namespace nalvor {

namespace {

// Reads pattern names from a tab-separated text file into the simulator's labels. LoadLabels takes
// the lines from a LineReader, checks each one and collects the names by pattern number, handing
// them over only if the whole stream was read without error. The ReadLabels overloads wrap it: one
// opens the path and passes the stream to the other, which ties the names to the pattern file in
// memory and replaces the simulator's labels on success.
bool Blank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

LabelFileResult Malformed(int line, std::string_view reason)
{
    return { line,
        "Línea " + std::to_string(line) + " del fichero de etiquetas: " + std::string(reason) };
}

// The number before the first tab, when it is a pattern number; 0 otherwise.
int PatternNumber(std::string_view field)
{
    // from_chars accepts a minus sign, so digits are checked first and "-3" is refused. "007"
    // passes as 7, while "0" gives the same 0 as a bad field.
    if (field.empty()
        || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    // A number too long for an int makes from_chars report an error, so it is refused like one
    // above kMaxPatterns.
    return error == std::errc() && end == field.data() + field.size() && number <= kMaxPatterns
        ? number
        : 0;
}

} // namespace

LabelFileResult LoadLabels(PatternLabels& labels, std::istream& in)
{
    std::vector<std::string> names;
    std::string text;
    LineReader lines(in);
    while (lines.Next(text)) {
        const int line = lines.Number();
        const std::string_view rest(text);
        if (Blank(rest) || rest.front() == '#') {
            continue;
        }
        const std::size_t tab = rest.find('\t');
        const int number = PatternNumber(rest.substr(0, tab));
        if (number == 0) {
            return Malformed(line,
                "ha de empezar por el número del patrón, de 1 a " + std::to_string(kMaxPatterns)
                    + ", y un tabulador");
        }
        const std::string_view name =
            tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
        std::string own(name.substr(0, name.find('\t')));
        // A name written by an editor that saves Windows-1252, as Windows' Notepad once did,
        // is kept as the UTF-8 that every display and file of the program holds.
        if (FirstNonUtf8(own)) {
            own = Windows1252Text(own);
        }
        // Longer in UTF-8, it must still fit the line that a label file written from it holds.
        if (std::to_string(number).size() + 1 + own.size() > kMaxLineLength) {
            return Malformed(line,
                "el nombre, en UTF-8, pasa de los " + std::to_string(kMaxLineLength)
                    + " bytes de una línea");
        }
        if (Blank(own)) {
            return Malformed(line, "falta el nombre tras el tabulador");
        }
        // The displays and the tool's tables show the name as it is.
        if (WithoutControlBytes(own) != own) {
            return Malformed(line, "el nombre lleva un carácter de control");
        }
        const auto index = static_cast<std::size_t>(number - 1);
        names.resize(std::max(names.size(), index + 1));
        if (!names[index].empty()) {
            return Malformed(line, "el patrón " + std::to_string(number) + " ya tiene nombre");
        }
        names[index] = own;
    }
    if (!lines.Stopped().empty()) {
        return Malformed(lines.Number(), lines.Stopped());
    }
    if (in.bad()) {
        return { 0, "No se puede leer el fichero de etiquetas", errno };
    }
    labels.names = std::move(names);
    return {};
}

LabelFileResult ReadLabels(Simulator& sim, const std::string& path)
{
    std::ifstream in;
    if (!OpenForReading(in, path)) {
        return { 0, "El fichero de etiquetas no existe", errno };
    }
    return ReadLabels(sim, in, path);
}

LabelFileResult ReadLabels(Simulator& sim, std::istream& in, const std::string& name)
{
    PatternLabels read;
    LabelFileResult result = LoadLabels(read, in);
    if (result.Ok()) {
        read.labelFile = name;
        read.patternFile = sim.state.inMemory.patternFile;
        // The component names come with the patterns, from the scaling file beside them.
        read.components = std::move(sim.labels.components);
        sim.labels = std::move(read);
    }
    return result;
}

std::string LabelFileBeside(const std::string& patternFile)
{
    const std::filesystem::path pattern = PathFromUtf8(patternFile);
    const std::filesystem::path labels =
        pattern.parent_path() / (pattern.stem().u8string() + u8"_labels.txt");
    const std::u8string text = labels.u8string();
    return { text.begin(), text.end() };
}

} // namespace nalvor
