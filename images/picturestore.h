#pragma once
// The picture tables: art prints (`vlnimage`) and dealer logos
// (`logoimage`), listed, imported from files, renamed and deleted (softly);
// and the Apply picture catalogue (`applyimage`), listed, extended or
// replaced from files, edited and deleted. Table names come from a fixed
// list, every value is bound, and every import is one transaction whose key
// comes from the insert. Each write tells the picture caches (see
// PictureTablesGeneration) that the tables changed.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace vls {
class Database;
}

namespace vls::images {

enum class PictureTable { Art, Logo };
QString TableName(PictureTable table);
// The order of a picture list: by key for image order 1, otherwise by file
// name (ties by key).
QString PictureListOrderBy(int imageOrder);

// Changes whenever a picture table is written through this module.
quint64 PictureTablesGeneration();
void PictureTablesChanged();

// One live row of the picture list.
struct PictureListRow {
  int id_image = 0;
  QString filname;
  QString md5;
  int type = 0;
  QString fpath;
  int id_server = 0;
  int canupdate = 0;
};

// What an import did: the new row's key, or why nothing was stored.
struct ImportOutcome {
  int id_image = 0;  // 0: nothing stored
  bool undecodable = false;
};

class PictureStore {
 public:
  explicit PictureStore(vls::Database& db) : m_db(db) {}

  // The live rows, by `id_image` when `imageOrder` is 1, else by name and key.
  std::vector<PictureListRow> List(PictureTable table, int imageOrder);
  // The largest key of the table (live and deleted) plus one; 1 when empty.
  int NextId(PictureTable table);
  // Stores the picture of a file as JPEG bytes (at most 500,000 pixels) with
  // its name, digest and `id_server` (its own key). Nothing is stored when
  // the file does not decode.
  ImportOutcome Import(PictureTable table, const QString& path);
  ImportOutcome ImportImage(PictureTable table, const QImage& image, const QString& name);
  // Renames a picture (and marks it changed); an empty name does nothing.
  bool Rename(PictureTable table, int idImage, const QString& name);
  void Delete(PictureTable table, int idImage);
  // The picture of a row: its bytes when `type` is 2, else the file its
  // `fpath` names. A null image when there is none or it does not decode;
  // `hasSource` tells whether the row named any bytes or an existing file.
  QImage Load(PictureTable table, int idImage, bool* hasSource = nullptr);
  // A logo by its reference (its number followed by ".jpg"); null when none.
  QImage LoadLogo(const QString& reference);
  // The image bytes of the live logo picture of this number (`id_server`);
  // empty when none.
  QByteArray LiveLogoData(int number);
  // Whether a live art print has this key.
  bool IsLiveArt(int idImage);
  // The first art print (live or not) with this digest; nothing when none.
  std::optional<int> ArtWithDigest(const QString& digest);

 private:
  vls::Database& m_db;
};

// One Apply picture of the catalogue.
struct ApplyRow {
  int id_image = 0;
  int id_server = 0;
  QString filname;
  QString md5;
  double kl = 0, lmin = 0, deltamin = 0;
  int blocksize = 0;
  int canupdate = 0;
  int updateimage = 0;
};

class ApplyStore {
 public:
  explicit ApplyStore(vls::Database& db) : m_db(db) {}

  // The live rows ordered by article name.
  std::vector<ApplyRow> List();
  std::optional<ApplyRow> Row(int idImage);
  QByteArray Data(int idImage);
  // The picture of the live row with this cloud identifier (the first by
  // key when several have it); empty when none.
  QByteArray DataOfServerId(int idServer);
  // The live row with this cloud identifier that a drawing shows (the first
  // by article name and key) with its picture's bytes: its name, scaling
  // and block size filled in; nothing when none.
  struct Shown {
    ApplyRow row;
    QByteArray data;
  };
  std::optional<Shown> ShownOfServerId(int idServer);
  // A new row from a picture file: its PNG bytes, its article name from the
  // file name, scaling locked, made here (`id_server` 0). The key of the new
  // row; nullopt when the file does not decode.
  std::optional<int> Add(const QString& path);
  // The picture of an existing row replaced from a file; false when the file
  // does not decode.
  bool Replace(int idImage, const QString& path);
  // The edited fields; an empty article name is stored as "0".
  void Save(int idImage, const QString& name, bool blocksize, double kl, double lmin, double deltamin);
  void Delete(int idImage);

 private:
  vls::Database& m_db;
};

}  // namespace vls::images
