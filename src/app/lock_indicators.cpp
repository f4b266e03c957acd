// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock_indicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace nalvor {

namespace {

// The X11 modifier bits of Caps Lock and of Num Lock as X servers map them by default.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumMask = 0x10;

QLabel* AddPane(QStatusBar& statusBar, const QString& text)
{
    auto* label = new QLabel(text, &statusBar);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
    label->setEnabled(false);
    statusBar.addPermanentWidget(label);
    return label;
}

void Flip(QLabel* pane) { pane->setEnabled(!pane->isEnabled()); }

} // namespace

LockIndicators::LockIndicators(QStatusBar& statusBar)
    : QObject(&statusBar)
    , m_caps(AddPane(statusBar, QStringLiteral("CAP")))
    , m_num(AddPane(statusBar, QStringLiteral("NUM")))
    , m_scroll(AddPane(statusBar, QStringLiteral("SCRL")))
{
    qApp->installEventFilter(this);
}

bool LockIndicators::CapsOn() const { return m_caps->isEnabled(); }

bool LockIndicators::NumOn() const { return m_num->isEnabled(); }

bool LockIndicators::ScrollOn() const { return m_scroll->isEnabled(); }

bool LockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    // A key from the window system reaches its QWindow once before it goes on to the widgets,
    // where the filter would see it again at every parent it propagates to.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_CapsLock:
            Flip(m_caps);
            break;
        case Qt::Key_NumLock:
            Flip(m_num);
            break;
        case Qt::Key_ScrollLock:
            Flip(m_scroll);
            break;
        default:
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                m_caps->setEnabled((key->nativeModifiers() & kX11LockMask) != 0);
                m_num->setEnabled((key->nativeModifiers() & kX11NumMask) != 0);
            }
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nalvor
