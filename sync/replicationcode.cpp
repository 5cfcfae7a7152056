/*
 * Each call forwards to a temporary SyncStore, which holds the statements and the transaction.
 */
#include "sync/replicationcode.h"

#include "sync/syncstore.h"

namespace vls::sync {

std::optional<qint64> ReadReplicationCode(Database& db) { return SyncStore(db).ReplicationCode(); }

void WriteReplicationCode(Database& db, qint64 code) { SyncStore(db).SetReplicationCode(code); }

}  // namespace vls::sync
