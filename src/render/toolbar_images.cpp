// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <functional>

namespace nalvor {

namespace {

// Paints small pictures with QPainter and returns them as icons suited to a light or dark palette.
// ToolbarIcon asks Drawn for the pixmap, and Drawn picks one drawing function and runs it through
// Draw. The drawing functions work in 16 x 15 units, which Draw scales to a 32 x 30 pixmap. On a
// dark palette Outlined then lays a rim in the text colour behind the picture. No pixmap is kept
// between calls, so each call paints anew.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr int kScale = 2;

const QColor kOutline(0, 0, 0);

// Outline widths in image pixels: one pixel of the 16 x 15 image, at the drawing's resolution.
constexpr int kOutlineReach = kScale;

QPixmap Draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(kImageWidth * kScale, kImageHeight * kScale);
    // A new QPixmap has undefined content, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kScale, kScale);
        painter.setPen(QPen(kOutline, 0.75));
        paint(painter);
    }
    // Set only after painting: a painter opened on a pixmap with ratio 2 scales by itself, and the
    // scale above would then double the drawing again.
    pixmap.setDevicePixelRatio(kScale);
    return pixmap;
}

void DrawOpenHand(QPainter& p)
{
    p.setBrush(QColor(255, 255, 255));
    // Four fingers, then the thumb, then the palm over their roots.
    const double tops[] = { 3.0, 1.5, 2.0, 3.5 };
    for (int i = 0; i < 4; ++i) {
        // Left edges fall at 4.0, 6.2, 8.4 and 10.6, so the last finger ends at 12.6, the palm's
        // right edge. The lower ends lie between 9.5 and 11.5, under the palm that starts at 7.5.
        p.drawRoundedRect(QRectF(4.0 + 2.2 * i, tops[i], 2.0, 8.0), 1.0, 1.0);
    }
    QPainterPath thumb;
    thumb.moveTo(4.5, 10.5);
    thumb.lineTo(1.5, 6.5);
    thumb.quadTo(1.0, 5.0, 2.5, 5.5);
    thumb.lineTo(5.5, 8.5);
    p.drawPath(thumb);
    p.drawRoundedRect(QRectF(4.0, 7.5, 8.6, 6.5), 2.0, 2.0);
}

void DrawSheet(QPainter& p)
{
    QPainterPath page;
    page.moveTo(3.5, 0.5);
    page.lineTo(10.0, 0.5);
    page.lineTo(12.5, 3.0);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(page);
    p.drawPolyline(QPolygonF({ { 10.0, 0.5 }, { 10.0, 3.0 }, { 12.5, 3.0 } }));
    p.setPen(QPen(QColor(128, 128, 128), 0.75));
    // Five lines, at 5, 7, 9, 11 and 13, all above the sheet's lower edge at 14.5.
    for (double y = 5.0; y < 14.0; y += 2.0) {
        p.drawLine(QPointF(5.0, y), QPointF(11.0, y));
    }
}

void DrawMusicalNote(QPainter& p)
{
    p.setBrush(kOutline);
    // Keeps the shift and turn to the note's head; the stem and flag below are in image
    // coordinates again.
    p.save();
    p.translate(5.5, 12.0);
    p.rotate(-20.0);
    p.drawEllipse(QPointF(0.0, 0.0), 2.6, 1.8);
    p.restore();
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(7.6, 11.5), QPointF(7.6, 1.0));
    QPainterPath flag;
    flag.moveTo(7.6, 1.0);
    flag.cubicTo(8.5, 4.0, 12.5, 4.5, 11.0, 9.0);
    // The brush is still black from the head and would fill the open flag curve as a solid shape.
    p.setBrush(Qt::NoBrush);
    p.drawPath(flag);
}

void DrawRedFrame(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle's edge, so the stroke covers 1 to 15 across and 1 to 14
    // down, leaving one unit free for the rim that Outlined adds.
    p.setPen(QPen(QColor(255, 0, 0), 2.0));
    p.drawRect(QRectF(2.0, 2.0, 12.0, 11.0));
}

void DrawPrinter(QPainter& p)
{
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(4.5, 0.5, 7.0, 6.0));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(1.5, 6.5, 13.0, 5.0));
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(QRectF(3.5, 11.5, 9.0, 3.0));
    p.setBrush(QColor(0, 255, 0));
    p.drawRect(QRectF(11.5, 7.8, 1.5, 1.2));
}

void DrawQuestionMark(QPainter& p)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRectF(0.0, 0.0, kImageWidth, kImageHeight), Qt::AlignCenter, QStringLiteral("?"));
}

// The image over its own shape in the outline's colour, grown by a pixel in every direction.
QPixmap Outlined(const QPixmap& image, const QColor& outline)
{
    QImage shape = image.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // With ratio 1 the offsets and sizes below count real pixels; with 2, drawImage would shrink
    // the shape to half.
    shape.setDevicePixelRatio(1.0);
    {
        QPainter painter(&shape);
        // SourceIn replaces the colour but keeps the alpha already there, so smoothed edges stay
        // smooth.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shape.rect(), outline);
    }
    QImage outlined(shape.size(), QImage::Format_ARGB32_Premultiplied);
    outlined.fill(Qt::transparent);
    {
        QPainter painter(&outlined);
        for (int dx = -kOutlineReach; dx <= kOutlineReach; ++dx) {
            for (int dy = -kOutlineReach; dy <= kOutlineReach; ++dy) {
                // Keeps the rim round: with a reach of 2, the offset (2, 0) gives 4 and is drawn,
                // while (2, 1) gives 5 and is not.
                if (dx * dx + dy * dy <= kOutlineReach * kOutlineReach) {
                    painter.drawImage(QPoint(dx, dy), shape);
                }
            }
        }
        QImage drawn = image.toImage();
        drawn.setDevicePixelRatio(1.0);
        painter.drawImage(QPoint(0, 0), drawn);
    }
    QPixmap result = QPixmap::fromImage(outlined);
    result.setDevicePixelRatio(kScale);
    return result;
}

QPixmap Drawn(ToolbarImage image)
{
    switch (image) {
    case ToolbarImage::None:
        return {};
    case ToolbarImage::OpenHand:
        return Draw(DrawOpenHand);
    case ToolbarImage::Sheet:
        return Draw(DrawSheet);
    case ToolbarImage::MusicalNote:
        return Draw(DrawMusicalNote);
    case ToolbarImage::RedFrame:
        return Draw(DrawRedFrame);
    case ToolbarImage::Printer:
        return Draw(DrawPrinter);
    case ToolbarImage::QuestionMark:
        return Draw(DrawQuestionMark);
    }
    return {};
}

} // namespace

bool IsDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness()
        < palette.color(QPalette::WindowText).lightness();
}

QIcon ToolbarIcon(ToolbarImage image, const QPalette& palette)
{
    const QPixmap drawn = Drawn(image);
    // None ends here with an empty icon, before Outlined would try to paint on a null image.
    if (drawn.isNull()) {
        return {};
    }
    return IsDarkPalette(palette) ? Outlined(drawn, palette.color(QPalette::WindowText)) : drawn;
}

} // namespace nalvor
