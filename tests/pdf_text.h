// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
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

// Every date that the file carries in its Info dictionary ("(D:yyyyMMddHHmmss") and in its XMP
// metadata (an attribute whose name ends in "Date", "yyyy-MM-ddTHH:mm:ss"), each as its digits
// yyyyMMddHHmmss, without its zone.
inline QStringList PdfDates(const QByteArray& pdf)
{
    static const QRegularExpression date(
        QStringLiteral(R"(\(D:(\d{14})|Date="(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d))"));
    QStringList dates;
    QRegularExpressionMatchIterator matches = date.globalMatch(QString::fromLatin1(pdf));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString digits;
        for (int part = 1; part <= date.captureCount(); ++part) {
            digits += match.captured(part);
        }
        dates << digits;
    }
    return dates;
}

// Text with every run of white space as one space, so that wrapped lines read as one.
inline QString OneLine(const QString& text) { return text.simplified(); }

} // namespace nalvor::test
