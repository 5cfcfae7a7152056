#pragma once

// The conditions the numbering and the searches by number share: a calendar
// period of order days and the order label as the list shows it.

#include <QDate>
#include <QString>

namespace vls {
class SqlDialect;
}  // namespace vls

namespace vls::orders {

// A calendar period as whole days, both ends included.
struct Period {
  QDate first;
  QDate last;
};
Period MonthPeriod(const QDate& today);
Period QuarterPeriod(const QDate& today);
Period YearPeriod(const QDate& today);
// "(zakdate>=first)and(zakdate<last+1)" with whole day numbers.
QString PeriodCondition(const Period& period, const vls::SqlDialect& dialect);

// The order label of OrderLabel as an SQL expression over a nick column and a
// number expression, for the searches by number: a missing or blank nick
// leaves the number alone (a null nick must not hide the order).
QString OrderLabelSql(const vls::SqlDialect& dialect, const QString& nickColumn, const QString& numberExpression);

}  // namespace vls::orders
