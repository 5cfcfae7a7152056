#pragma once

// What the order file reads besides the order row (which it reads through
// the order store): the client that stands in for the order's own, the
// texture's and colour's names and figures, the manager's name, the pictures
// a drawing shows and the order's stored positions. Every function throws
// vls::DatabaseError when its statement fails.

#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::files {

class OrderFileStore {
 public:
  explicit OrderFileStore(Database& db) : m_db(db) {}

  // The dealer's own client row (service key 1), written in place of the
  // order's client when the settings ask so; empty when there is none.
  RowSet ReplacementClient() const;

  struct Texture {
    QString name;
    double kpr = 0;
    double sfakt = 0;
  };
  // The texture with the service key `serverId`, the first by key.
  std::optional<Texture> TextureByServerId(int serverId) const;
  // The name of the first colour with the service key `serverId`; empty when none.
  QString ColourName(int serverId) const;
  // The name of the first account of the manager `managerId`; empty when none.
  QString ManagerName(int managerId) const;

  struct Picture {
    QVariant id;  // `id_image`
    QString name;
    QString md5;
    QString path;  // the file a picture not kept in its row is read from
    QVariant serverId;
    int type = 0;  // 2: the bytes are kept in the row
    QVariant data;
  };
  std::optional<Picture> PictureById(qint64 id) const;

  // An order's stored positions (`speccomp`) by position key, with the
  // columns the file's positions record carries.
  RowSet Positions(int orderId) const;

 private:
  Database& m_db;
};

}  // namespace vls::files
