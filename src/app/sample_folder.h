// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace nalvor {

// Where the file dialogs open. An installed program keeps its sample files read-only beside
// its executable and works on a copy of them in a folder the user may write, made the first
// time a dialog opens, so that the snapshots and weights of a training run land there: Nalvor
// in the documents folder, or in the home folder when the documents folder cannot be written.
// A program run from its build tree opens "dat" in the current folder.
class SampleFolder
{
public:
    // The running program's samples, and Nalvor in the documents folder, then in the home.
    SampleFolder();
    // installedSamples empty for a program that is not installed; userCopies the places for
    // the copy, the preferred one first.
    SampleFolder(QString installedSamples, QStringList userCopies);

    QString DialogFolder();

    // Once, after the dialog folder was found: what the user must know of it when the copy
    // could not go to the preferred place; empty otherwise.
    QString TakeNotice();

private:
    QString m_installedSamples;
    QStringList m_userCopies;
    QString m_notice;
    bool m_told = false;
};

// The installed samples of a program in executableFolder, empty when it has none.
QString InstalledSamples(const QString& executableFolder);

} // namespace nalvor
