// The components report: per component article of the filtered orders the
// quantity required, its value at the bound batches' prices, its amount at
// the positions' prices and the difference.

#include "documents/reports/reports.h"
#include "documents/textids.h"

#include "documents/reports/reportstore.h"
#include "platform/database.h"
#include "platform/rowset.h"

#include <QMap>

#include <algorithm>

namespace vls::documents::reports {

namespace {
constexpr TextId kTextNoComponentsFound = txt::ReportNotMadeOrders;  // no component position in the chosen orders
}  // namespace

ReportSheet ReportComponents(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::Components, filter, context, texts);
  struct Article {
    bool found = false;
    bool component = false;  // a live component position of the orders names it
    QString name, unit;
    double q = 0, v = 0, b = 0;
  };
  QMap<int, Article> data;  // by article, as the list gives them
  ReportStore store(context);
  if (context.perRowStatements) {
    RowSet list = store.ComponentArticles(texts.clause);
    for (int i = 0; i < list.recordCount(); ++i) data[variantToInt(list.row(i).value(0))].component = true;
    if (!data.isEmpty()) context.Progress(0);
    int i = 0;
    for (auto it = data.begin(); it != data.end(); ++it, ++i) {
      context.Progress(i * 100 / (int(data.size()) + 1));
      const int id = it.key();
      Article& a = it.value();
      RowSet name = store.ComponentArticle(id);
      if (name.isEmpty()) continue;
      a.found = true;
      a.name = variantToString(name.row(0).value(0));
      a.unit = variantToString(name.row(0).value(1));
      RowSet qv = store.ArticleDemand(id, texts.clause);
      if (!qv.isEmpty()) {
        a.q = variantToDouble(qv.row(0).value(0));
        a.v = variantToDouble(qv.row(0).value(1));
      }
      RowSet b = store.ArticleBatchValue(id, texts.clause);
      a.b = b.isEmpty() ? 0 : variantToDouble(b.row(0).value(0));
    }
  } else {
    // The filter's orders are read once, in passes over runs of their days,
    // each pass's positions summed per article in one statement: the
    // article list, the quantities and amounts, and the bound batches'
    // value (the batch rows of one key summed first, as the join with each
    // of them adds them), instead of a statement of each over every
    // filtered order. The bar moves pass by pass.
    const bool postgres = context.db.dialect().isPostgres();
    const OrderScan scan =
        postgres || !context.db.indexExists(QStringLiteral("rep_zakaz")) ? OrderScan::Planner : OrderScan::ReportIndex;
    context.Progress(0);
    const std::vector<OrderDay> days = store.OrderDays(scan, texts.clause);
    const qint64 total = OrdersOf(days);
    // Some ten steps of a large office's orders; a small one's are read
    // at once, too soon for a bar to show.
    constexpr qint64 kBarSteps = 10, kLeastPerStep = 5000;
    const std::vector<OrderPass> passes = OrderPasses(
        days, std::min(context.ordersPerPass, std::max(kLeastPerStep, (total + kBarSteps - 1) / kBarSteps)));
    qint64 done = 0;
    for (const OrderPass& pass : passes) {
      store.EachArticleSums(scan, texts.clause, pass, [&](const RowReader& r) {
        Article& a = data[r.intAt(0)];
        a.q += r.doubleAt(1);
        a.v += r.doubleAt(2);
        a.b += r.doubleAt(3);
        a.component = a.component || r.intAt(4) != 0;
      });
      done += pass.orders;
      context.Progress(int(done * 100 / (total + 1)));
    }
    // The articles' names: the first article row of each identifier, as
    // the one-row look-up takes it.
    store.EachArticleName([&](const RowReader& r) {
      const auto it = data.find(r.intAt(0));
      if (it == data.end() || it->found) return;
      it->found = true;
      it->name = r.textAt(1);
      it->unit = r.textAt(2);
    });
  }
  int number = 0;
  for (auto it = data.cbegin(); it != data.cend(); ++it) {
    const Article& a = *it;
    if (!a.component) continue;
    ++number;  // an article without its row is counted, not listed
    if (!a.found) continue;
    QVariantList row{QString::number(number), a.name, a.unit};
    if (a.q > 0)
      row << CommaFixed(a.q, 1) << CommaFixed(a.b, 1) << CommaFixed(a.v, 1) << CommaFixed(a.v - a.b, 1)
          << QStringLiteral(" ");
    else
      row << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ")
          << QStringLiteral(" ");
    sheet.AppendRow(row);
  }
  if (number == 0) {
    sheet.produce = false;
    sheet.nothingText = kTextNoComponentsFound;
  }
  return sheet;
}

}  // namespace vls::documents::reports
