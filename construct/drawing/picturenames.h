#pragma once
// Names of the pictures that picture elements of a drawing show: art-print
// pictures (table vlnimage, by id_image) and apply pictures (table
// applyimage, by id_server), live rows only.

#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::drawing {

class PictureNames {
 public:
  virtual ~PictureNames() = default;
  // The file name of a live picture (empty when its name is null); nothing
  // when no live picture has that key.
  virtual std::optional<QString> ArtPrintName(int idImage) = 0;
  virtual std::optional<QString> ApplyName(int idServer) = 0;
};

// Looks the names up in the picture database. Statement failures throw
// vls::DatabaseError.
class DatabasePictureNames : public PictureNames {
 public:
  explicit DatabasePictureNames(vls::Database& db) : m_db(db) {}
  std::optional<QString> ArtPrintName(int idImage) override;
  std::optional<QString> ApplyName(int idServer) override;

 private:
  vls::Database& m_db;
};

}  // namespace vls::drawing
