// Statements, text comparison, dates and schema probes on a real SQLite file and
// a real PostgreSQL database.
#include "platform/database.h"
#include "platform/nativerows.h"
#include "platform/daynumber.h"
#include "platform/keptqueries.h"
#include "platform/transaction.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include <functional>
#include <optional>

using vls::DatabaseError;
using vls::RowSet;
using vls::SqlDialect;
using DP = SqlDialect::DatePart;

namespace {

class DatabaseTest : public vls::test::BackendTest {
 protected:
  void createPeople() {
    db().exec("CREATE TABLE people (id " + dialect().columnType("counter") + ", name " +
              dialect().columnType("varchar(50)") + ", born " + dialect().columnType("datetime") + ", num " +
              dialect().columnType("int") + ")");
    for (const char* name : {"ИВАНОВ", "иванова", "Ёлка", "елка", "50% скидка", "500 рублей", "a_b", "axb", "Smith"})
      db().exec("INSERT INTO people (name) VALUES (?)", {QString::fromUtf8(name)});
  }
  QStringList names(const QString& where, const QVariantList& params) {
    RowSet rs = db().query("SELECT name FROM people WHERE " + where + " ORDER BY id", params);
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next()) out.append(rs.asString("name"));
    return out;
  }
};

// The text of the database error `run` ends with; none when it ends without one.
std::optional<QString> ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const DatabaseError& e) {
    return e.message();
  }
  return std::nullopt;
}

// `run` fails on table no_such_table with the bound value "secret-value": the
// error names the table, and values stay out of error texts.
void ExpectErrorNamesTheTableNotTheValue(const std::function<void()>& run) {
  const std::optional<QString> error = ErrorOf(run);
  ASSERT_TRUE(error) << "no error";
  EXPECT_TRUE(error->contains("no_such_table"));
  EXPECT_FALSE(error->contains("secret-value")) << "values stay out of error texts";
}

QStringList utf8List(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* s : items) out.append(QString::fromUtf8(s));
  return out;
}

}  // namespace

TEST_P(DatabaseTest, CyrillicComparisonIgnoresCase) {
  createPeople();
  const SqlDialect& d = dialect();
  struct Case {
    const char* what;
    QString where;
    QString param;
    QStringList expected;
  };
  const Case cases[] = {
      {"equal, any case", d.equalsNoCase("name", "?"), QStringLiteral("иванов"), utf8List({"ИВАНОВ"})},
      {"equal, Ё", d.equalsNoCase("name", "?"), QStringLiteral("ЁЛКА"), utf8List({"Ёлка"})},
      {"like prefix", d.likeNoCase("name", "?"), QStringLiteral("иван%"), utf8List({"ИВАНОВ", "иванова"})},
      {"like user text anywhere", d.likeNoCase("name", "?"), SqlDialect::likeContains(QStringLiteral("ЛК")),
       utf8List({"Ёлка", "елка"})},
      {"like Latin", d.likeNoCase("name", "?"), QStringLiteral("SMI%"), utf8List({"Smith"})},
      {"upper", "upper(name) = ?", QStringLiteral("ИВАНОВА"), utf8List({"иванова"})},
      {"lower", "lower(name) = ?", QStringLiteral("ёлка"), utf8List({"Ёлка"})},
  };
  for (const Case& c : cases) EXPECT_EQ(names(c.where, {c.param}), c.expected) << c.what;
}

TEST_P(DatabaseTest, UserWildcardsMatchLiterally) {
  createPeople();
  const QString like = dialect().likeNoCase("name", "?");
  EXPECT_EQ(names(like, {SqlDialect::likeStartsWith("50%")}), utf8List({"50% скидка"}));
  EXPECT_EQ(names(like, {SqlDialect::likeContains("a_b")}), utf8List({"a_b"}));
  EXPECT_EQ(names(like, {SqlDialect::likeContains("!")}), QStringList());
  // Without escaping the same texts are wildcards.
  EXPECT_EQ(names(like, {QStringLiteral("50%")}), utf8List({"50% скидка", "500 рублей"}));
  EXPECT_EQ(names(like, {QStringLiteral("a_b")}), utf8List({"a_b", "axb"}));
}

TEST_P(DatabaseTest, TextOfValuesAndTokens) {
  const SqlDialect& d = dialect();
  // The token pasted before a parenthesised expression, the way statements use it.
  EXPECT_EQ(db().scalar("SELECT " + d.sqlCStr() + "(12) || " + d.sqlCStr() + "('-')").toString(), "12-");
  EXPECT_EQ(db().scalar("SELECT " + d.cstr("42") + " || 'x'").toString(), "42x");
  EXPECT_EQ(db().scalar("SELECT " + d.concat({"'a'", "'-'", d.cstr("7")})).toString(), "a-7");
  EXPECT_EQ(db().scalar("SELECT " + d.concat({"'a'", "NULL"})).isNull(), true);
  EXPECT_EQ(db().scalar("SELECT " + d.sqlDateValue() + "(45292.75)").toDouble(), 45292.0);
  EXPECT_EQ(db().scalar("SELECT " + d.dateValue("?"), {45292.75}).toDouble(), 45292.0);
  EXPECT_EQ(db().scalar("SELECT CASE WHEN 1 = " + d.sqlTrue() + " THEN 'y' ELSE 'n' END").toString(), "y");
  EXPECT_EQ(
      db().scalar("SELECT count(*) FROM (SELECT 1 AS a UNION ALL SELECT 2 UNION ALL SELECT 3) s" + d.limit(2)).toInt(),
      3);  // LIMIT of the outer statement; the inner count is still 3
  EXPECT_EQ(db().query("SELECT 1 AS a UNION ALL SELECT 2 UNION ALL SELECT 3 ORDER BY 1" + d.limit(2)).recordCount(), 2);
}

TEST_P(DatabaseTest, DayNumbersKeepTheirValueAndPrintAsDates) {
  createPeople();
  const QDateTime when(QDate(2023, 3, 15), QTime(10, 20, 30));
  const double day = vls::toDayNumber(when);
  db().exec("INSERT INTO people (name, born) VALUES ('d', ?)", {day});
  db().exec("INSERT INTO people (name, born) VALUES ('e', ?)", {QDate(1999, 12, 31)});  // a QDate binds as day number

  const RowSet rs = db().query("SELECT born FROM people WHERE name = 'd'");
  EXPECT_EQ(rs.asDouble("born"), day) << "the double comes back bit for bit";
  EXPECT_EQ(vls::fromDayNumber(rs.asDouble("born")), when);
  EXPECT_EQ(db().scalar("SELECT born FROM people WHERE name = 'e'").toDouble(), 36525.0);

  const SqlDialect& d = dialect();
  struct Case {
    QString expr;
    QVariant expected;
  };
  const Case cases[] = {
      {d.dateToText("born", "dd.mm.yyyy"), QStringLiteral("15.03.2023")},
      {d.dateToText("born", "yyyy-mm-dd hh:nn:ss"), QStringLiteral("2023-03-15 10:20:30")},
      {d.dateToText("born", "hh:nn"), QStringLiteral("10:20")},
      {d.datePart(DP::Year, "born"), 2023},
      {d.datePart(DP::Month, "born"), 3},
      {d.datePart(DP::Day, "born"), 15},
      {d.datePart(DP::Hour, "born"), 10},
      {d.datePart(DP::Minute, "born"), 20},
      {d.datePart(DP::Second, "born"), 30},
      {d.datePart(DP::DayOfWeek, "born"), 3},  // a Wednesday
      {d.dateValue("born"), 45000.0},
  };
  for (const Case& c : cases) {
    const QVariant got = db().scalar("SELECT " + c.expr + " FROM people WHERE name = 'd'");
    if (c.expected.typeId() == QMetaType::QString)
      EXPECT_EQ(got.toString(), c.expected.toString()) << c.expr.toStdString();
    else
      EXPECT_EQ(got.toDouble(), c.expected.toDouble()) << c.expr.toStdString();
  }
  // Dates compare with whole day numbers, as the statements write them.
  EXPECT_EQ(db().scalar("SELECT count(*) FROM people WHERE born >= ? AND born < ?", {45000, 45001}).toInt(), 1);
}

TEST_P(DatabaseTest, DateTextOfFractionsNearAWholeSecond) {
  // 10:19:59.9999 is stored as a double a hair below 10:20; both backends round
  // to the millisecond and print the same text.
  const double day = 45000.0 + (10 * 3600 + 20 * 60) / 86400.0 - 0.00005 / 86400.0;
  EXPECT_EQ(db().scalar("SELECT " + dialect().dateToText("?", "hh:nn:ss"), {day}).toString(), "10:20:00");
  EXPECT_EQ(db().scalar("SELECT " + dialect().dateToText("?", "dd.mm.yyyy"), {QVariant()}).isNull(), true);
}

TEST_P(DatabaseTest, BoundValuesNeverChangeTheStatement) {
  createPeople();
  const QString hostile = QStringLiteral("x'); DROP TABLE people; --");
  db().exec("INSERT INTO people (name, num) VALUES (?, ?)", {hostile, true});
  EXPECT_TRUE(db().tableExists("people"));
  const RowSet rs = db().query("SELECT name, num FROM people WHERE name = ?", {hostile});
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.asInt("num"), 1) << "a bool binds as 1";
  EXPECT_EQ(db().scalar("SELECT count(*) FROM people WHERE num IS NULL AND name = ?", {QVariant()}).toInt(), 0);
}

TEST_P(DatabaseTest, InsertReturnsTheNewKey) {
  createPeople();  // 9 rows
  const qint64 a = db().insertReturningKey("INSERT INTO people (name) VALUES (?)", {QStringLiteral("a")}, "ID");
  const qint64 b = db().insertReturningKey("INSERT INTO people (name) VALUES (?)", {QStringLiteral("b")}, "id");
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 11);
  EXPECT_EQ(db().scalar("SELECT name FROM people WHERE id = ?", {b}).toString(), "b");
  EXPECT_THROW(db().insertReturningKey("INSERT INTO people (name) VALUES ('c')", {}, "id; --"), DatabaseError);
}

TEST_P(DatabaseTest, RowReaderWalksTheRowsOnceWhileOtherStatementsRun) {
  createPeople();
  const QDate born(1990, 5, 17);
  db().exec("UPDATE people SET born = ? WHERE name = ?", {born, QStringLiteral("Smith")});
  QStringList seen;
  {
    vls::RowReader r = db().read("SELECT id, name FROM people WHERE id > ? ORDER BY id", {6});
    EXPECT_EQ(r.fieldCount(), 2);
    while (r.next()) {
      seen.append(r.value(1).toString());
      // Other statements on the same connection leave the reading where it is.
      db().exec("UPDATE people SET num = ? WHERE id = ?", {1, r.value(0)});
      EXPECT_EQ(db().query("SELECT name FROM people WHERE id = 1").recordCount(), 1);
    }
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.value(0).isValid()) << "past the last row";
  }
  EXPECT_EQ(seen, (QStringList{"a_b", "axb", "Smith"}));
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM people WHERE num = 1").toInt(), 3);
  // Bound values follow the connection's rules: a date is found as the day number it was stored as.
  vls::RowReader byDate = db().read("SELECT name FROM people WHERE born = ?", {born});
  ASSERT_TRUE(byDate.next());
  EXPECT_EQ(byDate.value(0).toString(), "Smith");
  EXPECT_THROW(db().read("SELECT * FROM no_such_table"), DatabaseError);
}

TEST_P(DatabaseTest, StreamRefusesOtherStatementsUntilItsLastRow) {
  createPeople();
  {
    vls::RowReader r = db().stream("SELECT id, name FROM people WHERE id > ? ORDER BY id", {6});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(1).toString(), "a_b");
    // Another statement now would cut the stream short on PostgreSQL: it is
    // refused on both backends, and the stream reads on unharmed.
    EXPECT_THROW(db().exec("UPDATE people SET num = 1 WHERE id = 1"), DatabaseError);
    EXPECT_THROW(db().query("SELECT 1"), DatabaseError);
    EXPECT_THROW(db().read("SELECT 1"), DatabaseError);
    EXPECT_THROW(db().stream("SELECT 1"), DatabaseError);
    EXPECT_THROW(db().prepare("SELECT ?"), DatabaseError);
    QStringList rest;
    while (r.next()) rest.append(r.value(1).toString());
    EXPECT_EQ(rest, (QStringList{"axb", "Smith"}));
    // Past the last row the connection is free while the reader still exists.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM people").toInt(), 9);
  }
  {
    // A reader given up half way frees the connection when it goes, moved or not.
    vls::RowReader first = db().stream("SELECT id FROM people ORDER BY id");
    ASSERT_TRUE(first.next());
    vls::RowReader moved = std::move(first);
    ASSERT_TRUE(moved.next());
    EXPECT_EQ(moved.value(0).toInt(), 2);
  }
  EXPECT_EQ(db().scalar("SELECT count(*) FROM people WHERE id > 3").toInt(), 6);
  // A prepared statement kept from before the stream waits for it too.
  vls::PreparedQuery named = db().prepare("SELECT name FROM people WHERE id = ?");
  {
    vls::RowReader r = db().stream("SELECT id FROM people");
    ASSERT_TRUE(r.next());
    EXPECT_THROW(named.query({1}), DatabaseError);
  }
  EXPECT_EQ(named.query({1}).recordCount(), 1);
  EXPECT_THROW(db().stream("SELECT * FROM no_such_table"), DatabaseError);
  EXPECT_EQ(db().scalar("SELECT count(*) FROM people").toInt(), 9) << "a refused stream holds nothing";
}

namespace {

// Rows of every kind of value: as stored, computed numbers and texts of
// numbers, a comparison (a yes/no value on PostgreSQL), a sum and a count.
QString CreateMixedRows(vls::Database& db) {
  db.exec("CREATE TABLE mixed (id INTEGER, i INTEGER, big BIGINT, d DOUBLE PRECISION, t TEXT)");
  const struct {
    QVariant i, big, d, t;
  } rows[] = {
      {42, Q_INT64_C(9000000000), 2.5, QStringLiteral("Потолок «Люкс»")},
      {-7, 0, -0.125, QStringLiteral("12,5")},  // a stored number text with a decimal comma
      {QVariant(), QVariant(), QVariant(), QVariant()},
      {0, 1, 1.0 / 3.0, QStringLiteral(" 17 ")},
      {1, -1, 1e300, QStringLiteral("")},  // an empty text, not a null
  };
  int id = 0;
  for (const auto& r : rows) db.exec("INSERT INTO mixed VALUES (?, ?, ?, ?, ?)", {++id, r.i, r.big, r.d, r.t});
  return QStringLiteral(
      "SELECT id, i, big, d, t, i * 1.5, CAST(i AS TEXT), i > 0, "
      "(SELECT sum(d) FROM mixed WHERE d < 10), (SELECT count(*) FROM mixed) FROM mixed ORDER BY id");
}

// Every accessor of `r` gives for every row what a read through QtSql gave.
void ExpectRowsAsRead(vls::RowReader& r, const RowSet& expected) {
  ASSERT_EQ(r.fieldCount(), expected.fieldCount());
  int row = 0;
  while (r.next()) {
    ASSERT_LT(row, expected.recordCount());
    const vls::RowValues want(expected.row(row));
    for (int c = 0; c < r.fieldCount(); ++c) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << c);
      EXPECT_EQ(r.isNull(c), want.isNull(c));
      EXPECT_EQ(r.int64At(c), want.int64At(c));
      EXPECT_EQ(r.intAt(c), want.intAt(c));
      EXPECT_EQ(r.doubleAt(c), want.doubleAt(c));
      EXPECT_EQ(r.textAt(c), want.textAt(c));
      if (!want.isNull(c)) {
        EXPECT_EQ(r.value(c), expected.row(row).at(c));
      }
    }
    ++row;
  }
  EXPECT_EQ(row, expected.recordCount());
  EXPECT_EQ(r.fieldCount(), expected.fieldCount()) << "the field count outlives the last row";
  EXPECT_TRUE(r.isNull(0)) << "past the last row";
}

}  // namespace

TEST_P(DatabaseTest, StreamReadsEveryValueAsReadDoes) {
  // A stream takes its values from the database's own library, a read from
  // QtSql: each accessor must give the same for every kind of value.
  ASSERT_NE(vls::detail::OpenNativeRows(db().connection(), QStringLiteral("SELECT 1")), nullptr)
      << "the stream finds the driver's own handle; without it, it reads through QtSql at half the speed";
  const QString sql = CreateMixedRows(db());
  const RowSet expected = db().query(sql);
  vls::RowReader r = db().stream(sql);
  ExpectRowsAsRead(r, expected);
}

// Reads asked for together come back one after another, each with every
// value as a read gives it, whatever ran on the connection before them.
TEST_P(DatabaseTest, ReadsTogetherGiveWhatEachReadGives) {
  const QString sql = CreateMixedRows(db());
  const RowSet expected = db().query(sql);
  const QString none = QStringLiteral("SELECT id FROM mixed WHERE id < 0");
  const RowSet expectedNone = db().query(none);
  const struct {
    const char* before;
    std::function<void()> run;
  } cases[] = {
      {"nothing", [] {}},
      // The driver reads a statement row by row; the connection keeps that
      // mode for the next statement sent.
      {"a read through QtSql", [&] { db().query(QStringLiteral("SELECT id FROM mixed ORDER BY id")); }},
      {"a stream read to its end",
       [&] {
         vls::RowReader r = db().stream(QStringLiteral("SELECT id FROM mixed"));
         while (r.next()) {
         }
       }},
      {"a stream given up half way",
       [&] {
         vls::RowReader r = db().stream(QStringLiteral("SELECT id FROM mixed"));
         r.next();
       }},
      {"a write", [&] { db().exec(QStringLiteral("UPDATE mixed SET i = i WHERE id = 1")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    c.run();
    std::vector<int> order;
    db().readTogether({
        {sql,
         [&](vls::RowReader& r) {
           order.push_back(1);
           ExpectRowsAsRead(r, expected);
         }},
        {none,
         [&](vls::RowReader& r) {
           order.push_back(2);
           EXPECT_EQ(r.fieldCount(), expectedNone.fieldCount());
           EXPECT_FALSE(r.next());
         }},
        {sql,
         [&](vls::RowReader& r) {
           order.push_back(3);
           ExpectRowsAsRead(r, expected);
         }},
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM mixed")).toInt(), 5) << "the connection goes on";
  }
  // A single read and none at all.
  int rows = 0;
  db().readTogether({{none, [&](vls::RowReader& r) { rows += r.next() ? 1 : 0; }}});
  db().readTogether({});
  EXPECT_EQ(rows, 0);

  if (isPostgres()) {
    // The reads reach the server together, in one implicit transaction; two
    // statements one after another each start their own.
    const QString now = QStringLiteral("SELECT transaction_timestamp()::text");
    QString first, second;
    db().readTogether({{now, [&](vls::RowReader& r) { first = r.next() ? r.textAt(0) : QString(); }},
                       {now, [&](vls::RowReader& r) { second = r.next() ? r.textAt(0) : QString(); }}});
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second) << "sent together";
    EXPECT_NE(db().scalar(now).toString(), db().scalar(now).toString()) << "the check tells trips apart";
  }
}

// Reads together are held whole until their takers run: a large one costs
// about its rows' size wherever it stands, also first after a statement that
// read row by row (which once made it a result a row, ten times the memory).
TEST_P(DatabaseTest, AReadTogetherHoldsItsRowsAsCompactlyFirstAsLater) {
  if (!isPostgres()) GTEST_SKIP() << "SQLite steps each read in turn and holds no result";
  constexpr int kRows = 20000;
  db().exec(QStringLiteral("CREATE TABLE big AS SELECT g AS id, 'colour ' || g AS name FROM generate_series(1, %1) g")
                .arg(kRows));
  const QString large = QStringLiteral("SELECT id, name FROM big");
  const QString small = QStringLiteral("SELECT 1");
  const auto allocated = [] {
    const struct mallinfo2 m = ::mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
  };
  // The memory the results hold once they are in, the large read `first` or second.
  const auto held = [&](bool first) {
    db().query(small);  // the driver reads it row by row, and the connection keeps that mode
    const qint64 before = allocated();
    qint64 peak = before;
    int rows = 0;
    const vls::TogetherRead big{large, [&](vls::RowReader& r) {
                                  peak = std::max(peak, allocated());
                                  while (r.next()) ++rows;
                                }};
    const vls::TogetherRead one{small, [&](vls::RowReader&) { peak = std::max(peak, allocated()); }};
    db().readTogether(first ? std::vector<vls::TogetherRead>{big, one} : std::vector<vls::TogetherRead>{one, big});
    EXPECT_EQ(rows, kRows);
    return peak - before;
  };
  const qint64 second = held(false);
  const qint64 first = held(true);
  // A result held whole takes some 70 bytes a row here, one a row some 3 KB.
  EXPECT_LT(first, second + kRows * 100) << "first " << first << " bytes, second " << second;
}

TEST_P(DatabaseTest, AReadTogetherThatFailsStopsTheReadsAfterIt) {
  db().exec("CREATE TABLE t (a integer)");
  db().exec("INSERT INTO t VALUES (7)");
  const QString good = QStringLiteral("SELECT a FROM t");
  const QString bad = QStringLiteral("SELECT a FROM no_such_table");
  // The failed read first, in the middle and last of three.
  for (int failed = 0; failed < 3; ++failed) {
    SCOPED_TRACE(failed);
    std::vector<int> taken;
    std::vector<vls::TogetherRead> reads;
    for (int i = 0; i < 3; ++i)
      reads.push_back({i == failed ? bad : good, [&taken, i](vls::RowReader& r) {
                         ASSERT_TRUE(r.next());
                         EXPECT_EQ(r.intAt(0), 7);
                         taken.push_back(i);
                       }});
    try {
      db().readTogether(reads);
      ADD_FAILURE() << "no error";
    } catch (const vls::Database::ReadFailed& e) {
      EXPECT_TRUE(e.message().contains("no_such_table")) << e.message().toStdString();
      EXPECT_TRUE(e.message().endsWith(QStringLiteral("Statement: ") + bad)) << "it names the read that failed";
      EXPECT_EQ(e.failedAt, size_t(failed));
    }
    std::vector<int> before;
    for (int i = 0; i < failed; ++i) before.push_back(i);
    EXPECT_EQ(taken, before) << "the reads before the failed one were handed over, none after it";
    EXPECT_EQ(db().scalar("SELECT a FROM t").toInt(), 7) << "the connection goes on";
  }

  // While a stream has rows left the reads are refused, as any statement is.
  vls::RowReader open = db().stream(QStringLiteral("SELECT a FROM t"));
  ASSERT_TRUE(open.next());
  bool ran = false;
  EXPECT_THROW(db().readTogether({{QStringLiteral("SELECT 1"), [&](vls::RowReader&) { ran = true; }},
                                  {QStringLiteral("SELECT 2"), [&](vls::RowReader&) { ran = true; }}}),
               DatabaseError);
  EXPECT_FALSE(ran);
}

TEST_P(DatabaseTest, AStreamReadsFloatsBeyondTheNumbersAsReadDoes) {
  // The server's names of the infinities and of "not a number", and numerics
  // a double cannot hold (which once sent the stream's reader round in a
  // circle until it crashed). SQLite has no such values.
  if (GetParam() == vls::Backend::Sqlite) return;
  const QString sql = QStringLiteral(
      "SELECT 'NaN'::float8, 'Infinity'::float8, '-Infinity'::float8, 1e400::numeric, -1e400::numeric, "
      "1e-400::numeric, 2.5::numeric");
  const RowSet expected = db().query(sql);
  ASSERT_EQ(expected.recordCount(), 1);
  const vls::RowValues want(expected.row(0));
  vls::RowReader r = db().stream(sql);
  ASSERT_TRUE(r.next());
  for (int c = 0; c < r.fieldCount(); ++c) {
    SCOPED_TRACE(testing::Message() << "column " << c);
    const double got = r.doubleAt(c), wanted = want.doubleAt(c);
    EXPECT_TRUE(got == wanted || (std::isnan(got) && std::isnan(wanted))) << got << " " << wanted;
    EXPECT_EQ(r.value(c).isNull(), expected.row(0).at(c).isNull());
    EXPECT_EQ(r.textAt(c), want.textAt(c));
  }
  EXPECT_TRUE(std::isinf(r.doubleAt(1)) && r.doubleAt(1) > 0);
  EXPECT_EQ(r.doubleAt(6), 2.5);
}

TEST_P(DatabaseTest, StreamOfTwoStatementsReadsAColumnPastTheLaterResultAsNull) {
  // The stream's columns are the first result's; a later, narrower result's
  // missing column reads as a null. (SQLite takes one statement only.)
  if (GetParam() == vls::Backend::Sqlite) {
    EXPECT_THROW(db().stream("SELECT 1, 2; SELECT 3").next(), vls::DatabaseError);
    return;
  }
  vls::RowReader r = db().stream("SELECT 1, 2; SELECT 3");
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.intAt(1), 2);
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.intAt(0), 3);
  EXPECT_TRUE(r.isNull(1));
  EXPECT_EQ(r.textAt(1), QString());
  EXPECT_FALSE(r.next());
}

TEST_P(DatabaseTest, StreamWithValuesFindsWhatReadFinds) {
  // A stream binds its values through the database's own library, a read
  // through QtSql: each kind of value must find the same rows.
  db().exec("CREATE TABLE kinds (id INTEGER, i INTEGER, big BIGINT, d DOUBLE PRECISION, t TEXT, day DOUBLE PRECISION)");
  const QDate born(2024, 2, 29);
  const struct {
    QVariant i, big, d, t, day;
  } rows[] = {
      {42, Q_INT64_C(9000000000), 2.5, QStringLiteral("Потолок «Люкс»"), vls::toDayNumber(born)},
      {-7, 0, 1.0 / 3.0, QStringLiteral("it's ?"), QVariant()},
      {0, 1, -0.125, QString(""), vls::toDayNumber(born) + 0.5},
      {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
  };
  int id = 0;
  for (const auto& r : rows)
    db().exec("INSERT INTO kinds VALUES (?, ?, ?, ?, ?, ?)", {++id, r.i, r.big, r.d, r.t, r.day});
  const struct {
    const char* sql;
    QVariantList params;
    QList<int> ids;
  } cases[] = {
      {"SELECT id FROM kinds WHERE i = ?", {42}, {1}},
      {"SELECT id FROM kinds WHERE big = ?", {Q_INT64_C(9000000000)}, {1}},
      {"SELECT id FROM kinds WHERE d = ?", {1.0 / 3.0}, {2}},
      {"SELECT id FROM kinds WHERE d < ?", {-0.1}, {3}},
      {"SELECT id FROM kinds WHERE t = ?", {QStringLiteral("Потолок «Люкс»")}, {1}},
      {"SELECT id FROM kinds WHERE t = ?", {QStringLiteral("it's ?")}, {2}},
      {"SELECT id FROM kinds WHERE t = ?", {QString("")}, {3}},
      // A `?` inside quotes is a question mark, not a value.
      {"SELECT id FROM kinds WHERE t <> 'it''s ?' AND i > ?", {-100}, {1, 3}},
      {"SELECT id FROM kinds WHERE \"t\" LIKE '%?' AND id = ?", {2}, {2}},
      // A null text binds as null; a date as its stored day number.
      {"SELECT id FROM kinds WHERE coalesce(t, 'none') = coalesce(?, 'none')", {QVariant(QString())}, {4}},
      {"SELECT id FROM kinds WHERE day = ?", {born}, {1}},
      {"SELECT id FROM kinds WHERE day >= ? AND day < ?", {born, born.addDays(1)}, {1, 3}},
      {"SELECT id FROM kinds WHERE big = ?", {true}, {3}},  // yes/no is stored as 1/0
      {"SELECT id FROM kinds WHERE i IN (?, ?, ?)", {QVariant(), 0, -7}, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromUtf8(c.sql) + QStringLiteral(" ORDER BY id");
    QList<int> read;
    const RowSet expected = db().query(sql, c.params);
    for (int r = 0; r < expected.recordCount(); ++r) read << expected.row(r).at(0).toInt();
    QList<int> streamed;
    for (vls::RowReader r = db().stream(sql, c.params); r.next();) streamed << r.intAt(0);
    EXPECT_EQ(read, c.ids);
    EXPECT_EQ(streamed, c.ids);
  }
  // A wrong number of values and a text with a NUL are refused, and the
  // connection is free afterwards.
  EXPECT_THROW(db().stream("SELECT id FROM kinds WHERE i = ? AND d = ?", {1}), DatabaseError);
  EXPECT_THROW(db().stream("SELECT id FROM kinds WHERE t = ?", {QStringLiteral("a") + QChar(0)}), DatabaseError);
  ExpectErrorNamesTheTableNotTheValue(
      [&] { db().stream("SELECT id FROM no_such_table WHERE t = ?", {QStringLiteral("secret-value")}); });
  if (dialect().isPostgres()) {
    // A server set to quote bound values in its errors' context quotes none here.
    db().exec("SET log_parameter_max_length_on_error = -1");
    const std::optional<QString> error =
        ErrorOf([&] { db().stream("SELECT id FROM kinds WHERE id = 1 / (? - 4711)", {4711}); });
    ASSERT_TRUE(error) << "no error";
    EXPECT_TRUE(error->contains("division by zero")) << error->toStdString();
    EXPECT_FALSE(error->contains("'4711'")) << error->toStdString();
    db().exec("RESET log_parameter_max_length_on_error");
  }
  EXPECT_EQ(db().scalar("SELECT count(*) FROM kinds").toInt(), 4);
}

TEST(NumberedPlaceholders, NumbersTheMarksOutsideQuotes) {
  const struct {
    const char* sql;
    const char* numbered;
  } cases[] = {
      {"select ? , ?", "select $1 , $2"},
      {"where a = '?' and b = ?", "where a = '?' and b = $1"},
      {"where a = 'it''s ?' and \"odd?name\" = ?", "where a = 'it''s ?' and \"odd?name\" = $1"},
      {"like ? escape '!'", "like $1 escape '!'"},
      {"no marks", "no marks"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vls::detail::NumberedPlaceholders(QString::fromUtf8(c.sql)), QString::fromUtf8(c.numbered)) << c.sql;
}

TEST_P(DatabaseTest, FailedStatementsThrowOrReport) {
  ExpectErrorNamesTheTableNotTheValue(
      [&] { db().exec("SELECT * FROM no_such_table WHERE a = ?", {QStringLiteral("secret-value")}); });
  QString error;
  EXPECT_FALSE(db().tryExec("ALTER TABLE no_such_table ADD COLUMN x integer", {}, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(db().tryExec("CREATE TABLE t (a integer)"));
  EXPECT_FALSE(db().scalar("SELECT a FROM t").isValid()) << "no row gives an invalid value";
}

// A statement fails inside a transaction and its caller catches the error:
// PostgreSQL can then only roll the transaction back, and answers COMMIT as
// a success that stored nothing; the commit says so. SQLite goes on with
// the transaction.
TEST_P(DatabaseTest, ACommitTheServerTurnsIntoARollbackFails) {
  db().exec("CREATE TABLE t (a integer)");
  bool committed = true;
  try {
    vls::Transaction tx(db());
    db().exec("INSERT INTO t VALUES (1)");
    EXPECT_THROW(db().exec("INSERT INTO no_such_table VALUES (1)"), DatabaseError);
    tx.commit();
  } catch (const DatabaseError& e) {
    committed = false;
    EXPECT_TRUE(e.message().contains("rolled back")) << e.message().toStdString();
  }
  EXPECT_EQ(committed, !isPostgres());
  EXPECT_EQ(db().scalar("SELECT count(*) FROM t").toInt(), committed ? 1 : 0) << "stored as the commit said";
  EXPECT_FALSE(db().inTransaction());
  vls::Transaction next(db());
  db().exec("INSERT INTO t VALUES (2)");
  next.commit();
  EXPECT_EQ(db().scalar("SELECT count(*) FROM t WHERE a = 2").toInt(), 1) << "the connection goes on";
}

// A NUL inside a text (a nick pasted from another program) gave PostgreSQL's
// raw "unterminated quoted string" and was stored silently by SQLite.
TEST_P(DatabaseTest, TextWithNulIsRefusedAlikeOnBothBackends) {
  createPeople();
  const int before = db().scalar("SELECT COUNT(*) FROM people").toInt();
  const QString nick = QStringLiteral("Ivan") + QChar(0) + QStringLiteral("ov");
  for (const auto& write : std::initializer_list<std::function<void()>>{
           [&] { db().exec("INSERT INTO people (name) VALUES (?)", {nick}); },
           [&] { db().insertReturningKey("INSERT INTO people (name) VALUES (?)", {nick}, "id"); },
           [&] {
             db().exec("UPDATE people SET name=? WHERE name=?", {nick, QStringLiteral("Smith")});
           }}) {
    try {
      write();
      ADD_FAILURE() << "a text with NUL was taken";
    } catch (const DatabaseError& e) {
      EXPECT_TRUE(e.message().contains("NUL character")) << e.message().toStdString();
      EXPECT_FALSE(e.message().contains("unterminated")) << e.message().toStdString();
    }
  }
  QString error;
  EXPECT_FALSE(db().tryExec("INSERT INTO people (name) VALUES (?)", {nick}, &error));
  EXPECT_TRUE(error.contains("NUL character")) << error.toStdString();
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM people").toInt(), before);
  EXPECT_EQ(names("name=?", {QStringLiteral("Smith")}), QStringList{"Smith"});
}

TEST_P(DatabaseTest, SchemaProbesIgnoreCase) {
  db().exec("CREATE TABLE Zakaz (id_zakaz " + dialect().columnType("counter") + ", ZakDate " +
            dialect().columnType("datetime") + ", LOst " + dialect().columnType("float") + ")");
  db().exec("CREATE INDEX Zakaz_Date ON zakaz (zakdate)");
  EXPECT_TRUE(db().tableExists("zakaz"));
  EXPECT_TRUE(db().tableExists("ZAKAZ"));
  EXPECT_FALSE(db().tableExists("zakar"));
  EXPECT_EQ(db().columns("ZaKaZ"), (QStringList{"id_zakaz", "zakdate", "lost"}));
  EXPECT_TRUE(db().columnExists("zakaz", "Lost"));
  EXPECT_TRUE(db().columnExists("ZAKAZ", "ZAKDATE"));
  EXPECT_FALSE(db().columnExists("zakaz", "numzak"));
  EXPECT_FALSE(db().columnExists("nosuch", "id"));
  EXPECT_TRUE(db().indexExists("zakaz_date"));
  EXPECT_TRUE(db().indexExists("ZAKAZ_DATE"));
  EXPECT_FALSE(db().indexExists("zakaz_other"));
  EXPECT_TRUE(db().tables().contains("zakaz"));
  EXPECT_FALSE(db().tables().contains("sqlite_sequence"));
  // A dropped column is gone; an index is not a table.
  db().exec("ALTER TABLE zakaz DROP COLUMN lost");
  EXPECT_EQ(db().columns("zakaz"), (QStringList{"id_zakaz", "zakdate"}));
  EXPECT_FALSE(db().columnExists("zakaz", "lost"));
  EXPECT_FALSE(db().tables().contains("zakaz_date"));
}

TEST_P(DatabaseTest, EveryDeclaredTypeCreatesAWorkingColumn) {
  const SqlDialect& d = dialect();
  db().exec("CREATE TABLE types (id " + d.columnType("counter") + ", i " + d.columnType("int") + ", f " +
            d.columnType("float") + ", v " + d.columnType("varchar(5)") + ", m " + d.columnType("memo") + ", w " +
            d.columnType("nvarchar(max)") + ", b " + d.columnType("long binary") + ", dt " + d.columnType("datetime") +
            ", l " + d.columnType("logical") + " DEFAULT 0)");
  const QByteArray bytes("\x00\x01\xff", 3);
  const qint64 id = db().insertReturningKey(
      "INSERT INTO types (i, f, v, m, w, b, dt) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {7, 0.1, QStringLiteral("абвгд"), QString(5000, QLatin1Char('x')), QStringLiteral("ё"), bytes, 45000.5}, "id");
  const RowSet rs = db().query("SELECT * FROM types WHERE id = ?", {id});
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.asInt("i"), 7);
  EXPECT_EQ(rs.asDouble("f"), 0.1);
  EXPECT_EQ(rs.asString("v"), QStringLiteral("абвгд")) << "five Cyrillic letters fit a varchar(5)";
  EXPECT_EQ(rs.asString("m").size(), 5000);
  EXPECT_EQ(rs.asString("w"), QStringLiteral("ё"));
  EXPECT_EQ(rs.value("b").toByteArray(), bytes);
  EXPECT_EQ(rs.asDouble("dt"), 45000.5);
  EXPECT_EQ(rs.asInt("l"), 0);
}

// Parameterised writes are prepared once and reused: reuse must survive the
// schema changes the start-up upgrade makes, and no statement may keep holding a
// table (SQLite refuses to drop a table that a running statement reads).
TEST_P(DatabaseTest, PreparedStatementsFollowSchemaChanges) {
  const QString insert = QStringLiteral("INSERT INTO t (a) VALUES (?)");
  const QString select = QStringLiteral("SELECT * FROM t WHERE a = ?");
  EXPECT_THROW(db().exec(insert, {1}), DatabaseError) << "no table yet";
  db().exec("CREATE TABLE t (a integer)");
  db().exec(insert, {1});
  EXPECT_EQ(db().query(select, {1}).fieldCount(), 1);
  db().exec("ALTER TABLE t ADD COLUMN b integer");
  db().exec("UPDATE t SET b = ? WHERE a = ?", {5, 1});
  db().exec(insert, {2});
  const RowSet rs = db().query(select, {1});
  EXPECT_EQ(rs.fieldCount(), 2) << "a result takes the table as it is now";
  EXPECT_EQ(rs.asInt("b"), 5);
  EXPECT_TRUE(db().tryExec("DROP TABLE t"));
  db().exec("CREATE TABLE t (x text, a integer)");
  db().exec(insert, {3});
  EXPECT_EQ(db().scalar("SELECT count(*) FROM t WHERE a = ?", {3}).toInt(), 1);
}

// Reads kept prepared for a list take the table as it is now, whoever changed
// it, and the connection as it is now.
TEST_P(DatabaseTest, KeptStatementsFollowTheTableAndTheConnection) {
  db().exec("CREATE TABLE t (a integer)");
  db().exec("INSERT INTO t (a) VALUES (?)", {1});
  const QString select = QStringLiteral("SELECT * FROM t WHERE a = ?");
  vls::KeptQueries kept;
  const auto prepared = [this] {
    return isPostgres() ? db().scalar("SELECT count(*) FROM pg_prepared_statements").toInt() : 0;
  };
  const int before = prepared();
  EXPECT_EQ(kept.query(db(), select, {1}).fieldCount(), 1);
  EXPECT_EQ(prepared(), before) << "a first run is a plain read";
  EXPECT_TRUE(kept.query(db(), select, {2}).isEmpty());
  if (isPostgres()) {
    EXPECT_EQ(prepared(), before + 1) << "the second run keeps it prepared";
  }
  EXPECT_EQ(kept.query(db(), select, {1}).fieldCount(), 1);
  EXPECT_EQ(prepared(), isPostgres() ? before + 1 : 0) << "and runs it again";

  db().exec("ALTER TABLE t ADD COLUMN b integer");
  db().exec("UPDATE t SET b = ? WHERE a = ?", {5, 1});
  RowSet rs = kept.query(db(), select, {1});
  ASSERT_EQ(rs.fieldCount(), 2) << "changed through this connection";
  EXPECT_EQ(rs.asInt("b"), 5);

  if (isPostgres()) {  // SQLite runs every statement prepared afresh
    {
      auto other = openAnother();
      other->exec("ALTER TABLE t ADD COLUMN c integer");
      other->exec("UPDATE t SET c = ? WHERE a = ?", {7, 1});
    }
    rs = kept.query(db(), select, {1});
    ASSERT_EQ(rs.fieldCount(), 3) << "changed through another connection";
    EXPECT_EQ(rs.asInt("c"), 7);
  }

  db().close();
  EXPECT_THROW(kept.query(db(), select, {1}), DatabaseError);
  ASSERT_TRUE(vls::test::openTarget(db(), target())) << db().errorText().toStdString();
  EXPECT_EQ(kept.query(db(), select, {1}).asInt("b"), 5) << "on the connection opened anew";
}

// Texts run only once are not remembered without end: after many others, a
// text seen long ago is a first run again, and every run reads its rows.
TEST_P(DatabaseTest, KeptQueriesForgetTextsRunOnceLongAgo) {
  db().exec("CREATE TABLE t (a integer)");
  db().exec("INSERT INTO t (a) VALUES (?)", {1});
  vls::KeptQueries kept(2);  // remembers up to 8 texts run once
  const auto prepared = [this] {
    return isPostgres() ? db().scalar("SELECT count(*) FROM pg_prepared_statements").toInt() : 0;
  };
  const QString first = QStringLiteral("SELECT a FROM t WHERE a = ?");
  EXPECT_EQ(kept.query(db(), first, {1}).recordCount(), 1);
  const int before = prepared();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(kept.query(db(), QStringLiteral("SELECT a FROM t WHERE a = ? AND %1 = %1").arg(i), {1}).recordCount(), 1);
  EXPECT_EQ(kept.query(db(), first, {1}).recordCount(), 1);
  EXPECT_EQ(prepared(), before) << "run once long ago: a plain read again";
}

// A bulk write runs one kept statement many times: each run stores its own
// values as a statement of its own would, a failed run leaves the statement
// fit for the next one, and a rolled-back run is gone.
TEST_P(DatabaseTest, KeptWritesStoreEachRunsValues) {
  db().exec("CREATE TABLE k (id " + dialect().columnType("counter") + ", t " + dialect().columnType("varchar(50)") +
            ", n " + dialect().columnType("int") + ", b " + dialect().columnType("bigint") + ", f " +
            dialect().columnType("float") + ", d " + dialect().columnType("datetime") + ", bytes " +
            dialect().columnType("image") + ")");
  db().exec("CREATE UNIQUE INDEX k_t ON k (t)");
  const QString insert = QStringLiteral("INSERT INTO k (t, n, b, f, d, bytes) VALUES (?, ?, ?, ?, ?, ?)");
  const QByteArray bytes("\0\x01\xff", 3);
  struct Row {
    QVariant t, n, b, f, d, bytes;
  } rows[] = {
      {QStringLiteral("Ёлка"), 7, qint64(1) << 40, 2.5, QDate(2024, 6, 30), bytes},
      {QStringLiteral(""), true, qint64(-1), -0.125, QVariant(), QByteArray("")},
      {QString(), QVariant(), QVariant(), QVariant(), QVariant(), QByteArray()},
  };
  for (const Row& r : rows) db().exec(insert, {r.t, r.n, r.b, r.f, r.d, r.bytes});
  EXPECT_EQ(db().rowsAffected(), 1);

  RowSet rs = db().query("SELECT t, n, b, f, d, bytes FROM k WHERE id > ? ORDER BY id", {0});
  ASSERT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs.asString("t"), QStringLiteral("Ёлка"));
  EXPECT_EQ(rs.asInt("n"), 7);
  EXPECT_EQ(rs.asInt64("b"), qint64(1) << 40);
  EXPECT_DOUBLE_EQ(rs.asDouble("f"), 2.5);
  EXPECT_DOUBLE_EQ(rs.asDouble("d"), vls::toDayNumber(QDate(2024, 6, 30)));
  EXPECT_EQ(rs.value("bytes").toByteArray(), bytes);
  rs.next();
  EXPECT_FALSE(rs.isNull("t")) << "an empty text is a text";
  EXPECT_EQ(rs.asInt("n"), 1) << "a bool binds as 1";
  EXPECT_TRUE(rs.isNull("d"));
  rs.next();
  for (const char* column : {"t", "n", "b", "f", "d", "bytes"}) EXPECT_TRUE(rs.isNull(column)) << column;

  // A run refused by the index, then the same statement again.
  try {
    db().exec(insert, {QStringLiteral("Ёлка"), 1, 1, 1.0, QVariant(), QVariant()});
    ADD_FAILURE() << "a second Ёлка was taken";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.message().contains("Statement: INSERT INTO k")) << e.message().toStdString();
    // PostgreSQL's own detail names the key that is taken.
    if (!isPostgres()) {
      EXPECT_FALSE(e.message().contains("Ёлка")) << "values stay out of error texts";
    }
  }
  db().exec(insert, {QStringLiteral("Сосна"), 2, 2, 2.0, QVariant(), QVariant()});
  {
    vls::Transaction tx(db());
    db().exec(insert, {QStringLiteral("Ель"), 3, 3, 3.0, QVariant(), QVariant()});
  }
  const RowSet later = db().query("SELECT t FROM k WHERE n > ? AND n < ? ORDER BY id", {1, 5});
  ASSERT_EQ(later.recordCount(), 1) << "the rolled-back run is gone";
  EXPECT_EQ(later.asString("t"), QStringLiteral("Сосна"));

  // The new key of a kept insert, run after run.
  const qint64 first = db().insertReturningKey("INSERT INTO k (t) VALUES (?)", {QStringLiteral("a")}, "id");
  const qint64 second = db().insertReturningKey("INSERT INTO k (t) VALUES (?)", {QStringLiteral("b")}, "id");
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(db().scalar("SELECT t FROM k WHERE id = ?", {second}).toString(), "b");
  EXPECT_THROW(db().insertReturningKey("INSERT INTO k (t) VALUES (?)", {QStringLiteral("a")}, "id"), DatabaseError);
  const qint64 third = db().insertReturningKey("INSERT INTO k (t) VALUES (?)", {QStringLiteral("c")}, "id");
  EXPECT_GT(third, second) << "the insert after a refused one";
  EXPECT_EQ(db().scalar("SELECT t FROM k WHERE id = ?", {third}).toString(), "c");
  db().exec("UPDATE k SET t = ? WHERE id = ?", {QTime(), third});
  EXPECT_EQ(db().rowsAffected(), 1);
  EXPECT_TRUE(db().scalar("SELECT t IS NULL FROM k WHERE id = ?", {third}).toBool()) << "a time that is none";
  db().insertReturningKey("INSERT INTO k (t) VALUES (?)", {QStringLiteral("d")}, "id");
  EXPECT_EQ(db().rowsAffected(), 1) << "rowsAffected() tells of the last exec() alone";

  // A new write is checked and shown to the observer before it is prepared.
  QStringList seen;
  db().setStatementObserver([&](const QString& sql, const QVariantList&) { seen << sql; });
  try {
    db().exec("INSERT INTO missing (a) VALUES (?)", {QStringLiteral("a") + QChar(0)});
    ADD_FAILURE() << "a text with NUL was taken";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.message().contains("NUL character")) << e.message().toStdString();
  }
  EXPECT_THROW(db().exec("INSERT INTO missing (a) VALUES (?)", {1}), DatabaseError);
  db().setStatementObserver({});
  EXPECT_EQ(seen, QStringList{"INSERT INTO missing (a) VALUES (?)"});
}

TEST_P(DatabaseTest, RowsAffectedCountsChangedRows) {
  createPeople();
  db().exec("UPDATE people SET num = ? WHERE " + dialect().likeNoCase("name", "?"), {1, QStringLiteral("ив%")});
  EXPECT_EQ(db().rowsAffected(), 2);
  db().exec("DELETE FROM people WHERE id > ?", {100});
  EXPECT_EQ(db().rowsAffected(), 0);
}

// A read with values on PostgreSQL goes in one round trip through libpq
// rather than QtSql's prepared statement: every value, null and type must
// be what the driver itself reads, since callers ask isValid(), isNull()
// and the type.
TEST_P(DatabaseTest, ReadsWithValuesGiveWhatTheDriverGives) {
  // A zone other than the server's UTC: a time stamp read in the wrong zone
  // would still compare equal in UTC.
  struct Zone {
    QByteArray was = qgetenv("TZ");
    Zone() { set("Asia/Yekaterinburg"); }
    ~Zone() {
      if (was.isNull())
        qunsetenv("TZ");
      else
        set(was);
    }
    static void set(const QByteArray& zone) {
      qputenv("TZ", zone);
      tzset();
    }
  } zone;
  db().exec("CREATE TABLE typed (id INTEGER, i INTEGER, big BIGINT, d DOUBLE PRECISION, t TEXT, v " +
            dialect().columnType("varchar(20)") + ", b " + dialect().columnType("longbinary") + ")");
  db().exec("INSERT INTO typed VALUES (1, 42, 9000000000, 2.5, 'Потолок «Люкс»', 'a', ?)", {QByteArray("x\0y\xff", 4)});
  db().exec("INSERT INTO typed VALUES (2, -7, -9000000000, -0.125, '', '', ?)", {QByteArray("")});
  db().exec("INSERT INTO typed VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL)");
  struct Case {
    QString sql;
    QVariantList params;
  };
  QList<Case> cases = {
      {"SELECT * FROM typed WHERE id >= ? ORDER BY id", {1}},
      {"SELECT * FROM typed WHERE id = ?", {99}},  // no row
      {"SELECT i + ?, big * ?, d * ?, t || ? FROM typed ORDER BY id", {1, 2, 3.0, QStringLiteral("!")}},
      {"SELECT count(*), sum(i), sum(big), sum(d), max(t), avg(i) FROM typed WHERE id <= ?", {2}},
      {"SELECT sum(i), max(t) FROM typed WHERE id > ?", {5}},  // sums of no row are null
      {"SELECT i > ?, id FROM typed ORDER BY id", {0}},
      {"SELECT id FROM typed WHERE t = ?", {QString()}},
      {"SELECT id FROM typed WHERE big = ? OR id = ?", {Q_INT64_C(-9000000000), 3.0}},
      {"SELECT id FROM typed WHERE d < ?", {-0.1}},  // a fraction: through QtSql, alike
      // A whole number of six digits or more is no exponent where an integer stands.
      {"SELECT CAST(? AS integer), ?, ? FROM typed WHERE id = ?", {100000.0, 1e6, -0.0, 1.0}},
      // Bytes where a text stands read as the driver's quoted bytes do.
      {"SELECT ?, b FROM typed WHERE b = ?", {QByteArray("abc"), QByteArray("x\0y\xff", 4)}},
  };
  if (dialect().isPostgres())
    cases += QList<Case>{
        {"SELECT CAST(? AS smallint), CAST(? AS oid), CAST(? AS numeric) / 3, CAST(? AS real)",
         {7, QStringLiteral("4000000000"), 10, 1}},
        {"SELECT 'NaN'::numeric, 'Infinity'::float8, '-Infinity'::float8, 1e300::float8 WHERE ? = 1", {1}},
        {"SELECT '2024-02-29'::date, '10:11:12.5'::time, '2024-02-29 10:11:12.345'::timestamp, "
         "'2024-02-29 10:11:12+03'::timestamptz, '10:11:12+03'::timetz WHERE ? = 1",
         {1}},
        {"SELECT null::date, null::time, null::timestamp, null::bytea, null::boolean, null::bigint, "
         "null::numeric, null::text WHERE ? = 1",
         {1}},
        {"SELECT CAST(? AS bytea), CAST(? AS text), ?", {QByteArray("\0\\'", 3), QStringLiteral("ё"), 5}},
        {"SELECT oid, relname FROM pg_class WHERE relname = ?", {QStringLiteral("typed")}},
        {"SELECT 'int4in'::regproc, '7'::xid, '7'::cid WHERE ? = 1", {1}},
    };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    QSqlQuery q(db().connection());
    q.setForwardOnly(true);
    ASSERT_TRUE(q.prepare(c.sql));
    for (int i = 0; i < c.params.size(); ++i) q.bindValue(i, c.params.at(i));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    const RowSet driver = RowSet::fromQuery(q);
    q.finish();
    auto same = [](const QVariant& got, const QVariant& want) {
      EXPECT_EQ(got.typeId(), want.typeId()) << got.typeName() << " for " << want.typeName();
      EXPECT_EQ(got.isValid(), want.isValid());
      EXPECT_EQ(got.isNull(), want.isNull());
      if (want.typeId() == QMetaType::Double && std::isnan(want.toDouble())) {
        EXPECT_TRUE(std::isnan(got.toDouble()));
      } else {
        EXPECT_EQ(got, want);
        EXPECT_EQ(got.toString(), want.toString()) << "a time in another zone is equal but reads otherwise";
      }
    };
    const RowSet read = db().query(c.sql, c.params);
    ASSERT_EQ(read.fieldNames(), driver.fieldNames());
    ASSERT_EQ(read.recordCount(), driver.recordCount());
    for (int r = 0; r < read.recordCount(); ++r)
      for (int f = 0; f < read.fieldCount(); ++f) {
        SCOPED_TRACE(testing::Message() << "row " << r << ", column " << f);
        same(read.row(r).at(f), driver.row(r).at(f));
      }
    // A reader walks the same rows.
    vls::RowReader reader = db().read(c.sql, c.params);
    EXPECT_EQ(reader.fieldCount(), driver.fieldCount());
    int walked = 0;
    for (; reader.next(); ++walked) {
      ASSERT_LT(walked, driver.recordCount());
      for (int f = 0; f < reader.fieldCount(); ++f) {
        SCOPED_TRACE(testing::Message() << "read row " << walked << ", column " << f);
        same(reader.value(f), driver.row(walked).at(f));
        EXPECT_EQ(reader.isNull(f), driver.row(walked).at(f).isNull());
        EXPECT_EQ(reader.textAt(f), vls::variantToString(driver.row(walked).at(f)));
      }
    }
    EXPECT_EQ(walked, driver.recordCount());
    EXPECT_FALSE(reader.value(0).isValid()) << "past the last row";
    EXPECT_TRUE(reader.isNull(0)) << "past the last row";
    const QVariant first = db().scalar(c.sql, c.params);
    const QVariant want = driver.isEmpty() ? QVariant() : driver.row(0).at(0);
    EXPECT_EQ(first.isValid(), want.isValid());
    EXPECT_EQ(first.isNull(), want.isNull());
  }

  // Reads inside a transaction see its writes and leave it as they found it;
  // a failed one is the caller's error, and the transaction rolls back whole.
  {
    vls::Transaction tx(db());
    db().exec("UPDATE typed SET i = ? WHERE id = ?", {5, 3});
    EXPECT_EQ(db().scalar("SELECT i FROM typed WHERE id = ?", {3}).toInt(), 5);
    const std::optional<QString> error =
        ErrorOf([&] { db().query("SELECT no_such_column FROM typed WHERE id = ?", {4711}); });
    ASSERT_TRUE(error) << "no error";
    EXPECT_TRUE(error->contains("no_such_column")) << error->toStdString();
    EXPECT_TRUE(error->contains("Statement: SELECT no_such_column")) << error->toStdString();
  }
  EXPECT_TRUE(db().scalar("SELECT i FROM typed WHERE id = ?", {3}).isNull()) << "the write rolled back";
  EXPECT_THROW(db().query("SELECT id FROM typed WHERE i = ? AND d = ?", {1}), DatabaseError);
  // A read runs while no stream holds the connection, and is seen by the observer.
  QStringList seen;
  db().setStatementObserver([&](const QString& sql, const QVariantList&) { seen << sql; });
  {
    vls::RowReader stream = db().stream("SELECT id FROM typed ORDER BY id");
    ASSERT_TRUE(stream.next());
    EXPECT_THROW(db().query("SELECT id FROM typed WHERE id = ?", {1}), DatabaseError);
  }
  EXPECT_EQ(db().query("SELECT id FROM typed WHERE id = ?", {2}).recordCount(), 1);
  db().setStatementObserver({});
  EXPECT_EQ(seen.count("SELECT id FROM typed WHERE id = ?"), 1);
}

VLS_INSTANTIATE_BACKEND_TEST(DatabaseTest);
