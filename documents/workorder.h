#pragma once
// The work order ("Наряд-заказ") of an order: the line table built from the
// order's estimate, and the printer that fills the work order template with
// the order's requisites and one template row per line.

#include "documents/spreadsheet/documentservices.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls
namespace vls::calc {
class MCalcData;
struct TSchetData;
}  // namespace vls::calc

namespace vls::documents {

class CreportGenerator;

// Lines of six values: name, quantity, unit, price, amount, kind (1 a numbered
// position, 0 a heading or total line).
using WorkOrderTable = QList<QVariantList>;

// Names of one document kind in the Russian slot (0) and every other slot.
struct DocumentNames {
  QString folder;        // output folder in the data folder
  QString templateFile;  // shipped template
  QString baseName;      // prefix of the templates the dialog offers
};

DocumentNames WorkOrderNames(int langIndex);

// Text `number` of the installation's text table (empty without one).
QString DocumentText(const DocumentServices& services, vls::TextId id);
// An order document's file: `fileId`.xlsx in the folder `names.folder` of the
// data folder, made when missing (DocumentError with text 254 otherwise).
QString OrderDocumentFile(const QString& dataFolder, const DocumentNames& names, const QString& fileId,
                          const DocumentServices& services);
// An order document's template dialog texts (`existsLabel` when its file
// exists already) and its two sheets, the document and the data column.
void SetOrderDocumentDialog(CreportGenerator& engine, const DocumentServices& services, const QString& existsLabel);

// The client's requisites of the order documents, in their row order: nik,
// company, name, town, address, postcode, e-mail, telephone, mobile, OKPO,
// INN, bank, correspondent and settlement accounts, BIK. Empty when the
// client `idServer` does not exist.
QStringList ClientRequisites(Database& db, int idServer);

// Texts of the template dialog that the order documents share.
inline constexpr TextId kTextDocumentExists = txt::InvoiceCreated;
inline constexpr TextId kTextLoadDocument = txt::Load;
inline constexpr TextId kTextChooseTemplate = txt::Template;
// The calculation documents' heading captions and their "exists" label.
inline constexpr TextId kTextOrderCaption = txt::Order;
inline constexpr TextId kTextDateCaption = txt::Date;
inline constexpr TextId kTextCalcExists = txt::CalculationOrderAlreadyExists;

// A money total as the documents' total lines show it: exactly two decimals,
// decimal comma, no grouping (12.5 gives "12,50").
QString TotalText(double value);

// The work order lines of one estimate (sections, discounts and markups,
// section totals) without the closing lines. `componentsHeading` is the
// components heading of the text table; `digits` the money rounding.
void AddEstimateRows(WorkOrderTable& table, const calc::MCalcData& estimate, bool showPrices, int digits,
                     const QString& componentsHeading);

// The work order table of an invoice: each estimate with lines closed by its
// "Итого по заказу", then "Авансовый платеж" and `totalCaption` (text 1036)
// with the invoice's own total. An invoice without estimates gives an empty
// table; one whose estimates all lack lines gives the two closing lines only.
WorkOrderTable InvoiceWorkOrderTable(const calc::TSchetData& invoice, double invoiceTotal, bool showPrices, int digits,
                                     const QString& componentsHeading, const QString& totalCaption);

// The work order table of the current order: its rows and the closing
// "Авансовый платеж" and "Итого по заказу" lines; an estimate without lines
// gives an empty table.
WorkOrderTable OrderWorkOrderTable(const calc::MCalcData& estimate, bool showPrices, int digits,
                                   const QString& componentsHeading);

// The order (id_zakaz) an invoice document describes: the order of the
// invoice's first live line, lines taken by key. An invoice without lines, or
// whose first line's order is gone, raises DocumentError (text 1750): the
// document is refused rather than filled with another order's data.
int InvoiceFirstOrder(Database& db, int invoiceIndex, const DocumentServices& services);
// The order (id_zakaz) whose requisites an invoice's work orders show: the
// order of the first live line, by key, whose order still exists; 0 when no
// line names an existing order.
int InvoiceFirstListedOrder(Database& db, int invoiceIndex);
// The refusal of a document for an invoice that holds no order.
DocumentError EmptyInvoiceError(const DocumentServices& services);

// Queues the work order's requisites of order `orderId` (id_zakaz) on the
// second sheet: rows 1-13 of the order with `documentTotal` in digits and
// words, rows 14-28 of its client, and the buyer's two rows (orderbuyer.h).
// False (nothing queued) for a missing order.
bool QueueWorkOrderRequisites(CreportGenerator& engine, Database& db, int orderId, double documentTotal,
                              const DocumentServices& services);

// What the printer needs of the running program.
struct WorkOrderContext {
  int langIndex = 0;
  QString dataFolder;        // documents go into folders inside it
  int orderId = 0;           // id_zakaz of the order whose requisites are written
  int invoiceIndex = 0;      // > 0: an invoice's work order, the requisites of its first order
  QString displayedNumber;   // the order list's number: the file name is made of it
  double documentTotal = 0;  // written as the amount and in words
};

class CNaryadPrint {
 public:
  CNaryadPrint(bool useExcel, WorkOrderTable lines);
  // Fills and shows the work order; returns the engine's result code (0
  // shown, 1 not shown, 2 cancelled). A folder or file that cannot be made
  // raises DocumentError; database errors raise vls::DatabaseError.
  int Print(Database& db, const WorkOrderContext& context, const DocumentServices& services);
  // The document written by the last Print.
  QString OutputFile() const { return m_outputFile; }

 private:
  bool m_useExcel;
  WorkOrderTable m_lines;
  QString m_outputFile;
};

}  // namespace vls::documents
