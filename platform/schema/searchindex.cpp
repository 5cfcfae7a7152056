#include "platform/schema/searchindex.h"

#include "platform/database.h"
#include "platform/schema/upgradeprogress.h"
#include "platform/sqlitefunctions.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>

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

// The orders' keys a fill of the search index reads at a time: each range
// tells the progress how far the fill got.
constexpr qint64 kSearchFillKeys = 25000;
// A fill from every order takes as long as a few indexes do: it counts as
// that many steps of the upgrade's progress.
constexpr int kSearchFillWeight = 3;

bool CreateSqliteIndex(Database& db, UpgradeProgress& told) {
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
  if (!existed) {
    // By ranges of the key, each read from the key's own order.
    const QString fill = QStringLiteral(
                             "insert into %1(rowid,%2) select id_zakaz,%3 from zakaz "
                             "where id_zakaz between ? and ?")
                             .arg(table, ColumnNames(), SqliteValues(QStringLiteral("zakaz")));
    qint64 first = 0, last = -1;
    db.readTogether({{QStringLiteral("select min(id_zakaz), max(id_zakaz) from zakaz"), [&](RowReader& r) {
                        if (r.next() && !r.isNull(0)) {
                          first = r.value(0).toLongLong();
                          last = r.value(1).toLongLong();
                        }
                      }}});
    for (qint64 from = first; from <= last; from += kSearchFillKeys) {
      const qint64 to = std::min(last, from + kSearchFillKeys - 1);
      db.exec(fill, {from, to});
      told.within(to - first + 1, last - first + 1, kSearchFillWeight);
    }
  }
  told.stepDone(kSearchFillWeight);
  return true;
}

// The columns of the short-text table: every searched text of the order list
// (the order-state lists' label is left out, they search no short text).
bool IsShortTextColumn(const SearchIndexColumn& c) { return c.name != QLatin1StringView("label"); }

// A column's text as the list's search compares it on each backend, written
// on the columns of a `zakaz` row named by `row`.
QString ShortTextExpression(const SearchIndexColumn& c, bool pg, const QString& row) {
  QString expr = pg && !c.postgresExpression.isEmpty() ? QString(c.postgresExpression) : QString(c.sqliteExpression);
  if (pg) {
    // The server's expressions name bare columns; they read the row as `zakaz`.
    expr.replace(QLatin1StringView("zakaz."), QString());
    return QStringLiteral("lower(%1)").arg(expr);
  }
  return QStringLiteral("vls_fold(%1)").arg(expr.replace(QLatin1StringView("zakaz."), row + QLatin1Char('.')));
}

// "select '<column>' as c, <folded text> as f union all ..." over one row.
QString ShortTextRows(bool pg, const QString& row, const QString& from) {
  QStringList rows;
  for (const SearchIndexColumn& c : OrderSearchColumns())
    if (IsShortTextColumn(c))
      rows << QStringLiteral("select '%1' as c, %2 as f%3").arg(QString(c.name), ShortTextExpression(c, pg, row), from);
  return rows.join(QStringLiteral(" union all "));
}

// SQLite's triggers have no series: the positions come from a table of
// numbers, and a longer text marks its column with the empty piece, which
// makes every short search of the column compare its orders as before.
constexpr int kShortTextPositions = 4096;

constexpr const char* kShortTextTriggers[] = {"zakaz_short_insert", "zakaz_short_update"};

// The order columns whose change may bring a new searched text.
QStringList ShortTextWatchedColumns() {
  return {QStringLiteral("name"),     QStringLiteral("nik"),      QStringLiteral("numzaks"),  QStringLiteral("prim"),
          QStringLiteral("dvers"),    QStringLiteral("ulica"),    QStringLiteral("numschet"), QStringLiteral("tel"),
          QStringLiteral("zakulica"), QStringLiteral("proizvnum")};
}

// Every 1- and 2-character piece of each folded text of the orders there are,
// written at once (far quicker than one trigger per order at a million).
void FillShortTextTable(Database& db, bool pg, UpgradeProgress& told) {
  QStringList columns, expressions;
  for (const SearchIndexColumn& c : OrderSearchColumns())
    if (IsShortTextColumn(c)) {
      columns << QString(c.name);
      expressions << ShortTextExpression(c, pg, QStringLiteral("zakaz"));
    }
  std::vector<QSet<QString>> pieces(size_t(columns.size()));
  // The orders read so far against all of them tell how far the fill got.
  const qint64 orders = told.working() ? db.scalar(QStringLiteral("select count(*) from zakaz")).toLongLong() : 0;
  qint64 read = 0;
  for (RowReader r = db.read(QStringLiteral("select %1 from zakaz").arg(expressions.join(QLatin1Char(','))));
       r.next();) {
    if (++read % 8192 == 0) told.within(read, orders, kSearchFillWeight);
    for (int i = 0; i < columns.size(); ++i) {
      if (r.isNull(i)) continue;
      const QList<uint> points = r.textAt(i).toUcs4();
      QSet<QString>& into = pieces[size_t(i)];
      for (qsizetype p = 0; p < points.size(); ++p)
        for (qsizetype w = 1; w <= 2 && p + w <= points.size(); ++w)
          into.insert(QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData() + p), w));
    }
  }
  QVariantList params;
  QStringList marks;
  auto flush = [&] {
    if (marks.isEmpty()) return;
    db.exec(QStringLiteral("insert into %1(col,piece) values %2 on conflict do nothing")
                .arg(QString(OrderShortTextTable), marks.join(QLatin1Char(','))),
            params);
    params.clear();
    marks.clear();
  };
  for (int i = 0; i < columns.size(); ++i)
    for (const QString& piece : pieces[size_t(i)]) {
      params << columns[i] << piece;
      marks << QStringLiteral("(?,?)");
      if (marks.size() == 400) flush();
    }
  flush();
}

// The distinct short pieces of the searched texts. Pieces are only added, never
// taken away when an order changes or goes: a piece left over only makes a
// search compare orders as it would without the table, and every piece of every
// order's text is there, so a search whose piece is missing finds nothing.
void CreateShortTextTable(Database& db, UpgradeProgress& told) {
  const bool pg = db.dialect().isPostgres();
  const QString table = OrderShortTextTable;
  const bool existed = db.scalar(pg ? QStringLiteral("select 1 from pg_tables where schemaname=current_schema() "
                                                     "and tablename=?")
                                    : QStringLiteral("select 1 from sqlite_master where type='table' and name=?"),
                                 {table})
                           .isValid();
  if (!existed) {
    db.exec(QStringLiteral("create table %1 (col varchar(16) not null, piece varchar(8) not null, "
                           "constraint %1_pkey primary key (col, piece))%2")
                .arg(table, pg ? QString() : QStringLiteral(" without rowid")));
    FillShortTextTable(db, pg, told);
  }
  told.stepDone(kSearchFillWeight);
  const QString watched = ShortTextWatchedColumns().join(QLatin1Char(','));
  if (pg) {
    // The server's triggers name no column (an upgrade that widens a column
    // named by a trigger is refused): the function leaves out an update that
    // changed no searched text.
    QStringList changed;
    for (const QString& c : ShortTextWatchedColumns())
      changed << QStringLiteral("new.%1 is distinct from old.%1").arg(c);
    db.exec(
        QStringLiteral("create or replace function zakaz_short_add() returns trigger language plpgsql as $$ begin "
                       "if tg_op = 'UPDATE' and not (%3) then return null; end if; "
                       "insert into %1(col,piece) select distinct g.c, substr(g.f, p.n, w.w) from (%2) g "
                       "cross join lateral generate_series(1, char_length(g.f)) p(n) cross join (values (1),(2)) w(w) "
                       "where p.n + w.w <= char_length(g.f) + 1 on conflict do nothing; return null; end $$")
            .arg(table, ShortTextRows(true, QString(), QStringLiteral(" from (select new.*) zakaz")),
                 changed.join(QStringLiteral(" or "))));
    db.exec(QStringLiteral("drop trigger if exists zakaz_short_insert on zakaz"));
    db.exec(QStringLiteral("drop trigger if exists zakaz_short_update on zakaz"));
    db.exec(
        QStringLiteral("create trigger zakaz_short_insert after insert on zakaz for each row "
                       "execute function zakaz_short_add()"));
    db.exec(
        QStringLiteral("create trigger zakaz_short_update after update on zakaz for each row "
                       "execute function zakaz_short_add()"));
    return;
  }
  db.exec(QStringLiteral("create table if not exists zakaz_short_pos (n integer primary key)"));
  if (!db.scalar(QStringLiteral("select 1 from zakaz_short_pos where n=?"), {kShortTextPositions}).isValid())
    db.exec(QStringLiteral("with recursive s(n) as (select 1 union all select n+1 from s where n<?) "
                           "insert or ignore into zakaz_short_pos(n) select n from s"),
            {kShortTextPositions});
  const QString rows = ShortTextRows(false, QStringLiteral("new"), QString());
  const QString add = QStringLiteral(
                          "insert or ignore into %1(col,piece) select g.c, substr(g.f, p.n, w.w) from (%2) g "
                          "join zakaz_short_pos p on p.n <= length(g.f) join (select 1 as w union all select 2) w "
                          "on p.n + w.w <= length(g.f) + 1; "
                          "insert or ignore into %1(col,piece) select g.c, '' from (%2) g where length(g.f) > %3;")
                          .arg(table, rows)
                          .arg(kShortTextPositions);
  db.exec(
      QStringLiteral("create trigger if not exists zakaz_short_insert after insert on zakaz begin %1 end").arg(add));
  db.exec(QStringLiteral("create trigger if not exists zakaz_short_update after update of %1 on zakaz begin %2 end")
              .arg(watched, add));
}

// The prefix indexes: (index name, the column's expression in the index,
// the columns it holds besides).
struct PrefixIndex {
  const char* name;
  const char* expression;
  const char* held = nullptr;
};
constexpr PrefixIndex kPrefixIndexes[] = {
    // An office has few cities and each holds many orders: a typed city lists
    // tens of thousands of a large office's orders. The index holds what the
    // order-state list tests, sorts by first and sums of them, so the list's
    // count, totals and first rows are read from the index alone instead of
    // visiting every listed order in the table.
    {"prefix_zakaz_gorod_list", "gorod", "gorod, status, nsatzak, zakdate, sopl, pform, dang, allprice"},
    {"prefix_zakaz_numschet", "numschet"},
    {"prefix_zakaz_ndogovor", "ndogovor"},
    {"prefix_zakaz_proizvnum", "CAST(proizvnum AS TEXT)"},
};

void CreatePrefixIndexes(Database& db, UpgradeProgress& told) {
  const bool pg = db.dialect().isPostgres();
  bool made = false;
  for (const PrefixIndex& p : kPrefixIndexes) {
    made = made || (pg && !db.indexExists(QString::fromLatin1(p.name)));
    QString columns = pg ? QStringLiteral("lower(%1) text_pattern_ops").arg(QLatin1StringView(p.expression))
                         : QStringLiteral("vls_fold(%1)").arg(QLatin1StringView(p.expression));
    // The server keeps the held columns beside the ordered text (with the
    // key, which SQLite's indexes always hold).
    if (p.held)
      columns += pg ? QStringLiteral(") include (%1, id_zakaz").arg(QLatin1StringView(p.held))
                    : QStringLiteral(", %1").arg(QLatin1StringView(p.held));
    db.exec(QStringLiteral("create index if not exists %1 on zakaz (%2)").arg(QLatin1StringView(p.name), columns));
    told.stepDone();
  }
  // The server gathers the statistics of an indexed expression only when it
  // analyzes the table. Without them it guesses how many orders a typed
  // beginning names, and read a first letter that nearly every city shares
  // through the whole index instead of the table, three times slower.
  if (made) db.exec(QStringLiteral("analyze zakaz"));
}

// The server's trigram indexes besides those of the searched columns.
constexpr int kPgOtherTrigramIndexes = 2;

bool CreatePostgresIndex(Database& db, UpgradeProgress& told) {
  // pg_trgm is a trusted extension: a database owner may create it.
  if (!db.scalar(QStringLiteral("select 1 from pg_extension where extname='pg_trgm'")).isValid() &&
      !db.tryExec(QStringLiteral("create extension if not exists pg_trgm")))
    return false;
  for (const SearchIndexColumn& c : OrderSearchColumns())
    if (!c.postgresExpression.isEmpty()) {
      db.exec(QStringLiteral("create index if not exists %1 on zakaz using gin ((%2) gin_trgm_ops)")
                  .arg(PgIndexName(c), c.postgresExpression));
      told.stepDone();
    }
  // The number's earlier index, on the plain join, serves no search any more.
  db.exec(QStringLiteral("drop index if exists %1number").arg(kPgIndexPrefix));
  db.exec(
      QStringLiteral("create index if not exists trg_client_company on client using gin "
                     "(company gin_trgm_ops)"));
  told.stepDone();
  // The order list's search by production number compares the number's text.
  db.exec(
      QStringLiteral("create index if not exists trg_zakaz_proizvnum on zakaz using gin "
                     "((CAST(proizvnum AS TEXT)) gin_trgm_ops)"));
  told.stepDone();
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
  // The short-text table's key (its table with it) and, on SQLite, its triggers.
  if (dialect.isPostgres())
    names << QString(OrderShortTextTable) + QStringLiteral("_pkey");
  else
    for (const char* trigger : kShortTextTriggers) names << QString::fromLatin1(trigger);
  return names;
}

bool CreateSearchIndex(Database& db, UpgradeProgress* progress) {
  UpgradeProgress quiet;
  UpgradeProgress& told = progress ? *progress : quiet;
  CreatePrefixIndexes(db, told);  // built-in means on both backends
  CreateShortTextTable(db, told);
  return db.dialect().isPostgres() ? CreatePostgresIndex(db, told) : CreateSqliteIndex(db, told);
}

int SearchIndexSteps(const SqlDialect& dialect) {
  int steps = int(std::size(kPrefixIndexes)) + kSearchFillWeight;  // and the short-text table's fill
  if (!dialect.isPostgres()) return steps + kSearchFillWeight;     // and the trigram table's
  for (const SearchIndexColumn& c : OrderSearchColumns()) steps += !c.postgresExpression.isEmpty();
  return steps + kPgOtherTrigramIndexes;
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

QString ShortTextCondition(const SqlDialect& dialect, QLatin1StringView column) {
  // The server folds as ILIKE does, SQLite as its LIKE (vls_fold); SQLite's
  // empty piece marks a column with a text too long for its triggers.
  if (dialect.isPostgres())
    return QStringLiteral("and exists(select 1 from %1 where col='%2' and piece=substr(lower(?),1,2))")
        .arg(QString(OrderShortTextTable), QString(column));
  return QStringLiteral("and exists(select 1 from %1 where col='%2' and piece in ('', substr(vls_fold(?),1,2)))")
      .arg(QString(OrderShortTextTable), QString(column));
}

QString SearchIndexQuery(QLatin1StringView column, const QString& literal) {
  QString folded = foldForLike(literal);
  folded.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
  return QStringLiteral("{%1} : \"%2\"").arg(column, folded);
}

}  // namespace vls::schema
