#pragma once

// The two databases a benchmark measures on: a temporary SQLite file, then,
// when VLS_PG_HOST and friends name a server (scripts/pg start), a scratch
// PostgreSQL database made for the run and dropped after it.

#include <QString>

#include <functional>

namespace vls {
class Database;
}

namespace vls::bench {

// Runs `run` on each database with its backend's name ("sqlite", "postgres");
// the process exit code (1 when a database cannot be opened).
int RunOnBothBackends(const QString& scratchName, const std::function<void(Database&, const char* backend)>& run);

}  // namespace vls::bench
