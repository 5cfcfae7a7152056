#pragma once

// The start-up upgrade of the order database, run once per start after the
// connection is open and before anything reads the database (the main window's
// RestructData and the schema work of its settings stage call this).
//
// In one transaction it creates every missing table and column of the base
// schema and its indexes, writes the rows a new or older database lacks, the
// sdparam counters and the schema level, runs the one-time migrations the level
// gates, and repairs empty values; then it returns the dealer code. Running it
// twice changes nothing the second time; on an older database it adds only
// what is missing. On PostgreSQL concurrent starts take turns.
//
// Before the database work it makes the picture folders under the data folder.
// On failure nothing in the database has changed and errorText says why.

#include "platform/schema/schemabuilder.h"

#include <QString>

namespace vls {
class Database;
}

struct StartupUpgradeOptions {
  // Folder of the local data; picture folders and dealer logos live under it.
  // Empty: the file steps are left out.
  QString dataFolder;
  // The program build, kept as the schema level in regpar.data10.
  int buildNumber = 21;
};

struct StartupUpgradeResult {
  bool ok = false;
  QString errorText;   // set when !ok: what failed, for the user
  int dealerCode = 0;  // regpar.repcode
  vls::schema::SchemaChanges changes;  // what the base schema step made
};

StartupUpgradeResult RunStartupUpgrade(vls::Database& db, const StartupUpgradeOptions& options);
