#pragma once
// The day.month.year text every window and document shows for a date, and the
// display format of the date pickers, so a date reads the same everywhere.

#include <QDate>
#include <QString>

namespace vls {

// "dd.MM.yyyy": two-digit day and month, four-digit year.
QString dayTextFormat();

// The date as day.month.year; an invalid date gives an empty text.
QString DayText(const QDate& date);

}  // namespace vls
