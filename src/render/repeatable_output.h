// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <string>

namespace nalvor {

// When a document is made: the SOURCE_DATE_EPOCH of the environment, a whole number of seconds
// since 1970, so that the same inputs give the same bytes; otherwise the clock.
QDateTime DocumentTime();

// The day of DocumentTime as a report prints it, "dd/MM/yyyy".
std::string DocumentDate();

// Makes the order of every hash table that follows the same in every run, as the PDF writer
// lists its fonts in the order of one.
void RepeatHashOrder();

// A PDF that Qt wrote, with its creation date set to DocumentTime when SOURCE_DATE_EPOCH is
// set; its length, and so its table of offsets, does not change.
void SetCreationDate(QByteArray& pdf);

} // namespace nalvor
