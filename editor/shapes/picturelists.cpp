#include "editor/shapes/picturelists.h"

#include "images/picturestore.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QFileInfo>

namespace vls::editor::shapes {

std::vector<PictureRow> ArtPictures(vls::Database& db, int imageOrder) {
  vls::RowSet rows = db.query(
      QStringLiteral("select id_image,filname,md5,type,fpath,id_server,canupdate,data from vlnimage where status=0") +
      vls::images::PictureListOrderBy(imageOrder));
  std::vector<PictureRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    PictureRow row;
    row.keys.image = QString::number(rows.asInt64(QStringLiteral("id_image")));
    row.keys.digest = rows.asString(QStringLiteral("md5")).trimmed();
    row.keys.server = QString::number(rows.asInt64(QStringLiteral("id_server")));
    row.name = rows.asString(QStringLiteral("filname"));
    row.path = rows.asString(QStringLiteral("fpath"));
    // A picture kept in the database (type 2) has no file: its bytes give
    // the preview and the proportion the element is drawn with.
    if (rows.asInt(QStringLiteral("type")) == 2) row.data = rows.value(QStringLiteral("data")).toByteArray();
    out.push_back(row);
  }
  return out;
}

std::vector<PictureRow> ApplyPictures(vls::Database& db) {
  vls::RowSet rows = db.query(
      QStringLiteral("select id_server,filname,data,lmin,blocksize from applyimage where status=0 order by filname"));
  std::vector<PictureRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    PictureRow row;
    row.keys.server = QString::number(rows.asInt64(QStringLiteral("id_server")));
    row.name = rows.asString(QStringLiteral("filname"));
    row.data = rows.value(QStringLiteral("data")).toByteArray();
    row.minLength = rows.asDouble(QStringLiteral("lmin"));
    row.blocksize = rows.asInt(QStringLiteral("blocksize"));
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
