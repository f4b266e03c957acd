#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

// Numbers as the command line reads and writes them: whatever the locale, and only when the
// whole text is the number.
std::optional<int> ParseInt(std::string_view text);

struct MapSize
{
    int x = 0;
    int y = 0;
};

// "XxY", for instance "10x12".
std::optional<MapSize> ParseMapSize(std::string_view text);

// The shortest text that reads back as the same value, always with a decimal point.
std::string ShortestText(double value);
std::string ShortestText(float value);

std::string FixedText(double value, int decimals);

} // namespace nalvor
