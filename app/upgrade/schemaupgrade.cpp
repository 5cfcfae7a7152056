#include "app/upgrade/schemaupgrade.h"

#include "platform/database.h"
#include "platform/privatefiles.h"
#include "texts/texttable.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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
