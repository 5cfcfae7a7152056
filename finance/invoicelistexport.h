#pragma once

// The payments tab's invoice list written into a new workbook: the column
// titles in row 2, one invoice a row from row 3, every cell boxed text, the
// columns fitted to their texts.

#include "platform/rowset.h"
#include "texts/textid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vls::documents {
struct DocumentServices;
}

namespace vls::finance {

struct InvoiceListSheet {
  QStringList titles;
  QList<QStringList> rows;
};

// The eight columns of the list rows (nik, numschet, schetdate, allprice,
// stateopl, priceopl, dateopl, ost_sol) as plain texts: numbers in the
// general form with a decimal comma and no currency, dates in the short
// date form, the paid state in words.
InvoiceListSheet InvoiceListCells(const vls::RowSet& invoices, const std::function<QString(vls::TextId)>& text);

// Fills a working copy (temp1.xlsx … of `dataFolder`) and shows it; returns
// the engine's result code. An empty list writes nothing and gives -1.
// Raises vls::documents::DocumentError when the copy cannot be written.
int ExportInvoiceList(const InvoiceListSheet& sheet, const vls::documents::DocumentServices& services,
                      const QString& dataFolder, QString* outputFile = nullptr);

}  // namespace vls::finance
