// The start-up upgrade on new, current, older and damaged databases.

#include "app/upgrade/logoimport.h"
#include "app/upgrade/settingsschema.h"
#include "app/upgrade/startupupgrade.h"
#include "tests/support/upgradetestutil.h"
#include "tests/support/dbtest.h"

#include "platform/schema/searchindex.h"
#include "platform/schema/upgradeprogress.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using upgradetest::DumpDatabase;
using upgradetest::Int;
using upgradetest::Text;

namespace {

// Runs the start-up upgrade against SQLite and PostgreSQL databases and checks the result fields,
// rows and schema it leaves. Most cases share one path: a first run brings the database up to
// date, plain SQL then ages or spoils a piece of it, and another run has to mend that piece and
// leave the rest. The fixture supplies the open database and a temporary data folder, and a
// derived fixture rebuilds an older database with many orders for the progress and kill cases. The
// plain tests at the end open connections of their own, because they need a broken, locked or
// refused one.
QString Counter(const vls::SqlDialect& d) { return d.columnType(vls::SqlDialect::ColumnType::Counter); }

// Writes PNG data whatever the name's suffix says, so "small.jpg" in the logo case holds a PNG.
// The save is checked with EXPECT because ASSERT needs a function returning void; after a failed
// save the caller still gets the path.
QString WritePicture(const QString& folder, const QString& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  // A new QImage of a given size holds uninitialised pixels, so it is filled before it is saved.
  image.fill(Qt::darkCyan);
  const QString path = QDir(folder).filePath(name);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

}  // namespace

// The sides are divided by k, the square root of the pixel count over 500000. For 4000 x 3000 that
// is sqrt(24), about 4.899, which gives 816 x 612 and keeps the proportions. Pictures at or below
// the limit keep their size; they are never enlarged.
TEST(DealerLogoSize, LargePicturesShrinkToAboutHalfAMillionPixels) {
  const struct {
    QSize in, out;
  } cases[] = {
      {{1000, 1000}, {707, 707}},  // k = sqrt(2)
      {{600, 800}, {600, 800}},    // 480000 pixels: kept
      {{500, 1000}, {500, 1000}},  // exactly 500000: scaled by k = 1
      {{4000, 3000}, {816, 612}},
  };
  // The widths of the cases differ, so the width alone tells which one failed.
  for (const auto& c : cases) EXPECT_EQ(DealerLogoSize(c.in), c.out) << c.in.width();
}

// Spaces around the digits are accepted, while a sign, a fraction or trailing text makes the whole
// value unreadable. A number too large for int becomes the largest int instead of "no level", so
// it still compares as higher than the program's own level.
TEST(SchemaLevel, OnlyANumberIsALevel) {
  const struct {
    const char* text;
    // An empty optional keeps "no readable level" apart from level 0, which would otherwise look
    // like a very old database.
    std::optional<int> level;
  } cases[] = {{"21", 21},
               {"13", 13},
               {" 17 ", 17},
               {" 17x", std::nullopt},
               {"abc", std::nullopt},
               {"", std::nullopt},
               {"-5", std::nullopt},
               {"1.5", std::nullopt},
               {"99999999999", std::numeric_limits<int>::max()}};
  for (const auto& c : cases)
    EXPECT_EQ(SettingsSchemaAdditions::LevelOf(QString::fromLatin1(c.text)), c.level) << c.text;
}

// The splash's bar: nothing before there is work, never back, and 100 only
// once the upgrade is kept, however the steps are told.
TEST(UpgradeProgress, TellsNothingWithoutWorkNeverGoesBackAndEndsAt100OnlyWhenKept) {
  // Both progress objects report into this one list. The idle one must leave it empty, or the
  // exact sequence compared at the end would not match.
  QList<int> told;
  vls::schema::UpgradeProgress idle([&told](int p) { told.append(p); });
  // A plan of no steps means there is no work: the calls that follow, even finish, report nothing,
  // and the percentage stays at -1.
  idle.plan(0);
  idle.within(1, 2);
  idle.stepDone();
  idle.finish();
  EXPECT_TRUE(told.isEmpty());
  EXPECT_FALSE(idle.working());
  EXPECT_EQ(idle.percent(), -1);

  vls::schema::UpgradeProgress progress([&told](int p) { told.append(p); });
  // Planning real work reports 0 at once, which is the first entry of the expected list.
  progress.plan(4);
  progress.stepDone();       // 1 of 4
  // One step done and half of the next is 1.5 of 4, or 37.5 percent, reported as 37.
  progress.within(1, 2);     // half of the second
  // This works out at 25, below the 37 already told, so it is not reported.
  progress.within(0, 2);     // told again from its start: no step back
  progress.stepDone();       // 2 of 4
  // The third argument is the number of steps the part covers: 2 done plus three quarters of 2 is
  // 3.5 of 4, which is 87.5 percent and is told as 87.
  progress.within(3, 4, 2);  // three quarters of a two-step fill
  // All four steps would make 100, but the value is held at 99 until finish, since the work could
  // still be rolled back.
  progress.stepDone(2);      // every step done, not yet kept
  // A step beyond the plan neither passes 99 nor tells 99 a second time.
  progress.stepDone();       // one too many
  EXPECT_EQ(progress.percent(), 99);
  progress.finish();
  EXPECT_EQ(told, (QList<int>{0, 25, 37, 50, 87, 99, 100}));
  // Having had work is remembered after the end, so a caller can still tell this run from an idle
  // one.
  EXPECT_TRUE(progress.working());
}

// GoogleTest builds a new fixture object for each test, so the data folder starts empty and is
// deleted with the object.
class StartupUpgradeTest : public vls::test::BackendTest {
 protected:
  StartupUpgradeResult Run() {
    StartupUpgradeOptions options;
    options.dataFolder = m_data.path();
    return RunStartupUpgrade(db(), options);
  }
  // A fatal failure here ends this helper, not the test that called it. The caller goes on to its
  // next line with the test already marked as failed.
  void RunOk() {
    const StartupUpgradeResult r = Run();
    ASSERT_TRUE(r.ok) << r.errorText.toStdString();
  }

  // The rows the gated migrations rewrite, instead of what an earlier case
  // left: one order (`insertOrder` writes it) and client 9, whose logo is
  // the file `logo`.
  void ResetMigratedRows(const char* insertOrder, const QString& logo) {
    // Orders and logo rows are cleared completely, but of the clients only number 9 goes, because
    // the own client row from the first run has to stay. Client 9 must be written anew since the
    // logo move replaces its path with the name of the moved picture.
    db().exec(QStringLiteral("delete from zakaz"));
    db().exec(QStringLiteral("delete from logoimage"));
    db().exec(QStringLiteral("delete from client where id_server=9"));
    db().exec(QString::fromLatin1(insertOrder));
    // The status is left to its default of 0, because the logo move passes over clients whose
    // status is 1.
    db().exec(QStringLiteral("insert into client(id_server,datalogo) values(9,?)"), {logo});
  }
  QString DataPath(const QString& rel) const { return QDir(m_data.path()).filePath(rel); }

  QTemporaryDir m_data;
};

TEST_P(StartupUpgradeTest, NewDatabaseGetsSchemaAndTheRowsItNeeds) {
  const StartupUpgradeResult r = Run();
  ASSERT_TRUE(r.ok) << r.errorText.toStdString();
  // The dealer code comes from repcode in regpar, which is 0 in the row a new database is given.
  EXPECT_EQ(r.dealerCode, 0);
  EXPECT_FALSE(r.changes.createdTables.isEmpty());

  const vls::RowSet steps =
      db().query(QStringLiteral("select id_statzak,statuszak from statuszak order by id_statzak"));
  ASSERT_EQ(steps.recordCount(), 5);
  // Row indexes start at 0, so index 2 is production step 3 and index 4 is step 5.
  EXPECT_EQ(steps.valueAt(2, QStringLiteral("statuszak")).toString(), QStringLiteral("в произ-ве"));
  EXPECT_EQ(steps.valueAt(4, QStringLiteral("statuszak")).toString(), QStringLiteral("отгружен"));

  const vls::RowSet groups = db().query(QStringLiteral("select id_index,id_clgroup from clgroup order by id_index"));
  QList<int> ids;
  for (int i = 0; i < groups.recordCount(); ++i) {
    ids << groups.valueAt(i, QStringLiteral("id_index")).toInt();
    EXPECT_EQ(groups.valueAt(i, QStringLiteral("id_clgroup")).toInt(), ids.last());
  }
  // Keys 2 and 3 are left out of the seeded groups, and id_clgroup repeats the key in each row.
  // The highest key, 8, decides the next one handed out, checked below.
  EXPECT_EQ(ids, QList<int>({1, 4, 5, 6, 7, 8}));

  const vls::RowSet sd = db().query(QStringLiteral("select * from sdparam"));
  ASSERT_EQ(sd.recordCount(), 1);
  for (const char* counter : {"numzak", "zakcount", "schetcount", "techcount", "techup"})
    EXPECT_EQ(sd.value(QString::fromLatin1(counter)).toInt(), 1) << counter;
  for (const char* stamp : {"updatezak", "upclient", "upsclad", "applyup", "upcatalog"}) {
    // Null is tested apart from the value, so an unset stamp cannot pass for a 0 whatever asInt
    // makes of a null.
    EXPECT_FALSE(sd.isNull(QString::fromLatin1(stamp))) << stamp;
    EXPECT_EQ(sd.asInt(QString::fromLatin1(stamp)), 0) << stamp;
  }
  EXPECT_TRUE(sd.isNull(QStringLiteral("forenumzak")));

  // A new database starts at the program's own level, so the one-time migrations for older levels
  // find nothing to do on a later start.
  EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), QStringLiteral("21"));
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from regpar where repcode=0")), 1);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from client_s")), 1);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from client where id_client=1 and "
                                     "id_server=1 and typeclient=1 and status=0")),
            1);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from printpar where fstyle2>0 and line1>0 "
                                     "and line5=0")),
            10);
  // Together with the ten rows counted above, a highest key of 10 means that positive keys run
  // from 1 to 10 without a gap.
  EXPECT_EQ(Int(db(), QStringLiteral("select max(id_par) from printpar")), 10);
  EXPECT_EQ(Text(db(), QStringLiteral("select namesclad from sclad where id_sclad=1")), QStringLiteral("Склад"));
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from fabrik where id_fabrik=1")), 1);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from personal")), 11);
  EXPECT_EQ(Text(db(), QStringLiteral("select namepers from personal where id_personal=11")),
            QStringLiteral("Оператор ПК"));
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from typecompl")), 2);
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from movgroup where id_group=1")), 1);

  // Rows seeded with explicit keys do not block the keys handed out next.
  EXPECT_EQ(
      db().insertReturningKey(QStringLiteral("insert into client(nik) values(?)"), {"n"}, QStringLiteral("id_client")),
      2);
  // The groups were seeded up to key 8, so 9 comes next, as 2 does after client 1. In PostgreSQL
  // an insert with an explicit key does not advance the sequence behind the column; without a
  // resync after seeding, the first ordinary insert could collide with a seeded row.
  EXPECT_EQ(
      db().insertReturningKey(QStringLiteral("insert into clgroup(name) values(?)"), {"g"}, QStringLiteral("id_index")),
      9);

  for (const char* folder : {"images/art", "images/dealerlogo", "images/textures/floor", "images/textures/wall"})
    EXPECT_TRUE(QFileInfo(DataPath(QString::fromLatin1(folder))).isDir()) << folder;
}

TEST_P(StartupUpgradeTest, SecondRunChangesNothing) {
  RunOk();
  // This client has a kind and is not the own one, so the repairs have no reason to touch it. It
  // shows that a start also leaves rows added by users alone.
  db().exec(QStringLiteral("insert into client(id_server,nik,typeclient) values(5,'a',0)"));
  const QString before = DumpDatabase(db());
  const StartupUpgradeResult again = Run();
  ASSERT_TRUE(again.ok) << again.errorText.toStdString();
  // The change list covers the schema, the dump below the contents. A repair that rewrote a row
  // without altering the schema would show up only in the dump.
  EXPECT_TRUE(again.changes.isEmpty());
  EXPECT_EQ(DumpDatabase(db()), before);
}

TEST_P(StartupUpgradeTest, OlderDatabaseGetsOnlyWhatIsMissing) {
  // The counter column is declared differently by each database, so its type is put in at %1; the
  // statements without %1 are run as they are.
  const QString ctr = Counter(dialect());
  for (const QString& sql : {
           QStringLiteral("create table zakaz (id_zakaz %1, numzak integer, status integer, nik varchar(50))"),
           QStringLiteral("create table client (id_client %1, id_server integer, nik varchar(50), "
                          "typeclient integer, status integer)"),
           QStringLiteral("create table sdparam (techup integer, updatezak integer)"),
           QStringLiteral("create table statuszak (id_statzak integer primary key, statuszak varchar(50))"),
           QStringLiteral("create table regpar (repcode integer)"),
           QStringLiteral("create table faktura (id_faktura %1, id_server integer, name varchar(50), "
                          "status integer, canupdate integer)"),
           QStringLiteral("create table movusers (id_index %1, id_man integer, name varchar(50))"),
       })
    db().exec(sql.contains(QLatin1StringView("%1")) ? sql.arg(ctr) : sql);
  for (const QString& sql : {
           // The two orders differ in status on purpose of the numbering check: 130 is higher but
           // has status 1, so the live maximum is 120.
           QStringLiteral("insert into zakaz(numzak,status,nik) values(120,0,'A')"),
           QStringLiteral("insert into zakaz(numzak,status,nik) values(130,1,'B')"),
           QStringLiteral("insert into client(id_server,nik,typeclient,status) values(1,'own',0,0)"),
           QStringLiteral("insert into client(id_server,nik,typeclient,status) values(2,'store',1,0)"),
           QStringLiteral("insert into client(id_server,nik,typeclient,status) values(3,'c',null,0)"),
           QStringLiteral("insert into sdparam(techup,updatezak) values(9,55)"),
           QStringLiteral("insert into statuszak values(1,'new')"),
           QStringLiteral("insert into statuszak values(2,'old two')"),
           QStringLiteral("insert into statuszak values(3,'old three')"),
           QStringLiteral("insert into regpar(repcode) values(7)"),
           QStringLiteral("insert into faktura(id_server,name,status,canupdate) values(1,'live',0,0)"),
           QStringLiteral("insert into faktura(id_server,name,status,canupdate) values(2,'gone',1,0)"),
           QStringLiteral("insert into movusers(id_man,name) values(3,'u')"),
       })
    db().exec(sql);

  const StartupUpgradeResult r = Run();
  ASSERT_TRUE(r.ok) << r.errorText.toStdString();
  // The 7 was stored in repcode before the upgrade, and the added columns of regpar leave it in
  // place.
  EXPECT_EQ(r.dealerCode, 7);
  EXPECT_TRUE(r.changes.columnAdded(u"zakaz", u"id_mysql"));
  EXPECT_FALSE(r.changes.tableCreated(u"zakaz"));
  EXPECT_TRUE(r.changes.tableCreated(u"sclad"));

  // Existing rows keep their values.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz")), 2);
  EXPECT_EQ(Text(db(), QStringLiteral("select nik from zakaz where numzak=130")), QStringLiteral("B"));
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from statuszak where id_statzak=1 and statuszak='new'")), 1);

  // The shared order numbering goes on after the highest live order; the other
  // counters and stamps that were missing start at 1 and 0; present ones stay.
  const vls::RowSet sd = db().query(QStringLiteral("select * from sdparam"));
  ASSERT_EQ(sd.recordCount(), 1);
  // The highest order of status 0 is 120, hence 121. Counting order 130 as well would have given
  // 131.
  EXPECT_EQ(sd.asInt(QStringLiteral("numzak")), 121);
  EXPECT_EQ(sd.asInt(QStringLiteral("zakcount")), 1);
  EXPECT_EQ(sd.asInt(QStringLiteral("techup")), 9);
  EXPECT_EQ(sd.asInt(QStringLiteral("updatezak")), 55);
  EXPECT_FALSE(sd.isNull(QStringLiteral("upsclad")));

  // Step 4 added with the captions that go with five steps, then step 5.
  const vls::RowSet steps = db().query(QStringLiteral("select statuszak from statuszak order by id_statzak"));
  QStringList captions;
  for (int i = 0; i < steps.recordCount(); ++i) captions << steps.valueAt(i, QStringLiteral("statuszak")).toString();
  EXPECT_EQ(captions, QStringList({"new", "обработан", "в произ-ве", "изготовлен", "отгружен"}));

  // The own client row is marked; other clients keep their kinds; empty kinds become 0.
  const vls::RowSet kinds =
      db().query(QStringLiteral("select id_server,typeclient,sobr,ksobr from client order by id_server"));
  ASSERT_EQ(kinds.recordCount(), 3);
  // The own client, id_server 1, came in with kind 0 and is raised to 1. Client 2 already had kind
  // 1 and keeps it, although it is not the own client.
  EXPECT_EQ(kinds.valueAt(0, QStringLiteral("typeclient")).toInt(), 1);
  EXPECT_EQ(kinds.valueAt(1, QStringLiteral("typeclient")).toInt(), 1);
  EXPECT_EQ(kinds.valueAt(2, QStringLiteral("typeclient")).toInt(), 0);
  // A null variant also converts to 0, so the conversion above would not notice a kind that was
  // still empty.
  EXPECT_FALSE(kinds.valueAt(2, QStringLiteral("typeclient")).isNull());
  EXPECT_DOUBLE_EQ(kinds.valueAt(2, QStringLiteral("sobr")).toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(kinds.valueAt(2, QStringLiteral("ksobr")).toDouble(), 50);

  // No schema level yet: the current one, and every live texture queued for the upload.
  EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), QStringLiteral("21"));
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from faktura where id_server=1")), 1);
  // This texture has status 1, so it is not queued for the upload.
  EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from faktura where id_server=2")), 0);

  // A store table made now moves every user to store 1.
  EXPECT_EQ(Int(db(), QStringLiteral("select id_sclad from movusers where id_man=3")), 1);
  // Tables the upgrade creates have every column at once.
  EXPECT_EQ(db().columns(QStringLiteral("sclad")).last(), QStringLiteral("id_client"));

  // The repairs and added rows must settle in one run: a second start over the upgraded old
  // database has to leave an identical dump.
  const QString after = DumpDatabase(db());
  ASSERT_TRUE(Run().ok);
  EXPECT_EQ(DumpDatabase(db()), after);
}

// Each value the start repairs is repaired when it is the only one: a picture
// without its state, the own client row not marked as such, a client without
// a kind. Rows without anything to repair stay as they are.
TEST_P(StartupUpgradeTest, EachValueToRepairIsRepairedWhenItIsTheOnlyOne) {
  RunOk();
  const struct {
    const char* what;
    const char* spoil;
    const char* repaired;  // counts 1 after the start
  } cases[] = {
      {"picture without state", "update vlnimage set status=null where filname='p'",
       "select count(*) from vlnimage where filname='p' and status=0"},
      {"own client not marked", "update client set typeclient=0 where id_server=1",
       "select count(*) from client where id_server=1 and typeclient=1"},
      {"own client without kind", "update client set typeclient=null where id_server=1",
       "select count(*) from client where id_server=1 and typeclient=1"},
      {"client without kind", "update client set typeclient=null where id_server=5",
       "select count(*) from client where id_server=5 and typeclient=0"},
      {"logo without state", "update logoimage set status=null,type=null where fpath='l.png'",
       "select count(*) from logoimage where fpath='l.png' and status=0 and type=2"},
  };
  // The rows are written complete, so that each case below spoils exactly one of them.
  db().exec(QStringLiteral("insert into vlnimage(filname,status) values('p',0)"));
  db().exec(QStringLiteral("insert into logoimage(fpath,status,type) values('l.png',0,2)"));
  db().exec(QStringLiteral("insert into client(id_server,nik,typeclient) values(5,'a',2)"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case for an empty kind leaves this client at 0. Setting it back to 2 before each
    // spoiling keeps the cases independent of their order.
    db().exec(QStringLiteral("update client set typeclient=2 where id_server=5"));
    db().exec(QString::fromLatin1(c.spoil));
    RunOk();
    EXPECT_EQ(Int(db(), QString::fromLatin1(c.repaired)), 1);
    // Besides the spoilt row, no row of these tables may be left with an empty value, including
    // the ones seeded by the first run.
    EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from vlnimage where status is null")), 0);
    EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from client where typeclient is null")), 0);
    EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from logoimage where status is null")), 0);
  }
  // A client of another kind keeps it.
  db().exec(QStringLiteral("update client set typeclient=2 where id_server=5"));
  RunOk();
  EXPECT_EQ(Int(db(), QStringLiteral("select typeclient from client where id_server=5")), 2);
}

TEST_P(StartupUpgradeTest, MissingProductionStepsAreAddedOnlyWhereMissing) {
  // Step 4 decides about the captions. Where it is missing, steps 2 and 3 are renamed to fit five
  // steps and step 4 is added; where it is present, the captions stay. Step 5 is added on its own
  // if absent, so an existing "s5" survives even when step 4 had to be added.
  const struct {
    QList<int> present;
    QStringList expected;
  } cases[] = {
      {{1, 2, 3}, {"s1", "обработан", "в произ-ве", "изготовлен", "отгружен"}},
      {{1, 2, 3, 4}, {"s1", "s2", "s3", "s4", "отгружен"}},
      {{1, 2, 3, 5}, {"s1", "обработан", "в произ-ве", "изготовлен", "s5"}},
      {{1, 2, 3, 4, 5}, {"s1", "s2", "s3", "s4", "s5"}},
  };
  RunOk();
  for (const auto& c : cases) {
    // The table itself is kept from the run above, so each case tests the rows alone.
    db().exec(QStringLiteral("delete from statuszak"));
    for (int id : c.present)
      db().exec(QStringLiteral("insert into statuszak values(?,?)"), {id, QStringLiteral("s%1").arg(id)});
    RunOk();
    const vls::RowSet rows = db().query(QStringLiteral("select statuszak from statuszak order by id_statzak"));
    QStringList captions;
    for (int i = 0; i < rows.recordCount(); ++i) captions << rows.valueAt(i, QStringLiteral("statuszak")).toString();
    EXPECT_EQ(captions, c.expected) << c.present.size();
  }
}

TEST_P(StartupUpgradeTest, SchemaLevelGatesTheOneTimeMigrations) {
  // Level 13 is below both migrations. Level 17 is past the copying of order numbers but still
  // below the logo move, and 21 is past both.
  const struct {
    const char* level;
    bool numberText;  // order numbers copied into the text number
    bool logos;       // logo files moved into the picture table
    const char* after;
  } cases[] = {
      {"13", true, true, "21"},
      {"17", false, true, "21"},
      {"21", false, false, "21"},
  };
  RunOk();
  // One file serves all the cases. The move at level 13 must leave the source in place, or the
  // case at level 17 would find no picture to move.
  const QString logo = WritePicture(m_data.path(), QStringLiteral("logo.png"), {600, 800});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ResetMigratedRows("insert into zakaz(numzak) values(7)", logo);
    db().exec(QStringLiteral("update regpar set data10=?"), {QString::fromLatin1(c.level)});

    RunOk();
    // The order is inserted without a text number, so an empty text here means that the copy did
    // not run.
    EXPECT_EQ(Text(db(), QStringLiteral("select numzaks from zakaz")), c.numberText ? QStringLiteral("7") : QString());
    EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from logoimage")), c.logos ? 1 : 0);
    EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), QString::fromLatin1(c.after));
  }
}

// A missing, empty or non-numeric level read as 0, and the next start
// rewrote every order's text number ("Ivanov-A-1" became "1").
TEST_P(StartupUpgradeTest, UnreadableLevelRunsNoGatedMigrationUntilTheUserRecordsOne) {
  RunOk();
  // The logo can be read, so an empty picture table below shows that the move was held back and
  // not that it failed.
  const QString logo = WritePicture(m_data.path(), QStringLiteral("logo.png"), {600, 800});
  const struct {
    const char* what;
    const char* update;  // how data10 is spoilt
  } cases[] = {
      {"null", "update regpar set data10=null"},  {"empty", "update regpar set data10=''"},
      {"text", "update regpar set data10='abc'"}, {"number with text", "update regpar set data10='17x'"},
      {"no parameter row", "delete from regpar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMigratedRows("insert into zakaz(numzak,numzaks) values(1,'Ivanov-A-1')", logo);
    db().exec(QString::fromLatin1(c.update));
    // The raw text is kept for two comparisons: the result must report it unchanged, and the
    // database must still hold it after the run. In the last case there is no row to read it from.
    const QString before = Text(db(), QStringLiteral("select data10 from regpar"));

    const StartupUpgradeResult r = Run();
    ASSERT_TRUE(r.ok) << r.errorText.toStdString();
    EXPECT_TRUE(r.schemaLevelUnknown);
    EXPECT_EQ(r.schemaLevelText, before);
    EXPECT_EQ(Text(db(), QStringLiteral("select numzaks from zakaz")), QStringLiteral("Ivanov-A-1"));
    EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from logoimage")), 0);
    EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), before) << "the level waits for the answer";

    QString error;
    // Recording the program's own level puts the database past the gated migrations, so the next
    // run does not make them up. The text number therefore survives the second run too. This also
    // has to work where the parameter row had been deleted.
    ASSERT_TRUE(RecordSchemaLevel(db(), 21, &error)) << error.toStdString();
    const StartupUpgradeResult again = Run();
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.schemaLevelUnknown);
    EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), QStringLiteral("21"));
    EXPECT_EQ(Text(db(), QStringLiteral("select numzaks from zakaz")), QStringLiteral("Ivanov-A-1"));
  }
}

TEST_P(StartupUpgradeTest, LevelAboveTheProgramsIsRefusedAndNothingChanges) {
  RunOk();
  // With a table missing, the ordinary schema step would have something to create. The unchanged
  // dump therefore shows that the refusal holds back the schema step as well as the migrations.
  db().exec(QStringLiteral("drop table brigada"));
  db().exec(QStringLiteral("update regpar set data10='25'"));
  db().exec(QStringLiteral("insert into zakaz(numzak,numzaks) values(1,'Ivanov-A-1')"));
  const QString before = DumpDatabase(db());
  const StartupUpgradeResult r = Run();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.newerSchema);
  EXPECT_EQ(r.errorNumber, TextUpgradeNewerSchema);
  // The level found in the database comes first, then the highest one the program knows.
  EXPECT_EQ(r.errorArgs, QStringList({QStringLiteral("25"), QStringLiteral("21")}));
  EXPECT_EQ(DumpDatabase(db()), before);
}

TEST_P(StartupUpgradeTest, DealerLogosBecomePictureRows) {
  RunOk();
  // At 1000000 pixels this one has to shrink to 707 x 707; the next has 480000 and keeps its size.
  const QString big = WritePicture(m_data.path(), QStringLiteral("big.png"), {1000, 1000});
  const QString small = WritePicture(m_data.path(), QStringLiteral("small.jpg"), {600, 800});
  const QString missing = DataPath(QStringLiteral("nowhere.png"));
  db().exec(QStringLiteral("insert into client(id_server,datalogo,status) values(11,?,0)"), {big});
  db().exec(QStringLiteral("insert into client(id_server,datalogo,status) values(12,?,0)"), {small});
  db().exec(QStringLiteral("insert into client(id_server,datalogo,status) values(13,?,0)"), {missing});
  db().exec(QStringLiteral("insert into client(id_server,datalogo,status) values(14,?,1)"), {big});
  // Level 17 brings the logo move into play without the copying of order numbers.
  db().exec(QStringLiteral("update regpar set data10='17'"));
  RunOk();

  const struct {
    int client;
    QSize size;
  } moved[] = {{11, {707, 707}}, {12, {600, 800}}};
  // Collecting the names shows that the two clients did not end up sharing one picture file.
  QSet<QString> names;
  for (const auto& m : moved) {
    const QString name = Text(db(), QStringLiteral("select datalogo from client where id_server=?"), {m.client});
    names.insert(name);
    EXPECT_TRUE(name.endsWith(QStringLiteral(".jpg"))) << name.toStdString();
    EXPECT_EQ(QImage(DataPath(QStringLiteral("images/dealerlogo/") + name)).size(), m.size);
    EXPECT_EQ(Int(db(), QStringLiteral("select canupdate from client where id_server=?"), {m.client}), 1);
    // The file is named after the server key of its own picture row, for example key 5 and
    // "5.jpg". The row is live and marked for upload, as is the client that now refers to it.
    EXPECT_EQ(Int(db(),
                  QStringLiteral("select count(*) from logoimage where fpath=? and "
                                 "id_server||'.jpg'=fpath and status=0 and canupdate=1"),
                  {name}),
              1);
  }
  EXPECT_EQ(names.size(), 2);
  // A path without a readable file is left as it was, and the run still succeeds. The client of
  // status 1 below keeps its path although its file exists.
  EXPECT_EQ(Text(db(), QStringLiteral("select datalogo from client where id_server=13")), missing);
  EXPECT_EQ(Text(db(), QStringLiteral("select datalogo from client where id_server=14")), big);
}

TEST_P(StartupUpgradeTest, FailedMigrationLeavesLevelAndSchemaAsTheyWere) {
  RunOk();
  // The schema step now has a table to create before the migration fails. Its absence afterwards
  // proves that both belong to one transaction.
  db().exec(QStringLiteral("drop table brigada"));
  // Level 13 makes the run copy order numbers, and that update is what fires the trigger below.
  db().exec(QStringLiteral("update regpar set data10='13'"));
  db().exec(QStringLiteral("insert into zakaz(numzak) values(7)"));
  // PostgreSQL triggers call a function, which has to be created first, while SQLite takes the
  // statement in the trigger itself. Both raise the same text, so one check of the message serves
  // both.
  if (isPostgres()) {
    db().exec(
        QStringLiteral("create function no_numzaks() returns trigger language plpgsql as "
                       "'begin raise exception ''numzaks is locked''; end'"));
    db().exec(
        QStringLiteral("create trigger no_numzaks before update on zakaz "
                       "for each row execute function no_numzaks()"));
  } else {
    db().exec(
        QStringLiteral("create trigger no_numzaks before update on zakaz "
                       "begin select raise(abort, 'numzaks is locked'); end"));
  }

  const StartupUpgradeResult failed = Run();
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.errorNumber, TextUpgradeFailed);
  ASSERT_EQ(failed.errorArgs.size(), 1);
  EXPECT_TRUE(failed.errorArgs.front().contains(QStringLiteral("numzaks is locked"))) << failed.errorText.toStdString();
  EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), QStringLiteral("13"));
  EXPECT_FALSE(db().tableExists(QStringLiteral("brigada")));

  // PostgreSQL has trigger names per table and needs the table in the drop; SQLite does not take
  // it.
  db().exec(QStringLiteral("drop trigger no_numzaks") + (isPostgres() ? QStringLiteral(" on zakaz") : QString()));
  RunOk();
  EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), QStringLiteral("21"));
  EXPECT_EQ(Text(db(), QStringLiteral("select numzaks from zakaz")), QStringLiteral("7"));
  EXPECT_TRUE(db().tableExists(QStringLiteral("brigada")));
}

TEST_P(StartupUpgradeTest, DatabaseThatCannotBeWrittenIsReportedAndLeftAlone) {
  // Either setting applies to this session alone: reading still works, and the first write of the
  // upgrade is refused.
  db().exec(isPostgres() ? QStringLiteral("set default_transaction_read_only = on")
                         : QStringLiteral("pragma query_only = 1"));
  const StartupUpgradeResult r = Run();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, TextUpgradeFailed);
  EXPECT_TRUE(db().tables().isEmpty());
}

TEST_P(StartupUpgradeTest, TwoWorkstationsStartingAtOnceBothSucceed) {
  // A refused upgrade is reported by its result, not by an exception. Throwing its text here
  // carries it into the list of errors gathered from the two connections.
  const auto errors = upgradetest::OnTwoConnections(target(), [](vls::Database& conn, int) {
    const StartupUpgradeResult r = RunStartupUpgrade(conn, {});
    if (!r.ok) throw std::runtime_error(r.errorText.toStdString());
  });
  for (const QString& e : errors) EXPECT_TRUE(e.isEmpty()) << e.toStdString();
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from statuszak")), 5);
  // This table would hold two rows if both workstations had found it empty and seeded it, so the
  // count checks that the second one saw the work of the first.
  EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from sdparam")), 1);
}

// A database as the previous version left it, with orders: the indexes this
// version adds over positions and orders are missing, and so are the search
// index's newer parts, which the upgrade builds again from every order.
class OlderDatabaseUpgradeTest : public StartupUpgradeTest {
 protected:
  void SetUp() override {
    StartupUpgradeTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for before the database is used here.
    if (IsSkipped() || HasFatalFailure()) return;
    RunOk();
    // The old level lets the gated migrations run again, and its return to 21 later marks a
    // completed upgrade.
    db().exec(QStringLiteral("update regpar set data10='13'"));
    for (const QString& index : kMissing) db().exec(QStringLiteral("drop index ") + index);
    if (isPostgres()) {
      db().exec(QStringLiteral("drop index trg_zakaz_name"));
      db().exec(QStringLiteral("drop trigger zakaz_short_insert on zakaz"));
      db().exec(QStringLiteral("drop trigger zakaz_short_update on zakaz"));
      db().exec(QStringLiteral("drop table zakaz_short"));
    } else {
      // The triggers sit on the orders table and would outlive the tables dropped after them. One
      // that wrote to a dropped table would make the insert of the orders below fail.
      for (const char* trigger :
           {"zakaz_trgm_insert", "zakaz_trgm_delete", "zakaz_trgm_update", "zakaz_short_insert", "zakaz_short_update"})
        db().exec(QStringLiteral("drop trigger %1").arg(QLatin1StringView(trigger)));
      db().exec(QStringLiteral("drop table zakaz_trgm"));
      db().exec(QStringLiteral("drop table zakaz_short"));
    }
    // The orders are written as the previous version wrote them, without the
    // search index's newer parts.
    db().exec(isPostgres() ? QStringLiteral("insert into zakaz(numzak,numzaks,name,tel,status) select i, i::text, "
                                            "'client ' || i, '+7 495 ' || i, 0 from generate_series(1, ?) i")
                           : QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
                                            "insert into zakaz(numzak,numzaks,name,tel,status) select i, i, "
                                            "'client ' || i, '+7 495 ' || i, 0 from n"),
              {kOrders});
  }

  // What the previous version lacks is there, and the orders are searchable.
  void ExpectUpgraded() {
    for (const QString& index : kMissing) EXPECT_TRUE(db().indexExists(index)) << index.toStdString();
    // The server has the statistics of the city's folded text, which it
    // gathers only when it analyzes the table, to weigh a typed city by.
    if (isPostgres()) {
      // For an index on an expression, PostgreSQL lists the statistics under the name of the
      // index, so the index stands here as the table name.
      EXPECT_TRUE(
          db().scalar(QStringLiteral("select 1 from pg_stats where tablename='prefix_zakaz_gorod_list'")).isValid());
    }
    EXPECT_EQ(Text(db(), QStringLiteral("select data10 from regpar")), QStringLiteral("21"));
    // Every phone begins with "+7", yet one row is expected: a short piece is stored once per
    // column, not once per order.
    EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz_short where col='tel' and piece='+7'")), 1);
    if (!isPostgres()) {
      EXPECT_EQ(Int(db(), QStringLiteral("select count(*) from zakaz_trgm where zakaz_trgm match ?"),
                    {vls::schema::SearchIndexQuery(QLatin1StringView("name"), QStringLiteral("client 25999"))}),
                1);
    }
  }

  // The check of the name search looks for "client 25999", so there must be at least that many
  // orders.
  static constexpr int kOrders = 26000;
  // SetUp drops these by name without testing for them, so each has to be an index that a current
  // database really has. The same list tells an upgraded database from one left as it was.
  const QStringList kMissing = {QStringLiteral("cost_speccomp"), QStringLiteral("stamp_speccomp"),
                                QStringLiteral("period_label_zakaz"), QStringLiteral("prefix_zakaz_gorod_list")};
};

TEST_P(OlderDatabaseUpgradeTest, TheUpgradeTellsItsStepsInOrderAndReaches100OnceKept) {
  QList<int> told;
  vls::schema::UpgradeProgress progress([&told](int percent) { told.append(percent); });
  StartupUpgradeOptions options;
  options.progress = &progress;
  const StartupUpgradeResult r = RunStartupUpgrade(db(), options);
  ASSERT_TRUE(r.ok) << r.errorText.toStdString();
  ExpectUpgraded();

  QStringList seen;
  for (int p : told) seen << QString::number(p);
  ASSERT_GE(told.size(), 8) << "every index and the search index's fill by its orders: "
                            << seen.join(u' ').toStdString();
  // The search stops at the first pair whose left value is equal or higher, so both a repeat such
  // as 25, 25 and a step back are caught.
  EXPECT_TRUE(std::adjacent_find(told.begin(), told.end(), std::greater_equal<int>()) == told.end())
      << "each percentage is higher than the last: " << seen.join(u' ').toStdString();
  EXPECT_EQ(told.last(), 100);
  EXPECT_EQ(std::count(told.begin(), told.end(), 100), 1);
  EXPECT_EQ(progress.percent(), 100);

  // Once up to date, a start tells nothing, as a new database's first does.
  vls::schema::UpgradeProgress again;
  // The options keep a bare pointer, so the progress object has to live until the run returns.
  // This second one has no callback and is asked directly.
  options.progress = &again;
  ASSERT_TRUE(RunStartupUpgrade(db(), options).ok);
  EXPECT_FALSE(again.working());
  EXPECT_EQ(again.percent(), -1);
}

// A user who ends the program while the upgrade runs (or a power cut) leaves
// the database as the previous version had it, whole and usable; the next
// start upgrades it. The upgrade here runs in a process of its own, killed
// once its first steps are done.
TEST_P(OlderDatabaseUpgradeTest, AnUpgradeKilledMidwayLeavesTheOldDatabaseAndTheNextStartCompletesIt) {
  // The child needs the target to open a connection of its own. The one it inherits through fork
  // is still in use by the parent and must not be touched.
  const vls::test::TestDatabaseTarget where = target();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    vls::Database own(QStringLiteral("killed_upgrade"));
    // The child leaves by _exit, which runs no destructors or exit handlers, so the inherited
    // connection and the test framework's state are not torn down twice.
    if (!vls::test::openTarget(own, where)) _exit(3);
    vls::schema::UpgradeProgress progress([](int percent) {
      // SIGKILL cannot be caught, so nothing in the process gets to roll back. Undoing the open
      // transaction is left entirely to the database.
      if (percent >= 30) ::kill(::getpid(), SIGKILL);
    });
    StartupUpgradeOptions options;
    options.progress = &progress;
    RunStartupUpgrade(own, options);
    _exit(4);  // not reached: the upgrade was killed on its way
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // An exit code of 3 means that the child could not open the database, 4 that the upgrade ended
  // without being killed.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << WEXITSTATUS(status);

  // The previous version's database, as it was: nothing of the upgrade kept.
  std::unique_ptr<vls::Database> after = openAnother();
  ASSERT_TRUE(after);
  EXPECT_EQ(Text(*after, QStringLiteral("select data10 from regpar")), QStringLiteral("13"));
  for (const QString& index : kMissing) EXPECT_FALSE(after->indexExists(index)) << index.toStdString();
  EXPECT_FALSE(after->tableExists(QStringLiteral("zakaz_short")));
  EXPECT_EQ(Int(*after, QStringLiteral("select count(*) from zakaz")), kOrders);
  // A write shows that the killed process left no lock behind. The new name is looked for again
  // after the next upgrade, which must not lose it.
  after->exec(QStringLiteral("update zakaz set name='changed' where numzak=1"));
  if (!isPostgres()) {
    EXPECT_EQ(Text(*after, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
  }
  // The extra connection is closed first, so that it cannot stand in the way of the upgrade that
  // follows.
  after.reset();

  RunOk();
  ExpectUpgraded();
  EXPECT_EQ(Text(db(), QStringLiteral("select name from zakaz where numzak=1")), QStringLiteral("changed"));
}

// The cases of the base fixture are not repeated for this one; each suite has its own cases and
// needs its own instantiation.
VLS_INSTANTIATE_BACKEND_TEST(OlderDatabaseUpgradeTest);

VLS_INSTANTIATE_BACKEND_TEST(StartupUpgradeTest);

TEST(StartupUpgradeFailures, FileThatIsNotADatabaseIsReportedAndKept) {
  vls::test::TempSqliteFile file;
  // The line of 33 bytes repeated 200 times gives 6600, well beyond the 100-byte header by which
  // SQLite recognises a database.
  const QByteArray junk = QByteArray("this is a letter, not a database\n").repeated(200);
  {
    // The block closes the file before SQLite opens it, so the text is on disk by then. The block
    // after it likewise ends the connection before the bytes are compared.
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(junk);
  }
  {
    vls::Database db(vls::test::uniqueConnectionName());
    // SQLite may read a file only at the first statement, so the failure can come from opening it
    // or from the upgrade. Both ways must end in a reported failure.
    if (db.openSqlite(file.path())) {
      const StartupUpgradeResult r = RunStartupUpgrade(db, {});
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.errorNumber, TextUpgradeFailed);
    } else {
      EXPECT_FALSE(db.errorText().isEmpty());
      EXPECT_FALSE(RunStartupUpgrade(db, {}).ok);
    }
  }
  QFile f(file.path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), junk);
}

TEST(StartupUpgradeFailures, LockedFileIsReportedAndUpgradedOnceFree) {
  vls::test::TempSqliteFile file;
  vls::Database holder(vls::test::uniqueConnectionName());
  ASSERT_TRUE(holder.openSqlite(file.path())) << holder.errorText().toStdString();
  holder.exec(QStringLiteral("create table lockme (x integer)"));
  // An immediate transaction takes the write lock at once, so the upgrade below can read the file
  // but not write to it.
  holder.exec(QStringLiteral("begin immediate"));
  holder.exec(QStringLiteral("insert into lockme values(1)"));

  vls::Database db(vls::test::uniqueConnectionName());
  ASSERT_TRUE(db.openSqlite(file.path(), 100)) << db.errorText().toStdString();
  const StartupUpgradeResult locked = RunStartupUpgrade(db, {});
  EXPECT_FALSE(locked.ok);
  EXPECT_EQ(locked.errorNumber, TextUpgradeFailed);
  EXPECT_FALSE(db.tableExists(QStringLiteral("zakaz")));

  // The commit frees the lock. The second run uses the same connection as the refused one, so the
  // failure must not have left it in an open transaction.
  holder.exec(QStringLiteral("commit"));
  const StartupUpgradeResult free = RunStartupUpgrade(db, {});
  EXPECT_TRUE(free.ok) << free.errorText.toStdString();
  EXPECT_TRUE(db.tableExists(QStringLiteral("zakaz")));
}

TEST(StartupUpgradeFailures, RefusedServerConnectionIsReported) {
  vls::Database db(vls::test::uniqueConnectionName());
  vls::PgConnectParams params;
  params.host = QStringLiteral("127.0.0.1");
  params.port = 1;  // nothing listens there
  params.database = QStringLiteral("orders");
  params.user = QStringLiteral("nobody");
  params.connectTimeoutSeconds = 2;
  EXPECT_FALSE(db.openPostgres(params));
  EXPECT_FALSE(db.errorText().isEmpty());
  // A connection that never opened has an error number of its own, apart from the one for an
  // upgrade that started and failed.
  const StartupUpgradeResult r = RunStartupUpgrade(db, {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, TextUpgradeDatabaseNotOpen);
}
