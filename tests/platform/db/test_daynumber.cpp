// Day numbers: days since 1899-12-30, the fraction the time of day.
#include "platform/daynumber.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

using vls::dateFromDayNumber;
using vls::fromDayNumber;
using vls::toDayNumber;

TEST(DayNumber, KnownDates) {
  struct Case {
    QDateTime when;
    double day;
  };
  const Case cases[] = {
      {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},    {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
      {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5}, {QDateTime(QDate(2024, 2, 29), QTime(6, 0)), 45351.25},
      {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},  // before the epoch the time still runs forward
      {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), 0.75},
  };
  for (const Case& c : cases) {
    const std::string label = c.when.toString(Qt::ISODate).toStdString();
    EXPECT_DOUBLE_EQ(toDayNumber(c.when), c.day) << label;
    EXPECT_EQ(fromDayNumber(c.day), c.when) << label;
  }
  EXPECT_DOUBLE_EQ(toDayNumber(QDate(2024, 1, 1)), 45292.0);
  EXPECT_EQ(dateFromDayNumber(45292.9999), QDate(2024, 1, 1));
}

TEST(DayNumber, RoundTripToTheMillisecond) {
  const QDateTime times[] = {
      QDateTime(QDate(2023, 3, 15), QTime(10, 20, 0)), QDateTime(QDate(2023, 3, 15), QTime(23, 59, 59, 999)),
      QDateTime(QDate(1970, 6, 1), QTime(0, 0, 0, 1)), QDateTime(QDate(2099, 12, 31), QTime(13, 37, 42, 123)),
      QDateTime(QDate(1850, 7, 4), QTime(8, 15, 30)),
  };
  for (const QDateTime& t : times)
    EXPECT_EQ(fromDayNumber(toDayNumber(t)), t) << t.toString(Qt::ISODateWithMs).toStdString();
}

TEST(DayNumber, RoundingUpToMidnightGivesTheNextDay) {
  // 0.4 ms before midnight rounds to 00:00 of the following day, never to a 24:00.
  EXPECT_EQ(fromDayNumber(45292.0 + 1.0 - 0.4 / 86400000.0), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
  // Day -1 (1899-12-29) at 0.4 ms before midnight: 1899-12-30 00:00.
  EXPECT_EQ(fromDayNumber(-2.0 + 0.4 / 86400000.0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST(DayNumber, InvalidInput) {
  EXPECT_EQ(toDayNumber(QDateTime()), 0.0);
  EXPECT_EQ(toDayNumber(QDate()), 0.0);
  EXPECT_FALSE(fromDayNumber(std::numeric_limits<double>::quiet_NaN()).isValid());
  EXPECT_FALSE(fromDayNumber(std::numeric_limits<double>::infinity()).isValid());
}

namespace {

// Sets the process's time zone for the life of the object (the C library's
// local time, which a local QDateTime asks), and restores the old one.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~TimeZoneScope() {
    if (m_had)
      qputenv("TZ", m_old);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  bool m_had;
  QByteArray m_old;
};

}  // namespace

// The date is the stored calendar day whatever the zone the program runs in,
// also on days whose local clock skipped the stored time (a summer-time start
// at midnight, a whole day dropped at the date line).
TEST(DayNumber, DateIsTheStoredDayInEveryTimeZone) {
  constexpr double ms = 1.0 / 86400000.0;
  const auto day = [](int y, int m, int d) { return toDayNumber(QDate(y, m, d)); };
  struct Case {
    const char* what;
    double dayNumber;
    QDate date;
  };
  const Case cases[] = {
      {"the epoch", 0.0, QDate(1899, 12, 30)},
      {"midnight", day(2024, 1, 1), QDate(2024, 1, 1)},
      {"just before midnight", day(2024, 1, 1) + 0.9999, QDate(2024, 1, 1)},
      {"rounded up to midnight", day(2024, 1, 2) - 0.4 * ms, QDate(2024, 1, 2)},
      {"before the epoch, morning", -1.25, QDate(1899, 12, 29)},
      {"before the epoch, rounded to the next day", -2.0 + 0.4 * ms, QDate(1899, 12, 30)},
      {"leap day", day(2024, 2, 29) + 0.25, QDate(2024, 2, 29)},
      {"Moscow's last summer-time change", day(2014, 10, 26) + 1.5 / 24, QDate(2014, 10, 26)},
      {"Sao Paulo's clocks skipped midnight", day(2018, 11, 4) + 0.5 / 24, QDate(2018, 11, 4)},
      {"Havana's clocks skipped midnight", day(2023, 3, 12) + 0.5 / 24, QDate(2023, 3, 12)},
      {"Samoa skipped the whole day", day(2011, 12, 30) + 0.5, QDate(2011, 12, 30)},
      {"far future", day(2999, 12, 31) + 0.75, QDate(2999, 12, 31)},
  };
  for (const char* zone : {"UTC", "Europe/Moscow", "America/Sao_Paulo", "America/Havana", "Pacific/Apia"}) {
    TimeZoneScope scope(zone);
    for (const Case& c : cases) EXPECT_EQ(dateFromDayNumber(c.dayNumber), c.date) << zone << ": " << c.what;
    EXPECT_FALSE(dateFromDayNumber(std::numeric_limits<double>::quiet_NaN()).isValid()) << zone;
    EXPECT_FALSE(dateFromDayNumber(std::numeric_limits<double>::infinity()).isValid()) << zone;
  }
  // Where no clock skips anything the date is the one of the full date and time.
  TimeZoneScope utc("UTC");
  for (const Case& c : cases) EXPECT_EQ(dateFromDayNumber(c.dayNumber), fromDayNumber(c.dayNumber).date()) << c.what;
}
