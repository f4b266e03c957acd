// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/report_pdf.h"

#include "core/simulator.h"
#include "display/curve_plot.h"
#include "display/draw_surface.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/replace_file.h"
#include "render/display_image.h"
#include "render/painter_plot_surface.h"
#include "render/qt_string.h"
#include "render/repeatable_output.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <span>

namespace nalvor {

namespace {

// Builds the report as a PDF in memory and, for WriteReportPdf, hands the finished bytes to
// ReplaceFile. ReportPdf owns the writer and one painter, and passes that painter to
// PaintFirstPage for a portrait page and then to PaintDisplayPage for a landscape page per
// display. Both place their text through PageText, which keeps the current height on the page. The
// creation date is set last, once the painter has ended and the bytes are complete.
constexpr int kDotsPerInch = 300;
constexpr double kMarginMm = 20.0;
constexpr int kTitlePoints = 18;
constexpr int kTextPoints = 10;
constexpr int kCommandPoints = 8;

QFont FontOf(int points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    font.setBold(bold);
    // A ligature such as "fi" would not read back from the PDF as its two letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Lays out paragraphs down the page from the top of the area.
class PageText
{
public:
    PageText(QPainter& painter, const QRectF& area)
        : m_painter(painter)
        , m_area(area)
        , m_y(area.top())
    {
    }

    double Y() const { return m_y; }
    // A line is as high as the font now set on the painter, so the same count skips further after
    // a title than after body text.
    void Skip(double lines) { m_y += lines * QFontMetricsF(m_painter.font()).height(); }

    void Paragraph(const QString& text, const QFont& font, double indent = 0.0)
    {
        m_painter.setFont(font);
        // The room runs from the current height to the bottom of the area, and an indent narrows
        // it from the left so that the right edge stays in place.
        const QRectF room(
            m_area.left() + indent, m_y, m_area.width() - indent, m_area.bottom() - m_y);
        QRectF used;
        m_painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &used);
        // drawText reports the rectangle the wrapped text took, so a paragraph of three lines
        // moves the next one down by three.
        m_y += used.height();
    }

    // A label in bold with its value beside it, wrapped under the value's column.
    void Fact(const QString& label, const QString& value, double valueColumn)
    {
        m_painter.setFont(FontOf(kTextPoints, true));
        QRectF used;
        m_painter.drawText(QRectF(m_area.left(), m_y, valueColumn, m_area.bottom() - m_y),
            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label, &used);
        // Kept now because drawing the value overwrites the same rectangle.
        const double labelHeight = used.height();
        m_painter.setFont(FontOf(kTextPoints));
        m_painter.drawText(QRectF(m_area.left() + valueColumn, m_y, m_area.width() - valueColumn,
                               m_area.bottom() - m_y),
            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, value, &used);
        // The taller column decides where the next fact starts: a label of one line beside a value
        // of three moves down about 3.25 lines, the last quarter being the gap.
        m_y +=
            std::max(labelHeight, used.height()) + 0.25 * QFontMetricsF(m_painter.font()).height();
    }

private:
    QPainter& m_painter;
    QRectF m_area;
    double m_y;
};

void PaintFirstPage(QPainter& painter, const QRectF& area, const ReportFirstPage& first)
{
    PageText text(painter, area);
    text.Paragraph(ToQString(first.title), FontOf(kTitlePoints, true));
    if (!first.student.empty()) {
        text.Paragraph(ToQString(StudentLine(first.student)), FontOf(kTextPoints + 2, true));
    }
    text.Paragraph(
        ToQString(first.program.empty() ? first.date : first.date + ", " + first.program),
        FontOf(kTextPoints));
    text.Skip(1.0);
    const double valueColumn = area.width() * 0.36;
    for (const ReportFact& fact : first.facts) {
        text.Fact(ToQString(fact.label), ToQString(fact.value), valueColumn);
    }
    if (!first.curve.empty()) {
        text.Skip(0.5);
        text.Paragraph(QStringLiteral("Curva de aprendizaje"), FontOf(kTextPoints, true));
        painter.setFont(FontOf(kCommandPoints));
        const QRectF plotArea(area.left(), text.Y(), area.width(), area.width() * 0.45);
        PainterPlotSurface surface(painter);
        CurvePlot(PlotRectOf(plotArea), first.curve, surface).Paint(first.markedIterations);
        text.Skip(plotArea.height() / QFontMetricsF(painter.font()).height());
    }
    text.Skip(0.5);
    text.Paragraph(ToQString(first.closingHeading), FontOf(kTextPoints, true));
    for (const std::string& paragraph : first.closing) {
        text.Paragraph(ToQString(paragraph), FontOf(kCommandPoints), area.width() * 0.03);
    }
}

// The names in as many columns as the area holds, in the largest of a few sizes that fits them
// all; at the smallest, as many as fit, each wider than the area ending in an ellipsis. Gives
// how many it drew.
std::size_t PaintNames(QPainter& painter, const QRectF& area, std::span<const std::string> names)
{
    constexpr int kLargestPoints = kTextPoints;
    constexpr int kSmallestPoints = 5;
    QStringList lines;
    for (const std::string& name : names) {
        lines.append(ToQString(name));
    }
    for (int points = kLargestPoints; points >= kSmallestPoints; --points) {
        const QFont font = FontOf(points);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        double widest = 0.0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const bool smallest = points == kSmallestPoints;
        if (smallest) {
            widest = std::min(widest, area.width());
        }
        const double gap = metrics.averageCharWidth() * 2.0;
        const int perColumn = static_cast<int>(area.height() / metrics.height());
        const int columns = static_cast<int>((area.width() + gap) / (widest + gap));
        const long long room = static_cast<long long>(perColumn) * columns;
        if (room >= lines.size() || smallest) {
            const qsizetype shown = std::min<qsizetype>(std::max(room, 0LL), lines.size());
            for (qsizetype i = 0; i < shown; ++i) {
                const auto column = static_cast<double>(i / perColumn);
                const auto row = static_cast<double>(i % perColumn);
                painter.drawText(QPointF(area.left() + column * (widest + gap),
                                     area.top() + row * metrics.height() + metrics.ascent()),
                    metrics.elidedText(lines[i], Qt::ElideRight, widest));
            }
            return static_cast<std::size_t>(shown);
        }
    }
    return 0;
}

// The title at the top, the display below it as large as the page holds it in its own
// proportions, and beside it the classes of its letters and the names of the patterns it
// numbers, as many as fit; gives how many names it drew.
std::size_t PaintDisplayPage(QPainter& painter, const QRectF& area, const ReportDisplayPage& page)
{
    PageText text(painter, area);
    text.Paragraph(ToQString(page.title), FontOf(kTextPoints + 2, true));
    text.Paragraph(ToQString(page.mapShown), FontOf(kTextPoints));
    text.Skip(0.5);
    const double room = area.bottom() - text.Y();
    const double width = std::min(area.width(), room * kLogicalWidth / kLogicalHeight);
    const double height = width * kLogicalHeight / kLogicalWidth;
    const QRect device(static_cast<int>(area.left()), static_cast<int>(text.Y()),
        static_cast<int>(width), static_cast<int>(height));
    painter.save();
    PaintDisplayInto(*page.sim, painter, device, LabelFit::Narrowed);
    painter.restore();
    const double gap = area.width() * 0.02;
    const QRectF side(area.left() + width + gap, text.Y(), area.width() - width - gap, height);
    PageText legend(painter, side);
    for (const std::string& line : page.legend) {
        legend.Paragraph(ToQString(line), FontOf(kTextPoints));
    }
    if (!page.legend.empty()) {
        legend.Skip(0.5);
    }
    return PaintNames(painter,
        QRectF(side.left(), legend.Y(), side.width(), side.bottom() - legend.Y()),
        page.patternNames);
}

// The names that did not fit beside the display, from the first not drawn, on a page of their
// own under the display's title; gives how many it drew.
std::size_t PaintMoreNames(
    QPainter& painter, const QRectF& area, const ReportDisplayPage& page, std::size_t first)
{
    PageText text(painter, area);
    text.Paragraph(ToQString(page.title) + QStringLiteral(": nombres (continuación)"),
        FontOf(kTextPoints + 2, true));
    text.Skip(0.5);
    return PaintNames(painter,
        QRectF(area.left(), text.Y(), area.width(), area.bottom() - text.Y()),
        std::span(page.patternNames).subspan(first));
}

} // namespace

std::optional<std::string> ReportPdf(
    const ReportFirstPage& first, const std::vector<ReportDisplayPage>& displays)
{
    const OffscreenApplication application;
    RepeatHashOrder();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(ToQString(first.title));
    writer.setCreator(QStringLiteral("Nalvor"));
    RepeatDocumentId(writer);
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return std::nullopt;
    }
    PaintFirstPage(painter, QRectF(0, 0, writer.width(), writer.height()), first);
    // A display is wider than tall: across the page it fills the page.
    writer.setPageOrientation(QPageLayout::Landscape);
    const QRectF area(0, 0, writer.width(), writer.height());
    for (const ReportDisplayPage& page : displays) {
        writer.newPage();
        std::size_t named = PaintDisplayPage(painter, area, page);
        // A page that holds no name at all would follow itself for ever.
        while (named < page.patternNames.size()) {
            writer.newPage();
            const std::size_t more = PaintMoreNames(painter, area, page, named);
            if (more == 0) {
                break;
            }
            named += more;
        }
    }
    if (!painter.end() || bytes.isEmpty()) {
        return std::nullopt;
    }
    SetDocumentDates(bytes);
    return bytes.toStdString();
}

bool WriteReportPdf(const std::string& path, const ReportFirstPage& first,
    const std::vector<ReportDisplayPage>& displays)
{
    // Painted into memory first, then saved through the same safe writer as the weights.
    const std::optional<std::string> pdf = ReportPdf(first, displays);
    if (!pdf) {
        // A value left over from an earlier call would look like a file error, so it is cleared to
        // mark a failure to draw.
        errno = 0;
        return false;
    }
    DiskFileSink disk;
    return ReplaceFile(PathFromUtf8(path), *pdf, disk);
}

} // namespace nalvor
