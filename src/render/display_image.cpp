// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/display_image.h"

#include "display/draw_surface.h"
#include "display/view_cursor.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/replace_file.h"
#include "render/display_painting.h"
#include "render/printed_page.h"
#include "render/repeatable_output.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <utility>

namespace nalvor {

namespace {

constexpr std::array<std::pair<std::string_view, ImageFormat>, 3> kExtensions { {
    { ".png", ImageFormat::Png },
    { ".svg", ImageFormat::Svg },
    { ".pdf", ImageFormat::Pdf },
} };

const QRect kLogicalSpace(0, 0, kLogicalWidth, kLogicalHeight);
// SVG and PDF files draw a logical unit as one point, in three device units as the printed page
// does, so that their hatches keep its pitch and the recall levels stay apart.
const QRect kFileDevice(0, 0, kPrintedWidth, kPrintedHeight);
constexpr int kFileDotsPerInch = kPrintedUnitsPerLogical * 72;

// A file has no cursor to show while it is painted.
class NoCursor final : public ViewCursor
{
public:
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
};

// Qt's notes about its environment (no runtime folder, say) mean nothing to the user of a
// command; what stops it still goes to standard error.
void OnlySeriousMessages(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "nalvor-cli: %s\n", qUtf8Printable(text));
    }
}

bool WritePng(Simulator& sim, QBuffer& memory, QSize size)
{
    return DisplayImage(sim, size).save(&memory, "PNG");
}

bool WriteSvg(Simulator& sim, QBuffer& memory)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&memory);
    generator.setResolution(kFileDotsPerInch);
    generator.setSize(kFileDevice.size());
    generator.setViewBox(kFileDevice);
    generator.setTitle(QStringLiteral("Nalvor"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    PaintDisplayInto(sim, painter, kFileDevice);
    return painter.end();
}

bool WritePdf(Simulator& sim, QBuffer& memory)
{
    QPdfWriter writer(&memory);
    writer.setTitle(QStringLiteral("Nalvor"));
    RepeatDocumentId(writer);
    writer.setPageSize(QPageSize(
        QSizeF(kLogicalWidth, kLogicalHeight), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kFileDotsPerInch);
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    PaintDisplayInto(sim, painter, QRect(0, 0, writer.width(), writer.height()));
    return painter.end();
}

} // namespace

OffscreenApplication::OffscreenApplication()
{
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(OnlySeriousMessages);
        m_application.emplace(m_argc, m_argv.data());
        // Qt takes the user's locale for C's number formatting; numbers keep their point.
        std::setlocale(LC_NUMERIC, "C");
    }
}

void PaintDisplayInto(Simulator& sim, QPainter& painter, const QRect& device, LabelFit labels)
{
    NoCursor cursor;
    PaintDisplayOn(painter, device, sim, cursor, QRect(), nullptr, labels);
}

QImage DisplayImage(Simulator& sim, QSize size, bool smoothText)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, smoothText);
    PaintDisplayInto(sim, painter, image.rect());
    painter.end();
    return image;
}

std::optional<ImageFormat> ImageFormatOf(std::string_view path)
{
    for (const auto& [extension, format] : kExtensions) {
        if (path.size() >= extension.size()
            && std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            return format;
        }
    }
    return std::nullopt;
}

bool WriteDisplayImage(Simulator& sim, const std::string& path, ImageFormat format, QSize pngSize)
{
    const OffscreenApplication application;
    RepeatHashOrder();
    // Painted into memory first: the image writers do not report a write that stops short, and
    // the bytes then reach the disk through the same safe writer as the weights.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    switch (format) {
    case ImageFormat::Png:
        painted = WritePng(sim, buffer, pngSize);
        break;
    case ImageFormat::Svg:
        painted = WriteSvg(sim, buffer);
        break;
    case ImageFormat::Pdf:
        painted = WritePdf(sim, buffer);
        break;
    }
    if (!painted || bytes.isEmpty()) {
        errno = 0;
        return false;
    }
    if (format == ImageFormat::Pdf) {
        SetDocumentDates(bytes);
    }
    DiskFileSink disk;
    return ReplaceFile(PathFromUtf8(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), disk);
}

} // namespace nalvor
