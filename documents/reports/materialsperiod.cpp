// The materials for a period report: the stock movement of a period for one
// store or all. Film per live texture–colour link (sheet 1), harpoon (sheet
// 2) and components (sheet 3) per article: the opening balance on the first
// day, what came in, what was reserved and written off in the period, the
// closing balance, and for film and components the average and the largest
// write-off of the calendar months the period touches.

#include "documents/reports/reports.h"
#include "stock/textids.h"
#include "documents/textids.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportstore.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <cmath>

namespace vls::documents::reports {

namespace {

// "Остатки" / "Balances", "На " / " By ", "Нет" / "No", the store headings.
constexpr TextId kTextBalances = txt::Balances;
constexpr TextId kTextOn = txt::By;
constexpr TextId kTextNo = txt::No;
constexpr TextId kTextByStore = txt::Warehouse;
constexpr TextId kTextAllStores = txt::AllWarehouses;

using Key = QPair<int, int>;  // texture and colour, or article and 0

// The movement of one line.
struct Movement {
  double opening = 0, incoming = 0, reserved = 0, writtenOff = 0;
  bool hasBatch = false;
  QList<double> months;  // the write-off of each month of the span

  double Closing() const { return opening + incoming - writtenOff - reserved; }
  // The average and the largest monthly write-off (0 without months).
  double Average() const {
    double sum = 0;
    for (double m : months) sum += m;
    return months.size() > 1 ? sum / double(months.size()) : sum;
  }
  double Largest() const {
    double largest = 0;
    for (double m : months) largest = std::max(largest, m);
    return largest;
  }
};

using Scope = MovementScope;

Key KeyOf(const QVariantList& row, bool film) {
  return {variantToInt(row.value(0)), film ? variantToInt(row.value(1)) : 0};
}

// The movements of every key of the sheet in a handful of grouped statements.
QHash<Key, Movement> GroupedMovements(ReportContext& context, const Scope& s) {
  QHash<Key, Movement> out;
  const int keys = s.Film() ? 2 : 1;
  ReportStore store(context);
  RowSet stock = store.StockMovements(s);
  for (int i = 0; i < stock.recordCount(); ++i) {
    Movement& m = out[KeyOf(stock.row(i), s.Film())];
    m.hasBatch = true;
    m.opening += variantToDouble(stock.row(i).value(keys));
    m.incoming += variantToDouble(stock.row(i).value(keys + 1));
  }
  RowSet positions = store.PositionMovements(s);
  for (int i = 0; i < positions.recordCount(); ++i) {
    Movement& m = out[KeyOf(positions.row(i), s.Film())];
    m.opening -= variantToDouble(positions.row(i).value(keys));
    m.reserved += variantToDouble(positions.row(i).value(keys + 1));
    m.writtenOff += variantToDouble(positions.row(i).value(keys + 2));
  }
  if (s.kind != 2 && s.Months() > 0) {
    // The write-offs of the span per write-off time, put into their months here.
    RowSet monthly = store.MonthlyWriteOffs(s);
    for (int i = 0; i < monthly.recordCount(); ++i) {
      const double day = variantToDouble(monthly.row(i).value(keys));
      const int month =
          int(std::upper_bound(s.monthStarts.cbegin(), s.monthStarts.cend(), day) - s.monthStarts.cbegin()) - 1;
      if (month < 0 || month >= s.Months()) continue;
      Movement& m = out[KeyOf(monthly.row(i), s.Film())];
      if (m.months.isEmpty()) m.months.fill(0.0, s.Months());
      m.months[month] += variantToDouble(monthly.row(i).value(keys + 1));
    }
  }
  return out;
}

// The movement of one key, one statement per figure and month.
Movement MovementOf(ReportContext& context, const Scope& s, const Key& key) {
  Movement m;
  ReportStore store(context);
  if (s.kind == 2) {
    // A harpoon article without any batch gets no line.
    RowSet any = store.AnyBatch(s, key);
    m.hasBatch = !any.isEmpty();
    if (!m.hasBatch) return m;
  }
  m.opening = store.StockBefore(s, key);
  m.opening -= store.WrittenOffBefore(s, key);
  RowSet period = store.PeriodPositions(s, key);
  if (!period.isEmpty()) {
    m.reserved = variantToDouble(period.row(0).value(0));
    m.writtenOff = variantToDouble(period.row(0).value(1));
  }
  m.incoming = store.Incoming(s, key);
  if (s.kind != 2)
    for (int j = 0; j < s.Months(); ++j) m.months << store.WrittenOffInMonth(s, key, j);
  return m;
}

}  // namespace

ReportSheet ReportMaterialsPeriod(const ReportFilter& filter, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::MaterialsPeriod);
  sheet.headingRow = 10;
  sheet.sheetCount = 3;
  Scope scope;
  // The store is bound; 0 or less is every store. A chosen store narrows
  // the film sheet only: the harpoon and component sheets show the stock of
  // every store.
  if (filter.store > 0) scope.store = filter.store;
  scope.begin = std::floor(vls::toDayNumber(filter.begin));
  scope.afterEnd = std::floor(vls::toDayNumber(filter.end)) + 1;
  // The whole calendar months from the begin's month to the end's.
  const int months =
      !filter.begin.isValid() || !filter.end.isValid()
          ? 0
          : (filter.end.year() * 12 + filter.end.month()) - (filter.begin.year() * 12 + filter.begin.month()) + 1;
  const QDate firstMonth(filter.begin.year(), filter.begin.month(), 1);
  for (int j = 0; months > 0 && j <= months; ++j)
    scope.monthStarts << std::floor(vls::toDayNumber(firstMonth.addMonths(j)));

  QString storeHeading = context.text(kTextAllStores);
  if (filter.store > 0) {
    RowSet name = ReportStore(context).StoreName(filter.store);
    storeHeading = context.text(kTextByStore) + u' ' +
                   (name.isEmpty() ? QString::number(filter.store) : variantToString(name.row(0).value(0)));
  }

  int sheetIndex = 0;
  int row = 11;
  double totals[20] = {};
  const QString blank = QStringLiteral(" ");
  auto cell = [&](int column, const QString& text, bool heading = false) {
    sheet.AddCell(row, column, CreportGenerator::Border | (heading ? CreportGenerator::Bold : 0),
                  CreportGenerator::Text, text, sheetIndex);
  };
  auto number = [](double v) { return CommaFixed(v, 1); };
  auto percent = [&](double closing, double of) { return of > 0 ? number(closing * 100 / of) : context.text(kTextNo); };
  // The headings of a sheet: the date, the store and the two balance days.
  auto headings = [&](int index, int openingColumn, int closingColumn, const QString& storeLine) {
    sheetIndex = index;
    row = 11;
    std::fill(std::begin(totals), std::end(totals), 0.0);
    auto heading = [&](int r, int column, const QString& text) {
      sheet.AddCell(r, column, CreportGenerator::Border | CreportGenerator::Bold, CreportGenerator::Text, text,
                    sheetIndex);
    };
    heading(3, 1, context.text(kTextOn) + ReportDate(context.today));
    heading(5, 1, storeLine);
    heading(7, openingColumn, context.text(kTextBalances) + QStringLiteral(" - ") + ReportDate(filter.begin));
    heading(7, closingColumn, context.text(kTextBalances) + QStringLiteral(" - ") + ReportDate(filter.end));
  };
  auto totalsRow = [&](int last, bool blankAfter) {
    cell(1, blank);
    cell(2, context.text(kTextTotal));
    if (last == 13) cell(3, blank);
    for (int c = last == 13 ? 4 : 3; c <= last; ++c) cell(c, number(totals[c]));
    if (blankAfter) cell(last + 1, blank);
  };

  // Sheet 1: film per live texture–colour link, every link with stock or without.
  headings(0, 4, 12, storeHeading);
  RowSet links = ReportStore(context).LiveLinksNamed();
  if (links.isEmpty()) return sheet;
  scope.kind = 1;
  const QHash<Key, Movement> film =
      context.perRowStatements ? QHash<Key, Movement>{} : GroupedMovements(context, scope);
  const int n = links.recordCount();
  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / n);
    const Key key = KeyOf(links.row(i), true);
    Movement m = context.perRowStatements ? MovementOf(context, scope, key) : film.value(key);
    if (m.months.isEmpty()) m.months.fill(0.0, scope.Months());
    const int f = context.catalog.IndexOfFactura(key.first);
    const double width = f >= 0 ? context.catalog.Factura(f).sfakt : 0.0;
    cell(1, QString::number(i + 1));
    if (f >= 0) cell(2, context.catalog.Factura(f).displayname);
    cell(3, variantToString(links.row(i).value(3)));
    const double closing = m.Closing();
    const double figures[] = {m.opening, m.incoming, m.reserved, m.writtenOff, closing, m.Average(), m.Largest()};
    for (int k = 0; k < 7; ++k) {
      const int column = 4 + 2 * k;
      cell(column, number(figures[k]));
      cell(column + 1, number(figures[k] * width * 0.01));
      if (column < 14) {
        totals[column] += figures[k];
        totals[column + 1] += figures[k] * width * 0.01;
      }
    }
    cell(18, percent(closing, m.Average()));
    cell(19, percent(closing, m.Largest()));
    cell(20, context.text(kTextNo));
    ++row;
  }
  totalsRow(13, false);

  // Sheets 2 and 3: harpoon and component articles. A harpoon article needs
  // a batch for its line; a component article always has one.
  auto articles = [&](int kind) {
    headings(kind - 1, 3, 7, context.text(kTextAllStores));
    scope.kind = kind;
    scope.store = 0;
    RowSet list = ReportStore(context).ArticlesNamed(kind);
    const int count = list.recordCount();
    if (count == 0) return;
    const QHash<Key, Movement> grouped =
        context.perRowStatements ? QHash<Key, Movement>{} : GroupedMovements(context, scope);
    int lines = 0;
    for (int i = 0; i < count; ++i) {
      context.Progress(i * 100 / count);
      const Key key = KeyOf(list.row(i), false);
      Movement m = context.perRowStatements ? MovementOf(context, scope, key) : grouped.value(key);
      if (kind == 2 && !m.hasBatch) continue;
      if (m.months.isEmpty()) m.months.fill(0.0, scope.Months());
      if (kind == 3) cell(1, QString::number(++lines));
      cell(2, variantToString(list.row(i).value(1)));
      const double closing = m.Closing();
      const double figures[] = {m.opening, m.incoming, m.reserved, m.writtenOff, closing};
      for (int k = 0; k < 5; ++k) {
        cell(3 + k, number(figures[k]));
        totals[3 + k] += figures[k];
      }
      if (kind == 2) {
        cell(8, blank);
      } else {
        cell(8, number(m.Average()));
        cell(9, number(m.Largest()));
        cell(10, percent(closing, m.Average()));
        cell(11, percent(closing, m.Largest()));
        cell(12, blank);
      }
      ++row;
    }
    totalsRow(7, true);
  };
  articles(2);
  articles(3);
  return sheet;
}

}  // namespace vls::documents::reports
