#include "orders/planning/planstore.h"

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

bool InstalledOn(const PlanOrder& order, double day) { return order.dateotgr > 0 && order.dateotgr == day; }

PlanStore::PlanStore(Database& db, const PlanConfig& config) : m_db(db), m_config(config) {}

QString PlanStore::Column(const QString& name) const { return QStringLiteral("z.") + SqlDialect::identifier(name); }

// A new order leaves spayk unwritten: no value is "not a joined part".
QString PlanStore::Filter() const {
  return QStringLiteral("z.status = 0 and coalesce(z.spayk, 0) = 0 and z.fmultfakt = 0");
}

QString PlanStore::StatusTest(const std::optional<int>& above) const {
  return above ? QStringLiteral(" and z.nsatzak > %1").arg(*above) : QString();
}

DayList PlanStore::Day(const QDate& date, bool analysis) {
  DayList list;
  list.day = toDayNumber(date);
  const QString plan = Column(m_config.planDate);
  const QString limit = m_db.dialect().limit(1);
  const QString sql =
      QStringLiteral(
          "select z.id_zakaz, z.numzaks, z.proizvnum, z.dvers, z.numzak, z.nik, z.zakdate, "
          "(select s.statuszak from statuszak s where s.id_statzak = z.nsatzak), z.sopl, z.susad, "
          "(select f.name from faktura f where f.id_server = z.id_faktura order by f.id_faktura%1), "
          "(select c.name from mcolor c where c.id_server = z.id_color order by c.id_color%1), "
          "%2, z.dateizg, z.prim, z.nsatzak, z.flbrak, z.dateproiz, z.dateotgr, z.dost, z.zakulica "
          "from zakaz z where %3 and %2 >= ? and %2 < ?%4 order by %5")
          .arg(limit, plan, Filter(), StatusTest(analysis ? m_config.analysisStatusAbove : m_config.dayStatusAbove),
               analysis ? QStringLiteral("z.zakdate desc, z.id_zakaz") : plan + QStringLiteral(", z.id_zakaz"));
  RowReader rows = m_db.read(sql, {list.day, list.day + 1});
  while (rows.next()) {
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
  if (m_config.installedState) {
    list.installed = m_db.scalar(QStringLiteral("select count(*) from zakaz z where %1 and %2 >= ? and %2 < ?")
                                     .arg(Filter(), Column(QStringLiteral("dateotgr"))),
                                 {list.day, list.day + 1})
                         .toInt();
  }
  if (m_config.kind == PlanKind::Production) {
    list.defects = m_db.scalar(QStringLiteral("select count(*) from zakaz z where %1 and %2 >= ? and %2 < ? "
                                              "and z.flbrak <> 0")
                                   .arg(Filter(), plan),
                               {list.day, list.day + 1})
                       .toInt();
  }
  return list;
}

QList<LoadRow> PlanStore::LoadByDay(const QString& dateColumn, const std::optional<int>& status, const QDate& first,
                                    const QDate& last) {
  const QString date = Column(dateColumn);
  const QString sql = QStringLiteral(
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

QList<LoadRow> PlanStore::PlannedLoad(const QDate& first, const QDate& last) {
  return LoadByDay(m_config.planDate, m_config.plannedLoadStatusAbove, first, last);
}

QList<LoadRow> PlanStore::ActualLoad(const QDate& first, const QDate& last, bool byMonth) {
  if (!byMonth) return LoadByDay(m_config.doneDate, m_config.actualLoadStatusAbove, first, last);
  // The calendar months the period touches, each counted over the whole
  // month, also where the period begins or ends inside it; a month is shown
  // when it has an order in the period itself. A month is a range of day
  // numbers: no date function runs per order.
  QList<QDate> months;
  for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) months.append(m);
  if (months.isEmpty()) return {};
  const QString date = Column(m_config.doneDate);
  const QString figures = QStringLiteral(
      "count(*), sum(case when z.nsatzak in (2, 3) then 1 else 0 end), "
      "sum(case when z.nsatzak = 4 then 1 else 0 end), sum(z.susad), sum(z.sopl)");
  const QString inPeriod = QStringLiteral("sum(case when %1 >= ? and %1 < ? then 1 else 0 end) > 0").arg(date);
  const QString where =
      Filter() + QStringLiteral(" and %1 >= ? and %1 < ?").arg(date) + StatusTest(m_config.actualLoadStatusAbove);
  const double from = toDayNumber(first);
  const double to = toDayNumber(last) + 1;
  // Statements of (month number, figures) in the order of the months.
  QList<std::pair<QString, QVariantList>> statements;
  if (m_db.dialect().isPostgres()) {
    // One pass over the period's orders, each put in its month by comparing
    // its date with the months' ends. (Parts per month would be run by
    // parallel workers whose start costs more than the whole pass.)
    QString month = QStringLiteral("case");
    QVariantList params;
    for (int i = 0; i < months.size(); ++i) {
      month += QStringLiteral(" when %1 < ? then %2").arg(date).arg(i);
      params << toDayNumber(months[i].addMonths(1));
    }
    month += QStringLiteral(" end");
    params << toDayNumber(months.first()) << toDayNumber(months.last().addMonths(1)) << from << to;
    statements.append({QStringLiteral("select %1, %2 from zakaz z where %3 group by 1 having %4 order by 1")
                           .arg(month, figures, where, inPeriod),
                       params});
  } else {
    // One aggregate per month: the index on the date reads just the month's
    // orders, and nothing is sorted. A statement takes at most ten years of
    // months (a compound statement has a limit on its parts).
    constexpr qsizetype kMonthsPerStatement = 120;
    for (qsizetype begin = 0; begin < months.size(); begin += kMonthsPerStatement) {
      QStringList parts;
      QVariantList params;
      for (qsizetype i = begin; i < std::min(months.size(), begin + kMonthsPerStatement); ++i) {
        parts << QStringLiteral("select %1, %2 from zakaz z where %3 having %4").arg(i).arg(figures, where, inPeriod);
        params << toDayNumber(months[i]) << toDayNumber(months[i].addMonths(1)) << from << to;
      }
      statements.append({parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1"), params});
    }
  }
  QList<LoadRow> out;
  for (const auto& [sql, params] : statements) {
    RowReader rows = m_db.read(sql, params);
    while (rows.next()) {
      LoadRow r = LoadFigures(rows, 1);
      const QDate& month = months.at(rows.value(0).toInt());
      r.day = toDayNumber(month);
      r.key = month.toString(QStringLiteral("MM.yyyy"));
      out.append(r);
    }
  }
  return out;
}

QList<ExecutionRow> PlanStore::Execution(const QDate& first, const QDate& last) {
  const QString plan = Column(m_config.planDate);
  // Done by the end of the planned day: a done date (or, in production, a
  // shipping date) after the zero date and before the next midnight.
  auto onTime = [&](const QString& column) {
    return QStringLiteral("(%1 > 0 and %1 < floor(%2) + 1)").arg(Column(column), plan);
  };
  QString done = onTime(m_config.doneDate);
  if (m_config.executionCountsShipping)
    done = QStringLiteral("(%1 or %2)").arg(done, onTime(QStringLiteral("dateotgr")));
  const QString sql = QStringLiteral(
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
