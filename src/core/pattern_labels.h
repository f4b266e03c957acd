// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

// The names of the loaded patterns, read from a label file chosen for their pattern file.
struct PatternLabels
{
    std::string labelFile; // empty while no label file is chosen
    std::string patternFile; // the pattern file they name
    std::vector<std::string> names; // entry p: the name of pattern p, empty when it has none
    // The names of the pattern file's components in its order, from the scaling file beside it
    // when it was imported; empty when unknown.
    std::vector<std::string> components {};

    // Whether component k (from 0, in the pattern file's order) is a slot that an import added
    // only to pad the shape: it names every component of the table and pads after them.
    bool IsPadding(int k) const
    {
        return !components.empty() && k >= static_cast<int>(components.size());
    }

    // The name of pattern p, or an empty view.
    std::string_view NameOf(int p) const
    {
        return p >= 0 && p < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(p)]
                                                            : std::string_view();
    }
};

} // namespace nalvor
