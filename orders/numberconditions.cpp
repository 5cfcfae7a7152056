/*
 * Turns a date into the month, quarter or year around it, and a period or an order label into SQL
 * text that callers place in their own statements.
 */
#include "orders/numberconditions.h"

#include "platform/daynumber.h"
#include "platform/sqldialect.h"

namespace vls::orders {

Period MonthPeriod(const QDate& today) {
  const QDate first(today.year(), today.month(), 1);
  return {first, first.addMonths(1).addDays(-1)};
}

Period QuarterPeriod(const QDate& today) {
  // Integer division finds the quarter's start: August gives (8-1)/3*3+1 = 7, July.
  const int firstMonth = (today.month() - 1) / 3 * 3 + 1;
  const QDate first(today.year(), firstMonth, 1);
  return {first, first.addMonths(3).addDays(-1)};
}

Period YearPeriod(const QDate& today) { return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)}; }

QString PeriodCondition(const Period& period, const SqlDialect& dialect) {
  const qint64 shift = dialect.sqlDateShift();
  // The upper bound is exclusive and one day later, so an order timed within the last day still
  // matches.
  return QStringLiteral("(zakdate>=%1)and(zakdate<%2)")
      .arg(qint64(toDayNumber(period.first)) - shift)
      .arg(qint64(toDayNumber(period.last)) + 1 - shift);
}

QString OrderLabelSql(const SqlDialect& dialect, const QString& nickColumn, const QString& numberExpression) {
  return QStringLiteral("(case when trim(coalesce(%1,''))='' then %2 else %3 end)")
      .arg(nickColumn, numberExpression, dialect.concat({nickColumn, QStringLiteral("'-'"), numberExpression}));
}

}  // namespace vls::orders
