#pragma once

// The two waybills of a store transfer: the issue waybill of the sending
// store ("Расходная накладная", two rows per position from row 10) and the
// receipt waybill of the receiving store ("Приходная накладная", one row per
// position from row 11). Each is filled into a template (a shipped layout
// built here, or a user's own template whose name begins with the same
// base), stored in its folder of the data folder and handed to the desktop's
// spreadsheet program. Amounts of positions are written with a decimal
// comma, the total with a point.

#include "documents/spreadsheet/documentservices.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "stock/movements/transfer.h"

#include <QString>

namespace vls::stock {

enum class WaybillKind { Issue, Receipt };

// Where one waybill's values go (rows and columns from 1).
struct WaybillLayout {
  QString folder;      // below the data folder
  QString baseName;    // templates offered begin with it
  QString filePrefix;  // document file name before the waybill number
  TextId existsText;   // the text saying the document of number %1 exists
  QString titleText;   // before the number in the title
  int titleRow, titleColumn;
  int sendingRow, sendingColumn;
  int receivingRow, receivingColumn;
  int blockRows;
  int firstRow;
  int columns[6];  // number, name, quantity, unit, price, amount
};

WaybillLayout LayoutOf(WaybillKind kind);

// The shipped template's name and layout (captions, the position block with
// its lines, the total's caption).
QString DefaultWaybillTemplate(WaybillKind kind);
documents::XlsxWorkbook MakeWaybillTemplate(WaybillKind kind);

struct WaybillParties {
  QString sending;
  QString receiving;
  QString currency = QStringLiteral("р.");
  QString kopeckWord = QStringLiteral(" коп");
};

// Fills `sheet`, a fresh copy of a template: title, stores, one block per
// position (the template's block repeated), the total, the count line and
// the amount in words. Returns the total.
double FillWaybill(documents::XlsxSheet& sheet, WaybillKind kind, const TransferRow& transfer,
                   const QList<TransferPosition>& positions, const WaybillParties& parties);

// The whole command: asks for the template (or, when the document exists,
// whether to load it or make it anew), fills, stores and opens it. Returns
// the document's path, empty when the user cancelled. Throws
// documents::DocumentError when the folder or a file cannot be written.
QString MakeWaybill(WaybillKind kind, const documents::DocumentServices& services, const QString& dataFolder,
                    const TransferRow& transfer, const QList<TransferPosition>& positions,
                    const WaybillParties& parties);

}  // namespace vls::stock
