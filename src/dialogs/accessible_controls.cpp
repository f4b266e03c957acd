// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace nalvor {

namespace {

// Tells assistive technology about combo boxes and ValueTextSlider through Qt's accessibility
// interfaces. Once InstallAccessibleControls has registered the factory AccessibleControl, Qt asks
// it for an object's interface and gets one of the two wrapper classes here, or null for other
// objects. The wrappers hold no values of their own: they read the widget at each call, so their
// answers follow its present state. In the other direction, SetValueText sends an event when a
// slider's text changes.
class AccessibleComboBox final : public QAccessibleWidget
{
public:
    explicit AccessibleComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString shown =
            Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
        if (kind == QAccessible::Value) {
            return shown;
        }
        // The widget's own answer is its accessible name, else the text of its label.
        const QString own = QAccessibleWidget::text(kind);
        // Only an empty name is replaced by the shown item; an empty description or help text
        // stays empty.
        return own.isEmpty() && kind == QAccessible::Name ? shown : own;
    }

    // The list of items, and the field of an editable box, as Qt's own interface gives them.
    int childCount() const override { return Box()->isEditable() ? 2 : 1; }

    // The numbering must agree with childCount and indexOfChild: 0 is the list, 1 the field, which
    // exists only while the box is editable.
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Box()->view());
        }
        if (index == 1 && Box()->isEditable()) {
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        // Compared by the object behind the interface, the same view that child(0) asks Qt about.
        if (child->object() == Box()->view()) {
            return 0;
        }
        return Box()->isEditable() && child->object() == Box()->lineEdit() ? 1 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            // Both action names toggle the list, so a second request closes what the first opened.
            if (Box()->view()->isVisible()) {
                Box()->hidePopup();
            } else {
                Box()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

class AccessibleValueTextSlider final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleValueTextSlider(ValueTextSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    // The cast to the value base must come before the conversion to void*: as the second base it
    // can lie at another address than the object, and the caller turns the pointer straight back
    // into that type.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Value) {
            return QAccessibleWidget::text(kind);
        }
        return Slider()->ValueText().isEmpty() ? QString::number(Slider()->value())
                                               : Slider()->ValueText();
    }

    // The number remains available beside the text, for clients that work with the range.
    QVariant currentValue() const override { return Slider()->value(); }
    // QSlider bounds the value to its range and emits valueChanged if it differs, so code
    // connected to the slider hears of this change too.
    void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

private:
    ValueTextSlider* Slider() const { return static_cast<ValueTextSlider*>(widget()); }
};

// Null makes Qt go on to the other factories. Qt takes over an interface that is returned and
// deletes it later, so nothing here does.
QAccessibleInterface* AccessibleControl(const QString& /*className*/, QObject* object)
{
    // Asked first with the most derived class, the factory answers for the subclasses too.
    if (auto* slider = qobject_cast<ValueTextSlider*>(object)) {
        return new AccessibleValueTextSlider(slider);
    }
    if (auto* box = qobject_cast<QComboBox*>(object)) {
        return new AccessibleComboBox(box);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    // Qt keeps a factory once however often it is installed; the last one is asked first.
    QAccessible::installFactory(AccessibleControl);
}

QLabel* LabelOf(QWidget* parent, const QString& text, QWidget* field)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

ValueTextSlider::ValueTextSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    InstallAccessibleControls();
}

void ValueTextSlider::SetValueText(const QString& text)
{
    // An unchanged text sends no event, so a caller may set it repeatedly without having it
    // announced again.
    if (text == m_valueText) {
        return;
    }
    // Stored before the event goes out, since a client may answer the event by reading the value
    // and would otherwise get the old text.
    m_valueText = text;
    QAccessibleValueChangeEvent changed(this, value());
    QAccessible::updateAccessibility(&changed);
}

} // namespace nalvor
