#include "editor/shapes/picturelists.h"

#include "editor/editorstore.h"
#include "images/picturestore.h"
#include "platform/numtext.h"
#include "platform/rowset.h"
#include "platform/records/vlnimage.h"
#include "platform/records/applyimage.h"

#include <QFileInfo>

namespace applyimage = vls::records::applyimage;
namespace vlnimage = vls::records::vlnimage;

namespace vls::editor::shapes {

std::vector<PictureRow> ArtPictures(vls::Database& db, int imageOrder) {
  vls::RowSet rows = vls::editor::EditorStore(db).ArtPictures(imageOrder);
  std::vector<PictureRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    PictureRow row;
    row.keys.image = QString::number(vlnimage::id_image.in(rows));
    row.keys.digest = vlnimage::md5.in(rows).trimmed();
    row.keys.server = QString::number(vls::variantToInt64(vlnimage::id_server.value(rows)));
    row.name = vlnimage::filname.in(rows);
    row.path = vlnimage::fpath.in(rows);
    // A picture kept in the database (type 2) has no file: its bytes give
    // the preview and the proportion the element is drawn with.
    if (vlnimage::type.in(rows) == 2) row.data = vlnimage::data.value(rows).toByteArray();
    out.push_back(row);
  }
  return out;
}

std::vector<PictureRow> ApplyPictures(vls::Database& db) {
  vls::RowSet rows = vls::editor::EditorStore(db).ApplyPictures();
  std::vector<PictureRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    PictureRow row;
    row.keys.server = QString::number(vls::variantToInt64(applyimage::id_server.value(rows)));
    row.name = applyimage::filname.in(rows);
    row.data = applyimage::data.value(rows).toByteArray();
    row.minLength = applyimage::lmin.in(rows);
    row.blocksize = applyimage::blocksize.in(rows);
    out.push_back(row);
  }
  return out;
}

QImage PictureOf(const PictureRow& row) {
  QImage picture;
  if (!row.path.isEmpty() && QFileInfo(row.path).isFile()) picture.load(row.path);
  if (picture.isNull() && !row.data.isEmpty()) picture.loadFromData(row.data);
  return picture;
}

QString PictureProportion(const QImage& picture) {
  if (picture.height() < 1) return QString();
  return vls::FloatToSqlTextF(double(picture.width()) / picture.height(), 4);
}

}  // namespace vls::editor::shapes
