// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_output.h"

#include "cli/cli_io.h"
#include "files/file_sink.h"
#include "files/system_reason.h"

#include <cerrno>
#include <ostream>
#include <string_view>

namespace nalvor {

// Buffers standard output and writes it to the descriptor through Drain, which keeps the first
// error and then discards later bytes. The stream must be flushed before FinishStandardOutput,
// which sees only the errors of writes already made.
DescriptorOutput::DescriptorOutput(int descriptor, bool closed)
    : m_descriptor(descriptor)
    , m_closed(closed)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

DescriptorOutput::~DescriptorOutput() { Drain(); }

std::string DescriptorOutput::Failure() const
{
    if (m_error == EBADF) {
        return m_closed ? "está cerrada" : "no está abierta para escribir";
    }
    return SystemReason(m_error);
}

void DescriptorOutput::Drain()
{
    // The buffer is emptied even after a failure, so overflow has room for its character: byte
    // 8193 drains the first 8192 and is then stored.
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    if (m_error == 0 && !pending.empty()) {
        m_error = WriteAll(m_descriptor, pending);
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c)
{
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // Reports success even when the write failed; the failure reaches the stream through sync.
    return traits_type::not_eof(c);
}

int DescriptorOutput::sync()
{
    Drain();
    return m_error == 0 ? 0 : -1;
}

int FinishStandardOutput(const DescriptorOutput& output, int exitCode, const CliIo& io)
{
    const int error = output.Error();
    // EPIPE means the reader has closed its end, as "head" does, and keeps the order's own exit
    // code.
    if (error == 0 || error == EPIPE) {
        return exitCode;
    }
    io.err << io.program << ": no se puede escribir en la salida estándar: " << output.Failure()
           << '\n';
    return kExitFileError;
}

} // namespace nalvor
