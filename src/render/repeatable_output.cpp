// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/repeatable_output.h"

#include <QHashSeed>
#include <QPdfWriter>
#include <QTimeZone>
#include <QUuid>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace nalvor {

namespace {

// Fixes what would otherwise differ between two runs that write the same PDF: hash order, document
// identifier and dates. The identifier and the dates depend on SOURCE_DATE_EPOCH, which is read
// from the environment again at each call; the hash seed is fixed whether or not it is set. Seed
// and identifier are settled before painting, while the dates are overwritten in the finished
// bytes.
std::optional<qint64> SourceDateEpoch()
{
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string_view digits(text);
    qint64 seconds = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with end short of
    // the text; comparing end rejects it. A number too large for 64 bits sets error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()
        || seconds < 0) {
        return std::nullopt;
    }
    return seconds;
}

} // namespace

QDateTime DocumentTime()
{
    if (const std::optional<qint64> seconds = SourceDateEpoch()) {
        return QDateTime::fromSecsSinceEpoch(*seconds, QTimeZone::utc());
    }
    return QDateTime::currentDateTime();
}

std::string DocumentDate()
{
    // The day is UTC's when the variable is set and the local one otherwise: 86399 still gives
    // 01/01/1970.
    return DocumentTime().date().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

void RepeatHashOrder() { QHashSeed::setDeterministicGlobalSeed(); }

void RepeatDocumentId([[maybe_unused]] QPdfWriter& writer)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (const std::optional<qint64> seconds = SourceDateEpoch()) {
        // A name-based identifier in Nalvor's own namespace: the same title and time, the same one.
        static const QUuid kNamespace(QStringLiteral("f13b36f3-63f9-40ef-a6c5-a836ecff72ee"));
        // The line break keeps title and seconds apart: without it, "A1" with 2 and "A" with 12
        // would share an identifier.
        writer.setDocumentId(QUuid::createUuidV5(
            kNamespace, writer.title() + QLatin1Char('\n') + QString::number(*seconds)));
    }
#endif
}

void SetDocumentDates(QByteArray& pdf)
{
    if (!SourceDateEpoch()) {
        return;
    }
    // Each date as the writer puts it in: the text before its value, the character after it, the
    // time's form, and the zone, which the writer gives as "Z" or as an offset from UTC.
    struct DateField
    {
        const char* key;
        char end;
        QString format;
        QByteArray zeroOffset;
    };
    const QString info = QStringLiteral("yyyyMMddHHmmss");
    const QString xmp = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss");
    const DateField fields[] = {
        { "/CreationDate (D:", ')', info, "+00'00'" },
        { "/ModDate (D:", ')', info, "+00'00'" },
        { "xmp:CreateDate=\"", '"', xmp, "+00:00" },
        { "xmp:ModifyDate=\"", '"', xmp, "+00:00" },
        { "xmp:MetadataDate=\"", '"', xmp, "+00:00" },
    };
    const QDateTime when = DocumentTime().toUTC();
    for (const DateField& field : fields) {
        const QByteArray time = when.toString(field.format).toLatin1();
        for (qsizetype start = pdf.indexOf(field.key); start >= 0;
             start = pdf.indexOf(field.key, start + 1)) {
            const qsizetype valueStart = start + static_cast<qsizetype>(qstrlen(field.key));
            const qsizetype end = pdf.indexOf(field.end, valueStart);
            if (end < 0) {
                return;
            }
            // One character beyond the time means the writer put "Z": an Info value is 14 + 1 = 15
            // bytes long, or 14 + 7 = 21 with an offset.
            const QByteArray value =
                time + (end - valueStart == time.size() + 1 ? QByteArray("Z") : field.zeroOffset);
            // A value of another length stays as written, since replacing it would shift the
            // offsets of what follows.
            if (value.size() == end - valueStart) {
                pdf.replace(valueStart, value.size(), value);
            }
        }
    }
}

} // namespace nalvor
