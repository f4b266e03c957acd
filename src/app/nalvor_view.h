// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/view_cursor.h"
#include "render/painter_surface.h"

#include <QImage>
#include <QWidget>
#include <memory>

class QPainter;
class QPrinter;

namespace nalvor {

struct Simulator;
class ShellUi;
class ViewPrinter;

// The one window in which every map display is drawn.
class CNalvorView : public QWidget, private ViewCursor
{
    Q_OBJECT

public:
    CNalvorView(Simulator& sim, ShellUi& ui, QWidget* parent = nullptr);
    ~CNalvorView() override;

    // Repaints only the region of the training counters.
    void RepaintCounters();
    // The print command: the print dialog, then the current display on the page.
    void Print();
    // The page without the dialog, in the print colours, at the same place on every sheet;
    // false when the job cannot start or the print system refuses it.
    bool PrintTo(QPrinter& printer);
    // "Iniciar impresora": the paper and orientation of the jobs to come.
    void PrintSetup();

    // Draws another simulator's display in place of the one in memory, which stays as it is,
    // until ShowPresent.
    void ShowPast(std::unique_ptr<Simulator> past);
    void ShowPresent();
    bool ShowingPast() const { return m_past != nullptr; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowWaitCursor() override;
    void ShowArrowCursor() override;

    // Everything of a paint on a device whose rectangle the logical space fills; only
    // visibleArea is painted, everything when it is null. layouts keeps the texts' layouts for
    // later paints.
    void PaintOn(QPainter& painter, const QRect& device, const QRect& visibleArea = QRect(),
        LaidOutTexts* layouts = nullptr);
    void QueueErrorReport();
    // The story of the neuron under the pointer, shown while the pointer stays on it.
    void ShowNeuronTip(const QPoint& position, const QPoint& globalPosition);

    Simulator& m_sim;
    std::unique_ptr<Simulator> m_past;
    ShellUi& m_ui;
    std::unique_ptr<ViewPrinter> m_printer;
    QImage m_screenImage;
    LaidOutTexts m_laidOutTexts;
    bool m_waitCursorShown = false;
    bool m_errorReportQueued = false;
};

} // namespace nalvor
