#pragma once

// The schema work of the settings stage of the start-up: the dealer code of the
// database, the schema level in regpar.data10 with the one-time migrations it
// gates, the repair of logo states, and the first values of the per-client
// trimmings columns.
//
// The schema level is written only after the migrations it gates have
// succeeded, in the same transaction: a migration that fails leaves the level
// where it was, so the next start tries it again. Runs inside the caller's
// transaction; a failing statement throws vls::DatabaseError.

#include "platform/schema/schemabuilder.h"

#include <QString>

namespace vls {
class Database;
}

class SettingsSchemaAdditions {
 public:
  // `changes` says which tables and columns the base schema step just made;
  // `buildNumber` is the program build written as the schema level;
  // `dataFolder` holds images/dealerlogo for the dealer-logo migration.
  SettingsSchemaAdditions(vls::Database& db, const vls::schema::SchemaChanges& changes,
                          int buildNumber, const QString& dataFolder);

  // Returns the dealer code of the database (regpar.repcode, 0 when none).
  int run();

  // The leading decimal integer of a schema-level text; 0 without digits.
  static int LevelOf(const QString& text);

 private:
  void upgradeSchemaLevel();
  void repairLogoStates();
  void seedClientTrimmings();

  vls::Database& m_db;
  const vls::schema::SchemaChanges& m_changes;
  int m_buildNumber;
  QString m_dataFolder;
};
