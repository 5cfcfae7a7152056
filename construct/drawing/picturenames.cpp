#include "construct/drawing/picturenames.h"

#include "platform/database.h"

namespace vls::drawing {

namespace {
std::optional<QString> FirstName(vls::Database& db, const QString& sql, int key) {
  const vls::RowSet rows = db.query(sql, {key});
  if (rows.isEmpty()) return std::nullopt;
  return rows.asString(QStringLiteral("filname"));
}
}  // namespace

std::optional<QString> DatabasePictureNames::ArtPrintName(int idImage) {
  return FirstName(m_db, QStringLiteral("select filname from vlnimage where status=0 and id_image=?"), idImage);
}

std::optional<QString> DatabasePictureNames::ApplyName(int idServer) {
  return FirstName(m_db, QStringLiteral("select filname from applyimage where status=0 and id_server=?"), idServer);
}

}  // namespace vls::drawing
