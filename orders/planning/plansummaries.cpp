/*
 * Turns plan rows into display text: cell texts for one order, and one summary line for a whole
 * page. The summaries total area and pay through SumOf, count orders by status in a second pass,
 * then fill a template that TextOf supplies, chosen by plan kind. Outside the Mounting kind the
 * status figures end in a remainder, so that they add up to the order count. No state is kept
 * between calls.
 */
#include "orders/planning/plansummaries.h"

#include "files/ordernumbertext.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/daytext.h"
#include "texts/plural.h"
#include "orders/textids.h"

#include <cmath>

namespace vls::orders::planning {

namespace {

QString N(int value) { return QString::number(value); }
QString S(double value) { return QString::number(value, 'f', 1); }

struct Sums {
  double area = 0;
  double pay = 0;
};

// The accessors let one loop serve PlanOrder, whose figures are susad and sopl, and LoadRow, whose
// figures are area and pay. An empty list gives zeros.
template <class Row, class Area, class Pay>
Sums SumOf(const QList<Row>& rows, Area area, Pay pay) {
  Sums s;
  for (const Row& r : rows) {
    s.area += area(r);
    s.pay += pay(r);
  }
  return s;
}

}  // namespace

QString OrderNumber(const PlanConfig& config, const PlanOrder& order) {
  return vls::files::OrderLabel(QString(), order.nik,
                                config.numberFromText ? order.numzaks : QString::number(order.numzak), order.dvers);
}

QString StateText(const PlanConfig& config, const PlanOrder& order, double day, const TextOf& text) {
  if (!config.installedState) return order.statusName;
  return InstalledOn(order, day) ? text(txt::Installed) : text(txt::Planned);
}

// The defect mark replaces prim, so a defective order's own note does not appear.
QString NoteText(const PlanOrder& order, const TextOf& text) {
  return order.flbrak ? text(txt::DefectPlanning) : order.prim;
}

// With two decimals 2.50 becomes "2.5" and 3.00 becomes "3". Zeros are cut only after a point was
// found, or 100 with no decimals would shrink to "1". A small negative such as -0.001 is cut down
// to "-0", which the last test turns into "0".
QString DecimalText(double value, int decimals) {
  QString out = QString::number(value, 'f', decimals);
  if (out.contains(u'.')) {
    while (out.endsWith(u'0')) out.chop(1);
    if (out.endsWith(u'.')) out.chop(1);
  }
  if (out == QLatin1String("-0")) out = QStringLiteral("0");
  return out;
}

QString DateText(double dayNumber, bool withTime) {
  // PlanStore reads a null date column as 0, so zero has to mean no date here.
  if (dayNumber <= 0) return {};
  const QDateTime at = fromDayNumber(dayNumber);
  if (withTime && at.time() != QTime(0, 0)) return vls::DayTimeText(at);
  return vls::DayText(at.date());
}

namespace {

// "1 заказ", "5 заказов": the count of orders the summaries start with.
QString Orders(int count, const TextOf& text) { return CountWithNoun(count, OrderFormsText, text); }

}  // namespace

QString DaySummary(const PlanConfig& config, const DayList& list, bool analysis, const TextOf& text) {
  const Sums s = SumOf(
      list.orders, [](const PlanOrder& o) { return o.susad; }, [](const PlanOrder& o) { return o.sopl; });
  const int count = int(list.orders.size());
  if (config.kind == PlanKind::Mounting)
    return text(txt::PlannedInstalledTotalPay).arg(Orders(count, text), N(list.installed), S(s.area), S(s.pay));
  // Of ten orders, three with status 2 and five with 3 or 4, the plain page reports 3, 5 and 10 -
  // 3 - 5 = 2. The analysis reports 5 and 10 - 5 = 5, because status 2 then falls into the
  // remainder.
  int processed = 0, inWork = 0;
  for (const PlanOrder& o : list.orders) {
    if (o.nsatzak == 2) ++processed;
    if (o.nsatzak == 3 || o.nsatzak == 4) ++inWork;
  }
  if (analysis)
    return text(txt::ProductionMadeShippedDefects)
        .arg(Orders(count, text), N(inWork), N(count - inWork), N(list.defects), S(s.area), S(s.pay));
  return text(txt::ProcessedProductionMadeShipped)
      .arg(Orders(count, text), N(processed), N(inWork), N(count - processed - inWork), N(list.defects), S(s.area),
           S(s.pay));
}

QString PlannedLoadSummary(const PlanConfig& config, const QList<LoadRow>& rows, const TextOf& text) {
  const Sums s = SumOf(
      rows, [](const LoadRow& r) { return r.area; }, [](const LoadRow& r) { return r.pay; });
  int count = 0, processed = 0;
  for (const LoadRow& r : rows) {
    count += r.count;
    processed += r.processed;
  }
  if (config.kind == PlanKind::Mounting)
    return text(txt::PlannedTotalPayM2).arg(Orders(count, text), S(s.area), S(s.pay));
  return text(txt::ProcessedMadeProductionTotal)
      .arg(Orders(count, text), N(processed), N(count - processed), S(s.area), S(s.pay));
}

QString ActualLoadSummary(const PlanConfig& config, const QList<LoadRow>& rows, const TextOf& text) {
  // When set, each row is rounded before it is added, so the total agrees with rows shown as whole
  // numbers: 10.4 and 10.4 give 20.0, not 20.8.
  const bool round = config.summaryRoundsRows;
  auto whole = [round](double v) { return round ? RoundHalfEven(v, 0) : v; };
  const Sums s = SumOf(
      rows, [&](const LoadRow& r) { return whole(r.area); }, [&](const LoadRow& r) { return whole(r.pay); });
  int count = 0, made = 0;
  for (const LoadRow& r : rows) {
    count += r.count;
    made += r.made;
  }
  if (config.kind == PlanKind::Mounting)
    return text(txt::InstalledTotalPayM2).arg(Orders(count, text), S(s.area), S(s.pay));
  return text(txt::MadeShippedTotalPay).arg(Orders(count, text), N(made), N(count - made), S(s.area), S(s.pay));
}

}  // namespace vls::orders::planning
