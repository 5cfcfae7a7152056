/*
 * Feeds the orders tab's card and its add-order dialog with client, film and group data, leaving
 * the statements to OrderListStore and NewOrderClientKeysSql. The dialog's list works in two
 * stages: Find puts the keys of a search into m_list, and At later turns keys into clients when a
 * row is asked for. RestKeys and TakeKeys extend the list past its first keys, so they act on the
 * search Find ran last.
 */
#include "orders/orderlookups.h"

#include "catalog/datacatalog.h"

#include "orders/orderscontext.h"
#include "orders/orderlistquery.h"
#include "orders/orderliststore.h"
#include "platform/indexorder.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/sqldialect.h"
#include "platform/records/clgroup.h"

#include <algorithm>

namespace vls::orders {

namespace clgroup = vls::records::clgroup;
namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

// Networked, the order row itself is returned and no statement runs; otherwise the client is
// looked up by the server key held in the order's id_client, not by the local id_client.
RowSet ReadCardClient(OrdersContext& ctx, const RowSet& order) {
  if (ctx.networked()) return order;
  return OrderListStore(ctx.db).ClientOfServerId(zakaz::id_client.in(order));
}

// The returned functions keep a pointer to the catalogue, so it must outlive the lookup. An id the
// catalogue lacks gives nullopt, which a caller can tell from a film whose name is empty.
vls::drawing::FilmLookup CatalogueFilms(const CDataCatalog& catalogue) {
  const CDataCatalog* films = &catalogue;
  vls::drawing::FilmLookup lookup;
  lookup.texture = [films](int id) -> std::optional<vls::drawing::PartFilm> {
    const int at = films->IndexOfFactura(id);
    if (at < 0) return std::nullopt;
    const CFactura& f = films->Factura(at);
    return vls::drawing::PartFilm{f.displayname, f.sfakt};
  };
  lookup.colourName = [films](int id) -> std::optional<QString> {
    const int at = films->IndexOfColor(id);
    if (at < 0) return std::nullopt;
    return films->Color(at).name;
  };
  return lookup;
}

int OrderIdOfServerId(Database& db, int serverId) { return OrderListStore(db).OrderIdOfServerId(serverId); }

QList<ClientGroup> LoadClientGroups(Database& db) {
  QList<ClientGroup> out;
  RowSet rows = OrderListStore(db).LiveClientGroups();
  for (rows.first(); !rows.eof(); rows.next()) out << ClientGroup{clgroup::id_clgroup.in(rows), clgroup::name.in(rows)};
  return out;
}

QString NewOrderClientList::KeysSql(const SqlDialect& dialect, const NewOrderClientSearch& search,
                                    QVariantList* params) {
  return NewOrderClientKeysSql(dialect, search, params);
}

void NewOrderClientList::Find(const NewOrderClientSearch& search) {
  QVariantList params;
  const QString sql = KeysSql(DialectOf(m_db), search, &params);
  // Every list comes from its index in its order, which sorts nothing: a
  // sort of the clients a common letter finds went to disk on the server.
  m_list.SetKeys(m_keys.Read(m_db, sql, params, search.text.isEmpty() && search.group == 0, kHeadKeys));
}

// With nothing left to read, the keys are copied from m_list without a statement, so the result
// can go to TakeKeys in either case.
QList<int> NewOrderClientList::RestKeys() {
  if (m_keys.HasRest()) return m_keys.Rest(m_db);
  QList<int> keys;
  for (int i = 0; i < m_list.Count(); ++i) keys << m_list.KeyAt(i);
  return keys;
}

void NewOrderClientList::TakeKeys(QList<int> keys) {
  m_list.SetKeys(std::move(keys));
  m_keys.Clear();
}

// The loader gets the keys of a block and must leave an entry for each. Entries are filed by
// id_client, so the order of the rows read does not matter. For keys 5, 8 and 9 with client 8
// deleted, two rows arrive and the loop after them adds 8 with found false.
const NewOrderClient& NewOrderClientList::At(int row) {
  return m_list.At(row, [this](const QVariantList& keys, QHash<int, NewOrderClient>& into) {
    RowSet rows = OrderListStore(m_db).NewOrderClients(keys);
    for (rows.first(); !rows.eof(); rows.next()) {
      NewOrderClient c{ClientRecord::FromRow(rows), client::id_clgroup.in(rows), client::nik.in(rows)};
      into.insert(c.record.id_client, c);
    }
    // Deleted since the keys were read: shown empty under its key.
    for (const QVariant& key : keys)
      if (!into.contains(key.toInt())) {
        NewOrderClient gone;
        gone.record.id_client = key.toInt();
        gone.found = false;
        into.insert(gone.record.id_client, gone);
      }
  });
}

}  // namespace vls::orders
