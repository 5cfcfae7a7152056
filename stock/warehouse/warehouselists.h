#pragma once
// The lists the warehouse window and its batch dialog choose from: stores,
// suppliers, textures, the colours linked to a texture, the harpoon and
// component articles and the units component batches already use. Each
// entry pairs an identifier with the name shown.

#include "stock/warehouse/warehousepages.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
}

namespace vls::stock {

struct ListEntry {
  int id = 0;
  QString name;
  int extra = 0;     // articles: the harpoon type (id_faktura)
  double width = 0;  // textures: the roll width in cm
};

// Live stores by name.
QList<ListEntry> StoreList(vls::Database& db);
// Suppliers: live clients of group 4 with a server identifier, by id_server.
QList<ListEntry> SupplierList(vls::Database& db);
// Live textures by name (id_server, name, width).
QList<ListEntry> TextureList(vls::Database& db);
// The roll width in cm of every texture, live or not: a roll keeps its area
// after its texture leaves the lists.
QHash<int, double> TextureWidths(vls::Database& db);
// Colours of the live links of one texture, by name.
QList<ListEntry> ColourList(vls::Database& db, int texture);
// The live texture-colour links with their colour's name (`id` the texture,
// `extra` the colour), as the database returns them.
QList<ListEntry> FilmLinks(vls::Database& db);
// Live articles of a kind (status 5, id_comp above 0), by name.
QList<ListEntry> ArticleList(vls::Database& db, StockKind kind);
// Units already given to component batches, distinct, in order.
QStringList ComponentUnits(vls::Database& db);

}  // namespace vls::stock
