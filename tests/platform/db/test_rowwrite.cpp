// Typed writes from the records of the schema: every column type goes in and
// comes back as written on both backends, a text is cut to its column, a
// null is a null, an update writes the one row of its key, the statement
// binds every value, and a value of the wrong type or a column of another
// table does not compile.
#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/records/client.h"
#include "platform/records/vlnimage.h"
#include "platform/records/zakar.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"
#include "platform/schema/schematables.h"
#include "tests/support/dbtest.h"
#include "tests/support/schematest.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace vls::records::writes {
namespace {

using RowWrite = vls::test::BackendTest;
using vls::test::CreateTables;

// What a Set of the column takes, and what Update takes with the key column.
template <class ColumnType, class V>
concept Takes = requires(const ColumnType& column, V&& value) {
  Set(column, std::forward<V>(value));
};
template <class Key, class A>
concept UpdateTakes = requires(Database& db, const Key& key, const A& set) {
  Update(db, key, 1, {set});
};

static_assert(Takes<decltype(zakaz::numzak), int>);
static_assert(Takes<decltype(zakaz::numzak), short>);
static_assert(!Takes<decltype(zakaz::numzak), qint64>, "a wider number would be cut");
static_assert(!Takes<decltype(zakaz::numzak), double>);
static_assert(!Takes<decltype(zakaz::numzak), bool>);
static_assert(!Takes<decltype(zakaz::numzak), QString>);
static_assert(!Takes<decltype(zakaz::numzak), QVariant>, "an untyped value names no type");
static_assert(Takes<decltype(zakaz::id_zakaz), qint64>);
static_assert(Takes<decltype(zakaz::sopl), double>);
static_assert(Takes<decltype(zakaz::sopl), int>, "a whole number is a number");
static_assert(!Takes<decltype(zakaz::sopl), QString>);
static_assert(Takes<decltype(zakaz::fmirror), bool>);
static_assert(!Takes<decltype(zakaz::fmirror), int>, "a 0/1 column takes a bool, not a number");
static_assert(Takes<decltype(zakaz::prim), QString>);
static_assert(!Takes<decltype(zakaz::prim), int>);
static_assert(!Takes<decltype(zakaz::prim), QByteArray>);
static_assert(Takes<decltype(vlnimage::data), QByteArray>);
static_assert(!Takes<decltype(vlnimage::data), QString>);
static_assert(Takes<decltype(zakaz::prim), std::nullopt_t>);
static_assert(Takes<decltype(zakaz::dateplan), std::optional<double>>);
static_assert(!Takes<decltype(zakaz::dateplan), std::optional<QString>>);
static_assert(!Takes<decltype(zakaz::id_zakaz), std::nullopt_t>, "a key is never null");
static_assert(!Takes<Column<int>, int>, "a name a statement computes is no table's column");
static_assert(UpdateTakes<decltype(zakaz::id_zakaz), Assignment<zakaz::Table>>);
static_assert(!UpdateTakes<decltype(zakaz::id_zakaz), Assignment<client::Table>>, "a column of another table");

// Every statement the database is asked, with its values.
struct Statements {
  explicit Statements(Database& db) : m_db(db) {
    m_db.setStatementObserver([this](const QString& sql, const QVariantList& params) {
      seen.push_back({sql, params});
    });
  }
  ~Statements() { m_db.setStatementObserver({}); }
  std::vector<std::pair<QString, QVariantList>> seen;

 private:
  Database& m_db;
};

TEST_P(RowWrite, EveryColumnTypeComesBackAsWritten) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz", "vlnimage"}));
  const qint64 id = Insert(
      db(), {Set(zakaz::numzak, 17), Set(zakaz::sopl, 12.75), Set(zakaz::zakdate, 45292.5), Set(zakaz::fmirror, true),
             Set(zakaz::numzaks, QStringLiteral("Д-17/1")), Set(zakaz::bform, QStringLiteral("Last=4;"))});
  ASSERT_GT(id, 0);
  std::optional<zakaz::Row> order = zakaz::Row::Load(db(), id);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->numzak, 17);
  EXPECT_EQ(order->sopl, 12.75);
  EXPECT_EQ(order->zakdate, 45292.5);  // a day number keeps its time of day
  EXPECT_EQ(order->fmirror, true);
  EXPECT_EQ(order->numzaks, QStringLiteral("Д-17/1"));
  EXPECT_EQ(order->bform, QStringLiteral("Last=4;"));
  EXPECT_TRUE(order->prim.isNull());  // a column the insert leaves out keeps its default

  EXPECT_TRUE(
      Update(db(), zakaz::id_zakaz, id,
             {Set(zakaz::numzak, -3), Set(zakaz::sopl, 0), Set(zakaz::zakdate, 1.0 / 3), Set(zakaz::fmirror, false),
              Set(zakaz::numzaks, QStringLiteral("it's")), Set(zakaz::bform, QString(5000, u'ш'))}));
  order = zakaz::Row::Load(db(), id);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->numzak, -3);
  EXPECT_EQ(order->sopl, 0.0);
  EXPECT_DOUBLE_EQ(*order->zakdate, 1.0 / 3);
  EXPECT_EQ(order->fmirror, false);
  EXPECT_EQ(order->numzaks, QStringLiteral("it's"));
  EXPECT_EQ(order->bform, QString(5000, u'ш'));  // a long text is never cut

  // Bytes as they are, a zero byte and every high byte too.
  QByteArray bytes("\x89PNG\0\r\n", 7);
  for (int b = 128; b < 256; ++b) bytes.append(char(b));
  const qint64 picture = Insert(
      db(), {Set(vlnimage::data, bytes), Set(vlnimage::filname, QStringLiteral("a.png")), Set(vlnimage::status, 0)});
  const std::optional<vlnimage::Row> stored = vlnimage::Row::Load(db(), picture);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->data, bytes);
  EXPECT_EQ(stored->filname, QStringLiteral("a.png"));
  EXPECT_EQ(stored->status, 0);
  EXPECT_NE(picture, 0);
}

// PostgreSQL refuses a text longer than its column and SQLite keeps it
// whole: the write cuts it as the schema does, so both store the same.
TEST_P(RowWrite, ATextIsCutToItsColumnAsTheSchemaCutsIt) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz"}));
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
  const struct {
    const char* what;
    QString text;
    int length;  // what comes back
  } cases[] = {
      {"a text of the column's width", QString(50, u'x'), 50},
      {"a longer text", QString(80, u'я'), 50},
      {"a character of two units across the edge stays whole", QString(49, u'x') + smile + QStringLiteral("zz"), 49},
      {"a short text", QStringLiteral("Д-1"), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString expected = schema::WithinTextColumn(u"zakaz", u"numzaks", c.text);
    ASSERT_EQ(expected.size(), c.length);
    const qint64 id = Insert(db(), {Set(zakaz::numzaks, c.text)});
    EXPECT_EQ(zakaz::Row::Load(db(), id)->numzaks, expected);
    ASSERT_TRUE(Update(db(), zakaz::id_zakaz, id, {Set(zakaz::numzaks, c.text + c.text)}));
    EXPECT_EQ(zakaz::Row::Load(db(), id)->numzaks, schema::WithinTextColumn(u"zakaz", u"numzaks", c.text + c.text));
  }
}

TEST_P(RowWrite, ANullIsWrittenWhereTheColumnMayHoldOne) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz", "vlnimage"}));
  const qint64 id = Insert(db(), {Set(zakaz::dateplan, 45000.0), Set(zakaz::id_faktura, 4),
                                  Set(zakaz::prim, QStringLiteral("note")), Set(zakaz::dvers, QStringLiteral("v")),
                                  Set(zakaz::spayk, true), Set(zakaz::numzaks, QStringLiteral("N"))});
  ASSERT_TRUE(Update(db(), zakaz::id_zakaz, id,
                     {Set(zakaz::dateplan, std::optional<double>()), Set(zakaz::id_faktura, std::nullopt),
                      Set(zakaz::prim, QString()), Set(zakaz::spayk, std::optional<bool>()),
                      Set(zakaz::numzaks, std::optional<QString>()), Set(zakaz::dvers, QStringLiteral(""))}));
  const zakaz::Row order = *zakaz::Row::Load(db(), id);
  EXPECT_FALSE(order.dateplan.has_value());
  EXPECT_FALSE(order.id_faktura.has_value());
  EXPECT_FALSE(order.spayk.has_value());
  EXPECT_TRUE(order.prim.isNull());
  EXPECT_TRUE(order.numzaks.isNull());
  // An empty text is a text, not a null.
  EXPECT_FALSE(order.dvers.isNull());
  EXPECT_TRUE(order.dvers.isEmpty());
  // A value in an optional is the value.
  ASSERT_TRUE(Update(db(), zakaz::id_zakaz, id, {Set(zakaz::dateplan, std::optional<double>(45001.25))}));
  EXPECT_EQ(zakaz::Row::Load(db(), id)->dateplan, 45001.25);

  const qint64 picture = Insert(db(), {Set(vlnimage::data, QByteArray()), Set(vlnimage::md5, QStringLiteral("m"))});
  EXPECT_TRUE(vlnimage::Row::Load(db(), picture)->data.isNull());
}

TEST_P(RowWrite, AnUpdateWritesTheRowOfItsKeyAndSaysWhetherThereWasOne) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz"}));
  const qint64 first = Insert(db(), {Set(zakaz::numzak, 1), Set(zakaz::id_server, 501)});
  const qint64 second = Insert(db(), {Set(zakaz::numzak, 2), Set(zakaz::id_server, 502)});
  EXPECT_NE(first, second);

  EXPECT_TRUE(Update(db(), zakaz::id_zakaz, second, {Set(zakaz::numzak, 20)}));
  EXPECT_EQ(zakaz::Row::Load(db(), first)->numzak, 1);
  EXPECT_EQ(zakaz::Row::Load(db(), second)->numzak, 20);
  // By another column that names one row.
  EXPECT_TRUE(Update(db(), zakaz::id_server, 501, {Set(zakaz::numzak, 10)}));
  EXPECT_EQ(zakaz::Row::Load(db(), first)->numzak, 10);
  EXPECT_EQ(zakaz::Row::Load(db(), second)->numzak, 20);

  EXPECT_FALSE(Update(db(), zakaz::id_zakaz, second + 100, {Set(zakaz::numzak, 99)}));
  // Only while the row meets the condition besides its key.
  EXPECT_FALSE(Update(db(), zakaz::id_zakaz, first, {Set(zakaz::numzak, 99)}, Holds(zakaz::id_server, 502)));
  EXPECT_EQ(zakaz::Row::Load(db(), first)->numzak, 10);
  EXPECT_TRUE(Update(db(), zakaz::id_zakaz, first, {Set(zakaz::numzak, 12)}, Holds(zakaz::id_server, 501)));
  EXPECT_EQ(zakaz::Row::Load(db(), first)->numzak, 12);
  {
    Statements statements(db());
    EXPECT_FALSE(Update(db(), zakaz::id_zakaz, first, Assignments<zakaz::Table>()));
    EXPECT_TRUE(statements.seen.empty()) << "an empty list asks the database nothing";
  }
  // Assignments made one by one go in one statement.
  Assignments<zakaz::Table> sets;
  sets.push_back(Set(zakaz::numzak, 11));  // over the 12 above
  sets.push_back(Set(zakaz::prim, QStringLiteral("later")));
  EXPECT_TRUE(Update(db(), zakaz::id_zakaz, first, sets));
  EXPECT_EQ(zakaz::Row::Load(db(), first)->numzak, 11);
  EXPECT_EQ(zakaz::Row::Load(db(), first)->prim, QStringLiteral("later"));
}

// The statement names the schema's columns and binds every value, the key
// too, so a typed text never changes what the statement does.
TEST_P(RowWrite, TheStatementBindsEveryValue) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz"}));
  const QString hostile = QStringLiteral("x'); delete from zakaz; --");
  Statements statements(db());
  const qint64 id = Insert(db(), {Set(zakaz::prim, hostile), Set(zakaz::numzak, 7)});
  ASSERT_TRUE(Update(db(), zakaz::id_zakaz, id, {Set(zakaz::prim, hostile + hostile), Set(zakaz::canupdate, true)}));
  ASSERT_EQ(statements.seen.size(), 2u);
  EXPECT_TRUE(statements.seen[0].first.startsWith(QStringLiteral("insert into zakaz (prim,numzak) values (?,?)")))
      << statements.seen[0].first.toStdString();
  EXPECT_EQ(statements.seen[1].first, QStringLiteral("update zakaz set prim=?,canupdate=? where id_zakaz=?"));
  EXPECT_EQ(statements.seen[1].second.size(), 3);
  EXPECT_EQ(statements.seen[1].second.at(2).toLongLong(), id);
  const zakaz::Row order = *zakaz::Row::Load(db(), id);
  EXPECT_EQ(order.prim, hostile + hostile);
  EXPECT_EQ(order.canupdate, true);
  EXPECT_EQ(order.numzak, 7);
}

// Two values for one column: PostgreSQL refuses the statement and SQLite
// keeps the last, so the write refuses it on both before asking.
TEST_P(RowWrite, AColumnGivenTwiceIsRefused) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz"}));
  const qint64 id = Insert(db(), {Set(zakaz::numzak, 1)});
  EXPECT_THROW(Update(db(), zakaz::id_zakaz, id, {Set(zakaz::numzak, 2), Set(zakaz::numzak, 3)}), DatabaseError);
  EXPECT_THROW(Insert(db(), {Set(zakaz::prim, QStringLiteral("a")), Set(zakaz::prim, QStringLiteral("b"))}),
               DatabaseError);
  EXPECT_EQ(zakaz::Row::Load(db(), id)->numzak, 1);
}

// A text condition that reads a null as the empty text, on either side: a
// row without the text is met by an empty or null one, and by nothing else.
TEST_P(RowWrite, ATextConditionReadsANullAsTheEmptyText) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz"}));
  const qint64 none = Insert(db(), {Set(zakaz::numzak, 1)});
  const qint64 shown = Insert(db(), {Set(zakaz::numzak, 1), Set(zakaz::bform, QStringLiteral("A;"))});
  struct Case {
    qint64 id;
    QString text;
    bool written;
  };
  const Case cases[] = {
      {none, QString(), true},
      {none, QStringLiteral(""), true},
      {none, QStringLiteral("A;"), false},
      {shown, QStringLiteral("A;"), true},
      {shown, QString(), false},
      {shown, QStringLiteral("a;"), false},
  };
  for (const Case& c : cases) {
    const int before = zakaz::Row::Load(db(), c.id)->numzak.value_or(0);
    EXPECT_EQ(Update(db(), zakaz::id_zakaz, c.id, {Set(zakaz::numzak, before + 1)}, HoldsText(zakaz::bform, c.text)),
              c.written)
        << c.id << " " << c.text.toStdString();
    EXPECT_EQ(zakaz::Row::Load(db(), c.id)->numzak, c.written ? before + 1 : before);
  }
}

// A copy takes the named columns of its source row and the given values in
// one statement; a row copied into another table takes every column the two
// share but its key, which the database numbers.
TEST_P(RowWrite, ACopyTakesItsSourceRowsColumns) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz", "zakar"}));
  const QString hostile = QStringLiteral("x'); delete from zakaz; --");
  const qint64 source = Insert(db(), {Set(zakaz::numzak, 7), Set(zakaz::nik, hostile), Set(zakaz::sopl, 2.5),
                                      Set(zakaz::prim, QStringLiteral("left behind"))});
  qint64 copy = 0;
  {
    Statements statements(db());
    copy = InsertCopy(db(), zakaz::id_zakaz, source, {zakaz::numzak, zakaz::nik},
                      Assignments<zakaz::Table>{Set(zakaz::sopl, 4.0)});
    ASSERT_EQ(statements.seen.size(), 1u);
    EXPECT_EQ(statements.seen[0].second.size(), 2) << "the value and the source's key are bound";
  }
  ASSERT_NE(copy, source);
  const zakaz::Row copied = *zakaz::Row::Load(db(), copy);
  EXPECT_EQ(copied.numzak, 7);
  EXPECT_EQ(copied.nik, hostile);
  EXPECT_EQ(copied.sopl, 4.0);
  EXPECT_TRUE(copied.prim.isEmpty());
  EXPECT_THROW(InsertCopy(db(), zakaz::id_zakaz, source, {zakaz::numzak, zakaz::numzak}, Assignments<zakaz::Table>{}),
               DatabaseError);

  // Into the archive and back, under new keys.
  EXPECT_EQ(CopyRow<zakar::Table>(db(), zakaz::id_zakaz, source), 1);
  EXPECT_EQ(CopyRow<zakar::Table>(db(), zakaz::id_zakaz, source + 100), 0);
  const qint64 archived = db().scalar(QStringLiteral("select max(id_zakaz) from zakar")).toLongLong();
  const std::optional<zakar::Row> kept = zakar::Row::Load(db(), archived);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->numzak, 7);
  EXPECT_EQ(kept->nik, hostile);
  EXPECT_EQ(kept->prim, QStringLiteral("left behind"));
  const qint64 back = InsertCopiedRow<zakaz::Table>(db(), zakar::id_zakaz, archived);
  EXPECT_NE(back, source);
  EXPECT_NE(back, copy);
  const zakaz::Row restored = *zakaz::Row::Load(db(), back);
  EXPECT_EQ(restored.nik, hostile);
  EXPECT_EQ(restored.sopl, 2.5);
  EXPECT_EQ(restored.prim, QStringLiteral("left behind"));
}

VLS_INSTANTIATE_BACKEND_TEST(RowWrite);

}  // namespace
}  // namespace vls::records::writes
