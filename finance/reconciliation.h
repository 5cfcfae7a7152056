#pragma once

// The reconciliation act: the client's invoices and money movements of the
// payments tab's view in date order (on one day money before invoices), then
// the totals, the opening balance and the client's balance; and its printer,
// which writes the rows into the act template from row 4 down.

#include "finance/balances.h"
#include "texts/textid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace vls {
class Database;
}
namespace vls::documents {
struct DocumentServices;
}

namespace vls::finance {

// Six values a row: date text, form of payment, invoice amount, money
// received, money applied or refunded, note; the closing rows carry their
// caption in the first value. No row at all without a movement.
QList<QVariantList> ReconciliationRows(vls::Database& db, const BalanceView& view, double openingBalance,
                                       const std::function<QString(vls::TextId)>& text,
                                       const std::function<QString(int formId)>& formName);

// "Сверка оплат": the statement of the view's invoices and money in date
// order (on one day money before invoices), one cell at a time, for the act
// template from row 4 down in columns B to F, with the heading in B1. A new
// day of money shows the day's money received once, with "оплата"; an
// invoice shows its total and "Счет: " with its number. Then the totals of
// debt increase and decrease (bold, with the currency), and below them the
// opening balance, the increase, the decrease and the balance
// (decrease - increase + opening). Money received (kinds 1 and 2) decreases
// the debt, invoices and refunds increase it; the application of money to
// an invoice moves nothing, so the balance is the payments tab's.
struct StatementCell {
  int row = 0, column = 0;
  QString text;
  bool border = false, bold = false;
};
QList<StatementCell> PaymentStatementCells(vls::Database& db, const BalanceView& view, const QString& company,
                                           double openingBalance, const QString& currency);

// Writes the statement into a copy of the "акт" template, the file
// "Акты сверки/Акт_сверки_<company>_<dd_mm_yyyy>.xlsx" ("по всем дилерам" in
// place of the company for all clients), and shows it. An existing file
// is offered to be filled again ("Загрузить") or replaced from a template.
// Returns the engine's result code; raises vls::documents::DocumentError
// when a folder or file cannot be written.
// The folder and file are named in the interface language `langIndex`, as
// the act's are.
int PrintPaymentStatement(const QList<StatementCell>& cells, const vls::documents::DocumentServices& services,
                          const QString& dataFolder, const QString& company, bool allClients, const QDate& today,
                          QString* outputFile = nullptr, int langIndex = 0);

// The act's line under its title: whose act it is and over which days
// ("Клиент: <client>, период с <from> по <to>"); `client` empty for the act
// of every client.
QString ReconciliationHeading(const BalanceView& view, const QString& client,
                              const std::function<QString(vls::TextId)>& text);

class CActPayPrint {
 public:
  CActPayPrint(bool useExcel, QList<QVariantList> rows) : m_useExcel(useExcel), m_rows(std::move(rows)) {}
  // Fills and shows the act of `company` (Russian file names in language
  // slot 0, English otherwise), `heading` under its title; returns the
  // engine's result code. Raises vls::documents::DocumentError when a
  // folder or file cannot be written.
  int Print(const vls::documents::DocumentServices& services, const QString& dataFolder, int langIndex,
            const QString& company, const QDate& today, const QString& heading = QString());
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  QList<QVariantList> m_rows;
  QString m_outputFile;
};

}  // namespace vls::finance
