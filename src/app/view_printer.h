// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <optional>

class QWidget;

namespace nalvor {

// The printer of the print command. Each job keeps the paper and orientation that the page
// setup ("Iniciar impresora") chose unless the user sets them in the print dialog itself, which
// would otherwise give the paper of the queue it shows; it is named after what it prints and,
// printed to a file, proposes one in the working folder.
class ViewPrinter
{
public:
    ViewPrinter();

    QPrinter& Printer() { return m_printer; }

    // "Iniciar impresora": Qt's page setup dialog, whose paper and orientation hold from then on.
    void SetUp(QWidget* parent);
    // The print dialog for a job of this name; false when the user cancels it.
    bool ChooseJob(QWidget* parent, const QString& documentName);

private:
    struct PageChoice
    {
        QPageSize paper;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
    };

    QPrinter m_printer;
    std::optional<PageChoice> m_pageSetup;
};

// The file that "Imprimir a archivo" proposes when none has been chosen yet: one in the working
// folder, where Qt would propose the home folder.
void ProposeFileInWorkingFolder(QPrinter& printer);

} // namespace nalvor
