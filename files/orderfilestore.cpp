/*
 * Reads the order file's side data with one select per call through the shared database reference,
 * keeping nothing between calls, so they may come in any order.
 */
#include "files/orderfilestore.h"

#include "platform/database.h"
#include "platform/records/faktura.h"
#include "platform/records/vlnimage.h"

namespace vls::files {

namespace faktura = vls::records::faktura;
namespace vlnimage = vls::records::vlnimage;

RowSet OrderFileStore::ReplacementClient() const {
  return m_db.query(QStringLiteral("select * from client where id_server=1 order by id_client"));
}

std::optional<OrderFileStore::Texture> OrderFileStore::TextureByServerId(int serverId) const {
  // Several rows may share a service key; sorting makes the pick repeatable: of id_faktura 4 and
  // 9, row 4 is used.
  const RowSet rows = m_db.query(
      QStringLiteral("select name, kpr, sfakt from faktura where id_server=? order by id_faktura"), {serverId});
  // No value, rather than zero figures, tells a missing texture from one whose kpr and sfakt are
  // 0.
  if (rows.isEmpty()) return std::nullopt;
  return Texture{faktura::name.in(rows), faktura::kpr.in(rows), faktura::sfakt.in(rows)};
}

QString OrderFileStore::ColourName(int serverId) const {
  // A missing colour and one with an empty name look the same to the caller.
  return m_db.scalar(QStringLiteral("select name from mcolor where id_server=? order by id_color"), {serverId})
      .toString();
}

QString OrderFileStore::ManagerName(int managerId) const {
  return m_db.scalar(QStringLiteral("select name from movusers where id_man=? order by id_index"), {managerId})
      .toString();
}

std::optional<OrderFileStore::Picture> OrderFileStore::PictureById(qint64 id) const {
  const RowSet rows = m_db.query(
      QStringLiteral("select id_image, filname, md5, fpath, id_server, type, data from vlnimage where id_image=?"),
      {id});
  if (rows.isEmpty()) return std::nullopt;
  // Filled by position: name, md5 and path are all QString, so swapping two would still compile.
  return Picture{vlnimage::id_image.value(rows), vlnimage::filname.in(rows),      vlnimage::md5.in(rows),
                 vlnimage::fpath.in(rows),       vlnimage::id_server.value(rows), vlnimage::type.in(rows),
                 vlnimage::data.value(rows)};
}

RowSet OrderFileStore::Positions(int orderId) const {
  // Rows with equal id_spec come in no fixed order.
  return m_db.query(
      QStringLiteral("select id_index, id_spec, id_comp, typecomp, edizm, Lrezerv, Lisp, Lspisan, sprice, status, "
                     "sopl, Lprezerv, Lotxod, Lobrez, id_fakt, id_col, id_compnm, datespis from speccomp "
                     "where id_zakaz=? order by id_spec"),
      {orderId});
}

}  // namespace vls::files
