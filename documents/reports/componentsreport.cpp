// The components report: per component article of the filtered orders the
// quantity required, its value at the bound batches' prices, its amount at
// the positions' prices and the difference.

#include "documents/reports/reports.h"
#include "texts/textids.h"

#include "platform/database.h"
#include "platform/rowset.h"

#include <QHash>

namespace vls::documents::reports {

namespace {
constexpr TextId kTextNoComponentsFound = txt::ReportNotMadeOrders;  // no component position in the chosen orders
}  // namespace

ReportSheet ReportComponents(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::Components, filter, context, texts);
  const QString orders =
      QStringLiteral("(id_zakaz in (select id_zakaz from zakaz where ") + texts.clause + QStringLiteral("))");
  const QString articles = QStringLiteral(
                               "select distinct id_compnm from speccomp where (id_compnm>0)and"
                               "(speccomp.status=0)and(typecomp=3) and ") +
                           orders;
  RowSet list = context.Query(articles + QStringLiteral(" order by id_compnm"));
  if (list.isEmpty()) {
    sheet.produce = false;
    sheet.nothingText = kTextNoComponentsFound;
    return sheet;
  }
  const int n = list.recordCount();
  context.Progress(0);

  struct Article {
    bool found = false;
    QString name, unit;
    double q = 0, v = 0, b = 0;
  };
  QHash<int, Article> data;
  if (!context.perRowStatements) {
    // The first article row of each identifier, as the one-row look-up takes it.
    RowSet names = context.Query(QStringLiteral("select id_comp,namecomp,edizmer from components where (status=5) and "
                                                "id_comp in (") +
                                 articles + QStringLiteral(") order by id_comp, id_index"));
    for (int i = 0; i < names.recordCount(); ++i) {
      Article& a = data[variantToInt(names.row(i).value(0))];
      if (a.found) continue;
      a.found = true;
      a.name = variantToString(names.row(i).value(1));
      a.unit = variantToString(names.row(i).value(2));
    }
    RowSet sums = context.Query(QStringLiteral("select id_compnm,sum(lprezerv),sum((lprezerv)*sprice) from speccomp "
                                               "where (status=0) and ") +
                                orders + QStringLiteral(" and id_compnm in (") + articles +
                                QStringLiteral(") group by id_compnm"));
    for (int i = 0; i < sums.recordCount(); ++i) {
      Article& a = data[variantToInt(sums.row(i).value(0))];
      a.q = variantToDouble(sums.row(i).value(1));
      a.v = variantToDouble(sums.row(i).value(2));
    }
    RowSet batches = context.Query(
        QStringLiteral("select speccomp.id_compnm,sum((speccomp.lprezerv)*(components.sprice2)) from speccomp inner "
                       "join components on speccomp.id_comp=components.id_comp where (speccomp.status=0) and ") +
        QStringLiteral("(speccomp.id_zakaz in (select id_zakaz from zakaz where ") + texts.clause +
        QStringLiteral(")) and speccomp.id_compnm in (") + articles + QStringLiteral(") group by speccomp.id_compnm"));
    for (int i = 0; i < batches.recordCount(); ++i)
      data[variantToInt(batches.row(i).value(0))].b = variantToDouble(batches.row(i).value(1));
  }

  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / (n + 1));
    const int id = variantToInt(list.row(i).value(0));
    Article a;
    if (context.perRowStatements) {
      RowSet name = context.Query(
          QStringLiteral("select namecomp,edizmer,sprice2 from components where (id_comp=%1)and(status=5) "
                         "order by id_index")
              .arg(id));
      if (!name.isEmpty()) {
        a.found = true;
        a.name = variantToString(name.row(0).value(0));
        a.unit = variantToString(name.row(0).value(1));
        RowSet qv = context.Query(QStringLiteral("select sum(lprezerv),sum((lprezerv)*sprice) from speccomp where "
                                                 "(id_compnm=%1)and(status=0)and ")
                                      .arg(id) +
                                  orders);
        if (!qv.isEmpty()) {
          a.q = variantToDouble(qv.row(0).value(0));
          a.v = variantToDouble(qv.row(0).value(1));
        }
        RowSet b = context.Query(
            QStringLiteral("select sum((speccomp.lprezerv)*(components.sprice2)) from speccomp inner join "
                           "components on speccomp.id_comp=components.id_comp where (speccomp.id_compnm=%1)and"
                           "(speccomp.status=0)and (speccomp.id_zakaz in (select id_zakaz from zakaz where ")
                .arg(id) +
            texts.clause + QStringLiteral("))"));
        a.b = b.isEmpty() ? 0 : variantToDouble(b.row(0).value(0));
      }
    } else {
      a = data.value(id);
    }
    if (!a.found) continue;
    QVariantList row{QString::number(i + 1), a.name, a.unit};
    if (a.q > 0)
      row << CommaFixed(a.q, 1) << CommaFixed(a.b, 1) << CommaFixed(a.v, 1) << CommaFixed(a.v - a.b, 1)
          << QStringLiteral(" ");
    else
      row << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ")
          << QStringLiteral(" ");
    sheet.AppendRow(row);
  }
  return sheet;
}

}  // namespace vls::documents::reports
