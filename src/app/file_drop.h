// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace nalvor {

class CNalvorDoc;

// Lets one file be dropped onto the window; the document reads it as it reads the file named
// on the command line.
class FileDrop : public QObject
{
    Q_OBJECT

public:
    FileDrop(QWidget& window, CNalvorDoc& doc);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CNalvorDoc& m_doc;
};

} // namespace nalvor
