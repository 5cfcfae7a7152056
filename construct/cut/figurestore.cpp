/*
 * Moves cut and drawing data between the order tables and the code that computes with them. Store
 * reads the row's present figures, compares them with the new ones by position and passes only the
 * differences to OrderStore, all within one transaction. That works because the column names, the
 * setters and FigureValues share one order of 19 entries. The other functions are plain reads that
 * leave the interpretation of the rows to their callers.
 */
#include "construct/cut/figurestore.h"

#include "construct/drawing/drawingstore.h"
#include "orders/store/orderstore.h"
#include "platform/database.h"
#include "platform/records/applyimage.h"
#include "platform/records/vlnimage.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

#include <QStringList>
#include <QVariantList>
#include <type_traits>

namespace vls::cut {

namespace {

namespace zakaz = vls::records::zakaz;
using FigureSet = vls::records::Assignment<zakaz::Table> (*)(double);

// A figure as its column takes it: the angle counts are whole numbers.
template <const auto& column>
vls::records::Assignment<zakaz::Table> SetFigure(double value) {
  using Plain = typename std::remove_cvref_t<decltype(column)>::Plain;
  // Figures travel as doubles so that all columns can share one function type; the cast gives the
  // column its own type back, so an angle count of 4.0 is written as 4.
  return vls::records::Set(column, static_cast<Plain>(value));
}

// The write of each figure, in the order of CutFigureColumns.
constexpr FigureSet kFigureSets[19] = {
    &SetFigure<zakaz::sform>,  &SetFigure<zakaz::pform>,  &SetFigure<zakaz::pusad>,  &SetFigure<zakaz::susad>,
    &SetFigure<zakaz::pdug>,   &SetFigure<zakaz::pcut>,   &SetFigure<zakaz::sopl>,   &SetFigure<zakaz::dcut>,
    &SetFigure<zakaz::dscut>,  &SetFigure<zakaz::splen>,  &SetFigure<zakaz::splenm>, &SetFigure<zakaz::Lotxod>,
    &SetFigure<zakaz::Lobrez>, &SetFigure<zakaz::pshov>,  &SetFigure<zakaz::lpshov>, &SetFigure<zakaz::dang>,
    &SetFigure<zakaz::nang>,   &SetFigure<zakaz::Lapply>, &SetFigure<zakaz::sfoto>};

// Columns sopl .. lpshov: not written for a ceiling joined from parts.
bool PartsKeepColumn(int i) { return i >= 6 && i <= 14; }

// The select is built from the same names that Read later looks up, so the two cannot drift apart.
QString ColumnList() {
  QStringList names;
  for (const char* c : CutFigureColumns) names.append(QString::fromLatin1(c));
  return names.join(u',');
}

}  // namespace

// The position ties a value to its column. A figure added or moved here needs the same change in
// CutFigureColumns and kFigureSets, and PartsKeepColumn must still cover sopl to lpshov, now
// positions 6 to 14.
std::array<double, 19> FigureValues(const StoredCutFigures& f) {
  return {f.sform,
          f.pform,
          f.pusad,
          f.susad,
          f.pdug,
          f.pcut,
          f.sopl,
          f.dcut,
          f.dscut,
          f.splen,
          f.splenm,
          f.lotxod,
          f.lobrez,
          f.pshov,
          f.lpshov,
          static_cast<double>(f.dang),
          static_cast<double>(f.nang),
          f.lapply,
          f.sfoto};
}

std::optional<CutFiguresStore::RowFigures> CutFiguresStore::Read(qint64 idZakaz) {
  const vls::RowSet rows =
      m_db.query(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(ColumnList()), {idZakaz});
  if (rows.isEmpty()) return std::nullopt;
  RowFigures out;
  for (int i = 0; i < 19; ++i) {
    const QString name = QString::fromLatin1(CutFigureColumns[i]);
    // A null stays empty instead of becoming 0, so Store also writes a computed 0 over a null.
    if (!rows.isNull(name)) out.values[i] = rows.asDouble(name);
  }
  return out;
}

// The result matters to StoreOrderCut, which passes a part's area on to its ceiling only when
// something was written. A missing order also returns false, before anything is written.
bool CutFiguresStore::Store(qint64 idZakaz, const StoredCutFigures& figures, bool joinedFromParts,
                            const std::optional<QString>& drawingText) {
  vls::Transaction tx(m_db);
  const auto current = Read(idZakaz);
  if (!current) return false;
  const auto values = FigureValues(figures);
  vls::records::Assignments<zakaz::Table> sets;
  for (int i = 0; i < 19; ++i) {
    if (joinedFromParts && PartsKeepColumn(i)) continue;
    // The comparison is exact, without a tolerance. It relies on StoredFigures having rounded the
    // values: 12.34 in the row and 12.34 computed is skipped, 12.35 is written.
    if (current->values[i] && *current->values[i] == values[i]) continue;
    sets.push_back(kFigureSets[i](values[i]));
  }
  orders::OrderStore order(m_db);
  bool wrote = false;
  // With no differences the order store is not called for the figures at all.
  if (!sets.empty()) {
    order.SetCutFigures(idZakaz, sets);
    wrote = true;
  }
  // No text given means bform is left alone, which is not the same as an empty text.
  if (drawingText) {
    const QVariant old = m_db.scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {idZakaz});
    // A null converts to an empty string and would equal an empty new text, so it is tested
    // separately and counts as different.
    if (old.isNull() || old.toString() != *drawingText) {
      order.SetDrawingText(idZakaz, *drawingText);
      wrote = true;
    }
  }
  tx.commit();
  return wrote;
}

// CutOrderRowOf reads each of these columns by name, so a column it needs has to be listed here
// too.
vls::RowSet ReadCutOrderColumns(vls::Database& db, qint64 idZakaz) {
  return db.query(
      QStringLiteral("select id_zakaz, steps, bform, angcurv, mshov, id_faktura, id_client, id_garpun, spayk, partm, "
                     "kusad, kusady, shovshift, sobr, ksobr from zakaz where id_zakaz=?"),
      {idZakaz});
}

// Nulls in either column are left for ReadClientTrim to keep apart from 0: a null lets the general
// default stand, while a 0 replaces it.
vls::RowSet ReadClientTrimColumns(vls::Database& db, qint64 clientServerId) {
  return db.query(QStringLiteral("select sobr, ksobr from client where id_server=?"), {clientServerId});
}

// The ordering settles which row comes first if several share the server id. When nothing is
// returned, ComputeOrderCut lays the strips with a roll width of 100.
std::optional<double> ReadRollWidth(vls::Database& db, qint64 texture) {
  const QVariant width =
      db.scalar(QStringLiteral("select sfakt from faktura where id_server=? order by id_faktura"), {texture});
  if (width.isNull()) return std::nullopt;
  return width.toDouble();
}

}  // namespace vls::cut

namespace vls::drawing {

namespace {

// The query has to select the column that `name` reads. Nothing is returned only when no row
// matches; otherwise the first row decides.
std::optional<QString> FirstName(vls::Database& db, const QString& sql, int key, const records::Column<QString>& name) {
  const vls::RowSet rows = db.query(sql, {key});
  if (rows.isEmpty()) return std::nullopt;
  return name.in(rows);
}

}  // namespace

vls::RowSet ReadDrawingColumns(vls::Database& db, qint64 idZakaz) {
  return db.query(
      QStringLiteral("select id_zakaz, steps, bform, dkoord, qang, drawturn, fpoint, id_color, spayk, kusad, kusady, "
                     "deltaform from zakaz where id_zakaz=?"),
      {idZakaz});
}

// Finds orders by either kind of key; an order matched by both comes back once. At least one list
// must hold a key, because the condition consists of these lists alone.
vls::RowSet ReadPartOrderColumns(vls::Database& db, const QList<qint64>& localKeys, const QList<qint64>& serverIds) {
  QStringList local, server;
  QVariantList params;
  for (const qint64 key : localKeys) {
    local << QStringLiteral("?");
    params << key;
  }
  for (const qint64 id : serverIds) {
    server << QStringLiteral("?");
    params << id;
  }
  // The local keys must come before the server ids here, as they do in the parameters, which are
  // bound by position. Keys 5 and 7 with server id 90 give "id_zakaz in (?,?) or id_server in (?)"
  // with 5, 7, 90. An empty list is left out so that no empty "in ()" arises.
  QStringList where;
  if (!local.isEmpty()) where << QStringLiteral("id_zakaz in (%1)").arg(local.join(u','));
  if (!server.isEmpty()) where << QStringLiteral("id_server in (%1)").arg(server.join(u','));
  return db.query(
      QStringLiteral(
          "select id_zakaz, id_server, status, susad, splen, splenm, sopl, kusad, nik, numzak, numzaks, dvers, "
          "dang, steps, bform, kusady, shovshift, dkoord, pform from zakaz where ") +
          where.join(QStringLiteral(" or ")) + QStringLiteral(" order by id_zakaz"),
      params);
}

vls::RowSet ReadPartOrderNumber(vls::Database& db, qint64 partOrderId) {
  return db.query(QStringLiteral("select id_server, partm, numzak, numzaks from zakaz where id_zakaz=?"),
                  {partOrderId});
}

// A null partm counts as 0 and a null numzaks as empty text, so rows that never had these values
// still match. The other comparisons have no such fallback: a row with a null status or numzak is
// not found.
vls::RowSet ReadCeilingsOfNumber(vls::Database& db, const QVariant& number, const QString& numberText) {
  return db.query(QStringLiteral("select id_zakaz, fpoint, sopl from zakaz where spayk=1 and coalesce(partm,0)=0 and "
                                 "status<>1 and numzak=? and coalesce(numzaks,'')=?"),
                  {number, numberText});
}

std::optional<QString> ReadArtPrintName(vls::Database& db, int idImage) {
  return FirstName(db, QStringLiteral("select filname from vlnimage where status=0 and id_image=?"), idImage,
                   records::vlnimage::filname);
}

// Looks up by the server id, unlike ReadArtPrintName, which goes by id_image; the two keys are not
// interchangeable.
std::optional<QString> ReadApplyName(vls::Database& db, int idServer) {
  return FirstName(db, QStringLiteral("select filname from applyimage where status=0 and id_server=?"), idServer,
                   records::applyimage::filname);
}

}  // namespace vls::drawing
