#pragma once

#include <QSize>
#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

struct Simulator;

enum class ImageFormat
{
    Png,
    Svg,
    Pdf,
};

// By the file's extension, in any case.
std::optional<ImageFormat> ImageFormatOf(std::string_view path);

// Paints the display that the state selects, with the window's own paint, into the file in
// the 640 x 480 logical space (PNG at the given pixel size). The file is replaced only once
// the whole image is written; false when it cannot be, with errno telling why (0 when
// the image could not be drawn).
bool WriteDisplayImage(Simulator& sim, const std::string& path, ImageFormat format, QSize pngSize);

} // namespace nalvor
