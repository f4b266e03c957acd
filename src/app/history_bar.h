// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/accessible_controls.h"

#include <QTimer>
#include <QToolBar>
#include <optional>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace nalvor {

struct Simulator;
class CNalvorView;
class RunHistory;
class RunCycleDriver;

// "20 iteraciones/s", or "sin límite" for 0.
QString SpeedText(int iterationsPerSecond);

// The bar "Historia del entrenamiento" below the view: a slider over the refreshes the history
// holds, with the map in memory at its right end; play and pause at so many frames a second;
// the iteration shown; and "Velocidad", the most iterations a second of every run, which is
// remembered. The view shows the frame from a copy of the simulator: nothing in memory changes.
class HistoryBar : public QToolBar
{
    Q_OBJECT

public:
    HistoryBar(RunHistory& history, const Simulator& sim, CNalvorView& view, RunCycleDriver& driver,
        QWidget* parent = nullptr);

    // Takes in the frames recorded since, or forgets the history when other patterns are in
    // memory; whenever the window goes idle.
    void Follow();
    // The slider's place: a frame of the history, or FrameCount() for the map in memory.
    void ShowFrame(int index);
    void ShowPresent();
    void Play();
    void Pause();
    bool Playing() const { return m_player.isActive(); }
    // Iterations a second, 0 for no limit.
    void SetSpeed(int iterationsPerSecond);
    int Speed() const;

    ValueTextSlider& Slider() const { return *m_slider; }
    const QLabel& IterationLabel() const { return *m_iteration; }

signals:
    // The iteration of the history's first run whose map the view shows; none for the map in
    // memory.
    void MomentShown(std::optional<int> iteration);
    // The most iterations a second of every run, 0 for no limit.
    void SpeedChanged(int iterationsPerSecond);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void OnSliderMoved(int value);
    void Advance();
    void ShowLabel();

    RunHistory& m_history;
    const Simulator& m_sim;
    CNalvorView& m_view;
    RunCycleDriver& m_driver;
    QToolButton* m_play;
    ValueTextSlider* m_slider;
    QLabel* m_iteration;
    QSpinBox* m_framesPerSecond;
    QComboBox* m_speed;
    QTimer m_player;
    std::size_t m_framesSeen = 0;
    std::optional<std::size_t> m_shown;
};

} // namespace nalvor
