/*
 * Turns the sheet "Sheet1" of a workbook into text records, words the reasons why that can fail,
 * and stores a goods document's lines as batches. ReadSheetRecords does not know what the rows
 * mean, which lets the stock base import use it too. Its records are what ImportTorg13 takes, and
 * everything there is found by position, so the dropped title row and the padding of short rows
 * must stay as they are.
 */
#include "stock/warehouse/torg13import.h"

#include "platform/records/components.h"
#include "stock/warehouse/warehousecommands.h"
#include "stock/warehouse/warehousestore.h"

#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/daynumber.h"
#include "platform/sqldialect.h"
#include "platform/schema/valuerange.h"
#include "platform/numtext.h"
#include "platform/transaction.h"

#include <QDir>
#include <QFileInfo>

namespace vls::stock {

namespace components = vls::records::components;

namespace {

// Counts records and columns from 1, as the document's layout is described. A place beyond the
// data gives an empty string.
QString Cell(const QList<QStringList>& records, int record, int column) {
  return records.value(record - 1).value(column - 1);
}

}  // namespace

bool ReadSheetRecords(const QString& path, QList<QStringList>* records, SheetReadFailure* failure) {
  // Stands in when the caller passes no `failure`, so the code below can fill in a reason without
  // testing the pointer each time.
  SheetReadFailure unused;
  SheetReadFailure& why = failure ? *failure : unused;
  // Clears what an earlier read left, so after a success the kind is None even when the caller
  // reuses the object.
  why = SheetReadFailure{};
  why.sheet = QString::fromLatin1(kRecordsSheet);
  records->clear();
  // Tested before opening so that an absent file is told apart from a damaged one. A directory at
  // the path counts as missing too.
  if (!QFileInfo(path).isFile()) {
    why.kind = SheetReadFailure::Kind::Missing;
    why.detail = QStringLiteral("no file at %1").arg(path);
    return false;
  }
  documents::XlsxWorkbook book;
  if (!book.Open(path, &why.detail)) {
    why.kind = book.RefusedAsTooLarge() ? SheetReadFailure::Kind::TooLarge : SheetReadFailure::Kind::Unreadable;
    return false;
  }
  const int index = book.SheetIndex(why.sheet);
  if (index < 0) {
    for (int i = 0; i < book.SheetCount(); ++i) why.sheets << book.SheetName(i);
    // The NoSheet message lists the sheets that do exist; with none to list, the workbook is
    // reported as unreadable instead.
    why.kind = why.sheets.isEmpty() ? SheetReadFailure::Kind::Unreadable : SheetReadFailure::Kind::NoSheet;
    why.detail =
        QStringLiteral("no sheet named %1; the workbook has %2")
            .arg(why.sheet, why.sheets.isEmpty() ? QStringLiteral("none") : why.sheets.join(QStringLiteral(", ")));
    return false;
  }
  // Only the cells that exist are visited; the records they span are made
  // as far as a budget allows. One cell at XFD1048576 would otherwise stand
  // for seventeen billion empty places.
  qint64 places = 0;
  bool over = false;
  book.Sheet(index).ForEachValue([&](int row, int column, const documents::XlsxCell& cell) {
    // The visit is not broken off once the budget is spent, so each remaining cell returns here at
    // once.
    if (over || row < 2) return;
    const qsizetype record = row - 2;
    // Counts only what this cell adds. With nothing read yet, a cell in row 5, column 3 is record
    // 3 and costs 4 records and 3 fields, 7 places in all; a second cell in column 4 of that row
    // costs 1 more.
    const qint64 newRecords = qMax<qint64>(0, record + 1 - records->size());
    const qint64 newColumns = qMax<qint64>(0, column - records->value(record).size());
    places += newRecords + newColumns;
    // Checked before the lists grow, so a far-off cell never gets its places allocated.
    if (places > kMaxSheetPlaces) {
      over = true;
      return;
    }
    while (records->size() <= record) records->append(QStringList());
    // Taken only after the records have been appended, since growing the list may move its
    // elements and leave a reference dangling.
    QStringList& fields = (*records)[record];
    while (fields.size() < column) fields.append(QString());
    switch (cell.kind) {
      case documents::XlsxCell::Kind::Number:
        fields[column - 1] = FloatToSqlText(cell.number);
        break;
      case documents::XlsxCell::Kind::Formula:
        // A formula with empty text becomes an empty field and not "0", so the importers do not
        // mistake it for a typed number.
        fields[column - 1] = cell.text.isEmpty() ? QString() : FloatToSqlText(cell.number);
        break;
      // The field stays the empty string it was padded with, though the cell still counts towards
      // the record's length.
      case documents::XlsxCell::Kind::Empty:
        break;
      default:
        fields[column - 1] = cell.text;
    }
  });
  if (over) {
    // Drops the part already read, so a caller never gets half a sheet along with a false result.
    records->clear();
    why.kind = SheetReadFailure::Kind::TooLarge;
    why.detail = QStringLiteral("the sheet spans more than %1 cells").arg(kMaxSheetPlaces);
    return false;
  }
  return true;
}

QString SheetFailureText(const QString& path, const SheetReadFailure& failure,
                         const std::function<QString(vls::TextId)>& text) {
  const QString file = QDir::toNativeSeparators(path);
  switch (failure.kind) {
    case SheetReadFailure::Kind::None:
      break;
    case SheetReadFailure::Kind::Missing:
      return text(kTextSheetFileMissing).arg(file);
    case SheetReadFailure::Kind::Unreadable:
      return text(kTextSheetFileUnreadable).arg(file);
    case SheetReadFailure::Kind::TooLarge:
      return file + QLatin1Char('\n') + text(kTextWorkbookTooLarge);
    case SheetReadFailure::Kind::NoSheet: {
      // The three values go in through one arg() call. Chained calls would also replace a "%2"
      // that happened to stand in the file's name.
      return text(kTextSheetMissing).arg(file, failure.sheet, failure.sheets.join(QStringLiteral(", ")));
    }
  }
  return QString();
}

bool SplitFilmName(const QString& name, QString* texture, QString* colour) {
  // The last character is left out of the search, so "Satin-" does not split. "Satin-303" gives
  // "Satin" and "303", and "A-B-C" gives "A" and "B-C". The outputs are not touched when the
  // result is false.
  const int hyphen = int(name.left(qMax(0, name.size() - 1)).indexOf(QLatin1Char('-')));
  if (hyphen < 0) return false;
  *texture = name.left(hyphen);
  *colour = name.mid(hyphen + 1);
  return true;
}

Torg13Result ImportTorg13(Database& db, const QList<QStringList>& records, int store, const QDate& today) {
  Torg13Result result;
  int columns = 0;
  for (const QStringList& r : records) columns = qMax(columns, int(r.size()));
  // Record 33 and column 30 are the first goods line and its quantity. A smaller sheet returns a
  // result with nothing stored and no error text.
  if (records.size() <= 32 || columns <= 29) return result;
  const QString number = Cell(records, 16, 21);
  // Checked before the transaction starts. A document without a number skips the check, having
  // nothing to compare.
  if (!number.isEmpty() && ReceiptNumberTaken(db, number)) {
    result.alreadyStored = true;
    return result;
  }
  const double day = toDayNumber(today) - vls::DialectOf(db).sqlDateShift();
  Transaction tx(db);
  // Goods lines stand in every second record from 33 on; the list ends at
  // the first such record after 33 whose name cell is empty.
  for (int record = 33; record <= records.size(); record += 2) {
    // Record 33 itself may be blank without ending the list; it is then passed over by the test
    // below.
    if (record > 33 && Cell(records, record, 2).isEmpty()) break;
    const QString name = Cell(records, record, 2);
    const QString quantityText = Cell(records, record, 30).trimmed();
    if (name.isEmpty() || quantityText.isEmpty()) continue;
    // Both the quantity and the price may come with a decimal comma.
    const double quantity = TypedNumber(quantityText);
    const double price = TypedNumber(Cell(records, record, 42).trimmed());
    // Comes before the name is looked up, so a line with an impossible figure is listed in
    // `outOfRange` alone, even if its name is unknown as well.
    if (!schema::Fits("components", "LAll", quantity) || !schema::Fits("components", "sprice", price)) {
      result.outOfRange << name;
      continue;
    }
    QString texture, colour;
    // The split decides the kind of batch: a name without a usable hyphen is looked up as an
    // article, any other as texture and colour.
    if (!SplitFilmName(name, &texture, &colour)) {
      const RowSet article = ArticleNamed(db, name);
      if (article.isEmpty()) {
        result.errors += name + QStringLiteral(" нет в базе \n");
        continue;
      }
      // Name and unit are taken from the stored article, not from the document, so the batch
      // agrees with the article it refers to.
      InsertReceivedBatch(db, {.typecomp = 3,
                               .edizmer = components::edizmer.value(article),
                               .namecomp = components::namecomp.value(article),
                               .id_compname = components::id_comp.value(article),
                               .numord = number,
                               .sprice2 = price,
                               .datepost = day,
                               .quantity = quantity,
                               .id_sclad = store});
      ++result.stored;
      continue;
    }
    const int textureId = LiveTextureNamed(db, texture);
    const int colourId = colour.isEmpty() ? 0 : LinkedColourNamed(db, textureId, colour);
    // One test covers an unknown texture and a colour not linked to it, so both are reported with
    // the same message.
    if (textureId < 1 || colourId < 1) {
      result.errors += texture + QStringLiteral(" и цвет ") + colour + QStringLiteral(" не найдены в базе\n");
      continue;
    }
    // A roll is identified by its texture and colour, so no article fields are filled in, and its
    // unit is fixed.
    InsertReceivedBatch(db, {.typecomp = 1,
                             .edizmer = QStringLiteral("м"),
                             .numord = number,
                             .id_faktura = textureId,
                             .id_color = colourId,
                             .sprice2 = price,
                             .datepost = day,
                             .quantity = quantity,
                             .id_sclad = store});
    ++result.stored;
  }
  // Lines that matched nothing or were out of range do not hold back the rest; the batches made
  // from the other lines are stored together here.
  tx.commit();
  return result;
}

}  // namespace vls::stock
