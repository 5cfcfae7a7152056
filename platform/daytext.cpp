#include "platform/daytext.h"

namespace vls {

QString dayTextFormat() { return QStringLiteral("dd.MM.yyyy"); }

QString DayText(const QDate& date) { return date.toString(dayTextFormat()); }

}  // namespace vls
