#include "files/import/orderpictures.h"

#include "files/import/importstore.h"
#include "files/import/importvalue.h"
#include "geometry/recordparser.h"
#include "images/picturestore.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/records/vlnimage.h"
#include "platform/rowset.h"

#include <QBuffer>
#include <QImage>

namespace vls::files::import {

namespace {

constexpr int ImageElementKind = 16;

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

// The picture of a record as JPEG bytes; nothing when the bytes are no picture.
std::optional<QByteArray> PictureAsJpeg(QStringView hex) {
  const QStringView digits = hex.left(hex.size() & ~qsizetype(1));
  const std::optional<QByteArray> bytes = DecodeHexBytes(digits);
  if (!bytes || bytes->isEmpty()) return std::nullopt;
  QImage image;
  if (!image.loadFromData(*bytes)) return std::nullopt;
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90)) return std::nullopt;
  return jpeg;
}

// The local picture of a record: found by its server key or digest, or stored.
std::optional<int> StoreOrderPicture(vls::Database& db, const PictureRecord& record) {
  QVariant found;
  if (record.serverKey > 0) {
    // A key alone may be another database's: a picture made here is numbered
    // by its own key, so another installation's picture 5 is not this one's.
    // It is the file's picture when the digests agree (or one of them has none).
    const vls::RowSet keyed = PicturesUnderServerKey(db, record.serverKey);
    if (!keyed.isEmpty()) {
      const QString md5 = vls::records::vlnimage::md5.in(keyed);
      if (record.digest.isEmpty() || md5.isEmpty() || md5 == record.digest)
        found = vls::records::vlnimage::id_image.value(keyed);
    }
  }
  if (found.isNull() && !record.digest.isEmpty()) {
    if (const std::optional<int> art = vls::images::PictureStore(db).ArtWithDigest(record.digest)) found = *art;
  }
  if (!found.isNull()) return found.toInt();
  const std::optional<QByteArray> jpeg = PictureAsJpeg(record.pictureHex);
  if (!jpeg) return std::nullopt;
  const int id = InsertImportedPicture(db, record.fileName, *jpeg);
  // Painters keep decoded pictures: they read the table anew.
  vls::images::PictureTablesChanged();
  return id;
}

}  // namespace

QList<PictureRecord> ParsePictureRecords(const QString& pictureText, QStringList* skipped) {
  QList<PictureRecord> out;
  const QStringView all(pictureText);
  qsizetype start = 0;
  // What follows the last ";" is no record.
  for (qsizetype end = all.indexOf(u';'); end >= 0; start = end + 1, end = all.indexOf(u';', start)) {
    const QStringView text = all.sliced(start, end - start);
    QList<QStringView> f;
    for (const QStringView field : text.tokenize(u',')) f.append(field);
    std::optional<int> element, image;
    // A picture's name may hold "," ("Кухня, вид 2.jpg"): the fields after it
    // are counted from the end, and the last one is then a whole number.
    const qsizetype extra = f.size() - 6;
    if (extra == 0 || (extra > 0 && WholeNumber(f.back().toString()))) {
      element = WholeNumber(f[0].toString());
      image = WholeNumber(f[1].toString());
    }
    if (!element || !image) {
      if (skipped) skipped->append(text.left(200).toString());
      continue;
    }
    const QStringView name = text.sliced(f[2].data() - text.data(), f[3 + extra].data() - f[2].data() - 1);
    out.append(
        {*element, *image, name.toString(), f[3 + extra].toString(), f[4 + extra], vls::LeadingInt(f[5 + extra])});
  }
  return out;
}

QString RepointImageElements(const QString& drawing, int elementNumber, int localId, int serverValue) {
  QStringList entries;
  SplitBySemicolon(entries, drawing);
  ::RecordParser parser;
  for (QString& entry : entries) {
    if (!entry.trimmed().startsWith(QLatin1String("Form"))) continue;
    int kind = 0, v2 = 0, v3 = 0, v4 = 0, number = 0;
    QString value11;
    const int count = parser.ParseShapeRecordEx(entry, kind, v2, v3, v4, number, value11);
    if (number != elementNumber || kind != ImageElementKind || count < 5) continue;
    QString rewritten = QStringLiteral("Form") + QString::number(number) + QStringLiteral("(16,2,") +
                        QString::number(v3) + u',' + QString::number(v4) + u',';
    for (int i = 0; i < 5; ++i) rewritten += vls::FloatToSqlTextF(parser.RecordValues[size_t(i)], 4, 16) + u',';
    rewritten += QString::number(localId) + QStringLiteral(",,") + QString::number(serverValue) + QStringLiteral(");");
    entry = rewritten;
  }
  return entries.join(QString());
}

PictureImport ImportOrderPictures(vls::Database& db, int orderId, const QString& pictureText) {
  PictureImport out;
  if (pictureText.size() <= 4) return out;
  out.ran = true;
  QStringList skipped;
  const QList<PictureRecord> records = ParsePictureRecords(pictureText, &skipped);
  out.warnings = skipped;
  QString drawing = ImportedOrderDrawing(db, orderId);
  bool changed = false;
  for (const PictureRecord& record : records) {
    const std::optional<int> local = StoreOrderPicture(db, record);
    if (!local) {
      out.warnings.append(record.fileName);
      continue;
    }
    if (*local == record.sourceImageId) continue;
    drawing = RepointImageElements(drawing, record.elementNumber, *local, record.serverKey);
    changed = true;
  }
  if (changed) vls::orders::OrderStore(db).SetImportedDrawing(orderId, drawing);
  return out;
}

}  // namespace vls::files::import
