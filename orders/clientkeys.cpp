/*
 * Chooses between a final and a provisional key for a new client and stores it on the client's
 * row.
 */
#include "orders/clientkeys.h"

#include "orders/orderchangestore.h"
#include "platform/settings.h"

namespace vls::orders {

bool ProvisionalClientKeys(bool serverDatabase, int replication, bool networked) {
  // Each database heeds one setting: `networked` is ignored on the server, `replication` on the
  // local one.
  return serverDatabase ? replication == 1 : networked;
}

bool ProvisionalClientKeys(const Settings& s) {
  return ProvisionalClientKeys(s.SqlServerMode == 1, s.mssql_replication, s.NetDealerMode == 1);
}

int KeyNewClient(Database& db, qint64 idClient, bool provisional) {
  // Client 57 gets -57 when provisional, else 57.
  const int key = int(provisional ? -idClient : idClient);
  OrderChangeStore(db).KeyClient(idClient, key);
  return key;
}

}  // namespace vls::orders
