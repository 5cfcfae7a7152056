/*
 * Moves each live client's logo picture into the logo folder as a numbered JPEG and points the
 * client row at the new name. A picture that cannot be read or saved is passed over before any row
 * is written for it.
 */
#include "app/upgrade/logoimport.h"

#include "platform/database.h"
#include "platform/records/client.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cmath>

namespace client = vls::records::client;

namespace {

constexpr qint64 kMaxLogoPixels = 500000;
constexpr int kJpegQuality = 90;

}  // namespace

// Dividing both sides by the root of pixels/500000 keeps the proportions. For 2000x1000, 2000000 *
// 0.000002 is 4, k is 2 and the result is 1000x500. The factor is 1/kMaxLogoPixels, so the two
// must change together.
QSize DealerLogoSize(QSize size) {
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixels < kMaxLogoPixels) return size;
  const double k = std::sqrt(double(pixels) * 0.000002);
  return {int(size.width() / k), int(size.height() / k)};
}

int ImportDealerLogos(vls::Database& db, const QString& dataFolder) {
  if (dataFolder.isEmpty()) return 0;
  const QDir logoFolder(QDir(dataFolder).filePath(QStringLiteral("images/dealerlogo")));
  if (!logoFolder.exists()) return 0;

  int moved = 0;
  const vls::RowSet clients =
      db.query(QStringLiteral("select id_client,datalogo from client where status=0 and datalogo>' '"));
  for (int row = 0; row < clients.recordCount(); ++row) {
    const QString path = client::datalogo.valueAt(clients, row).toString();
    if (!QFileInfo(path).isFile()) continue;
    QImage picture(path);
    if (picture.isNull()) continue;
    const QSize size = DealerLogoSize(picture.size());
    if (size != picture.size()) picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Asked again for each picture, because the row inserted for the one before can raise the
    // maximum.
    const int id = vls::variantToInt(db.scalar(QStringLiteral("select max(id_image) from logoimage"))) + 1;
    const QString fileName = QString::number(id) + QStringLiteral(".jpg");
    if (!picture.convertToFormat(QImage::Format_RGB32).save(logoFolder.filePath(fileName), "JPG", kJpegQuality))
      continue;
    // Rows are written only after the file is saved, so neither table names a picture that failed
    // to save.
    db.exec(QStringLiteral("insert into logoimage(id_server,fpath,status,canupdate) values(?,?,0,1)"), {id, fileName});
    db.exec(QStringLiteral("update client set canupdate=1,datalogo=? where id_client=?"),
            {fileName, client::id_client.valueAt(clients, row)});
    ++moved;
  }
  return moved;
}
