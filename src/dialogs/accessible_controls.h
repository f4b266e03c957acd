// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>
#include <QString>

class QLabel;

namespace nalvor {

// Qt on Linux names a combo box by its current item, so that a screen reader reads
// "UTF-8" where the user needs "Codificación"; and it reads a slider's value as a bare
// number. Installed once for the process, these interfaces name every combo box by its
// accessible name or its label (its item when it has neither) and read a ValueTextSlider's
// value as its text.
void InstallAccessibleControls();

// A label that names its field for a screen reader (its buddy); without a mnemonic in its text
// it draws the same as any label.
QLabel* LabelOf(QWidget* parent, const QString& text, QWidget* field);

// A slider whose value a screen reader reads as a text, "Iteración 201 de 220", rather than
// as the number of its position.
class ValueTextSlider final : public QSlider
{
    Q_OBJECT

public:
    explicit ValueTextSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The number of the position while empty.
    void SetValueText(const QString& text);
    const QString& ValueText() const { return m_valueText; }

private:
    QString m_valueText;
};

} // namespace nalvor
