// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QMenu;
class QStatusBar;

namespace nalvor {

// The status bar's message pane. The prompt of a highlighted item covers it; under the prompt
// it reads "Preparado" while no menu is open, and nothing while one is, so that an item
// without a prompt leaves the pane blank. What a command wrote, once told, reads in place of
// "Preparado" until the next menu or run; a training run held to a speed tells its limit.
class MessagePane : public QObject
{
    Q_OBJECT

public:
    explicit MessagePane(QStatusBar& statusBar);

    // Follows the opening and closing of this menu.
    void Watch(QMenu& menu);

    // The text under the prompts.
    QString IdleText() const;
    // The told text whole, where the bar may cut it.
    QString IdleToolTip() const;

    // During a pattern-by-pattern recall the pane tells how to go on and how to end it.
    void FollowRunState(int runState);

    // What a command wrote and where, which the screen reader says too.
    void Tell(const QString& text);
    // Says a text through the screen reader alone: the pane's name for assistive technology
    // until the pane shows something else.
    void Announce(const QString& text);
    // The most iterations a second of every training run, 0 for none, shown beside the lock
    // indicators while there is one.
    void SetSpeedLimit(int iterationsPerSecond);
    const QLabel& SpeedIndicator() const { return *m_speedIndicator; }

private:
    void OnMenuHidden(const QMenu* hidden);
    QString RestingText() const;
    bool AnyMenuOpen() const;
    // Unless a menu is open.
    void ShowRestingText();
    void PutRestingText();

    QLabel* m_idleText;
    // Beside the history bar, below it, while every run is held to a speed.
    QLabel* m_speedIndicator;
    int m_runState = 0;
    int m_speedLimit = 0;
    QString m_told;
    QList<const QMenu*> m_menus;
};

} // namespace nalvor
