#pragma once
// The program's own text of a date, and the display format of the date
// pickers: day.month.year everywhere a date is shown (lists, cards, sheets,
// documents and messages), whatever the desktop's regional format, so a date
// reads the same in every window and in every language.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vls {

// "dd.MM.yyyy": two-digit day and month, four-digit year.
QString dayTextFormat();
// "dd.MM.yyyy hh:mm": the date followed by the time of day.
QString dayTimeTextFormat();

// The date as day.month.year; an invalid date gives an empty text.
QString DayText(const QDate& date);
// The date and the time of day as day.month.year hours:minutes; an invalid
// moment gives an empty text.
QString DayTimeText(const QDateTime& at);

}  // namespace vls
