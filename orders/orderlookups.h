#pragma once

// What the orders tab's windows read besides the order list and the current
// order: the client shown on the order card, an order found by its server
// key, and the client groups and clients of the add-order dialog.

#include "construct/drawing/multiparts.h"
#include "orders/neworder.h"
#include "platform/rowset.h"

#include <QList>
#include <QString>

class CDataCatalog;

namespace vls {
class Database;
}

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
struct NewOrderClient {
  ClientRecord record;
  int group = 0;
  QString nik;
};
QList<NewOrderClient> LoadNewOrderClients(vls::Database& db);

// Whether the dialog's client search finds the client: its name matches the
// typed text by the client search mode (`type_search`: 0 the text anywhere,
// 1 at the start, 2 the whole name), letter case aside and the text taken
// literally; with the street search on (`adres_serach` 1) a matching street
// finds it too, and so does its nick. An empty text finds every client.
bool ClientFoundBySearch(const NewOrderClient& client, const QString& text, int searchMode, bool streetSearch);

}  // namespace vls::orders
