#include "platform/daynumber.h"

#include <cmath>

namespace vls {

namespace {
constexpr qint64 kMsPerDay = 86400000;
}

QDate dayNumberEpoch()
{
    return QDate(1899, 12, 30);
}

double toDayNumber(const QDate& date)
{
    if (!date.isValid())
        return 0.0;
    return double(dayNumberEpoch().daysTo(date));
}

double toDayNumber(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double days = toDayNumber(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before the epoch the fraction still runs forward in the day: -1 + 06:00 = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return {};
    double whole = std::trunc(dayNumber);
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * double(kMsPerDay));
    if (ms >= kMsPerDay) { // rounding reached midnight of the following day
        ms -= kMsPerDay;
        whole += 1; // the next calendar day, before the epoch as after it
    }
    const QDate date = dayNumberEpoch().addDays(qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDate dateFromDayNumber(double dayNumber)
{
    return fromDayNumber(dayNumber).date();
}

} // namespace vls
