// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/display_title.h"

#include "core/simulator_state.h"
#include "display/display_table.h"
#include "display/draw_surface.h"

namespace nalvor {

namespace {

constexpr std::string_view kEllipsis = "…";
constexpr int kTitleX = 10;
constexpr int kTitleY = 10;

} // namespace

TitleLine TrainingTitle(const SimulatorState& state)
{
    return { state.runState != kRunIdle ? "ENTRENAMIENTO MAPA AUTOORGANIZADO: FICHERO "
                                        : "PRESENTACION MAPA AUTOORGANIZADO: FICHERO ",
        state.patternFile };
}

TitleLine RecallTitle(const SimulatorState& state)
{
    return { "RECUERDO PATRON A PATRON: ", state.currentFile };
}

TitleLine ActivityTitle(const SimulatorState& state)
{
    return { "MAXIMAS ACTIVIDADES: FICHERO ", state.patternFile };
}

TitleLine AnalysisTitle(const SimulatorState& state)
{
    return { "ANALISIS DE PESOS: FICHERO ", state.currentFile };
}

// The U-matrix and the hit map name the files whose data they show, not the last dialog's.
TitleLine UMatrixTitle(const SimulatorState& state)
{
    const std::string& file = state.inMemory.weightFile;
    return file.empty() ? TitleLine { "MATRIZ U: MAPA SIN GRABAR", "" }
                        : TitleLine { "MATRIZ U: FICHERO ", file };
}

TitleLine HitMapTitle(const SimulatorState& state)
{
    return { "MAPA DE ACIERTOS: FICHERO ", state.inMemory.patternFile };
}

std::string DisplayTitle(const SimulatorState& state)
{
    const DisplayRow* display = DisplayOf(state.displayMode);
    return display != nullptr ? display->title(state).Text() : std::string();
}

std::string ShortenedPath(std::string_view path, const std::function<bool(std::string_view)>& fits)
{
    if (fits(path)) {
        return std::string(path);
    }
    const std::size_t fileName = path.rfind('/');
    if (fileName != std::string_view::npos && fileName != 0) {
        // The separator at the start of an absolute path would keep it all.
        for (std::size_t cut = path.find('/', 1); cut <= fileName; cut = path.find('/', cut + 1)) {
            std::string shortened = std::string(kEllipsis) + std::string(path.substr(cut));
            if (fits(shortened)) {
                return shortened;
            }
        }
    }
    // Even the file name is too wide: its end, from a letter on, so that nothing is cut at the
    // edge of the view.
    for (std::size_t cut = fileName == std::string_view::npos ? 1 : fileName + 1; cut < path.size();
         ++cut) {
        const bool letterStart = (static_cast<unsigned char>(path[cut]) & 0xC0U) != 0x80U;
        std::string shortened = std::string(kEllipsis) + std::string(path.substr(cut));
        if (letterStart && fits(shortened)) {
            return shortened;
        }
    }
    return std::string(kEllipsis);
}

void DrawTitle(DrawSurface& surface, const TitleLine& title)
{
    const auto fits = [&](std::string_view path) {
        return kTitleX + surface.TextWidth(std::string(title.words) + std::string(path))
            <= kLogicalWidth;
    };
    surface.DrawText(kTitleX, kTitleY, std::string(title.words) + ShortenedPath(title.path, fits));
}

} // namespace nalvor
