#pragma once
// Every statement the catalogue keeps its tables with, beside the price list
// (catalog/priceliststore.h): the reads that fill the in-memory catalogue and
// its clients, the rows of the catalogue exchange import, the technology
// links and the lists of interchangeable textures. Each function is one
// statement (or one trip of reads) with every value bound; the callers hold
// the transactions. Failures throw vls::DatabaseError.

#include "catalog/exchangeparser.h"

#include "platform/databaseerror.h"
#include "platform/togetherread.h"
#include "platform/rowset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <vector>

namespace vls {
class Database;
}  // namespace vls

namespace catalog {

class CatalogStore {
 public:
  explicit CatalogStore(vls::Database& db) : m_db(db) {}

  // ---- the in-memory catalogue
  using TakeRows = std::function<void(vls::RowReader&)>;
  // Reads, in one trip, the catalogs (id_index, id_server, status,
  // namecatalog), the colours (id_color, id_server, status, cod, name), the
  // textures (id_faktura, id_server, status, id_basecatalog, sfakt, kpr,
  // price, priced, name) and the texture-colour links (typechange,
  // id_server, id_num, id_faktura, id_color, status), each handed to its
  // taker in that order, then the caller's own reads `alongside`. A failure
  // of one of those is put in `alongsideFailure` (thrown when it is null).
  void ReadCatalogue(TakeRows catalogs, TakeRows colours, TakeRows textures, TakeRows links,
                     std::vector<vls::TogetherRead> alongside, std::exception_ptr* alongsideFailure);
  // The live clients with a server identifier that are not a store
  // (id_client, id_server, status, name, company, ulica, nik), unordered.
  vls::RowReader OfferedClients();

  // ---- the catalogue exchange import
  // Empties the textures' links, the colours, the textures and the catalogs
  // (real deletions, links before what they link).
  void ClearCatalogueTables();
  // The global identifiers the components hold.
  QSet<int> ComponentIds();
  // A line's row: its update columns' values (ExchangeUpdateColumns) for the
  // row of this key, or its insert columns' values (ExchangeInsertColumns).
  void UpdateExchangeRow(ExchangeTable table, QVariantList values, const QVariant& key);
  void InsertExchangeRow(ExchangeTable table, const QVariantList& values);
  // How many rows the table holds.
  int RowCount(ExchangeTable table);

  // ---- technology links (components rows of kind 15 or 16)
  // The live heads of a kind, and the live members of the head with this
  // key, by name (id_index, id_comp, typecomp, numord, namecomp,
  // sprice..sprice4, codok, edizmer, id_faktura, kritost).
  vls::RowSet LinkHeads(int kind, int headStatus);
  vls::RowSet LinkMembers(int kind, int memberStatus, int headKey);
  // The head of a kind whose base element is this id_comp; null when none.
  QVariant LinkHeadOf(int kind, int headStatus, int baseElement);
  // A new head or member row (codok " ", id_comp 0, marked for upload);
  // returns its id_index.
  qint64 InsertLinkHead(int kind, int headStatus, int baseElement, const QVariant& name, const QVariant& unit);
  qint64 InsertLinkMember(int kind, int memberStatus, int headKey, int element, double quantity, double places,
                          const QVariant& name, const QVariant& unit);
  // A member's quantity and decimal places.
  void SetLinkQuantity(qint64 memberIndex, double quantity, double places);
  // Marks the row deleted; marks every row of this status in the link deleted.
  void MarkDeleted(qint64 id_index);
  void MarkLinkRowsDeleted(int memberStatus, int headKey);

  // ---- lists of interchangeable textures (faktwc.typechange)
  // The list numbers in use, ascending.
  QList<int> TextureListNumbers();
  // The live links in no list whose texture is live (id_num, id_faktura,
  // id_color) by texture then colour name; only those whose
  // "texture-colour" name contains `search` (any case) when it is not empty.
  vls::RowSet LinksInNoList(const QString& search);
  // The live links of the list, in the same order.
  vls::RowSet LinksOfList(int list);
  // The largest list number plus one (1 at least), the table held against
  // other writers until the transaction ends.
  int NextTextureList();
  // The link's list number (0: none); every link of a list out of it.
  void SetTextureList(int id_num, int list);
  void EmptyTextureList(int list);

 private:
  vls::RowSet TextureLinkRows(const QString& where, const QVariantList& params);

  vls::Database& m_db;
};

}  // namespace catalog
