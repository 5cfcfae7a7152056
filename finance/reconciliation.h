#pragma once

// The reconciliation act: the client's invoices and money movements of the
// payments tab's view in date order (on one day money before invoices), then
// the totals, the opening balance and the client's balance; and its printer,
// which writes the rows into the act template from row 4 down.

#include "finance/balances.h"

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
                                       const std::function<QString(int)>& text,
                                       const std::function<QString(int formId)>& formName);

class CActPayPrint {
 public:
  CActPayPrint(bool useExcel, QList<QVariantList> rows) : m_useExcel(useExcel), m_rows(std::move(rows)) {}
  // Fills and shows the act of `company` (Russian file names in language
  // slot 0, English otherwise); returns the engine's result code. Raises
  // vls::documents::DocumentError when a folder or file cannot be written.
  int Print(const vls::documents::DocumentServices& services, const QString& dataFolder, int langIndex,
            const QString& company, const QDate& today);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  QList<QVariantList> m_rows;
  QString m_outputFile;
};

}  // namespace vls::finance
