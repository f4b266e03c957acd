// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QMenu;
class QStatusBar;

namespace nalvor {

// The status bar's message pane. The prompt of a highlighted item covers it; under the prompt
// it reads "Preparado" while no menu is open, and nothing while one is, so that an item
// without a prompt leaves the pane blank.
class MessagePane : public QObject
{
    Q_OBJECT

public:
    explicit MessagePane(QStatusBar& statusBar);

    // Follows the opening and closing of this menu.
    void Watch(QMenu& menu);

    // The text under the prompts.
    QString IdleText() const;

    // During a pattern-by-pattern recall the pane tells how to go on and how to end it.
    void FollowRunState(int runState);

private:
    void OnMenuHidden(const QMenu* hidden);
    QString RestingText() const;

    QLabel* m_idleText;
    int m_runState = 0;
    QList<const QMenu*> m_menus;
};

} // namespace nalvor
