#include "orders/clientkeys.h"

#include "platform/settings.h"

namespace vls::orders {

bool ProvisionalClientKeys(bool serverDatabase, int replication, bool networked) {
  return serverDatabase ? replication == 1 : networked;
}

bool ProvisionalClientKeys(const Settings& s) {
  return ProvisionalClientKeys(s.SqlServerMode == 1, s.mssql_replication, s.NetDealerMode == 1);
}

int KeyNewClient(Database& db, qint64 idClient, bool provisional) {
  const int key = int(provisional ? -idClient : idClient);
  db.exec(QStringLiteral("update client set id_server=?,typeclient=0,canupdate=1 where id_client=?"), {key, idClient});
  return key;
}

}  // namespace vls::orders
