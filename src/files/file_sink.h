#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace nalvor {

// Where the bytes of a file being saved go; tests put one that fails in place of the disk.
class FileSink
{
public:
    virtual ~FileSink() = default;

    // Creates the file, or empties it when it exists; false when it cannot be created.
    [[nodiscard]] virtual bool Create(const std::filesystem::path& path) = 0;
    [[nodiscard]] virtual bool Write(std::string_view bytes) = 0;
    // Closes the file; false when any byte written since Create did not reach it.
    [[nodiscard]] virtual bool Close() = 0;
};

class DiskFileSink final : public FileSink
{
public:
    bool Create(const std::filesystem::path& path) override;
    bool Write(std::string_view bytes) override;
    bool Close() override;

private:
    std::ofstream m_out;
};

} // namespace nalvor
