// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/nalvor_view.h"

#include "app/print_queue.h"
#include "app/view_printer.h"
#include "commands/shell/report_error.h"
#include "commands/shell/shell_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "display/display_title.h"
#include "display/draw_surface.h"
#include "display/neuron_story.h"
#include "display/view_paint.h"
#include "render/display_painting.h"
#include "render/printed_page.h"
#include "render/qt_string.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QToolTip>
#include <cmath>

namespace nalvor {

namespace {

const QRect kPrintedArea(100, 250, kPrintedWidth, kPrintedHeight);
constexpr auto kPrintFailed = "No se ha podido iniciar la impresión";
constexpr auto kDocumentPrefix = "Nalvor - ";

// Every device pixel that a view of this size touches, also where a screen's scale puts its
// edges between two pixels; a hair's breadth of rounding error adds no pixel.
QSize DeviceSize(QSize size, qreal ratio)
{
    constexpr double kRoundingError = 1e-6;
    return { static_cast<int>(std::ceil(size.width() * ratio - kRoundingError)),
        static_cast<int>(std::ceil(size.height() * ratio - kRoundingError)) };
}

} // namespace

CNalvorView::CNalvorView(Simulator& sim, ShellUi& ui, QWidget* parent)
    : QWidget(parent)
    , m_sim(sim)
    , m_ui(ui)
    , m_printer(std::make_unique<ViewPrinter>())
{
    // Every paint covers its whole area with the display's own white.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CNalvorView::~CNalvorView() { ShowArrowCursor(); }

void CNalvorView::RepaintCounters()
{
    const DeviceRect region = CounterRegion(width(), height());
    update(QRect(QPoint(region.left, region.top), QPoint(region.right - 1, region.bottom - 1)));
}

void CNalvorView::Print()
{
    // Named after what it prints, so that the job is recognisable in the queue.
    if (!m_printer->ChooseJob(
            this, QString::fromLatin1(kDocumentPrefix) + ToQString(DisplayTitle(m_sim.state)))) {
        return;
    }
    if (!PrintTo(m_printer->Printer())) {
        m_ui.ShowMessage(kPrintFailed);
    }
}

bool CNalvorView::PrintTo(QPrinter& printer)
{
    // Device units from the corner of the sheet: the margins of whichever queue printed last
    // move nothing.
    printer.setFullPage(true);
    m_sim.state.printing = 1;
    QPainter painter;
    bool printed = painter.begin(&printer);
    if (printed) {
        PaintOn(painter, kPrintedArea);
        printed = painter.end() && JobHandedOver(printer);
    }
    m_sim.state.printing = 0;
    update();
    return printed;
}

void CNalvorView::PrintSetup() { m_printer->SetUp(this); }

void CNalvorView::ShowPast(std::unique_ptr<Simulator> past)
{
    m_past = std::move(past);
    update();
}

void CNalvorView::ShowPresent()
{
    if (m_past) {
        m_past.reset();
        update();
    }
}

bool CNalvorView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowNeuronTip(help->pos(), help->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void CNalvorView::ShowNeuronTip(const QPoint& position, const QPoint& globalPosition)
{
    const double toDeviceX = width() / static_cast<double>(kLogicalWidth);
    const double toDeviceY = height() / static_cast<double>(kLogicalHeight);
    // The story of what the view shows: a frame of the history while it shows one.
    const Simulator& shown = m_past ? *m_past : m_sim;
    const std::optional<NeuronSpot> spot = toDeviceX > 0.0 && toDeviceY > 0.0
        ? NeuronAt(shown, static_cast<int>(std::floor(position.x() / toDeviceX)),
            static_cast<int>(std::floor(position.y() / toDeviceY)))
        : std::nullopt;
    if (!spot) {
        QToolTip::hideText();
        return;
    }
    // As rich text, so that the lines break only where the story breaks them and a name is
    // never taken for markup.
    QString story = ToQString(SpotStory(shown, *spot)).toHtmlEscaped();
    const QRect area(QPoint(static_cast<int>(std::ceil(spot->left * toDeviceX)),
                         static_cast<int>(std::ceil(spot->top * toDeviceY))),
        QPoint(static_cast<int>(std::ceil(spot->right * toDeviceX)) - 1,
            static_cast<int>(std::ceil(spot->bottom * toDeviceY)) - 1));
    QToolTip::showText(globalPosition,
        QStringLiteral("<p style='white-space:nowrap'>")
            + story.replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>"),
        this, area);
}

void CNalvorView::paintEvent(QPaintEvent* event)
{
    // The display is drawn into an image of the view's size in device pixels, as into a file,
    // and copied pixel for pixel: where the view sits in its window and the screen's scale
    // then change nothing in what it shows.
    const qreal ratio = devicePixelRatio();
    const QSize deviceSize = DeviceSize(size(), ratio);
    if (m_screenImage.size() != deviceSize) {
        m_screenImage = QImage(deviceSize, QImage::Format_RGB32);
    }
    const QRectF area(
        QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio);
    {
        QPainter onImage(&m_screenImage);
        // A repaint of the counters alone then costs only the few texts that reach them.
        PaintOn(onImage, m_screenImage.rect(), area.toAlignedRect() & m_screenImage.rect(),
            &m_laidOutTexts);
    }
    QPainter painter(this);
    // Without the screen's scale the image is copied to the device as it is, row by row.
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.drawImage(QPoint(0, 0), m_screenImage);
}

void CNalvorView::ShowWaitCursor()
{
    if (!m_waitCursorShown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursorShown = true;
    }
}

void CNalvorView::ShowArrowCursor()
{
    if (m_waitCursorShown) {
        QApplication::restoreOverrideCursor();
        m_waitCursorShown = false;
    }
}

void CNalvorView::PaintOn(
    QPainter& painter, const QRect& device, const QRect& visibleArea, LaidOutTexts* layouts)
{
    PaintDisplayOn(painter, device, m_past ? *m_past : m_sim, *this, visibleArea, layouts);
    // A paint that ends without a display's epilogue leaves no hourglass behind.
    ShowArrowCursor();
    if (!m_past && m_sim.state.lastError != kOk) {
        QueueErrorReport();
    }
}

void CNalvorView::QueueErrorReport()
{
    // A message box must not open inside a paint: it is shown once the paint has ended.
    if (m_errorReportQueued) {
        return;
    }
    m_errorReportQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_errorReportQueued = false;
        ReportLastError(m_sim, m_ui);
    });
}

} // namespace nalvor
