#pragma once
// Where the art-print renderer and the picture windows find pictures: by an
// art print's `id_image` or digest, and by an Apply picture's `id_server`.
// Lookups never move any window's current row. The database source keeps the
// decoded pictures and empties its cache whenever a picture table changes
// (PictureTablesGeneration) or on Invalidate(), for the exchange's refresh.

#include "images/picturestore.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::images {

// An Apply picture as the renderer and the apply list need it.
struct ApplyPicture {
  QImage image;  // reduced to about 250,000 pixels; null when the bytes do not decode
  bool hasBytes = false;
  QString filname;
  int id_server = 0;
  double kl = 0, lmin = 0, deltamin = 0;
  int blocksize = 0;
};

// An art print found: its picture, or none when the row has no picture source
// (the placeholder is drawn); `decoded` false when the bytes are no picture.
struct ArtPicture {
  QImage image;
  bool hasSource = false;
};

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // The live art print with that key; nullopt when it is not listed.
  virtual std::optional<ArtPicture> ArtById(int idImage) = 0;
  // The first row with that digest (live or not); nullopt when none.
  virtual std::optional<int> ArtIdByDigest(const QString& digest) = 0;
  // The live Apply picture with that `id_server`; nullopt when none.
  virtual std::optional<ApplyPicture> ApplyByServer(int idServer) = 0;
};

class DatabasePictureSource : public PictureSource {
 public:
  explicit DatabasePictureSource(vls::Database& db) : m_db(db) {}
  std::optional<ArtPicture> ArtById(int idImage) override;
  std::optional<int> ArtIdByDigest(const QString& digest) override;
  std::optional<ApplyPicture> ApplyByServer(int idServer) override;
  void Invalidate();

 private:
  void Follow();
  vls::Database& m_db;
  quint64 m_generation = 0;
  QHash<int, std::optional<ArtPicture>> m_art;
  QHash<QString, std::optional<int>> m_digests;
  QHash<int, std::optional<ApplyPicture>> m_apply;
};

// The source the running program's painters use, set once the order database
// is open (null before).
PictureSource* SharedPictureSource();
void SetSharedPictureSource(PictureSource* source);

}  // namespace vls::images
