// The payments report: per client the opening and closing balance of the
// period, the sums invoiced and paid in it, and its invoices and payments of
// the period in date order; a total line closes the sheet.

#include "documents/reports/reports.h"

#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QHash>
#include <QList>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace vls::documents::reports {

namespace {

constexpr int kTextPaymentReport = 1655;

// A money value as the report writes it: at most four decimals, decimal comma.
QString MoneyText(double v) { return CommaGeneral(vls::RoundHalfEven(v, 4)); }

struct PaymentClient {
  int id = 0;
  QString nick, company;
  double saldo = 0;
};

// A payment or an invoice of the period, as the movements' statement reads
// it; the note is its two notes as the sheet shows them.
struct PaymentMovement {
  QString note, form;
  double money = 0, day = 0;
  bool payment = false;
};

PaymentMovement PaymentMovementOf(const RowReader& r) {
  return {r.textAt(1) + u' ' + r.textAt(2), r.textAt(3), r.doubleAt(4), r.doubleAt(5), r.intAt(6) == 1};
}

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

  // The clients and movements are read in place into plain records: a
  // report reads every client, and a row set of values would cost more
  // than the statements.
  std::vector<PaymentClient> clients;
  context.ForEachRow(QStringLiteral("SELECT id_server,nik,company,saldo from client where status=0 "
                                    "order by nik, id_server"),
                     [&](const RowReader& r) {
                       clients.push_back({r.intAt(0), r.textAt(1), r.textAt(2), r.doubleAt(3)});
                     });
  const int n = int(clients.size());
  if (n == 0) return sheet;
  context.Progress(0);

  // The grouped form: each sum for every client at once, all movements at
  // once; a client's four sums side by side.
  using Figures = std::array<double, 4>;
  QHash<int, Figures> sums;
  QHash<int, QList<PaymentMovement>> movementsOf;
  // Sum k: invoiced before, paid before, invoiced within, paid within; `clients` a condition.
  auto sumSql = [&](int k, const QString& clients) {
    const bool paidSum = k % 2 == 1;
    const char* date = paidSum ? "opldate" : "schetdate";
    return QStringLiteral("sum(allprice) ") + (paidSum ? payments : invoices) + clients + QStringLiteral("and") +
           (k < 2 ? before(date) : within(date));
  };
  if (!context.perRowStatements) {
    for (int k = 0; k < 4; ++k)
      context.ForEachRow(QStringLiteral("select id_client,") + sumSql(k, QStringLiteral("(id_client is not null)")) +
                             QStringLiteral(" group by id_client"),
                         [&](const RowReader& r) { sums[r.intAt(0)][size_t(k)] = r.doubleAt(1); });
    context.ForEachRow(movements(QStringLiteral("(id_client is not null)")),
                       [&](const RowReader& r) { movementsOf[r.intAt(0)].append(PaymentMovementOf(r)); });
  }

  int row = 4;
  // One bordered line of texts from `column` on.
  auto addLine = [&](int column, std::initializer_list<QString> texts) {
    for (const QString& text : texts)
      sheet.AddCell(row, column++, CreportGenerator::Border, CreportGenerator::Text, text);
    ++row;
  };
  double openingTotal = 0, invoicedTotal = 0, paidTotal = 0;
  ReportDayTexts dayText;
  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / n);
    const PaymentClient& client = clients[size_t(i)];
    Figures figure{};
    QList<PaymentMovement> lines;
    if (context.perRowStatements) {
      const QString condition = QStringLiteral("(id_client=%1)").arg(client.id);
      for (int k = 0; k < 4; ++k) {
        RowSet r = context.Query(QStringLiteral("select ") + sumSql(k, condition));
        figure[size_t(k)] = r.isEmpty() ? 0 : variantToDouble(r.row(0).value(0));
      }
      context.ForEachRow(movements(condition), [&](const RowReader& r) { lines.append(PaymentMovementOf(r)); });
    } else {
      figure = sums.value(client.id);
      lines = movementsOf.value(client.id);  // shared, not copied
    }
    const double opening = vls::RoundHalfEven(client.saldo + figure[1] - figure[0], 2);
    const double invoiced = figure[2];
    const double paid = figure[3];
    if (!(invoiced > 0 || paid > 0 || opening != 0)) continue;
    openingTotal += opening;
    invoicedTotal += invoiced;
    paidTotal += paid;
    // The client's line: names and sums, then the five columns of movements left empty.
    addLine(2, {client.nick,
                client.company,
                MoneyText(opening),
                MoneyText(opening + paid - invoiced),
                MoneyText(invoiced),
                MoneyText(paid),
                {},
                {},
                {},
                {},
                {}});
    for (const PaymentMovement& m : lines) {
      const QString money = MoneyText(m.money);
      addLine(8, {m.day > 0 ? dayText(std::floor(m.day)) : QString(), m.payment ? m.form : QString(),
                  m.payment ? QString() : money, m.payment ? money : QString(), m.note});
    }
  }
  addLine(2, {QString(),
              context.text(kTextTotal),
              MoneyText(openingTotal),
              MoneyText(openingTotal + paidTotal - invoicedTotal),
              MoneyText(invoicedTotal),
              MoneyText(paidTotal),
              {},
              {},
              {},
              {},
              {}});
  return sheet;
}

}  // namespace vls::documents::reports
