// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/nalvor_view.h"

#include "app/map_accessible.h"
#include "app/print_queue.h"
#include "app/view_printer.h"
#include "commands/command_steps.h"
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

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace nalvor {

namespace {

const QRect kPrintedArea(100, 250, kPrintedWidth, kPrintedHeight);
constexpr auto kPrintFailed = "No se ha podido iniciar la impresión";
constexpr auto kDocumentPrefix = "Nalvor - ";
constexpr int kFollowMs = 250;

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
    MapAccessible::Install();
    // Every paint covers its whole area with the display's own white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The arrow keys walk over the neurons; nothing is drawn for the focus.
    setFocusPolicy(Qt::StrongFocus);
    m_follow.setSingleShot(true);
    m_follow.setInterval(kFollowMs);
    connect(&m_follow, &QTimer::timeout, this, &CNalvorView::FollowDisplay);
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
    QPrinter& printer = m_printer->Printer();
    if (!PrintTo(printer)) {
        m_ui.ShowMessage(kPrintFailed);
    } else if (printer.outputFileName().isEmpty()) {
        m_ui.ShowStatus(
            "Impresión enviada a la impresora «" + printer.printerName().toStdString() + "»");
    } else {
        TellWritten(m_ui, "Impresión grabada", printer.outputFileName().toStdString());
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
    const std::optional<NeuronSpot> spot = toDeviceX > 0.0 && toDeviceY > 0.0
        ? NeuronAt(Shown(), static_cast<int>(std::floor(position.x() / toDeviceX)),
            static_cast<int>(std::floor(position.y() / toDeviceY)))
        : std::nullopt;
    if (!spot) {
        QToolTip::hideText();
        return;
    }
    ShowStoryTip(*spot, globalPosition);
}

void CNalvorView::ShowStoryTip(const NeuronSpot& spot, const QPoint& globalPosition)
{
    // As rich text, so that the lines break only where the story breaks them and a name is
    // never taken for markup.
    QString story = ToQString(SpotStory(Shown(), spot)).toHtmlEscaped();
    QToolTip::showText(globalPosition,
        QStringLiteral("<p style='white-space:nowrap'>")
            + story.replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>"),
        this, AreaOf(spot));
}

QRect CNalvorView::AreaOf(const NeuronSpot& spot) const
{
    const double toDeviceX = width() / static_cast<double>(kLogicalWidth);
    const double toDeviceY = height() / static_cast<double>(kLogicalHeight);
    return { QPoint(static_cast<int>(std::ceil(spot.left * toDeviceX)),
                 static_cast<int>(std::ceil(spot.top * toDeviceY))),
        QPoint(static_cast<int>(std::ceil(spot.right * toDeviceX)) - 1,
            static_cast<int>(std::ceil(spot.bottom * toDeviceY)) - 1) };
}

const MapDescription& CNalvorView::Description()
{
    if (!m_description) {
        m_description = DescribeMap(Shown());
    }
    return *m_description;
}

std::string CNalvorView::Story(NeuronPosition neuron) const
{
    const std::optional<NeuronSpot> spot = SpotOf(Shown(), neuron);
    return spot ? SpotStory(Shown(), *spot) : NeuronStory(Shown(), neuron);
}

QRect CNalvorView::NeuronArea(NeuronPosition neuron) const
{
    const std::optional<NeuronSpot> spot = SpotOf(Shown(), neuron);
    return spot ? AreaOf(*spot) : QRect();
}

void CNalvorView::FollowDisplay()
{
    m_follow.stop();
    const MapDescription& description = Description();
    if (m_cursor && !description.Holds(*m_cursor)) {
        m_cursor.reset();
    }
    if (description == m_told) {
        return;
    }
    const bool reshaped = description.columns != m_told.columns || description.rows != m_told.rows;
    const bool renamed = description.title != m_told.title;
    const bool redescribed = description.lines != m_told.lines;
    m_told = description;
    emit DescriptionChanged();
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleTableModelChangeEvent cells(this,
        reshaped ? QAccessibleTableModelChangeEvent::ModelReset
                 : QAccessibleTableModelChangeEvent::DataChanged);
    cells.setFirstRow(0);
    cells.setLastRow(m_told.rows - 1);
    cells.setFirstColumn(0);
    cells.setLastColumn(m_told.columns - 1);
    QAccessible::updateAccessibility(&cells);
    if (renamed) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    if (redescribed) {
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}

void CNalvorView::keyPressEvent(QKeyEvent* event)
{
    const struct
    {
        int key;
        int dx;
        int dy;
    } steps[] = { { Qt::Key_Left, -1, 0 }, { Qt::Key_Right, 1, 0 }, { Qt::Key_Up, 0, -1 },
        { Qt::Key_Down, 0, 1 } };
    const auto* step = std::find_if(std::begin(steps), std::end(steps),
        [event](const auto& candidate) { return candidate.key == event->key(); });
    if (step == std::end(steps) || (event->modifiers() & ~Qt::KeypadModifier) != 0
        || Description().neurons.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    MoveCursor(step->dx, step->dy);
}

void CNalvorView::MoveCursor(int dx, int dy)
{
    const MapDescription& description = Description();
    const NeuronPosition from = m_cursor.value_or(NeuronPosition {});
    const NeuronPosition to { std::clamp(from.x + (m_cursor ? dx : 0), 0, description.columns - 1),
        std::clamp(from.y + (m_cursor ? dy : 0), 0, description.rows - 1) };
    m_cursor = to;
    if (const std::optional<NeuronSpot> spot = SpotOf(Shown(), to)) {
        const QRect area = AreaOf(*spot);
        ShowStoryTip(*spot, mapToGlobal(area.center()));
    }
    TellCursorFocus();
}

void CNalvorView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    TellCursorFocus();
}

void CNalvorView::TellCursorFocus()
{
    if (!QAccessible::isActive() || !m_cursor) {
        return;
    }
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = view != nullptr ? view->tableInterface() : nullptr;
    QAccessibleInterface* cell =
        table != nullptr ? table->cellAt(m_cursor->y, m_cursor->x) : nullptr;
    if (cell != nullptr) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CNalvorView::paintEvent(QPaintEvent* event)
{
    // The paint may change what the view shows: its words follow once the paints pause.
    m_description.reset();
    if (!m_follow.isActive()) {
        m_follow.start();
    }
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
