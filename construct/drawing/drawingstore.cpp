/*
 * Reads order rows and picture names for the drawing build, one select per call with the values
 * bound to its question marks. The functions hold no state and need no order of calls. Those
 * returning a RowSet pass it on as read, while the two picture lookups go through FirstName, which
 * reduces the result to one optional name.
 */
#include "construct/drawing/drawingstore.h"

#include "platform/database.h"
#include "platform/records/applyimage.h"
#include "platform/records/vlnimage.h"
#include "platform/rowset.h"

#include <QStringList>
#include <QVariantList>

namespace vls::drawing {

namespace {

// The sql must hold one placeholder, for key, and select the column that name reads. No row gives
// nullopt, which keeps a missing picture apart from an empty file name.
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
  // Local keys come first because params was filled in that order: keys 5 and 7 with server id 90
  // give "id_zakaz in (?,?) or id_server in (?)" bound to 5, 7, 90. With both lists empty, "where"
  // would have no condition and the SQL would be invalid.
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

vls::RowSet ReadCeilingsOfNumber(vls::Database& db, const QVariant& number, const QString& numberText) {
  // numzak is compared without coalesce, so a row whose numzak is null does not match.
  return db.query(QStringLiteral("select id_zakaz, fpoint, sopl from zakaz where spayk=1 and coalesce(partm,0)=0 and "
                                 "status<>1 and numzak=? and coalesce(numzaks,'')=?"),
                  {number, numberText});
}

std::optional<QString> ReadArtPrintName(vls::Database& db, int idImage) {
  return FirstName(db, QStringLiteral("select filname from vlnimage where status=0 and id_image=?"), idImage,
                   records::vlnimage::filname);
}

std::optional<QString> ReadApplyName(vls::Database& db, int idServer) {
  return FirstName(db, QStringLiteral("select filname from applyimage where status=0 and id_server=?"), idServer,
                   records::applyimage::filname);
}

}  // namespace vls::drawing
