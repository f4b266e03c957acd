// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painter_surface.h"

#include "core/limits.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <utility>

namespace nalvor {

namespace {

QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

Qt::BrushStyle ToQtStyle(HatchStyle hatch)
{
    switch (hatch) {
    case HatchStyle::Vertical:
        return Qt::VerPattern;
    case HatchStyle::ForwardDiagonal:
        return Qt::FDiagPattern;
    case HatchStyle::BackwardDiagonal:
        return Qt::BDiagPattern;
    case HatchStyle::Cross:
        return Qt::CrossPattern;
    case HatchStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

// The em size at which the font's ascent plus descent is one pixel.
double EmPerCellHeight(const QString& face)
{
    constexpr int kProbePixels = 1000;
    QFont probe(face);
    probe.setPixelSize(kProbePixels);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    return cell > 0.0 ? kProbePixels / cell : 1.0;
}

// Every label of a full map in each of a few fonts, and the counters of many iterations.
constexpr qsizetype kMaxLaidOutTexts = 4 * kMaxPatterns;

} // namespace

const LaidOutTexts::Text& LaidOutTexts::Find(
    const QString& text, const QFont& font, const QPaintDevice* device)
{
    const std::pair<int, QString> key(font.pixelSize(), text);
    if (const auto found = m_texts.constFind(key); found != m_texts.cend()) {
        return *found;
    }
    // The counters change at every iteration: starting afresh bounds what their old texts keep.
    if (m_texts.size() >= kMaxLaidOutTexts) {
        m_texts.clear();
    }
    Text laidOut { QStaticText(text), 0.0 };
    laidOut.layout.setTextFormat(Qt::PlainText);
    laidOut.layout.prepare(QTransform(), font);
    laidOut.advance = QFontMetricsF(font, device).horizontalAdvance(text);
    return *m_texts.insert(key, std::move(laidOut));
}

PainterSurface::PainterSurface(QPainter& painter, const QRect& visibleArea, LaidOutTexts* layouts)
    : m_painter(painter)
    , m_window(painter.window())
    , m_viewport(painter.viewport())
    , m_visibleArea(visibleArea)
    , m_layouts(layouts)
    , m_textColour(Qt::black)
{
    m_painter.save();
    // The mapping is applied here, so that text keeps the font's own proportions.
    m_painter.setViewTransformEnabled(false);
    m_painter.setWorldMatrixEnabled(false);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(QPen(Qt::black, 0));
    m_painter.setBrush(Qt::white);
    m_painter.setBackground(Qt::white);
    // Opaque: text stands on white, and the gaps of a hatch show white.
    m_painter.setBackgroundMode(Qt::OpaqueMode);
    MeasureFont();
}

PainterSurface::~PainterSurface() { m_painter.restore(); }

QString PainterSurface::FontFace()
{
    static const QString face = QFontDatabase::hasFamily(QStringLiteral("Arial"))
        ? QStringLiteral("Arial")
        : QStringLiteral("Liberation Sans");
    return face;
}

QPoint PainterSurface::ToDevice(int x, int y) const
{
    const double sx = static_cast<double>(m_viewport.width()) / m_window.width();
    const double sy = static_cast<double>(m_viewport.height()) / m_window.height();
    return { m_viewport.x() + static_cast<int>(std::lround((x - m_window.x()) * sx)),
        m_viewport.y() + static_cast<int>(std::lround((y - m_window.y()) * sy)) };
}

void PainterSurface::SelectFont(int height)
{
    static const double emPerCell = EmPerCellHeight(FontFace());
    const double cellPixels = static_cast<double>(height) * m_viewport.height() / m_window.height();
    QFont font(FontFace());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellPixels * emPerCell))));
    // Chosen here rather than by the platform, which leaves glyphs unhinted on a scaled
    // screen: the window, its printout and every file then draw their texts alike.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // The raster engine smooths glyphs whatever the painter's hint says; the font obeys it.
    if (!m_painter.testRenderHint(QPainter::TextAntialiasing)) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    m_painter.setFont(font);
    MeasureFont();
}

void PainterSurface::MeasureFont()
{
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    m_font = { metrics.ascent(), metrics.ascent() + metrics.descent(), metrics.maxWidth() };
}

QRect PainterSurface::TextBounds(QPoint corner, std::size_t utf8Bytes) const
{
    // Measured without laying the text out: no character is wider than the font's widest and
    // takes fewer than one byte, and no glyph overhangs its cell by a whole cell height.
    const int margin = static_cast<int>(std::ceil(m_font.cellHeight));
    const int width = static_cast<int>(std::ceil(static_cast<double>(utf8Bytes) * m_font.maxWidth));
    return { corner.x() - margin, corner.y() - margin, width + 2 * margin, 3 * margin };
}

bool PainterSurface::Hidden(const QRect& bounds) const
{
    return !m_visibleArea.isNull() && !m_visibleArea.intersects(bounds);
}

void PainterSurface::SetTextColour(Rgb colour) { m_textColour = ToQColor(colour); }

void PainterSurface::DrawText(int x, int y, std::string_view utf8Text)
{
    const QPoint corner = ToDevice(x, y);
    if (Hidden(TextBounds(corner, utf8Text.size()))) {
        return;
    }
    const QString text =
        QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    if (text.isEmpty()) {
        return;
    }
    const LaidOutTexts::Text* laidOut = m_layouts != nullptr
        ? &m_layouts->Find(text, m_painter.font(), m_painter.device())
        : nullptr;
    const double advance = laidOut != nullptr
        ? laidOut->advance
        : QFontMetricsF(m_painter.font(), m_painter.device()).horizontalAdvance(text);
    // A text that would run past the right edge, as the training counters' long values do on a
    // device in the logical space's proportions, is narrowed to end a unit short of it, its last
    // figure whole, rather than lose it. It runs past as TextWidth measures, so that a text that
    // a display has made to fit, such as a title, keeps the font's own widths; the pixel more
    // leaves room for a glyph whose ink reaches past its advance.
    const double unit = static_cast<double>(m_viewport.width()) / m_window.width();
    const double room = m_viewport.x() + m_viewport.width() - std::ceil(unit) - 1.0 - corner.x();
    const bool narrowed = x + LogicalWidth(advance) > m_window.x() + m_window.width() && room > 0.0;
    QPointF origin(corner);
    m_painter.save();
    m_painter.setPen(m_textColour);
    if (narrowed) {
        m_painter.setWorldTransform(
            QTransform::fromTranslate(corner.x(), corner.y()).scale(room / advance, 1.0));
        m_painter.setWorldMatrixEnabled(true);
        origin = QPointF(0.0, 0.0);
    }
    // A kept layout is drawn at its own widths only.
    if (laidOut == nullptr || narrowed) {
        m_painter.drawText(origin + QPointF(0.0, m_font.ascent), text);
    } else {
        // The opaque background that drawText gives a text: its advance by the font's cell.
        m_painter.fillRect(
            QRectF(origin, QSizeF(advance, m_font.cellHeight)), m_painter.background());
        m_painter.drawStaticText(origin, laidOut->layout);
    }
    m_painter.restore();
}

void PainterSurface::DrawLabel(int x, int y, std::string_view utf8Text, int room)
{
    const int width = m_narrowLabels ? TextWidth(utf8Text) : 0;
    if (width <= room || room <= 0) {
        DrawText(x, y, utf8Text);
        return;
    }
    // Squeezed towards its left edge, where it starts, with the font's own height.
    const double left = ToDevice(x, y).x();
    m_painter.save();
    m_painter.setWorldTransform(QTransform::fromTranslate(left, 0.0)
                                    .scale(static_cast<double>(room) / width, 1.0)
                                    .translate(-left, 0.0));
    m_painter.setWorldMatrixEnabled(true);
    DrawText(x, y, utf8Text);
    m_painter.restore();
}

int PainterSurface::TextWidth(std::string_view utf8Text)
{
    const QString text =
        QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    return LogicalWidth(
        QFontMetricsF(m_painter.font(), m_painter.device()).horizontalAdvance(text));
}

int PainterSurface::LogicalWidth(double advance) const
{
    return static_cast<int>(std::ceil(advance * m_window.width() / m_viewport.width()));
}

void PainterSurface::DrawRectangle(int x1, int y1, int x2, int y2)
{
    const QPoint a = ToDevice(std::min(x1, x2), std::min(y1, y2));
    const QPoint b = ToDevice(std::max(x1, x2), std::max(y1, y2));
    // The outline covers the left and top edges and stops one pixel short of the others.
    const QRect outline(
        a.x(), a.y(), std::max(0, b.x() - a.x() - 1), std::max(0, b.y() - a.y() - 1));
    // The one-pixel pen reaches the outline's right and bottom edges.
    if (!Hidden(outline.adjusted(0, 0, 1, 1))) {
        m_painter.drawRect(outline);
    }
}

void PainterSurface::SelectBrush(const Brush& brush)
{
    switch (brush.kind) {
    case Brush::Kind::Hollow:
        m_painter.setBrush(Qt::NoBrush);
        break;
    case Brush::Kind::Solid:
        m_painter.setBrush(ToQColor(brush.colour));
        break;
    case Brush::Kind::Hatched:
        m_painter.setBrush(QBrush(ToQColor(brush.colour), ToQtStyle(brush.hatch)));
        break;
    }
}

} // namespace nalvor
