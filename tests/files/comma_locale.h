// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace nalvor::test {

// Puts the process under a locale that writes "0,5" for as long as it lives: an installed one,
// or one generated in the folder given when localedef can build it. Back to "C" afterwards.
class CommaLocale
{
public:
    explicit CommaLocale(const std::filesystem::path& folder)
    {
        for (const char* name : { "es_ES.UTF-8", "de_DE.UTF-8", "es_ES.utf8", "de_DE.utf8" }) {
            if (Use(name)) {
                return;
            }
        }
        const std::filesystem::path locales = folder / "locales";
        std::filesystem::create_directories(locales);
        const std::string command = "localedef -i es_ES -f UTF-8 \""
            + (locales / "es_ES.UTF-8").string() + "\" >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            setenv("LOCPATH", locales.c_str(), 1);
            static_cast<void>(Use("es_ES.UTF-8"));
        }
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when no such locale is installed or can be generated: the test is then skipped.
    bool Active() const { return m_active; }

private:
    bool Use(const char* name)
    {
        m_active = std::setlocale(LC_ALL, name) != nullptr && CommaIsTheDecimalSeparator();
        return m_active;
    }

    static bool CommaIsTheDecimalSeparator()
    {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        return std::string(text) == "0,5";
    }

    bool m_active = false;
};

} // namespace nalvor::test
