// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/staged_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

namespace nalvor {

namespace {

// Swaps a file's content on construction and puts the old state back on destruction unless Keep
// was called: the earlier bytes are rewritten, or the file is removed if it could not be opened
// before.
std::optional<std::string> ReadWhole(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

// m_before is read through m_name, so m_name must stay declared first; both are set before the
// file is overwritten.
StagedFile::StagedFile(std::string name, const std::string& text)
    : m_name(std::move(name))
    , m_before(ReadWhole(m_name))
{
    WriteWhole(m_name, text);
}

StagedFile::~StagedFile()
{
    if (m_kept) {
        return;
    }
    if (m_before) {
        WriteWhole(m_name, *m_before);
    } else {
        std::remove(m_name.c_str());
    }
}

} // namespace nalvor
