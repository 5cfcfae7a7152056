#pragma once
// The materials statement ("Ведомость материалов") of an order or of the
// orders of an invoice: each order's harpoon, components and materials under
// its number, with the items its positions' expense-statement links bring
// along; and the materials work order that prints it.

#include "documents/spreadsheet/documentservices.h"
#include "documents/workorder.h"

namespace vls {
class Database;
}

namespace vls::documents {

DocumentNames MaterialsOrderNames(int langIndex);

struct StatementContext {
  int orderId = 0;       // order mode: the current order (id_zakaz)
  int invoiceIndex = 0;  // invoice mode (> 0): the invoice's schetdata.id_index
  bool showPrices = false;
  int digits = -1;      // the money rounding of amounts
  int priceLevel = 0;   // the calculation tab's price kind, for the link items
  QString orderPrefix;  // text 1217, in front of a multi-texture order's title
};

struct StatementTable {
  bool found = false;  // false: no order to list, no document
  WorkOrderTable rows;
};

// The statement's rows: a title row (kind 0) before each order's first
// listed position, item rows (kind 1) of six values: name, quantity, unit,
// price, amount (" " each without prices), 1. Link items are priced for the
// order's own client. Raises vls::DatabaseError.
StatementTable StatementRows(Database& db, const StatementContext& context);

// Appends the items that the expense-statement link of article `article`
// brings along for quantity `quantity`, priced for client `clientId`.
void AddStatementLinkRows(Database& db, WorkOrderTable& rows, int article, bool showPrices, double quantity,
                          int clientId, int priceLevel, int digits);

struct MaterialsOrderContext {
  int langIndex = 0;
  QString dataFolder;
  QString displayedNumber;   // the order list's number: the file name
  int orderId = 0;           // order mode: the order whose requisites are written
  int invoiceIndex = 0;      // invoice mode: the invoice's first order (by key) gives them
  QString numberText;        // row 30: the invoice's number, or the order's (DocumentOrderNumber)
  QString today;             // row 31
  double documentTotal = 0;  // 0 when prices are not shown
};

class CVedMaterPrint {
 public:
  CVedMaterPrint(bool useExcel, WorkOrderTable lines) : m_useExcel(useExcel), m_lines(std::move(lines)) {}
  // Fills and shows the document; returns the engine's result code. Raises
  // DocumentError (folder, file) and vls::DatabaseError.
  int Print(Database& db, const MaterialsOrderContext& context, const DocumentServices& services);
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  WorkOrderTable m_lines;
  QString m_outputFile;
};

}  // namespace vls::documents
