#pragma once

// The steps of the start-up upgrade that follow the creation of the base
// schema (vls::schema::CreateMissing): the rows a new table needs, the fixed
// rows of the client groups and production steps, the counters of sdparam, and
// the repairs of empty values that run at every start.
//
// Each step tests first and writes only what is missing, so on an up-to-date
// database the only changes are that empty client kinds and empty picture
// states become 0. Runs inside the caller's transaction; a failing statement
// throws vls::DatabaseError.

#include "platform/schema/schemabuilder.h"

#include <QSet>
#include <QString>

#include <functional>

namespace vls {
class Database;
class TextTable;
}  // namespace vls

class SchemaUpgrade {
 public:
  // `changes` says which tables and columns the base schema step just made.
  // `texts` (optional) are the interface texts the rows of a new database
  // are named from; without them they get their Russian names.
  SchemaUpgrade(vls::Database& db, const vls::schema::SchemaChanges& changes, const vls::TextTable* texts = nullptr);

  void run();

  // Picture folders under the data folder F: F/images with dealerlogo and art;
  // when F/images itself is new, also textures/floor and textures/wall. A
  // folder that cannot be made leaves its sub-folders out. Returns false when
  // F/images/dealerlogo is missing afterwards.
  static bool CreatePictureFolders(const QString& dataFolder);

 private:
  void fillOneRowTable(const QString& table, bool hasRow);
  void seedCreatedTables();
  // Each adds the seeded rows of its keys that are not `present`.
  void seedClientGroups(const QSet<int>& present);
  void seedProductionSteps(const QSet<int>& present);
  void repairValues();

  // The name of a seeded row: interface text `number`, or `russian`.
  QString seedName(int number, const char16_t* russian) const;

  vls::Database& m_db;
  const vls::schema::SchemaChanges& m_changes;
  const vls::TextTable* m_texts;
};
