// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map_description_dock.h"

#include "app/nalvor_view.h"
#include "display/map_description.h"
#include "render/qt_string.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace nalvor {

MapDescriptionDock::MapDescriptionDock(CNalvorView& view, QWidget* parent)
    : QDockWidget(QStringLiteral("Descripción del mapa"), parent)
    , m_view(view)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("mapDescriptionDock"));
    m_text->setReadOnly(true);
    // Read-only text still takes the keyboard, so that a line can be reached and copied.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setAccessibleName(QStringLiteral("Descripción del mapa"));
    setWidget(m_text);
    connect(&view, &CNalvorView::DescriptionChanged, this, &MapDescriptionDock::Follow);
}

void MapDescriptionDock::Follow()
{
    if (!isVisible()) {
        return;
    }
    const QString text = ToQString(DescriptionText(m_view.Description()));
    if (text == m_text->toPlainText()) {
        return;
    }
    // The reader keeps the place where it was reading.
    const int scrolled = m_text->verticalScrollBar()->value();
    m_text->setPlainText(text);
    m_text->verticalScrollBar()->setValue(scrolled);
}

void MapDescriptionDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    Follow();
}

} // namespace nalvor
