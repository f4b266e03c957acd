// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace nalvor {

struct CliIo;

// The bytes of standard output, written straight to its descriptor so that the reason of a
// failed write is known; after a failure the rest is dropped.
class DescriptorOutput final : public std::streambuf
{
public:
    // A descriptor the shell left closed is named so when a write to it fails.
    explicit DescriptorOutput(int descriptor, bool closed = false);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // 0, or the errno of the first write that failed.
    [[nodiscard]] int Error() const { return m_error; }
    // Why that write failed, as the end of a message ("está cerrada", the system's reason).
    [[nodiscard]] std::string Failure() const;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void Drain();

    int m_descriptor;
    bool m_closed;
    int m_error = 0;
    std::array<char, 8192> m_buffer {};
};

// The exit code once standard output is flushed: a write that failed makes a file error with
// its message, as other tools report it, except a reader that has gone away, which is no fault.
int FinishStandardOutput(const DescriptorOutput& output, int exitCode, const CliIo& io);

} // namespace nalvor
