#pragma once
// Lists of interchangeable textures: the texture-colour links (faktwc rows) of
// list N carry typechange = N (N > 0); a link in no list carries 0 or nothing.
// A list exists while any link, of whatever status, carries its number, so a
// number is never given out twice. Every change marks the changed links for
// upload. A failing statement throws vls::DatabaseError and changes nothing.

#include "platform/rowset.h"

#include <QList>
#include <QString>

class CDataCatalog;

namespace vls {
class Database;
}

namespace catalog {

class TextureLists {
 public:
  explicit TextureLists(vls::Database& db) : m_db(db) {}

  // The list numbers in use, ascending.
  QList<int> Lists();
  // Live links in no list whose texture is live, by texture then colour name
  // (columns id_num, id_faktura, id_color). A non-empty search keeps the links
  // whose "texture-colour" name contains it (any case; an apostrophe in the
  // search stands for a blank).
  vls::RowSet Available(const QString& search = QString());
  // The live links of list N, whatever their texture's state, in the same order.
  vls::RowSet Links(int list);

  // Starts a new list (the largest number so far plus one) with the link; returns its number.
  int CreateList(int id_num);
  void AddToList(int list, int id_num);
  void RemoveFromList(int id_num);
  void DeleteList(int list);

 private:
  vls::Database& m_db;
};

// The name a list shows: the prefix (a text of the text table) and the number.
QString TextureListName(const QString& prefix, int list);
// The name a link shows: the texture's display name, "-", the colour's name;
// empty when either is not in the catalogue.
QString TextureLinkName(const CDataCatalog& catalog, int id_faktura, int id_color);

}  // namespace catalog
