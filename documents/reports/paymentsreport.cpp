// The payments report: per client the opening and closing balance of the
// period, the sums invoiced and paid in it, and its invoices, payments and
// refunds of the period in date order; a total line closes the sheet.

#include "documents/reports/reports.h"
#include "orders/textids.h"
#include "documents/textids.h"

#include "clients/clientmoneystore.h"
#include "documents/reports/reportstore.h"
#include "platform/rowreader.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QHash>
#include <QList>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace vls::documents::reports {

namespace {

constexpr TextId kTextPaymentReport = txt::PaymentReport;
constexpr TextId kTextFirstPaymentForm = txt::Cash;  // "наличные", "безналичные", "карточка"
constexpr TextId kTextInvoiceNote = txt::InvoiceNumberNote;  // "Счет: %1"

// A money value as the report writes it: at most four decimals, decimal comma.
QString MoneyText(double v) { return CommaGeneral(vls::RoundHalfEven(v, 4)); }

struct PaymentClient {
  int id = 0;
  QString shown, company;
};

// A payment, a refund or an invoice of the period, as the movements'
// statement reads it; the note is its two notes as the sheet shows them.
struct PaymentMovement {
  QString note, form;
  double money = 0, day = 0;
  bool payment = false;
};

// The form of payment as the row names it: its stored text, else the name
// of its form (the rows this program writes keep the text empty).
QString FormOf(const RowReader& r, ReportContext& context) {
  const QString stored = r.textAt(3);
  const int form = r.intAt(7);
  return stored.isEmpty() && form >= 1 && form <= 3
             ? context.text(vls::TextId::FromNumber(kTextFirstPaymentForm.number() + form - 1))
             : stored;
}

}  // namespace

ReportSheet ReportPayments(const ReportFilter& filter, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::Payments);
  sheet.headingRow = 3;
  sheet.AddCell(1, 3, CreportGenerator::Border | CreportGenerator::Bold, CreportGenerator::Text,
                context.text(kTextPaymentReport) + QStringLiteral(": ") + ReportDate(filter.begin) +
                    QStringLiteral(" - ") + ReportDate(filter.end));
  // A day in the period is one from the begin day to the end of the end day.
  const qint64 b = qint64(vls::toDayNumber(filter.begin));
  const qint64 e = qint64(vls::toDayNumber(filter.end)) + 1;

  std::vector<PaymentClient> clients;
  ReportStore store(context);
  store.EachPaymentClient([&](const RowReader& r) { clients.push_back({r.intAt(0), r.textAt(1), r.textAt(2)}); });
  const int n = int(clients.size());
  if (n == 0) return sheet;
  context.Progress(0);

  // Every client's figures by the one rule of the client balances: money
  // received counts once (a settlement only moves it onto an invoice) and a
  // refund is money paid back, so "Оплачено" is what came in less what went
  // back, and the closing balance is the payments tab's.
  const QHash<int, clients::ClientMoney> money =
      clients::ClientMoneyOfEach(context.db, clients::MoneyPeriod{filter.begin, filter.end});
  ++context.statements;
  // The movements: money received, refunds (as money paid back, below zero)
  // and the invoices the balance counts, in date order.
  QHash<int, QList<PaymentMovement>> movementsOf;
  // An invoice's note names it in the interface language ("Счет: 12",
  // "Invoice: 12"), as the sheet's headings and totals do.
  const QString invoiceNote = context.text(kTextInvoiceNote);
  store.EachMoneyMovement(b, e, [&](const RowReader& r) {
    const bool payment = r.intAt(6) == 1;
    const QString note = payment ? r.textAt(1) : invoiceNote.arg(r.textAt(1));
    movementsOf[r.intAt(0)].append(
        {note + u' ' + r.textAt(2), FormOf(r, context), r.doubleAt(4), r.doubleAt(5), payment});
  });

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
    const clients::ClientMoney m = money.value(client.id);
    const double opening = vls::RoundHalfEven(m.opening, 2);
    const double invoiced = m.invoiced;
    const double paid = m.paid();
    if (!(invoiced > 0 || paid != 0 || opening != 0)) continue;
    openingTotal += opening;
    invoicedTotal += invoiced;
    paidTotal += paid;
    // The client's line: names and sums, then the five columns of movements left empty.
    addLine(2, {client.shown,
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
    for (const PaymentMovement& mv : movementsOf.value(client.id)) {
      const QString amount = MoneyText(mv.money);
      addLine(8, {mv.day > 0 ? dayText(std::floor(mv.day)) : QString(), mv.payment ? mv.form : QString(),
                  mv.payment ? QString() : amount, mv.payment ? amount : QString(), mv.note});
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
