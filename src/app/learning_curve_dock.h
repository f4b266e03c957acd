// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>
#include <QTimer>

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

    // Takes the rows measured since the last call and repaints when there are any.
    void Collect();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LearningCurveLog& m_log;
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
