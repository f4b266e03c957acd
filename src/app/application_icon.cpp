// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application_icon.h"

namespace nalvor {

QIcon ApplicationIcon() { return QIcon(QStringLiteral(":/icons/org.nalvor.Nalvor.svg")); }

} // namespace nalvor
