#include "stock/warehouse/torg13import.h"

#include "stock/warehouse/warehousecommands.h"

#include "documents/xlsx/xlsxworkbook.h"
#include "platform/daynumber.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/transaction.h"

namespace vls::stock {

namespace {

QString Cell(const QList<QStringList>& records, int record, int column) {
  return records.value(record - 1).value(column - 1);
}

qint64 StoreBatch(Database& db, const QVariantList& values) {
  const qint64 key = db.insertReturningKey(
      QStringLiteral("insert into components (id_comp,typecomp,edizmer,namecomp,id_compname,numord,id_faktura,"
                     "id_color,sprice2,datepost,LAll,Lbrak,Lrezerv,Lprezerv,Lisp,Lspisan,LOst,status,canupdate,"
                     "id_sclad) values (0,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,?,0,1,?)"),
      values, QStringLiteral("id_index"));
  db.exec(QStringLiteral("update components set id_comp=id_index where id_index=?"), {key});
  return key;
}

}  // namespace

bool ReadSheetRecords(const QString& path, QList<QStringList>* records, QString* error) {
  documents::XlsxWorkbook book;
  if (!book.Open(path, error)) return false;
  const int index = book.SheetIndex(QStringLiteral("Sheet1"));
  if (index < 0) {
    if (error) *error = QStringLiteral("Sheet1");
    return false;
  }
  documents::XlsxSheet sheet = book.Sheet(index);
  const int rows = sheet.LastRow();
  const int columns = sheet.LastColumn();
  records->clear();
  for (int r = 2; r <= rows; ++r) {
    QStringList record;
    for (int c = 1; c <= columns; ++c) {
      const documents::XlsxCell cell = sheet.Cell(r, c);
      switch (cell.kind) {
        case documents::XlsxCell::Kind::Number:
          record << FloatToSqlText(cell.number);
          break;
        case documents::XlsxCell::Kind::Formula:
          record << (cell.text.isEmpty() ? QString() : FloatToSqlText(cell.number));
          break;
        case documents::XlsxCell::Kind::Empty:
          record << QString();
          break;
        default:
          record << cell.text;
      }
    }
    *records << record;
  }
  return true;
}

bool SplitFilmName(const QString& name, QString* texture, QString* colour) {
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
  if (records.size() <= 32 || columns <= 29) return result;
  const QString number = Cell(records, 16, 21);
  if (!number.isEmpty() &&
      db.scalar(QStringLiteral("select count(*) from components where status=0 and numord=?"), {number}).toInt() > 0) {
    result.alreadyStored = true;
    return result;
  }
  const double day = toDayNumber(today) - db.dialect().sqlDateShift();
  Transaction tx(db);
  // Goods lines stand in every second record from 33 on; the list ends at
  // the first such record after 33 whose name cell is empty.
  for (int record = 33; record <= records.size(); record += 2) {
    if (record > 33 && Cell(records, record, 2).isEmpty()) break;
    const QString name = Cell(records, record, 2);
    const QString quantityText = Cell(records, record, 30).trimmed();
    if (name.isEmpty() || quantityText.isEmpty()) continue;
    // Both the quantity and the price may come with a decimal comma.
    const double quantity = TypedNumber(quantityText);
    const double price = TypedNumber(Cell(records, record, 42).trimmed());
    QString texture, colour;
    if (!SplitFilmName(name, &texture, &colour)) {
      const RowSet article = db.query(
          QStringLiteral("select id_comp, namecomp, edizmer from components where status=5 and namecomp=? "
                         "order by id_index"),
          {name});
      if (article.isEmpty()) {
        result.errors += name + QStringLiteral(" нет в базе \n");
        continue;
      }
      StoreBatch(db, {3, article.value(QStringLiteral("edizmer")), article.value(QStringLiteral("namecomp")),
                      article.value(QStringLiteral("id_comp")), number, 0, 0, price, day, quantity, quantity, store});
      ++result.stored;
      continue;
    }
    const int textureId =
        db.scalar(QStringLiteral("select id_server from faktura where status=0 and name=? order by id_faktura"),
                  {texture})
            .toInt();
    const int colourId =
        colour.isEmpty()
            ? 0
            : db.scalar(QStringLiteral("select mcolor.id_server from faktwc inner join mcolor on "
                                       "mcolor.id_server=faktwc.id_color where faktwc.status=0 and "
                                       "faktwc.id_faktura=? and mcolor.name=? order by faktwc.id_num"),
                        {textureId, colour})
                  .toInt();
    if (textureId < 1 || colourId < 1) {
      result.errors += texture + QStringLiteral(" и цвет ") + colour + QStringLiteral(" не найдены в базе\n");
      continue;
    }
    StoreBatch(db, {1, QStringLiteral("м"), QVariant(), QVariant(), number, textureId, colourId, price, day, quantity,
                    quantity, store});
    ++result.stored;
  }
  tx.commit();
  return result;
}

}  // namespace vls::stock
