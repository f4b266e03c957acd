// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"

#include <QColor>
#include <QHash>
#include <QRect>
#include <QStaticText>
#include <cstddef>
#include <utility>

class QFont;
class QPaintDevice;
class QPainter;

namespace nalvor {

// Texts laid out once and drawn again by later paints: the labels of a map and most of the
// counters keep their text from one paint to the next, and laying a text out costs more than
// drawing it.
class LaidOutTexts
{
public:
    struct Text
    {
        QStaticText layout;
        double advance = 0.0;
    };

    // The layout of text in font on device, made on its first use.
    const Text& Find(const QString& text, const QFont& font, const QPaintDevice* device);

private:
    QHash<std::pair<int, QString>, Text> m_texts;
};

// Draws on a QPainter whose window and viewport map the logical 640 x 480 space onto the
// device, stretched in each direction on its own. Shapes follow that mapping; text is drawn
// unstretched, at a cell height that follows the vertical scale, in the font's own widths.
class PainterSurface final : public DrawSurface
{
public:
    // Drawing that falls wholly outside visibleArea (device pixels) is left out, since the
    // device would clip all of it; a null rectangle keeps everything. Texts are laid out anew
    // at every paint unless layouts keeps them.
    explicit PainterSurface(
        QPainter& painter, const QRect& visibleArea = QRect(), LaidOutTexts* layouts = nullptr);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    void SelectFont(int height) override;
    void SetTextColour(Rgb colour) override;
    void DrawText(int x, int y, std::string_view utf8Text) override;
    void DrawLabel(int x, int y, std::string_view utf8Text, int room) override;
    int TextWidth(std::string_view utf8Text) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void SelectBrush(const Brush& brush) override;

    // From now on a label longer than its room is narrowed to it.
    void NarrowLabels() { m_narrowLabels = true; }

    // "Arial" where it is installed, otherwise its metric-compatible substitute.
    static QString FontFace();

private:
    // What a text needs of the current font, measured once per font rather than per text.
    struct FontMeasure
    {
        double ascent = 0.0;
        double cellHeight = 0.0;
        double maxWidth = 0.0;
    };

    QPoint ToDevice(int x, int y) const;
    // A device advance in logical units, rounded up.
    int LogicalWidth(double advance) const;
    void MeasureFont();
    QRect TextBounds(QPoint corner, std::size_t utf8Bytes) const;
    bool Hidden(const QRect& bounds) const;

    QPainter& m_painter;
    QRect m_window;
    QRect m_viewport;
    QRect m_visibleArea;
    LaidOutTexts* m_layouts;
    QColor m_textColour;
    FontMeasure m_font;
    bool m_narrowLabels = false;
};

} // namespace nalvor
