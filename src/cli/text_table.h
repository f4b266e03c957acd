#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace nalvor {

// Columns padded to their widest cell, counted in characters rather than bytes so that
// accented headers line up.
class TextTable
{
public:
    enum class Align
    {
        Left,
        Right,
    };

    explicit TextTable(std::vector<Align> alignment);

    void AddRow(std::vector<std::string> cells);
    void Write(std::ostream& out) const;

private:
    std::vector<Align> m_alignment;
    std::vector<std::vector<std::string>> m_rows;
};

} // namespace nalvor
