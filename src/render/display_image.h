// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/display_painting.h"

#include <QGuiApplication>
#include <QSize>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

struct Simulator;

} // namespace nalvor

class QImage;
class QPainter;
class QRect;

namespace nalvor {

enum class ImageFormat
{
    Png,
    Svg,
    Pdf,
};

// Fonts and the image writers need an application object; this one is made when the process
// has none, offscreen, and no window is ever opened.
class OffscreenApplication
{
public:
    OffscreenApplication();

private:
    int m_argc = 1;
    std::array<char, 11> m_name { "nalvor-cli" };
    std::array<char*, 2> m_argv { m_name.data(), nullptr };
    std::optional<QGuiApplication> m_application;
};

// Paints the display that the state selects over the device rectangle, on white; a report's
// page narrows the labels that would run into the next square.
void PaintDisplayInto(
    Simulator& sim, QPainter& painter, const QRect& device, LabelFit labels = LabelFit::Whole);

// The display that the state selects as an image of this size, painted as a PNG file holds it;
// without smoothText its texts have no antialiased edges, so that the image holds only the
// colours the display draws with.
QImage DisplayImage(Simulator& sim, QSize size, bool smoothText = true);

// By the file's extension, in any case.
std::optional<ImageFormat> ImageFormatOf(std::string_view path);

// Paints the display that the state selects, with the window's own paint, into the file in
// the 640 x 480 logical space (PNG at the given pixel size). The file is replaced only once
// the whole image is written; false when it cannot be, with errno telling why (0 when
// the image could not be drawn).
bool WriteDisplayImage(Simulator& sim, const std::string& path, ImageFormat format, QSize pngSize);

} // namespace nalvor
