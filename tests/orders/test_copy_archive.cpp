// Order copy and sheet copy, the archive round trip, and the marks of
// deletion, restoring, upload and defects, on both backends.

#include "orders/ordernumbercounters.h"
#include "catalog/datacatalog.h"
#include "geometry/multifactory.h"
#include "orders/ceilingparts.h"
#include "orders/orderarchive.h"
#include "orders/cardwrites.h"
#include "orders/ordercopy.h"
#include "orders/ordermarks.h"
#include "orders/neworder.h"
#include "orders/orderstatus.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
#include "orders/store/pendingstatus.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "platform/canvas.h"
#include "platform/transaction.h"

#include <QImage>
#include "tests/orders/ordertestutil.h"

#include <stdexcept>

using namespace vls::orders;
using orderstest::OrdersDbTest;

// A copy keeps the parts with their shapes, as written; only their links to
// part orders go (the copy makes its own).
TEST(CopyPartText, PartLinksAreCleared) {
  EXPECT_FALSE(CopyPartText("").has_value());
  const struct {
    const char *text, *copied;
  } cases[] = {
      {"Form3(2,10.7,20.2,30.5,40,1,2,3,0,7,1);Form4(5,1,2);", "Form3(2,10.7,20.2,30.5,40,0,0,3,0,7,1);Form4(5,1,2);"},
      {"Form1(2,1,2,3,4,5,6);", "Form1(2,1,2,3,4,5,6);"},  // six values: no links
      // Numbers beyond the int range stay as written (they once overflowed a conversion).
      {"Form1(2,1e99,5,0,0,8,9,0,0);", "Form1(2,1e99,5,0,0,0,0,0,0);"},
      // The older form counts a section's fields from its mark, as its reader
      // does: the child order and its server id (fields 5 and 6) go, the
      // shrink along (field 7) and the members stay.
      {"10;20;a1;5;7;0.1;3001;4001;0.2;3;4;", "10;20;a1;5;7;0.1;0;0;0.2;3;4;"},
      {"a;1;2;0.5;11;12;0.7;7;b;1;2;0.5;13;14;0.9;9;", "a;1;2;0.5;0;0;0.7;7;b;1;2;0.5;0;0;0.9;9;"},
      {"10;20;30;40;", "10;20;30;40;"},  // points only
  };
  for (const auto& c : cases) EXPECT_EQ(*CopyPartText(c.text), c.copied) << c.text;
}

class CopyTest : public OrdersDbTest {
 protected:
  // A source order with a value in every column a copy carries.
  int Source() {
    return AddOrder({{"dateplan", 45001.5},  {"id_fabrik", 2},
                     {"numzaks", "D-7"},     {"numzak", 7},
                     {"id_client", 77},      {"id_art", 3},
                     {"id_faktura", 11},     {"id_garpun", 1},
                     {"zakdate", 45000.25},  {"id_color", 12},
                     {"nsatzak", 4},         {"bform", "Last=5;x"},
                     {"datenew", 45000.3},   {"steps", 7},
                     {"status", 0},          {"kusad", 0.07},
                     {"mshov", "m"},         {"prim", "Кухня О'Нил"},
                     {"id_man", 12},         {"id_group", 3},
                     {"pdiag", "pd"},        {"cod", 9},
                     {"nik", "Ник"},         {"name", "Д'Артаньян"},
                     {"company", "Ко"},      {"ulica", "у"},
                     {"dom", "д"},           {"gorod", "г"},
                     {"postind", "п"},       {"strana", "с"},
                     {"email", "e"},         {"tel", "t"},
                     {"telmob", "tm"},       {"faks", "f"},
                     {"primcl", "pc"},       {"fpoint", "Form1(2,1,2,3,4,5,6,7);"},
                     {"spayk", 1},           {"splen", 1.5},
                     {"splenm", 2.5},        {"namezamer", "нз"},
                     {"namesost", "нс"},     {"nameizg", "ни"},
                     {"shovshift", 3.5},     {"kusady", 0.06},
                     {"primproiz", "пп"},    {"primspis", "пс"},
                     {"dost", "до"},         {"dkoord", "1;2;"},
                     {"drawturn", 1.25},     {"angcurv", "ac"},
                     {"fmirror", 1},         {"sobr", 1.5},
                     {"ksobr", 50},          {"partm", 1},
                     {"zakulica", "Мира 1"}, {"id_server", 4000},
                     {"dvers", "3-2"},       {"allprice", 999},
                     {"proizvnum", 55},      {"statezak", 2},
                     {"lotxod", 4.5}});
  }
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    client = AddClient({{"name", "Клиент"}, {"numzak", 20}, {"id_server", 77}});
    db().exec("insert into movusers(id_man,name,status) values(12,'Менеджер',0)");
    settings.type_k = 0;
    settings.nikdealer = "D";
    ctx->session.DealerCode = 5;
  }
  int client = 0;
};

TEST_P(CopyTest, CopyCarriesTheOrderWithAFreshNumber) {
  clock = QDateTime(QDate(2024, 7, 1), QTime(11, 0));
  const int src = Source();
  // The number the dialog announces is the number the copy takes.
  const QString announced = ProposedCopyNumber(*ctx, src, CopyKind::Copy);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 20) << "announcing takes nothing";
  const int copy = CopyOrder(*ctx, src, CopyKind::Copy, "  вариант O'2 ", nullptr);
  EXPECT_EQ(OrderNumberOf(*ctx, copy), announced);
  vls::RowSet s = db().query("select * from zakaz where id_zakaz=?", {src});
  vls::RowSet c = db().query("select * from zakaz where id_zakaz=?", {copy});
  for (const char* same :
       {"dateplan", "id_fabrik", "id_client", "id_art",  "id_faktura", "id_garpun", "id_color",  "bform",
        "datenew",  "steps",     "status",    "kusad",   "mshov",      "prim",      "id_man",    "id_group",
        "pdiag",    "cod",       "nik",       "name",    "company",    "ulica",     "dom",       "gorod",
        "postind",  "strana",    "email",     "tel",     "telmob",     "faks",      "primcl",    "spayk",
        "splen",    "splenm",    "namezamer", "nameizg", "shovshift",  "kusady",    "primproiz", "primspis",
        "dost",     "dkoord",    "angcurv",   "fmirror", "sobr",       "ksobr",     "zakulica",  "drawturn"})
    EXPECT_EQ(c.asString(same), s.asString(same)) << same;
  EXPECT_EQ(c.asInt("nsatzak"), 1);
  EXPECT_EQ(c.asInt("partm"), 0);
  EXPECT_EQ(c.asInt("repcode"), 5);
  EXPECT_EQ(c.asString("fpoint"), "Form1(2,1,2,3,4,0,0,7);");  // its part order is gone: no link
  EXPECT_NEAR(c.asDouble("zakdate"), vls::toDayNumber(clock), 1e-6);
  EXPECT_EQ(c.asString("dvers"), "вариант O'2");
  EXPECT_EQ(c.asInt("numzak"), 20);  // the client's counter
  EXPECT_EQ(c.asString("numzaks"), "Ник-20");
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 21);
  EXPECT_EQ(c.asString("namesost"), "Менеджер");
  EXPECT_EQ(c.asInt("id_zakazdb"), copy);
  EXPECT_TRUE(c.isNull("allprice"));
  EXPECT_TRUE(c.isNull("proizvnum"));
  EXPECT_TRUE(c.isNull("lotxod"));
  EXPECT_TRUE(c.isNull("statezak"));
  EXPECT_TRUE(c.isNull("parent"));

  // The copy's number may stay the source's, with no counter moving.
  settings.block_copy_numzak = 1;
  const QString keptNumber = ProposedCopyNumber(*ctx, src, CopyKind::Copy);
  const int kept = CopyOrder(*ctx, src, CopyKind::Copy, "", nullptr);
  EXPECT_EQ(OrderNumberOf(*ctx, kept), keptNumber);
  EXPECT_EQ(OrderValue(kept, "numzak").toInt(), 7);
  EXPECT_TRUE(OrderValue(kept, "dvers").isNull());  // no version given: none
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 21);

  // A client that came without its counter (the exchange, an import): the
  // copy announced and made is its order 1, not 0.
  settings.block_copy_numzak = 0;
  db().exec("update client set numzak=null where id_client=?", {client});
  const QString first = ProposedCopyNumber(*ctx, src, CopyKind::Copy);
  const int copied = CopyOrder(*ctx, src, CopyKind::Copy, "", nullptr);
  EXPECT_EQ(OrderNumberOf(*ctx, copied), first);
  EXPECT_EQ(OrderValue(copied, "numzak").toInt(), 1);
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 2);
}

TEST_P(CopyTest, SheetsCountAndKeepTheBase) {
  const int src = Source();
  EXPECT_EQ(ProposedCopyVersion(*ctx, src, CopyKind::Copy), "3-2");
  EXPECT_EQ(ProposedCopyVersion(*ctx, src, CopyKind::Sheet), "3-1");
  const QString announced = ProposedCopyNumber(*ctx, src, CopyKind::Sheet);
  const int sheet = CopyOrder(*ctx, src, CopyKind::Sheet, ProposedCopyVersion(*ctx, src, CopyKind::Sheet), nullptr);
  EXPECT_EQ(OrderNumberOf(*ctx, sheet), announced);
  EXPECT_EQ(ProposedCopyVersion(*ctx, src, CopyKind::Sheet), "3-2");
  vls::RowSet r = db().query("select * from zakaz where id_zakaz=?", {sheet});
  EXPECT_EQ(r.asInt("parent"), 4000);
  EXPECT_EQ(r.asString("bform"), "Last=4;");
  EXPECT_EQ(r.asInt("steps"), 31);
  EXPECT_TRUE(r.isNull("fpoint"));
  EXPECT_TRUE(r.isNull("dkoord"));
  EXPECT_DOUBLE_EQ(r.asDouble("drawturn"), 0.0) << "a sheet starts unturned";
  EXPECT_EQ(r.asInt("id_faktura"), 0);
  EXPECT_EQ(r.asInt("id_color"), 0);
  EXPECT_DOUBLE_EQ(r.asDouble("kusad"), 0.0);
  EXPECT_DOUBLE_EQ(r.asDouble("zakdate"), 45000.25);                            // the base's date
  EXPECT_EQ(r.asInt("numzak"), 7);                                              // the base's number ...
  EXPECT_EQ(Int("select numzak from client where id_client=?", {client}), 21);  // ... the counter moves all the same
  EXPECT_EQ(r.asString("dvers"), "3-1");

  // With the texture kept: its shrink from the catalogue, or the base's own.
  settings.copy_texture = 1;
  CDataCatalog catalog;
  catalog.AddFactura(1, 11, 0, 320, 0.09, 0, 0, 0, "Фактура");
  const int keeps = CopyOrder(*ctx, src, CopyKind::Sheet, "", &catalog);
  EXPECT_EQ(OrderValue(keeps, "id_faktura").toInt(), 11);
  EXPECT_DOUBLE_EQ(OrderValue(keeps, "kusad").toDouble(), 0.09);
  EXPECT_DOUBLE_EQ(OrderValue(keeps, "kusady").toDouble(), 0.09);
  const int unknown = CopyOrder(*ctx, src, CopyKind::Sheet, "", nullptr);
  EXPECT_DOUBLE_EQ(OrderValue(unknown, "kusad").toDouble(), 0.07);
  EXPECT_TRUE(OrderValue(unknown, "dvers").isNull());
}

// Regression guard: archiving dropped eighteen columns of the order, and the
// purge removed orders whose deletion the cloud service had not received.
TEST_P(CopyTest, ArchiveRoundTripKeepsEveryColumn) {
  settings.NetDealerMode = 1;
  const int src = Source();
  db().exec(
      "update zakaz set repcode=3, parent=12, id_mysql=8, id_manzamer=4, lspayk=2.5, flotgr=1, sfoto=1.25, "
      "id_zakazdb=? where id_zakaz=?",
      {src, src});
  db().exec("insert into speccomp(id_zakaz,id_servzak,status) values(?,4000,0)", {src});
  const int otherDay = AddOrder({{"zakdate", 44000.0}});
  const int deletedUploaded = AddOrder({{"status", 1}, {"canupdate", 0}});
  const int deletedPending = AddOrder({{"status", 1}, {"canupdate", 1}});
  const vls::RowSet before = db().query("select * from zakaz where id_zakaz=?", {src});

  const ArchiveResult r = ArchiveOrders(*ctx, {src});
  EXPECT_EQ(r.archived, 1);
  EXPECT_EQ(r.purged, 1);
  EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {src}), 0);
  EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {deletedUploaded}), 0);
  EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {deletedPending}), 1);
  EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {otherDay}), 1);
  const auto index = ArchiveIndex(db());
  ASSERT_EQ(index.size(), 1);
  EXPECT_EQ(index[0].first, 4000);
  EXPECT_EQ(Int("select status from zakar"), 2);

  const QList<int> back = RestoreArchivedOrders(*ctx, {index[0].second});
  ASSERT_EQ(back.size(), 1);
  EXPECT_NE(back[0], src);
  const vls::RowSet after = db().query("select * from zakaz where id_zakaz=?", {back[0]});
  for (const QString& column : ArchiveColumns()) {
    if (column == "status") continue;
    EXPECT_EQ(after.asString(column), before.asString(column)) << column.toStdString();
  }
  EXPECT_EQ(after.asInt("status"), 0);
  EXPECT_EQ(Int("select count(*) from zakar"), 0);
  EXPECT_EQ(Int("select id_zakaz from speccomp where id_servzak=4000"), back[0]);
}

// An order never uploaded knows its positions only by its key, which the
// restore changes: it finds them again through every archive and restore,
// and a downloaded order, which holds the sending database's key as its own,
// takes none of them even where that key is this order's.
TEST_P(CopyTest, AnOrderNeverUploadedKeepsItsPositionsThroughEveryRestore) {
  settings.NetDealerMode = 1;
  int local = AddOrder({{"id_server", 0}, {"numzak", 1}});
  db().exec("update zakaz set id_zakazdb=id_zakaz where id_zakaz=?", {local});
  for (int i = 0; i < 2; ++i) db().exec("insert into speccomp(id_zakaz,id_servzak,status) values(?,0,0)", {local});
  const int downloaded = AddOrder({{"id_server", 500}, {"id_zakazdb", local}, {"numzak", 2}});
  db().exec("insert into speccomp(id_zakaz,id_servzak,status) values(?,500,0)", {downloaded});
  const auto positionsOf = [&](int id) { return Int("select count(*) from speccomp where id_zakaz=?", {id}); };
  const auto archivedKey = [&](int server) {
    for (const auto& [s, id] : ArchiveIndex(db()))
      if (s == server) return id;
    return 0;
  };
  ASSERT_EQ(ArchiveOrders(*ctx, {local, downloaded}).archived, 2);
  // The downloaded order first, while the local one is still archived.
  const QList<int> first = RestoreArchivedOrders(*ctx, {archivedKey(500)});
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(positionsOf(first[0]), 1);
  EXPECT_EQ(Int("select id_zakazdb from zakaz where id_zakaz=?", {first[0]}), local) << "the sender's key stays";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) {
      ASSERT_EQ(ArchiveOrders(*ctx, {local}).archived, 1);
    }
    const QList<int> back = RestoreArchivedOrders(*ctx, {archivedKey(0)});
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(positionsOf(back[0]), 2);
    local = back[0];
  }
  EXPECT_EQ(positionsOf(first[0]), 1);
}

// Without the cloud service nothing ever uploads a deletion: every deleted
// order goes with the archive command, as it did before the networked mode.
TEST_P(CopyTest, LocalArchivePurgesEveryDeletedOrder) {
  settings.NetDealerMode = 0;
  const int live = AddOrder({});
  const int deletedPending = AddOrder({{"status", 1}, {"canupdate", 1}});
  const int deletedUploaded = AddOrder({{"status", 1}, {"canupdate", 0}});
  const ArchiveResult r = ArchiveOrders(*ctx, {live});
  EXPECT_EQ(r.archived, 1);
  EXPECT_EQ(r.purged, 2);
  for (int id : {live, deletedPending, deletedUploaded})
    EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {id}), 0) << id;
}

TEST_P(CopyTest, PeriodArchiveTakesWholeDaysOfNotDeletedOrders) {
  const QDate first(2024, 1, 10), last(2024, 1, 20);
  const int inside = AddOrder({{"zakdate", QDateTime(last, QTime(18, 0))}});
  const int firstDay = AddOrder({{"zakdate", QDateTime(first, QTime(0, 0))}});
  const int before = AddOrder({{"zakdate", QDateTime(first.addDays(-1), QTime(23, 0))}});
  const int after = AddOrder({{"zakdate", QDateTime(last.addDays(1), QTime(0, 0))}});
  const int deleted = AddOrder({{"zakdate", QDateTime(first, QTime(12, 0))}, {"status", 1}, {"canupdate", 1}});
  EXPECT_THROW(ArchivePeriod(*ctx, last, first), std::invalid_argument);
  EXPECT_THROW(ArchivePeriod(*ctx, first, first), std::invalid_argument);
  EXPECT_EQ(Int("select count(*) from zakar"), 0);
  const ArchiveResult r = ArchivePeriod(*ctx, first, last);
  EXPECT_EQ(r.archived, 2);
  for (int id : {inside, firstDay}) EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {id}), 0);
  for (int id : {before, after}) EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {id}), 1);
  // The deleted order of the period is not archived; the purge takes it.
  EXPECT_EQ(Int("select count(*) from zakaz where id_zakaz=?", {deleted}), 0);
  EXPECT_EQ(Int("select count(*) from zakar"), 2);
}

// The archive window names an archived order as the order list does: by its
// number text and place, which a search finds by its beginning, and by its
// client (its company, else as the list names the client).
TEST_P(CopyTest, ArchivedOrdersAreNamedAndFoundByTheirNumberText) {
  const struct Row {
    const char *numzaks, *dvers, *company, *name, *listed, *client;
  } rows[] = {
      {"П-2024/15", "", "", "Иванов", "П-2024/15", "Ivanov"},
      {"П-2024/15", "2", "", "Иванов", "П-2024/15-2", "Ivanov"},
      {"", "", "ООО Свет", "Петров", "Ivanov-16", "ООО Свет"},
  };
  QHash<QString, int> ids;
  int number = 15;
  for (const Row& r : rows) {
    const int id = AddOrder({{"nik", "Ivanov"},
                             {"numzak", r.numzaks[0] ? 15 : ++number},
                             {"numzaks", r.numzaks[0] ? QVariant(QString::fromUtf8(r.numzaks)) : QVariant()},
                             {"dvers", QString::fromUtf8(r.dvers)},
                             {"company", QString::fromUtf8(r.company)},
                             {"name", QString::fromUtf8(r.name)},
                             {"zakdate", 45000.5}});
    ArchiveOrders(*ctx, {id});
    ids.insert(QString::fromUtf8(r.listed), Int("select max(id_zakaz) from zakar"));
  }
  const QList<ArchivedOrder> all = ListArchivedOrders(db());
  ASSERT_EQ(all.size(), 3);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.listed);
    const auto it = std::find_if(
        all.begin(), all.end(), [&](const ArchivedOrder& o) { return o.id == ids.value(QString::fromUtf8(r.listed)); });
    ASSERT_NE(it, all.end());
    EXPECT_EQ(it->number, QString::fromUtf8(r.listed));
    EXPECT_EQ(it->company, QString::fromUtf8(r.client));
  }
  QList<int> found;
  for (const ArchivedOrder& o : ListArchivedOrders(db(), QStringLiteral("п-2024"))) found << o.id;
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (QList<int>{ids.value("П-2024/15"), ids.value("П-2024/15-2")}));
  found.clear();
  for (const ArchivedOrder& o : ListArchivedOrders(db(), QStringLiteral("Ivanov-16"))) found << o.id;
  EXPECT_EQ(found, QList<int>{ids.value("Ivanov-16")}) << "a number without its text, by nick and number";
}

// The archive window's list, search, period and preview.
TEST_P(CopyTest, ArchiveWindowListSearchPeriodAndOutline) {
  EXPECT_TRUE(ListArchivedOrders(db()).isEmpty());
  const QDate day(2024, 2, 5);
  auto archived = [&](const char* nik, int number, QDateTime date, int step) {
    const int id = AddOrder({{"nik", nik},
                             {"numzak", number},
                             {"zakdate", date},
                             {"nsatzak", step},
                             {"company", "Ко"},
                             {"statezak", 1},
                             {"datedogovor", 45100.0},
                             {"id_server", 9000 + number},
                             {"dkoord", "0;0;0;300;400;300;400;0;"}});
    db().exec("insert into speccomp(id_zakaz,id_servzak,status) values(?,?,0)", {id, 9000 + number});
    ArchiveOrders(*ctx, {id});
    return Int("select id_zakaz from zakar where id_server=?", {9000 + number});
  };
  const int morning = archived("Ivanov", 1, QDateTime(day, QTime(0, 0)), 1);
  const int evening = archived("Ivanov", 12, QDateTime(day, QTime(23, 30)), 9);  // a step without a caption row
  const int nextDay = archived("Petrov", 100, QDateTime(day.addDays(1), QTime(0, 0)), 2);
  const int other = archived("Ivanov", 7, QDateTime(day.addDays(-3), QTime(12, 0)), 2);

  QList<ArchivedOrder> all = ListArchivedOrders(db());
  ASSERT_EQ(all.size(), 4);
  EXPECT_EQ(all[0].id, nextDay);  // newest first
  EXPECT_EQ(all[1].number, "Ivanov-12");
  QList<int> found;
  for (const ArchivedOrder& o : ListArchivedOrders(db(), "Ivanov-1")) found << o.id;
  EXPECT_EQ(found, (QList<int>{morning, evening}));  // by prefix, by number
  EXPECT_TRUE(ListArchivedOrders(db(), "vanov").isEmpty());
  EXPECT_TRUE(ListArchivedOrders(db(), "Ivanov-1%").isEmpty());

  // A period of one day takes its orders at any hour.
  EXPECT_EQ(ArchivedInPeriod(db(), day, day), (QList<int>{morning, evening}));
  EXPECT_TRUE(ArchivedInPeriod(db(), day.addDays(1), day).isEmpty());
  // The progress hears of each order before it moves.
  QList<std::pair<int, int>> steps;
  const QList<int> back = RestoreArchivedOrders(*ctx, ArchivedInPeriod(db(), day, day), [&](int done, int total) {
    steps.append({done, total});
  });
  ASSERT_EQ(back.size(), 2);
  EXPECT_EQ(steps, (QList<std::pair<int, int>>{{0, 2}, {1, 2}}));
  EXPECT_EQ(OrderValue(back[1], "statezak").toInt(), 1);
  EXPECT_DOUBLE_EQ(OrderValue(back[1], "datedogovor").toDouble(), 45100.0);
  EXPECT_EQ(Int("select id_zakaz from speccomp where id_servzak=9012"), back[1]);
  EXPECT_EQ(ListArchivedOrders(db()).size(), 2);
  Q_UNUSED(other);

  // An apostrophe typed into the search stands for a blank of the number text.
  const int spaced = archived("Van Der", 5, QDateTime(day.addDays(-10), QTime(9, 0)), 2);
  found.clear();
  for (const ArchivedOrder& o : ListArchivedOrders(db(), "Van'Der-5")) found << o.id;
  EXPECT_EQ(found, (QList<int>{spaced}));

  // The preview: an outline of four points is painted, two numbers paint nothing.
  QImage picture(253, 265, QImage::Format_RGB32);
  vls::PainterCanvas canvas(picture);
  EXPECT_TRUE(PaintArchivedOutline(canvas, 253, 265, all[0].dkoord));
  EXPECT_FALSE(PaintArchivedOutline(canvas, 253, 265, "10;20;"));
  EXPECT_FALSE(PaintArchivedOutline(canvas, 253, 265, ""));
}

// An order as the program writes it, archived and brought back: its dates
// with their times of day (seconds, a minute before midnight, midnight), its
// production step and order state, its client and its drawing with a
// picture come back as they were, under a new key.
TEST_P(CopyTest, ArchivedOrderComesBackAsTheProgramWroteIt) {
  settings.NetDealerMode = 0;
  const QDate d(2024, 6, 10);
  clock = QDateTime(d.addDays(-5), QTime(9, 12, 41));
  NewOrderRequest request;
  request.page = NewOrderRequest::Page::FromBase;
  db().exec("update client set company='Д''Арк & Ко', ulica='Ленина', tel='+7 900' where id_client=?", {client});
  vls::RowSet clientRow = db().query("select * from client where id_client=?", {client});
  request.chosenClient = ClientRecord::FromRow(clientRow);
  const int id = CreateNewOrder(*ctx, request).orderId;
  OrderStore(db()).SetMeasurements(id, "Last=4;Form16(33,0,0,0,1,0);", 4, true);
  SetContractDate(*ctx, id, QDateTime(d.addDays(-5), QTime(0, 0)));
  SetPlanDate(*ctx, id, PlanColumn::Workshop, d, "08:30", true);
  SetPaymentState(*ctx, id, 1);
  const auto step = [&](int target, const QDateTime& at, const StatusDialogValues* dialog) {
    clock = at;
    vls::ScriptedPrompt prompt;
    OrderStatusStep status(*ctx, prompt);
    vls::RowSet row = db().query("select " + PendingStatusColumns + " from zakaz where id_zakaz=?", {id});
    status.PendingStatusList << PendingStatusEntry(row, target);
    status.SetOrderStatus();
    status.ApplyOrderStatusDialog(dialog);
  };
  StatusDialogValues postponed;
  postponed.statezak = 1;
  postponed.deliveryDate = d.addDays(3);
  postponed.deliveryTime = "21:00";
  step(3, QDateTime(d.addDays(-1), QTime(14, 37, 5)), &postponed);
  step(4, QDateTime(d, QTime(23, 59, 59)), nullptr);
  SaveDefect(*ctx, id, d.addDays(1), "трещина", "Мастер");
  const vls::RowSet before = db().query("select * from zakaz where id_zakaz=?", {id});
  ASSERT_EQ(before.asInt("nsatzak"), 4);
  ASSERT_EQ(before.asInt("statezak"), 1);
  ASSERT_GT(before.asDouble("dateizg"), 0);

  ASSERT_EQ(ArchiveOrders(*ctx, {id}).archived, 1);
  const QList<ArchivedOrder> listed = ListArchivedOrders(db());
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].zakdate, QDateTime(d.addDays(-5), QTime(9, 12, 41)));
  EXPECT_EQ(listed[0].company, "Д'Арк & Ко");
  const QList<int> back = RestoreArchivedOrders(*ctx, ArchivedInPeriod(db(), d.addDays(-5), d.addDays(-5)));
  ASSERT_EQ(back.size(), 1);
  EXPECT_NE(back[0], id);
  const vls::RowSet after = db().query("select * from zakaz where id_zakaz=?", {back[0]});
  for (const QString& column : ArchiveColumns()) {
    if (column == "status") continue;
    EXPECT_EQ(after.asString(column), before.asString(column)) << column.toStdString();
  }
  EXPECT_EQ(after.asInt("status"), 0);
  // The dates read back to the same moments.
  struct DateCase {
    const char* column;
    QDateTime at;
  } dates[] = {{"zakdate", QDateTime(d.addDays(-5), QTime(9, 12, 41))},
               {"datedogovor", QDateTime(d.addDays(-5), QTime(0, 0))},
               {"dateplan", QDateTime(d, QTime(8, 30))},
               {"dateproiz", QDateTime(d.addDays(-1), QTime(14, 37, 5))},
               {"dateizg", QDateTime(d, QTime(23, 59, 59))},
               {"datedost", QDateTime(d.addDays(3), QTime(21, 0))},
               {"schetdate", QDateTime(d.addDays(-5), QTime(0, 0))}};
  for (const DateCase& c : dates) EXPECT_EQ(vls::fromDayNumber(after.asDouble(c.column)), c.at) << c.column;
}

namespace {

// A divided ceiling numbered Kuz-4 with three parts: the first names its
// order by its own key, the second by its shared key, the third by the key
// of an order of another ceiling (which is no part of this one). Besides, a
// sheet of the same number that is no part order.
struct DividedCeiling {
  int ceiling = 0, first = 0, second = 0, stranger = 0, sheet = 0;
};

}  // namespace

TEST_P(CopyTest, ADividedCeilingsPartOrdersAreTheOrdersItsPartsName) {
  const auto part = [&](const char* place, int numzak, const QVariant& server, double day) {
    return AddOrder({{"numzak", numzak},
                     {"numzaks", numzak == 4 ? "Kuz-4" : "Kuz-5"},
                     {"dvers", place},
                     {"partm", 1},
                     {"status", 0},
                     {"id_server", server},
                     {"zakdate", day}});
  };
  DividedCeiling c;
  c.first = part("1", 4, 0, 45000.5);
  c.second = part("2", 4, 9002, 45010.5);  // dated outside the ceiling's period
  c.stranger = part("1", 5, 0, 45000.5);
  c.sheet = AddOrder({{"numzak", 4}, {"numzaks", "Kuz-4"}, {"dvers", "2"}, {"status", 0}, {"zakdate", 45000.5}});
  const QString fpoint = QStringLiteral(
                             "Form1(2,5,21,0.07,0.07,%1,0,0,0,1,0);Form2(2,5,21,0.07,0.07,0,9002,0,0,1,0);"
                             "Form3(2,5,21,0.07,0.07,%2,0,0,0,1,0);Form4(2,5,21,0.07,0.07,%3,0,0,0,1,0);")
                             .arg(c.first)
                             .arg(c.stranger)
                             .arg(c.sheet);
  c.ceiling = AddOrder(
      {{"numzak", 4}, {"numzaks", "Kuz-4"}, {"spayk", 1}, {"fpoint", fpoint}, {"status", 0}, {"zakdate", 45000.5}});
  // Each order's own key, as the program gives it when it makes an order.
  db().exec("update zakaz set id_zakazdb=id_zakaz");
  const auto ids = [](const QList<PartOrder>& parts) {
    QList<int> out;
    for (const PartOrder& p : parts) out << p.id;
    return out;
  };
  EXPECT_EQ(ids(CeilingPartOrders(db(), c.ceiling, PartState::Live)), (QList<int>{c.first, c.second}));
  EXPECT_EQ(PartNumbers(CeilingPartOrders(db(), c.ceiling, PartState::Live)), "Kuz-4-1, Kuz-4-2");
  EXPECT_TRUE(CeilingPartOrders(db(), c.first, PartState::Live).isEmpty()) << "a part order has no parts";
  EXPECT_EQ(WithPartOrders(db(), {c.first, c.ceiling}, PartState::Live), (QList<int>{c.first, c.ceiling, c.second}));
  EXPECT_EQ(ListedOrderNumber(db(), c.second), "Kuz-4-2");

  // Not cut yet: both (no film length, or none stored).
  db().exec("update zakaz set splenm=0 where id_zakaz=?", {c.first});
  EXPECT_EQ(ids(UncutPartOrders(db(), c.ceiling)), (QList<int>{c.first, c.second}));
  db().exec("update zakaz set splenm=3.2 where id_zakaz=?", {c.first});
  EXPECT_EQ(ids(UncutPartOrders(db(), c.ceiling)), QList<int>{c.second});

  // The states a look-up takes: a part queued for the upload is not deleted.
  db().exec("update zakaz set status=7 where id_zakaz=?", {c.second});
  EXPECT_EQ(ids(CeilingPartOrders(db(), c.ceiling, PartState::Live)), QList<int>{c.first});
  EXPECT_EQ(ids(CeilingPartOrders(db(), c.ceiling, PartState::NotDeleted)), (QList<int>{c.first, c.second}));
  db().exec("update zakaz set status=0 where id_zakaz=?", {c.second});

  // Deleted and restored together; the stranger and the sheet are left alone.
  DeleteOrders(db(), WithPartOrders(db(), {c.ceiling}, PartState::NotDeleted));
  EXPECT_EQ(ids(CeilingPartOrders(db(), c.ceiling, PartState::Deleted)), (QList<int>{c.first, c.second}));
  RestoreWithParts(db(), c.ceiling);
  for (int id : {c.ceiling, c.first, c.second, c.stranger, c.sheet})
    EXPECT_EQ(OrderValue(id, "status").toInt(), 0) << id;

  // A period archives the ceiling with both its parts, the one dated later
  // too; taking the ceiling's row back brings them back with it.
  EXPECT_EQ(ArchivePeriod(*ctx, QDate(2023, 3, 14), QDate(2023, 3, 16)).archived, 5);
  const int archived = Int("select id_zakaz from zakar where spayk=1 and numzaks='Kuz-4'");
  EXPECT_EQ(ids(ArchivedPartOrders(db(), archived)).size(), 2);
  const QList<int> back = RestoreArchivedOrders(*ctx, {archived});
  ASSERT_EQ(back.size(), 3) << "the ceiling and its two part orders";
  EXPECT_EQ(Int("select count(*) from zakar where numzaks='Kuz-4' and partm=1"), 0);
  EXPECT_EQ(ids(CeilingPartOrders(db(), back[0], PartState::Live)), (QList<int>{back[1], back[2]}))
      << "its parts name the part orders by their new keys";
}

// A ceiling another database sent names its part orders by their shared
// key and by the keys they have there, which here are another order's. Taken
// out of the archive, its part names its part order by the key that order
// has now, whether it came back with the ceiling or before it.
TEST_P(CopyTest, ATakenBackCeilingNamesItsOwnPartOrdersByTheirNewKeys) {
  for (const bool partFirst : {false, true}) {
    SCOPED_TRACE(partFirst ? "its part order taken back before it" : "taken back with its part order");
    db().exec("delete from zakaz");
    db().exec("delete from zakar");
    // A part order of another ceiling, made here.
    const int stranger = AddOrder({{"numzak", 9}, {"numzaks", "Z-9"}, {"dvers", "1"}, {"partm", 1}});
    db().exec("update zakaz set id_server=0, id_zakazdb=id_zakaz where id_zakaz=?", {stranger});
    // The downloaded ceiling and its part order, which kept the key of the
    // database that sent it.
    AddOrder({{"numzak", 4},
              {"numzaks", "Kuz-4"},
              {"dvers", "1"},
              {"partm", 1},
              {"id_server", 9001},
              {"id_zakazdb", stranger},
              {"zakdate", 45000.5}});
    const int ceiling =
        AddOrder({{"numzak", 4},
                  {"numzaks", "Kuz-4"},
                  {"spayk", 1},
                  {"zakdate", 45000.5},
                  {"id_server", 9000},
                  {"fpoint", QStringLiteral("Form1(2,5,21,0.07,0.07,%1,9001,0,0,1,0);").arg(stranger)}});
    ArchiveOrders(*ctx, {ceiling});
    const int archivedCeiling = Int("select id_zakaz from zakar where spayk=1");
    const int archivedPart = Int("select id_zakaz from zakar where partm=1");
    QList<int> back;
    if (partFirst) {
      const QList<int> part = RestoreArchivedOrders(*ctx, {archivedPart});
      back = RestoreArchivedOrders(*ctx, {archivedCeiling}) + part;
    } else {
      back = RestoreArchivedOrders(*ctx, {archivedCeiling});
    }
    ASSERT_EQ(back.size(), 2);
    const QList<PartRecord> parts = CMultiFactory::PartRecordsOf(OrderValue(back[0], "fpoint").toString());
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].ChildOrderId, back[1]) << "not " << stranger;
    EXPECT_EQ(parts[0].ChildServerId, 9001);
  }
}

// A list command over many orders (deleting or archiving the chosen ones, a
// period, taking a period back) finds the few divided ceilings among them in
// a statement per few hundred orders, not in one per order.
TEST_P(CopyTest, ThePartOrdersOfALongListAreFoundWithoutAStatementPerOrder) {
  QList<int> orders;
  {
    vls::Transaction tx(db());
    for (int i = 0; i < 1200; ++i) orders << AddOrder({{"numzak", 100 + i}, {"zakdate", 45000.5}});
    tx.commit();
  }
  const int part = AddOrder({{"numzak", 4}, {"numzaks", "Kuz-4"}, {"dvers", "1"}, {"partm", 1}, {"zakdate", 45000.5}});
  const int ceiling = AddOrder({{"numzak", 4},
                                {"numzaks", "Kuz-4"},
                                {"spayk", 1},
                                {"zakdate", 45000.5},
                                {"fpoint", QStringLiteral("Form1(2,5,21,0.07,0.07,%1,0,0,0,1,0);").arg(part)}});
  orders.insert(600, ceiling);
  db().exec("update zakaz set id_zakazdb=id_zakaz");
  int statements = 0;
  const auto counted = [&](const auto& lookUp) {
    statements = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++statements; });
    const auto found = lookUp();
    db().setStatementObserver({});
    return found;
  };
  // Three runs of keys, then the ceiling and its part orders.
  constexpr int kFew = 5;
  const QList<int> live = counted([&] { return WithPartOrders(db(), orders, PartState::NotDeleted); });
  ASSERT_EQ(live.size(), orders.size() + 1);
  EXPECT_EQ(live[601], part) << "the part order right after its ceiling";
  EXPECT_LE(statements, kFew);
  const QList<PartOrder> parts = counted([&] { return PartOrdersAmong(db(), orders, PartState::NotDeleted); });
  ASSERT_EQ(parts.size(), 1);
  EXPECT_EQ(parts[0].id, part);
  EXPECT_LE(statements, kFew);

  EXPECT_EQ(ArchiveOrders(*ctx, orders).archived, int(orders.size()) + 1);
  const QList<int> archived = ArchivedInPeriod(db(), QDate(2023, 3, 15), QDate(2023, 3, 15));
  ASSERT_EQ(archived.size(), orders.size() + 1);
  EXPECT_EQ(counted([&] { return WithArchivedPartOrders(db(), archived); }).orders.size(), archived.size());
  EXPECT_LE(statements, kFew);
}

// A copy is a new, live order, also one made among the deleted orders; a
// divided ceiling's copy has part orders of its own, copied from the live
// ones or, of a deleted ceiling, from those deleted with it.
TEST_P(CopyTest, ACopyOfADividedCeilingIsLiveWithItsOwnPartOrders) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "a deleted ceiling" : "a live ceiling");
    db().exec("delete from zakaz");
    QList<int> parts;
    for (const char* place : {"1", "2"})
      parts << AddOrder({{"numzak", 4},
                         {"numzaks", "Kuz-4"},
                         {"dvers", place},
                         {"partm", 1},
                         {"status", 0},
                         {"zakdate", 45000.5},
                         {"bform", "Last=4;0_1=300;1_2=200;2_3=300;3_0=200;"},
                         {"steps", 31}});
    const int ceiling = AddOrder({{"numzak", 4},
                                  {"numzaks", "Kuz-4"},
                                  {"spayk", 1},
                                  {"status", 0},
                                  {"zakdate", 45000.5},
                                  {"id_client", 77},
                                  {"fpoint", QStringLiteral("Form1(2,5,21,0.07,0.07,%1,%1,0,0,1,0);"
                                                            "Form2(2,5,21,0.07,0.07,%2,%2,0,0,1,0);")
                                                 .arg(parts[0])
                                                 .arg(parts[1])}});
    db().exec("update zakaz set id_server=id_zakaz, id_zakazdb=id_zakaz");
    if (deleted) DeleteOrders(db(), WithPartOrders(db(), {ceiling}, PartState::NotDeleted));

    const int copy = CopyOrder(*ctx, ceiling, CopyKind::Copy, QString(), nullptr);
    EXPECT_EQ(OrderValue(copy, "status").toInt(), 0);
    const QList<PartOrder> copied = CeilingPartOrders(db(), copy, PartState::Live);
    ASSERT_EQ(copied.size(), 2) << OrderValue(copy, "fpoint").toString().toStdString();
    for (const PartOrder& part : copied) {
      EXPECT_FALSE(parts.contains(part.id)) << "the copy's own part order";
      EXPECT_EQ(OrderValue(part.id, "numzak"), OrderValue(copy, "numzak"));
    }
    // The source stays as it was, its part orders with it.
    for (int id : QList<int>{ceiling} + parts) EXPECT_EQ(OrderValue(id, "status").toInt(), deleted ? 1 : 0) << id;
  }
}

// The version a copy as a new sheet proposes: the part of dvers before its
// first "-", "-" and the number of live sheets plus one.
TEST_P(CopyTest, SheetVersionCountsTheLiveChildren) {
  struct Case {
    const char* dvers;
    int liveChildren;
    const char* proposed;
  };
  const Case cases[] = {{"", 0, "1"}, {"A-2", 2, "A-3"}, {"B", 1, "B-2"}};
  int server = 7000;
  for (const Case& c : cases) {
    ++server;
    const int src = AddOrder({{"dvers", c.dvers}, {"id_server", server}});
    for (int i = 0; i < c.liveChildren; ++i) AddOrder({{"parent", server}});
    AddOrder({{"parent", server}, {"status", 1}});  // a deleted sheet does not count
    EXPECT_EQ(ProposedCopyVersion(*ctx, src, CopyKind::Sheet), c.proposed) << c.dvers;
  }
}

TEST_P(CopyTest, RestoreUploadAndDefectMarks) {
  const int deleted = AddOrder({{"status", 1}, {"nsatzak", 4}, {"compdata", "x"}, {"canupdate", 0}});
  RestoreOrder(db(), deleted);
  EXPECT_EQ(OrderValue(deleted, "status").toInt(), 0);
  EXPECT_EQ(OrderValue(deleted, "nsatzak").toInt(), 1);
  EXPECT_EQ(OrderValue(deleted, "canupdate").toInt(), 1);
  EXPECT_TRUE(OrderValue(deleted, "compdata").isNull());

  const int a = AddOrder({{"compdata", "позиции"}});
  const int b = AddOrder({{"compdata", "позиции"}});
  QueueForUpload(db(), {a}, false);
  EXPECT_EQ(OrderValue(a, "status").toInt(), 7);
  EXPECT_EQ(OrderValue(a, "compdata").toString(), "позиции");
  QueueForUpload(db(), {b}, true);
  EXPECT_TRUE(OrderValue(b, "compdata").isNull());
  EXPECT_EQ(ClearUpdateFlag(db(), {a, b}), 2);
  EXPECT_EQ(OrderValue(a, "canupdate").toInt(), 0);
  EXPECT_EQ(ClearUpdateFlag(db(), {}), 0);

  clock = QDateTime(QDate(2024, 9, 3), QTime(15, 0));
  const double today = vls::toDayNumber(QDate(2024, 9, 3));
  const int noDate = AddOrder({{"canupdate", 0}});
  EXPECT_TRUE(ToggleDefect(*ctx, noDate, false));
  EXPECT_EQ(OrderValue(noDate, "flbrak").toInt(), 1);
  EXPECT_DOUBLE_EQ(OrderValue(noDate, "brakdate").toDouble(), today);
  EXPECT_EQ(OrderValue(noDate, "canupdate").toInt(), 1);
  const int dated = AddOrder({{"brakdate", 45000.6}});
  ToggleDefect(*ctx, dated, false);
  EXPECT_DOUBLE_EQ(OrderValue(dated, "brakdate").toDouble(), 45000);  // the stored day stays
  EXPECT_FALSE(ToggleDefect(*ctx, dated, true));
  EXPECT_EQ(OrderValue(dated, "flbrak").toInt(), 0);
  EXPECT_TRUE(OrderValue(dated, "brakdate").isNull());

  SetDefectDate(*ctx, dated, QDate(2024, 8, 1));
  EXPECT_DOUBLE_EQ(OrderValue(dated, "brakdate").toDouble(), vls::toDayNumber(QDate(2024, 8, 1)));
  // The defect panel's OK keeps the user's note, appends the defect line and
  // marks the order defective.
  db().exec("update zakaz set prim='прежнее',flbrak=0 where id_zakaz=?", {dated});
  SaveDefect(*ctx, dated, QDate(), "Порез 'плёнки'", "О'Нил");
  EXPECT_EQ(OrderValue(dated, "prim").toString(), "прежнее Брак:03.09.2024 Ответственный:О'Нил");
  EXPECT_EQ(OrderValue(dated, "primbrak").toString(), "Порез 'плёнки'");
  EXPECT_EQ(OrderValue(dated, "brakman").toString(), "О'Нил");
  EXPECT_EQ(OrderValue(dated, "flbrak").toInt(), 1);
  EXPECT_DOUBLE_EQ(OrderValue(dated, "brakdate").toDouble(), today);
  SaveDefect(*ctx, dated, QDate(), "Порез 'плёнки'", "О'Нил");  // OK twice: one line
  EXPECT_EQ(OrderValue(dated, "prim").toString(), "прежнее Брак:03.09.2024 Ответственный:О'Нил");
}

// The note column holds 150 characters: the user's text gives way at its end.
TEST(DefectNote, KeepsTheNoteAndTheWholeLineWithinTheColumn) {
  const QString line = "Брак:03.09.2024 Ответственный:Иванов";
  EXPECT_EQ(DefectNote("", line), line);
  EXPECT_EQ(DefectNote("  кухня ", line), "кухня " + line);
  const QString note = DefectNote(QString(200, QChar(u'а')), line);
  EXPECT_EQ(note.size(), 150);
  EXPECT_TRUE(note.endsWith(" " + line));
  EXPECT_EQ(DefectNote(QString(300, QChar(u'б')), QString(160, QChar(u'в'))), QString(150, QChar(u'в')));
}

VLS_INSTANTIATE_BACKEND_TEST(CopyTest);
