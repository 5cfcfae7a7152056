/*
 * Merges the money rows and invoices of one balance view into date order and lays them out twice:
 * as the act's rows of values and as the statement's placed text cells. Both builders read through
 * PaymentStore with the view's scope and touch no file; both printers take the finished result and
 * hand it to a CreportGenerator, so the caller builds first and prints after. The act takes its
 * closing sums from ComputeClientMoney while the statement adds up its own lines, so a change of
 * the balance rule has to reach both. In either paper a positive balance is money in the client's
 * favour and a negative one is debt.
 */
#include "finance/reconciliation.h"

#include "clients/clientmoneystore.h"
#include "documents/creportgenerator.h"
#include "documents/spreadsheet/documentservices.h"
#include "finance/paymentstore.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/daytext.h"
#include "platform/records/opldata.h"
#include "platform/records/schetdata.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"
#include "finance/textids.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace opldata = vls::records::opldata;
namespace schetdata = vls::records::schetdata;

namespace vls::finance {

namespace {

// One line of the act before sorting: the first three fields are sort keys and only `cells`
// reaches the result. `schet` holds the invoice key in both kinds of line, id_schet of a money row
// and id_server of an invoice.
struct Movement {
  double day = 0;
  int type = 0;  // 1 money, 2 invoice: money first on one day
  int schet = 0;
  QVariantList cells;
};

// The space is added even when both parts are empty, so a note made here is at least one character
// long.
QString Note(const QString& prim, const QString& prim2) { return prim + QLatin1Char(' ') + prim2; }

// "Акт сверки акт_%1 уже создавался!!!" and "Выберите шаблон для акта сверки".
constexpr TextId kTextStatementExists = txt::PaymentReportAlreadyMade;
constexpr TextId kTextChooseStatementTemplate = txt::ChooseTemplatePaymentReport;
// The act's heading: "Клиент: %1, период с %2 по %3", "Клиент: %1, за все время", "все клиенты".
constexpr TextId kTextActPeriod = txt::ClientPeriod;
constexpr TextId kTextActAllDates = txt::ClientAllDates;
constexpr TextId kTextAllClients = txt::AllClients;

}  // namespace

// Gives the movements first and then, if there are any, three closing rows. Each row has six cells
// in the order the header describes, and the closing rows put their caption where the movements
// have the date.
QList<QVariantList> ReconciliationRows(vls::Database& db, const BalanceView& view, double openingBalance,
                                       const std::function<QString(vls::TextId)>& text,
                                       const std::function<QString(int formId)>& formName) {
  // The period's whole days, its last day to the end, as the balances count them.
  PaymentStore store(db);
  const MoneyScope scope = view.Scope();
  QList<Movement> moves;
  const vls::RowSet money = store.ActMoney(scope);
  for (int i = 0; i < money.recordCount(); ++i) {
    auto v = [&](const auto& column) { return column.valueAt(money, i); };
    Movement m{vls::variantToDouble(v(opldata::opldate)), 1, vls::variantToInt(v(opldata::id_schet)), {}};
    const double amount = vls::variantToDouble(v(opldata::allprice));
    const int kind = vls::variantToInt(v(opldata::typeopl));
    // The form and the three amounts start as null and are filled by kind below; a row of a kind
    // outside 0 to 2 keeps them null and shows its date and note alone.
    m.cells = {vls::DayText(vls::dateFromDayNumber(m.day)),
               QVariant(),
               QVariant(),
               QVariant(),
               QVariant(),
               Note(vls::variantToString(v(opldata::prim)), vls::variantToString(v(opldata::prim2)))};
    if (kind >= 0 && kind <= 2) {
      // The stored form text is empty in rows this program writes: its name then.
      QString form = vls::variantToString(v(opldata::formopl));
      // `formName` may be an unset function; the form cell then stays an empty text.
      if (form.isEmpty() && formName) form = formName(vls::variantToInt(v(opldata::id_formopl)));
      m.cells[1] = form;
    }
    // The amount goes to one column and the other two get a real zero, not null. A payment of 500
    // (kind 1 or 2) gives 0, 500, 0; a kind 0 row of 50 gives 0, 0, 50.
    if (kind == 1 || kind == 2) {
      m.cells[2] = 0.0;
      m.cells[3] = amount;
      m.cells[4] = 0.0;
    } else if (kind == 0) {
      m.cells[2] = 0.0;
      m.cells[3] = 0.0;
      m.cells[4] = amount;
    }
    moves.append(m);
  }
  const vls::RowSet bills = store.ActInvoices(scope);
  for (int i = 0; i < bills.recordCount(); ++i) {
    auto v = [&](const auto& column) { return column.valueAt(bills, i); };
    Movement m{vls::variantToDouble(v(schetdata::schetdate)), 2, vls::variantToInt(v(schetdata::id_server)), {}};
    const double amount = vls::variantToDouble(v(schetdata::allprice));
    // The invoice note is Russian whatever the interface language.
    m.cells = {vls::DayText(vls::dateFromDayNumber(m.day)),
               QVariant(),
               amount,
               0.0,
               0.0,
               Note(QStringLiteral("Счет: ") + vls::variantToString(v(schetdata::numschet)), QStringLiteral(" "))};
    moves.append(m);
  }
  // Days are compared as full numbers, with any time of day they carry. Where day and type agree,
  // the invoice key decides, and rows equal in all three keep the order the store returned them
  // in.
  std::stable_sort(moves.begin(), moves.end(), [](const Movement& a, const Movement& b) {
    if (a.day != b.day) return a.day < b.day;
    if (a.type != b.type) return a.type < b.type;
    return a.schet < b.schet;
  });
  QList<QVariantList> rows;
  for (const Movement& m : moves) rows.append(m.cells);
  // A view without movements returns an empty list, so even a non-zero opening balance gives no
  // row.
  if (!rows.isEmpty()) {
    // The totals and the balance by the clients' balance rule: a refund is
    // money given back and lowers the balance, as on the payments tab; money
    // applied to an invoice moves nothing.
    std::optional<vls::clients::MoneyPeriod> within;
    // Left empty for a view without a period, which asks ComputeClientMoney for the sums of all
    // dates.
    if (view.period) within = vls::clients::MoneyPeriod{view.from, view.to};
    const vls::clients::ClientMoney m =
        vls::clients::ComputeClientMoney(db, view.allClients ? std::nullopt : std::optional<int>(view.client), within);
    // Applied and refunded money share the fifth column here because the kind 0 rows above put
    // both there. The balance below subtracts the refunds alone.
    rows.append({text(txt::GrandTotal), QVariant(), m.invoiced, m.received, m.applied + m.refunded, QString()});
    rows.append({text(txt::BeginningBalance), QVariant(), QVariant(), openingBalance, QString(), QString()});
    // With an opening balance of 100, 500 received, 300 invoiced and 50 refunded this is 100 + 500
    // - 300 - 50 = 250. Applied money is left out, since it was already counted when it was
    // received.
    rows.append({text(txt::ClientsBalance), QVariant(), QVariant(),
                 openingBalance + m.received - m.invoiced - m.refunded, QString(), QString()});
  }
  return rows;
}

namespace {

// Amounts of the statement: at most four decimals, "," between the parts.
QString StatementAmount(double value) {
  return vls::FloatToSqlText(vls::RoundHalfEven(value, 4)).replace(QLatin1Char('.'), QLatin1Char(','));
}
// The currency is joined on as it is, so any space before it must already be part of `currency`.
QString StatementTotal(double value, const QString& currency) {
  return vls::FloatToSqlTextF(value, 2).replace(QLatin1Char('.'), QLatin1Char(',')) + currency;
}
// A day as the documents write it, which the workbook takes as a date.
QString StatementDate(double day) {
  // A day number without a fraction is midnight and prints as a date alone; any other prints with
  // its time.
  const QDateTime when = vls::fromDayNumber(day);
  return when.time() == QTime(0, 0) ? vls::DayText(when.date()) : vls::DayTimeText(when);
}

}  // namespace

QList<StatementCell> PaymentStatementCells(vls::Database& db, const BalanceView& view, const QString& company,
                                           double openingBalance, const QString& currency) {
  // Cells are collected in the order they are put, not by position: each one carries its own row
  // and column, which is why the columns of a row may be written out of order below.
  QList<StatementCell> cells;
  const auto put = [&](int row, int column, const QString& text, bool border, bool bold = false) {
    cells.append({row, column, text, border, bold});
  };
  // Used in the heading only when the view has a period; otherwise the dates may be unset.
  const QString from = vls::DayText(view.from);
  const QString to = vls::DayText(view.to);
  QString heading;
  if (view.allClients)
    heading = view.period ? QStringLiteral("Баланс за период от ") + from + QStringLiteral(" по ") + to
                          : QStringLiteral("Баланс");
  else
    heading = view.period ? QStringLiteral("Баланс клиента ") + company + QStringLiteral(" за период от ") + from +
                                QStringLiteral(" по ") + to
                          : QStringLiteral("Баланс клиента ") + company;
  put(1, 2, heading, false);

  // The period's whole days, its last day to the end.
  PaymentStore store(db);
  const MoneyScope scope = view.Scope();

  struct Line {
    double day = 0;
    int type = 0;  // 1 money received, 2 invoice or refund
    int key = 0;
    double amount = 0;
    QString note;
  };
  QList<Line> lines;
  const vls::RowSet money = store.StatementMoney(scope);
  for (int i = 0; i < money.recordCount(); ++i) {
    auto v = [&](const auto& column) { return column.valueAt(money, i); };
    // Refunds and applications of money are both kind 0 and can't be told apart here. This relies
    // on StatementMoney returning refunds but no applications; an application let through would be
    // added to the debt.
    const bool refund = vls::variantToInt(v(opldata::typeopl)) == 0;
    // A refund gets the type of an invoice, so it sorts after money of the same day and lands in
    // the column of debt increases.
    lines.append({vls::variantToDouble(v(opldata::opldate)), refund ? 2 : 1, vls::variantToInt(v(opldata::id_index)),
                  vls::variantToDouble(v(opldata::allprice)), vls::variantToString(v(opldata::prim))});
  }
  const vls::RowSet bills = store.StatementInvoices(scope);
  for (int i = 0; i < bills.recordCount(); ++i) {
    auto v = [&](const auto& column) { return column.valueAt(bills, i); };
    lines.append({vls::variantToDouble(v(schetdata::schetdate)), 2, vls::variantToInt(v(schetdata::id_index)),
                  vls::variantToDouble(v(schetdata::allprice)),
                  QStringLiteral("Счет: ") + vls::variantToString(v(schetdata::numschet))});
  }
  // Refunds were appended before the invoices and the sort is stable, so at the same day value
  // refunds come first.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    if (a.day != b.day) return a.day < b.day;
    return a.type < b.type;
  });

  int counter = 0;
  // Lies below real day numbers, so the first money line counts as a new day.
  double previousDay = -1;
  double increase = 0, decrease = 0;
  for (const Line& line : lines) {
    const int row = counter + 4;
    put(row, 2, StatementDate(line.day), true);
    if (line.type == 1) {
      if (line.day != previousDay) {
        // The day's money received, once, on the row of its first payment.
        const double daySum = store.ReceivedOnDay(scope, std::floor(line.day));
        put(row, 3, QString(), true);
        put(row, 4, QString(), true);
        put(row, 5, StatementAmount(daySum), true);
        put(row, 6, QStringLiteral("оплата"), true);
        ++counter;
      }
      previousDay = line.day;
      // The total adds each payment's own amount, not the day's sum shown in column 5, so a day
      // with several payments isn't counted more than once.
      decrease += line.amount;
    } else {
      put(row, 3, QString(), true);
      put(row, 5, QString(), true);
      put(row, 4, StatementAmount(line.amount), true);
      put(row, 6, line.note, true);
      increase += line.amount;
    }
    ++counter;
  }
  // Written even when there are no lines; the totals then stand on row 4, directly where the first
  // line would have been.
  const int totals = counter + 4;
  put(totals, 3, QString(), true, true);
  put(totals, 2, QString(), true, true);
  put(totals, 4, StatementTotal(increase, currency), true, true);
  put(totals, 5, StatementTotal(decrease, currency), true, true);
  put(totals, 6, QString(), true, true);
  // Leaves two empty rows under the totals. With no lines the totals are on row 4, the three
  // closing captions on rows 7, 8 and 9, and the balance on row 11 after one more empty row.
  counter += 3;
  const std::pair<const char*, double> closing[] = {
      {"Сальдо на начало периода:", openingBalance}, {"Увеличение долга:", increase}, {"Уменьшение долга:", decrease}};
  for (const auto& [caption, amount] : closing) {
    put(counter + 4, 2, QString::fromUtf8(caption), false, true);
    put(counter + 4, 5, StatementTotal(amount, currency), false, true);
    ++counter;
  }
  ++counter;
  put(counter + 4, 2, QStringLiteral("Баланс"), false, true);
  // The same rule as the act's last row: with 500 received, 300 invoiced and 50 refunded, decrease
  // is 500 and increase 350, so an opening balance of 100 gives 500 - 350 + 100 = 250.
  put(counter + 4, 5, StatementTotal(decrease - increase + openingBalance, currency), false, true);
  return cells;
}

int PrintPaymentStatement(const QList<StatementCell>& cells, const vls::documents::DocumentServices& services,
                          const QString& dataFolder, const QString& company, bool allClients, const QDate& today,
                          QString* outputFile, int langIndex) {
  const bool russian = langIndex == 0;
  const QString folder = vls::documents::DocumentFolder(
      dataFolder, russian ? QStringLiteral("Акты сверки") : QStringLiteral("Paymentreport"), services);
  const QString date = today.toString(QStringLiteral("dd_MM_yyyy"));
  const QString everyone = russian ? QStringLiteral("по всем дилерам") : QStringLiteral("all dealers");
  // The name holds the client and the day but no time, so a second print for the same client on
  // one day meets the first file; the labels set below are for that case.
  const QString name = (russian ? QStringLiteral("Акт_сверки_") : QStringLiteral("Paymentreport_")) +
                       (allClients ? everyone : vls::documents::DocumentFileName(company)) + u'_' + date +
                       QStringLiteral(".xlsx");
  const QString output = QDir(folder).filePath(name);
  // Set before the engine runs, so the caller has the path even if Generate raises an error.
  if (outputFile) *outputFile = output;
  // The language changes the folder and the file name but not the template, unlike in
  // CActPayPrint::Print.
  const QString base = QStringLiteral("акт");
  vls::documents::CreportGenerator engine(output, base + QStringLiteral(".xlsx"), dataFolder, base, true, services);
  // Without a text function in the services the labels stay empty.
  auto text = [&](vls::TextId n) { return services.text ? services.text(n) : QString(); };
  engine.ExistsLabel = text(kTextStatementExists).arg(date);
  engine.NewLabel = text(kTextChooseStatementTemplate);
  engine.LoadCaption = text(txt::Load);
  // "Загрузить" writes the statement into the existing file again.
  engine.ReopenFills = true;
  engine.SheetCount = 1;
  for (const StatementCell& c : cells)
    engine.AddCell(0, c.row, c.column,
                   (c.border ? vls::documents::CreportGenerator::Border : 0) |
                       (c.bold ? vls::documents::CreportGenerator::Bold : 0),
                   vls::documents::CreportGenerator::Text, c.text);
  engine.Generate();
  return engine.ResultCode;
}

QString ReconciliationHeading(const BalanceView& view, const QString& client,
                              const std::function<QString(vls::TextId)>& text) {
  // The all-clients view wins over a given name, and a name of blanks counts as none.
  const QString who = client.trimmed().isEmpty() || view.allClients ? text(kTextAllClients) : client.trimmed();
  if (!view.period) return text(kTextActAllDates).arg(who);
  const QString day = QStringLiteral("dd.MM.yyyy");
  // The three values go in with one call, so a client name that itself contains something like %2
  // isn't taken for a placeholder.
  return text(kTextActPeriod).arg(who, view.from.toString(day), view.to.toString(day));
}

int CActPayPrint::Print(const vls::documents::DocumentServices& services, const QString& dataFolder, int langIndex,
                        const QString& company, const QDate& today, const QString& heading) {
  const bool russian = langIndex == 0;
  const QString folder = vls::documents::DocumentFolder(
      dataFolder, russian ? QStringLiteral("Акты сверки") : QStringLiteral("Paymentreport"), services);
  const QString client = vls::documents::DocumentFileName(company);
  // Stored before the engine is made, so OutputFile() gives the path after a failed print too;
  // until Print is called it is empty.
  m_outputFile =
      QDir(folder).filePath((russian ? QStringLiteral("Акт_сверки_") : QStringLiteral("Paymentreport_")) + client +
                            QLatin1Char('_') + today.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".xlsx"));
  const QString base = russian ? QStringLiteral("акт") : QStringLiteral("payreport");
  vls::documents::CreportGenerator engine(m_outputFile, base + QStringLiteral(".xlsx"), dataFolder, base, m_useExcel,
                                          services);
  auto text = [&](vls::TextId n) { return services.text ? services.text(n) : QString(); };
  engine.ExistsLabel = text(txt::InvoiceCreated);
  engine.LoadCaption = text(txt::Load);
  engine.NewLabel = text(txt::Template);
  engine.SheetCount = 2;
  // The act's numbers carry a decimal comma.
  engine.DecimalSeparator = QLatin1Char(',');
  // The rows carry their amounts as numbers, so the decimal comma is left to the engine; the
  // statement's cells are text that already contains it. The block has to be set before
  // WriteActRows below.
  engine.Block = m_rows;
  // Under the title, whose act it is and for which days.
  if (!heading.isEmpty()) engine.AddCell(0, 2, 2, 0, vls::documents::CreportGenerator::Text, heading);
  engine.WriteActRows(3);
  return engine.ResultCode;
}

}  // namespace vls::finance
