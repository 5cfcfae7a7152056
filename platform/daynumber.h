#pragma once
// Day numbers: how every date is stored and compared in the database.
// A day number is a double counting days since 1899-12-30 00:00; its fraction is
// the time of day (0.5 = noon). Before that epoch the whole part counts back and
// the fraction still moves forward in the day (-1.25 = 1899-12-29 06:00).
// The wall-clock date and time are stored as they are; no time zone is applied.

#include <QDate>
#include <QDateTime>

namespace vls {

// 1899-12-30, day number 0.
QDate dayNumberEpoch();

double toDayNumber(const QDate& date);          // whole days; invalid date -> 0
double toDayNumber(const QDateTime& dateTime);  // with time of day; invalid -> 0
// Date and time of a day number, to the nearest millisecond, as local time.
QDateTime fromDayNumber(double dayNumber);
// The date of a day number (its time of day dropped), the same in every time zone.
QDate dateFromDayNumber(double dayNumber);

}  // namespace vls
