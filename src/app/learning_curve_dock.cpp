// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/learning_curve_dock.h"

#include "commands/run/learning_curve_log.h"
#include "display/curve_plot.h"
#include "render/painter_plot_surface.h"
#include "render/qt_string.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace nalvor {

namespace {

constexpr int kPollMs = 100;
// The moment of the history that the view shows.
const QColor kMomentColour(0, 128, 0);
// How near the pointer must come to a marker line, in pixels, for its tooltip.
constexpr double kMarkerReach = 4.0;

} // namespace

LearningCurveView::LearningCurveView(LearningCurveLog& log, QWidget* parent)
    : QWidget(parent)
    , m_log(log)
{
    setAccessibleName(QStringLiteral("Curva de aprendizaje"));
    setAccessibleDescription(ToQString(CurveSummary(m_log.Rows())));
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &LearningCurveView::Collect);
}

QSize LearningCurveView::minimumSizeHint() const
{
    PainterPlotSurface metrics(font());
    return { 320, std::max(140, static_cast<int>(std::ceil(CurvePlot::LeastHeight(metrics)))) };
}

void LearningCurveView::Collect()
{
    if (m_log.CollectMeasured()) {
        update();
    }
    // The screen reader reads the last values, whatever the plot has room to show.
    const QString summary = ToQString(CurveSummary(m_log.Rows()));
    if (summary != accessibleDescription()) {
        setAccessibleDescription(summary);
    }
}

void LearningCurveView::MarkMoment(std::optional<int> iteration)
{
    if (iteration != m_moment) {
        m_moment = iteration;
        update();
    }
}

void LearningCurveView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PainterPlotSurface surface(painter);
    const CurvePlot plot(PlotRectOf(rect()), m_log.Rows(), surface);
    plot.Paint(MarkedIterations(m_log.Markers()));
    // A moment may be marked while the log has no rows; no line is drawn then. Drawn after the
    // plot, it lies over the curve.
    if (m_moment && !m_log.Rows().empty()) {
        const int x = static_cast<int>(std::lround(plot.XOf(*m_moment)));
        painter.setPen(QPen(kMomentColour, 2));
        painter.drawLine(x, 0, x, height());
    }
}

bool LearningCurveView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    // No painting is under way here, so the surface is made from the font alone. The plot uses the
    // same rectangle and rows as paintEvent, to find the markers where they were drawn.
    PainterPlotSurface metrics(font());
    const CurvePlot plot(PlotRectOf(rect()), m_log.Rows(), metrics);
    for (const CurveMarker& marker : m_log.Markers()) {
        // Height does not matter: a marker at x 100 answers from 96 to 104. Where markers lie
        // close together, the first in the log's order wins.
        if (std::fabs(plot.XOf(marker.iteration) - help->pos().x()) <= kMarkerReach) {
            QToolTip::showText(help->globalPos(), ToQString(MarkerText(marker)), this);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void LearningCurveView::showEvent(QShowEvent* event)
{
    // Rows measured while the plot was hidden are taken at once, without waiting for the first
    // tick.
    Collect();
    m_poll.start();
    QWidget::showEvent(event);
}

void LearningCurveView::hideEvent(QHideEvent* event)
{
    m_poll.stop();
    QWidget::hideEvent(event);
}

LearningCurveDock::LearningCurveDock(LearningCurveLog& log, QWidget* parent)
    : QDockWidget(QStringLiteral("Curva de aprendizaje"), parent)
    , m_view(new LearningCurveView(log, this))
{
    setObjectName(QStringLiteral("learningCurveDock"));
    setWidget(m_view);
    // Qt's float and close buttons take no focus: Tab reaches them so that the keyboard can
    // float, dock again and close the curve.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        button->setFocusPolicy(Qt::TabFocus);
    }
}

} // namespace nalvor
