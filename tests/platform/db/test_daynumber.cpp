// Day numbers: days since 1899-12-30, the fraction the time of day.
#include "platform/daynumber.h"

#include <gtest/gtest.h>

using vls::dateFromDayNumber;
using vls::fromDayNumber;
using vls::toDayNumber;

TEST(DayNumber, KnownDates)
{
    struct Case {
        QDateTime when;
        double day;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        {QDateTime(QDate(2024, 2, 29), QTime(6, 0)), 45351.25},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25}, // before the epoch the time still runs forward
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

TEST(DayNumber, RoundTripToTheMillisecond)
{
    const QDateTime times[] = {
        QDateTime(QDate(2023, 3, 15), QTime(10, 20, 0)),
        QDateTime(QDate(2023, 3, 15), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1970, 6, 1), QTime(0, 0, 0, 1)),
        QDateTime(QDate(2099, 12, 31), QTime(13, 37, 42, 123)),
        QDateTime(QDate(1850, 7, 4), QTime(8, 15, 30)),
    };
    for (const QDateTime& t : times)
        EXPECT_EQ(fromDayNumber(toDayNumber(t)), t) << t.toString(Qt::ISODateWithMs).toStdString();
}

TEST(DayNumber, RoundingUpToMidnightGivesTheNextDay)
{
    // 0.4 ms before midnight rounds to 00:00 of the following day, never to a 24:00.
    EXPECT_EQ(fromDayNumber(45292.0 + 1.0 - 0.4 / 86400000.0), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    // Day -1 (1899-12-29) at 0.4 ms before midnight: 1899-12-30 00:00.
    EXPECT_EQ(fromDayNumber(-2.0 + 0.4 / 86400000.0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST(DayNumber, InvalidInput)
{
    EXPECT_EQ(toDayNumber(QDateTime()), 0.0);
    EXPECT_EQ(toDayNumber(QDate()), 0.0);
    EXPECT_FALSE(fromDayNumber(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(fromDayNumber(std::numeric_limits<double>::infinity()).isValid());
}
