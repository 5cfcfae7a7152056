#pragma once
// The plain XML export of orders: one UTF-8 file with an entry per order
// (numbers, date, client, contract, mounting contact, material and the main
// figures) and the totals of `sopl` and `pform`. Every order is read by its
// key, with the texts that the order card shows for it, so the order list
// and the card stay where they are.

#include "files/accounting/accountinglines.h"
#include "texts/textid.h"

#include <QList>
#include <QString>

class CDataCatalog;

namespace vls {
class Database;
}

namespace vls::files::accounting {

// What the export asks of the running program.
class PlainExportHost {
 public:
  virtual ~PlainExportHost() = default;
  virtual QString text(vls::TextId id) const = 0;  // the interface texts (harpoon kinds)
  // The art-print area written for the order with this key; 0 where none
  // was measured.
  virtual double artPrintAreaOf(int /*orderId*/) const { return 0.0; }
};

struct PlainExportOptions {
  int nDigit = 1;  // decimals of the fixed figures
};

// The file's lines for the orders with these keys, in this order; a key
// without a row is left out.
AccountingLines PlainOrdersXml(Database& db, const CDataCatalog& catalog, const QList<int>& orderIds,
                               const PlainExportOptions& options, const PlainExportHost& host);

// The proposed file name: the nick followed by the displayed number, blanks
// and control characters removed from both ends, "0" when nothing is left.
QString PlainExportFileName(const QString& nik, const QString& number);

}  // namespace vls::files::accounting
