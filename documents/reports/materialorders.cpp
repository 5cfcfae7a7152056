// The materials-from-orders report: the filtered orders by texture and
// colour with their areas, harpoon, corners, material cost, price, payment
// state and margin; a subtotal per colour and a total per texture.

#include "documents/reports/materialcost.h"
#include "documents/reports/reports.h"

#include "catalog/datacatalog.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>
#include <QPair>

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

  RowSet textures = context.Query(QStringLiteral("SELECT distinct zakaz.id_faktura,faktura.name from zakaz inner join "
                                                 "faktura on faktura.id_server=zakaz.id_faktura where ") +
                                  w + QStringLiteral(" order by faktura.name, zakaz.id_faktura"));
  const int n = textures.recordCount();
  if (n == 0) return sheet;
  context.Progress(0);

  const QString colourSql = QStringLiteral(
                                "SELECT distinct zakaz.id_faktura,zakaz.id_color,mcolor.name from zakaz inner "
                                "join mcolor on mcolor.id_server=zakaz.id_color where (") +
                            w + u')';
  const QString orderSql =
      QStringLiteral(
          "SELECT "
          "zakaz.id_faktura,zakaz.id_color,nik,zakdate,numzaks,sopl,splenm,susad,dang,allprice,id_zakaz,stateopl,"
          "fmultfakt,dvers,lprezerv,lisp from (zakaz INNER JOIN statuszak ON zakaz.nsatzak = statuszak.id_statzak) "
          "where (") +
      w + u')';
  const QString order = QStringLiteral(" order by zakdate, zakaz.id_zakaz");

  // The grouped form reads the colours, the orders and their positions at once.
  QHash<int, QList<QVariantList>> coloursOf;
  QHash<QPair<int, int>, QList<MaterialOrder>> ordersOf;
  QHash<int, OrderMaterial> materialOf;  // by order
  if (!context.perRowStatements) {
    RowSet c = context.Query(colourSql + QStringLiteral(" order by mcolor.name, zakaz.id_color"));
    for (int i = 0; i < c.recordCount(); ++i) coloursOf[variantToInt(c.row(i).value(0))].append(c.row(i));
    // Each order's positions are summed as they are read, a film over
    // the width of the order's own texture (the one it is reported under).
    QHash<int, double> widthOf;  // by order
    context.ForEachRow(orderSql + order, [&](const RowReader& row) {
      MaterialOrder o = MaterialOrderOf(row);
      const int f = context.catalog.IndexOfFactura(o.texture);
      widthOf.insert(o.id, f >= 0 ? context.catalog.Factura(f).sfakt : 0.0);
      ordersOf[{o.texture, o.colour}].append(std::move(o));
    });
    context.ForEachRow(QStringLiteral("SELECT speccomp.id_zakaz,") + kStockPositionColumns + kStockPositionJoin +
                           QStringLiteral("(speccomp.id_zakaz in (select id_zakaz from zakaz where ") + w +
                           QStringLiteral(")) order by speccomp.id_zakaz, speccomp.id_index"),
                       [&](const RowReader& row) {
                         const int id = row.intAt(0);
                         AddStockPosition(materialOf[id], StockPositionAt(row, 1), widthOf.value(id));
                       });
  }

  ReportDayTexts dayText;

  int number = 1;
  for (int t = 0; t < n; ++t) {
    context.Progress(t * 100 / n);
    const int texture = variantToInt(textures.row(t).value(0));
    const int f = context.catalog.IndexOfFactura(texture);
    const QString name = f >= 0 ? context.catalog.Factura(f).displayname : QString();
    const double width = f >= 0 ? context.catalog.Factura(f).sfakt : 0.0;
    long double textureSums[9] = {};
    QVariantList head = Blank();
    head[0] = name;
    sheet.block.append(head);

    QList<QVariantList> colours;
    if (context.perRowStatements) {
      RowSet c = context.Query(
          colourSql + QStringLiteral("and(zakaz.id_faktura=%1) order by mcolor.name, zakaz.id_color").arg(texture));
      for (int i = 0; i < c.recordCount(); ++i) colours.append(c.row(i));
    } else {
      colours = coloursOf.value(texture);
    }
    for (const QVariantList& colour : colours) {
      const int colourId = variantToInt(colour.value(1));
      long double sums[9] = {};
      QList<MaterialOrder> orders;
      if (context.perRowStatements) {
        RowSet o = context.Query(
            orderSql + QStringLiteral("and(zakaz.id_faktura=%1)and(zakaz.id_color=%2)").arg(texture).arg(colourId) +
            order);
        for (int i = 0; i < o.recordCount(); ++i) orders.append(MaterialOrderOf(RowValues(o.row(i))));
      } else {
        orders = ordersOf.value({texture, colourId});
      }
      for (const MaterialOrder& o : orders) {
        const int id = o.id;
        // Film counts over the width of the texture being reported.
        OrderMaterial m;
        if (context.perRowStatements) {
          RowSet p = context.Query(QStringLiteral("SELECT ") + kStockPositionColumns + kStockPositionJoin +
                                   QStringLiteral("(speccomp.id_zakaz=%1) order by speccomp.id_index").arg(id));
          for (int i = 0; i < p.recordCount(); ++i) AddStockPosition(m, StockPositionAt(RowValues(p.row(i)), 0), width);
        } else {
          m = materialOf.value(id);
        }
        const double cost = m.cost + o.lprezerv + o.lisp;
        const double price = o.allprice;
        const int state = o.state;
        const double day = o.day;
        QVariantList row = Blank();
        row[1] = variantToString(colour.value(2));
        row[2] = number++;
        row[3] = day > 0 ? dayText(day) : QStringLiteral(" ");
        row[4] = OrderLabel(o.multiTexture, o.nick, o.number, o.version);
        const double values[9] = {o.sopl, o.splenm, o.susad, m.harpoon, o.dang, cost, price, 0, price - cost};
        for (int k = 0; k < 9; ++k) {
          if (k != 7) row[5 + k] = values[k];
          sums[k] += values[k];
        }
        row[12] = PaymentStateText(state, context.text);
        sheet.block.append(std::move(row));
      }
      QVariantList sub = SumLine(sums);
      sub[1] = context.text(kTextTotal);
      sheet.block.append(sub);
      for (int k = 0; k < 9; ++k) textureSums[k] += sums[k];
    }
    QVariantList total = SumLine(textureSums);
    total[0] = context.text(kTextTotal) + QStringLiteral(" - ") + name;
    sheet.block.append(total);
    if (t + 1 < n) sheet.block.append(Blank());
  }
  return sheet;
}

}  // namespace vls::documents::reports
