// The payments report: per client the opening and closing balance of the
// period, the sums invoiced and paid in it, and its invoices and payments of
// the period in date order; a total line closes the sheet.

#include "documents/reports/reports.h"

#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QHash>

#include <array>
#include <cmath>

namespace vls::documents::reports {

namespace {

constexpr int kTextPaymentReport = 1655;

// A money value as the report writes it: at most four decimals, decimal comma.
QString MoneyText(double v) { return CommaGeneral(vls::RoundHalfEven(v, 4)); }

}  // namespace

ReportSheet ReportPayments(const ReportFilter& filter, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::Payments);
  sheet.AddCell(1, 3, CreportGenerator::Border | CreportGenerator::Bold, CreportGenerator::Text,
                context.text(kTextPaymentReport) + u':' + ReportDate(filter.begin) + QStringLiteral(" - ") +
                    ReportDate(filter.end));
  const qint64 b = qint64(vls::toDayNumber(filter.begin));
  const qint64 e = qint64(vls::toDayNumber(filter.end));
  // A day in the period is one from the begin day to the end of the end
  // day; before the period is before the begin day (a time of day on the day
  // before never counts twice).
  auto before = [&](const char* date) { return QStringLiteral("(%1<%2)").arg(QLatin1String(date)).arg(b); };
  auto within = [&](const char* date) {
    return QStringLiteral("(%1>=%2)and(%1<%3)").arg(QLatin1String(date)).arg(b).arg(e + 1);
  };
  const QString invoices = QStringLiteral("from schetdata where (status=0)and");
  const QString payments = QStringLiteral("from opldata where (status=0)and");
  const SqlDialect& dialect = context.db.dialect();
  auto movements = [&](const QString& clients) {
    return QStringLiteral("SELECT id_client,prim,prim2,formopl,allprice,opldate AS datein,1 as type ") + payments +
           clients + QStringLiteral("and") + within("opldate") + QStringLiteral(" union all SELECT id_client,") +
           dialect.concat({QStringLiteral("'Счет: '"), QStringLiteral("numschet")}) +
           QStringLiteral(" as prim,' ' as prim2,numschet as formopl,allprice,schetdate AS datein,2 as type ") +
           invoices + clients + QStringLiteral("and") + within("schetdate") + QStringLiteral(" order by 1, 6, 7");
  };

  RowSet clients =
      context.Query(QStringLiteral("SELECT id_server,nik,company,saldo from client where status=0 "
                                   "order by nik, id_server"));
  const int n = clients.recordCount();
  if (n == 0) return sheet;
  context.Progress(0);

  // The grouped form: each sum for every client at once, all movements at once.
  std::array<QHash<int, double>, 4> sums;
  QHash<int, QList<QVariantList>> movementsOf;
  // invoiced before, paid before, invoiced within, paid within; `clients` a condition.
  auto sumSql = [&](int k, const QString& clients) {
    const bool paidSum = k % 2 == 1;
    const char* date = paidSum ? "opldate" : "schetdate";
    return QStringLiteral("sum(allprice) ") + (paidSum ? payments : invoices) + clients + QStringLiteral("and") +
           (k < 2 ? before(date) : within(date));
  };
  if (!context.perRowStatements) {
    for (int k = 0; k < 4; ++k) {
      RowSet r =
          context.Query(QStringLiteral("select id_client,") + sumSql(k, QStringLiteral("(id_client is not null)")) +
                        QStringLiteral(" group by id_client"));
      for (int i = 0; i < r.recordCount(); ++i)
        sums[size_t(k)].insert(variantToInt(r.row(i).value(0)), variantToDouble(r.row(i).value(1)));
    }
    RowSet m = context.Query(movements(QStringLiteral("(id_client is not null)")));
    for (int i = 0; i < m.recordCount(); ++i) movementsOf[variantToInt(m.row(i).value(0))].append(m.row(i));
  }

  int row = 4;
  double openingTotal = 0, invoicedTotal = 0, paidTotal = 0;
  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / n);
    const int id = variantToInt(clients.row(i).value(0));
    double figure[4];
    QList<QVariantList> lines;
    if (context.perRowStatements) {
      const QString own = QStringLiteral("(id_client=%1)").arg(id);
      for (int k = 0; k < 4; ++k) {
        RowSet r = context.Query(QStringLiteral("select ") + sumSql(k, own));
        figure[k] = r.isEmpty() ? 0 : variantToDouble(r.row(0).value(0));
      }
      RowSet m = context.Query(movements(QStringLiteral("(id_client=%1)").arg(id)));
      for (int k = 0; k < m.recordCount(); ++k) lines.append(m.row(k));
    } else {
      for (int k = 0; k < 4; ++k) figure[k] = sums[size_t(k)].value(id);
      lines = movementsOf.value(id);
    }
    const double opening = vls::RoundHalfEven(variantToDouble(clients.row(i).value(3)) + figure[1] - figure[0], 2);
    const double invoiced = figure[2];
    const double paid = figure[3];
    if (!(invoiced > 0 || paid > 0 || opening != 0)) continue;
    openingTotal += opening;
    invoicedTotal += invoiced;
    paidTotal += paid;
    const QStringList summary = {variantToString(clients.row(i).value(1)),
                                 variantToString(clients.row(i).value(2)),
                                 MoneyText(opening),
                                 MoneyText(opening + paid - invoiced),
                                 MoneyText(invoiced),
                                 MoneyText(paid),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString()};
    for (int c = 0; c < summary.size(); ++c)
      sheet.AddCell(row, c + 2, CreportGenerator::Border, CreportGenerator::Text, summary[c]);
    ++row;
    for (const QVariantList& m : lines) {
      const bool payment = variantToInt(m.value(6)) == 1;
      const double day = variantToDouble(m.value(5));
      const QString money = MoneyText(variantToDouble(m.value(4)));
      const QStringList cells = {day > 0 ? ReportDate(vls::dateFromDayNumber(std::floor(day))) : QString(),
                                 payment ? variantToString(m.value(3)) : QString(), payment ? QString() : money,
                                 payment ? money : QString(),
                                 variantToString(m.value(1)) + u' ' + variantToString(m.value(2))};
      for (int c = 0; c < cells.size(); ++c)
        sheet.AddCell(row, c + 8, CreportGenerator::Border, CreportGenerator::Text, cells[c]);
      ++row;
    }
  }
  const QStringList total = {QString(),
                             context.text(kTextTotal),
                             MoneyText(openingTotal),
                             MoneyText(openingTotal + paidTotal - invoicedTotal),
                             MoneyText(invoicedTotal),
                             MoneyText(paidTotal),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString()};
  for (int c = 0; c < total.size(); ++c)
    sheet.AddCell(row, c + 2, CreportGenerator::Border, CreportGenerator::Text, total[c]);
  return sheet;
}

}  // namespace vls::documents::reports
