#include "app/nalvor_view.h"

#include "commands/report_error.h"
#include "commands/shell_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "display/draw_surface.h"
#include "display/view_paint.h"
#include "render/painter_surface.h"
#include "render/printed_page.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace nalvor {

namespace {

// Three device units a logical unit, the page's resolution chosen so that the display
// covers about two thirds of the sheet's width.
constexpr int kPrintDotsPerInch = 300;
const QRect kPrintedArea(100, 250, kPrintedWidth, kPrintedHeight);
constexpr auto kPrintFailed = "No se ha podido iniciar la impresión";

} // namespace

CNalvorView::CNalvorView(Simulator& sim, ShellUi& ui, QWidget* parent)
    : QWidget(parent)
    , m_sim(sim)
    , m_ui(ui)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setResolution(kPrintDotsPerInch);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
}

CNalvorView::~CNalvorView() { ShowArrowCursor(); }

void CNalvorView::RepaintCounters()
{
    const DeviceRect region = CounterRegion(width(), height());
    update(QRect(QPoint(region.left, region.top), QPoint(region.right - 1, region.bottom - 1)));
}

void CNalvorView::Print()
{
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!PrintTo(*m_printer)) {
        m_ui.ShowMessage(kPrintFailed);
    }
}

bool CNalvorView::PrintTo(QPrinter& printer)
{
    m_sim.state.printing = 1;
    QPainter painter;
    const bool started = painter.begin(&printer);
    if (started) {
        PaintOn(painter, kPrintedArea);
        painter.end();
    }
    m_sim.state.printing = 0;
    update();
    return started;
}

QPrinter& CNalvorView::Printer() { return *m_printer; }

void CNalvorView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // A repaint of the counters alone then costs only the few texts that reach them.
    PaintOn(painter, rect(), event->rect(), &m_laidOutTexts);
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
    painter.setWindow(0, 0, kLogicalWidth, kLogicalHeight);
    painter.setViewport(device);
    {
        PainterSurface surface(painter, visibleArea, layouts);
        PaintDisplay(m_sim, surface, *this);
    }
    // A paint that ends without a display's epilogue leaves no hourglass behind.
    ShowArrowCursor();
    if (m_sim.state.lastError != kOk) {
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
