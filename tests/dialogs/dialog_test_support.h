// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/modal_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace nalvor::test {

inline QLineEdit* Field(QWidget& dialog, const char* name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

inline QPushButton* Button(QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Replaces the field's text as the user would, by typing over the selection.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

inline void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Shows a dialog offscreen with its refusals collected instead of shown in a message box.
class ShownDialog
{
public:
    explicit ShownDialog(ModalDialog& dialog)
        : m_dialog(dialog)
    {
        dialog.SetMessageSink([this](const QString& text) { messages << text; });
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QStringList messages;

    bool Closed() const { return !m_dialog.isVisible(); }

private:
    ModalDialog& m_dialog;
};

// The names of the dialog's controls in the order the Tab key visits them.
inline QStringList TabOrder(QWidget& dialog, QWidget* first, int count)
{
    QStringList names;
    QWidget* widget = first;
    for (int i = 0; i < count; ++i) {
        auto* button = qobject_cast<QPushButton*>(widget);
        names << (button != nullptr ? button->text() : widget->objectName());
        do {
            widget = widget->nextInFocusChain();
        } while (widget != &dialog && (widget->focusPolicy() & Qt::TabFocus) == 0);
    }
    return names;
}

} // namespace nalvor::test
