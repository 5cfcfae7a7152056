#pragma once
// The sale documents of one order: the act of acceptance, the warranty and
// the contract. Each copies its template and writes the order's and its
// client's values into the data column (second sheet, column A).

#include "documents/orderbuyer.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/workorder.h"

namespace vls {
class Database;
}

namespace vls::documents {

enum class SaleDocument { Act, Warranty, Contract };

DocumentNames SaleDocumentNames(SaleDocument kind, int langIndex);

struct SaleDocumentContext {
  int langIndex = 0;
  QString dataFolder;
  int orderId = 0;          // id_zakaz of the order described
  QString displayedNumber;  // the order list's number: row 1 and the file name
  QString textureText;      // the act: the order card's texture and colour as shown
  QString colorText;
  // The contract of an invoice (invoiceIndex > 0): the invoice's first order
  // with the invoice's own total; row 1 is that order's number, `orderPrefix`
  // (text 1217) in front of a multi-texture order's.
  int invoiceIndex = 0;
  double invoiceTotal = 0;
  QString orderPrefix;
};

// The data column of a document, row by row from row 1 (row 7 is the amount,
// a number). Missing order: empty; missing client: the order's rows only. An
// invoice without an order raises DocumentError. `buyer`, when given, gets
// the order's buyer, whom the document writes into its rows of the buyer
// (documents/orderbuyer.h).
QStringList SaleDocumentRows(Database& db, SaleDocument kind, const SaleDocumentContext& context,
                             const DocumentServices& services, DocumentBuyer* buyer = nullptr);

class CSalePrint {
 public:
  CSalePrint(SaleDocument kind, bool useExcel) : m_kind(kind), m_useExcel(useExcel) {}
  // Fills and shows the document; returns the engine's result code. Raises
  // DocumentError (folder, file) and vls::DatabaseError.
  int Print(Database& db, const SaleDocumentContext& context, const DocumentServices& services);
  QString OutputFile() const { return m_outputFile; }

 private:
  SaleDocument m_kind;
  bool m_useExcel;
  QString m_outputFile;
};

}  // namespace vls::documents
