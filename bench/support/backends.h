#pragma once

// The two databases a benchmark runs on: a temporary SQLite file, and a
// scratch PostgreSQL database on the server that VLS_PG_HOST, VLS_PG_PORT,
// VLS_PG_USER and VLS_PG_DB name (scripts/pg start), dropped afterwards.

#include <functional>

class QString;

namespace vls {
class Database;
}

namespace vls::bench {

// Runs `run` on a new SQLite file; false (with a message) when it cannot be opened.
bool RunOnSqlite(const QString& connection, const std::function<void(vls::Database&)>& run);
// Runs `run` on the scratch database `scratch` of the test server; without a
// server it prints that PostgreSQL was skipped and returns true.
bool RunOnScratchPostgres(const QString& scratch, const std::function<void(vls::Database&)>& run);

}  // namespace vls::bench
