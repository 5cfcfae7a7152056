/*
 * Turns dates and moments into text with two fixed patterns, in which MM is the month and mm the
 * minutes.
 */
#include "platform/daytext.h"

namespace vls {

QString dayTextFormat() { return QStringLiteral("dd.MM.yyyy"); }
QString dayTimeTextFormat() { return QStringLiteral("dd.MM.yyyy hh:mm"); }

QString DayText(const QDate& date) { return date.isValid() ? date.toString(dayTextFormat()) : QString(); }

QString DayTimeText(const QDateTime& at) { return at.isValid() ? at.toString(dayTimeTextFormat()) : QString(); }

}  // namespace vls
