// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace nalvor {

// The bytes of standard input, read straight from its descriptor so that a failed read is told
// from the end of the input; after a failure the input ends.
class DescriptorInput final : public std::streambuf
{
public:
    // A descriptor the shell left closed is never read: a file the program opened since may
    // have its number.
    DescriptorInput(int descriptor, bool closed);
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

    // Why a read failed, as the end of a message ("está cerrada", the system's reason); empty
    // while none has.
    [[nodiscard]] std::string Failure() const;

protected:
    int_type underflow() override;

private:
    int m_descriptor;
    bool m_closed;
    int m_error = 0;
    std::array<char, 65536> m_buffer {};
};

} // namespace nalvor
