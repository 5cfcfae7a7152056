#pragma once

// The database's replication code (`regpar.repcode`): the number the upload
// stamps into every order it queues. The settings window shows and edits it;
// the upload command refuses to run without a positive one.

#include <QtGlobal>

#include <optional>

namespace vls {
class Database;
}

namespace vls::sync {

// The stored code; nothing when the table has no row or the row no code.
// Throws vls::DatabaseError when the statement fails (a database without
// the table).
std::optional<qint64> ReadReplicationCode(vls::Database& db);
// Stores the code: into the row there is, or a new row when the table has
// none, in one transaction.
void WriteReplicationCode(vls::Database& db, qint64 code);

}  // namespace vls::sync
