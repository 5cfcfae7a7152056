// The materials-from-orders report: the filtered orders by texture and
// colour with their areas, harpoon, corners, material cost, price, payment
// state and margin; a subtotal per colour and a total per texture.

#include "documents/reports/materialcost.h"
#include "documents/reports/reports.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportstore.h"
#include "platform/rowreader.h"
#include "platform/sqldialect.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <vector>

namespace vls::documents::reports {

namespace {

constexpr int kMaterialWidth = 15;

QVariantList Blank() { return QVariantList(kMaterialWidth, QStringLiteral(" ")); }

// A subtotal or total line: the nine sums in columns 6 to 14.
// The sums are kept in extended precision: a double's rounding over many
// orders shows in the last kopeck.
QVariantList SumLine(const long double (&sums)[9]) {
  QVariantList row = Blank();
  for (int k = 0; k < 9; ++k) row[5 + k] = ReportTotal(sums[k]);
  return row;
}

// One order as the order statement reads it.
struct MaterialOrder {
  int texture = 0, colour = 0, id = 0, state = 0;
  bool multiTexture = false;
  double day = 0, sopl = 0, splenm = 0, susad = 0, dang = 0, allprice = 0, lprezerv = 0, lisp = 0;
  QString nick, number, version;
};

// A RowReader's current row or a RowValues.
template <typename Row>
MaterialOrder MaterialOrderOf(const Row& r) {
  MaterialOrder o;
  o.texture = r.intAt(0);
  o.colour = r.intAt(1);
  o.nick = r.textAt(2);
  o.day = r.doubleAt(3);
  o.number = r.textAt(4);
  o.sopl = r.doubleAt(5);
  o.splenm = r.doubleAt(6);
  o.susad = r.doubleAt(7);
  o.dang = r.doubleAt(8);
  o.allprice = r.doubleAt(9);
  o.id = r.intAt(10);
  o.state = r.intAt(11);
  o.multiTexture = r.intAt(12) != 0;
  o.version = r.textAt(13);
  o.lprezerv = r.doubleAt(14);
  o.lisp = r.doubleAt(15);
  return o;
}

}  // namespace

ReportSheet ReportMaterialOrders(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::MaterialOrders, filter, context, texts);
  const QString& w = texts.clause;

  // The passes over the whole filter read the orders table straight
  // through: its only indexable condition, zakaz.status=0, holds for nearly
  // every order, and SQLite would otherwise search the status index and
  // fetch each order by its key, twice as slow. PostgreSQL weighs it by its
  // statistics. The statements of one texture or colour keep the indexes.
  const OrderScan wholeScan =
      DialectOf(context.db).isPostgres() || context.perRowStatements ? OrderScan::Planner : OrderScan::NoIndex;
  ReportStore store(context);
  RowSet textures = store.MaterialTextures(wholeScan, w);
  const int n = textures.recordCount();
  if (n == 0) return sheet;
  context.Progress(0);

  // The colours of each texture, as listed.
  QHash<int, QList<QVariantList>> coloursOf;
  if (!context.perRowStatements) {
    RowSet c = store.MaterialColours(wholeScan, w);
    for (int i = 0; i < c.recordCount(); ++i) coloursOf[variantToInt(c.row(i).value(0))].append(c.row(i));
  }

  ReportDayTexts dayText;
  int number = 1;
  // The lines are written as the orders come, texture by texture and colour
  // by colour as listed: `t` is the texture being written, `c` its colour
  // (-1: none yet); a colour or texture without orders keeps its lines.
  int t = -1, c = -1;
  QString name;
  double width = 0;
  QList<QVariantList> colours;
  long double textureSums[9] = {}, sums[9] = {};
  std::vector<int> textureIds;
  QStringList textureNames;
  for (int i = 0; i < n; ++i) {
    textureIds.push_back(variantToInt(textures.row(i).value(0)));
    textureNames.append(variantToString(textures.row(i).value(1)));
  }
  auto textureId = [&](int i) { return textureIds[size_t(i)]; };
  // The grouped form reads the positions first: that pass moves the bar to
  // its half, the writing of the lines the rest.
  const int written = context.perRowStatements ? 0 : 50;
  auto openTexture = [&](int i) {
    context.Progress(written + i * (100 - written) / n);
    t = i;
    c = -1;
    const int f = context.catalog.IndexOfFactura(textureId(i));
    name = f >= 0 ? context.catalog.Factura(f).displayname : QString();
    width = f >= 0 ? context.catalog.Factura(f).sfakt : 0.0;
    std::fill(std::begin(textureSums), std::end(textureSums), 0.0L);
    QVariantList head = Blank();
    head[0] = name;
    sheet.AppendRow(std::move(head));
    if (context.perRowStatements) {
      RowSet list = store.MaterialColoursOfTexture(w, textureId(i));
      colours.clear();
      for (int k = 0; k < list.recordCount(); ++k) colours.append(list.row(k));
    } else {
      colours = coloursOf.value(textureId(i));
    }
  };
  auto closeColour = [&] {
    QVariantList sub = SumLine(sums);
    sub[1] = context.text(kTextTotal);
    sheet.AppendRow(std::move(sub));
    for (int k = 0; k < 9; ++k) textureSums[k] += sums[k];
    std::fill(std::begin(sums), std::end(sums), 0.0L);
  };
  // Closes the colours up to `to` (exclusive) and opens it.
  auto moveToColour = [&](int to) {
    if (c >= 0) closeColour();
    for (int k = c + 1; k < to; ++k) closeColour();
    c = to;
  };
  auto closeTexture = [&] {
    moveToColour(int(colours.size()));
    QVariantList total = SumLine(textureSums);
    total[0] = context.text(kTextTotal) + QStringLiteral(" - ") + name;
    sheet.AppendRow(std::move(total));
    if (t + 1 < n) sheet.AppendRow(Blank());
  };
  // Closes the textures up to `to` (exclusive) and opens it; `n` closes them all.
  auto moveToTexture = [&](int to) {
    if (t >= 0) closeTexture();
    for (int k = t + 1; k < to; ++k) {
      openTexture(k);
      closeTexture();
    }
    if (to < n) openTexture(to);
    t = to;
  };
  auto writeOrder = [&](const MaterialOrder& o, const OrderMaterial& m) {
    const double cost = m.cost + o.lprezerv + o.lisp;
    const double price = o.allprice;
    QVariantList row = Blank();
    row[1] = variantToString(colours.at(c).value(2));
    row[2] = number++;
    row[3] = o.day > 0 ? dayText(o.day) : QStringLiteral(" ");
    row[4] = OrderLabel(o.multiTexture, o.nick, o.number, o.version);
    const double values[9] = {o.sopl, o.splenm, o.susad, m.harpoon, o.dang, cost, price, 0, price - cost};
    for (int k = 0; k < 9; ++k) {
      if (k != 7) row[5 + k] = values[k];
      sums[k] += values[k];
    }
    row[12] = PaymentStateText(o.state, context.Texts());
    sheet.AppendRow(std::move(row));
  };

  if (context.perRowStatements) {
    for (int i = 0; i < n; ++i) {
      moveToTexture(i);
      for (int k = 0; k < colours.size(); ++k) {
        moveToColour(k);
        const int colourId = variantToInt(colours.at(k).value(1));
        RowSet list = store.MaterialOrdersOf(w, textureId(i), colourId);
        for (int j = 0; j < list.recordCount(); ++j) {
          const MaterialOrder o = MaterialOrderOf(RowValues(list.row(j)));
          // Film counts over the width of the texture being reported.
          OrderMaterial m;
          RowSet p = store.StockPositionsOfOrder(o.id);
          for (int q = 0; q < p.recordCount(); ++q) AddStockPosition(m, StockPositionAt(RowValues(p.row(q)), 0), width);
          writeOrder(o, m);
        }
      }
    }
  } else {
    // The grouped form: the width of each order's texture (the one it is
    // reported under), then every position summed per order as it is read
    // (a few figures an order), then the orders in the order of the report,
    // each written as it is read.
    QHash<int, OrderMaterial> materialOf;  // by order
    {
      QHash<int, double> widthOf;  // by order
      store.EachOrderTexture(wholeScan, w, [&](const RowReader& row) {
        const int f = context.catalog.IndexOfFactura(row.intAt(1));
        widthOf.insert(row.intAt(0), f >= 0 ? context.catalog.Factura(f).sfakt : 0.0);
      });
      // The positions come by order: the share of the orders passed is the
      // share of the pass done.
      std::vector<int> orderIds(widthOf.keyBegin(), widthOf.keyEnd());
      std::sort(orderIds.begin(), orderIds.end());
      int percentShown = 0;
      store.EachStockPositionOfOrders(wholeScan, w, [&](const RowReader& row) {
        const int id = row.intAt(0);
        AddStockPosition(materialOf[id], StockPositionAt(row, 1), widthOf.value(id));
        if (orderIds.empty()) return;
        const auto at = std::lower_bound(orderIds.begin(), orderIds.end(), id);
        const int percent = int((at - orderIds.begin()) * written / qint64(orderIds.size()));
        if (percent != percentShown) context.Progress(percentShown = percent);
      });
    }
    int lastTexture = -1, lastColour = -1, lastOrder = 0;  // the order written last, under which lines
    store.EachMaterialOrder(wholeScan, w, [&](const RowReader& row) {
      const int texture = row.intAt(0), colour = row.intAt(1);
      const QString textureName = row.textAt(16), colourName = row.textAt(17);
      auto textureIs = [&](int i) { return textureId(i) == texture && textureNames.at(i) == textureName; };
      if (t < 0 || t >= n || !textureIs(t)) {
        int next = std::max(t + 1, 0);
        while (next < n && !textureIs(next)) ++next;
        if (next >= n) return;
        moveToTexture(next);
      }
      auto colourIs = [&](int k) {
        return variantToInt(colours.at(k).value(1)) == colour && variantToString(colours.at(k).value(2)) == colourName;
      };
      if (c < 0 || !colourIs(c)) {
        int next = c + 1;
        while (next < colours.size() && !colourIs(next)) ++next;
        if (next >= colours.size()) return;
        moveToColour(next);
      }
      // A texture's or colour's row kept twice brings each of its orders twice, one after the other.
      const int id = row.intAt(10);
      if (t == lastTexture && c == lastColour && id == lastOrder) return;
      lastTexture = t;
      lastColour = c;
      lastOrder = id;
      writeOrder(MaterialOrderOf(row), materialOf.value(id));
    });
  }
  moveToTexture(n);
  return sheet;
}

}  // namespace vls::documents::reports
