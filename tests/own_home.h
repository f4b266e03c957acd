// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace nalvor::test {

// A home, caches and runtime folder of their own inside a folder: what a program keeps for its
// user (settings, font caches, sockets) lands there, never in the caller's home, which may be
// unwritable, missing, or another user's.
class OwnHome
{
public:
    explicit OwnHome(const std::filesystem::path& folder)
        : m_folder(folder)
    {
        for (const char* sub : { "home/.cache", "home/.config", "home/.local/share", "runtime" }) {
            std::filesystem::create_directories(m_folder / sub);
        }
        // Programs refuse a runtime folder that others may enter.
        std::filesystem::permissions(m_folder / "runtime", std::filesystem::perms::owner_all);
    }

    // NAME=value settings that point a child there.
    std::vector<std::pair<std::string, std::string>> Settings() const
    {
        const std::filesystem::path home = m_folder / "home";
        return {
            { "HOME", home.string() },
            { "XDG_CACHE_HOME", (home / ".cache").string() },
            { "XDG_CONFIG_HOME", (home / ".config").string() },
            { "XDG_DATA_HOME", (home / ".local/share").string() },
            { "XDG_RUNTIME_DIR", (m_folder / "runtime").string() },
        };
    }

    // Points this process and every child it starts from now on there.
    void Enter() const
    {
        for (const auto& [name, value] : Settings()) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }

    // Makes everything in it the given user's, who may then write there; false if it cannot.
    bool HandTo(uid_t user, gid_t group) const
    {
        bool handed = ::chown(m_folder.c_str(), user, group) == 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder)) {
            handed = ::chown(entry.path().c_str(), user, group) == 0 && handed;
        }
        return handed;
    }

private:
    std::filesystem::path m_folder;
};

// A home of the test process's own for as long as it runs, which every child it starts
// inherits; removed at the end.
class ProcessHome
{
public:
    ProcessHome()
        : m_folder(std::filesystem::temp_directory_path()
            / ("nalvor-home-" + std::to_string(::getpid()) + "-"
                + std::to_string(std::random_device {}())))
        , m_home(m_folder)
    {
        m_home.Enter();
    }
    ~ProcessHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    ProcessHome(const ProcessHome&) = delete;
    ProcessHome& operator=(const ProcessHome&) = delete;

private:
    std::filesystem::path m_folder;
    OwnHome m_home;
};

} // namespace nalvor::test
