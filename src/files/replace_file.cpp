#include "files/replace_file.h"

#include "files/file_sink.h"

#include <string>
#include <system_error>

namespace nalvor {

namespace {

constexpr int kTemporaryNameAttempts = 100;

// A hidden name beside target that no file has yet; empty when none is free.
std::filesystem::path FreeTemporaryBeside(const std::filesystem::path& target)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::filesystem::path name = ".";
        name += target.filename();
        name += ".tmp" + std::to_string(attempt);
        std::filesystem::path candidate = target.parent_path() / name;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
    return {};
}

} // namespace

bool ReplaceFile(const std::filesystem::path& target, std::string_view content, FileSink& sink)
{
    if (!target.has_filename()) {
        return false;
    }
    const std::filesystem::path temporary = FreeTemporaryBeside(target);
    if (temporary.empty()) {
        return false;
    }
    std::error_code error;
    if (sink.Create(temporary)) {
        const bool written = sink.Write(content);
        const bool closed = sink.Close();
        if (written && closed) {
            std::filesystem::rename(temporary, target, error);
            if (!error) {
                return true;
            }
        }
    }
    std::filesystem::remove(temporary, error);
    return false;
}

} // namespace nalvor
