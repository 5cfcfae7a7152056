#include "construct/drawing/picturenames.h"

#include "platform/database.h"
#include "platform/records/applyimage.h"
#include "platform/records/vlnimage.h"

namespace applyimage = vls::records::applyimage;
namespace vlnimage = vls::records::vlnimage;

namespace vls::drawing {

namespace {
std::optional<QString> FirstName(vls::Database& db, const QString& sql, int key, const records::Column<QString>& name) {
  const vls::RowSet rows = db.query(sql, {key});
  if (rows.isEmpty()) return std::nullopt;
  return name.in(rows);
}
}  // namespace

std::optional<QString> DatabasePictureNames::ArtPrintName(int idImage) {
  return FirstName(m_db, QStringLiteral("select filname from vlnimage where status=0 and id_image=?"), idImage,
                   vlnimage::filname);
}

std::optional<QString> DatabasePictureNames::ApplyName(int idServer) {
  return FirstName(m_db, QStringLiteral("select filname from applyimage where status=0 and id_server=?"), idServer,
                   applyimage::filname);
}

}  // namespace vls::drawing
