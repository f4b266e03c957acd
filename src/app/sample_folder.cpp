// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sample_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace nalvor {

namespace {

constexpr auto kDevelopmentFolder = "dat";
constexpr auto kUserCopyName = "Nalvor";

// Copies the files of from into a new folder to, whole or not at all: a copy cut short is
// never taken for the one made before.
bool CopySamples(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    if (!target.dir().mkpath(QStringLiteral("."))) {
        return false;
    }
    QTemporaryDir work(target.dir().filePath(target.fileName() + QStringLiteral("-XXXXXX")));
    if (!work.isValid()) {
        return false;
    }
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files)) {
        if (!QFile::copy(file.filePath(), work.filePath(file.fileName()))) {
            return false;
        }
    }
    if (!QDir().rename(work.path(), to)) {
        return false;
    }
    work.setAutoRemove(false);
    return true;
}

QString UserCopyFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString()
                               : QDir(documents).filePath(QString::fromLatin1(kUserCopyName));
}

} // namespace

QString InstalledSamples(const QString& executableFolder)
{
    const QFileInfo samples(
        QDir(executableFolder).filePath(QStringLiteral(NALVOR_SAMPLES_FROM_PROGRAM)));
    return samples.isDir() ? samples.canonicalFilePath() : QString();
}

SampleFolder::SampleFolder()
    : SampleFolder(InstalledSamples(QCoreApplication::applicationDirPath()), UserCopyFolder())
{
}

SampleFolder::SampleFolder(QString installedSamples, QString userCopy)
    : m_installedSamples(std::move(installedSamples))
    , m_userCopy(std::move(userCopy))
{
}

QString SampleFolder::DialogFolder() const
{
    if (m_installedSamples.isEmpty()) {
        return QDir::current().filePath(QString::fromLatin1(kDevelopmentFolder));
    }
    if (m_userCopy.isEmpty()) {
        return m_installedSamples;
    }
    // Made once: the samples that the user has changed or removed since stay as they are.
    if (QFileInfo(m_userCopy).isDir() || CopySamples(m_installedSamples, m_userCopy)
        || QFileInfo(m_userCopy).isDir()) {
        return m_userCopy;
    }
    return m_installedSamples;
}

} // namespace nalvor
