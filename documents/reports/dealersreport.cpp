// The dealers' ceilings report: dealer by dealer the filtered orders with
// their ceiling figures, harpoon length, cost (stock material plus the
// order's stored cost amounts), price, payment state and margin, and a
// totals row.

#include "documents/reports/reports.h"
#include "catalog/clientname.h"
#include "documents/reports/materialcost.h"
#include "documents/reports/blocklist.h"

#include "catalog/datacatalog.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>

namespace vls::documents::reports {

namespace {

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

}  // namespace vls::documents::reports

// An order moves as its bytes: a growing list of them is enlarged in place.
Q_DECLARE_TYPEINFO(vls::documents::reports::DealerOrder, Q_RELOCATABLE_TYPE);

namespace vls::documents::reports {

ReportSheet ReportOrdersDealers(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::OrdersDealers, filter, context, texts);
  const QString& w = texts.clause;

  // A dealer by the name every list shows a client by.
  const QString shown = catalog::ClientDisplayNameSql(QStringLiteral("client."));
  RowSet dealers = context.Query(QStringLiteral("SELECT distinct client.id_server,%1 from zakaz inner join "
                                                "client on client.id_server=zakaz.id_client where ")
                                     .arg(shown) +
                                 w + QStringLiteral(" order by 2, 1"));
  if (dealers.isEmpty()) {
    sheet.produce = false;
    return sheet;
  }
  context.Progress(0);
  const QString orderSql = QStringLiteral(
      "SELECT zakaz.id_client,nik,zakdate,numzaks,id_faktura,id_color,sopl,splenm,dang,allprice,zakaz.id_zakaz,"
      "susad,stateopl,fmultfakt,partm,dvers,lprezerv,lisp from (zakaz INNER JOIN statuszak ON "
      "zakaz.nsatzak = statuszak.id_statzak) where (");

  // The grouped form: every order and every bound position at once. The
  // orders come by dealer: each dealer's are one run of the list.
  BlockList<DealerOrder> all;
  QHash<int, std::pair<qsizetype, qsizetype>> runOf;  // dealer -> [begin, end) in `all`
  QHash<int, OrderMaterial> materials;
  if (!context.perRowStatements) {
    int runDealer = 0;
    context.ForEachRow(orderSql + w + QStringLiteral(") order by zakaz.id_client, zakdate, zakaz.id_zakaz"),
                       [&](const RowReader& row) {
                         const int dealer = row.intAt(0);
                         if (all.isEmpty() || dealer != runDealer) {
                           runDealer = dealer;
                           runOf.insert(dealer, {all.size(), all.size()});
                         }
                         all.append(DealerOrderOf(row));
                         runOf[dealer].second = all.size();
                       });
    context.ForEachRow(QStringLiteral("SELECT speccomp.id_zakaz,") + kStockPositionColumns + kStockPositionJoin +
                           QStringLiteral("(speccomp.id_zakaz in (select id_zakaz from zakaz where ") + w +
                           QStringLiteral(")) order by speccomp.id_zakaz, speccomp.id_index"),
                       [&](const RowReader& row) {
                         const StockPosition p = StockPositionAt(row, 1);
                         AddStockPosition(materials[row.intAt(0)], p, BatchTextureWidth(p, context.catalog));
                       });
  }

  ReportDayTexts dayText;

  // Extended precision: a double's rounding over 100,000 orders shows in the last kopeck.
  long double totals[kDealerWidth + 1] = {};
  int number = 1;
  const int n = dealers.recordCount();
  QList<DealerOrder> own;  // the per-row form's orders of one dealer
  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / n);
    const int dealer = variantToInt(dealers.row(i).value(0));
    if (dealer <= 0) continue;
    QVariantList head(kDealerWidth, QStringLiteral(" "));
    head[0] = variantToString(dealers.row(i).value(1));
    sheet.block.append(head);
    // The dealer's orders: `own` in the per-row form, a run of `all` in the grouped one.
    qsizetype begin = 0, end = 0;
    if (context.perRowStatements) {
      RowSet r = context.Query(orderSql + w +
                               QStringLiteral(")and(zakaz.id_client=%1) order by zakdate, zakaz.id_zakaz").arg(dealer));
      own.clear();
      for (int k = 0; k < r.recordCount(); ++k) own.append(DealerOrderOf(RowValues(r.row(k))));
      end = own.size();
    } else if (const auto run = runOf.constFind(dealer); run != runOf.cend()) {
      begin = run->first;
      end = run->second;
    }
    for (qsizetype at = begin; at < end; ++at) {
      const DealerOrder* o = context.perRowStatements ? &own.at(at) : &all.at(at);
      OrderMaterial m;
      if (o->partm == 0) {
        if (context.perRowStatements) {
          RowSet p = context.Query(QStringLiteral("SELECT ") + kStockPositionColumns + kStockPositionJoin +
                                   QStringLiteral("(speccomp.id_zakaz=%1) order by speccomp.id_index").arg(o->id));
          for (int k = 0; k < p.recordCount(); ++k) {
            const StockPosition position = StockPositionAt(RowValues(p.row(k)), 0);
            AddStockPosition(m, position, BatchTextureWidth(position, context.catalog));
          }
        } else {
          m = materials.value(o->id);
        }
      }
      const double cost = o->partm == 0 ? m.cost + o->lprezerv + o->lisp : 0.0;
      if (o->partm != 0) m.harpoon = 0;
      QString texture = QStringLiteral(" ");
      QString colour = QStringLiteral(" ");
      const int f = context.catalog.IndexOfFactura(o->texture);
      if (f >= 0) {
        texture = context.catalog.Factura(f).displayname;
        const int c = context.catalog.IndexOfColor(o->colour);
        if (c >= 0) colour = context.catalog.Color(c).name;
      }
      const QString paid = PaymentStateText(o->state, context.text);
      QVariantList row(kDealerWidth);
      row[0] = QStringLiteral(" ");
      row[1] = number++;
      // The order date as the report texts show dates (the templates carry no cell formats).
      row[2] = o->day > 0 ? dayText(o->day) : QStringLiteral(" ");
      row[3] = OrderLabel(o->multiTexture, o->nick, o->number, o->version);
      row[4] = texture;
      row[5] = colour;
      const double figures[] = {o->sopl, o->splenm, o->susad, m.harpoon, o->dang, cost, o->allprice};
      for (int k = 0; k < 7; ++k) {
        row[6 + k] = figures[k];
        totals[6 + k] += figures[k];
      }
      row[13] = paid;
      row[14] = o->allprice - cost;
      totals[14] += o->allprice - cost;
      row[15] = QStringLiteral(" ");
      sheet.block.append(std::move(row));
    }
  }
  QVariantList last(kDealerWidth, QStringLiteral(" "));
  last[0] = context.text(kTextTotal);
  for (int k : {6, 7, 8, 9, 10, 11, 12, 14}) last[k] = ReportTotal(totals[k]);
  sheet.block.append(last);
  return sheet;
}

}  // namespace vls::documents::reports
