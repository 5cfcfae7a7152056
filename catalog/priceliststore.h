#pragma once
// The statements of the price list (catalog/pricelist.h) and its pages
// (catalog/pricepages.h) that are not a write of one row by its key, which
// they make through the typed columns (platform/schema/rowwrite.h): the
// reads of the pages and of an item's stored facts, and the writes of the
// rows an item shares its identifier with. Every value is bound; a search
// reaches SQL only as a bound pattern. Failures throw vls::DatabaseError.
// Its statements are in catalog/catalogstore.cpp with the subsystem's others.

#include "platform/rowset.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
}

namespace catalog {

// Which components rows a page lists.
struct PriceItemFilter {
  std::optional<int> componentType;  // typecompl
  std::optional<int> kind;           // typecomp; none: every kind
  int status = 0;
  bool allButStatus = false;  // every status but `status`
  QString search;             // names that contain it (any case); empty: every name
  bool bySortKey = false;     // by numord (a row without one first), else by name
};

class PriceListStore {
 public:
  explicit PriceListStore(vls::Database& db) : m_db(db) {}

  // ---- reads
  // The components rows of the filter (id_index, id_comp, typecomp, numord,
  // namecomp, sprice..sprice4, codok, edizmer, id_faktura, kritost,
  // typecompl, sprice11..sprice15), then by id_index.
  vls::RowSet Items(const PriceItemFilter& filter);
  // The live textures (id_faktura, id_server, name, price, priced, codok,
  // kritost, sprice11..sprice15) by name; only those whose name contains
  // `search` (any case) when it is not empty.
  vls::RowSet LiveTextures(const QString& search);
  // The live component types (id_typecompl, nametype) in their list order.
  vls::RowSet LiveComponentTypes();
  // The item's typecomp, id_comp, numord and sprice4; and its namecomp,
  // codok and edizmer; no row when there is none.
  vls::RowSet ItemFacts(qint64 id_index);
  vls::RowSet ItemNaming(qint64 id_index);
  // The retail prices of the live textures (id_faktura, price) and of the
  // items of a kind and status (id_index, sprice).
  vls::RowSet LiveTexturePrices();
  vls::RowSet ItemRetailPrices(int kind, int status);
  // The largest code (sprice4) of a kind, null when it has none, the table
  // held against other writers until the transaction ends.
  QVariant HighestCode(int kind);

  // ---- writes of the rows an item shares its identifier with
  // The stock batches of an article take its name, code and unit.
  void RenameBatches(int id_comp, const QVariant& name, const QVariant& code, const QVariant& unit);
  // The link heads (of kind 15 or 16) whose base element is the article take its name and unit.
  void RenameLinkHeads(int id_comp, const QVariant& name, const QVariant& unit, int headStatus);
  // Every components row of the identifier, every texture row of the
  // identifier, marked for upload.
  void MarkItemForUpload(int id_comp);
  void MarkTextureForUpload(int id_server);
  // The texture's colour links marked deleted.
  void MarkTextureLinksDeleted(int id_server);
  // The clients' own prices of the item of a kind removed.
  void RemoveClientPrices(int kind, int id_comp);
  // Every marked components row without a global identifier takes its id_index.
  void NumberNewItems();

 private:
  vls::Database& m_db;
};

}  // namespace catalog
