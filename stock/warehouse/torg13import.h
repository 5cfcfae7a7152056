#pragma once
// Receipts from a TORG-13 goods-movement document: every goods line of the
// document's sheet "Sheet1" (kRecordsSheet) becomes a live batch in one store, a film roll
// when its name is a texture name, a hyphen and a colour name, a component
// batch when it is a stock article's name. The document number is the
// receipt number of every batch; a document already taken in is refused.
// The whole document is stored in one transaction.
//
// The sheet is read by position: record 1 is the sheet's second row (the
// first row gives column names), the number stands in record 16, column 21,
// the goods lines in records 33, 35, 37 ... with the name in column 2, the
// quantity in column 30 and the price in column 42.

#include <QDate>
#include <QtGlobal>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "texts/textid.h"

namespace vls {
class Database;
}

namespace vls::stock {

struct Torg13Result {
  bool alreadyStored = false;  // a live batch carries the document number
  int stored = 0;              // batches made
  QString errors;              // one entry per line that matched nothing
  // Lines whose quantity or price is beyond what a batch holds (1e308, a
  // quantity of ten million metres): their names; nothing of them is stored.
  QStringList outOfRange;
};

// The most places (records and the fields of each up to its last cell) a
// sheet read by ReadSheetRecords may span: a goods receipt or the stock base
// needs some thousands.
inline constexpr qint64 kMaxSheetPlaces = 1000000;

// The sheet the goods receipt and the stock base are read from.
inline constexpr const char* kRecordsSheet = "Sheet1";

// Why ReadSheetRecords read nothing.
struct SheetReadFailure {
  enum class Kind {
    None,
    Missing,     // no file at the path
    Unreadable,  // not an .xlsx workbook the reader takes (`detail` says why)
    NoSheet,     // the workbook has no sheet named `sheet`; `sheets` are the ones it has
    TooLarge,    // the file or the area its cells span is beyond the reading limits
  } kind = Kind::None;
  QString sheet;       // the sheet looked for
  QStringList sheets;  // NoSheet: the workbook's sheets, in its order
  QString detail;      // for the log, in the reader's own words
};

// The cells of the sheet kRecordsSheet of an .xlsx workbook as text (numbers
// with a decimal point), record by record, the sheet's first row (the column
// titles) left out; a record ends at its last cell, rows without cells are
// empty records. False when the file or the sheet cannot be read, and
// `failure` (optional) says why.
bool ReadSheetRecords(const QString& path, QList<QStringList>* records, SheetReadFailure* failure = nullptr);

// What the user is told of a failure of ReadSheetRecords: the file, what was
// looked for and what the file has, and what to do. `text` gives the
// interface texts by number.
QString SheetFailureText(const QString& path, const SheetReadFailure& failure,
                         const std::function<QString(vls::TextId)>& text);

// A film line's texture and colour: split at the first hyphen that is not
// the last character; nothing when the name does not split.
bool SplitFilmName(const QString& name, QString* texture, QString* colour);

Torg13Result ImportTorg13(vls::Database& db, const QList<QStringList>& records, int store, const QDate& today);

}  // namespace vls::stock
