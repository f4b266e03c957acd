#pragma once

#include <filesystem>
#include <string_view>

namespace nalvor {

class FileSink;

// Saves content as target without ever leaving target half-written: the bytes go to a new file
// in the same folder, which takes target's place only once it is complete and closed. On any
// failure the new file is removed, target is left as it was and the result is false.
[[nodiscard]] bool ReplaceFile(
    const std::filesystem::path& target, std::string_view content, FileSink& sink);

} // namespace nalvor
