// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace nalvor::test {

// Calls `inspect` with the next modal window once its own event loop runs; `inspect` closes it.
// Deleting the timer returned gives up waiting.
inline QTimer* WhenModalOpens(std::function<void(QWidget*)> inspect)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect = std::move(inspect)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            inspect(modal);
        }
    });
    poll->start(0);
    return poll;
}

} // namespace nalvor::test
