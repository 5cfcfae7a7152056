#pragma once

// The schema work of the settings stage of the start-up: the dealer code of the
// database, the schema level in regpar.data10 with the one-time migrations it
// gates, the repair of logo states, and the first values of the per-client
// trimmings columns.
//
// The schema level is written only after the migrations it gates have
// succeeded, in the same transaction: a migration that fails leaves the level
// where it was, so the next start tries it again. A level that cannot be read
// (no row, empty, not a number) is unknown: no migration runs on it and the
// level stays as it is, for the caller to ask about. Runs inside the caller's
// transaction; a failing statement throws vls::DatabaseError.
//
// A database whose level is above the program's was written by a newer
// version; the start-up upgrade refuses it before changing anything.
// Its statements are in app/upgrade/schemaupgrade.cpp with the upgrade's others.

#include "platform/schema/schemabuilder.h"

#include <QString>

#include <optional>

namespace vls {
class Database;
}

class SettingsSchemaAdditions {
 public:
  // `changes` says which tables and columns the base schema step just made;
  // `buildNumber` is the program build written as the schema level;
  // `dataFolder` holds images/dealerlogo for the dealer-logo migration.
  SettingsSchemaAdditions(vls::Database& db, const vls::schema::SchemaChanges& changes, int buildNumber,
                          const QString& dataFolder);

  // Returns the dealer code of the database (regpar.repcode, 0 when none).
  int run();

  // The schema level a text holds: decimal digits, blanks around them allowed;
  // nothing for an empty or non-numeric text. More digits than an int holds
  // read as a level above every program's.
  static std::optional<int> LevelOf(const QString& text);

  // The schema level stored in the database: nothing when regpar, its column
  // data10 or its row is missing; otherwise the stored text (possibly empty).
  // `schema`, when given, is the database's catalogue as just read.
  static std::optional<QString> StoredLevelText(vls::Database& db, const vls::schema::SchemaSnapshot* schema = nullptr);

  // Writes `buildNumber` as the schema level (a row is made when none exists).
  static void RecordLevel(vls::Database& db, int buildNumber);

  // After run(): the level was unreadable and no gated migration ran.
  bool levelUnknown() const { return m_levelUnknown; }
  QString levelText() const { return m_levelText; }

 private:
  // `text`: the level stored in the parameter row.
  void upgradeSchemaLevel(const QString& text);
  void repairLogoStates();
  void seedClientTrimmings();

  vls::Database& m_db;
  const vls::schema::SchemaChanges& m_changes;
  int m_buildNumber;
  QString m_dataFolder;
  bool m_levelUnknown = false;
  QString m_levelText;
};
