#pragma once

// How a new row of the clients' tables gets its identifier.
// Its statements are in clients/clientstore.cpp with the subsystem's others.

#include "clients/admincontext.h"

#include <QtGlobal>

namespace vls::clients {

// The identifier of the row just inserted into `table` (key column
// `keyColumn` = `key`): its own key, or the highest identifier plus 1 where
// the server numbers rows itself. Only that row is written; on PostgreSQL the
// number is taken under a lock that the caller's transaction holds until it
// commits, so two workstations never take the same. `table` and the columns
// are names of this program, never outside input.
int AssignIdentifier(const AdminContext& ctx, const char* table, const char* idColumn, const char* keyColumn,
                     qint64 key);

}  // namespace vls::clients
