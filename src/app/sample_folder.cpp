// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sample_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace nalvor {

namespace {

// Decides which folder the file dialogs open in: an existing user copy of the installed samples,
// else a new copy, else the installed folder itself. When the outcome is not the preferred one,
// DialogFolder leaves a notice that TakeNotice hands out once, so it is asked for after
// DialogFolder.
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
    // Built beside the target, so that the final rename stays within one parent folder. Until
    // setAutoRemove(false), every early return deletes the partial copy.
    QTemporaryDir work(target.dir().filePath(target.fileName() + QStringLiteral("-XXXXXX")));
    if (!work.isValid()) {
        return false;
    }
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files)) {
        if (!QFile::copy(file.filePath(), work.filePath(file.fileName()))) {
            return false;
        }
    }
    // A temporary folder is private; the copy is an ordinary folder of the user's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can only be read by setting it, hence the two calls above. A mask of 022 gives
    // 0777 & ~022 = 0755.
    if (::chmod(QFile::encodeName(work.path()).constData(), 0777 & ~mask) != 0) {
        return false;
    }
    if (!QDir().rename(work.path(), to)) {
        return false;
    }
    // The folder now lives under its final name, so the temporary object must no longer clean up.
    work.setAutoRemove(false);
    return true;
}

QStringList UserCopyFolders()
{
    QStringList folders;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) {
        folders << QDir(documents).filePath(QString::fromLatin1(kUserCopyName));
    }
    // If the documents folder is the home folder itself, both paths are equal and only one is
    // kept.
    folders << QDir::home().filePath(QString::fromLatin1(kUserCopyName));
    folders.removeDuplicates();
    return folders;
}

QString ParentOf(const QString& folder) { return QFileInfo(folder).dir().path(); }

} // namespace

QString InstalledSamples(const QString& executableFolder)
{
    const QFileInfo samples(
        QDir(executableFolder).filePath(QStringLiteral(NALVOR_SAMPLES_FROM_PROGRAM)));
    return samples.isDir() ? samples.canonicalFilePath() : QString();
}

// applicationDirPath needs the application object, so that must exist before a SampleFolder is
// built this way.
SampleFolder::SampleFolder()
    : SampleFolder(InstalledSamples(QCoreApplication::applicationDirPath()), UserCopyFolders())
{
}

SampleFolder::SampleFolder(QString installedSamples, QStringList userCopies)
    : m_installedSamples(std::move(installedSamples))
    , m_userCopies(std::move(userCopies))
{
}

QString SampleFolder::DialogFolder()
{
    if (m_installedSamples.isEmpty()) {
        return QDir::current().filePath(QString::fromLatin1(kDevelopmentFolder));
    }
    // Made once: the samples that the user has changed or removed since stay as they are.
    for (const QString& copy : m_userCopies) {
        // All candidates are checked before any copying, so a copy made earlier in the second
        // folder is still used once the first becomes writable.
        if (QFileInfo(copy).isDir()) {
            return copy;
        }
    }
    for (const QString& copy : m_userCopies) {
        // A failed copy still counts if the folder exists by now, for instance because another
        // process has just made it.
        if (CopySamples(m_installedSamples, copy) || QFileInfo(copy).isDir()) {
            if (copy != m_userCopies.constFirst()) {
                m_notice = QStringLiteral("No se puede escribir en la carpeta %1. Los ficheros de "
                                          "muestra se han copiado en %2, donde se grabarán "
                                          "también los pesos de los entrenamientos.")
                               .arg(ParentOf(m_userCopies.constFirst()), copy);
            }
            return copy;
        }
    }
    if (!m_userCopies.isEmpty()) {
        m_notice = QStringLiteral("No se han podido copiar los ficheros de muestra en %1. Los "
                                  "diálogos se abren en los ficheros instalados, %2, donde no se "
                                  "puede grabar: elija otra carpeta para grabar los pesos.")
                       .arg(m_userCopies.join(QStringLiteral(" ni en ")), m_installedSamples);
    }
    return m_installedSamples;
}

QString SampleFolder::TakeNotice()
{
    if (m_told) {
        return {};
    }
    // An empty notice does not use up the single telling; once one has been told, later ones are
    // dropped.
    m_told = !m_notice.isEmpty();
    return m_notice;
}

} // namespace nalvor
