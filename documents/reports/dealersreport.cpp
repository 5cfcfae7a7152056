// The dealers' ceilings report: dealer by dealer the filtered orders with
// their ceiling figures, harpoon length, cost (stock material plus the
// order's stored cost amounts), price, payment state and margin, and a
// totals row.

#include "documents/reports/reports.h"
#include "catalog/clientname.h"
#include "documents/reports/materialcost.h"
#include "documents/textids.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportstore.h"
#include "platform/rowreader.h"
#include "platform/sqldialect.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>

#include <vector>

namespace vls::documents::reports {

namespace {

constexpr TextId kTextNoDealerOrders = txt::ReportNotMadeNo;  // no chosen order has a client

constexpr int kDealerWidth = 16;

// One order as the report reads it (the columns of its statement), converted once.
struct DealerOrder {
  int id = 0, texture = 0, colour = 0, state = 0, partm = 0;
  bool multiTexture = false;
  double day = 0, sopl = 0, splenm = 0, dang = 0, allprice = 0, susad = 0, lprezerv = 0, lisp = 0;
  QString nick, number, version;
};

// A RowReader's current row or a RowValues.
template <typename Row>
DealerOrder DealerOrderOf(const Row& o) {
  DealerOrder d;
  d.nick = o.textAt(1);
  d.day = o.doubleAt(2);
  d.number = o.textAt(3);
  d.texture = o.intAt(4);
  d.colour = o.intAt(5);
  d.sopl = o.doubleAt(6);
  d.splenm = o.doubleAt(7);
  d.dang = o.doubleAt(8);
  d.allprice = o.doubleAt(9);
  d.id = o.intAt(10);
  d.susad = o.doubleAt(11);
  d.state = o.intAt(12);
  d.multiTexture = o.intAt(13) != 0;
  d.partm = o.intAt(14);
  d.version = o.textAt(15);
  d.lprezerv = o.doubleAt(16);
  d.lisp = o.doubleAt(17);
  return d;
}

}  // namespace

ReportSheet ReportOrdersDealers(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::OrdersDealers, filter, context, texts);
  const QString& w = texts.clause;

  // The passes over the whole filter read the orders table straight
  // through: its only indexable condition, zakaz.status=0, holds for nearly
  // every order, and SQLite would otherwise search the status index and
  // fetch each order by its key, twice as slow. PostgreSQL weighs it by its
  // statistics.
  const OrderScan scan = DialectOf(context.db).isPostgres() ? OrderScan::Planner : OrderScan::NoIndex;
  ReportStore store(context);
  RowSet dealers = store.Dealers(scan, w);
  if (dealers.isEmpty()) {
    sheet.produce = false;
    sheet.nothingText = kTextNoDealerOrders;
    return sheet;
  }
  context.Progress(0);

  ReportDayTexts dayText;
  // Extended precision: a double's rounding over 100,000 orders shows in the last kopeck.
  long double totals[kDealerWidth + 1] = {};
  int number = 1;
  const int n = dealers.recordCount();
  std::vector<int> dealerIds;
  QStringList dealerNames;
  for (int i = 0; i < n; ++i) {
    dealerIds.push_back(variantToInt(dealers.row(i).value(0)));
    dealerNames.append(variantToString(dealers.row(i).value(1)));
  }
  auto dealerId = [&](int i) { return dealerIds[size_t(i)]; };
  auto dealerName = [&](int i) { return dealerNames.at(i); };
  auto writeHead = [&](int i) {
    QVariantList head(kDealerWidth, QStringLiteral(" "));
    head[0] = dealerName(i);
    sheet.AppendRow(std::move(head));
  };
  auto writeOrder = [&](const DealerOrder& o, OrderMaterial m) {
    const double cost = o.partm == 0 ? m.cost + o.lprezerv + o.lisp : 0.0;
    if (o.partm != 0) m.harpoon = 0;
    QString texture = QStringLiteral(" ");
    QString colour = QStringLiteral(" ");
    const int f = context.catalog.IndexOfFactura(o.texture);
    if (f >= 0) {
      texture = context.catalog.Factura(f).displayname;
      const int c = context.catalog.IndexOfColor(o.colour);
      if (c >= 0) colour = context.catalog.Color(c).name;
    }
    QVariantList row(kDealerWidth);
    row[0] = QStringLiteral(" ");
    row[1] = number++;
    // The order date as the report texts show dates (the templates carry no cell formats).
    row[2] = o.day > 0 ? dayText(o.day) : QStringLiteral(" ");
    row[3] = OrderLabel(o.multiTexture, o.nick, o.number, o.version);
    row[4] = texture;
    row[5] = colour;
    const double figures[] = {o.sopl, o.splenm, o.susad, m.harpoon, o.dang, cost, o.allprice};
    for (int k = 0; k < 7; ++k) {
      row[6 + k] = figures[k];
      totals[6 + k] += figures[k];
    }
    row[13] = PaymentStateText(o.state, context.Texts());
    row[14] = o.allprice - cost;
    totals[14] += o.allprice - cost;
    row[15] = QStringLiteral(" ");
    sheet.AppendRow(std::move(row));
  };

  if (context.perRowStatements) {
    for (int i = 0; i < n; ++i) {
      context.Progress(i * 100 / n);
      const int dealer = dealerId(i);
      if (dealer <= 0) continue;
      writeHead(i);
      RowSet r = store.DealerOrders(w, dealer);
      for (int k = 0; k < r.recordCount(); ++k) {
        const DealerOrder o = DealerOrderOf(RowValues(r.row(k)));
        OrderMaterial m;
        if (o.partm == 0) {
          RowSet p = store.StockPositionsOfOrder(o.id);
          for (int j = 0; j < p.recordCount(); ++j) {
            const StockPosition position = StockPositionAt(RowValues(p.row(j)), 0);
            AddStockPosition(m, position, BatchTextureWidth(position, context.catalog));
          }
        }
        writeOrder(o, m);
      }
    }
  } else {
    // The grouped form: every bound position at once, summed per order (a
    // few figures an order), then the orders themselves in the order of the
    // report, dealer by dealer as listed, each written as it is read.
    QHash<int, OrderMaterial> materials;
    // The positions come by order: the pass moves the bar to its half as
    // the order keys go from the first to the last of the report's orders.
    const RowSet span = store.OrderKeySpan(scan, w);
    const qint64 low = span.isEmpty() ? 0 : variantToInt(span.row(0).value(0));
    const qint64 high = span.isEmpty() ? 0 : variantToInt(span.row(0).value(1));
    int percentShown = 0;
    store.EachStockPositionOfOrders(scan, w, [&](const RowReader& row) {
      const StockPosition p = StockPositionAt(row, 1);
      AddStockPosition(materials[row.intAt(0)], p, BatchTextureWidth(p, context.catalog));
      if (high > low) {
        const int percent = int((row.intAt(0) - low) * 50 / (high - low + 1));
        if (percent != percentShown) context.Progress(percentShown = percent);
      }
    });
    // The dealer of the list whose orders are being written: the orders
    // come sorted as the list is, so the list is walked alongside, and a
    // dealer with none of these orders keeps its heading line.
    int at = -1;
    int lastAt = -1, lastOrder = 0;  // the order written last, under which dealer
    auto advanceTo = [&](int last) {
      while (at < last) {
        ++at;
        context.Progress(50 + at * 50 / n);
        if (dealerId(at) > 0) writeHead(at);
      }
    };
    store.EachDealerOrder(scan, w, [&](const RowReader& row) {
      const int dealer = row.intAt(0);
      if (at < 0 || dealerId(at) != dealer || dealerName(at) != row.textAt(18)) {
        const QString name = row.textAt(18);
        int next = at + 1;
        while (next < n && (dealerId(next) != dealer || dealerName(next) != name)) ++next;
        if (next >= n) return;
        advanceTo(next);
      }
      if (dealer <= 0) return;
      // A client's row kept twice brings each of its orders twice, one after the other.
      const int id = row.intAt(10);
      if (at == lastAt && id == lastOrder) return;
      lastAt = at;
      lastOrder = id;
      const DealerOrder o = DealerOrderOf(row);
      writeOrder(o, o.partm == 0 ? materials.value(o.id) : OrderMaterial{});
    });
    advanceTo(n - 1);
  }
  QVariantList last(kDealerWidth, QStringLiteral(" "));
  last[0] = context.text(kTextTotal);
  for (int k : {6, 7, 8, 9, 10, 11, 12, 14}) last[k] = ReportTotal(totals[k]);
  sheet.AppendRow(std::move(last));
  return sheet;
}

}  // namespace vls::documents::reports
