// The records of the tables written from the schema table: typed reads of
// real rows on both backends, nulls kept where a column may hold one.
#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/records/client.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/statuszak.h"
#include "platform/records/zakaz.h"
#include "platform/schema/recordfields.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/schematables.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <utility>

namespace vls::records::test {
namespace {

using RecordDb = vls::test::BackendTest;

void CreateTables(Database& db, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const schema::Table* table = schema::FindTable(QLatin1StringView(name));
    ASSERT_NE(table, nullptr) << name;
    db.exec(schema::CreateTableSql(*table, db.dialect()));
  }
}

TEST_P(RecordDb, OrderRowReadsEveryColumnInItsTypeAndKeepsNulls) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz"}));
  const qint64 id = db().insertReturningKey(
      QStringLiteral("insert into zakaz (numzak, id_client, nsatzak, sopl, zakdate, fmirror, numzaks, bform, prim, "
                     "drawturn, steps) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {17, 42, 3, 12.75, 45292.5, 1, QStringLiteral("Д-17/1"), QStringLiteral("L 1 2"), QString(), 0.0, 0},
      QStringLiteral("id_zakaz"));

  const std::optional<zakaz::Row> order = zakaz::Row::Load(db(), id);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->id_zakaz, id);
  EXPECT_EQ(order->numzak, 17);
  EXPECT_EQ(order->id_client, 42);
  EXPECT_EQ(order->nsatzak, 3);
  EXPECT_EQ(order->sopl, 12.75);
  EXPECT_EQ(order->zakdate, 45292.5);  // a day number keeps its time of day
  EXPECT_EQ(order->fmirror, true);
  EXPECT_EQ(order->numzaks, QStringLiteral("Д-17/1"));
  EXPECT_EQ(order->bform, QStringLiteral("L 1 2"));
  // A stored zero is a value; a column never written is null.
  EXPECT_EQ(order->drawturn, 0.0);
  EXPECT_EQ(order->steps, 0);
  EXPECT_FALSE(order->dateplan.has_value());
  EXPECT_FALSE(order->id_faktura.has_value());
  EXPECT_TRUE(order->prim.isNull());
  EXPECT_TRUE(order->primmont.isNull());
  // Columns that default to 0 read 0, not null.
  EXPECT_EQ(order->status, 0);
  EXPECT_EQ(order->fmultfakt, false);

  EXPECT_FALSE(zakaz::Row::Load(db(), id + 1000).has_value());
}

TEST_P(RecordDb, ColumnsReadThePartOfARowASelectHolds) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"components", "speccomp"}));
  const qint64 stock = db().insertReturningKey(
      QStringLiteral("insert into components (id_comp, namecomp, LOst, sprice, datepost, canupdate) "
                     "values (?, ?, ?, ?, ?, ?)"),
      {5, QStringLiteral("Багет ПВХ"), 14.5, 120.0, 45000.0, 1}, QStringLiteral("id_index"));
  db().exec(QStringLiteral("insert into speccomp (id_comp, id_zakaz, Lisp, sprice) values (?, ?, ?, ?)"),
            {5, 9, 3.25, QVariant()});

  // Written in the schema's spelling; PostgreSQL folds the result's names.
  const RowSet joined =
      db().query(QStringLiteral("select s.id_zakaz, s.Lisp, s.sprice, c.namecomp, c.LOst, c.datepost, c.canupdate "
                                "from speccomp s join components c on c.id_comp = s.id_comp"));
  ASSERT_EQ(joined.recordCount(), 1);
  EXPECT_EQ(speccomp::id_zakaz.in(joined), 9);
  EXPECT_EQ(speccomp::Lisp.in(joined), 3.25);
  EXPECT_EQ(speccomp::sprice.in(joined), 0.0);  // null reads 0 as the row set's asDouble does
  EXPECT_FALSE(speccomp::sprice.read(joined).has_value());
  EXPECT_TRUE(speccomp::sprice.isNull(joined));
  EXPECT_EQ(components::namecomp.in(joined), QStringLiteral("Багет ПВХ"));
  EXPECT_EQ(components::LOst.read(joined), 14.5);
  EXPECT_EQ(components::datepost.in(joined), 45000.0);
  EXPECT_TRUE(components::canupdate.in(joined));
  // A column the select left out is a mistake, told by name.
  EXPECT_THROW(components::edizmer.in(joined), DatabaseError);

  const RowSet all = db().query(
      QStringLiteral("select %1 from components where id_index = ?").arg(components::Row::Columns()), {stock});
  const components::Row row = components::Row::Read(all);
  EXPECT_EQ(row.id_index, stock);
  EXPECT_EQ(row.id_comp, 5);
  EXPECT_EQ(row.sprice, 120.0);
  EXPECT_FALSE(row.LAll.has_value());
}

// Each record reads a whole row of its table as the database returns it,
// `select *` in the table's own order, with names folded on PostgreSQL.
TEST_P(RecordDb, EachRecordReadsAWholeRowOfItsTable) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz", "client", "speccomp", "components"}));
  db().exec(QStringLiteral("insert into client (nik, company, saldo, face) values (?, ?, ?, ?)"),
            {QStringLiteral("ivanov"), QStringLiteral("ООО «Потолки»"), -250.5, 2});
  db().exec(QStringLiteral("insert into zakaz (numzak, ndogovor) values (?, ?)"), {1, QStringLiteral("Д-1")});
  db().exec(QStringLiteral("insert into speccomp (id_zakaz, Lrezerv, status) values (?, ?, ?)"), {1, 2.5, 1});
  db().exec(QStringLiteral("insert into components (namecomp, SOst) values (?, ?)"), {QStringLiteral("Плёнка"), 7.0});

  const auto clients = client::Row::ReadAll(db().query(QStringLiteral("select * from client")));
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_EQ(clients[0].nik, QStringLiteral("ivanov"));
  EXPECT_EQ(clients[0].company, QStringLiteral("ООО «Потолки»"));
  EXPECT_EQ(clients[0].saldo, -250.5);
  EXPECT_EQ(clients[0].face, 2);
  EXPECT_TRUE(clients[0].datalogo.isNull());

  const auto order = zakaz::Row::Read(db().query(QStringLiteral("select * from zakaz")));
  EXPECT_EQ(order.ndogovor, QStringLiteral("Д-1"));
  const auto position = speccomp::Row::Read(db().query(QStringLiteral("select * from speccomp")));
  EXPECT_EQ(position.Lrezerv, 2.5);
  EXPECT_EQ(position.status, 1);
  const auto component = components::Row::Read(db().query(QStringLiteral("select * from components")));
  EXPECT_EQ(component.SOst, 7.0);
  EXPECT_EQ(component.namecomp, QStringLiteral("Плёнка"));
}

// A subsystem's own record read by a list of its members beside their
// columns: the select list comes from the same list, each member reads its
// column as the member's type, and an optional member keeps a null.
struct OrderSlice {
  qint64 id = 0;
  QString steps;    // an int column held as text
  double dang = 0;  // an int column held as a number with a fraction
  int numzak = 0;
  std::optional<qint64> texture;
  std::optional<double> plan;
  QString note;
};

TEST_P(RecordDb, AMemberListReadsItsOwnRecordFromTheColumnsItNames) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"zakaz"}));
  const auto reader = ReaderOf(FieldOf(&OrderSlice::id, zakaz::id_zakaz), FieldOf(&OrderSlice::steps, zakaz::steps),
                               FieldOf(&OrderSlice::dang, zakaz::dang), FieldOf(&OrderSlice::numzak, zakaz::numzak),
                               FieldOf(&OrderSlice::texture, zakaz::id_faktura),
                               FieldOf(&OrderSlice::plan, zakaz::dateplan), FieldOf(&OrderSlice::note, zakaz::prim));
  EXPECT_EQ(reader.Columns(), QStringLiteral("id_zakaz,steps,dang,numzak,id_faktura,dateplan,prim"));
  const qint64 set = db().insertReturningKey(
      QStringLiteral("insert into zakaz (steps, dang, numzak, id_faktura, dateplan, prim) values (?, ?, ?, ?, ?, ?)"),
      {28, 6, 4, 0, 45292.5, QStringLiteral("it's")}, QStringLiteral("id_zakaz"));
  const qint64 bare =
      db().insertReturningKey(QStringLiteral("insert into zakaz (numzak) values (?)"), {5}, QStringLiteral("id_zakaz"));
  const struct {
    const char* what;
    qint64 id;
    QString steps;
    double dang;
    int numzak;
    std::optional<qint64> texture;
    std::optional<double> plan;
    QString note;
  } cases[] = {
      {"every column set (a zero too)", set, QStringLiteral("28"), 6.0, 4, 0, 45292.5, QStringLiteral("it's")},
      {"columns never written", bare, QString(), 0.0, 5, std::nullopt, std::nullopt, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RowSet row =
        db().query(QStringLiteral("select %1 from zakaz where id_zakaz = ?").arg(reader.Columns()), {c.id});
    const OrderSlice r = reader.Read(row);
    EXPECT_EQ(r.id, c.id);
    EXPECT_EQ(r.steps, c.steps);
    EXPECT_DOUBLE_EQ(r.dang, c.dang);
    EXPECT_EQ(r.numzak, c.numzak);
    EXPECT_EQ(r.texture, c.texture);
    EXPECT_EQ(r.plan, c.plan);
    EXPECT_EQ(r.note, c.note);
  }
  // A select that lacks a listed column is refused by the column's name.
  EXPECT_THROW(reader.Read(db().query(QStringLiteral("select id_zakaz, steps from zakaz"))), DatabaseError);
}

// Every table has its record, also one whose column is named like the table
// itself; a name a statement computes reads through its own named column;
// and a column reads any row of a result wherever its current row stands.
TEST_P(RecordDb, RecordsOfEveryTableAndNamedAliasesReadAnyRow) {
  ASSERT_NO_FATAL_FAILURE(CreateTables(db(), {"statuszak"}));
  for (const auto& [id, name] : {std::pair{1, "Замер"}, std::pair{2, "Монтаж"}})
    db().exec(QStringLiteral("insert into statuszak (id_statzak, statuszak) values (?, ?)"),
              {id, QString::fromUtf8(name)});
  constexpr Column<int> kTenfold{u"tenfold"};
  const RowSet rows = db().query(
      QStringLiteral("select id_statzak, statuszak, id_statzak*10 as tenfold from statuszak order by id_statzak"));
  ASSERT_EQ(rows.recordCount(), 2);
  ASSERT_EQ(rows.currentRow(), 0);
  EXPECT_EQ(statuszak::statuszak.in(rows), QStringLiteral("Замер"));
  EXPECT_EQ(statuszak::statuszak.valueAt(rows, 1).toString(), QStringLiteral("Монтаж"));
  EXPECT_EQ(variantToInt(kTenfold.valueAt(rows, 1)), 20);
  EXPECT_EQ(kTenfold.in(rows), 10);
  EXPECT_EQ(rows.currentRow(), 0);  // reading another row does not move the current one

  const auto all = statuszak::Row::ReadAll(db().query(QStringLiteral("select * from statuszak order by id_statzak")));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].id_statzak, 2);
  EXPECT_EQ(all[1].statuszak, QStringLiteral("Монтаж"));
}

VLS_INSTANTIATE_BACKEND_TEST(RecordDb);

TEST(Records, ReadFromARowSetWithoutTheDatabase) {
  // A select that lacks one column of the row is refused with its name.
  const RowSet partial({QStringLiteral("id_client"), QStringLiteral("nik")}, {{1, QStringLiteral("a")}});
  try {
    client::Row::Read(partial);
    ADD_FAILURE() << "a row without all columns was read";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("id_server"))) << e.what();
  }

  // Past the last row every column reads null, as the row set's fields do.
  const RowSet empty(client::Row::Columns().split(QLatin1Char(',')), {});
  const client::Row none = client::Row::Read(empty);
  EXPECT_EQ(none.id_client, 0);
  EXPECT_FALSE(none.status.has_value());
  EXPECT_TRUE(none.nik.isNull());

  // Values stored as text are read as the row set reads them.
  const RowSet texts({QStringLiteral("spayk"), QStringLiteral("sopl"), QStringLiteral("nsatzak")},
                     {{QStringLiteral("True"), QStringLiteral("7,5"), QStringLiteral(" 4 ")}});
  EXPECT_TRUE(zakaz::spayk.in(texts));
  EXPECT_EQ(zakaz::sopl.in(texts), 7.5);
  EXPECT_EQ(zakaz::nsatzak.read(texts), 4);

  EXPECT_EQ(zakaz::Row::Columns(u"z").section(QLatin1Char(','), 0, 1), QStringLiteral("z.id_zakaz,z.id_server"));
}

}  // namespace
}  // namespace vls::records::test
