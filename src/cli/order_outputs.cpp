// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/order_outputs.h"

#include "cli/cli_io.h"
#include "cli/map_files.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/file_path.h"
#include "files/file_set.h"
#include "files/file_sink.h"
#include "files/map_save.h"
#include "files/replace_file.h"
#include "files/weight_file.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

namespace nalvor {

// Collects the finished texts of several outputs and saves them together. Callers add each output
// with the message for a failed save and then call Save, which replaces the ordinary files as one
// set and only afterwards writes those that go in place, standard output among them. A failure in
// the set therefore ends the save before anything is written in place.
void OrderOutputs::Add(std::string path, std::string content, std::string_view cannotSave)
{
    m_outputs.push_back({ std::move(path), std::move(content), std::string(cannotSave) });
}

bool OrderOutputs::AddWeights(const Simulator& sim, std::string path)
{
    // WeightFileText returns only a text, so dimensions that cannot be saved are refused here,
    // before anything is queued.
    if (!SavableDimensions(sim.state)) {
        ReportFailure(m_io, path == kStandardStream ? "salida estándar" : path,
            ErrorMessage(kErrCannotWriteWeights));
        return false;
    }
    Add(std::move(path), WeightFileText(sim), ErrorMessage(kErrCannotWriteWeights));
    return true;
}

bool OrderOutputs::Save()
{
    FileSet set;
    // The pointers lead into m_outputs, which must not grow or shrink while Save runs.
    std::vector<const Output*> inPlace;
    for (const Output& output : m_outputs) {
        if (output.path == kStandardStream || WrittenInPlace(PathFromUtf8(output.path))) {
            inPlace.push_back(&output);
        } else {
            set.Replace(PathFromUtf8(output.path), output.content);
        }
    }
    DiskFileSink disk;
    if (!set.Save(disk)) {
        // The set names the output that failed by the path it was given.
        const auto failed =
            std::find_if(m_outputs.begin(), m_outputs.end(), [&set](const Output& output) {
                // The set knows converted paths, so each output's path is converted the same way
                // before comparing.
                return PathFromUtf8(output.path) == set.FailedTarget();
            });
        // If no path matches, the first output lends its name and message.
        const Output& named = failed != m_outputs.end() ? *failed : m_outputs.front();
        ReportFailure(m_io, named.path, WithLastSaveReason(named.cannotSave));
        return false;
    }
    // These are written one by one in the order added; a failure stops the loop, and what was
    // written before it stays.
    for (const Output* output : inPlace) {
        // A failed write to standard output is reported once standard output is finished.
        if (output->path == kStandardStream) {
            m_io.out << output->content << std::flush;
        } else if (!ReplaceFile(PathFromUtf8(output->path), output->content, disk)) {
            ReportFailure(m_io, output->path, WithLastSaveReason(output->cannotSave));
            return false;
        }
    }
    return true;
}

} // namespace nalvor
