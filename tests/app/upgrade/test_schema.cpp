// The declarative schema and the step that creates what a database lacks.

#include "platform/schema/schemabuilder.h"
#include "platform/schema/searchindex.h"
#include "platform/transaction.h"
#include "tests/support/upgradetestutil.h"
#include "tests/support/dbtest.h"

#include <QSet>

#include <functional>

using namespace vls::schema;
using upgradetest::Int;

namespace {

QStringList LowerNames(const Table& table) {
  QStringList names;
  for (const Column& c : table.columns) names << QString(c.name).toLower();
  return names;
}

}  // namespace

TEST(SchemaTable, IndexNamesAreUniqueAndNameExistingColumns) {
  QSet<QString> names;
  int count = 0;
  for (const Table& t : Tables()) {
    for (const Index& ix : t.indexes) {
      names.insert(ix.name.toLower());
      ++count;
      for (QLatin1StringView c : ix.columns)
        EXPECT_NE(t.column(c), nullptr) << ix.name.toStdString() << " " << c.data();
    }
  }
  // "create index if not exists" would silently skip a second index of one name.
  EXPECT_EQ(names.size(), count);
  // the fourteen `sec_` ones, the pictures' two, the order list's two, the child
  // orders' one, the plan dates' four, the seven by which the cloud download
  // finds its rows, the analytical reports' one on the order positions, the
  // positions by order, the orders by order date, the orders by client, the
  // reports' order filter, the orders by production date, the defect
  // inspection's one, the positions not yet stamped for upload, the
  // client lists' two and the orders by number text
  EXPECT_EQ(count, 41);
}

using SchemaDbTest = vls::test::BackendTest;

TEST_P(SchemaDbTest, EmptyDatabaseGetsEveryTableColumnAndIndexOnce) {
  const SchemaChanges first = CreateMissing(db());
  EXPECT_EQ(first.createdTables.size(), qsizetype(Tables().size()));
  EXPECT_TRUE(first.addedColumns.isEmpty());
  for (const Table& t : Tables()) {
    EXPECT_EQ(db().columns(t.name), LowerNames(t)) << t.name.data();
    for (const Index& ix : t.indexes) EXPECT_TRUE(db().indexExists(ix.name)) << ix.name.toStdString();
  }
  // The imports read the first eight texture columns by position.
  EXPECT_EQ(db().columns(QStringLiteral("faktura")).mid(0, 8),
            QStringList({"id_faktura", "id_server", "name", "kpr", "status", "codfakt", "sfakt", "canupdate"}));

  const SchemaChanges second = CreateMissing(db());
  EXPECT_TRUE(second.isEmpty());
}

TEST_P(SchemaDbTest, DefaultsAndKeysFollowTheConventions) {
  CreateMissing(db());
  const qint64 k1 =
      db().insertReturningKey(QStringLiteral("insert into zakaz(numzak) values(?)"), {5}, QStringLiteral("id_zakaz"));
  const qint64 k2 =
      db().insertReturningKey(QStringLiteral("insert into zakaz(numzak) values(?)"), {6}, QStringLiteral("id_zakaz"));
  EXPECT_EQ(k2, k1 + 1);
  // status, canupdate and yes/no columns default to 0; everything else to null.
  const vls::RowSet row =
      db().query(QStringLiteral("select status,canupdate,fmultfakt,spayk,numzaks from zakaz where id_zakaz=?"), {k1});
  EXPECT_EQ(row.value(QStringLiteral("status")).toInt(), 0);
  EXPECT_FALSE(row.isNull(QStringLiteral("status")));
  EXPECT_FALSE(row.isNull(QStringLiteral("canupdate")));
  EXPECT_FALSE(row.isNull(QStringLiteral("fmultfakt")));
  EXPECT_FALSE(row.isNull(QStringLiteral("spayk")));
  EXPECT_TRUE(row.isNull(QStringLiteral("numzaks")));

  db().exec(QStringLiteral("insert into sclad(id_sclad) values(2)"));
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from sclad where id_client=0")), 1);

  // Explicit keys: production steps and print parameters are keyed by number.
  db().exec(QStringLiteral("insert into statuszak(id_statzak,statuszak) values(1,'a')"));
  EXPECT_FALSE(db().tryExec(QStringLiteral("insert into statuszak(id_statzak,statuszak) values(1,'b')")));
}

TEST_P(SchemaDbTest, OlderTableGetsOnlyItsMissingColumnsAndKeepsItsRows) {
  db().exec(QStringLiteral("create table zakaz (id_zakaz ") +
            dialect().columnType(vls::SqlDialect::ColumnType::Counter) +
            QStringLiteral(", numzak integer, nik varchar(50))"));
  db().exec(QStringLiteral("insert into zakaz(numzak,nik) values(7,'ABC')"));

  const SchemaChanges changes = CreateMissing(db());
  EXPECT_FALSE(changes.tableCreated(u"zakaz"));
  EXPECT_TRUE(changes.columnAdded(u"zakaz", u"status"));
  EXPECT_TRUE(changes.columnAdded(u"zakaz", u"id_mysql"));
  EXPECT_TRUE(changes.columnAdded(u"zakaz", u"drawturn"));
  EXPECT_FALSE(changes.columnAdded(u"zakaz", u"numzak"));
  EXPECT_TRUE(changes.wasMissing(u"client", u"nik"));  // a new table's columns were missing too
  EXPECT_EQ(db().columns(QStringLiteral("zakaz")).size(), qsizetype(FindTable(u"zakaz")->columns.size()));
  // The old row keeps its values; the added status column reads 0, as lists select.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz where numzak=7 and nik='ABC' and status=0")), 1);
  // The drawing of an older order stands unturned.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz where numzak=7 and drawturn=0")), 1);
}

TEST_P(SchemaDbTest, AnIndexThatAWiderOneReplacedIsDropped) {
  const QString counter = dialect().columnType(vls::SqlDialect::ColumnType::Counter);
  // An earlier layout's table with the index it had, and the index that replaced it.
  const struct {
    const char* table;
    const char* columns;
    const char* old;
    const char* oldColumns;
    const char* wide;
  } cases[] = {
      {"zakaz",
       "id_zakaz %1, dateotgr double precision, dateizg double precision, zakdate double precision, id_client integer",
       "plan_zakaz_dateotgr", "dateotgr", "load_zakaz_dateotgr"},
      {"zakaz", "", "plan_zakaz_dateizg", "dateizg", "load_zakaz_dateizg"},
      {"zakaz", "", "date_zakaz", "zakdate", "period_label_zakaz"},
      {"zakaz", "", "period_zakaz", "zakdate", "period_label_zakaz"},
      {"zakaz", "", "client_zakaz", "id_client", "live_client_zakaz"},
      {"speccomp", "id_index %1, id_zakaz integer, id_comp integer", "zak_speccomp", "id_zakaz", "cost_speccomp"},
      // The server's index of the names gained their folded forms.
      {"client",
       "id_client %1, name varchar(50), nik varchar(50), ulica varchar(100), status integer, typeclient integer, "
       "id_clgroup integer",
       "name_client", "name, id_client, status, typeclient, id_clgroup, nik, ulica", "name_folded_client"},
  };
  for (const auto& c : cases) {
    if (*c.columns)
      db().exec(QStringLiteral("create table %1 (%2)")
                    .arg(QLatin1StringView(c.table), QString::fromLatin1(c.columns).arg(counter)));
    db().exec(QStringLiteral("create index %1 on %2 (%3)")
                  .arg(QLatin1StringView(c.old), QLatin1StringView(c.table), QLatin1StringView(c.oldColumns)));
  }
  const SchemaChanges changes = CreateMissing(db());
  for (const auto& c : cases) {
    EXPECT_FALSE(db().indexExists(QString::fromLatin1(c.old))) << c.old;
    EXPECT_TRUE(db().indexExists(QString::fromLatin1(c.wide))) << c.wide;
    EXPECT_TRUE(changes.createdIndexes.contains(QString::fromLatin1(c.wide))) << c.wide;
  }
  EXPECT_TRUE(CreateMissing(db()).isEmpty()) << "a second start changes nothing";
}

// The calculation and the card read an order's positions by the order's key
// several times a command: through an index, never a walk of every position
// (at a million orders the server's scan took half a second each). The
// dealer and material reports read the chosen orders' live positions with
// their batches and quantities from that index alone, in the positions'
// order: at a million orders a visit to the table for each position took
// half a minute.
TEST_P(SchemaDbTest, AnOrdersPositionsAreFoundByAnIndex) {
  CreateMissing(db());
  const bool pg = dialect().isPostgres();
  if (pg) db().exec(QStringLiteral("set enable_seqscan = off"));
  const auto planOf = [&](const QString& sql) {
    QString plan;
    for (vls::RowSet r = db().query((pg ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) + sql);
         !r.eof(); r.next())
      plan += r.value(r.fieldCount() - 1).toString() + u'\n';
    return plan;
  };
  const QString card = planOf(QStringLiteral("select * from speccomp where id_zakaz=7"));
  EXPECT_TRUE(card.contains(QStringLiteral("cost_speccomp"))) << card.toStdString();
  const QString report = planOf(
      QStringLiteral("select speccomp.id_zakaz, speccomp.lrezerv+speccomp.lspisan, speccomp.id_comp from speccomp "
                     "where speccomp.status=0 and speccomp.id_zakaz in (select id_zakaz from zakaz where "
                     "zakaz.status=0) order by speccomp.id_zakaz, speccomp.id_index"));
  if (pg) {
    db().exec(QStringLiteral("set enable_seqscan = on"));
    EXPECT_TRUE(report.contains(QStringLiteral("cost_speccomp"))) << report.toStdString();
  } else {
    EXPECT_TRUE(report.contains(QStringLiteral("COVERING INDEX cost_speccomp"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("TEMP B-TREE"))) << "read in the positions' order";
  }
}

// Every position the calculation adds is followed by the stamp of the
// positions not yet stamped for upload: it reads the few of them through an
// index of those alone, which the upgrade gives a database made without it
// (at a million orders the walk of every position took a seventh of a second
// a position added).
TEST_P(SchemaDbTest, TheUnstampedPositionsAreFoundByAnIndexOfTheirOwn) {
  CreateMissing(db());
  db().exec(QStringLiteral("drop index stamp_speccomp"));  // as an earlier layout made the database
  const SchemaChanges changes = CreateMissing(db());
  EXPECT_TRUE(changes.createdIndexes.contains(QStringLiteral("stamp_speccomp")));
  const QString stamp = QStringLiteral("update speccomp set id_specdb=id_index,repcode=3 where ") + UnstampedPositions;
  const bool pg = dialect().isPostgres();
  if (pg) db().exec(QStringLiteral("set enable_seqscan = off"));
  QString plan;
  for (vls::RowSet r = db().query((pg ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) + stamp);
       !r.eof(); r.next())
    plan += r.value(r.fieldCount() - 1).toString() + u'\n';
  if (pg) db().exec(QStringLiteral("set enable_seqscan = on"));
  EXPECT_TRUE(plan.contains(QStringLiteral("stamp_speccomp"))) << plan.toStdString();
  // The index holds a position until its stamp, and the stamp reaches every one.
  db().exec(
      QStringLiteral("insert into speccomp(id_zakaz,id_server,repcode,id_specdb) values(1,0,null,null),"
                     "(1,0,0,0),(1,5,0,0),(1,0,2,0),(1,0,0,9)"));
  db().exec(stamp);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from speccomp where repcode=3 and id_specdb=id_index")), 2);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from speccomp where ") + UnstampedPositions), 0);
}

TEST_P(SchemaDbTest, AnIndexThatAnotherWorkstationHoldsIsLeftToALaterStart) {
  if (!dialect().isPostgres()) GTEST_SKIP() << "a file database has one user at a time";
  CreateMissing(db());
  db().exec(QStringLiteral("create index plan_zakaz_dateotgr on zakaz (dateotgr)"));
  {
    // Another workstation reads the orders inside a transaction of its own.
    std::unique_ptr<vls::Database> other = openAnother();
    other->exec(QStringLiteral("begin"));
    other->query(QStringLiteral("select count(*) from zakaz"));
    CreateMissing(db());
    other->exec(QStringLiteral("rollback"));
  }
  EXPECT_TRUE(db().indexExists(QStringLiteral("plan_zakaz_dateotgr"))) << "the upgrade went on without the drop";
  CreateMissing(db());
  EXPECT_FALSE(db().indexExists(QStringLiteral("plan_zakaz_dateotgr")));
}

TEST_P(SchemaDbTest, TableWithoutItsKeyFailsAndLeavesNothingHalfMade) {
  // The last table of the schema, so every other table is made before the failure.
  db().exec(QStringLiteral("create table applyimage (filname varchar(100))"));
  try {
    CreateMissing(db());
    FAIL() << "a table without its counter key was accepted";
  } catch (const vls::DatabaseError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("id_image"))) << e.message().toStdString();
  }
  EXPECT_EQ(db().tables(), QStringList({"applyimage"}));
  EXPECT_EQ(db().columns(QStringLiteral("applyimage")), QStringList({"filname"}));
}

TEST_P(SchemaDbTest, ArtListOfAnOlderDatabaseGetsItsKeyAndKeepsItsRows) {
  db().exec(QStringLiteral("create table mart (id_server integer, name varchar(50), status integer)"));
  db().exec(QStringLiteral("insert into mart(id_server,name,status) values(4,'Rose',0)"));
  db().exec(QStringLiteral("insert into mart(id_server,name,status) values(0,'It''s',1)"));
  const SchemaChanges changes = CreateMissing(db());
  EXPECT_TRUE(changes.columnAdded(u"mart", u"canupdate") ||
              db().columnExists(QStringLiteral("mart"), QStringLiteral("canupdate")));
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from mart")), 2);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(distinct id_index) from mart")), 2);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from mart where id_server=0 and name='It''s' and status=1")), 1);
  EXPECT_TRUE(db().indexExists(QStringLiteral("srv_mart")));
  EXPECT_FALSE(db().tableExists(QStringLiteral("mart_nokey")));
  const qint64 key = db().insertReturningKey(QStringLiteral("insert into mart(id_server,name) values(5,'New')"), {},
                                             QStringLiteral("id_index"));
  EXPECT_EQ(key, 3);
}

TEST_P(SchemaDbTest, CounterFollowsExplicitKeysAfterResync) {
  CreateMissing(db());
  db().exec(QStringLiteral("insert into clgroup(id_index,id_clgroup,name) values(8,8,'x')"));
  ResyncCounter(db(), *FindTable(u"clgroup"));
  ResyncCounter(db(), *FindTable(u"statuszak"));  // no counter: nothing to do
  const qint64 key =
      db().insertReturningKey(QStringLiteral("insert into clgroup(name) values('y')"), {}, QStringLiteral("id_index"));
  EXPECT_EQ(key, 9);
}

// Whether a check read the database's catalogue.
bool ReadsTheCatalogue(vls::Database& db, const std::function<void()>& check) {
  bool read = false;
  db.setStatementObserver([&read](const QString& sql, const QVariantList&) {
    read = read || sql.contains(QLatin1StringView("sqlite_master")) || sql.contains(QLatin1StringView("pg_class"));
  });
  check();
  db.setStatementObserver({});
  return read;
}

TEST_P(SchemaDbTest, AFileCheckedWholeIsCheckedAgainOnlyOnceItsSchemaChanged) {
  CreateMissing(db());
  if (dialect().isPostgres()) {
    // A server's schema is another workstation's too: every start reads it.
    EXPECT_TRUE(ReadsTheCatalogue(db(), [&] { EXPECT_TRUE(CreateMissing(db()).isEmpty()); }));
    return;
  }
  EXPECT_FALSE(ReadsTheCatalogue(db(), [&] { EXPECT_TRUE(CreateMissing(db()).isEmpty()); }));

  // Whatever changes the schema, even another program, the check finds it.
  struct Case {
    const char* what;
    const char* change;
    std::function<bool(const SchemaChanges&)> mended;
  };
  const Case cases[] = {
      {"a dropped index", "drop index sec_zakaz",
       [](const SchemaChanges& c) { return c.createdIndexes.contains(QStringLiteral("sec_zakaz")); }},
      {"a dropped column", "alter table zakaz drop column drawturn",
       [](const SchemaChanges& c) { return c.columnAdded(u"zakaz", u"drawturn"); }},
      {"a dropped table", "drop table applyimage",
       [](const SchemaChanges& c) { return c.tableCreated(u"applyimage"); }},
      // A stamp that is not this file's (another build's, or a copy's).
      {"a stamp that is not this file's", "pragma user_version = 12345",
       [](const SchemaChanges& c) { return c.isEmpty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec(QString::fromLatin1(c.change));
    EXPECT_TRUE(ReadsTheCatalogue(db(), [&] { EXPECT_TRUE(c.mended(CreateMissing(db()))); }));
    EXPECT_FALSE(ReadsTheCatalogue(db(), [&] { EXPECT_TRUE(CreateMissing(db()).isEmpty()); }))
        << "the mended file is stamped again";
  }

  // An upgrade that fails after the check undoes the check's changes, and
  // the file's schema count goes back with them: the next start checks again
  // and makes what was undone.
  db().exec(QStringLiteral("drop table applyimage"));
  {
    vls::Transaction tx(db());
    EXPECT_TRUE(CreateMissing(db()).tableCreated(u"applyimage"));
  }  // not committed
  EXPECT_FALSE(db().tableExists(QStringLiteral("applyimage")));
  EXPECT_TRUE(CreateMissing(db()).tableCreated(u"applyimage"));

  // A search index that cannot be made (its name taken by a view here, as
  // by an SQLite without the index's parts) leaves no stamp: every start
  // tries again.
  db().exec(QStringLiteral("drop table %1").arg(OrderSearchTable));
  db().exec(QStringLiteral("create view %1 as select 1 as x").arg(OrderSearchTable));
  CreateMissing(db());
  EXPECT_TRUE(ReadsTheCatalogue(db(), [&] { CreateMissing(db()); })) << "the incomplete file was stamped";
}

VLS_INSTANTIATE_BACKEND_TEST(SchemaDbTest);
