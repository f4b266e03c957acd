// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/repeatable_output.h"

#include <QHashSeed>
#include <QTimeZone>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace nalvor {

namespace {

// Makes what a document takes from the clock repeatable through the SOURCE_DATE_EPOCH environment
// variable. SourceDateEpoch reads the variable afresh at each call, and its result decides both
// which time DocumentTime returns and whether SetCreationDate touches the bytes. RepeatHashOrder
// does not depend on the variable and has to run before the tables it should affect are built.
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
    // The whole text must be one number: "12x" stops short of the end and "-5" is below zero, so
    // both count as unset, as does a value too large for 64 bits.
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
    return DocumentTime().date().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

void RepeatHashOrder() { QHashSeed::setDeterministicGlobalSeed(); }

void SetCreationDate(QByteArray& pdf)
{
    if (!SourceDateEpoch()) {
        return;
    }
    static constexpr std::string_view kKey = "/CreationDate (D:";
    const qsizetype start = pdf.indexOf(kKey.data());
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start);
    if (end < 0) {
        return;
    }
    const qsizetype valueStart = start + static_cast<qsizetype>(kKey.size());
    // The writer gives the time with its offset from UTC, or with "Z" when there is none.
    const QByteArray time =
        DocumentTime().toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    // The 14 digits of the time plus "Z" make 15 characters; with the offset they make 21.
    const QByteArray zone = end - valueStart == time.size() + 1 ? "Z" : "+00'00'";
    const QByteArray value = time + zone;
    // A value of another length stays as it was, since replacing it would shift the bytes after
    // it.
    if (value.size() == end - valueStart) {
        pdf.replace(valueStart, value.size(), value);
    }
}

} // namespace nalvor
