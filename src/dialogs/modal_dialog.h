// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/field_rules.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nalvor {

// Receives the message that refuses a field; by default a message box captioned "NALVOR".
using MessageSink = std::function<void(const QString& text)>;

// A modal dialog laid out in dialog units whose edit fields are shown when it opens and
// converted and checked, in the order they were bound, on its default button.
class ModalDialog : public QDialog
{
    Q_OBJECT

public:
    void SetMessageSink(MessageSink sink);

    // The default button: closes the dialog only when every field passes.
    void accept() override;

protected:
    ModalDialog(QWidget* parent, const QString& caption, int widthUnits, int heightUnits);

    QRect Units(int x, int y, int width, int height) const;

    // Controls are created in tab order; an edit field is named after the field it shows, and
    // a screen reader reads it by its label.
    QLineEdit* AddEditField(
        const QString& name, QLabel* label, int x, int y, int width, int height);
    QLabel* AddLabel(const QString& text, int x, int y, int width, int height);
    void AddGroupBox(const QString& title, int x, int y, int width, int height);
    void AddIcon(int x, int y);
    QPushButton* AddDefaultButton(const QString& text, int x, int y, int width, int height);
    QPushButton* AddCancelButton(const QString& text, int x, int y, int width, int height);

    // Bind in declaration order: that is the order in which the fields are checked.
    void BindNumber(QLineEdit* edit, float& field, NumberRange range);
    void BindInteger(QLineEdit* edit, std::int16_t& field, IntegerRange range);

    virtual void ShowFields();
    // Converts and checks the fields; on the first refusal reports it and keeps the focus there.
    virtual bool SaveFields();

    void showEvent(QShowEvent* event) override;

private:
    struct Binding
    {
        QLineEdit* edit;
        std::variant<float*, std::int16_t*> field;
        std::variant<NumberRange, IntegerRange> range;
    };

    bool SaveField(const Binding& binding);

    QFont m_font;
    MessageSink m_messageSink;
    std::vector<Binding> m_bindings;
};

} // namespace nalvor
