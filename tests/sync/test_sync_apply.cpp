// The appliers and the summary records on SQLite and PostgreSQL: each reply
// is applied as one pass applies it, without the network.

#include "platform/secrets.h"
#include "tests/sync/synctestutil.h"
#include "tests/support/refusedinserts.h"

#include <functional>
#include <iterator>

namespace synctest {
namespace {

using vls::toCp1251;
using Outcome = vls::sync::DownloadReport::Outcome;

using SyncApplyTest = SyncDbTest;

TEST_P(SyncApplyTest, SummaryRecordsAdvanceStampsOnlyWhenTheirCountMatches) {
  // One reply and what it must leave behind. The reply is applied with saveOnServer, then column
  // names the stamp in sdparam that must hold expected. Summary(2, 350, 3) reads "^2&0&350&3&":
  // for code 2, stamp 350 and three records sent. Two colours against that count leave updatecolor
  // at 0 and give one mismatch.
  struct Case {
    const char* what;
    QByteArray reply;
    int saveOnServer;
    const char* column;
    int expected;
    int mismatches;
  } cases[] = {
      {"three colours, count 3",
       Record(2, Colour(1)) + Record(2, Colour(2)) + Record(2, Colour(3)) + Summary(2, 350, 3), 1, "updatecolor", 350,
       0},
      {"two colours, count 3", Record(2, Colour(1)) + Record(2, Colour(2)) + Summary(2, 350, 3), 1, "updatecolor", 0,
       1},
      {"a colour whose closing guard differs is not counted",
       Record(2, Colour(1)) + "^2&1&a&2&'x'&0&0&0&1&b&" + Summary(2, 350, 2), 1, "updatecolor", 0, 1},
      {"groups without data records", Summary(5, 40, 0), 1, "updategr", 40, 0},
      {"stamp 0 writes nothing", Summary(5, 0, 0), 1, "updategr", 0, 0},
      {"orders while they are not kept at the service", Summary(8, 90, 0), 0, "updatezak", 0, 0},
      {"orders kept at the service", Summary(8, 90, 0), 1, "updatezak", 90, 0},
      {"a summary without its count", "^5&0&40&", 1, "updategr", 0, 0},
      {"codes 23 and -1 are ignored", "^23&0&40&0&^-1&0&40&0&", 1, "updategr", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database. Without this reset the 350 written by the first case would
    // still stand when the second one expects 0.
    SetStamps(QStringLiteral("updatecolor=0, updategr=0, updatezak=0"));
    // An empty table makes the colours of each case inserts again, whatever the case before it
    // stored.
    db().exec(QStringLiteral("delete from mcolor"));
    const vls::sync::DownloadReport report = Apply(c.reply, c.saveOnServer);
    EXPECT_EQ(Count(QStringLiteral("select %1 from sdparam").arg(QLatin1String(c.column))), c.expected);
    // A stamp that stays at 0 has two meanings here, and this tells them apart: a wrong count is a
    // mismatch, while a zero stamp, a missing count or an ignored code is not.
    EXPECT_EQ(report.mismatches, c.mismatches);
  }
}

// The record of colour 15 breaks off after its third field, where the "^" of colour 16 begins. The
// summary announces one record, so the stamp reaches 20 only if the cut record is left out of the
// count as well as out of the table.
TEST_P(SyncApplyTest, ACaretInsideARecordDropsTheUnfinishedOne) {
  Apply("^2&1&g&15&'Cut'&0&^2&1&g&16&'Whole'&0&0&0&1&g&" + Summary(2, 20, 1));
  EXPECT_EQ(Count("select count(*) from mcolor where id_server=15"), 0);
  EXPECT_EQ(Count("select count(*) from mcolor where id_server=16"), 1);
  EXPECT_EQ(Count("select updatecolor from sdparam"), 20);
}

TEST_P(SyncApplyTest, CatalogueListsInsertUpdateAndTestTheirKeys) {
  // Both rows begin with the upload mark canupdate=1, so the checks below can show that the same
  // kind of update clears it in catalog and leaves it in faktura.
  db().exec("insert into catalog (id_server, namecatalog, status, canupdate) values (7, 'Old', 0, 1)");
  db().exec("insert into faktura (id_server, name, status, canupdate) values (4, 'Old', 0, 1)");
  // Only the colour's name needs the Windows-1251 conversion; the rest of the reply is plain
  // ASCII. The codes fill different tables: 2 mcolor, 22 catalog, 3 faktura, 4 faktwc, 1 mart and
  // 18 typecompl. Five records of code 3 are sent, with keys -3, " 4a", 5, 6 and 8, and the
  // summary counts five although one of them is stored.
  const QByteArray reply = toCp1251(u"^2&1&g&15&'Белый'&0&16777215&0&1&g&") +  //
                           Record(22, {"-3", "'Minus'", "0"}) + Record(22, {"7", "'New name'", ""}) +
                           Record(3, {"-3", "'Bad'", "1", "320", "0", "10", "12", "", "0", "", ""}) +
                           Record(3, {" 4a", "'Satin'", "0.015", "320", "0", "10", "12", "", "0", "2", ""}) +
                           // A shrink, a roll width and a price no column's use holds.
                           Record(3, {"5", "'Shrink'", "1e308", "320", "0", "10", "12", "", "0", "2", ""}) +
                           Record(3, {"6", "'Width'", "0.05", "1e308", "0", "10", "12", "", "0", "2", ""}) +
                           Record(3, {"8", "'Price'", "0.05", "320", "0", "-1e308", "12", "", "0", "2", ""}) +
                           Record(4, {"30", "4", "15", "0", "1", ""}) + Record(1, {"", "It's art", "0"}) +
                           Record(18, {"6", "'Profiles'", "0"}) + Summary(3, 9, 5);
  const vls::sync::DownloadReport report = Apply(reply);
  EXPECT_EQ(report.mismatches, 0) << "the refused texture counts as received";
  EXPECT_EQ(Value("select name from mcolor where id_server=15").toString(), QStringLiteral("Белый"));
  // The colour's number comes from field 6, the fourth value after the guard.
  EXPECT_EQ(Count("select cod from mcolor where id_server=15"), 16777215);
  EXPECT_EQ(Count("select canupdate from mcolor where id_server=15"), 0);
  // Key -3 is valid for a catalogue but not for a texture, as the faktura check on the same key
  // shows.
  EXPECT_EQ(Count("select count(*) from catalog where id_server=-3"), 1);
  EXPECT_EQ(Value("select namecatalog from catalog where id_server=7").toString(), QStringLiteral("New name"));
  EXPECT_EQ(Count("select canupdate from catalog where id_server=7"), 0);
  EXPECT_EQ(Count("select count(*) from faktura where id_server=-3"), 0);
  // The key was sent as " 4a": the leading blank and the trailing letter are passed over, and the
  // record updates row 4.
  EXPECT_EQ(Value("select name from faktura where id_server=4").toString(), QStringLiteral("Satin"));
  EXPECT_DOUBLE_EQ(Value("select kpr from faktura where id_server=4").toDouble(), 0.015);
  // 1e308 is itself a finite double, but ten times that value exceeds the largest double, about
  // 1.8e308, and becomes infinite. That is why such a record is refused although its number
  // converts.
  EXPECT_EQ(Count("select count(*) from faktura where id_server in (5, 6, 8)"), 0) << "no INF reaches the cutting";
  // The catalogue comes from field 12 of the texture record, sent as "2".
  EXPECT_EQ(Count("select id_catalog from faktura where id_server=4"), 2);
  EXPECT_EQ(Count("select canupdate from faktura where id_server=4"), 1)
      << "a texture keeps its upload mark; a catalogue loses it";
  EXPECT_EQ(Count("select updatefakt from sdparam"), 9);
  EXPECT_EQ(Count("select typechange from faktwc where id_server=30"), 0) << "an empty typechange gives 0";
  // An empty key is stored as 0 in mart. The name was sent without surrounding quotes and keeps
  // its inner apostrophe, while 'New name' above loses its outer pair.
  EXPECT_EQ(Value("select name from mart where id_server=0").toString(), QStringLiteral("It's art"));
  EXPECT_EQ(Value("select nametype from typecompl where id_typecompl=6").toString(), QStringLiteral("Profiles"));
}

TEST_P(SyncApplyTest, ComponentRecordsKeepArticlesAndDropStockBatches) {
  // The existing component sits in store 3 with its upload mark set. The record for it names no
  // store, so the checks below can tell a kept store from the default of 1.
  db().exec("insert into components (id_comp, typecomp, status, id_sclad, canupdate) values (40, 5, 0, 3, 1)");
  // Component() takes the key, the kind and the status, and the map replaces payload fields by
  // their number. Kind 1 with status 0 and kind 3 with status 1 are stock batches and must not be
  // stored, while kind 1 with status 5 is. The six records still match the summary's count of six.
  const QByteArray reply = Record(9, Component(10, 1, 0)) +  // a film batch
                           Record(9, Component(11, 1, 5, {{34, "12.50"}, {35, "1,5"}, {36, "abc"}, {33, " 7x"}})) +
                           Record(9, Component(12, 3, 1)) +               // a deleted component batch
                           Record(9, Component(40, 5, 1, {{31, "9"}})) +  // markups: written, store kept
                           Record(9, Component(13, 5, 1, {{9, "5000"}, {10, "5001"}})) +
                           Record(9, Component(14, 5, 1, {{9, "45000.75"}})) + Summary(9, 60, 6);
  const vls::sync::DownloadReport report = Apply(reply);
  EXPECT_EQ(report.mismatches, 0);
  EXPECT_EQ(Count("select upstrar from sdparam"), 60);
  EXPECT_EQ(Count("select count(*) from components where id_comp in (10, 12)"), 0);
  // The next four checks cover lenient number reading. "12.50" gives 12.5, "1,5" stops at the
  // comma and gives 1, "abc" gives 0, and " 7x" in field 33 gives 7.
  EXPECT_DOUBLE_EQ(Value("select sprice11 from components where id_comp=11").toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(Value("select sprice12 from components where id_comp=11").toDouble(), 1.0);
  EXPECT_DOUBLE_EQ(Value("select sprice13 from components where id_comp=11").toDouble(), 0.0);
  EXPECT_EQ(Count("select typecompl from components where id_comp=11"), 7);
  EXPECT_EQ(Count("select id_sclad from components where id_comp=11"), 1) << "an insert without a store gets store 1";
  EXPECT_EQ(Count("select status from components where id_comp=40"), 1);
  // An update without a store leaves the store alone, unlike the insert of component 11.
  EXPECT_EQ(Count("select id_sclad from components where id_comp=40"), 3);
  EXPECT_EQ(Count("select canupdate from components where id_comp=40"), 0);
  // Day 5000 is below the lower limit for dates and becomes null, while day 5001 in the next field
  // is the first one stored. Both sides of the limit are checked so that a shift by one shows.
  EXPECT_TRUE(Value("select datepost from components where id_comp=13").isNull());
  EXPECT_DOUBLE_EQ(Value("select datespis from components where id_comp=13").toDouble(), 5001.0);
  // The fraction is the time of day and must survive: 45000.75 is not cut to 45000.
  EXPECT_DOUBLE_EQ(Value("select datepost from components where id_comp=14").toDouble(), 45000.75);
}

// The bad value is the colour's number in field 6. The count of one matches the summary although
// no row is stored, so the stamp advances and the refusal is visible only in the report.
TEST_P(SyncApplyTest, ARecordThatDoesNotConvertIsRefusedCountedAndLogged) {
  const vls::sync::DownloadReport report =
      Apply(Record(2, {"15", "'Red'", "0", "'not a number'", "0", "1"}) + Summary(2, 5, 1));
  EXPECT_EQ(Count("select count(*) from mcolor"), 0);
  EXPECT_EQ(report.applied.refused, 1);
  EXPECT_EQ(Count("select updatecolor from sdparam"), 5) << "a refused record still counts as received";
}

// A key of 99999999999999 was read as 2147483647 and stored under it (two
// such records would even have become one row).
TEST_P(SyncApplyTest, AKeyBeyondTheKeyColumnIsRefusedNotClipped) {
  // 2147483648 is one more than the largest 32-bit integer, so it tests the limit itself, while
  // the long keys test values far beyond it. Blue has a valid key and shows that the refused
  // neighbours do not take the rest of the list with them.
  const vls::sync::DownloadReport report =
      Apply(Record(2, {"99999999999999", "'Red'", "0", "255", "0", "1"}) +
            Record(2, {"2147483648", "'Green'", "0", "255", "0", "1"}) + Record(2, Colour(16, "'Blue'")) +
            Record(22, {"-99999999999999", "'Huge'", "0"}) + Summary(2, 5, 3));
  // Two colours and one catalogue. The summary is for code 2, so its count of three covers the two
  // refused colours and the stored one.
  EXPECT_EQ(report.applied.refused, 3);
  EXPECT_EQ(Count("select count(*) from mcolor"), 1);
  EXPECT_EQ(Value("select name from mcolor where id_server=16").toString(), QStringLiteral("Blue"));
  EXPECT_EQ(Count("select count(*) from catalog"), 0);
  EXPECT_EQ(Count("select updatecolor from sdparam"), 5) << "refused records still count as received";
  // These are the two ends of the 32-bit range, where a clipped key would have landed:
  // 99999999999999 at the upper and -99999999999999 at the lower.
  for (const char* table : {"mcolor", "catalog"})
    EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where id_server in (2147483647, -2147483648)")
                        .arg(QLatin1String(table))),
              0);
}

TEST_P(SyncApplyTest, OrderRecordsOfTheUserCreateAndUpdateTheirOrders) {
  // A specification row that arrived before its order: it knows the service's key 500 and has no
  // local order yet. Applying the order must fill in id_zakaz.
  db().exec("insert into speccomp (id_comp, id_servzak, id_zakaz, status) values (1, 500, 0, 0)");
  // The map keys are positions in the order text, counted from 0. Value 0 is the order's number
  // and value 54 is kusady, null in the first text and 80 in the second, so the final row shows
  // which record was applied last.
  const QByteArray text1 = OrderText({{0, "'11'"}, {16, "120"}, {54, "null"}, {67, "'12345678'"}, {5, "45000"}});
  const QByteArray text2 = OrderText({{0, "'11'"}, {16, "120"}, {54, "80"}, {81, "NULL"}, {94, "0x4100"}});
  // Order 500 comes twice in one reply, first to be created and then to be updated. The other
  // three must create nothing, yet the summary counts five, so skipped records count as received.
  const QByteArray reply = Record(8, Order(500, kUser, text1, {{28, "True"}, {18, "5000"}, {21, "5001"}})) +
                           Record(8, Order(500, kUser, text2, {{15, "57"}})) +
                           Record(8, Order(501, kUser + 1, text1)) +           // another user's order
                           Record(8, Order(502, kUser, "123456789")) +         // a text of 9 characters
                           Record(8, Order(503, kUser, text1, {{33, "1"}})) +  // deleted at the service, missing here
                           Summary(8, 70, 5);
  const vls::sync::DownloadReport report = Apply(reply);
  EXPECT_EQ(report.mismatches, 0);
  EXPECT_EQ(Count("select updatezak from sdparam"), 70);
  EXPECT_EQ(Count("select count(*) from zakaz where id_server=500"), 1)
      << "the second record updated the first one's row";
  EXPECT_EQ(Count("select count(*) from zakaz where id_server in (501, 502, 503)"), 0);
  // The local key is given by the database, so it is read back here rather than assumed.
  const int key = Count("select id_zakaz from zakaz where id_server=500");
  EXPECT_EQ(Count("select id_zakaz from speccomp where id_servzak=500"), key);
  EXPECT_EQ(Count("select canupdate from zakaz where id_server=500"), 0);
  // Field 15 is set only in the second record, so 57 shows that the update reached the row created
  // moments before.
  EXPECT_EQ(Count("select proizvnum from zakaz where id_server=500"), 57);
  EXPECT_DOUBLE_EQ(Value("select kusady from zakaz where id_server=500").toDouble(), 80.0);
  EXPECT_EQ(Count("select fmultfakt from zakaz where id_server=500"), 0);
  // The text form 0x4100 is UTF-16 with the low byte first: 41 00 is "A". The names in user
  // records put the high byte first, where "A" is 0041.
  EXPECT_EQ(Value("select primmont from zakaz where id_server=500").toString(), QStringLiteral("A"));
  EXPECT_EQ(Count("select id_man from zakaz where id_server=500"), kUser);
}

TEST_P(SyncApplyTest, OrderTextValuesTakeTheirForms) {
  // Each value tests one conversion, and the checks below read the result column by column. Nearly
  // every date number differs, so a value stored in the wrong column shows up.
  const QByteArray text =
      OrderText({{0, "'12'"}, {16, "120"}, {54, "null"}, {67, "'12345678'"}, {5, "45000"}, {11, "12"}, {85, "17"}});
  Apply(Record(8, Order(600, kUser, text, {{28, "True"}, {18, "5000"}, {21, "5001"}, {30, "45000.75"}, {12, "12"}})) +
        Summary(8, 1, 1));
  // The invoice date and the plan date have no lower limit of day 5001.
  EXPECT_DOUBLE_EQ(Value("select schetdate from zakaz where id_server=600").toDouble(), 12.0);
  EXPECT_DOUBLE_EQ(Value("select dateplan from zakaz where id_server=600").toDouble(), 17.0);
  // Value 54 was sent as null, so the 120 of value 16 is stored in its place. In the test above,
  // 54 held 80 and that was kept.
  EXPECT_DOUBLE_EQ(Value("select kusady from zakaz where id_server=600").toDouble(), 120.0);
  // Eight characters were sent in value 67, and the first five are stored.
  EXPECT_EQ(Value("select decor from zakaz where id_server=600").toString(), QStringLiteral("12345"));
  // Field 28 carries the word "True", which becomes 1.
  EXPECT_EQ(Count("select flbrak from zakaz where id_server=600"), 1);
  // Field 18 holds day 5000, below the lower limit, so the date becomes null; field 21 holds 5001,
  // which dateproiz keeps.
  EXPECT_TRUE(Value("select dateotgr from zakaz where id_server=600").isNull());
  EXPECT_DOUBLE_EQ(Value("select dateproiz from zakaz where id_server=600").toDouble(), 5001.0);
  EXPECT_DOUBLE_EQ(Value("select brakdate from zakaz where id_server=600").toDouble(), 45000.75);
  EXPECT_DOUBLE_EQ(Value("select zakdate from zakaz where id_server=600").toDouble(), 45000.0);
  EXPECT_TRUE(Value("select datenew from zakaz where id_server=600").isNull());
  EXPECT_TRUE(Value("select fmultfakt from zakaz where id_server=600").isNull() ||
              Value("select fmultfakt from zakaz where id_server=600").toInt() == 0);
  // The record names no parent, and a new order then gets -1 rather than 0 or null.
  EXPECT_EQ(Count("select parent from zakaz where id_server=600"), -1);
}

// The order text carries 109 values; whatever follows them is not read, so
// no value of another meaning there lands in a column (the drawing's turn
// stays as it was drawn here).
TEST_P(SyncApplyTest, ValuesBeyondTheOrderTextsColumnsAreNotRead) {
  // Apply() builds a new download for each call, so the two texts arrive as two separate passes
  // and the second one meets a row already stored.
  const auto send = [this](const QByteArray& text) { Apply(Record(8, Order(700, kUser, text)) + Summary(8, 1, 1)); };
  send(OrderText({{0, "'7'"}}));
  // Stands for a change made on this side. 0.5 differs from the 3.1416 sent next, so an overwrite
  // would be seen.
  db().exec("update zakaz set drawturn=0.5 where id_server=700");
  // A count of 112 gives the positions 0 to 111, so the values at 109, 110 and 111 lie past the
  // 109 that are read.
  send(OrderText({{0, "'8'"}, {109, "'x'"}, {110, "3"}, {111, "3.1416"}}, 112));
  // The new number proves that the second record was applied. Without this check, a drawturn of
  // 0.5 could also mean that the whole record was skipped.
  EXPECT_EQ(Value("select numzak from zakaz where id_server=700").toInt(), 8);
  EXPECT_DOUBLE_EQ(Value("select drawturn from zakaz where id_server=700").toDouble(), 0.5);
  EXPECT_EQ(Count("select count(*) from zakaz where id_server=700"), 1);
}

// An order waiting in the upload queue is kept; an order changed here but
// not queued takes the service's copy (an uploaded order keeps its upload
// mark, so the mark alone does not tell a change that was sent from one that
// was not), and so do a client and a user changed here, which no upload
// sends: the client loses its mark, the user keeps his.
TEST_P(SyncApplyTest, OnlyAnOrderInTheUploadQueueIsKeptAndReported) {
  // Order 700 has the upload mark but status 0, and order 701 has status 7 and no mark. Status 7
  // is the upload queue, so the pair shows that the status decides and the mark does not.
  db().exec("insert into zakaz (id_server, id_man, numzak, canupdate, status) values (700, 5, 1, 1, 0)");
  db().exec("insert into zakaz (id_server, id_man, numzak, canupdate, status) values (701, 5, 2, 0, 7)");
  // The client and the user are marked as changed here too. Their service copies replace the
  // names, and the two marks then go different ways.
  db().exec("insert into client (id_server, nik, canupdate, status, id_group) values (30, 'Mine', 1, 0, 1)");
  db().exec("insert into movusers (id_man, name, canupdate, status) values (9, 'Local', 1, 0)");
  const QByteArray text = OrderText({{0, "'13'"}, {16, "1"}});
  const vls::sync::DownloadReport report =
      Apply(Record(8, Order(700, kUser, text)) + Record(8, Order(701, kUser, text)) +
            Record(7, Client(30, "'Service'", kGroup, "")) + Record(6, User(9, "0041", "")));
  EXPECT_EQ(Count("select numzak from zakaz where id_server=700"), 13);
  EXPECT_EQ(Count("select canupdate from zakaz where id_server=700"), 0);
  EXPECT_EQ(Count("select status from zakaz where id_server=701"), 7);
  EXPECT_EQ(Count("select numzak from zakaz where id_server=701"), 2);
  EXPECT_EQ(Value("select nik from client where id_server=30").toString(), QStringLiteral("Service"));
  EXPECT_EQ(Count("select canupdate from client where id_server=30"), 0);
  // Names of users arrive as hex digits of UTF-16 units, so "0041" is "A".
  EXPECT_EQ(Value("select name from movusers where id_man=9").toString(), QStringLiteral("A"));
  EXPECT_EQ(Count("select canupdate from movusers where id_man=9"), 1);
  // The report names the table and the service's key of the order that was kept. The overwritten
  // order, client and user must not be listed.
  EXPECT_EQ(report.applied.kept, (QList<vls::sync::KeptRow>{{"zakaz", 701}}));
}

TEST_P(SyncApplyTest, ClientRecordsReplaceThePriceListOfTheUsersGroup) {
  // Client 41 belongs to group 2, not to the user's group 1. His price of 5 must outlive the
  // record below, which brings a price of 1.
  db().exec("insert into client (id_server, nik, canupdate, status, id_group) values (41, 'Other', 0, 0, 2)");
  db().exec("insert into clientprice (id_client, id_comp, typecomp, sprice, status) values (41, 1, 1, 5, 0)");
  // A price row for client 40, who is not in the client table yet. It has to disappear when his
  // first record brings a list of its own.
  db().exec("insert into clientprice (id_client, id_comp, typecomp, sprice, status) values (40, 1, 1, 5, 0)");
  // A price list is a run of triples: component, type, price. In "12|1|150.5|40|3|" the second
  // triple lacks its price and is dropped, which leaves one row. The params text a='b' must keep
  // its quotes, since they do not enclose the whole value.
  const QByteArray reply = Record(7, Client(40, "'Ivanov'", kGroup, "12|1|150.5|40|3|", {{35, "a='b'"}})) +
                           Record(7, Client(41, "'Changed'", 2, "7|1|1|")) +  // another group: updated, prices kept
                           Record(7, Client(42, "'Foreign'", 2, "")) +        // another group, not here: not created
                           Record(7, Client(0, "'Zero'", kGroup, "")) + Summary(7, 15, 4);
  const vls::sync::DownloadReport report = Apply(reply);
  EXPECT_EQ(report.mismatches, 0);
  EXPECT_EQ(Count("select upclient from sdparam"), 15);
  EXPECT_EQ(Value("select nik from client where id_server=40").toString(), QStringLiteral("Ivanov"));
  EXPECT_EQ(Value("select params from client where id_server=40").toString(), QStringLiteral("a='b'"));
  EXPECT_EQ(Count("select status from client where id_server=40"), 0);
  EXPECT_EQ(Count("select count(*) from clientprice where id_client=40"), 1);
  EXPECT_EQ(Count("select id_comp from clientprice where id_client=40"), 12);
  EXPECT_DOUBLE_EQ(Value("select sprice from clientprice where id_client=40").toDouble(), 150.5);
  EXPECT_EQ(Count("select typeclient from client where id_server=40"), 0)
      << "a client of the base: the pickers offer it at once";
  EXPECT_EQ(Value("select nik from client where id_server=41").toString(), QStringLiteral("Changed"));
  EXPECT_DOUBLE_EQ(Value("select sprice from clientprice where id_client=41").toDouble(), 5.0);
  // Key 0 is not a valid client key, and 42 is a client of another group who is not stored here.
  // Both still counted towards the summary's four.
  EXPECT_EQ(Count("select count(*) from client where id_server in (0, 42)"), 0);

  // A long price list arrives whole and in its order.
  QByteArray prices;
  QStringList expected;
  // For i = 1 this sends "101|2|1.5|" and expects "101/2/1.5". The type runs through 2, 3 and 1 in
  // turn, so a triple put together from neighbouring values would not match.
  for (int i = 1; i <= 19; ++i) {
    prices += QByteArray::number(100 + i) + "|" + QByteArray::number(1 + i % 3) + "|" + QByteArray::number(i) + ".5|";
    expected << QStringLiteral("%1/%2/%3.5").arg(100 + i).arg(1 + i % 3).arg(i);
  }
  Apply(Record(7, Client(43, "'Long'", kGroup, prices)));
  QStringList stored;
  // Sorting by id_index reads the rows in the order they were inserted, which must be the order of
  // the list.
  for (vls::RowSet r = db().query("select id_comp, typecomp, sprice from clientprice where id_client=43 "
                                  "order by id_index");
       !r.eof(); r.next())
    stored << QStringLiteral("%1/%2/%3").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toDouble());
  EXPECT_EQ(stored, expected);
}

// A client stored without its kind (by an earlier download) becomes a client
// of the base with its next record; the store's own row stays the store's.
TEST_P(SyncApplyTest, ClientRecordsLeaveTheStoreRowAndGiveAClientItsKind) {
  // The null kind has to become 0 with the next record, while client 51 starts with kind 1, the
  // store, and must keep it. The records themselves say nothing that would tell the two apart.
  db().exec(
      "insert into client (id_server, nik, canupdate, status, id_group, typeclient) values (50, 'Old', 0, 0, 1, "
      "null)");
  db().exec(
      "insert into client (id_server, nik, canupdate, status, id_group, typeclient) values (51, 'Store', 0, 0, 1, "
      "1)");
  Apply(Record(7, Client(50, "'Old'", kGroup, "")) + Record(7, Client(51, "'Store'", kGroup, "")));
  EXPECT_EQ(Count("select typeclient from client where id_server=50"), 0);
  EXPECT_EQ(Count("select typeclient from client where id_server=51"), 1);
}

TEST_P(SyncApplyTest, UserRecordsRefreshAccountsAndHashTheirPasswords) {
  // Account 3 has a stored hash and gets an empty password, while account 4 has none and gets a
  // new one, so keeping and setting a password are both tested.
  db().exec("insert into movusers (id_man, name, uspass, canupdate, status) values (3, 'Old', ?, 0, 0)",
            {vls::HashPassword(QStringLiteral("kept"), vls::PasswordCost::Minimal)});
  db().exec("insert into movusers (id_man, name, uspass, canupdate, status) values (4, 'Old', null, 0, 0)");
  // Four hex digits for each character, high byte first: 0070 is "p", 0061 "a" and 0073 "s",
  // twice.
  const QByteArray password = "0070006100730073";  // "pass"
  // The last record is for account 4 again, with the name "B" and an empty field 10. It must
  // change nothing, so the name "A" and the hash of the earlier record have to stand.
  Apply(Record(6, User(3, "041804320430043D", "")) + Record(6, User(4, "0041", password, {{19, " 2x"}})) +
        Record(6, User(8, "0041", password)) + Record(6, User(4, "0042", "", {{10, ""}})));
  EXPECT_EQ(Value("select name from movusers where id_man=3").toString(), QStringLiteral("Иван"));
  EXPECT_TRUE(
      vls::VerifyPassword(QStringLiteral("kept"), Value("select uspass from movusers where id_man=3").toString()))
      << "an empty password keeps the stored hash";
  // The password arrives readable but must be stored as a hash. The first check rules out the
  // plain text and the second shows that the hash was made from the decoded password, not from its
  // hex digits.
  const QString stored = Value("select uspass from movusers where id_man=4").toString();
  EXPECT_TRUE(vls::IsPasswordHash(stored));
  EXPECT_TRUE(vls::VerifyPassword(QStringLiteral("pass"), stored));
  EXPECT_EQ(Value("select name from movusers where id_man=4").toString(), QStringLiteral("A"))
      << "a record without id_manager changes nothing";
  // Field 19 was sent as " 2x" and gives 2. This field is read leniently, unlike the number fields
  // of the next test, where such text refuses the record.
  EXPECT_EQ(Count("select id_profile from movusers where id_man=4"), 2);
  EXPECT_EQ(Count("select count(*) from movusers where id_man=8"), 0) << "accounts are never created";
}

// A number field that is not wholly a number makes the record's update fail:
// that account stays as it was, the record still counts as received and the
// rest of the reply is applied.
TEST_P(SyncApplyTest, AUserRecordWithLettersInANumberFieldLeavesTheAccountAsItWas) {
  // One entry for each number field, with a different way of not being a number: letters alone,
  // trailing letters, a decimal comma, a leading blank or a doubled sign.
  const struct {
    int field;
    const char* column;
    QByteArray text;
  } cases[] = {{8, "status", "abc"},     {9, "id_group", "2x"},   {10, "id_manager", "x"}, {11, "is_client", "1,5"},
               {12, "id_client", "12a"}, {17, "id_fabrik", " x"}, {18, "id_sclad", "--1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    db().exec("delete from movusers");
    // The stored values differ from what the record would write; id_manager is 7 here and 1 in the
    // record. A partly written update would therefore show in one of the columns checked below.
    db().exec(
        "insert into movusers (id_man, name, status, id_group, id_manager, is_client, id_client, id_fabrik, "
        "id_sclad, canupdate) values (3, 'Old', 0, 2, 7, 3, 11, 4, 5, 0)");
    db().exec("insert into movusers (id_man, name, status, canupdate) values (4, 'Old', 0, 0)");
    SetStamps(QStringLiteral("updateuser=0"));
    // The faulty record comes first, so the name "B" on account 4 shows that the pass went on
    // after the refusal.
    const vls::sync::DownloadReport report =
        Apply(Record(6, User(3, "0041", "", {{c.field, c.text}})) + Record(6, User(4, "0042", "")) + Summary(6, 70, 2));
    EXPECT_EQ(report.applied.refused, 1);
    EXPECT_EQ(Value("select name from movusers where id_man=3").toString(), QStringLiteral("Old"));
    // Every column of the row is compared, not just the one with the bad text, because the record
    // has to fail as a whole.
    const std::pair<const char*, int> kept[] = {{"status", 0},    {"id_group", 2},   {"id_manager", 7},
                                                {"is_client", 3}, {"id_client", 11}, {"id_fabrik", 4},
                                                {"id_sclad", 5}};
    for (const auto& [column, value] : kept)
      EXPECT_EQ(Count(QStringLiteral("select %1 from movusers where id_man=3").arg(QLatin1String(column))), value)
          << column;
    EXPECT_EQ(Value("select name from movusers where id_man=4").toString(), QStringLiteral("B"));
    EXPECT_EQ(Count("select updateuser from sdparam"), 70) << "the refused record still counts as received";
  }
}

// Long replies: the appliers write their rows several a statement, so these
// cross whole batches and end in part of one, with a row met twice, rows
// changed here, rows kept, rows refused and rows that wait for a key among
// them.

TEST_P(SyncApplyTest, AListLongerThanABatchHoldsEachKeyOnceWithItsLastValues) {
  // Adds up to 152 records for 150 keys: colour 40 is repeated right after 41, and 130 comes again
  // after 150. The summary counts records, not rows, so it must say 152.
  QByteArray reply;
  for (int i = 1; i <= 150; ++i) {
    reply += Record(2, Colour(i, "'C" + QByteArray::number(i) + "'"));
    if (i == 41) reply += Record(2, Colour(40, "'Again'"));  // in the batch that holds 40
  }
  reply += Record(2, Colour(130, "'Late'")) + Summary(2, 9, 152);
  const vls::sync::DownloadReport report = Apply(reply);
  EXPECT_EQ(report.mismatches, 0);
  EXPECT_EQ(Count("select count(*) from mcolor"), 150);
  // Compared with the plain count above, this shows that no key was inserted twice, which a repeat
  // inside one batch could cause.
  EXPECT_EQ(Count("select count(distinct id_server) from mcolor"), 150);
  EXPECT_EQ(Value("select name from mcolor where id_server=40").toString(), QStringLiteral("Again"));
  // This repeat came 20 records after the first one, so it may meet a row that is already written
  // rather than one still waiting in the batch.
  EXPECT_EQ(Value("select name from mcolor where id_server=130").toString(), QStringLiteral("Late"));
  EXPECT_EQ(Value("select name from mcolor where id_server=150").toString(), QStringLiteral("C150"));
  EXPECT_EQ(Count("select updatecolor from sdparam"), 9);
}

TEST_P(SyncApplyTest, ManyClientsInOneReplyEachGetTheirOwnPriceList) {
  // Three starting states hidden among 150 clients: 70 is marked as changed here, 90 belongs to
  // another group and has a price of its own, and 80 has a price row but no client row.
  db().exec("insert into client (id_server, nik, canupdate, status, id_group) values (70, 'Mine', 1, 0, 1)");
  db().exec("insert into client (id_server, nik, canupdate, status, id_group) values (90, 'Other', 0, 0, 2)");
  db().exec("insert into clientprice (id_client, id_comp, typecomp, sprice, status) values (90, 1, 1, 5, 0)");
  db().exec("insert into clientprice (id_client, id_comp, typecomp, sprice, status) values (80, 1, 1, 5, 0)");
  QByteArray reply;
  for (int i = 1; i <= 150; ++i) {
    const QByteArray n = QByteArray::number(i);
    const int group = i == 90 || i == 95 ? 2 : kGroup;  // 90 here, 95 not: neither gets prices
    // For client 64 the list is "64|1|64.5|1064|2|1|", two triples that contain his own key, so
    // prices given to the wrong client would be recognised.
    reply +=
        Record(7, Client(i, "'C" + n + "'", group, n + "|1|" + n + ".5|" + QByteArray::number(1000 + i) + "|2|1|"));
    // The second record for client 100 comes after 20 others and carries a single price, which
    // must replace his earlier two instead of joining them.
    if (i == 120) reply += Record(7, Client(100, "'Again'", kGroup, "5|3|7|"));
  }
  const vls::sync::DownloadReport report = Apply(reply + Summary(7, 33, 151));
  EXPECT_EQ(report.mismatches, 0);
  EXPECT_EQ(Count("select upclient from sdparam"), 33);
  // 150 clients less number 95, who is of another group and not stored here. Number 100 came twice
  // and counts once.
  EXPECT_EQ(Count("select count(*) from client"), 149);
  EXPECT_EQ(Count("select count(distinct id_server) from client"), 149);
  EXPECT_EQ(Count("select count(*) from client where id_server=95"), 0);
  EXPECT_EQ(Value("select nik from client where id_server=70").toString(), QStringLiteral("C70"))
      << "changed here, it takes the service's copy";
  EXPECT_TRUE(report.applied.kept.isEmpty());
  EXPECT_EQ(Value("select nik from client where id_server=90").toString(), QStringLiteral("C90"));
  EXPECT_EQ(Value("select nik from client where id_server=100").toString(), QStringLiteral("Again"));
  EXPECT_EQ(Value("select nik from client where id_server=150").toString(), QStringLiteral("C150"));
  // 147 clients with two prices each, 100 with its second list, 90 with the price it had.
  EXPECT_EQ(Count("select count(*) from clientprice"), 147 * 2 + 1 + 1);
  EXPECT_DOUBLE_EQ(Value("select sprice from clientprice where id_client=90").toDouble(), 5.0);
  EXPECT_EQ(Count("select id_comp from clientprice where id_client=100"), 5);
  // A sample from the start, the middle and the end of the reply. It includes 70, who was changed
  // here, and 80, whose old price row must be gone.
  for (const int client : {1, 64, 65, 70, 80, 129, 150}) {
    SCOPED_TRACE(client);
    QStringList stored;
    for (vls::RowSet r = db().query("select id_comp, typecomp, sprice from clientprice where id_client=? "
                                    "order by id_index",
                                    {client});
         !r.eof(); r.next())
      stored << QStringLiteral("%1/%2/%3").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toDouble());
    // arg() replaces each %1 in the text, so the first entry for client 64 becomes "64/1/64.5".
    EXPECT_EQ(stored,
              (QStringList{QStringLiteral("%1/1/%1.5").arg(client), QStringLiteral("%1/2/1").arg(1000 + client)}));
  }
}

TEST_P(SyncApplyTest, ManyOrdersInOneReplyAreCreatedInTheirOrder) {
  // Order 20 is in the upload queue through status 7. Order 30 exists in two rows with the same
  // service key, and one record has to update both.
  db().exec(
      "insert into zakaz (id_server, id_man, numzak, canupdate, status) values (20, 5, 1, 1, 7), (30, 5, 2, 0, 0), "
      "(30, 5, 3, 0, 0)");
  // Two specification rows wait for their orders: one for order 50, which this reply creates, and
  // one for order 30, which is already here twice.
  db().exec("insert into speccomp (id_comp, id_servzak, id_zakaz, status) values (1, 50, 0, 0), (2, 30, 0, 0)");
  const QByteArray text = OrderText({{0, "'11'"}, {16, "120"}});
  QByteArray reply;
  for (int i = 1; i <= 70; ++i) {
    // The map holds what this order changes in the standard record, by field number; for most
    // orders it stays empty.
    QMap<int, QByteArray> set;
    if (i == 65) set[33] = "1";   // deleted at the service: not created
    if (i == 66) set[5] = "'x'";  // a group that is no number: only a new order needs it
    if (i == 67) set[8] = "'y'";  // a payment state that is no number: refused at once
    if (i == 68) set[5] = "'x'";  // held, and refused when the next record's key is refused
    if (i == 30) {                // here twice: both rows updated, though deleted at the service
      set[5] = "'x'";
      set[33] = "1";
    }
    // Orders 1 to 70 give 70 records. The second record for 60 and the one with the oversized key
    // make 72, the count in the summary.
    reply += Record(8, Order(i, kUser, text, set));
    if (i == 62) reply += Record(8, Order(60, kUser, text, {{15, "57"}}));
    if (i == 68) reply += Record(8, Order(70, kUser, text, {{3, "2147483648"}}));  // a key beyond the key column
  }
  const vls::sync::DownloadReport report = Apply(reply + Summary(8, 44, 72));
  EXPECT_EQ(report.mismatches, 0);
  EXPECT_EQ(report.applied.kept, (QList<vls::sync::KeptRow>{{"zakaz", 20}}));
  // The refusals in the reply's order, whether found when the record was read or when its batch was written.
  const char* const refusedKeys[] = {"key 66", "key 67", "key 68", "key 2147483648"};
  // An ASSERT, because the loop below indexes refusedKeys by the position in the report and would
  // run past its end if there were more refusals.
  ASSERT_EQ(report.applied.refusals.size(), qsizetype(std::size(refusedKeys)));
  for (qsizetype i = 0; i < report.applied.refusals.size(); ++i)
    EXPECT_TRUE(report.applied.refusals[i].contains(QLatin1String(refusedKeys[i])))
        << report.applied.refusals[i].toStdString();
  EXPECT_EQ(Count("select numzak from zakaz where id_server=20"), 1);
  // Order 30 carried the same bad group as 66, yet both its rows are updated: the group matters
  // when an order is created, and these exist. The deletion in field 33 shows as status 1.
  EXPECT_EQ(Count("select count(*) from zakaz where id_server=30 and numzak='11' and status=1"), 2);
  EXPECT_EQ(Count("select count(*) from zakaz where id_server=60"), 1);
  EXPECT_EQ(Count("select proizvnum from zakaz where id_server=60"), 57);
  // The new orders took their keys in the reply's order.
  QList<int> created, expected;
  for (vls::RowSet r = db().query("select id_server from zakaz where id_server not in (20, 30) order by id_zakaz");
       !r.eof(); r.next())
    created << r.value(0).toInt();
  // Orders 20 and 30 were here before, 65 is deleted at the service and 66 to 68 are refused,
  // which leaves 64 new orders in rising order.
  for (int i = 1; i <= 70; ++i)
    if (i != 20 && i != 30 && (i < 65 || i > 68)) expected << i;
  EXPECT_EQ(created, expected);
  // Specification rows follow their order, the first of its rows here.
  for (const int order : {30, 50}) {
    SCOPED_TRACE(order);
    // For order 30 the lowest local key is the first of its two rows; for order 50 there is one
    // row and min() simply finds it.
    EXPECT_EQ(Count("select id_zakaz from speccomp where id_servzak=?", {order}),
              Count("select min(id_zakaz) from zakaz where id_server=?", {order}));
  }
}

// A reply whose write fails is rolled back whole, and the next reply of the
// same download starts clean: nothing of the failed one is held over. (The
// download itself stops at a failed reply; this holds the appliers to what
// their header promises.)
TEST_P(SyncApplyTest, AReplyAfterAFailedOneWritesNothingOfIt) {
  // Declared before the table of cases because the zakaz entry captures it by reference and uses
  // it in the loop.
  const QByteArray text = OrderText({{0, "'11'"}, {16, "120"}});
  const struct {
    const char* table;
    std::function<QByteArray(int)> record;
  } cases[] = {
      {"mcolor", [](int key) { return Record(2, Colour(key)); }},
      {"client", [](int key) { return Record(7, Client(key, "'C'", kGroup, "1|1|1|")); }},
      {"zakaz", [&text](int key) { return Record(8, Order(key, kUser, text)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const QString table = QString::fromLatin1(c.table);
    // A row of key 502 cannot be written.
    vls::test::RefuseInserts(db(), table, QStringLiteral("refused"), QStringLiteral("new.id_server = 502"));
    // One download object takes both replies. Apply() would build a new one for each, and records
    // held over from the failed reply could not show up.
    vls::sync::DataDownload download(db(), Config(), Context());
    vls::sync::DownloadReport report;
    // The row of key 501 can be written and that of 502 cannot, so the failure comes with good
    // work already in the same reply.
    EXPECT_THROW(download.applyReply(c.record(501) + c.record(502) + CheckRecord(), report), vls::DatabaseError);
    EXPECT_TRUE(download.applyReply(c.record(503) + CheckRecord(), report));
    // A row 501 here would mean either that the rollback missed it or that the second reply wrote
    // it from what the first had left waiting.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where id_server in (501, 502)").arg(table)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where id_server=503").arg(table)), 1);
    vls::test::AllowInserts(db(), table);
  }
}

// TEST_P defines a test for a parameter still to be given. Without this line the tests above would
// have no backend to run on.
VLS_INSTANTIATE_BACKEND_TEST(SyncApplyTest);

}  // namespace
}  // namespace synctest
