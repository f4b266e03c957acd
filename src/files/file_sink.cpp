#include "files/file_sink.h"

namespace nalvor {

bool DiskFileSink::Create(const std::filesystem::path& path)
{
    m_out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    return m_out.is_open();
}

bool DiskFileSink::Write(std::string_view bytes)
{
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return m_out.good();
}

bool DiskFileSink::Close()
{
    if (!m_out.is_open()) {
        return false;
    }
    // Closing flushes the buffer, so a full disk may show only here.
    m_out.close();
    return !m_out.fail();
}

} // namespace nalvor
