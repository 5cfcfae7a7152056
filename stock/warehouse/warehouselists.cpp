/*
 * Reads the choice lists from the database, nearly all with fixed select statements. Statements
 * that yield entries alias their columns to the shared names id, name, extra and width, so one
 * reader can serve different tables. Stores come ready from LiveStores, while widths and units are
 * read through the record columns. Nothing is cached, so each call queries again.
 */
#include "stock/warehouse/warehouselists.h"

#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/records/faktura.h"
#include "stock/stores.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;

namespace {

// The names every list statement gives its columns: an entry's key and name,
// and where a list has them, its extra key and its width.
constexpr records::Column<int> kEntryId{u"id"};
constexpr records::Column<QString> kEntryName{u"name"};
constexpr records::Column<int> kEntryExtra{u"extra"};
constexpr records::Column<double> kEntryWidth{u"width"};

// Extra and width are optional: a statement that doesn't select them leaves the entry's defaults
// of 0. A mistyped alias for either would therefore give zeros silently.
QList<ListEntry> Read(Database& db, const QString& sql, const QVariantList& params = {}) {
  RowSet rows = db.query(sql, params);
  QList<ListEntry> list;
  for (rows.first(); !rows.eof(); rows.next()) {
    ListEntry e;
    e.id = kEntryId.in(rows);
    e.name = kEntryName.in(rows);
    if (rows.hasField(kEntryExtra.name())) e.extra = kEntryExtra.in(rows);
    if (rows.hasField(kEntryWidth.name())) e.width = kEntryWidth.in(rows);
    list << e;
  }
  return list;
}

}  // namespace

QList<ListEntry> StoreList(Database& db) {
  QList<ListEntry> list;
  for (const StoreRow& store : LiveStores(db, StoreTies::ByKey)) list.append({store.id_sclad, store.namesclad});
  return list;
}

QList<ListEntry> SupplierList(Database& db) {
  return Read(db, QStringLiteral("select id_server as id, company as name from client where id_clgroup=4 and "
                                 "status=0 and id_server<>0 order by id_client"));
}

QList<ListEntry> TextureList(Database& db) {
  return Read(db, QStringLiteral("select id_server as id, name, sfakt as width from faktura where status=0 "
                                 "order by name, id_server"));
}

// If an id_server occurs twice, the row read last sets the width, as insert replaces the earlier
// value.
QHash<int, double> TextureWidths(Database& db) {
  RowSet rows = db.query(QStringLiteral("select id_server, sfakt from faktura"));
  QHash<int, double> widths;
  for (rows.first(); !rows.eof(); rows.next()) widths.insert(faktura::id_server.in(rows), faktura::sfakt.in(rows));
  return widths;
}

// The status test covers the link, not the colour, and the inner join drops a link whose colour
// has no mcolor row.
QList<ListEntry> ColourList(Database& db, int texture) {
  return Read(db,
              QStringLiteral("select faktwc.id_color as id, mcolor.name as name from faktwc inner join mcolor on "
                             "mcolor.id_server=faktwc.id_color and faktwc.status=0 where faktwc.id_faktura=? "
                             "order by mcolor.name"),
              {texture});
}

QList<ListEntry> FilmLinks(Database& db) {
  return Read(db, QStringLiteral("select faktwc.id_faktura as id, mcolor.name as name, faktwc.id_color as extra "
                                 "from faktwc inner join mcolor on mcolor.id_server=faktwc.id_color "
                                 "where faktwc.status=0"));
}

// The enum's number is bound as typecomp, so Harpoon reads rows with 2 and Component rows with 3;
// renumbering StockKind would change what is listed.
QList<ListEntry> ArticleList(Database& db, StockKind kind) {
  return Read(db,
              QStringLiteral("select id_comp as id, namecomp as name, id_faktura as extra from components "
                             "where status=5 and id_comp>0 and typecomp=? order by namecomp, id_comp"),
              {int(kind)});
}

// Batches and articles share the components table: status 0 here picks batches, where the article
// list takes status 5.
QStringList ComponentUnits(Database& db) {
  RowSet rows =
      db.query(QStringLiteral("select distinct edizmer from components where typecomp=3 and status=0 "
                              "and edizmer is not null order by edizmer"));
  QStringList units;
  for (rows.first(); !rows.eof(); rows.next()) units << components::edizmer.in(rows);
  return units;
}

}  // namespace vls::stock
