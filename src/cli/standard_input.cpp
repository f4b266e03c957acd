// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_input.h"

#include "files/system_reason.h"

#include <cerrno>
#include <unistd.h>

namespace nalvor {

// Feeds a stream from a descriptor, one buffer at a time, and keeps the errno of the first failed
// read for Failure to put into words. Once an error is kept, no further read is tried. A plain end
// of input leaves m_error at 0, which is how a caller tells the two apart.
DescriptorInput::DescriptorInput(int descriptor, bool closed)
    : m_descriptor(descriptor)
    , m_closed(closed)
{
}

std::string DescriptorInput::Failure() const
{
    if (m_error == 0) {
        return {};
    }
    if (m_error == EBADF) {
        return m_closed ? "está cerrada" : "no está abierta para leer";
    }
    return SystemReason(m_error);
}

DescriptorInput::int_type DescriptorInput::underflow()
{
    if (m_error != 0) {
        return traits_type::eof();
    }
    if (m_closed) {
        m_error = EBADF;
        return traits_type::eof();
    }
    ssize_t count = 0;
    // A signal can interrupt read before any byte arrives; that is no failure, so it tries again.
    do {
        count = ::read(m_descriptor, m_buffer.data(), m_buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        // Only a negative count sets errno; 0 is the end of the input.
        m_error = count < 0 ? errno : 0;
        return traits_type::eof();
    }
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + count);
    return traits_type::to_int_type(m_buffer[0]);
}

} // namespace nalvor
