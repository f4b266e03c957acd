// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/modal_dialog.h"

#include "dialogs/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace nalvor {

namespace {

// Serves as the base of fixed-size dialogs laid out in dialog units. A derived constructor adds
// labels, fields and buttons and then binds the edit fields to float or 16-bit members. Showing
// the dialog fills the fields from those members; the default button converts them back in binding
// order and closes the dialog only if none is refused. Callers therefore set the members before
// showing the dialog and read them after acceptance.
const QString kMessageCaption = QStringLiteral("NALVOR");

// Blocks until the user closes the box, so SaveField moves the focus only afterwards.
void ShowRefusal(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, kMessageCaption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

ModalDialog::ModalDialog(QWidget* parent, const QString& caption, int widthUnits, int heightUnits)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_font(DialogFont())
    , m_messageSink([this](const QString& text) { ShowRefusal(this, text); })
{
    setWindowTitle(caption);
    setModal(true);
    setFont(m_font);
    // Units measures with m_font, which is already initialised here. With characters 6 pixels wide
    // and 13 high, 169 by 78 units give 169 * 6 / 4 = 253 by 78 * 13 / 8 = 126 pixels. AddLabel
    // relies on this size being set.
    setFixedSize(Units(0, 0, widthUnits, heightUnits).size());
}

void ModalDialog::SetMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }

void ModalDialog::accept()
{
    if (SaveFields()) {
        QDialog::accept();
    }
}

QRect ModalDialog::Units(int x, int y, int width, int height) const
{
    return DialogUnitsToPixels(QFontMetrics(m_font), x, y, width, height);
}

QLineEdit* ModalDialog::AddEditField(
    const QString& name, QLabel* label, int x, int y, int width, int height)
{
    // QLineEdit scrolls its text horizontally when it does not fit.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    // The label's text is the field's accessible name; without a mnemonic it draws the same.
    label->setBuddy(edit);
    edit->setGeometry(Units(x, y, width, height));
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

QLabel* ModalDialog::AddLabel(const QString& text, int x, int y, int width, int height)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(Units(x, y, width, height));
    // Widening stops at the dialog's right edge, so the dialog must already have its final width.
    WidenToText(*label);
    return label;
}

void ModalDialog::AddGroupBox(const QString& title, int x, int y, int width, int height)
{
    auto* box = new QGroupBox(title, this);
    box->setGeometry(Units(x, y, width, height));
}

void ModalDialog::AddIcon(int x, int y)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) {
        icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    }
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
    auto* label = new QLabel(this);
    label->setPixmap(icon.pixmap(side, side));
    // Only the position is in dialog units; the side is in pixels, as the style gives it.
    label->setGeometry(QRect(Units(x, y, 0, 0).topLeft(), QSize(side, side)));
}

QPushButton* ModalDialog::AddDefaultButton(const QString& text, int x, int y, int width, int height)
{
    auto* button = new QPushButton(text, this);
    button->setGeometry(Units(x, y, width, height));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &ModalDialog::accept);
    return button;
}

QPushButton* ModalDialog::AddCancelButton(const QString& text, int x, int y, int width, int height)
{
    auto* button = new QPushButton(text, this);
    button->setGeometry(Units(x, y, width, height));
    // A button in a QDialog is auto-default and would take over Enter when focused; without that,
    // Enter still goes to the default button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &ModalDialog::reject);
    return button;
}

// Keeps the field's address, not its value, so the field must live as long as the dialog. Number
// and integer bindings each pair the pointer with their own kind of range, which SaveField relies
// on.
void ModalDialog::BindNumber(QLineEdit* edit, float& field, NumberRange range)
{
    m_bindings.push_back({ edit, &field, range });
}

// The range has to fit in 16 bits, because SaveField narrows the accepted int to the field's type.
void ModalDialog::BindInteger(QLineEdit* edit, std::int16_t& field, IntegerRange range)
{
    m_bindings.push_back({ edit, &field, range });
}

void ModalDialog::ShowFields()
{
    for (const Binding& binding : m_bindings) {
        const std::string text = std::holds_alternative<float*>(binding.field)
            ? FormatNumberField(*std::get<float*>(binding.field))
            : FormatIntegerField(*std::get<std::int16_t*>(binding.field));
        binding.edit->setText(QString::fromStdString(text));
    }
}

// Stops at the first refusal. Fields bound earlier have then already been stored, so after a
// refusal and a cancel the members can hold a mix of new and old values.
bool ModalDialog::SaveFields()
{
    for (const Binding& binding : m_bindings) {
        if (!SaveField(binding)) {
            return false;
        }
    }
    return true;
}

bool ModalDialog::SaveField(const Binding& binding)
{
    const std::string text = binding.edit->text().toStdString();
    std::string refusal;
    if (std::holds_alternative<float*>(binding.field)) {
        const FieldOutcome<float> outcome =
            ConvertNumberField(text, std::get<NumberRange>(binding.range));
        if (outcome.Accepted()) {
            *std::get<float*>(binding.field) = outcome.value;
        }
        refusal = outcome.refusal;
    } else {
        const FieldOutcome<int> outcome =
            ConvertIntegerField(text, std::get<IntegerRange>(binding.range));
        if (outcome.Accepted()) {
            *std::get<std::int16_t*>(binding.field) = static_cast<std::int16_t>(outcome.value);
        }
        refusal = outcome.refusal;
    }
    // An empty refusal is what lets a field pass.
    if (refusal.empty()) {
        return true;
    }
    m_messageSink(QString::fromStdString(refusal));
    binding.edit->setFocus();
    // With the whole text selected, typing replaces the refused value.
    binding.edit->selectAll();
    return false;
}

void ModalDialog::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, as when a minimised window is restored;
    // filling the fields then would wipe out what the user has typed.
    if (!event->spontaneous()) {
        ShowFields();
    }
    QDialog::showEvent(event);
}

} // namespace nalvor
