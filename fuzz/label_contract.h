// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"
#include "core/pattern_labels.h"
#include "core/shown_text.h"
#include "files/label_file.h"
#include "line_contract.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor::fuzz {

// A label file is read whole or refused at a line with the labels held before left alone; the
// names read are sound ones, which read the same once written back as a label file.
inline std::string LabelReaderBreach(std::string_view bytes)
{
    const std::vector<std::string> before { "", "antes" };
    PatternLabels labels;
    labels.names = before;
    std::istringstream in { std::string(bytes) };
    const LabelFileResult result = LoadLabels(labels, in);
    if (!result.Ok()) {
        if (labels.names != before) {
            return "a refused label file changed the labels";
        }
        return RefusalBreach(result.message,
            "Línea " + std::to_string(result.line) + " del fichero de etiquetas: ", result.line,
            bytes);
    }
    if (labels.names.size() > static_cast<std::size_t>(kMaxPatterns)) {
        return "more names than patterns: " + std::to_string(labels.names.size());
    }
    std::string written;
    for (std::size_t p = 0; p < labels.names.size(); ++p) {
        const std::string& name = labels.names[p];
        if (name.empty()) {
            continue;
        }
        if (WithoutControlBytes(name) != name || name.find_first_not_of(' ') == std::string::npos) {
            return "pattern " + std::to_string(p + 1) + " has a name no label file can hold";
        }
        written += std::to_string(p + 1) + '\t' + name + '\n';
    }
    PatternLabels again;
    std::istringstream back(written);
    if (!LoadLabels(again, back).Ok() || again.names != labels.names) {
        return "the names written back read as other names";
    }
    return {};
}

} // namespace nalvor::fuzz
