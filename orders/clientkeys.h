#pragma once

// The identifier every client row this program makes is known by. Orders,
// invoices and payments point at a client by its `id_server`, so a client
// made here (in the clients window, in the new-order dialog, for an imported
// order) takes one at once, is an ordinary client (`typeclient` 0) and is
// marked for the exchange (`canupdate` 1):
//  - where this database numbers its own rows (the local database, a server
//    database without the cloud replication), its own key;
//  - where the cloud exchange hands out the identifiers, the negative of its
//    own key: a provisional identifier that no server number can equal, so
//    a client downloaded later is never mistaken for it. The upload's
//    write-back replaces it by the server's number and re-points every row
//    that names it. A client below 1 counts as not yet on the server.

#include <QtGlobal>

namespace vls {
class Database;
struct Settings;
}  // namespace vls

namespace vls::orders {

// Whether the identifiers of new clients are provisional (the cloud exchange
// numbers them): on the server database when it is replicated with the cloud
// (ini mssql_replication 1), on the local one in the networked dealer mode.
bool ProvisionalClientKeys(bool serverDatabase, int replication, bool networked);
bool ProvisionalClientKeys(const Settings& settings);

// Gives the client row `idClient` its identifier, the ordinary kind and the
// exchange mark; returns the identifier. Runs in the caller's transaction.
int KeyNewClient(Database& db, qint64 idClient, bool provisional);

}  // namespace vls::orders
