// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/user_guide.h"

#include "app/sample_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>

namespace nalvor {

// Picks the document to open by probing a fixed list of folder and name pairs in order and taking
// the first that is a file. UserGuide supplies both folders relative to the executable, and leaves
// the checkout empty for an installed program.
QString UserGuideIn(const QString& installedDocuments, const QString& checkout)
{
    const std::array candidates {
        std::pair { installedDocuments, QStringLiteral("guia.md") },
        std::pair { checkout, QStringLiteral("docs/guia.md") },
        std::pair { installedDocuments, QStringLiteral("README.md") },
        std::pair { checkout, QStringLiteral("README.md") },
    };
    for (const auto& [folder, name] : candidates) {
        // QDir takes an empty path for the current folder, so without this skip a README.md lying
        // there would be opened as the program's own.
        if (folder.isEmpty()) {
            continue;
        }
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile()) {
            return file.canonicalFilePath();
        }
    }
    return {};
}

QString UserGuide()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // Only a program that is not installed looks for the checkout it was built from.
    const bool installed = !InstalledSamples(program.path()).isEmpty();
    return UserGuideIn(program.filePath(QStringLiteral(NALVOR_DOCUMENTS_FROM_PROGRAM)),
        installed ? QString() : program.filePath(QStringLiteral(NALVOR_CHECKOUT_FROM_PROGRAM)));
}

} // namespace nalvor
