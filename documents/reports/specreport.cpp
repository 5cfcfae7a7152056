// The orders with specifications report: every filtered order's positions
// beside their prices, quantities and batch costs, with the order's estimate
// figures on its totals row and the report's totals on the last row.

#include "documents/reports/reports.h"
#include "documents/reports/blocklist.h"

#include "calc/estimate.h"
#include "catalog/datacatalog.h"
#include "documents/spreadsheet/cellref.h"
#include "documents/reports/reportstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace vls::documents::reports {

namespace {

constexpr int kSpecWidth = 52;

// The columns of the report's total row and which total each holds.
constexpr int kTotalColumns[8] = {12, 19, 29, 32, 44, 48, 49, 50};

// The texts of the dates on the order rows, each day's made once: a large
// report has many orders on one day, and its rows share the day's text.
class DateTexts {
 public:
  QString operator()(double d) {
    if (!(d > 0)) return QString();
    auto it = m_texts.constFind(d);
    if (it == m_texts.cend()) it = m_texts.insert(d, ReportDate(vls::dateFromDayNumber(d)));
    return *it;
  }

 private:
  QHash<double, QString> m_texts;
};

struct Batch {
  bool found = false;
  int id_faktura = 0;
  double sprice2 = 0, sprice3 = 0, lall = 0;
};

// A RowReader's current row or a RowValues, its columns from `first`.
template <typename Row>
Batch BatchOf(const Row& row, int first) {
  Batch b;
  b.found = true;
  b.id_faktura = row.intAt(first);
  b.sprice2 = row.doubleAt(first + 1);
  b.sprice3 = row.doubleAt(first + 2);
  b.lall = row.doubleAt(first + 3);
  return b;
}

// One position as the store reads it, converted once.
struct Position {
  int order = 0, index = 0, spec = 0, kind = 0, article = 0, sprice4 = 0, colour = 0, batch = 0;
  double spisan = 0, obrez = 0, otxod = 0, sopl = 0, required = 0, price = 0;
  QString unit, name;
};

}  // namespace

}  // namespace vls::documents::reports

// A position moves as its bytes: a growing list of them is enlarged in place.
Q_DECLARE_TYPEINFO(vls::documents::reports::Position, Q_RELOCATABLE_TYPE);

namespace vls::documents::reports {

namespace {

// A RowReader's current row or a RowValues of the statement's 16 columns.
template <typename Row>
Position PositionOf(const Row& row) {
  Position p;
  p.order = row.intAt(0);
  p.index = row.intAt(1);
  p.spisan = row.doubleAt(2);
  p.obrez = row.doubleAt(3);
  p.otxod = row.doubleAt(4);
  p.sopl = row.doubleAt(5);
  p.spec = row.intAt(6);
  p.unit = row.textAt(7);
  p.required = row.doubleAt(8);
  p.kind = row.intAt(9);
  p.price = row.doubleAt(10);
  p.name = row.textAt(11);
  p.sprice4 = row.intAt(12);
  p.article = row.intAt(13);
  p.colour = row.intAt(14);
  p.batch = row.intAt(15);
  return p;
}

// One order of the report as its statement reads it.
struct SpecOrder {
  int id = 0;
  bool multiTexture = false;
  double zakdate = 0, dateproiz = 0, dateotgr = 0, lprezerv = 0, lisp = 0;
  QString nick, version, number;
};

// Each order's place in the report by its key, -1 for a key not in it,
// looked up once for each of the many positions. The keys come from the
// table's counter and lie close together, so the places are a table
// indexed by key; keys spread over far more numbers than there are orders
// go into a hash instead.
class OrderPlaces {
 public:
  explicit OrderPlaces(const std::vector<SpecOrder>& orders) {
    if (orders.empty()) return;
    const auto [low, high] = std::minmax_element(orders.begin(), orders.end(),
                                                 [](const SpecOrder& a, const SpecOrder& b) { return a.id < b.id; });
    const qint64 span = qint64(high->id) - low->id + 1;
    m_first = low->id;
    m_dense = span <= 4 * qint64(orders.size()) + 1024;
    if (m_dense) {
      m_places.assign(size_t(span), -1);
      for (size_t o = 0; o < orders.size(); ++o) m_places[size_t(orders[o].id - m_first)] = int(o);
    } else {
      m_hash.reserve(qsizetype(orders.size()));
      for (size_t o = 0; o < orders.size(); ++o) m_hash.insert(orders[o].id, int(o));
    }
  }
  int of(int id) const {
    if (!m_dense) return m_hash.value(id, -1);
    const qint64 at = qint64(id) - m_first;
    return at >= 0 && at < qint64(m_places.size()) ? m_places[size_t(at)] : -1;
  }

 private:
  bool m_dense = false;
  int m_first = 0;
  std::vector<int> m_places;
  QHash<int, int> m_hash;
};

// Sums of many money amounts, kept in extended precision: a double's
// rounding over 100,000 orders shows in the last kopeck.
struct Totals {
  long double film = 0, harpoon = 0, lprezerv = 0, components = 0, lisp = 0, total = 0, cost = 0, margin = 0;
};

}  // namespace

ReportSheet ReportOrdersSpec(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::OrdersSpec, filter, context, texts);

  // The filter's only indexable equality is zakaz.status=0, which nearly
  // every order meets. The filter's columns and the order date are held by
  // the report index `rep_zakaz` (status, zakdate, then the rest), so on
  // SQLite the statements that only count or name the orders read that
  // narrow index instead of the table, and a pass's day range is a range of
  // it. PostgreSQL weighs the index by its statistics.
  const bool postgres = context.db.dialect().isPostgres();
  const bool reportIndex = !postgres && context.db.indexExists(QStringLiteral("rep_zakaz"));
  const OrderScan orderScan = postgres ? OrderScan::Planner : reportIndex ? OrderScan::ReportIndex : OrderScan::NoIndex;
  // The orders' own columns, read once: through the index when a pass holds
  // a range of days, else by one scan of the table, as searching the status
  // index and fetching each order by its key is three times slower.
  const OrderScan wholeScan = postgres ? OrderScan::Planner : OrderScan::NoIndex;
  ReportStore store(context);
  const QString& clause = texts.clause;

  // The orders are read in passes over runs of whole days when the filter
  // gives more than a pass holds; else in one, as the statements alone.
  std::vector<OrderPass> passes{OrderPass{}};
  qint64 orderCount = 0;  // the orders of every pass
  if (!context.perRowStatements) {
    const std::vector<OrderDay> days = store.OrderDays(orderScan, texts.clause);
    orderCount = OrdersOf(days);
    if (orderCount > context.ordersPerPass) passes = OrderPasses(days, context.ordersPerPass);
  }

  // The film lines' names, each texture and colour's made once.
  QHash<qint64, QString> filmNames;
  auto filmName = [&](int factura, int colour) {
    const qint64 key = (qint64(factura) << 32) | quint32(colour);
    auto it = filmNames.constFind(key);
    if (it == filmNames.cend()) {
      QString name;
      const int f = context.catalog.IndexOfFactura(factura);
      if (f >= 0) {
        name = context.catalog.Factura(f).displayname;
        const int c = context.catalog.IndexOfColor(colour);
        if (c >= 0) name += QStringLiteral(" - ") + context.catalog.Color(c).name;
      }
      it = filmNames.insert(key, name);
    }
    return *it;
  };
  DateTexts dateText;
  // One estimate whose line list keeps its room from order to order.
  vls::calc::MCalcData estimate;
  std::vector<Position> ownLines;  // the per-row form's positions of one order
  QVarLengthArray<const Position*, 16> lines;
  QList<QVariantList> orderRows;  // the rows of the order being laid out

  // The first stock row of each batch (by the stock row's own key), read
  // once for the whole report: a position takes its batch's. The stock rows
  // are far fewer than the positions of a long report, and one reading of
  // them costs less than finding a pass's batches through its positions.
  QHash<int, Batch> batches;  // by the batch (id_comp)
  bool batchesRead = false;
  const auto readBatches = [&] {
    store.EachBatchFigures([&](const RowReader& row) {
      const int key = row.intAt(0);
      if (!batches.contains(key)) batches.insert(key, BatchOf(row, 1));
    });
  };

  Totals totals;
  int number = 0;
  qint64 done = 0;  // orders of the passes before
  for (size_t p = 0; p < passes.size(); ++p) {
    const OrderPass& pass = passes[p];
    std::vector<SpecOrder> orders;
    store.EachSpecOrder(pass.condition.isEmpty() ? wholeScan : orderScan, texts.clause, pass, [&](const RowReader& r) {
      SpecOrder o;
      o.id = r.intAt(0);
      o.zakdate = r.doubleAt(1);
      o.dateproiz = r.doubleAt(2);
      o.dateotgr = r.doubleAt(3);
      o.nick = r.textAt(4);
      o.version = r.textAt(5);
      o.number = r.textAt(6);
      o.multiTexture = r.intAt(7) != 0;
      o.lprezerv = r.doubleAt(8);
      o.lisp = r.doubleAt(9);
      orders.push_back(std::move(o));
    });
    const int n = int(orders.size());
    if (passes.size() == 1) {
      orderCount = n;
      if (n == 0) return sheet;
    }
    if (p == 0) context.Progress(0);

    // The grouped form reads every position and every bound batch of the pass at once.
    // The positions are kept in one array in the order of reading and put in
    // the orders' order by a counting pass: order o's positions are
    // byOrder[first[o]] .. byOrder[first[o + 1] - 1].
    BlockList<Position> positions;  // the grouped pass's, in reading order
    std::vector<int> byOrder;
    std::vector<int> first;
    if (!context.perRowStatements) {
      const OrderPlaces placeOfOrder(orders);
      std::vector<int> orderPlace;  // each position's order's place, -1 for none
      // The few names and units of many positions share one text each: a
      // million orders' positions would otherwise hold millions of copies.
      QSet<QString> texts;
      const auto shared = [&texts](QString& text) {
        if (text.isEmpty()) return;
        const auto it = texts.constFind(text);
        text = it != texts.cend() ? *it : *texts.insert(text);
      };
      // Read unsorted; each order's few positions are put in order below.
      store.EachSpecPosition(orderScan, clause, pass, [&](const RowReader& row) {
        Position p = PositionOf(row);
        shared(p.unit);
        shared(p.name);
        orderPlace.push_back(placeOfOrder.of(p.order));
        positions.append(std::move(p));
      });
      first.assign(size_t(n) + 1, 0);
      for (int slot : orderPlace)
        if (slot >= 0) ++first[size_t(slot) + 1];
      for (int o = 0; o < n; ++o) first[size_t(o) + 1] += first[size_t(o)];
      byOrder.resize(size_t(first[size_t(n)]));
      std::vector<int> next(first.begin(), first.end() - 1);
      for (size_t i = 0; i < orderPlace.size(); ++i)
        if (orderPlace[i] >= 0) byOrder[size_t(next[size_t(orderPlace[i])]++)] = int(i);
      // An order has a few positions: an insertion sort keeps equal ones in
      // reading order, as a stable sort does, without a buffer per order.
      const auto before = [&](int a, int b) {
        const Position& x = positions.at(a);
        const Position& y = positions.at(b);
        if (x.kind != y.kind) return x.kind < y.kind;
        if (x.spec != y.spec) return x.spec < y.spec;
        return x.index < y.index;
      };
      for (int o = 0; o < n; ++o) {
        const auto begin = byOrder.begin() + first[size_t(o)], end = byOrder.begin() + first[size_t(o) + 1];
        if (end - begin > 32) {
          std::stable_sort(begin, end, before);
          continue;
        }
        for (auto i = begin; i != end; ++i)
          for (auto j = i; j != begin && before(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
      }
      // The batches of the pass's film, harpoon and component positions,
      // taken from the stock rows read once for the report.
      if (!batchesRead) {
        readBatches();
        batchesRead = true;
      }
    }

    for (int o = 0; o < n; ++o) {
      context.Progress(int((done + o) * 100 / orderCount));
      const SpecOrder& order = orders[size_t(o)];
      const int id = order.id;
      const QString label = OrderLabel(order.multiTexture, order.nick, order.number, order.version);
      const QString zakdate = dateText(order.zakdate);
      const QString dateproiz = dateText(order.dateproiz);
      const QString dateotgr = dateText(order.dateotgr);
      const double lprezerv = order.lprezerv;
      const double lisp = order.lisp;
      // The order's rows are filled here and then handed on together.
      auto appendOrderRow = [&](int width) {
        QVariantList row(width);
        row[0] = QString::number(++number);
        row[1] = zakdate;
        row[2] = label;
        row[3] = dateproiz;
        row[4] = dateotgr;
        orderRows.append(std::move(row));
      };
      orderRows.clear();

      lines.clear();
      if (context.perRowStatements) {
        RowSet r = store.SpecPositions(id);
        ownLines.clear();
        for (int i = 0; i < r.recordCount(); ++i) ownLines.push_back(PositionOf(RowValues(r.row(i))));
        for (const Position& p : ownLines) lines.append(&p);
      } else {
        for (int i = first[size_t(o)]; i < first[size_t(o) + 1]; ++i) lines.append(&positions.at(byOrder[size_t(i)]));
      }
      if (lines.isEmpty()) {
        appendOrderRow(kSpecWidth);
        sheet.AppendRow(std::move(orderRows.first()));
        sheet.AppendRow(QVariantList{});
        continue;
      }

      {
        QList<vls::calc::calcdataS> room = std::move(estimate.lines);
        room.clear();
        estimate = vls::calc::MCalcData();
        estimate.lines = std::move(room);
      }
      for (const Position* line : lines) {
        const Position& p = *line;
        const int kind = p.kind;
        Batch batch;
        if (kind >= 1 && kind <= 3) {
          const int index = p.index;
          if (context.perRowStatements) {
            RowSet b = store.BatchOfPosition(index);
            if (!b.isEmpty()) batch = BatchOf(RowValues(b.row(0)), 0);
          } else {
            batch = batches.value(p.batch);
          }
        }
        const double unitPrice = batch.sprice2;
        const double unitExtra =
            batch.found && batch.lall > 0 ? vls::RoundHalfEven(batch.sprice3 / batch.lall, 2) : 0.0;
        const double required = p.required;
        const double spisan = p.spisan;
        const double price = p.price;
        if (kind == 1) {
          const int f = context.catalog.IndexOfFactura(batch.id_faktura);
          const double width = f >= 0 ? context.catalog.Factura(f).sfakt * 0.01 : 0.0;
          estimate.AddLineFull(filmName(batch.id_faktura, p.colour), p.unit, p.article, kind, 0, p.sopl, price,
                               unitPrice, unitExtra, p.colour, required, p.otxod, p.obrez, spisan, width);
        } else {
          const bool material = kind == 2 || kind == 3;
          estimate.AddLineFull(p.name, p.unit, p.article, kind, p.sprice4, required, price, material ? unitPrice : 0.0,
                               material ? unitExtra : 0.0, 0, required, 0, 0, spisan, 0);
        }
      }
      estimate.Recalculate(-1);

      // Each kind's first line shares the last row, its further lines take
      // rows of their own; the totals go on the last row, or on a row of
      // their own after two or more lines of one kind (harpoon aside). The
      // rows are laid out first so that each is made as wide as its last
      // filled column: the lines of a large report hold a few of the 52
      // columns each. The block's first row is whole: the workbook takes
      // the block's width from it.
      int film = 0, harpoon = 0, works = 0, components = 0, mounting = 0;
      const auto counterOf = [&](int kind) -> int* {
        switch (kind) {
          case 1:
            return &film;
          case 2:
            return &harpoon;
          case 3:
            return &components;
          case 4:
            return &works;
          case 9:
            return &mounting;
          default:
            return nullptr;
        }
      };
      const auto lastColumnOf = [](int kind) {
        return kind == 1 ? 13 : kind == 2 ? 22 : kind == 4 ? 25 : kind == 3 ? 34 : 40;
      };
      QVarLengthArray<int, 16> rowOfLine;
      QVarLengthArray<int, 16> widths{sheet.BlockSize() == 0 ? kSpecWidth : 5};
      for (const vls::calc::calcdataS& l : estimate.lines) {
        int* counter = counterOf(l.kind);
        if (!counter) {
          rowOfLine.append(-1);
          continue;
        }
        if (*counter >= 1) widths.append(5);
        ++*counter;
        rowOfLine.append(int(widths.size()) - 1);
        widths.last() = std::max(widths.last(), lastColumnOf(l.kind) + 1);
      }
      if (film >= 2 || components >= 2 || works >= 2 || mounting >= 2) widths.append(5);
      widths.last() = kSpecWidth;
      for (int width : widths) appendOrderRow(width);

      double materialCost = 0;
      for (qsizetype i = 0; i < estimate.lines.size(); ++i) {
        const vls::calc::calcdataS& l = estimate.lines[i];
        if (rowOfLine[i] < 0) continue;
        QVariantList& row = orderRows[rowOfLine[i]];
        const double cost = (l.rateWorkshop + l.rateMount) * l.Lprezerv * (l.kind == 1 ? l.coefficient : 1.0);
        switch (l.kind) {
          case 1:
            row[5] = l.name;
            row[6] = l.quantity;
            row[7] = l.Lprezerv;
            row[8] = l.Lspisan;
            row[9] = l.coefficient * l.Lspisan;
            row[10] = l.Lobrez;
            row[11] = l.Lotxod;
            row[12] = cost;
            row[13] = l.price;
            materialCost += cost;
            totals.film += cost;
            break;
          case 2:
            row[17] = l.name;
            row[18] = l.price;
            row[19] = cost;
            row[20] = l.Lprezerv;
            row[21] = l.Lspisan;
            row[22] = 0;
            materialCost += cost;
            totals.harpoon += cost;
            break;
          case 4:
            row[23] = l.name;
            row[24] = l.Lprezerv;
            row[25] = l.price;
            break;
          case 3:
            row[30] = l.name;
            row[31] = l.price;
            row[32] = cost;
            row[33] = l.Lprezerv;
            row[34] = l.Lspisan;
            materialCost += cost;
            totals.components += cost;
            break;
          case 9:
            row[38] = l.name;
            row[39] = l.Lprezerv;
            row[40] = l.price;
            break;
        }
      }
      QVariantList& row = orderRows.last();
      const double cost = materialCost + lprezerv + lisp;
      row[14] = estimate.pctMarkFilm * 100;
      row[15] = estimate.pctDiscFilm * 100;
      row[16] = estimate.totalFilm;
      row[26] = estimate.pctMarkCeiling * 100;
      row[27] = estimate.pctDiscCeiling * 100;
      row[28] = estimate.totalCeiling;
      row[29] = lprezerv;
      row[35] = estimate.pctMarkComp * 100;
      row[36] = estimate.pctDiscComp * 100;
      row[37] = estimate.totalComp;
      row[41] = estimate.pctMarkMount * 100;
      row[42] = estimate.pctDiscMount * 100;
      row[43] = estimate.totalMount;
      row[44] = lisp;
      row[45] = estimate.pctMarkOrder * 100;
      row[46] = estimate.pctDiscOrder * 100;
      row[47] = estimate.absMark - estimate.absDisc;
      row[48] = estimate.total;
      row[49] = cost;
      row[50] = estimate.total - cost;
      row[51] = 1;
      totals.lprezerv += lprezerv;
      totals.lisp += lisp;
      totals.total += estimate.total;
      totals.cost += cost;
      totals.margin += estimate.total - cost;
      for (QVariantList& written : orderRows) sheet.AppendRow(std::move(written));
      if (orderCount >= 2 && !(p + 1 == passes.size() && o + 1 == n)) sheet.AppendRow(QVariantList{});
    }

    done += n;
  }

  QVariantList last(kSpecWidth);
  last[2] = context.text(kTextTotal);
  const int totalRow = sheet.blockRow + int(sheet.BlockSize());
  if (context.langIndex >= 1) {
    // The total row sums the visible rows above it (SUBTOTAL 109), in
    // English function names that every spreadsheet program reads.
    for (int column : kTotalColumns) {
      const QString letters = ColumnLetters(column + 1);
      sheet.AddCell(totalRow, column + 1, 0, CreportGenerator::Formula,
                    QStringLiteral("SUBTOTAL(109,%1%2:%1%3)").arg(letters).arg(sheet.blockRow).arg(totalRow - 1));
    }
  } else {
    const long double values[8] = {totals.film, totals.harpoon, totals.lprezerv, totals.components,
                                   totals.lisp, totals.total,   totals.cost,     totals.margin};
    for (int i = 0; i < 8; ++i) last[kTotalColumns[i]] = ReportTotal(values[i]);
  }
  sheet.AppendRow(std::move(last));
  return sheet;
}

}  // namespace vls::documents::reports
