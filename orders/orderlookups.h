#pragma once

// What the orders tab's windows read besides the order list and the current
// order: the client shown on the order card, an order found by its server
// key, and the client groups and clients of the add-order dialog.

#include "construct/drawing/multiparts.h"
#include "orders/neworder.h"
#include "orders/orderliststore.h"
#include "platform/indexorder.h"
#include "platform/keyedblocks.h"
#include "platform/rowset.h"

#include <QHash>
#include <QList>
#include <QVariantList>
#include <QString>

class CDataCatalog;

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::orders {

struct OrdersContext;

// The client fields the card shows for an order row: the client base's row
// of the order's client in the local mode (empty when the client is gone),
// the order's own copy in the networked mode.
vls::RowSet ReadCardClient(OrdersContext& ctx, const vls::RowSet& order);

// Texture and colour names from the catalogue, looked up when asked.
vls::drawing::FilmLookup CatalogueFilms(const CDataCatalog& catalogue);

// The first order (`id_zakaz`) whose server key is `serverId`; 0 when none.
int OrderIdOfServerId(vls::Database& db, int serverId);

// A live client group of the add-order dialog.
struct ClientGroup {
  int id = 0;
  QString name;
};
QList<ClientGroup> LoadClientGroups(vls::Database& db);

// A client of the add-order dialog's list, with its group and nick.
// `found` is false for a client deleted since the list read its key: it is
// shown empty and cannot be chosen.
struct NewOrderClient {
  ClientRecord record;
  int group = 0;
  QString nik;
  bool found = true;
};

// What the dialog's client list shows: NewOrderClientSearch (orders/orderliststore.h).

// The add-order dialog's client list as the database gives it: live clients
// that are not store clients, by name. Each change of the search reads the
// keys of the clients found, in the list's order (a large office's base is
// tens of thousands, so the database compares them, not the program after
// reading every client); the rows are read by their keys a block at a time
// as the list shows them. Reads throw vls::DatabaseError.
class NewOrderClientList {
 public:
  explicit NewOrderClientList(vls::Database& db) : m_db(db) {}

  // Reads the keys of the clients `search` finds. Rows read before are kept
  // for the next search (a client's row is the same in every search). A
  // search reads the keys of its first screens alone (kHeadKeys), walking the
  // list's index in its order and stopping there: a typed letter that a
  // third of a large base holds is answered at once; the rest of the keys
  // come when the list is scrolled past them (RestKeys).
  void Find(const NewOrderClientSearch& search);
  // Whether keys of the last search beyond those read are left to read.
  bool HasRest() const { return m_keys.HasRest(); }
  // Every key of the last search, read now; TakeKeys puts them in place of
  // the keys read before, which they begin with unless the base changed.
  QList<int> RestKeys();
  void TakeKeys(QList<int> keys);
  // An empty list (after a failed read), until the next Find.
  void Clear() {
    m_list.Clear();
    m_keys.Clear();
  }
  int Count() const { return m_list.Count(); }
  // `id_client` of a row; the row of a client, -1 when the list lacks it.
  int KeyAt(int row) const { return m_list.KeyAt(row); }
  int RowOf(int id_client) const { return m_list.RowOf(id_client); }
  // The client of a row (0 <= row < Count()), its block read when needed.
  const NewOrderClient& At(int row);

  // The statement of the keys of a search, with its parameters.
  static QString KeysSql(const vls::SqlDialect& dialect, const NewOrderClientSearch& search, QVariantList* params);
  // How many keys a search reads first.
  static constexpr int kHeadKeys = 256;

 private:
  vls::Database& m_db;
  vls::KeyedBlocks<NewOrderClient> m_list;  // by id_client
  vls::SearchKeys m_keys;
};

}  // namespace vls::orders
