#pragma once
// The picture lists the figure dialog's picture and Apply pages choose from:
// the live art pictures (`vlnimage`, in the order of the picture database
// window, so a row keeps its place in both) and the live Apply pictures
// (`applyimage`, by name), each with its keys, its name and what the page
// needs of it (the Apply picture's minimum length and scaling lock).
//
// Main thread; no window.

#include "editor/shapes/figurerecords.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace vls {
class Database;
}

namespace vls::editor::shapes {

struct PictureRow {
  PictureKeys keys;
  QString name;
  double minLength = 0;  // metres; Apply pictures
  int blocksize = 0;     // 1: the strip keeps the picture's proportion
  QString path;          // the art picture's file
  QByteArray data;       // the Apply picture's PNG bytes
};

// Throws vls::DatabaseError.
// `imageOrder` 1 lists by key, any other value by name and then key.
std::vector<PictureRow> ArtPictures(vls::Database& db, int imageOrder);
std::vector<PictureRow> ApplyPictures(vls::Database& db);

// The picture of a row: its file, else its bytes; null when neither reads.
QImage PictureOf(const PictureRow& row);

// Width over height of a picture, fixed with four decimals; empty for a
// picture without height.
QString PictureProportion(const QImage& picture);

}  // namespace vls::editor::shapes
