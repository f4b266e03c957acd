// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>

namespace nalvor::test {

// What a PDF viewer finds as text on one page of the file (from 1), or in the whole file for 0,
// as poppler's pdftotext reads it, each line as the page lays it out.
inline QString PdfText(const std::string& path, int page = 0)
{
    QStringList arguments { QStringLiteral("-layout") };
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    arguments << QString::fromStdString(path) << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages of the file, as poppler's pdfinfo counts them; 0 if it cannot.
inline int PdfPages(const std::string& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { QString::fromStdString(path) });
    process.waitForFinished(30000);
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch match =
        pages.match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Text with every run of white space as one space, so that wrapped lines read as one.
inline QString OneLine(const QString& text) { return text.simplified(); }

} // namespace nalvor::test
