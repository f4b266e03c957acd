// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <string>

class QPdfWriter;

namespace nalvor {

// When a document is made: the SOURCE_DATE_EPOCH of the environment, a whole number of seconds
// since 1970, so that the same inputs give the same bytes; otherwise the clock.
QDateTime DocumentTime();

// The day of DocumentTime as a report prints it, "dd/MM/yyyy".
std::string DocumentDate();

// Makes the order of every hash table that follows the same in every run, as the PDF writer
// lists its fonts in the order of one.
void RepeatHashOrder();

// Gives the writer the same document identifier in every run for one title when
// SOURCE_DATE_EPOCH is set; Qt 6.8 and later otherwise draw a random one for the PDF's /ID and
// its XMP metadata. Called once the title is set.
void RepeatDocumentId(QPdfWriter& writer);

// A PDF that Qt wrote, with every date that the writer puts into its Info dictionary and its XMP
// metadata set to DocumentTime when SOURCE_DATE_EPOCH is set; its length, and so its table of
// offsets, does not change.
void SetDocumentDates(QByteArray& pdf);

} // namespace nalvor
