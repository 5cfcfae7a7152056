#pragma once

// The pictures an order file carries for the image elements of its drawing:
// each is found in the picture table (by its server key, else by its digest)
// or decoded and stored there as JPEG, and the image elements that showed the
// writer's picture are pointed at the local one.
//
// The picture list is a run of records "element,image,name,digest,hex,server;"
// (element number, the writer's id_image, the picture's name, its digest, its
// bytes as two hexadecimal digits each, its server key). A record that is not
// six such fields, or whose bytes are no picture, is skipped with a warning.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vls {
class Database;
}

namespace vls::files::import {

struct PictureRecord {
  int elementNumber = 0;
  int sourceImageId = 0;
  QString fileName;
  QString digest;
  // The picture's digits, inside the picture list they were read from: a
  // picture list can be tens of megabytes, and is never copied.
  QStringView pictureHex;
  int serverKey = 0;
};

// The records of a picture list; `skipped` receives the malformed ones as
// written. Text after the last ";" is no record. The records point into
// `pictureText`, which must outlive them.
QList<PictureRecord> ParsePictureRecords(const QString& pictureText, QStringList* skipped);

// The drawing text with every image element (kind 16) numbered
// `elementNumber` pointing at picture `localId` with server key `serverValue`.
QString RepointImageElements(const QString& drawing, int elementNumber, int localId, int serverValue);

struct PictureImport {
  bool ran = false;      // the list held records to walk
  QStringList warnings;  // records skipped
};

// Stores the pictures of `pictureText` for order `orderId` and rewrites its
// drawing text; inside the caller's transaction. A list of four characters
// or fewer is no list.
PictureImport ImportOrderPictures(vls::Database& db, int orderId, const QString& pictureText);

}  // namespace vls::files::import
