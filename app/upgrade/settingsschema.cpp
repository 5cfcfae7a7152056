#include "app/upgrade/settingsschema.h"

#include "app/upgrade/logoimport.h"
#include "platform/database.h"
#include "platform/records/regpar.h"

#include <limits>

namespace regpar = vls::records::regpar;

using vls::schema::FindTable;

namespace {

// Schema levels below which a migration runs.
constexpr int kLevelNumberText = 14;  // order numbers as text, 50 characters
constexpr int kLevelLogoFiles = 18;   // dealer logos from files named in client rows

// Per-client trimmings: unpaid area in m² and paid share of the rest in percent.
constexpr double kClientTrimArea = 1.5;
constexpr double kClientTrimSharePercent = 50;

}  // namespace

SettingsSchemaAdditions::SettingsSchemaAdditions(vls::Database& db, const vls::schema::SchemaChanges& changes,
                                                 int buildNumber, const QString& dataFolder)
    : m_db(db), m_changes(changes), m_buildNumber(buildNumber), m_dataFolder(dataFolder) {}

std::optional<int> SettingsSchemaAdditions::LevelOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  // More digits than an int holds: far above every level.
  return t.size() > 9 ? std::numeric_limits<int>::max() : t.toInt();
}

std::optional<QString> SettingsSchemaAdditions::StoredLevelText(vls::Database& db,
                                                                const vls::schema::SchemaSnapshot* schema) {
  const bool stored = schema ? schema->hasColumn(u"regpar", u"data10")
                             : db.columnExists(QStringLiteral("regpar"), QStringLiteral("data10"));
  if (!stored) return std::nullopt;
  const vls::RowSet rows = db.query(QStringLiteral("select data10 from regpar") + db.dialect().limit(1));
  if (rows.isEmpty()) return std::nullopt;
  return regpar::data10.in(rows);
}

void SettingsSchemaAdditions::RecordLevel(vls::Database& db, int buildNumber) {
  if (db.query(QStringLiteral("select 1 from regpar") + db.dialect().limit(1)).isEmpty())
    db.exec(QStringLiteral("insert into regpar default values"));
  db.exec(QStringLiteral("update regpar set data10=?"), {QString::number(buildNumber)});
}

int SettingsSchemaAdditions::run() {
  // The parameter row is read once, for the dealer code and the schema level,
  // and with it whether logos lack their state: each start waits for every
  // trip to a server, and no step before the repair leaves a logo without
  // one. A database without the row gets one, read as it was made.
  const QString readRow = QStringLiteral("select repcode, data10 from regpar") + m_db.dialect().limit(1);
  bool hasRow = false;
  int dealerCode = 0;
  QString levelText;
  const auto takeRow = [&](vls::RowReader& rows) {
    hasRow = rows.next();
    dealerCode = hasRow ? rows.intAt(0) : 0;
    levelText = hasRow ? rows.textAt(1) : QString();
  };
  bool logosToRepair = false;
  m_db.readTogether({{readRow, takeRow},
                     {QStringLiteral("select 1 from logoimage where status is null") + m_db.dialect().limit(1),
                      [&](vls::RowReader& rows) { logosToRepair = rows.next(); }}});
  if (!hasRow) {
    m_db.exec(QStringLiteral("insert into regpar default values"));
    m_db.readTogether({{readRow, takeRow}});
  }
  if (m_changes.wasMissing(u"regpar", u"repcode")) {
    m_db.exec(QStringLiteral("update regpar set repcode=0"));
    dealerCode = 0;
  }

  upgradeSchemaLevel(levelText);
  if (logosToRepair) repairLogoStates();
  seedClientTrimmings();
  return dealerCode;
}

void SettingsSchemaAdditions::upgradeSchemaLevel(const QString& text) {
  const QString writeLevel = QStringLiteral("update regpar set data10=?");
  const QString level = QString::number(m_buildNumber);
  if (m_changes.wasMissing(u"regpar", u"data10")) {
    // A database without a schema level takes the current one, and every live
    // texture is queued for the upload; no other migration runs.
    m_db.exec(writeLevel, {level});
    m_db.exec(QStringLiteral("update faktura set canupdate=1 where status=0"));
    return;
  }
  const std::optional<int> stored = LevelOf(text);
  if (!stored) {
    // An unreadable level says nothing about which migrations ran: running
    // them again could overwrite what a user typed since (order numbers).
    m_levelUnknown = true;
    m_levelText = text;
    return;
  }
  const int n = *stored;
  if (n >= m_buildNumber) return;
  if (n < kLevelNumberText) {
    const vls::schema::Table& zakaz = *FindTable(u"zakaz");
    const QString widen = vls::schema::WidenColumnSql(zakaz, *zakaz.column(u"numzaks"), m_db.dialect());
    if (!widen.isEmpty()) m_db.exec(widen);
    m_db.exec(QStringLiteral("update zakaz set numzaks=") + m_db.dialect().cstr(QStringLiteral("numzak")) +
              QStringLiteral(" where numzak is not null"));
  }
  if (n < kLevelLogoFiles) ImportDealerLogos(m_db, m_dataFolder);
  // Written last: a migration that failed above is tried again at the next start.
  m_db.exec(writeLevel, {level});
}

void SettingsSchemaAdditions::repairLogoStates() {
  m_db.exec(QStringLiteral("update logoimage set status=0 where status is null"));
  m_db.exec(QStringLiteral("update logoimage set type=2 where type is null"));
}

// The per-client trimmings columns start with the shipped defaults in every row;
// the calculation reads them only while the ini key client_obrez is 1.
void SettingsSchemaAdditions::seedClientTrimmings() {
  if (m_changes.wasMissing(u"client", u"sobr"))
    m_db.exec(QStringLiteral("update client set sobr=?"), {kClientTrimArea});
  if (m_changes.wasMissing(u"client", u"ksobr"))
    m_db.exec(QStringLiteral("update client set ksobr=?"), {kClientTrimSharePercent});
}
