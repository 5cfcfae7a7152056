#include "orders/statelists.h"

#include "files/ordernumbertext.h"
#include "platform/rowreader.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"

#include <QLocale>

#include <algorithm>

namespace vls::orders {

namespace {

using F = StateCellFormat;
using M = StateFilterMatch;

StateListColumn Col(const char* field, int title, F format, const char* key) {
  StateListColumn c;
  c.field = QString::fromLatin1(field);
  c.title = title;
  c.format = format;
  if (key && *key) {
    c.sortAsc = QString::fromLatin1(key) + QStringLiteral(" ASC");
    c.sortDesc = QString::fromLatin1(key) + QStringLiteral(" DESC");
  }
  return c;
}

StateListColumn TwoKeys(const char* field, int title, const char* asc, const char* desc) {
  StateListColumn c = Col(field, title, F::Text, nullptr);
  c.sortAsc = QString::fromLatin1(asc);
  c.sortDesc = QString::fromLatin1(desc);
  return c;
}

// The manager shown, sorted and filtered is one value: the name of the user
// who processed the order.
const char* const kManagerName = "mgr.name";

// The nineteen columns that the orders-state and the contracts lists share.
QList<StateListColumn> OrderColumns(bool contracts) {
  QList<StateListColumn> c;
  if (contracts)
    c << TwoKeys("Verszak", 184, "zakaz.nik ASC", "zakaz.nik DESC");
  else
    c << TwoKeys("Verszak", 184, "zakaz.nik ASC,zakaz.numzak ASC", "zakaz.nik DESC,zakaz.numzak DESC");
  c << Col("gorod", 430, F::Text, "zakaz.gorod") << Col("proizvnum", 922, F::Integer, "zakaz.proizvnum")
    << Col("zakdate", 628, F::ShortDate, "zakaz.zakdate") << Col("nameobr", 676, F::Text, kManagerName)
    << Col("sopl", 206, F::Decimal2, "zakaz.sopl") << Col("pform", 468, F::Decimal2, "zakaz.pform")
    << Col("dang", 236, F::Integer, "zakaz.dang") << Col("Name", 454, F::Text, "zakaz.id_faktura")
    << Col("Name_1", 443, F::Text, "zakaz.id_color") << Col("dateproiz", 950, F::ShortDate, "zakaz.dateproiz")
    << Col("formopl", 697, F::Text, "zakaz.formopl") << Col("numschet", 526, F::Text, "zakaz.numschet")
    << Col("allprice", 527, F::Money, "zakaz.allprice") << Col("schetdate", 524, F::ShortDate, "zakaz.schetdate")
    << Col("dost", 951, F::Text, "zakaz.dost") << Col("datedost", 534, F::LocaleDate, "zakaz.datedost")
    << Col("dateotgr", 535, F::ShortDate, "zakaz.dateotgr") << Col("prim", 952, F::Text, nullptr);
  return c;
}

StateListFilterControl Filter(const char* name, int slot, int label, int column, M match, const QString& expression,
                              QStringList items = {}) {
  return {QString::fromLatin1(name), slot, label, column, match, expression, std::move(items)};
}

// The filter controls of the two order lists; `offset` moves their columns
// behind the contract columns.
QList<StateListFilterControl> OrderFilters(bool contracts) {
  const int o = contracts ? 2 : 0;
  QList<StateListFilterControl> f;
  f << Filter("EditDil", 0, 184, 0 + o, M::Contains, contracts ? QStringLiteral("numzak") : QStringLiteral("numzaks"))
    << Filter("Edit1", 1, 430, 1 + o, M::StartsWith, QStringLiteral("zakaz.gorod"))
    << Filter("Edit2", 2, 922, 2 + o, M::StartsWith, QStringLiteral("proizvnum"))
    << Filter("Edit3", 3, 628, 3 + o, M::DateStarts, QStringLiteral("zakaz.zakdate"))
    << Filter("Edit13", 13, 676, 4 + o, M::StartsWith, QString::fromLatin1(kManagerName))
    << Filter("Edit6", 6, 454, 8 + o, M::StartsWith, QStringLiteral("fk.name"))
    << Filter("Edit7", 7, 443, 9 + o, M::StartsWith, QStringLiteral("mc.name"))
    << Filter("Edit8", 8, 950, 10 + o, M::DateStarts, QStringLiteral("zakaz.dateproiz"))
    << Filter("ComboBox1", 17, 697, 11 + o, M::Equals, QStringLiteral("zakaz.formopl"),
              {QStringLiteral("625"), QStringLiteral("626"), QStringLiteral("627")})
    << Filter("Edit11", 11, 526, 12 + o, M::StartsWith, QStringLiteral("zakaz.numschet"))
    << Filter("Edit12", 12, 524, 14 + o, M::DateStarts, QStringLiteral("zakaz.schetdate"))
    << Filter("ComboBox2", 16, 951, 15 + o, M::Equals, QStringLiteral("zakaz.dost"),
              {QStringLiteral("539"), QStringLiteral("540"), QStringLiteral("541"), QStringLiteral("542"),
               QStringLiteral("543")})
    // "План" is the planned delivery, "Факт" the actual shipping.
    << Filter("Edit14", 14, 534, 16 + o, M::DateStarts, QStringLiteral("zakaz.datedost"))
    << Filter("Edit15", 15, 535, 17 + o, M::DateStarts, QStringLiteral("zakaz.dateotgr"));
  if (contracts) f << Filter("Edit16", 20, 969, 0, M::StartsWith, QStringLiteral("zakaz.ndogovor"));
  return f;
}

StateListConfig MakeOrdersState() {
  StateListConfig c;
  c.kind = StateListKind::OrdersState;
  c.windowClass = QStringLiteral("TContrZakForm");
  c.caption = 406;
  c.columns = OrderColumns(false);
  c.filters = OrderFilters(false);
  c.initialSortColumn = 3;
  c.initialOrder = QStringLiteral("zakaz.zakdate DESC");
  c.templateRu = QStringLiteral("заказы.xlsx");
  c.templateOther = QStringLiteral("orders.xlsx");
  c.firstDataRow = 5;
  c.totalsRow = true;
  return c;
}

StateListConfig MakeContracts() {
  StateListConfig c;
  c.kind = StateListKind::Contracts;
  c.windowClass = QStringLiteral("TDogovorZakForm");
  c.caption = 971;
  c.columns << Col("ndogovor", 969, F::Text, "zakaz.ndogovor")
            << Col("datedogovor", 970, F::LocaleDate, "zakaz.datedogovor");
  c.columns += OrderColumns(true);
  c.filters = OrderFilters(true);
  c.initialSortColumn = 0;
  c.initialOrder = QStringLiteral("zakaz.ndogovor DESC");
  c.templateRu = c.templateOther = QStringLiteral("accounts.xlsx");
  c.firstDataRow = 3;
  c.chooseColumns = true;
  return c;
}

StateListConfig MakeDefects() {
  StateListConfig c;
  c.kind = StateListKind::Defects;
  c.windowClass = QStringLiteral("TBrakZakForm");
  c.caption = 1336;
  c.columns << Col("brakdate", 1110, F::LocaleDate, "zakaz.brakdate") << Col("Verszak", 1070, F::Text, "zakaz.numzak")
            << Col("fakturaname", 454, F::Text, "fk.name") << Col("Name_1", 443, F::Text, "mc.name")
            << Col("Sspisan", 1071, F::Decimal2, "sspisan") << Col("primbrak", 1072, F::Text, "zakaz.primbrak")
            << Col("brakman", 1073, F::Text, "zakaz.brakman");
  c.statusBoxes = false;
  c.initialSortColumn = 1;
  c.initialOrder = QStringLiteral("zakaz.numzak DESC");
  c.templateRu = c.templateOther = QStringLiteral("брак.xlsx");
  c.firstDataRow = 3;
  return c;
}

}  // namespace

// Whether what the list tests, sorts by first and sums is all held by the
// city's index beside the folded city (prefix_zakaz_gorod_list): a typed
// city alone, with status boxes and a period that test the status or the
// order date only. The listed orders are then read from that index without
// a visit to the table.
bool ReadFromCityIndex(const StateListConfig& config, const StateListFilter& filter) {
  if (config.kind != StateListKind::OrdersState) return false;
  if (filter.texts.size() != 1 || filter.Text(QStringLiteral("Edit1")).isEmpty()) return false;
  if (!filter.period) return true;
  // With the period, all boxes test the order date, and so does the first
  // box alone; the other boxes test their stage dates.
  const bool all = std::all_of(filter.statuses.begin(), filter.statuses.end(), [](bool v) { return v; });
  return all || std::none_of(filter.statuses.begin() + 1, filter.statuses.end(), [](bool v) { return v; });
}

// Whether what the list tests, sorts by first and sums is all held by the
// order date's index beside the order date (period_label_zakaz): no typed
// filter but a part of the order number, with status boxes and a period that
// test the status or the order date. The list's first rows are then found by
// walking that index in the list's order, which reads no more of it than
// reading and sorting every listed order would.
bool ReadFromPeriodIndex(const StateListConfig& config, const StateListFilter& filter) {
  if (config.kind != StateListKind::OrdersState) return false;
  for (auto it = filter.texts.cbegin(); it != filter.texts.cend(); ++it)
    if (!it.value().isEmpty() && it.key() != QLatin1String("EditDil")) return false;
  if (!filter.period) return true;
  const bool all = std::all_of(filter.statuses.begin(), filter.statuses.end(), [](bool v) { return v; });
  return all || std::none_of(filter.statuses.begin() + 1, filter.statuses.end(), [](bool v) { return v; });
}

const StateListConfig& StateListConfigOf(StateListKind kind) {
  static const StateListConfig configs[3] = {MakeOrdersState(), MakeContracts(), MakeDefects()};
  return configs[int(kind)];
}

StateListFilter::StateListFilter(StateListKind k, QDate today) : kind(k) {
  const StateListConfig& config = StateListConfigOf(kind);
  descending.fill(true);
  sortColumn = config.initialSortColumn;
  orderClause = config.initialOrder;
  end = today;
  // The defect list opens on the last 30 days, the order-state list on the
  // current month: every live order of a large office's years is far more
  // than anyone reads, and took seconds and a gigabyte to list.
  if (kind == StateListKind::Defects) {
    begin = today.addDays(-30);
    period = true;
  } else if (kind == StateListKind::OrdersState) {
    begin = QDate(today.year(), today.month(), 1);
    period = true;
  } else {
    begin = today;
  }
}

void StateListFilter::ClickTitle(int column) {
  const StateListConfig& config = StateListConfigOf(kind);
  if (column < 0 || column >= config.columns.size()) return;
  const StateListColumn& c = config.columns[column];
  if (c.sortAsc.isEmpty()) return;
  sortColumn = column;
  descending[column] = !descending[column];
  orderClause = descending[column] ? c.sortDesc : c.sortAsc;
}

void StateListFilter::Reset() {
  texts.clear();
  statuses.fill(true);
  period = false;
}

namespace {

QString ShownOrderNumber(const QString& prefix, const QVariant& nik, const QVariant& number, const QVariant& version) {
  return vls::files::OrderLabel(prefix, nik.toString(), number.toString(), version.toString());
}

// A day-number column as a date (null stays null).
QVariant DateValue(const QVariant& v) {
  if (v.isNull()) return QVariant();
  const double d = v.toDouble();
  if (d == 0) return QVariant();
  return dateFromDayNumber(d);
}

}  // namespace

StateRowDecoder::StateRowDecoder(const StateListConfig& config, const QString& multiPrefix)
    : m_config(config), m_prefix(multiPrefix), m_defects(config.kind == StateListKind::Defects) {
  // Which read columns are day numbers, after the 7 leading ones.
  for (const StateListColumn& c : config.columns)
    if (c.field != QLatin1String("Verszak"))
      m_dates << (c.format == StateCellFormat::ShortDate || c.format == StateCellFormat::LocaleDate);
}

StateListRow StateRowDecoder::Decode(const vls::RowReader& r) const {
  StateListRow row;
  row.values.reserve(m_config.columns.size());
  row.orderId = r.intAt(0);
  row.step = r.intAt(1);
  const bool multi = r.intAt(2) != 0;
  // The orders-state list shows the order's full number, the contracts
  // and defects its number.
  const QVariant number = m_config.kind == StateListKind::OrdersState ? r.value(5) : r.value(4);
  const QString verszak = ShownOrderNumber(multi && !m_defects ? m_prefix : QString(), r.value(3),
                                           m_defects ? r.value(5) : number, r.value(6));
  int read = 7;
  int dateIndex = 0;
  for (const StateListColumn& c : m_config.columns) {
    if (c.field == QLatin1String("Verszak")) {
      row.values << verszak;
      continue;
    }
    QVariant v = r.value(read++);
    row.values.append(m_dates[dateIndex++] ? DateValue(v) : std::move(v));
  }
  return row;
}

bool StateListIsDense(const StateListConfig& config, const StateListFilter& filter, qint64 listed, qint64 orders,
                      int limit) {
  // Only the order-state list's first order, the order date, has an index
  // of its own to walk.
  if (config.kind != StateListKind::OrdersState) return false;
  if (!filter.orderClause.isEmpty() && filter.orderClause != config.initialOrder) return false;
  if (listed <= limit || orders <= 0) return false;
  // A list the order date's index holds is walked in that index at no more
  // cost than sorting what it lists.
  if (ReadFromPeriodIndex(config, filter)) return true;
  // The walk visits each order it passes in the table, some 7 µs apiece on
  // a large file; a city's index gives each listed order, sorted, in about
  // a twentieth of that.
  const double weight = ReadFromCityIndex(config, filter) ? 20 : 1;
  return double(listed) * double(listed) >= weight * double(limit) * double(orders);
}

bool TotalsMayFollow(const StateListConfig& config, const StateListFilter& filter) {
  return filter.period && ReadFromPeriodIndex(config, filter);
}

bool StateListNarrows(const StateListConfig& config, const StateListFilter& after, const StateListFilter& before) {
  if (after.kind != before.kind || after.statuses != before.statuses || after.period != before.period) return false;
  if (after.period && (after.begin != before.begin || after.end != before.end)) return false;
  if (after.orderClause != before.orderClause) return false;
  for (auto it = before.texts.cbegin(); it != before.texts.cend(); ++it) {
    if (it.value().isEmpty()) continue;
    const QString now = after.Text(it.key());
    const auto control = std::find_if(config.filters.cbegin(), config.filters.cend(),
                                      [&](const StateListFilterControl& f) { return f.name == it.key(); });
    if (control == config.filters.cend()) return false;
    const bool held = control->match == StateFilterMatch::Contains ? now.contains(it.value(), Qt::CaseInsensitive)
                      : control->match == StateFilterMatch::Equals ? now == it.value()
                                                                   : now.startsWith(it.value(), Qt::CaseInsensitive);
    if (!held) return false;
  }
  return true;
}

StateListTotals TotalsOf(const StateListConfig& config, const QList<StateListRow>& rows) {
  int area = -1, perimeter = -1, corners = -1, sum = -1;
  for (int i = 0; i < config.columns.size(); ++i) {
    const QString& f = config.columns[i].field;
    if (f == QLatin1String("sopl") || f == QLatin1String("Sspisan"))
      area = i;
    else if (f == QLatin1String("pform"))
      perimeter = i;
    else if (f == QLatin1String("dang"))
      corners = i;
    else if (f == QLatin1String("allprice"))
      sum = i;
  }
  StateListTotals t;
  t.count = int(rows.size());
  for (const StateListRow& r : rows) {
    if (area >= 0) t.area += r.values.value(area).toDouble();
    if (perimeter >= 0) t.perimeter += r.values.value(perimeter).toDouble();
    if (corners >= 0) t.corners += r.values.value(corners).toLongLong();
    if (sum >= 0) t.sum += r.values.value(sum).toDouble();
  }
  return t;
}

QString TotalText(double value) { return QString::number(value, 'f', 2); }

StateListTotalTexts TotalTexts(const StateListTotals& totals) {
  // Over no rows the corners edit stays empty while the others read 0.00.
  return {TotalText(totals.area), TotalText(totals.perimeter),
          totals.count > 0 ? QString::number(totals.corners) : QString(), TotalText(totals.sum)};
}

QString StateCellText(const QVariant& value, StateCellFormat format, const QString& currency, const QString& noAmount) {
  if (format == StateCellFormat::Money && !noAmount.isEmpty() && (value.isNull() || value.toDouble() == 0))
    return noAmount;
  if (value.isNull()) return QString();
  switch (format) {
    case StateCellFormat::Text:
      return value.toString();
    case StateCellFormat::Integer:
      return QString::number(value.toLongLong());
    case StateCellFormat::ShortDate:
      return vls::DayText(value.toDate());
    case StateCellFormat::LocaleDate:
      return vls::DayText(value.toDate());
    case StateCellFormat::Decimal2:
      return QString::number(value.toDouble(), 'f', 2);
    case StateCellFormat::Money:
      return QString::number(value.toDouble(), 'f', 2) + QLatin1Char(' ') + currency;
  }
  return value.toString();
}

}  // namespace vls::orders
