// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

struct CliIo;

struct ParsedCommand;

// What each kind of saved file says when it cannot be saved.
inline constexpr std::string_view kCannotSaveCurve = "No se puede grabar la curva de aprendizaje";
inline constexpr std::string_view kCannotSaveImage = "No se puede grabar la imagen";
inline constexpr std::string_view kCannotSaveReport = "No se puede grabar el informe";
inline constexpr std::string_view kCannotSaveTable = "No se puede grabar la tabla";

// A file an order saves, when it was asked for, and the message of its failure.
struct SavedFile
{
    std::optional<std::string_view> path;
    std::string_view cannotSave;
};

// Whether a saved file is one of the files the order reads, compared by device and inode, so
// that a link or another spelling of the name is caught too; reports the first one with its
// message. Standard input and output ("-") are no file.
bool SavesOverAnInput(const std::vector<std::optional<std::string_view>>& inputs,
    std::initializer_list<SavedFile> saved, const CliIo& io);

// The message for options of which more than one asks for standard output ("-"), as the
// options are given; empty when at most one does. A --json switch among them asks for it too.
std::string StandardOutputTwice(
    const ParsedCommand& command, std::initializer_list<std::string_view> options);

// A file an order reads, when it was asked for, by the name its syntax gives it.
struct ReadFile
{
    std::string_view name; // "PATRONES", "--curve"
    std::optional<std::string_view> path;
};

// The message for files of which more than one is standard input ("-"), which can be read
// only once; empty when at most one is.
std::string StandardInputTwice(std::initializer_list<ReadFile> read);

} // namespace nalvor
