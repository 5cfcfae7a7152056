#pragma once
// The receipt invoice of one batch: a one-line spreadsheet document made
// from the template "накладная_приход" into the folder "накладные_приход" of
// the user's data folder, named after the batch number, and shown with the
// desktop's spreadsheet program. Its folder, template and file names are
// the same in every interface language.

#include "documents/creportgenerator.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::stock {

// The amount of a received batch, the same on the receipt invoice and the
// intake sheet: price times quantity, and for a film roll, whose price is
// per square metre, times the roll width (`width` cm; 100 for harpoon and
// components).
double ReceiptAmount(double price, double quantity, double width);

// What the invoice says of its batch.
struct ReceiptLine {
  QString number;        // numord
  double delivered = 0;  // datepost as a day number, 0 none
  QString supplier;      // the supplier's company name
  QString name;          // texture and colour, or the article
  QString unit;          // "м.п." for film and harpoon, the batch's unit for components
  double quantity = 0;   // LAll
  double price = 0;      // sprice2, the purchase price
  double width = 100;    // film: the roll width in cm (the price is per square metre)
  double amount() const { return ReceiptAmount(price, quantity, width); }
};

inline const QString kReceiptFolder = QStringLiteral("накладные_приход");
inline const QString kReceiptTemplate = QStringLiteral("накладная_приход.xlsx");
inline const QString kReceiptBaseName = QStringLiteral("накладная_приход");

// The cells of the first sheet: the title, the supplier, the line, the totals
// and the amount in words.
QList<vls::documents::celldata> ReceiptInvoiceCells(const ReceiptLine& line, const QString& currency,
                                                    const QString& kopeckWord);
// The document's file name: "накладная_приход-" and the batch number without
// the characters a file name cannot hold.
QString ReceiptInvoiceFileName(const QString& number);

// Fills and shows the invoice; without a batch (a page with no rows) the
// document is the template as it is, named with an empty number. The result
// is the document engine's: 0 shown, 1 not shown (reported), 2 cancelled in
// the template dialog. A folder or file that cannot be written raises
// vls::documents::DocumentError.
int PrintReceiptInvoice(const std::optional<ReceiptLine>& line, const QString& dataFolder,
                        const vls::documents::DocumentServices& services);

// The intake sheet of a delivery: every live batch of one kind that came
// into a store (0: every store) on one day, from one supplier or from any.
struct IntakeLine {
  QString name;
  QString unit;
  double quantity = 0;
  double price = 0;
  double width = 100;  // film: the roll width in cm (the price is per square metre)
  double amount() const { return ReceiptAmount(price, quantity, width); }
};

QList<IntakeLine> IntakeLines(vls::Database& db, int kind, int store, std::optional<int> supplier, const QDate& day);
// The header, one row per line from row 11, and the totals below the lines.
QList<vls::documents::celldata> IntakeSheetCells(const QList<IntakeLine>& lines, const QDate& day,
                                                 const QString& supplier, const QString& currency,
                                                 const QString& kopeckWord);
// Fills the sheet "накладная_приход-<date>" from the receipt template, its
// line row repeated for every further line, and shows it.
int PrintIntakeSheet(const QList<IntakeLine>& lines, const QDate& day, const QString& supplier,
                     const QString& dataFolder, const vls::documents::DocumentServices& services);

}  // namespace vls::stock
