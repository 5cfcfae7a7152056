#include "platform/schema/searchindex.h"

#include "platform/database.h"
#include "platform/sqlitefunctions.h"

#include <QStringList>

namespace vls::schema {

namespace {

constexpr QLatin1StringView kPgIndexPrefix{"trg_zakaz_"};

// The server index of a column. The number's index holds the order label (an
// order without a nick by its number alone), under a name of its own so that a
// database indexed on the plain join gets it.
QString PgIndexName(const SearchIndexColumn& c) {
  return QString(kPgIndexPrefix) + c.name +
         (c.name == QLatin1StringView("number") ? QStringLiteral("_label") : QString());
}

QString SqliteValues(const QString& row) {
  QStringList values;
  for (const SearchIndexColumn& c : OrderSearchColumns())
    values << QStringLiteral("vls_fold(%1)")
                  .arg(QString(c.sqliteExpression).replace(QLatin1StringView("zakaz."), row + QLatin1Char('.')));
  return values.join(QLatin1Char(','));
}

QString ColumnNames() {
  QStringList names;
  for (const SearchIndexColumn& c : OrderSearchColumns()) names << QString(c.name);
  return names.join(QLatin1Char(','));
}

constexpr const char* kSqliteTriggers[] = {"zakaz_trgm_insert", "zakaz_trgm_delete", "zakaz_trgm_update"};

// The columns the SQLite index has, empty when there is none.
QStringList SqliteIndexColumns(Database& db) {
  QStringList names;
  for (RowReader r = db.read(QStringLiteral("select p.name from sqlite_master m join pragma_table_info(m.name) p "
                                            "where m.type='table' and m.name=?"),
                             {QString(OrderSearchTable)});
       r.next();)
    names << r.value(0).toString();
  return names;
}

bool CreateSqliteIndex(Database& db) {
  const QString table = OrderSearchTable;
  const QStringList had = SqliteIndexColumns(db);
  bool existed = !had.isEmpty();
  bool complete = existed;
  for (const SearchIndexColumn& c : OrderSearchColumns()) complete = complete && had.contains(QString(c.name));
  if (!complete) {
    // An FTS5 table takes no new column: an index of an earlier layout is
    // made anew, and its triggers with it, which write the old columns.
    for (const char* trigger : kSqliteTriggers)
      db.exec(QStringLiteral("drop trigger if exists %1").arg(QLatin1StringView(trigger)));
    if (existed) db.exec(QStringLiteral("drop table %1").arg(table));
    existed = false;
  }
  if (!existed &&
      !db.tryExec(QStringLiteral("create virtual table %1 using fts5(%2, tokenize='trigram case_sensitive 1')")
                      .arg(table, ColumnNames())))
    return false;  // no FTS5 or no trigram tokenizer in this SQLite
  const QString insert = QStringLiteral("insert into %1(rowid,%2) values(new.id_zakaz,%3);")
                             .arg(table, ColumnNames(), SqliteValues(QStringLiteral("new")));
  const QString remove = QStringLiteral("delete from %1 where rowid=old.id_zakaz;").arg(table);
  QStringList watched{QStringLiteral("id_zakaz")};
  for (const QString& c :
       {QStringLiteral("name"), QStringLiteral("nik"), QStringLiteral("numzaks"), QStringLiteral("prim"),
        QStringLiteral("dvers"), QStringLiteral("ulica"), QStringLiteral("numschet"), QStringLiteral("tel"),
        QStringLiteral("zakulica"), QStringLiteral("proizvnum")})
    watched << c;
  db.exec(
      QStringLiteral("create trigger if not exists zakaz_trgm_insert after insert on zakaz begin %1 end").arg(insert));
  db.exec(
      QStringLiteral("create trigger if not exists zakaz_trgm_delete after delete on zakaz begin %1 end").arg(remove));
  db.exec(QStringLiteral("create trigger if not exists zakaz_trgm_update after update of %1 on zakaz "
                         "begin %2 %3 end")
              .arg(watched.join(QLatin1Char(',')), remove, insert));
  if (!existed)
    db.exec(QStringLiteral("insert into %1(rowid,%2) select id_zakaz,%3 from zakaz")
                .arg(table, ColumnNames(), SqliteValues(QStringLiteral("zakaz"))));
  return true;
}

// The prefix indexes: (index name, the column's expression in the index).
struct PrefixIndex {
  const char* name;
  const char* expression;
};
constexpr PrefixIndex kPrefixIndexes[] = {
    {"prefix_zakaz_gorod", "gorod"},
    {"prefix_zakaz_numschet", "numschet"},
    {"prefix_zakaz_ndogovor", "ndogovor"},
    {"prefix_zakaz_proizvnum", "CAST(proizvnum AS TEXT)"},
};

void CreatePrefixIndexes(Database& db) {
  const bool pg = db.dialect().isPostgres();
  for (const PrefixIndex& p : kPrefixIndexes)
    db.exec(QStringLiteral("create index if not exists %1 on zakaz (%2)")
                .arg(QLatin1StringView(p.name),
                     pg ? QStringLiteral("lower(%1) text_pattern_ops").arg(QLatin1StringView(p.expression))
                        : QStringLiteral("vls_fold(%1)").arg(QLatin1StringView(p.expression))));
}

bool CreatePostgresIndex(Database& db) {
  // pg_trgm is a trusted extension: a database owner may create it.
  if (!db.scalar(QStringLiteral("select 1 from pg_extension where extname='pg_trgm'")).isValid() &&
      !db.tryExec(QStringLiteral("create extension if not exists pg_trgm")))
    return false;
  for (const SearchIndexColumn& c : OrderSearchColumns())
    if (!c.postgresExpression.isEmpty())
      db.exec(QStringLiteral("create index if not exists %1 on zakaz using gin ((%2) gin_trgm_ops)")
                  .arg(PgIndexName(c), c.postgresExpression));
  // The number's earlier index, on the plain join, serves no search any more.
  db.exec(QStringLiteral("drop index if exists %1number").arg(kPgIndexPrefix));
  db.exec(
      QStringLiteral("create index if not exists trg_client_company on client using gin "
                     "(company gin_trgm_ops)"));
  // The order list's search by production number compares the number's text.
  db.exec(
      QStringLiteral("create index if not exists trg_zakaz_proizvnum on zakaz using gin "
                     "((CAST(proizvnum AS TEXT)) gin_trgm_ops)"));
  return true;
}

}  // namespace

const std::vector<SearchIndexColumn>& OrderSearchColumns() {
  // The number as each backend's number search matches it: the local list
  // shows the client's name before the number, the server list the dealer's.
  static const std::vector<SearchIndexColumn> columns = {
      {QLatin1StringView("number"), QLatin1StringView("zakaz.name || '-' || zakaz.numzaks"),
       QLatin1StringView("(case when trim(coalesce(nik,''))='' then numzaks else (nik || '-' || numzaks) end)")},
      {QLatin1StringView("name"), QLatin1StringView("zakaz.name"), QLatin1StringView("name")},
      {QLatin1StringView("prim"), QLatin1StringView("zakaz.prim"), QLatin1StringView("prim")},
      {QLatin1StringView("dvers"), QLatin1StringView("zakaz.dvers"), QLatin1StringView("dvers")},
      {QLatin1StringView("ulica"), QLatin1StringView("zakaz.ulica"), QLatin1StringView("ulica")},
      {QLatin1StringView("numschet"), QLatin1StringView("zakaz.numschet"), QLatin1StringView("numschet")},
      {QLatin1StringView("tel"), QLatin1StringView("zakaz.tel"), QLatin1StringView("tel")},
      {QLatin1StringView("zakulica"), QLatin1StringView("zakaz.zakulica"), QLatin1StringView("zakulica")},
      // The order label as the order-state lists show and filter it: the
      // order's nick and number, the number alone without a nick. The
      // server's number index above holds the same label.
      {QLatin1StringView("label"),
       QLatin1StringView("(case when trim(coalesce(zakaz.nik,''))='' then CAST(zakaz.numzaks AS TEXT) "
                         "else (zakaz.nik || '-' || CAST(zakaz.numzaks AS TEXT)) end)"),
       QLatin1StringView()},
      // The production number's text, as the order list's search compares it.
      // The server reads it through its own trigram index (below).
      {QLatin1StringView("proizvnum"), QLatin1StringView("CAST(zakaz.proizvnum AS TEXT)"), QLatin1StringView()},
  };
  return columns;
}

const SearchIndexColumn* FindOrderSearchColumn(QLatin1StringView name) {
  for (const SearchIndexColumn& c : OrderSearchColumns())
    if (c.name == name) return &c;
  return nullptr;
}

QStringList SearchIndexObjects(const SqlDialect& dialect) {
  QStringList names;
  for (const PrefixIndex& p : kPrefixIndexes) names << QString::fromLatin1(p.name);
  if (dialect.isPostgres()) {
    for (const SearchIndexColumn& c : OrderSearchColumns())
      if (!c.postgresExpression.isEmpty()) names << PgIndexName(c);
    names << QStringLiteral("trg_client_company") << QStringLiteral("trg_zakaz_proizvnum");
  } else {
    for (const char* trigger : kSqliteTriggers) names << QString::fromLatin1(trigger);
  }
  return names;
}

bool CreateSearchIndex(Database& db) {
  CreatePrefixIndexes(db);  // built-in means on both backends
  return db.dialect().isPostgres() ? CreatePostgresIndex(db) : CreateSqliteIndex(db);
}

const QStringList& PrefixIndexedExpressions() {
  static const QStringList expressions = {QStringLiteral("zakaz.gorod"), QStringLiteral("zakaz.numschet"),
                                          QStringLiteral("zakaz.ndogovor"),
                                          QStringLiteral("CAST(zakaz.proizvnum AS TEXT)")};
  return expressions;
}

std::optional<QString> FoldedPrefixEnd(const QString& folded) {
  // The last code point one higher (past the surrogates, which no text
  // holds): texts order by code point, UTF-8 as it is stored as well.
  QList<uint> points = folded.toUcs4();
  while (!points.isEmpty()) {
    uint& last = points.last();
    if (last < 0x10FFFF) {
      last = last == 0xD7FF ? 0xE000 : last + 1;
      return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
    }
    points.removeLast();
  }
  return std::nullopt;
}

bool HasSearchIndex(Database& db) {
  if (db.dialect().isPostgres())
    return db
        .scalar(QStringLiteral("select 1 from pg_indexes where schemaname=current_schema() and "
                               "indexname=?"),
                {PgIndexName(*FindOrderSearchColumn(QLatin1StringView("number")))})
        .isValid();
  return db
      .scalar(QStringLiteral("select 1 from sqlite_master where type='table' and name=?"), {QString(OrderSearchTable)})
      .isValid();
}

QStringList SqliteSearchIndexColumns(Database& db) {
  return db.dialect().isPostgres() ? QStringList() : SqliteIndexColumns(db);
}

QString SearchIndexQuery(QLatin1StringView column, const QString& literal) {
  QString folded = foldForLike(literal);
  folded.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
  return QStringLiteral("{%1} : \"%2\"").arg(column, folded);
}

}  // namespace vls::schema
