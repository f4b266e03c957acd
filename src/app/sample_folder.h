// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace nalvor {

// Where the file dialogs open. An installed program keeps its sample files read-only beside
// its executable and works on a copy of them in the user's documents folder, made the first
// time a dialog opens, so that the snapshots and weights of a training run land where the user
// may write. A program run from its build tree opens "dat" in the current folder.
class SampleFolder
{
public:
    // The running program's samples and the desktop's documents folder.
    SampleFolder();
    // installedSamples empty for a program that is not installed.
    SampleFolder(QString installedSamples, QString userCopy);

    QString DialogFolder() const;

private:
    QString m_installedSamples;
    QString m_userCopy;
};

// The installed samples of a program in executableFolder, empty when it has none.
QString InstalledSamples(const QString& executableFolder);

} // namespace nalvor
