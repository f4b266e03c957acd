// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace nalvor {

// A file the user opens, copied into the module's own file system under its name, so that the
// readers read it and their messages name it as the user knows it. Unless kept, the copy is
// undone when the stage ends: a refused file leaves the one read before under that name.
class StagedFile
{
public:
    StagedFile(std::string name, const std::string& text);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void Keep() { m_kept = true; }

private:
    std::string m_name;
    std::optional<std::string> m_before;
    bool m_kept = false;
};

} // namespace nalvor
