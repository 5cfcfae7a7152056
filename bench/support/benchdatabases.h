#pragma once

// The databases a benchmark measures on: a new SQLite file in a temporary
// folder and, when VLS_PG_HOST, VLS_PG_PORT, VLS_PG_USER and VLS_PG_DB name a
// server (`eval "$(scripts/pg start)"`), a scratch PostgreSQL database made
// anew for the run and dropped after it.

#include "platform/database.h"

#include <QString>

#include <functional>

namespace vls::bench {

using BackendRun = std::function<void(vls::Database& db, const char* backend)>;

// Runs `run` on an SQLite database named "sqlite", then on the scratch
// PostgreSQL database `scratchName` as "postgres" (skipped with a line on
// standard output when no server is named). Returns the exit code of the
// program: 1 when a database cannot be opened, else 0.
int RunOnBackends(const QString& scratchName, const BackendRun& run);

// The SQLite half alone, on a file of its own; false when it cannot be opened.
bool RunOnSqlite(const QString& connectionName, const char* backend, const BackendRun& run);

// A developer's own database kept from run to run (filled by `run` when new):
// the SQLite file `file`, or the PostgreSQL database `name` on the VLS_PG_*
// server, made there when missing (the name is the developer's own setting,
// never outside input). Each returns the program's exit code: 1 when the
// database cannot be opened, else 0.
int RunOnKeptSqlite(const QString& file, const BackendRun& run);
int RunOnKeptPostgres(const QString& name, const BackendRun& run);

}  // namespace vls::bench
