#include "platform/schema/schemabuilder.h"

#include "platform/database.h"
#include "platform/schema/searchindex.h"
#include "platform/transaction.h"

namespace vls::schema {

namespace {

QString Id(QAnyStringView name) { return SqlDialect::identifier(name.toString()); }

QString ColumnDefinition(const Column& column, const SqlDialect& dialect) {
  QString sql = Id(column.name) + QLatin1Char(' ') + dialect.columnType(column.type, column.size);
  if (column.primaryKey) sql += QLatin1StringView(" primary key");
  if (column.zeroDefault) sql += QLatin1StringView(" default 0");
  return sql;
}

}  // namespace

QString CreateTableSql(const Table& table, const SqlDialect& dialect) {
  QStringList columns;
  for (const Column& c : table.columns) columns << ColumnDefinition(c, dialect);
  return QLatin1StringView("create table ") + Id(table.name) + QLatin1StringView(" (") +
         columns.join(QLatin1StringView(", ")) + QLatin1Char(')');
}

QString AddColumnSql(const Table& table, const Column& column, const SqlDialect& dialect) {
  return QLatin1StringView("alter table ") + Id(table.name) + QLatin1StringView(" add column ") +
         ColumnDefinition(column, dialect);
}

QString CreateIndexSql(const Table& table, const Index& index, const SqlDialect& dialect) {
  QStringList columns;
  // Parenthesised, as PostgreSQL takes an expression that is not a bare call.
  if (!index.expression.isEmpty()) columns << QStringLiteral("(%1)").arg(index.expression);
  for (std::size_t i = 0; i < index.columns.size(); ++i) {
    const bool descending = i < index.descending.size() && index.descending[i];
    columns << Id(index.columns[i]) + (descending ? QLatin1StringView(" desc") : QLatin1StringView());
  }
  if (dialect.isPostgres())
    for (QLatin1StringView key : index.serverKeys) columns << QStringLiteral("(%1)").arg(key);
  return QLatin1StringView("create index if not exists ") + Id(index.name) + QLatin1StringView(" on ") +
         Id(table.name) + QLatin1StringView(" (") + columns.join(QLatin1StringView(", ")) + QLatin1Char(')') +
         (index.where.isEmpty() ? QString() : QLatin1StringView(" where ") + index.where);
}

QString WidenColumnSql(const Table& table, const Column& column, const SqlDialect& dialect) {
  if (!dialect.isPostgres()) return {};
  return QLatin1StringView("alter table ") + Id(table.name) + QLatin1StringView(" alter column ") + Id(column.name) +
         QLatin1StringView(" type ") + dialect.columnType(column.type, column.size);
}

SchemaSnapshot SchemaSnapshot::Read(Database& db) {
  SchemaSnapshot s;
  db.readTogether({Reading(db.dialect(), s)});
  return s;
}

TogetherRead SchemaSnapshot::Reading(const SqlDialect& dialect, SchemaSnapshot& into) {
  // Kind ('c' a column, 'i' an index or trigger), table or object name,
  // column name. Read in any order and in place: on PostgreSQL every start
  // reads it.
  QString sql = dialect.isPostgres()
                    ? QStringLiteral(
                          "select 'c', c.relname, a.attname from pg_class c "
                          "join pg_attribute a on a.attrelid = c.oid "
                          "where c.relnamespace = current_schema()::regnamespace and c.relkind in ('r', 'p') "
                          "and a.attnum > 0 and not a.attisdropped "
                          "union all select 'i', c.relname, null from pg_class c "
                          "where c.relnamespace = current_schema()::regnamespace and c.relkind = 'i'")
                    : QStringLiteral(
                          "select 'c', m.name, p.name from sqlite_master m join pragma_table_info(m.name) p "
                          "where m.type = 'table' and substr(m.name, 1, 7) <> 'sqlite_' "
                          "union all select 'i', name, null from sqlite_master where type in ('index', 'trigger')");
  return {std::move(sql), [&into](RowReader& rows) {
            while (rows.next()) {
              const QString name = rows.textAt(1).toLower();
              if (rows.textAt(0) == QLatin1StringView("i"))
                into.m_indexes.insert(name);
              else
                into.m_columns[name].insert(rows.textAt(2).toLower());
            }
          }};
}

bool SchemaSnapshot::hasIndex(QAnyStringView indexOrTrigger) const {
  return m_indexes.contains(indexOrTrigger.toString().toLower());
}

bool SchemaSnapshot::hasTable(QAnyStringView table) const { return m_columns.contains(table.toString().toLower()); }

bool SchemaSnapshot::hasColumn(QAnyStringView table, QAnyStringView column) const {
  auto it = m_columns.constFind(table.toString().toLower());
  return it != m_columns.constEnd() && it->contains(column.toString().toLower());
}

bool SchemaChanges::tableCreated(QAnyStringView table) const {
  return createdTables.contains(table.toString(), Qt::CaseInsensitive);
}

bool SchemaChanges::columnAdded(QAnyStringView table, QAnyStringView column) const {
  for (const auto& [t, c] : addedColumns)
    if (QAnyStringView::compare(table, t, Qt::CaseInsensitive) == 0 &&
        QAnyStringView::compare(column, c, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool SchemaChanges::wasMissing(QAnyStringView table, QAnyStringView column) const {
  return tableCreated(table) || columnAdded(table, column);
}

bool SchemaChanges::isEmpty() const {
  return createdTables.isEmpty() && addedColumns.isEmpty() && createdIndexes.isEmpty();
}

namespace {

// Tables that older databases hold without a counter key: they are built
// anew with it and their rows copied over, keys numbered in row order.
constexpr const char* kKeyAddedLater[] = {"mart"};

// Indexes that earlier layouts made and newer ones replaced under another name.
constexpr const char* kRetiredIndexes[] = {"plan_zakaz_dateotgr", "plan_zakaz_dateizg", "zak_speccomp",
                                           "prefix_zakaz_gorod",  "date_zakaz",         "period_zakaz",
                                           "client_zakaz",        "name_client"};

// Indexes of an earlier layout that a wider one of another name replaced:
// kept, they would only slow every write of their table. Dropping one locks
// its table against every reader until the upgrade ends, and on a server
// another workstation may be reading it: the drop waits a little, and an
// index it could not drop is left to a later start. Tells whether every
// one is gone.
bool DropRetiredIndexes(Database& db, const SchemaSnapshot& before, UpgradeProgress& told) {
  const bool server = db.dialect().isPostgres();
  bool dropped = true;
  for (const char* retired : kRetiredIndexes) {
    if (!before.hasIndex(QLatin1StringView(retired))) continue;
    if (server) db.exec(QStringLiteral("set local lock_timeout = '2s'"));
    dropped = db.tryExec(QLatin1StringView("drop index if exists ") + Id(QLatin1StringView(retired))) && dropped;
    if (server) db.exec(QStringLiteral("set local lock_timeout to default"));
    told.stepDone();
  }
  return dropped;
}

bool AddLateKeys(Database& db, const SchemaSnapshot& before, UpgradeProgress& told) {
  bool rebuilt = false;
  for (const char* name : kKeyAddedLater) {
    const Table* table = FindTable(QLatin1StringView(name));
    const Column* key = table ? table->key() : nullptr;
    if (!key || !before.hasTable(table->name) || before.hasColumn(table->name, key->name)) continue;
    const QString old = QString(table->name) + QLatin1StringView("_nokey");
    db.exec(QLatin1StringView("alter table ") + Id(table->name) + QLatin1StringView(" rename to ") + Id(old));
    db.exec(CreateTableSql(*table, db.dialect()));
    QStringList kept;
    for (const Column& c : table->columns)
      if (&c != key && before.hasColumn(table->name, c.name)) kept << Id(c.name);
    const QString columns = kept.join(QLatin1Char(','));
    db.exec(QLatin1StringView("insert into ") + Id(table->name) + QLatin1StringView(" (") + columns +
            QLatin1StringView(") select ") + columns + QLatin1StringView(" from ") + Id(old));
    db.exec(QLatin1StringView("drop table ") + Id(old));
    rebuilt = true;
    told.stepDone();
  }
  return rebuilt;
}

// A fingerprint that stays the same from build to build and machine to
// machine for the same input (64-bit FNV-1a).
class Fingerprint {
 public:
  Fingerprint& add(QByteArrayView bytes) {
    for (char c : bytes) mix(quint8(c));
    mix(0);  // "ab","c" is not "a","bc"
    return *this;
  }
  Fingerprint& add(QLatin1StringView text) { return add(QByteArrayView(text.data(), text.size())); }
  Fingerprint& add(const QString& text) { return add(QByteArrayView(text.toUtf8())); }
  Fingerprint& add(qint64 number) {
    for (int i = 0; i < 8; ++i) mix(quint8(quint64(number) >> (8 * i)));
    return *this;
  }
  quint64 value() const { return m_value; }

 private:
  void mix(quint8 byte) {
    m_value ^= byte;
    m_value *= 1099511628211ull;
  }
  quint64 m_value = 14695981039346656037ull;
};

// What the check below looks for: every table, column and index of the
// schema, the search index's parts and the layouts it mends. Another build
// with another layout gives another fingerprint; a build whose check learns
// to mend something new raises CheckRevision, so that files stamped before
// are checked again.
constexpr qint64 CheckRevision = 1;

quint64 SchemaDefinition(const SqlDialect& dialect) {
  Fingerprint f;
  f.add(CheckRevision);
  for (const Table& table : Tables()) {
    f.add(table.name);
    for (const Column& c : table.columns)
      f.add(c.name).add(qint64(c.type)).add(qint64(c.size)).add(qint64(c.zeroDefault)).add(qint64(c.primaryKey));
    for (const Index& index : table.indexes) {
      f.add(index.name).add(index.where).add(index.expression);
      for (QLatin1StringView key : index.serverKeys) f.add(key);
      for (std::size_t i = 0; i < index.columns.size(); ++i)
        f.add(index.columns[i]).add(qint64(i < index.descending.size() && index.descending[i]));
    }
  }
  for (const char* name : kKeyAddedLater) f.add(QByteArrayView(name));
  for (const char* name : kRetiredIndexes) f.add(QByteArrayView(name));
  f.add(OrderSearchTable);
  for (const SearchIndexColumn& c : OrderSearchColumns()) f.add(c.name);
  for (const QString& name : SearchIndexObjects(dialect)) f.add(name);
  return f.value();
}

// SQLite counts every change of a file's schema in its header (the schema
// cookie) and keeps a number of the program's own beside it (user_version).
// A complete check leaves there a stamp of this build's schema and of the
// cookie it left: while both stay the same, nothing can have gone missing
// since, and the start reads no catalogue. Any change of the schema, by
// whatever program, changes the cookie and the next start checks again.
int SchemaStamp(Database& db) {
  Q_ASSERT(!db.dialect().isPostgres());  // the definition below is SQLite's
  static const quint64 definition = SchemaDefinition(db.dialect());
  const qint64 cookie = db.scalar(QStringLiteral("pragma schema_version")).toLongLong();
  const quint64 both = Fingerprint().add(qint64(definition)).add(cookie).value();
  const int stamp = int((both ^ (both >> 32)) & 0x7fffffffu);
  return stamp == 0 ? 1 : stamp;  // 0 is a new file's
}

int StoredSchemaStamp(Database& db) { return db.scalar(QStringLiteral("pragma user_version")).toInt(); }

}  // namespace

SchemaChanges CreateMissing(Database& db, const SchemaSnapshot* current, UpgradeProgress* progress) {
  const SqlDialect& dialect = db.dialect();
  Transaction tx(db);
  const bool stamped = !dialect.isPostgres();
  const int storedStamp = stamped ? StoredSchemaStamp(db) : 0;
  if (stamped && storedStamp == SchemaStamp(db)) {
    tx.commit();
    return {};
  }
  SchemaSnapshot before = current ? *current : SchemaSnapshot::Read(db);
  // The search index is complete with every part of its current layout (on
  // SQLite, every column of its table too).
  bool searchIndexComplete = true;
  if (!db.dialect().isPostgres())
    for (const SearchIndexColumn& c : OrderSearchColumns())
      searchIndexComplete = searchIndexComplete && before.hasColumn(OrderSearchTable, c.name);
  for (const QString& name : SearchIndexObjects(dialect))
    searchIndexComplete = searchIndexComplete && before.hasIndex(name);

  // A database that holds tables already may hold many rows: what is missing
  // is counted first, each part a step of the progress the start shows. A
  // new database is made in a moment and tells nothing.
  UpgradeProgress quiet;
  UpgradeProgress& told = progress && !before.isEmpty() ? *progress : quiet;
  {
    int steps = 0;
    for (const char* name : kKeyAddedLater) {
      const Table* table = FindTable(QLatin1StringView(name));
      const Column* key = table ? table->key() : nullptr;
      steps += key && before.hasTable(table->name) && !before.hasColumn(table->name, key->name);
    }
    for (const Table& table : Tables()) {
      bool columnMissing = false;
      for (const Column& column : table.columns)
        columnMissing = columnMissing || !before.hasColumn(table.name, column.name);
      steps += columnMissing;  // the table made, or its columns added
      for (const Index& index : table.indexes) steps += !before.hasIndex(index.name);
    }
    for (const char* retired : kRetiredIndexes) steps += before.hasIndex(QLatin1StringView(retired));
    if (!searchIndexComplete) steps += SearchIndexSteps(dialect);
    told.plan(steps);
  }

  if (AddLateKeys(db, before, told)) before = SchemaSnapshot::Read(db);
  SchemaChanges changes;
  for (const Table& table : Tables()) {
    if (!before.hasTable(table.name)) {
      db.exec(CreateTableSql(table, dialect));
      changes.createdTables << table.name;
      told.stepDone();
      continue;
    }
    bool added = false;
    for (const Column& column : table.columns) {
      if (before.hasColumn(table.name, column.name)) continue;
      if (column.type == ColumnType::Counter || column.primaryKey)
        throw DatabaseError(QStringLiteral("The table %1 has no key column %2; the database is "
                                           "damaged and cannot be brought up to date.")
                                .arg(table.name, column.name));
      db.exec(AddColumnSql(table, column, dialect));
      changes.addedColumns.append({QString(table.name), QString(column.name)});
      added = true;
    }
    if (added) told.stepDone();
  }
  for (const Table& table : Tables()) {
    for (const Index& index : table.indexes) {
      if (before.hasIndex(index.name)) continue;
      db.exec(CreateIndexSql(table, index, dialect));
      changes.createdIndexes << index.name;
      told.stepDone();
    }
  }
  bool complete = DropRetiredIndexes(db, before, told);
  if (!searchIndexComplete) {
    if (CreateSearchIndex(db, &told))
      changes.createdIndexes << QString(OrderSearchTable);
    else
      complete = false;  // an SQLite without the index's parts: the next start tries again
  }
  // The stamp is written with the changes: undone with them, it is not left
  // behind for a schema the file does not hold. What is left to a later
  // start leaves none.
  if (stamped && complete) {
    const int stamp = SchemaStamp(db);
    if (stamp != storedStamp) db.exec(QStringLiteral("pragma user_version = %1").arg(stamp));
  }
  tx.commit();
  return changes;
}

void ResyncCounter(Database& db, const Table& table) {
  const Column* key = table.key();
  if (!db.dialect().isPostgres() || !key || key->type != ColumnType::Counter) return;
  // setval(seq, n, false): the next key handed out is n.
  db.query(QLatin1StringView("select setval(pg_get_serial_sequence(?, ?), coalesce((select max(") + Id(key->name) +
               QLatin1StringView(") from ") + Id(table.name) + QLatin1StringView("), 0) + 1, false)"),
           {QString(table.name).toLower(), QString(key->name).toLower()});
}

}  // namespace vls::schema
