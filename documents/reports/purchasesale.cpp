// The purchase and sale report: for the chosen orders, film by texture and
// colour, harpoon and components by article name and extra works by name,
// each with the quantity written off, its purchase cost at the stock rows'
// prices, the sale amount at the orders' prices and the profit.

#include "documents/reports/reports.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportstore.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>
#include <QPair>

#include <cmath>

namespace vls::documents::reports {

namespace {

// Builds two sheets that set purchase cost against sales. The first costs what the chosen orders
// wrote off; the second sets batches received in the period against what the orders wrote off or
// reserved. Sums per stock row come from StockRowSums, become TradeFigures per film pair or
// article, are written as a line and added to the section's total. context.perRowStatements
// chooses between one grouped statement looked up by id and a statement per stock row, and both
// paths must give the same figures. NewSheet has to run before the order condition is used.
struct TradeFigures {
  double quantity = 0, purchase = 0, sale = 0;
};

// Sums of one stock row's positions: written off, its sale, and for film the
// priced sale.
struct PositionSums {
  // The zero defaults matter: a stock row the orders did not touch is missing from the hash, and
  // value(id) then yields this struct with nothing in it, so callers need no lookup check. When
  // reserved sums are asked for, `spisan` holds the reserved quantity despite its name.
  double spisan = 0, amount = 0, priced = 0;
};

// The position sums of the chosen orders (`orders`, the filter's condition)
// per stock row: grouped for every row (`id` 0) or of one row; with
// `reserved` the reserved quantity counts instead of the written-off one.
QHash<int, PositionSums> StockRowSums(ReportContext& context, const QString& orders, int kind, int status, int id,
                                      bool reserved) {
  // Filled by column position: stock row id, quantity, amount, priced sale. Both statements must
  // keep that order, since one loop reads either result. Should an id come twice, the later row
  // replaces the earlier one, so the adding up has to happen in the statement.
  QHash<int, PositionSums> out;
  ReportStore store(context);
  RowSet r = id > 0 ? store.PositionSumsOfBatch(orders, kind, status, id, reserved)
                    : store.PositionSumsByBatch(orders, kind, status, reserved);
  for (int i = 0; i < r.recordCount(); ++i)
    out.insert(variantToInt(r.row(i).value(0)),
               PositionSums{variantToDouble(r.row(i).value(1)), variantToDouble(r.row(i).value(2)),
                            variantToDouble(r.row(i).value(3))});
  return out;
}

// Per article name of a section (2 harpoon, 3 components, 4 extra works), in
// name order, what the chosen orders took of its stock rows: the quantity
// written off, its purchase cost at the rows' prices and its sale; positions
// at status 3 are taken back, except for extra works. Empty when the orders
// took nothing of the kind.
QList<QPair<QString, TradeFigures>> SectionByName(ReportContext& context, const QString& orders, int kind) {
  const bool works = kind == 4;
  ReportStore store(context);
  RowSet names = store.TradedArticleNames(orders, kind);
  // Leaves before any stock or sums are read. Callers take the empty list as the sign to write
  // neither header nor total.
  if (names.isEmpty()) return {};
  context.Progress(0);
  RowSet stock = store.TradedArticleBatches(orders, kind);
  // `live` holds the sums at status 0, `outweighed` those at status 3. In per-row mode both stay
  // empty, so they must be read through sumOf and not directly.
  QHash<int, PositionSums> live, outweighed;
  if (!context.perRowStatements) {
    live = StockRowSums(context, orders, kind, 0, 0, false);
    if (!works) outweighed = StockRowSums(context, orders, kind, 3, 0, false);
  }
  // In per-row mode the hash is ignored and status and id select the sums; in grouped mode the
  // status is already fixed by the hash. A call must therefore name the status its hash was filled
  // with.
  auto sumOf = [&](const QHash<int, PositionSums>& grouped, int status, int id) {
    return context.perRowStatements ? StockRowSums(context, orders, kind, status, id, false).value(id)
                                    : grouped.value(id);
  };
  QList<QPair<QString, TradeFigures>> out;
  for (int i = 0; i < names.recordCount(); ++i) {
    const QString name = variantToString(names.row(i).value(0));
    TradeFigures fig;
    for (int b = 0; b < stock.recordCount(); ++b) {
      // Stock rows are matched to the line by article name as text, so rows of different articles
      // with an identical name would be added together.
      if (variantToString(stock.row(b).value(2)) != name) continue;
      const int id = variantToInt(stock.row(b).value(0));
      const PositionSums minus = works ? PositionSums{} : sumOf(outweighed, 3, id);
      const PositionSums plus = sumOf(live, 0, id);
      // A row counts only with a quantity at status 0; status 3 sums alone do not produce a
      // negative figure.
      if (plus.spisan > 0) {
        // The net quantity is costed at the row's price, while the sale is netted from the two
        // amounts. With 10 at status 0 for 500, 4 at status 3 for 200 and a price of 20, the row
        // adds quantity 6, purchase 120 and sale 300.
        const double net = plus.spisan - minus.spisan;
        fig.quantity += net;
        fig.purchase += net * variantToDouble(stock.row(b).value(1));
        fig.sale += plus.amount - minus.amount;
      }
    }
    // A name is kept even when its figures come to zero. The first report shows such a line
    // without sums; the second leaves it out.
    out.append({name, fig});
  }
  return out;
}

}  // namespace

// Cost here is that of the goods written off, so the profit compares sale and purchase of the same
// goods. Each section is skipped, header included, when its first lookup finds nothing.
ReportSheet ReportPurchaseSale(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::PurchaseSale, filter, context, texts);
  sheet.headingRow = 0;  // each section heads its own lines
  // `orders` refers into `texts`, so `texts` must outlive the statements below, and NewSheet must
  // come first because it is the one call that receives `texts`.
  const QString& orders = texts.clause;
  ReportStore store(context);
  // The position sums of the chosen orders per stock row (grouped; only the
  // section's rows are looked up) or of one stock row.
  auto sums = [&](int kind, int status, int id) { return StockRowSums(context, orders, kind, status, id, false); };
  auto sumOf = [&](const QHash<int, PositionSums>& grouped, int kind, int status, int id) {
    return context.perRowStatements ? sums(kind, status, id).value(id) : grouped.value(id);
  };

  // Shared by the sections through the lambda's reference capture, so line numbers run on from
  // film into harpoon, components and works instead of restarting.
  int number = 0;
  auto money = [](double v) { return CommaFixed(v, 2); };
  auto line = [&](const QString& name, const TradeFigures& f, bool works) {
    // The four sums start as null variants and are set only for a positive quantity, so a line
    // without one keeps its number and name but shows no figures.
    QVariantList row{QString::number(++number), name, QVariant(), QVariant(), QVariant(), QVariant()};
    if (f.quantity > 0) {
      row[2] = money(f.quantity);
      // Works have no purchase side: the cost is written as 0 and the profit equals the sale,
      // whatever purchase SectionByName summed from the stock rows' prices.
      row[3] = money(works ? 0.0 : f.purchase);
      row[4] = money(f.sale);
      row[5] = money(f.sale - (works ? 0.0 : f.purchase));
    }
    sheet.AppendRow(row);
  };
  auto total = [&](const TradeFigures& f, bool works) {
    sheet.AppendRow(QVariantList{QStringLiteral(" "), context.text(kTextTotal), money(f.quantity),
                                 money(works ? 0.0 : f.purchase), money(f.sale),
                                 money(f.sale - (works ? 0.0 : f.purchase))});
  };
  // Section headers are ordinary rows, because the sheet has no fixed heading row. Header, line
  // and total must keep the same six columns in the same order.
  auto header = [&](const QString& first, int title, const QString& unit, bool works) {
    sheet.AppendRow(QVariantList{first, context.text(vls::TextId::FromNumber(title)), unit,
                                 works ? QString() : context.text(txt::Purchase), context.text(txt::Sales),
                                 context.text(txt::Profit)});
  };

  // Film by texture and colour.
  RowSet pairs = store.TradedFilmPairs(orders);
  if (!pairs.isEmpty()) {
    context.Progress(0);
    RowSet stock = store.TradedFilmBatches(orders);
    // Film is read at status 0 only; status 3 sums are not subtracted as they are for harpoon and
    // components.
    const QHash<int, PositionSums> live = context.perRowStatements ? QHash<int, PositionSums>{} : sums(1, 0, 0);
    header(context.text(txt::NumberSignText), 207, context.text(txt::Units) + u',' + context.text(txt::M2), false);
    TradeFigures section;
    for (int p = 0; p < pairs.recordCount(); ++p) {
      const int texture = variantToInt(pairs.row(p).value(0));
      const int colour = variantToInt(pairs.row(p).value(1));
      const int f = context.catalog.IndexOfFactura(texture);
      // A texture missing from the catalogue still gets its line, with width 1.0 and only the
      // colour after the dash.
      const double width = f >= 0 ? context.catalog.Factura(f).sfakt : 1.0;
      const QString name = (f >= 0 ? context.catalog.Factura(f).displayname : QString()) + QStringLiteral(" - ") +
                           variantToString(pairs.row(p).value(3));
      TradeFigures fig;
      for (int b = 0; b < stock.recordCount(); ++b) {
        if (variantToInt(stock.row(b).value(0)) != texture || variantToInt(stock.row(b).value(1)) != colour) continue;
        const int id = variantToInt(stock.row(b).value(2));
        const PositionSums s = sumOf(live, 1, 0, id);
        if (s.spisan > 0) {
          // Width times 0.01 turns the written-off quantity into the square metres the header
          // names. With 10 written off, `sfakt` 320 and a price of 50, the quantity is 32 and the
          // purchase 1600. The sale is added as it stands, without the width factor.
          fig.quantity += s.spisan * width * 0.01;
          fig.purchase += s.spisan * variantToDouble(stock.row(b).value(3)) * width * 0.01;
          fig.sale += s.priced;
        }
      }
      line(name, fig, false);
      if (fig.quantity > 0) {
        section.quantity += fig.quantity;
        section.purchase += fig.purchase;
        section.sale += fig.sale;
      }
    }
    total(section, false);
  }

  // Harpoon, components and extra works by article name.
  auto articles = [&](int kind, int title, bool works) {
    const QList<QPair<QString, TradeFigures>> lines = SectionByName(context, orders, kind);
    if (lines.isEmpty()) return;
    header(QString(), title, context.text(txt::Units), works);
    TradeFigures section;
    for (const auto& [name, fig] : lines) {
      line(name, fig, works);
      section.quantity += fig.quantity;
      section.purchase += fig.purchase;
      section.sale += fig.sale;
    }
    total(section, works);
  };
  // The order of these calls sets the order of the sections and, through the shared counter, their
  // line numbers. The last argument must be true for kind 4 alone, the kind SectionByName treats
  // as works.
  articles(2, 191, false);
  articles(3, 1034, false);
  articles(4, 1031, true);
  return sheet;
}

}  // namespace vls::documents::reports

namespace vls::documents::reports {

// Purchases here are batches received, not the cost of goods sold: a batch inside the period
// counts in full whether or not anything of it was sold. Profit is sales less those purchases and
// can fall below zero: 1000 bought and 300 sold gives -700.
ReportSheet ReportPurchaseSaleNew(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::PurchaseSaleNew, filter, context, texts);
  sheet.headingRow = 0;  // each section heads its own lines
  const QString& orders = texts.clause;
  ReportStore store(context);
  // Switches the sold side of film, harpoon and components from written-off to reserved
  // quantities; the purchase side is the same in both modes.
  const bool reserved = context.reportSaleMode != 0;
  // A batch counts on the purchase side when its receipt day is in the
  // period (both ends included), or always without a period.
  const qint64 b = qint64(vls::toDayNumber(filter.begin));
  const qint64 e = qint64(vls::toDayNumber(filter.end));
  // The receipt value may carry a time of day, so it is floored before the comparison. With an end
  // day of 45000, a batch at 45000.75 becomes 45000 and counts; without the floor it would fall
  // outside.
  auto inPeriod = [&](const QVariant& datepost) {
    if (!filter.period) return true;
    const qint64 day = qint64(std::floor(variantToDouble(datepost)));
    return day >= b && day <= e;
  };
  int number = 0;
  auto money = [](double v) { return CommaFixed(v, 2); };
  // Works put their sold quantity in the bought column and 0 in the sold one. The total shifts in
  // the same way, and the works header names its unit over the bought column, so the three must
  // change together.
  auto line = [&](const QString& name, const TradeFigures& bought, const TradeFigures& sold, bool works) {
    sheet.AppendRow(QVariantList{QString::number(++number), name, money(works ? sold.quantity : bought.quantity),
                                 money(bought.purchase), money(works ? 0.0 : sold.quantity), money(sold.sale),
                                 money(sold.sale - bought.purchase)});
  };
  auto header = [&](const QString& first, int title, const QString& bought, const QString& sold, bool works) {
    sheet.AppendRow(QVariantList{first, context.text(vls::TextId::FromNumber(title)), bought,
                                 works ? QString() : context.text(txt::Purchase), sold, context.text(txt::Sales),
                                 context.text(txt::Profit)});
  };
  auto total = [&](const TradeFigures& bought, const TradeFigures& sold, bool works) {
    sheet.AppendRow(QVariantList{QStringLiteral(" "), context.text(kTextTotal),
                                 money(works ? sold.quantity : bought.quantity), money(bought.purchase),
                                 money(works ? 0.0 : sold.quantity), money(sold.sale),
                                 money(sold.sale - bought.purchase)});
  };
  // Film: every texture and colour with a live or written-off batch.
  RowSet pairs = store.StockedFilmPairs();
  if (!pairs.isEmpty()) {
    context.Progress(0);
    // Grouped mode loads the film batches once and files them under texture and colour. Per-row
    // mode leaves these three hashes empty and asks the store for each pair instead.
    QHash<QPair<int, int>, QList<QVariantList>> batchesOf;
    QHash<int, PositionSums> sold;
    QHash<QPair<int, int>, PositionSums> reservedOf;
    if (!context.perRowStatements) {
      RowSet all = store.StockedBatchesOfKind(1);
      for (int i = 0; i < all.recordCount(); ++i)
        batchesOf[{variantToInt(all.row(i).value(4)), variantToInt(all.row(i).value(5))}].append(all.row(i));
      // Reserved film comes summed per texture and colour, written-off film per batch, so grouped
      // mode fills either `reservedOf` or `sold`, not both.
      if (reserved) {
        RowSet r = store.ReservedFilmSums(orders);
        for (int i = 0; i < r.recordCount(); ++i)
          reservedOf.insert({variantToInt(r.row(i).value(0)), variantToInt(r.row(i).value(1))},
                            PositionSums{variantToDouble(r.row(i).value(2)), variantToDouble(r.row(i).value(3)),
                                         variantToDouble(r.row(i).value(4))});
      } else {
        sold = StockRowSums(context, orders, 1, 0, 0, false);
      }
    }
    header(context.text(txt::NumberSignText), 207, context.text(txt::Units) + u',' + context.text(txt::M2),
           context.text(txt::Sales) + u',' + context.text(txt::M2), false);
    TradeFigures boughtTotal, soldTotal;
    for (int p = 0; p < pairs.recordCount(); ++p) {
      const int texture = variantToInt(pairs.row(p).value(0));
      const int colour = variantToInt(pairs.row(p).value(1));
      const int f = context.catalog.IndexOfFactura(texture);
      const double width = f >= 0 ? context.catalog.Factura(f).sfakt : 1.0;
      const QString name = (f >= 0 ? context.catalog.Factura(f).displayname : QString()) + QStringLiteral(" - ") +
                           variantToString(pairs.row(p).value(3));
      QList<QVariantList> batches;
      // Both sources must deliver id, price, `lall` and receipt day in columns 0 to 3, as the loop
      // below reads them without knowing which one was used.
      if (context.perRowStatements) {
        RowSet r = store.StockedFilmBatches(texture, colour);
        for (int i = 0; i < r.recordCount(); ++i) batches.append(r.row(i));
      } else {
        batches = batchesOf.value({texture, colour});
      }
      TradeFigures bought, out;
      for (const QVariantList& batch : batches) {
        const double lall = variantToDouble(batch.value(2));
        // The period test limits only the purchase side: a batch received outside it adds nothing
        // bought, yet its sales below still count. With `lall` 25, width 400 and a price of 30, a
        // batch inside it adds quantity 100 and purchase 3000.
        if (inPeriod(batch.value(3))) {
          bought.quantity += width * lall * 0.01;
          bought.purchase += width * lall * variantToDouble(batch.value(1)) * 0.01;
        }
        if (!reserved) {
          const int id = variantToInt(batch.value(0));
          const PositionSums s =
              context.perRowStatements ? StockRowSums(context, orders, 1, 0, id, false).value(id) : sold.value(id);
          if (s.spisan > 0) {
            out.quantity += width * s.spisan * 0.01;
            out.sale += s.priced;
          }
        }
      }
      // Stands outside the batch loop because the reserved sum already covers the whole pair;
      // taken inside, it would count once per batch. For the same reason the figures are assigned,
      // not added.
      if (reserved) {
        PositionSums s;
        if (context.perRowStatements) {
          RowSet r = store.ReservedFilmSumsOf(orders, texture, colour);
          if (!r.isEmpty())
            s = PositionSums{variantToDouble(r.row(0).value(0)), variantToDouble(r.row(0).value(1)),
                             variantToDouble(r.row(0).value(2))};
        } else {
          s = reservedOf.value({texture, colour});
        }
        if (s.spisan > 0) {
          out.quantity = width * s.spisan * 0.01;
          out.sale = s.priced;
        }
      }
      // A pair with neither side above zero is left out and takes no line number. The totals grow
      // inside this test, so they cover exactly the lines written.
      if (out.quantity > 0 || bought.quantity > 0) {
        line(name, bought, out, false);
        boughtTotal.quantity += bought.quantity;
        boughtTotal.purchase += bought.purchase;
        soldTotal.quantity += out.quantity;
        soldTotal.sale += out.sale;
      }
    }
    total(boughtTotal, soldTotal, false);
  }

  // Harpoon and components: every article, its batches by id_compname.
  auto articles = [&](int kind, int title) {
    RowSet list = store.TradedArticles(kind);
    if (list.isEmpty()) return;
    context.Progress(0);
    QHash<int, QList<QVariantList>> batchesOf;
    QHash<int, PositionSums> live, outweighed;
    if (!context.perRowStatements) {
      RowSet all = store.StockedBatchesOfKind(kind);
      // Batches are filed under the article id in column 6, the id the list gives in column 1.
      // Unlike SectionByName, the lookup does not go by name, which is used only for display.
      for (int i = 0; i < all.recordCount(); ++i) batchesOf[variantToInt(all.row(i).value(6))].append(all.row(i));
      // Both statuses must be read with the same `reserved` flag, or written-off quantities would
      // be taken from reserved ones.
      live = StockRowSums(context, orders, kind, 0, 0, reserved);
      outweighed = StockRowSums(context, orders, kind, 3, 0, reserved);
    }
    const QString unit = context.text(txt::M);
    header(QString(), title, context.text(txt::Units) + u',' + unit, context.text(txt::Sales) + u',' + unit, false);
    TradeFigures boughtTotal, soldTotal;
    for (int i = 0; i < list.recordCount(); ++i) {
      const int article = variantToInt(list.row(i).value(1));
      QList<QVariantList> batches;
      if (context.perRowStatements) {
        RowSet r = store.StockedArticleBatches(kind, article);
        for (int k = 0; k < r.recordCount(); ++k) batches.append(r.row(k));
      } else {
        batches = batchesOf.value(article);
      }
      TradeFigures bought, out;
      for (const QVariantList& batch : batches) {
        const double lall = variantToDouble(batch.value(2));
        if (inPeriod(batch.value(3))) {
          bought.quantity += lall;
          bought.purchase += lall * variantToDouble(batch.value(1));
        }
        const int id = variantToInt(batch.value(0));
        const PositionSums plus =
            context.perRowStatements ? StockRowSums(context, orders, kind, 0, id, reserved).value(id) : live.value(id);
        const PositionSums minus = context.perRowStatements
                                       ? StockRowSums(context, orders, kind, 3, id, reserved).value(id)
                                       : outweighed.value(id);
        // Status 3 sums reduce a batch only when it has a quantity at status 0: 12 there and 5 at
        // status 3 add 7.
        if (plus.spisan > 0) {
          out.quantity += plus.spisan - minus.spisan;
          out.sale += plus.amount - minus.amount;
        }
      }
      if (out.quantity > 0 || bought.quantity > 0) {
        line(variantToString(list.row(i).value(0)), bought, out, false);
        boughtTotal.quantity += bought.quantity;
        boughtTotal.purchase += bought.purchase;
        soldTotal.quantity += out.quantity;
        soldTotal.sale += out.sale;
      }
    }
    total(boughtTotal, soldTotal, false);
  };
  articles(2, 191);
  articles(3, 1034);

  // Extra works: sales only, by name, as in the first form.
  const QList<QPair<QString, TradeFigures>> works = SectionByName(context, orders, 4);
  if (!works.isEmpty()) {
    header(QString(), 1031, context.text(txt::Units), QString(), true);
    TradeFigures soldTotal;
    for (const auto& [name, sold] : works) {
      // Works without a quantity are skipped before the counter moves, so the numbering has no
      // gaps.
      if (sold.quantity > 0) {
        // The bought side is empty and the purchase from SectionByName is replaced by 0, so the
        // profit equals the sale.
        line(name, TradeFigures{}, TradeFigures{sold.quantity, 0, sold.sale}, true);
        soldTotal.quantity += sold.quantity;
        soldTotal.sale += sold.sale;
      }
    }
    total(TradeFigures{}, soldTotal, true);
  }
  return sheet;
}

}  // namespace vls::documents::reports
