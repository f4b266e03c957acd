// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_printer.h"

#include <QChildEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace nalvor {

namespace {

// The printed page draws three device units a logical unit at this resolution, which puts the
// display over about two thirds of the sheet's width.
constexpr int kPrintDotsPerInch = 300;
constexpr auto kProposedFile = "nalvor.pdf";

// Whether the user confirmed the paper and orientation page of the print dialog, a dialog of
// its own inside it; until then Qt fills that page with the queue's defaults.
class PagePropertiesWatch : public QObject
{
public:
    explicit PagePropertiesWatch(QPrintDialog& dialog)
        : QObject(&dialog)
    {
        for (QDialog* page : dialog.findChildren<QDialog*>()) {
            Watch(page);
        }
        dialog.installEventFilter(this);
    }

    bool Confirmed() const { return m_confirmed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A child is a whole dialog only once polished, which it is before it shows.
        if (event->type() == QEvent::ChildPolished) {
            if (auto* page = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child())) {
                Watch(page);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch(QDialog* page)
    {
        connect(page, &QDialog::accepted, this, [this] { m_confirmed = true; });
    }

    bool m_confirmed = false;
};

// The paper that a page setup dialog, or the paper page of a print dialog, shows. Qt does not
// always hand it over to a queue's printer (the orientation it does), so the choice is read
// where the user made it.
QPageSize ShownPaper(const QDialog& dialog, const QPrinter& printer)
{
    if (const auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
        const QPageSize shown = sizes->currentData().value<QPageSize>();
        if (shown.isValid()) {
            return shown;
        }
    }
    return printer.pageLayout().pageSize();
}

} // namespace

ViewPrinter::ViewPrinter()
    : m_printer(QPrinter::HighResolution)
{
    m_printer.setResolution(kPrintDotsPerInch);
}

void ViewPrinter::SetUp(QWidget* parent)
{
    QPageSetupDialog dialog(&m_printer, parent);
    if (dialog.exec() == QDialog::Accepted) {
        m_pageSetup =
            PageChoice { ShownPaper(dialog, m_printer), m_printer.pageLayout().orientation() };
        m_printer.setPageSize(m_pageSetup->paper);
    }
}

bool ViewPrinter::ChooseJob(QWidget* parent, const QString& documentName)
{
    m_printer.setDocName(documentName);
    ProposeFileInWorkingFolder(m_printer);
    QPrintDialog dialog(&m_printer, parent);
    const PagePropertiesWatch properties(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (properties.Confirmed()) {
        m_printer.setPageSize(ShownPaper(dialog, m_printer));
    } else if (m_pageSetup) {
        m_printer.setPageSize(m_pageSetup->paper);
        m_printer.setPageOrientation(m_pageSetup->orientation);
    }
    return true;
}

void ProposeFileInWorkingFolder(QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty()) {
        return;
    }
    const QPrinter::OutputFormat format = printer.outputFormat();
    // A name ending in .pdf switches the printer to a PDF file; a queue stays chosen.
    printer.setOutputFileName(QDir::current().absoluteFilePath(QString::fromLatin1(kProposedFile)));
    printer.setOutputFormat(format);
}

} // namespace nalvor
