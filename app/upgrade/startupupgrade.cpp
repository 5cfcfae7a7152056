#include "app/upgrade/startupupgrade.h"

#include "app/upgrade/schemaupgrade.h"
#include "app/upgrade/settingsschema.h"
#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "platform/transaction.h"

#include <exception>
#include <optional>

namespace {

// Key of the PostgreSQL advisory lock that lets one workstation at a time
// upgrade a shared database; the others wait and then find everything done.
constexpr qint64 kUpgradeLockKey = 0x564c5355;  // "VLSU"

}  // namespace

StartupUpgradeResult RunStartupUpgrade(vls::Database& db, const StartupUpgradeOptions& options) {
  StartupUpgradeResult result;
  if (!db.isOpen()) {
    result.errorNumber = TextUpgradeDatabaseNotOpen;
    result.errorText = QStringLiteral("the order database is not open");
    return result;
  }
  if (!options.dataFolder.isEmpty()) SchemaUpgrade::CreatePictureFolders(options.dataFolder);
  try {
    vls::Transaction tx(db);
    // PostgreSQL keeps no stamp of its schema, so the check below reads the
    // whole catalogue on every start: it is read once, for the stored level
    // too. (An SQLite file's stamp spares the check's reading.) It goes with
    // the lock, in one trip: the server reads it once the lock is held.
    std::optional<vls::schema::SchemaSnapshot> schema;
    if (db.dialect().isPostgres()) {
      schema.emplace();
      db.readTogether(
          {{QStringLiteral("select pg_advisory_xact_lock(%1)").arg(kUpgradeLockKey), [](vls::RowReader&) {}},
           vls::schema::SchemaSnapshot::Reading(db.dialect(), *schema)});
    }
    const vls::schema::SchemaSnapshot* current = schema ? &*schema : nullptr;
    const std::optional<QString> stored = SettingsSchemaAdditions::StoredLevelText(db, current);
    const std::optional<int> level = stored ? SettingsSchemaAdditions::LevelOf(*stored) : std::nullopt;
    if (level && *level > options.buildNumber) {
      result.newerSchema = true;
      result.errorNumber = TextUpgradeNewerSchema;
      result.errorArgs = {*stored, QString::number(options.buildNumber)};
      result.errorText =
          QStringLiteral("schema level %1 is newer than this build's %2").arg(*stored).arg(options.buildNumber);
      return result;  // the transaction ends without a change
    }
    result.changes = vls::schema::CreateMissing(db, current, options.progress);
    SchemaUpgrade(db, result.changes, options.texts).run();
    SettingsSchemaAdditions additions(db, result.changes, options.buildNumber, options.dataFolder);
    result.dealerCode = additions.run();
    result.schemaLevelUnknown = additions.levelUnknown();
    result.schemaLevelText = additions.levelText();
    tx.commit();
    if (options.progress) options.progress->finish();
    result.ok = true;
  } catch (const std::exception& e) {
    result = StartupUpgradeResult();
    result.errorNumber = TextUpgradeFailed;
    result.errorText = QString::fromUtf8(e.what());
    result.errorArgs = {result.errorText};
  }
  return result;
}

bool RecordSchemaLevel(vls::Database& db, int buildNumber, QString* error) {
  try {
    vls::Transaction tx(db);
    SettingsSchemaAdditions::RecordLevel(db, buildNumber);
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
}
