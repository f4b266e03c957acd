// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <optional>

namespace nalvor {

class LearningCurveLog;

// The plot of the learning curve, redrawn as the measures of a run arrive; a marker of a
// parameter change tells its new values in its tooltip.
class LearningCurveView : public QWidget
{
    Q_OBJECT

public:
    explicit LearningCurveView(LearningCurveLog& log, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 640, 220 }; }
    // Tall enough for the axis titles in the widget's font, whatever the scale.
    QSize minimumSizeHint() const override;

    // Takes the rows measured since the last call and repaints when there are any.
    void Collect();

    // Marks the iteration whose map the view shows from the history; none to take it away.
    void MarkMoment(std::optional<int> iteration);
    std::optional<int> Moment() const { return m_moment; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LearningCurveLog& m_log;
    std::optional<int> m_moment;
    // The measures come from their own thread; looking for them ten times a second keeps the
    // plot live without a repaint per iteration.
    QTimer m_poll;
};

// The dock "Curva de aprendizaje", below the view unless the user moves it.
class LearningCurveDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit LearningCurveDock(LearningCurveLog& log, QWidget* parent = nullptr);

    LearningCurveView& View() const { return *m_view; }

private:
    LearningCurveView* m_view;
};

} // namespace nalvor
