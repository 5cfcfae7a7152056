/*
 * Runs the print tab's SQL and turns the rows into plain values. The print parameters pass through
 * one column list and one row reader, which must agree, and through member tables that let the
 * numbered columns be handled in loops. The lookups by key give an empty text, an empty optional
 * or an empty row set when nothing matches, so callers need no error path for a missing row.
 */
#include "print/printstore.h"

#include "platform/database.h"
#include "platform/records/mcolor.h"
#include "platform/records/printpar.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

#include <array>

namespace printpar = vls::records::printpar;
namespace mcolor = vls::records::mcolor;

namespace vls::print {

namespace {

// Entry i is the column of fstyle[i], so index 0 is fstyle1; RowOf and SavePrintParams both rely
// on this order.
constexpr std::array kFstyle{&printpar::fstyle1, &printpar::fstyle2, &printpar::fstyle3, &printpar::fstyle4,
                             &printpar::fstyle5};
constexpr std::array kLine{&printpar::line1, &printpar::line2, &printpar::line3};

// Reads the row the set stands on, so the caller must have made sure there is one, and must have
// selected every column named in Columns.
PrintParRow RowOf(const RowSet& rows) {
  PrintParRow row;
  row.id_par = printpar::id_par.in(rows);
  row.namefont = printpar::namefont.in(rows);
  for (std::size_t i = 0; i < kFstyle.size(); ++i) row.fstyle[i] = kFstyle[i]->in(rows);
  for (std::size_t i = 0; i < kLine.size(); ++i) row.line[i] = kLine[i]->in(rows);
  row.line4 = printpar::line4.in(rows);
  row.line5 = printpar::line5.in(rows);
  row.datatxt = printpar::datatxt.in(rows);
  return row;
}

const QString Columns =
    QStringLiteral("id_par,namefont,fstyle1,fstyle2,fstyle3,fstyle4,fstyle5,line1,line2,line3,line4,line5,datatxt");

// The name of a texture or a colour (both tables call it so).
constexpr records::Column<QString> kName{u"name"};

// Takes the first row's name; without rows the column is not read.
QString NameOf(const RowSet& r) { return r.isEmpty() ? QString() : kName.in(r); }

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
  using records::Set;
  Transaction tx(db);
  for (const PrintParChange& c : changes) {
    // Only the columns the change sets are written.
    records::Assignments<printpar::Table> sets;
    // Each test asks whether a value is present, not what it is, so a change to 0 or to an empty
    // text is still written.
    if (c.namefont) sets.push_back(Set(printpar::namefont, *c.namefont));
    for (std::size_t i = 0; i < kFstyle.size(); ++i)
      if (c.fstyle[i]) sets.push_back(Set(*kFstyle[i], *c.fstyle[i]));
    for (std::size_t i = 0; i < kLine.size(); ++i)
      if (c.line[i]) sets.push_back(Set(*kLine[i], *c.line[i]));
    if (c.line4) sets.push_back(Set(printpar::line4, *c.line4));
    if (c.line5) sets.push_back(Set(printpar::line5, *c.line5));
    if (c.datatxt) sets.push_back(Set(printpar::datatxt, *c.datatxt));
    // An update needs at least one column to set.
    if (sets.empty()) continue;
    records::Update(db, printpar::id_par, c.id_par, sets);
  }
  // Reached only when no update threw; until here nothing is final.
  tx.commit();
}

RowSet SheetOrderRow(Database& db, qint64 orderId) {
  return db.query(QStringLiteral("select * from zakaz where id_zakaz=?"), {orderId});
}

// The case expression ranks status 0 before the rest and id_index breaks ties: of a row with
// status 1, id_index 4 and one with status 0, id_index 9, the second gives the name.
QString ManagerName(Database& db, qint64 idMan) {
  return db
      .scalar(QStringLiteral("select name from movusers where id_man=? order by case when status=0 then 0 else 1 "
                             "end, id_index"),
              {idMan})
      .toString();
}

QString TextureName(Database& db, qint64 idServer) {
  if (idServer == 0) return {};
  return NameOf(db.query(QStringLiteral("select name from faktura where id_server=?"), {idServer}));
}

// Status is not looked at, so a colour that LiveColourCode passes over still has its name here.
QString ColourName(Database& db, qint64 idServer) {
  if (idServer == 0) return {};
  return NameOf(db.query(QStringLiteral("select name from mcolor where id_server=?"), {idServer}));
}

std::optional<qint64> LiveColourCode(Database& db, qint64 idServer) {
  const RowSet c = db.query(QStringLiteral("select cod from mcolor where status=0 and id_server=?"), {idServer});
  if (c.isEmpty()) return std::nullopt;
  return variantToInt64(mcolor::cod.value(c));
}

std::vector<std::pair<int, int>> ColourCodesByKey(Database& db) {
  std::vector<std::pair<int, int>> out;
  const RowSet colours = db.query(QStringLiteral("select id_server, cod from mcolor order by id_color"));
  out.reserve(std::size_t(colours.recordCount()));
  for (int r = 0; r < colours.recordCount(); ++r)
    out.emplace_back(mcolor::id_server.valueAt(colours, r).toInt(), mcolor::cod.valueAt(colours, r).toInt());
  return out;
}

// When clientId is itself 1, the single row meets both conditions and comes back once.
RowSet SheetClientRows(Database& db, qint64 clientId) {
  return db.query(QStringLiteral("select * from client where id_server=1 or id_server=?"), {clientId});
}

RowSet DealerDetailsRows(Database& db) { return db.query(QStringLiteral("select * from client_s")); }

}  // namespace vls::print
