#include "app/application_icon.h"

namespace nalvor {

QIcon ApplicationIcon() { return QIcon(QStringLiteral(":/icons/org.nalvor.Nalvor.svg")); }

} // namespace nalvor
