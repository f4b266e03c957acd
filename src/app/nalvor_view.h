// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "display/map_description.h"
#include "display/view_cursor.h"
#include "render/painter_surface.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QPrinter;

namespace nalvor {

struct Simulator;
struct NeuronSpot;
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

    // What the view shows, in words, as the last paint left it.
    const MapDescription& Description();
    // The neuron that the arrow keys have reached, while the map has one.
    std::optional<NeuronPosition> Cursor() const { return m_cursor; }
    // A neuron's story, as its tooltip tells it.
    std::string Story(NeuronPosition neuron) const;
    // Where a neuron stands in the view; null where the pointer would find no neuron.
    QRect NeuronArea(NeuronPosition neuron) const;
    // Tells the description's readers, the screen reader among them, what the paints since
    // the last call changed; the view calls it a little after each paint.
    void FollowDisplay();

signals:
    void DescriptionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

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
    void ShowStoryTip(const NeuronSpot& spot, const QPoint& globalPosition);
    QRect AreaOf(const NeuronSpot& spot) const;
    // The simulator whose display the view shows: a frame of the history while it shows one.
    const Simulator& Shown() const { return m_past ? *m_past : m_sim; }
    // The arrow keys' cursor moved by a step, kept inside the map; its story read.
    void MoveCursor(int dx, int dy);
    void TellCursorFocus();

    Simulator& m_sim;
    std::unique_ptr<Simulator> m_past;
    ShellUi& m_ui;
    std::unique_ptr<ViewPrinter> m_printer;
    QImage m_screenImage;
    LaidOutTexts m_laidOutTexts;
    bool m_waitCursorShown = false;
    bool m_errorReportQueued = false;
    std::optional<MapDescription> m_description;
    // What the description's readers last heard.
    MapDescription m_told;
    // A run paints many times a second; its readers hear of it a few times a second.
    QTimer m_follow;
    std::optional<NeuronPosition> m_cursor;
};

} // namespace nalvor
