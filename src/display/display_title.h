// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nalvor {

struct SimulatorState;
class DrawSurface;

// A display's title line: its words, then the path of its file.
struct TitleLine
{
    std::string_view words;
    std::string path;

    std::string Text() const { return std::string(words) + path; }
};

// The title line that each display writes at its top.
TitleLine TrainingTitle(const SimulatorState& state);
TitleLine RecallTitle(const SimulatorState& state);
TitleLine ActivityTitle(const SimulatorState& state);
TitleLine AnalysisTitle(const SimulatorState& state);
TitleLine UMatrixTitle(const SimulatorState& state);
TitleLine HitMapTitle(const SimulatorState& state);

// The whole title of the display that displayMode selects; empty for a mode that draws nothing.
std::string DisplayTitle(const SimulatorState& state);

// The path whole when it fits; otherwise "…" and the longest end of it, from a folder
// separator on, that fits, down to "…/" and the file name; when even that is too wide, "…" and
// the longest end of the file name that fits, from a letter on; "…" alone when none does.
std::string ShortenedPath(std::string_view path, const std::function<bool(std::string_view)>& fits);

// The title at (10, 10) in the current font, its path shortened so that the whole line ends
// inside the logical space where it can.
void DrawTitle(DrawSurface& surface, const TitleLine& title);

} // namespace nalvor
