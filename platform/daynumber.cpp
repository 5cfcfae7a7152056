#include "platform/daynumber.h"

#include <cmath>

namespace vls {

namespace {
constexpr qint64 kMsPerDay = 86400000;
}

QDate dayNumberEpoch() { return QDate(1899, 12, 30); }

double toDayNumber(const QDate& date) {
  if (!date.isValid()) return 0.0;
  return double(dayNumberEpoch().daysTo(date));
}

double toDayNumber(const QDateTime& dateTime) {
  if (!dateTime.isValid()) return 0.0;
  const double days = toDayNumber(dateTime.date());
  const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(kMsPerDay);
  // Before the epoch the fraction still runs forward in the day: -1 + 06:00 = -1.25.
  return days < 0 ? days - fraction : days + fraction;
}

namespace {

// The calendar day and the milliseconds into it of a finite day number, to
// the nearest millisecond.
struct DayAndTime {
  qint64 days = 0;
  int ms = 0;
};

DayAndTime splitDayNumber(double dayNumber) {
  double whole = std::trunc(dayNumber);
  qint64 ms = std::llround(std::fabs(dayNumber - whole) * double(kMsPerDay));
  if (ms >= kMsPerDay) {  // rounding reached midnight of the following day
    ms -= kMsPerDay;
    whole += 1;  // the next calendar day, before the epoch as after it
  }
  return {qint64(whole), int(ms)};
}

}  // namespace

QDateTime fromDayNumber(double dayNumber) {
  if (!std::isfinite(dayNumber)) return {};
  const DayAndTime at = splitDayNumber(dayNumber);
  return QDateTime(dayNumberEpoch().addDays(at.days), QTime::fromMSecsSinceStartOfDay(at.ms));
}

QDate dateFromDayNumber(double dayNumber) {
  // Counted on the calendar alone: lists convert thousands of values, and a
  // local date-time per value asks the C library for the time zone each
  // time. The stored wall-clock date is the answer in every zone, even on a
  // day whose local clock skipped the stored time.
  if (!std::isfinite(dayNumber)) return {};
  return dayNumberEpoch().addDays(splitDayNumber(dayNumber).days);
}

}  // namespace vls
