// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nalvor {

// The system's reason for a failed file operation, in Spanish whatever the installed locales.
std::string SystemReason(int errorNumber);

// The message, followed by the system's reason when errorNumber gives one.
std::string WithSystemReason(std::string_view message, int errorNumber);
// The same for a failed save, the reason after the folder when it was the folder that refused
// the new file (FolderThatRefused, right after the failure): the user may well write the file.
std::string WithSaveReason(
    std::string_view message, int errorNumber, const std::filesystem::path& refusingFolder);

} // namespace nalvor
