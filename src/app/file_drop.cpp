// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_drop.h"

#include "app/nalvor_doc.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace nalvor {

namespace {

// The one local file that the drag carries, empty for anything else.
QString DraggedFile(const QDropEvent& event)
{
    const QList<QUrl> urls = event.mimeData()->urls();
    return urls.size() == 1 && urls.constFirst().isLocalFile() ? urls.constFirst().toLocalFile()
                                                               : QString();
}

} // namespace

FileDrop::FileDrop(QWidget& window, CNalvorDoc& doc)
    : QObject(&window)
    , m_doc(doc)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        const QString file = DraggedFile(*drag);
        if (!file.isEmpty() && m_doc.CanReadFile(file)) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = DraggedFile(*drop);
        if (file.isEmpty()) {
            return true;
        }
        drop->acceptProposedAction();
        // Read after the drop has ended, so that an error's message box does not hold up the
        // program the file came from.
        QMetaObject::invokeMethod(
            &m_doc, [this, file] { m_doc.ReadFile(file); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace nalvor
