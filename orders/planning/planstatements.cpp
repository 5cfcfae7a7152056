/*
 * Builds and runs the select statements behind the plan pages, and copies their rows into plain
 * structs for the grids, charts and exports. The plan's configuration supplies the date columns
 * and status limits, while a shared filter decides which orders count at all. Column names are put
 * into the SQL text and dates are bound as day numbers, whose whole part is the day and whose
 * fraction is the time. Periods are half-open, from the first midnight up to the midnight after
 * the last day, so times of day on the last day are included.
 */
#include "orders/planning/planstatements.h"

#include "platform/database.h"
#include "platform/daynumber.h"

#include <algorithm>
#include <cmath>

namespace vls::orders::planning {

namespace {

QString DayKey(double day) { return dateFromDayNumber(day).toString(QStringLiteral("dd.MM.yyyy")); }

// The figures of a load row, read from column `first` on: count, processed,
// made, area, area to pay.
LoadRow LoadFigures(const RowReader& rows, int first) {
  LoadRow r;
  r.count = rows.value(first).toInt();
  r.processed = rows.value(first + 1).toInt();
  r.made = rows.value(first + 2).toInt();
  r.area = rows.value(first + 3).toDouble();
  r.pay = rows.value(first + 4).toDouble();
  return r;
}

}  // namespace

// The test above 0 keeps an order without a shipping date from matching an empty day.
bool InstalledOn(const PlanOrder& order, double day) { return order.dateotgr > 0 && order.dateotgr == day; }

PlanStatements::PlanStatements(Database& db, const PlanConfig& config) : m_db(db), m_config(config) {}

QString PlanStatements::Column(const QString& name) const {
  // The prefix is the alias of zakaz, so each statement using this must name the table z. It also
  // keeps the column apart from those of the lookup tables in subselects.
  return QStringLiteral("z.") + SqlDialect::identifier(name);
}

// A new order leaves spayk unwritten: no value is "not a joined part".
QString PlanStatements::Filter() const {
  // Unlike spayk, a null status or fmultfakt fails its comparison, so such an order is left out.
  return QStringLiteral("z.status = 0 and coalesce(z.spayk, 0) = 0 and z.fmultfakt = 0");
}

QString PlanStatements::StatusTest(const std::optional<int>& above) const {
  // The text begins with "and" because it is appended to a finished where condition. A limit of 1
  // gives " and z.nsatzak > 1", which also drops orders whose status is null; no limit adds
  // nothing.
  return above ? QStringLiteral(" and z.nsatzak > %1").arg(*above) : QString();
}

DayList PlanStatements::Day(const QDate& date, bool analysis) {
  DayList list;
  list.day = toDayNumber(date);
  const QString plan = Column(m_config.planDate);
  // Used in the texture and colour lookups: several rows may carry the same id_server, and a
  // subselect used as a value must give one row. The ordering makes it the one with the lowest
  // key.
  const QString limit = m_db.dialect().limit(1);
  const QString sql =
      QStringLiteral(
          "select z.id_zakaz, z.numzaks, z.proizvnum, z.dvers, z.numzak, z.nik, z.zakdate, "
          "(select s.statuszak from statuszak s where s.id_statzak = z.nsatzak), z.sopl, z.susad, "
          "(select f.name from faktura f where f.id_server = z.id_faktura order by f.id_faktura%1), "
          "(select c.name from mcolor c where c.id_server = z.id_color order by c.id_color%1), "
          "%2, z.dateizg, z.prim, z.nsatzak, z.flbrak, z.dateproiz, z.dateotgr, z.dost, z.zakulica "
          "from zakaz z where %3 and %2 >= ? and %2 < ?%4 order by %5")
          .arg(limit, plan, Filter(),
               StatusTest(analysis ? m_config.analysisStatusAbove : m_config.dayStatusAbove),
               analysis ? QStringLiteral("z.zakdate desc, z.id_zakaz") : plan + QStringLiteral(", z.id_zakaz"));
  RowReader rows = m_db.read(sql, {list.day, list.day + 1});
  while (rows.next()) {
    // Values are read by position, so a column added to the select anywhere but at its end shifts
    // all the numbers below.
    PlanOrder o;
    o.id = rows.value(0).toInt();
    o.numzaks = rows.value(1).toString();
    o.proizvnum = rows.value(2).toInt();
    o.dvers = rows.value(3).toString();
    o.numzak = rows.value(4).toInt();
    o.nik = rows.value(5).toString();
    o.zakdate = rows.value(6).toDouble();
    o.statusName = rows.value(7).toString();
    o.sopl = rows.value(8).toDouble();
    o.susad = rows.value(9).toDouble();
    o.texture = rows.value(10).toString();
    o.colour = rows.value(11).toString();
    o.planDate = rows.value(12).toDouble();
    o.dateizg = rows.value(13).toDouble();
    o.prim = rows.value(14).toString();
    o.nsatzak = rows.value(15).toInt();
    o.flbrak = rows.value(16).toInt() != 0;
    o.dateproiz = rows.value(17).toDouble();
    o.dateotgr = rows.value(18).toDouble();
    o.dost = rows.value(19).toString();
    o.zakulica = rows.value(20).toString();
    list.orders.append(o);
  }
  // Counts the orders shipped on this day, whatever day they were planned for, so the number can
  // exceed the length of the list.
  if (m_config.installedState) {
    list.installed = m_db.scalar(QStringLiteral("select count(*) from zakaz z where %1 and %2 >= ? and %2 < ?")
                                     .arg(Filter(), Column(QStringLiteral("dateotgr"))),
                                 {list.day, list.day + 1})
                         .toInt();
  }
  // No status limit applies here, so an order planned for the day can count as a defect without
  // being in the list.
  if (m_config.kind == PlanKind::Production) {
    list.defects = m_db.scalar(QStringLiteral("select count(*) from zakaz z where %1 and %2 >= ? and %2 < ? "
                                              "and z.flbrak <> 0")
                                   .arg(Filter(), plan),
                               {list.day, list.day + 1})
                       .toInt();
  }
  return list;
}

QList<LoadRow> PlanStatements::LoadByDay(const QString& dateColumn, const std::optional<int>& status,
                                         const QDate& first, const QDate& last) {
  const QString date = Column(dateColumn);
  // Flooring the date puts all times of one day into one group: 45000.3 and 45000.8 both count for
  // 45000. Days without orders give no row. Statuses 2 and 3 count as processed and 4 as made; any
  // other status adds only to the count and the sums.
  const QString sql =
      QStringLiteral(
          "select floor(%1), count(*), sum(case when z.nsatzak in (2, 3) then 1 else 0 end), "
          "sum(case when z.nsatzak = 4 then 1 else 0 end), sum(z.susad), sum(z.sopl) "
          "from zakaz z where %2 and %1 >= ? and %1 < ?%3 group by floor(%1) order by 1")
          .arg(date, Filter(), StatusTest(status));
  QList<LoadRow> out;
  RowReader rows = m_db.read(sql, {toDayNumber(first), toDayNumber(last) + 1});
  while (rows.next()) {
    LoadRow r = LoadFigures(rows, 1);
    r.day = rows.value(0).toDouble();
    r.key = DayKey(r.day);
    out.append(r);
  }
  return out;
}

QList<LoadRow> PlanStatements::PlannedLoad(const QDate& first, const QDate& last) {
  return LoadByDay(m_config.planDate, m_config.plannedLoadStatusAbove, first, last);
}

QList<LoadRow> PlanStatements::ActualLoad(const QDate& first, const QDate& last, bool byMonth) {
  if (!byMonth) return LoadByDay(m_config.doneDate, m_config.actualLoadStatusAbove, first, last);
  const QString date = Column(m_config.doneDate);
  const SqlDialect& d = m_db.dialect();
  const QString year = d.datePart(SqlDialect::DatePart::Year, date);
  const QString month = d.datePart(SqlDialect::DatePart::Month, date);
  const double from = toDayNumber(first);
  const double to = toDayNumber(last) + 1;
  // The months that have an order in the period, each counted over its
  // whole calendar month, also where the period begins or ends inside it.
  const double monthsFrom = toDayNumber(QDate(first.year(), first.month(), 1));
  const double monthsTo = toDayNumber(QDate(last.year(), last.month(), 1).addMonths(1));
  // The where clause reads whole months and the having clause keeps those with an order inside the
  // period itself. For 20.03.2024 to 10.05.2024 it reads from 1 March up to 1 June; a March whose
  // orders all lie before the 20th is dropped, but one order on the 25th brings in the whole
  // month.
  const QString sql =
      QStringLiteral(
          "select %1, %2, count(*), sum(case when z.nsatzak in (2, 3) then 1 else 0 end), "
          "sum(case when z.nsatzak = 4 then 1 else 0 end), sum(z.susad), sum(z.sopl) "
          "from zakaz z where %3 and %4 >= ? and %4 < ?%5 group by %1, %2 "
          "having sum(case when %4 >= ? and %4 < ? then 1 else 0 end) > 0 order by 1, 2")
          .arg(year, month, Filter(), date, StatusTest(m_config.actualLoadStatusAbove));
  // The values follow the order of the question marks: month bounds for where, then the exact
  // period for having. If the last date lies in a month before the first, the maximum makes both
  // month bounds equal, so nothing is read.
  const QVariantList params{monthsFrom, std::max(monthsTo, monthsFrom), from, to};
  QList<LoadRow> out;
  RowReader rows = m_db.read(sql, params);
  while (rows.next()) {
    LoadRow r = LoadFigures(rows, 2);
    // A month row is dated by its first day, which gives the chart a position and the key its
    // text, such as "03.2024".
    const QDate firstDay(rows.value(0).toInt(), rows.value(1).toInt(), 1);
    r.day = toDayNumber(firstDay);
    r.key = firstDay.toString(QStringLiteral("MM.yyyy"));
    out.append(r);
  }
  return out;
}

QList<ExecutionRow> PlanStatements::Execution(const QDate& first, const QDate& last) {
  const QString plan = Column(m_config.planDate);
  // Done by the end of the planned day: a done date (or, in production, a
  // shipping date) after the zero date and before the next midnight.
  auto onTime = [&](const QString& column) {
    // For an order planned at 45000.6 the limit is 45001: done at 45000.9 is on time even though
    // it is later than the planned hour, and done at 45001 is not.
    return QStringLiteral("(%1 > 0 and %1 < floor(%2) + 1)").arg(Column(column), plan);
  };
  QString done = onTime(m_config.doneDate);
  // Either date is enough, and an order with both on time still counts once, since the pair is a
  // single condition.
  if (m_config.executionCountsShipping) done = QStringLiteral("(%1 or %2)").arg(done, onTime(QStringLiteral("dateotgr")));
  // The same condition drives the done count and the done area, so the two always describe the
  // same orders.
  const QString sql =
      QStringLiteral(
          "select floor(%1), count(*), sum(case when %2 then 1 else 0 end), sum(z.sopl), sum(z.susad), "
          "sum(case when %2 then z.susad else 0 end) "
          "from zakaz z where %3 and %1 >= ? and %1 < ?%4 group by floor(%1) order by 1")
          .arg(plan, done, Filter(), StatusTest(m_config.executionStatusAbove));
  QList<ExecutionRow> out;
  RowReader rows = m_db.read(sql, {toDayNumber(first), toDayNumber(last) + 1});
  while (rows.next()) {
    ExecutionRow r;
    r.day = rows.value(0).toDouble();
    r.key = DayKey(r.day);
    r.planned = rows.value(1).toInt();
    r.done = rows.value(2).toInt();
    r.pay = rows.value(3).toDouble();
    r.area = rows.value(4).toDouble();
    r.doneArea = rows.value(5).toDouble();
    out.append(r);
  }
  return out;
}

}  // namespace vls::orders::planning
