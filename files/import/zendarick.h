#pragma once

// The order files of the Zendarick ceiling program (.zdq): a binary file with
// the room's vertex count, texts of the order and its client, the seam's
// vertex pair, the full table of distances between the vertices and the film
// texture's name. The table becomes the measurement records of the order's
// drawing, the pair its seam record; the user picks texture and colour.

#include "files/import/orderfileloader.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace vls::files::import {

// Files of more vertices than this are refused.
inline constexpr int ZendarickMaxVertices = 1000;

struct ZendarickFile {
  int lastVertex = 0;  // N: the vertices are 0 to N
  QString orderNumber;
  QString note;
  QString company;
  QString nick;
  QString street;
  int seamA = 0;
  int seamB = 0;
  std::vector<float> distances;  // (N+1) x (N+1), row by row
  QString textureName;

  float Distance(int row, int column) const { return distances[std::size_t(row) * (lastVertex + 1) + column]; }
};

// Reads the file; nothing when a field does not lie inside the bytes (only
// the texture name may end early at the end of the file), when the vertex
// count is negative or above ZendarickMaxVertices.
std::optional<ZendarickFile> ReadZendarickFile(QByteArrayView bytes);

// The number of the vertex pair (a, b) in the seam record's numbering of a
// room with vertices 0 to n: the sides, the closing side (0, n), then every
// pair two or more apart; 0 for a pair that is none of them.
int ZendarickSeamPair(int n, int a, int b);

// "Last=<N+1>;", one record per measured distance (the entry in metres, 4
// decimals) and the seam record.
QString ZendarickDrawingText(const ZendarickFile& file);

// The 52 values of the order, after the texture and colour choices; nothing
// when the user chose none.
std::optional<ImportValueLines> ZendarickOrderValues(ImportContext& ctx, const ZendarickFile& file);

// The reader of .zdq files. An unreadable file and a choice not made both
// end the import with the data error message.
ImportReader MakeZendarickImportReader();

}  // namespace vls::files::import
