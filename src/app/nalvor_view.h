#pragma once

#include <QWidget>

namespace nalvor {

struct Simulator;
class ShellUi;

// The one window in which every map display is drawn.
class CNalvorView : public QWidget
{
    Q_OBJECT

public:
    CNalvorView(Simulator& sim, ShellUi& ui, QWidget* parent = nullptr);

    // Repaints only the region of the training counters.
    void RepaintCounters();
    // The print command: the print dialog, then the current display on the page.
    void Print();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Simulator& m_sim;
    ShellUi& m_ui;
};

} // namespace nalvor
