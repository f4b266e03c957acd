// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QStatusBar;

namespace nalvor {

// The status bar's "CAP", "NUM" and "SCRL" panes. Qt reports no lock state, so each pane flips
// when its key is pressed; under X11 the caps and num states are also read back from the
// modifier mask of every other key event, which corrects a lock that was on at start.
class LockIndicators : public QObject
{
    Q_OBJECT

public:
    explicit LockIndicators(QStatusBar& statusBar);

    bool CapsOn() const;
    bool NumOn() const;
    bool ScrollOn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_caps;
    QLabel* m_num;
    QLabel* m_scroll;
};

} // namespace nalvor
