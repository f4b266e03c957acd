// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>

class QPlainTextEdit;

namespace nalvor {

class CNalvorView;

// The dock "Describir el mapa": what the view shows, in words that a student can read, copy
// and paste, following the display as it changes.
class MapDescriptionDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit MapDescriptionDock(CNalvorView& view, QWidget* parent = nullptr);

    const QPlainTextEdit& Text() const { return *m_text; }

    // Writes the view's description anew, where it changed, while the dock is shown.
    void Follow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CNalvorView& m_view;
    QPlainTextEdit* m_text;
};

} // namespace nalvor
