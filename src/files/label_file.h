// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

namespace nalvor {

struct Simulator;
struct PatternLabels;

// Why a label file was refused; an empty message when it was read.
struct LabelFileResult
{
    int line = 0; // the malformed line, from 1; 0 when the file itself could not be read
    std::string message;
    int systemError = 0; // the errno of a file that could not be opened or read

    bool Ok() const { return message.empty(); }
};

// Lines "NUMBER<TAB>NAME[<TAB>anything]", NUMBER from 1 as the displays show it, a NAME that is
// not UTF-8 read as Windows-1252; lines that start with '#' and blank lines are skipped. Fills
// labels only when every line is sound; reading stops at a line or a number of lines beyond those
// of the other text files.
LabelFileResult LoadLabels(PatternLabels& labels, std::istream& in);

// Reads the label file at the UTF-8 path for the loaded pattern file, keeping the component
// names read with the patterns; a refused file leaves the labels held before.
LabelFileResult ReadLabels(Simulator& sim, const std::string& path);
// The same for a label file already open, known by that name.
LabelFileResult ReadLabels(Simulator& sim, std::istream& in, const std::string& name);

// Where a pattern file keeps its labels: "<stem>_labels.txt" beside it.
std::string LabelFileBeside(const std::string& patternFile);

} // namespace nalvor
