#include "print/printparams.h"

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/transaction.h"
#include "platform/records/printpar.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace printpar = vls::records::printpar;

namespace vls::print {

namespace {

PrintParRow RowOf(const RowSet& rows) {
  PrintParRow row;
  row.id_par = printpar::id_par.in(rows);
  row.namefont = printpar::namefont.in(rows);
  for (int i = 0; i < 5; ++i) row.fstyle[std::size_t(i)] = rows.asInt(QStringLiteral("fstyle%1").arg(i + 1));
  for (int i = 0; i < 3; ++i) row.line[std::size_t(i)] = rows.asDouble(QStringLiteral("line%1").arg(i + 1));
  row.line4 = printpar::line4.in(rows);
  row.line5 = printpar::line5.in(rows);
  row.datatxt = printpar::datatxt.in(rows);
  return row;
}

const QString Columns =
    QStringLiteral("id_par,namefont,fstyle1,fstyle2,fstyle3,fstyle4,fstyle5,line1,line2,line3,line4,line5,datatxt");

}  // namespace

std::map<int, PrintParRow> ReadPrintParams(Database& db) {
  std::map<int, PrintParRow> out;
  RowSet rows = db.query(QStringLiteral("select ") + Columns + QStringLiteral(" from printpar order by id_par"));
  for (rows.first(); !rows.eof(); rows.next()) {
    PrintParRow row = RowOf(rows);
    out[row.id_par] = row;
  }
  return out;
}

PrintParRow ReadPrintParRow(Database& db, int idPar) {
  RowSet rows =
      db.query(QStringLiteral("select ") + Columns + QStringLiteral(" from printpar where id_par=?"), {idPar});
  if (rows.isEmpty()) {
    PrintParRow empty;
    empty.id_par = idPar;
    return empty;
  }
  return RowOf(rows);
}

bool AnySheetInPack(Database& db) {
  return db.scalar(QStringLiteral("select count(*) from printpar where line5>0")).toInt() != 0;
}

void SavePrintParams(Database& db, const std::vector<PrintParChange>& changes) {
  Transaction tx(db);
  for (const PrintParChange& c : changes) {
    // Column names come from this fixed list only; values are bound.
    QStringList sets;
    QVariantList values;
    if (c.namefont) sets << QStringLiteral("namefont=?"), values << *c.namefont;
    for (int i = 0; i < 5; ++i)
      if (c.fstyle[std::size_t(i)])
        sets << QStringLiteral("fstyle%1=?").arg(i + 1), values << *c.fstyle[std::size_t(i)];
    for (int i = 0; i < 3; ++i)
      if (c.line[std::size_t(i)]) sets << QStringLiteral("line%1=?").arg(i + 1), values << *c.line[std::size_t(i)];
    if (c.line4) sets << QStringLiteral("line4=?"), values << *c.line4;
    if (c.line5) sets << QStringLiteral("line5=?"), values << *c.line5;
    if (c.datatxt) sets << QStringLiteral("datatxt=?"), values << *c.datatxt;
    if (sets.isEmpty()) continue;
    values << c.id_par;
    db.exec(QStringLiteral("update printpar set ") + sets.join(u',') + QStringLiteral(" where id_par=?"), values);
  }
  tx.commit();
}

std::optional<int> SizeFieldValue(const QString& text) {
  // Only a text that begins with a digit holds a size.
  if (text.isEmpty() || text[0] < u'0' || text[0] > u'9') return std::nullopt;
  const int value = LeadingInt(text);
  if (value > 0) return value;
  return std::nullopt;
}

std::optional<double> LineWidthValue(const QString& text) {
  const double value = LeadingNumber(text);
  if (value > 0) return value;
  return std::nullopt;
}

}  // namespace vls::print
