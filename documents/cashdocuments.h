#pragma once
// The cash documents of an order or of an invoice: the cash order ("Расходный
// ордер") and the sales receipt ("Чек-ордер"). Each writes one data column
// (second sheet, column A) that the template's form shows.

#include "documents/spreadsheet/documentservices.h"
#include "documents/workorder.h"

#include <QStringList>

#include <functional>

namespace vls {
class Database;
}

namespace vls::documents {

DocumentNames CashOrderNames(int langIndex);
DocumentNames SalesReceiptNames(int langIndex);

// The VAT of `amount` at `percent` rounded to kopecks, an exact half to the
// even kopeck (123.45 at 18 % gives 22.22).
double VatOf(double amount, double percent);

struct CashDocumentContext {
  int langIndex = 0;
  QString dataFolder;
  QString displayedNumber;  // the order list's number: the file name (and the order's row)
  // Order mode: the current order (id_zakaz). Invoice mode (invoiceIndex
  // > 0): the invoice's schetdata.id_index, its number and its own total.
  int orderId = 0;
  int invoiceIndex = 0;
  QString invoiceNumber;
  double invoiceTotal = 0;
  // Payment mode (the sales receipt from the payments tab): the payment
  // opldata.id_index (0: none chosen, refused) and the client chosen on the
  // tab (client.id_server).
  bool paymentMode = false;
  int paymentIndex = 0;
  int paymentClient = 0;
  // The name of a form of payment (opldata.id_formopl); unset or empty: the
  // row's own formopl text.
  std::function<QString(int)> paymentFormName;
  double vatPercent = 20;  // the installation's VAT rate
  QString orderPrefix;     // text 1217, in front of a multi-texture order's number
};

// One value of the data column: its row (from 1) and whether it is a number.
struct DataCell {
  int row = 0;
  QString text;
  bool number = false;
  bool operator==(const DataCell&) const = default;
};

// The data column of the cash order; empty for a missing order, for an
// invoice without lines and for one whose first line's order is gone (the
// cash order is then the template as it stands, as the sales receipt).
QList<DataCell> CashOrderCells(Database& db, const CashDocumentContext& context, const DocumentServices& services);
// The data column of the sales receipt; empty for a missing order, for an
// invoice without lines and for one whose first line's order is gone (the
// receipt is then the template as it stands). In payment mode rows 1-3 and 8
// of the payment, the amount and the client's rows only when the client
// exists. A payment that does not exist raises DocumentError.
QList<DataCell> SalesReceiptCells(Database& db, const CashDocumentContext& context, const DocumentServices& services);

enum class CashDocument { CashOrder, SalesReceipt };

class CCashPrint {
 public:
  CCashPrint(CashDocument kind, bool useExcel) : m_kind(kind), m_useExcel(useExcel) {}
  // Fills and shows the document; returns the engine's result code. Raises
  // DocumentError (folder, file, a payment that does not exist) and
  // vls::DatabaseError.
  int Print(Database& db, const CashDocumentContext& context, const DocumentServices& services);
  QString OutputFile() const { return m_outputFile; }

 private:
  CashDocument m_kind;
  bool m_useExcel;
  QString m_outputFile;
};

}  // namespace vls::documents
