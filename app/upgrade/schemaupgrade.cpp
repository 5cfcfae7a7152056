#include "app/upgrade/schemaupgrade.h"

#include "app/upgrade/logoimport.h"
#include "app/upgrade/settingsschema.h"
#include "app/upgrade/startupupgrade.h"
#include "platform/database.h"
#include "platform/privatefiles.h"
#include "platform/records/client.h"
#include "platform/records/regpar.h"
#include "platform/schema/schemabuilder.h"
#include "platform/transaction.h"
#include "texts/texttable.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace client = vls::records::client;
namespace regpar = vls::records::regpar;

using vls::SqlDialect;
using vls::schema::FindTable;
using vls::schema::ResyncCounter;

namespace {

QString Id(const QString& name) { return SqlDialect::identifier(name); }

// First values of the numbering counters of sdparam. An empty counter reads as
// 0 and "counter+1" leaves it empty, so a counter column never stays empty.
struct CounterStart {
  const char* column;
  int value;
};
constexpr CounterStart kNumberingCounters[] = {{"zakcount", 1}, {"schetcount", 1}, {"techcount", 1}, {"techup", 1}};

struct NamedRow {
  int id;
  const char16_t* name;
  int text = 0;  // the interface text of its name in the interface language; 0: none
};

constexpr NamedRow kProductionSteps[] = {
    {1, u"новый"}, {2, u"обработан"}, {3, u"в произ-ве"}, {4, u"изготовлен"}, {5, u"отгружен"}};
// Client groups a new database needs besides the stores (7) and dealers (8).
constexpr NamedRow kClientGroups[] = {{1, u"Город (Фирмы) "}, {4, u"ПОСТАВЩИКИ"}, {5, u"Физ. лица "}, {6, u"Юр. лица"}};
constexpr NamedRow kStaffProfiles[] = {{1, u"Руководитель", 2008},
                                       {2, u"Руководитель филиала", 2009},
                                       {3, u"Руководитель отдела", 2010},
                                       {4, u"Менеджер", 2011},
                                       {5, u"Начальник производства", 2012},
                                       {6, u"Гарпунщик", 2013},
                                       {7, u"Раскройщик", 2014},
                                       {8, u"Кладовщик", 2015},
                                       {9, u"Монтажник", 2016},
                                       {10, u"Замерщик", 2017},
                                       {11, u"Оператор ПК", 2018}};
constexpr NamedRow kComponentTypes[] = {{1, u"Багет", 2006}, {2, u"Светильник", 2007}};
// The first store, production site and branch of a new database.
constexpr int TextFirstStore = 2003, TextFirstProduction = 2004, TextFirstBranch = 2005;

QString Text(const char16_t* s) { return QString::fromUtf16(s); }

const QString kInsertClientGroup =
    QStringLiteral("insert into clgroup(id_index,id_clgroup,name,status) values(?,?,?,0)");

// Runs `sql` once per row with the row's id (twice when `idTwice`) and name,
// the name read by `name`.
template <std::size_t N, class Name>
void InsertNamedRows(vls::Database& db, const QString& sql, const NamedRow (&rows)[N], const Name& name,
                     bool idTwice = false) {
  for (const NamedRow& r : rows)
    db.exec(sql, idTwice ? QVariantList{r.id, r.id, name(r)} : QVariantList{r.id, name(r)});
}

}  // namespace

SchemaUpgrade::SchemaUpgrade(vls::Database& db, const vls::schema::SchemaChanges& changes, const vls::TextTable* texts)
    : m_db(db), m_changes(changes), m_texts(texts) {}

QString SchemaUpgrade::seedName(int number, const char16_t* russian) const {
  const QString named = m_texts && number > 0 ? m_texts->text(vls::TextId::FromNumber(number)) : QString();
  return named.isEmpty() ? Text(russian) : named;
}

void SchemaUpgrade::run() {
  // What the steps read to find their work. Every start of a workstation
  // waits for each trip to the server, so the reads go together: all four
  // when the base step created no table; otherwise the last three after the
  // created tables have their first rows, which they must see. No step
  // writes a row that a read going with it reads.
  const QString limit = m_db.dialect().limit(1);
  bool sdparamRow = false, clientRow = false, toRepair = false;
  QSet<int> groups, steps;
  const auto keysInto = [](QSet<int>& keys) {
    return [&keys](vls::RowReader& rows) {
      while (rows.next()) keys.insert(rows.intAt(0));
    };
  };
  const std::vector<vls::TogetherRead> reads = {
      // Whether the two one-row tables have their row.
      {QStringLiteral("select (select count(*) from (select 1 from sdparam") + limit +
           QStringLiteral(") s), (select count(*) from (select 1 from client_s") + limit + QStringLiteral(") c)"),
       [&](vls::RowReader& rows) {
         if (!rows.next()) return;
         sdparamRow = rows.intAt(0) > 0;
         clientRow = rows.intAt(1) > 0;
       }},
      // The seeded client groups and production steps there are.
      {QStringLiteral("select id_index from clgroup where id_index in (7,8)"), keysInto(groups)},
      {QStringLiteral("select id_statzak from statuszak where id_statzak in (4,5)"), keysInto(steps)},
      // Values to repair are rare: one read says whether there are any.
      {QStringLiteral("select 1 from vlnimage where status is null union all "
                      "select 1 from client where typeclient is null or (id_server=1 and typeclient=0)") +
           limit,
       [&](vls::RowReader& rows) { toRepair = rows.next(); }},
  };
  const bool together = m_changes.createdTables.isEmpty();
  m_db.readTogether(together ? reads : std::vector<vls::TogetherRead>{reads.front()});
  fillOneRowTable(QStringLiteral("sdparam"), sdparamRow);
  fillOneRowTable(QStringLiteral("client_s"), clientRow);
  seedCreatedTables();
  if (!together) m_db.readTogether({reads.begin() + 1, reads.end()});
  seedClientGroups(groups);
  seedProductionSteps(steps);
  if (toRepair) repairValues();
}

// A one-row table without its row (`hasRow` false) gets one; then every column
// that was missing before this start (and every column of a new row) gets its
// first value.
void SchemaUpgrade::fillOneRowTable(const QString& table, bool hasRow) {
  bool inserted = false;
  if (!hasRow) {
    m_db.exec(QLatin1StringView("insert into ") + Id(table) + QLatin1StringView(" default values"));
    inserted = true;
  }
  if (table != QLatin1StringView("sdparam")) return;

  const auto missing = [&](const QString& column) { return inserted || m_changes.wasMissing(table, column); };
  for (const vls::schema::Column& column : FindTable(table)->columns) {
    const QString name = column.name;
    if (!missing(name) || column.type != vls::schema::ColumnType::Int) continue;
    QVariant value = 0;  // replication stamps start at 0
    if (name == QLatin1StringView("numzak")) {
      // The shared order numbering goes on after the highest live order.
      value = vls::variantToInt(m_db.scalar(QStringLiteral("select max(numzak) from zakaz where status=0"))) + 1;
    }
    for (const CounterStart& c : kNumberingCounters)
      if (name == QLatin1StringView(c.column)) value = c.value;
    m_db.exec(QLatin1StringView("update sdparam set ") + Id(name) + QLatin1StringView("=?"), {value});
  }
}

void SchemaUpgrade::seedCreatedTables() {
  const auto created = [&](const char* table) { return m_changes.tableCreated(QLatin1StringView(table)); };
  // Rows shown by their names come in the interface language of the first
  // start; the statuses and client groups are named again at every start.
  const auto named = [this](const NamedRow& r) { return seedName(r.text, r.name); };
  const auto russian = [](const NamedRow& r) { return Text(r.name); };
  if (created("sclad")) {
    m_db.exec(QStringLiteral("insert into sclad(id_sclad,namesclad,status) values(?,?,0)"),
              {1, seedName(TextFirstStore, u"Склад")});
    m_db.exec(QStringLiteral("update components set id_sclad=1"));
    m_db.exec(QStringLiteral("update speccomp set id_sclad=1"));
    m_db.exec(QStringLiteral("update movusers set id_sclad=1"));
    m_db.exec(QStringLiteral("update sdparam set upsclad=0"));
  }
  if (created("fabrik")) {
    m_db.exec(QStringLiteral("insert into fabrik(id_fabrik,namefabrik,status) values(?,?,0)"),
              {1, seedName(TextFirstProduction, u"Производство")});
    m_db.exec(QStringLiteral("update movusers set id_fabrik=1"));
    m_db.exec(QStringLiteral("update sdparam set upfabrik=0,upsclad=0,priceup=0"));
  }
  if (created("applyimage")) m_db.exec(QStringLiteral("update sdparam set applyup=0,applyimageup=0"));
  if (created("personal"))
    InsertNamedRows(m_db, QStringLiteral("insert into personal(id_personal,namepers,status) values(?,?,0)"),
                    kStaffProfiles, named);
  if (created("typecompl"))
    InsertNamedRows(m_db, QStringLiteral("insert into typecompl(id_typecompl,nametype,status) values(?,?,0)"),
                    kComponentTypes, named);

  // Rows a new database needs that no other step creates.
  if (created("statuszak"))
    InsertNamedRows(m_db, QStringLiteral("insert into statuszak(id_statzak,statuszak) values(?,?)"), kProductionSteps,
                    russian);
  if (created("clgroup")) InsertNamedRows(m_db, kInsertClientGroup, kClientGroups, russian, true);
  if (created("client")) {
    // The own / store client row; its two keys alike.
    m_db.exec(
        QStringLiteral("insert into client(id_client,id_server,typeclient,numzak,status) "
                       "values(1,1,1,1,0)"));
    ResyncCounter(m_db, *FindTable(u"client"));
  }
  if (created("movgroup")) {
    m_db.exec(QStringLiteral("insert into movgroup(id_index,id_group,nameg,id_quot,status) "
                             "values(1,1,?,1,0)"),
              {seedName(TextFirstBranch, u"Основной")});
    ResyncCounter(m_db, *FindTable(u"movgroup"));
  }
  if (created("printpar")) {
    // Ten sheet kinds: readable font sizes, thin lines, no codes, none in the
    // print pack. Row 6 holds the printer index in fstyle1; rows 1-3 the code
    // kind in fstyle5.
    for (int id = 1; id <= 10; ++id) {
      const int fstyle1 = id == 6 ? 0 : 10;
      const int fstyle5 = id <= 3 ? 0 : 10;
      m_db.exec(QStringLiteral("insert into printpar(id_par,namefont,fstyle1,fstyle2,fstyle3,"
                               "fstyle4,fstyle5,line1,line2,line3,line4,line5) "
                               "values(?,?,?,10,10,10,?,0.5,0.5,0.5,0,0)"),
                {id, QStringLiteral("Arial"), fstyle1, fstyle5});
    }
  }
}

// Client groups 7 (stores) and 8 (dealers) at every start when missing.
void SchemaUpgrade::seedClientGroups(const QSet<int>& present) {
  bool inserted = m_changes.tableCreated(u"clgroup");
  const NamedRow groups[] = {{7, u"Склад"}, {8, u"Дилеры"}};
  for (const NamedRow& g : groups) {
    if (present.contains(g.id)) continue;
    m_db.exec(kInsertClientGroup, {g.id, g.id, Text(g.name)});
    inserted = true;
  }
  if (inserted) ResyncCounter(m_db, *FindTable(u"clgroup"));
}

// Production steps 4 and 5 at every start when missing; adding step 4 renames
// steps 2 and 3 to the captions that go with five steps.
void SchemaUpgrade::seedProductionSteps(const QSet<int>& present) {
  if (!present.contains(4)) {
    m_db.exec(QStringLiteral("insert into statuszak(id_statzak,statuszak) values(4,?)"),
              {QStringLiteral("изготовлен")});
    m_db.exec(QStringLiteral("update statuszak set statuszak=? where id_statzak=2"), {QStringLiteral("обработан")});
    m_db.exec(QStringLiteral("update statuszak set statuszak=? where id_statzak=3"), {QStringLiteral("в произ-ве")});
  }
  if (!present.contains(5))
    m_db.exec(QStringLiteral("insert into statuszak(id_statzak,statuszak) values(5,?)"), {QStringLiteral("отгружен")});
}

void SchemaUpgrade::repairValues() {
  m_db.exec(QStringLiteral("update vlnimage set status=0 where status is null"));
  // The own client row (id_server 1) is marked as such. Other clients keep
  // their kinds: only the own row is set, nobody else is reset.
  m_db.exec(
      QStringLiteral("update client set typeclient=1 where id_server=1 and "
                     "(typeclient is null or typeclient=0)"));
  m_db.exec(QStringLiteral("update client set typeclient=0 where typeclient is null"));
}

bool SchemaUpgrade::CreatePictureFolders(const QString& dataFolder) {
  // Inside the data folder, as private as it is.
  const QDir data(dataFolder);
  const auto make = [&data](const char* folder) {
    return vls::MakePrivateFolder(data.filePath(QLatin1String(folder)));
  };
  const QString images = data.filePath(QStringLiteral("images"));
  if (QFileInfo(images).isDir()) {
    make("images/dealerlogo");
    make("images/art");
  } else if (make("images")) {
    make("images/art");
    make("images/dealerlogo");
    if (make("images/textures")) {
      make("images/textures/floor");
      make("images/textures/wall");
    }
  }
  return QFileInfo(data.filePath(QStringLiteral("images/dealerlogo"))).isDir();
}

namespace {

constexpr qint64 kMaxLogoPixels = 500000;
constexpr int kJpegQuality = 90;

}  // namespace

QSize DealerLogoSize(QSize size) {
  const qint64 pixels = qint64(size.width()) * size.height();
  if (pixels < kMaxLogoPixels) return size;
  const double k = std::sqrt(double(pixels) * 0.000002);
  return {int(size.width() / k), int(size.height() / k)};
}

int ImportDealerLogos(vls::Database& db, const QString& dataFolder) {
  if (dataFolder.isEmpty()) return 0;
  const QDir logoFolder(QDir(dataFolder).filePath(QStringLiteral("images/dealerlogo")));
  if (!logoFolder.exists()) return 0;

  int moved = 0;
  const vls::RowSet clients =
      db.query(QStringLiteral("select id_client,datalogo from client where status=0 and datalogo>' '"));
  for (int row = 0; row < clients.recordCount(); ++row) {
    const QString path = client::datalogo.valueAt(clients, row).toString();
    if (!QFileInfo(path).isFile()) continue;
    QImage picture(path);
    if (picture.isNull()) continue;
    const QSize size = DealerLogoSize(picture.size());
    if (size != picture.size()) picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const int id = vls::variantToInt(db.scalar(QStringLiteral("select max(id_image) from logoimage"))) + 1;
    const QString fileName = QString::number(id) + QStringLiteral(".jpg");
    if (!picture.convertToFormat(QImage::Format_RGB32).save(logoFolder.filePath(fileName), "JPG", kJpegQuality))
      continue;
    db.exec(QStringLiteral("insert into logoimage(id_server,fpath,status,canupdate) values(?,?,0,1)"), {id, fileName});
    db.exec(QStringLiteral("update client set canupdate=1,datalogo=? where id_client=?"),
            {fileName, client::id_client.valueAt(clients, row)});
    ++moved;
  }
  return moved;
}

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
