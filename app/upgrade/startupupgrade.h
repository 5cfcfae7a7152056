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
// On failure nothing in the database has changed and the result names the
// message for the user by its number in the interface text table (errorNumber)
// and the values of its placeholders (errorArgs); the shell words it. A
// database whose schema level is above the program's build (written by a newer
// version) is refused before anything is changed. A schema level that cannot be
// read runs none of the migrations it gates and stays as it is; the result says
// so, and the caller asks the user whether to record the current level
// (RecordSchemaLevel).
// Its statements are in app/upgrade/schemaupgrade.cpp with the upgrade's others.

#include "platform/schema/schemabuilder.h"
#include "app/textids.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vls {
class Database;
class TextTable;
}  // namespace vls

struct StartupUpgradeOptions {
  // Folder of the local data; picture folders and dealer logos live under it.
  // Empty: the file steps are left out.
  QString dataFolder;
  // The program build, kept as the schema level in regpar.data10.
  int buildNumber = 21;
  // The interface texts: the rows a new database starts with (the first
  // store, production site and branch, staff profiles, component types) are
  // named in the interface language. None: their Russian names.
  const vls::TextTable* texts = nullptr;
  // Told how far the upgrade got when it has work (see UpgradeProgress); it
  // reaches 100 once the upgrade is kept. Null: nothing is told.
  vls::schema::UpgradeProgress* progress = nullptr;
};

// Interface texts of the failures.
inline constexpr vls::TextId TextUpgradeDatabaseNotOpen = vls::txt::OrderDatabaseNotOpen;  // no %
inline constexpr vls::TextId TextUpgradeNewerSchema =
    vls::txt::DatabaseLastBroughtUp;                                               // %1 stored level, %2 this build
inline constexpr vls::TextId TextUpgradeFailed = vls::txt::OrderDatabaseCouldNot;  // %1 reason

struct StartupUpgradeResult {
  bool ok = false;
  vls::TextId errorNumber{0};          // set when !ok: text number of what failed, for the user
  QStringList errorArgs;               // the values of its %1, %2, ...
  QString errorText;                   // set when !ok: what failed in the log's words (not shown)
  int dealerCode = 0;                  // regpar.repcode
  bool newerSchema = false;            // refused: the database belongs to a newer version
  bool schemaLevelUnknown = false;     // regpar.data10 could not be read; no gated migration ran
  QString schemaLevelText;             // what data10 held then
  vls::schema::SchemaChanges changes;  // what the base schema step made
};

StartupUpgradeResult RunStartupUpgrade(vls::Database& db, const StartupUpgradeOptions& options);

// Records `buildNumber` as the schema level; false with a reason on failure.
bool RecordSchemaLevel(vls::Database& db, int buildNumber, QString* error);
