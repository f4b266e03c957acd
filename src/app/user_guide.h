// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace nalvor {

// The document that F1 opens, the first of these that exists: the user's guide among the
// installed documents, the guide of the checkout (for a program run from its build tree), the
// installed README, the checkout's README. Empty when there is none; a folder given empty is
// passed over.
QString UserGuideIn(const QString& installedDocuments, const QString& checkout);

// The same for the running program.
QString UserGuide();

} // namespace nalvor
