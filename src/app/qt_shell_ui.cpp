// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_shell_ui.h"

#include "app/message_pane.h"
#include "app/nalvor_view.h"
#include "commands/shell/shell_texts.h"
#include "render/qt_string.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace nalvor {

namespace {

bool ContainsWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

} // namespace

QStringList QtNameFilters(std::string_view filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        filters << (description.endsWith(shown) ? description
                                                : QStringLiteral("%1 %2").arg(description, shown));
    }
    return filters;
}

void QtShellUi::Attach(
    QWidget* window, CNalvorView* view, TrainingObserver* training, MessagePane* messages)
{
    m_window = window;
    m_view = view;
    m_training = training;
    m_messages = messages;
}

std::optional<std::string> QtShellUi::ChooseFile(const FileDialogSpec& spec)
{
    QString folder = m_samples.DialogFolder();
    if (const QString notice = m_samples.TakeNotice(); !notice.isEmpty()) {
        ShowMessage(notice.toStdString());
    }
    const QString folderKey = QStringLiteral("carpetas/") + ToQString(spec.folderKind);
    if (!spec.folderKind.empty()) {
        if (const QString last = QSettings().value(folderKey).toString();
            !last.isEmpty() && QFileInfo(last).isDir()) {
            folder = last;
        }
    }
    QFileDialog dialog(m_window, ToQString(spec.title), folder);
    // Qt's own dialog, so that it is the same everywhere and speaks the loaded translation.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(spec.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name, in open dialogs too: a file that does not exist is the reader's to report, in
    // its own words, and a pattern typed in the name box reaches the loop below.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(spec.filter));
    dialog.selectFile(ToQString(spec.proposedName));
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QFileInfo chosen(dialog.selectedFiles().constFirst());
        if (!ContainsWildcard(chosen.fileName())) {
            if (!spec.folderKind.empty()) {
                QSettings().setValue(folderKey, chosen.absolutePath());
            }
            return QDir::toNativeSeparators(chosen.filePath()).toStdString();
        }
        // A pattern in the name box, the proposed one included, lists the files it matches
        // instead of naming a file.
        dialog.setDirectory(chosen.dir());
        dialog.setNameFilter(chosen.fileName());
        dialog.selectFile(chosen.fileName());
    }
    return std::nullopt;
}

void QtShellUi::ShowMessage(std::string_view text)
{
    QMessageBox box(
        QMessageBox::NoIcon, ToQString(kAppTitle), ToQString(text), QMessageBox::Ok, m_window);
    box.exec();
}

void QtShellUi::ShowStatus(std::string_view text)
{
    if (m_messages) {
        m_messages->Tell(ToQString(text));
    }
}

void QtShellUi::Announce(std::string_view text)
{
    if (m_messages) {
        m_messages->Announce(ToQString(text));
    }
}

void QtShellUi::RepaintAll()
{
    if (m_view) {
        m_view->update();
    }
}

void QtShellUi::RepaintCounters()
{
    if (m_view) {
        m_view->RepaintCounters();
    }
}

std::uint16_t QtShellUi::ClockSeed() { return nalvor::ClockSeed(m_clock); }

void QtShellUi::Tone(unsigned frequency, unsigned durationMs)
{
    m_sound.Tone(frequency, durationMs);
}

void QtShellUi::Delay(unsigned milliseconds) { m_sound.Delay(milliseconds); }

} // namespace nalvor
