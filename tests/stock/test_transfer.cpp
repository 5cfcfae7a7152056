// Store transfers on both backends: creating one (numbers, rows and link),
// adding positions to open and reserved transfers, reserving film, harpoon
// and components, shipping into the receiving store, and two workstations
// shipping one transfer at once.

#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/transaction.h"
#include "stock/movements/transfer.h"
#include "stock/stockbalance.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/refusedinserts.h"
#include "catalog/textids.h"
#include "calc/textids.h"

#include <QThread>

#include <functional>
#include <optional>
#include <thread>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using vls::RowSet;
using namespace vls::stock;

namespace {

// Takes the place of the interface's text table: the two unit ids give a unit with a leading
// space, and other ids give their own number as text. A test can then recognise a text by its id
// with no translation loaded.
QString TransferUnitText(vls::TextId id) {
  return id == vls::txt::M2  ? QStringLiteral(" м2")
         : id == vls::txt::M ? QStringLiteral(" м")
                             : QString::number(id.number());
}

// Fixture for the database tests. The helpers write batches and positions straight into the
// tables, past StoreTransfer, so a test can set an exact starting state; balances that depend on
// such rows are not recalculated by the helpers.
class TransferTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // checked here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    balance = std::make_unique<StockBalance>(db(), 0);
    transfer = std::make_unique<StoreTransfer>(*ctx, *balance, nullptr, TransferUnitText);
    // Two stores standing for their own clients.
    AddClient({{"id_server", 501}, {"nik", "SK1"}, {"company", "Склад один"}});
    AddClient({{"id_server", 502}, {"nik", "SK2"}, {"company", "Склад два"}});
    // id_client carries the id_server of a client added above, and that is the number the tests
    // give to Create: 501 leads to store 2, 502 to store 3, and 999 matches neither.
    Insert(db(), "sclad", "id_index", {{"id_sclad", 2}, {"namesclad", "Север"}, {"status", 0}, {"id_client", 501}});
    Insert(db(), "sclad", "id_index", {{"id_sclad", 3}, {"namesclad", "Юг"}, {"status", 0}, {"id_client", 502}});
  }

  // A live batch in `store`; id_comp is its own key. Older `day` first.
  int Batch(int typecomp, int store, double lost, int day, QMap<QString, QVariant> more = {}) {
    // QMap::insert replaces an existing key, so the fields set here win over the same keys in
    // `more`. A caller can add columns but cannot change the status or the store this way.
    more.insert("typecomp", typecomp);
    more.insert("status", 0);
    // Both quantities start equal: nothing of a new batch is reserved or written off yet.
    more.insert("LAll", lost);
    more.insert("LOst", lost);
    more.insert("id_sclad", store);
    more.insert("datepost", 45000 + day);
    const int id = Insert(db(), "components", "id_index", more);
    // The key is known only after the insert, hence the second statement. The tests look batches
    // up by id_comp.
    db().exec("update components set id_comp=id_index where id_index=?", {id});
    return id;
  }
  // The catalogue row that a batch names through id_compname. Its status 5 keeps it out of the
  // queries below that pick batches with status 0.
  int Article(int typecomp, const QString& name) {
    const int id = Insert(db(), "components", "id_index",
                          {{"typecomp", typecomp}, {"status", 5}, {"namecomp", name}, {"edizmer", "шт"}});
    db().exec("update components set id_comp=id_index where id_index=?", {id});
    return id;
  }
  // A TransferRow is a snapshot, so tests call this again after a step has changed the order. A
  // missing transfer records a non-fatal failure and returns an empty row, and the test runs on
  // with it.
  TransferRow Current(int specId) {
    for (const TransferRow& t : transfer->Transfers())
      if (t.id_index == specId) return t;
    ADD_FAILURE() << "no transfer " << specId;
    return {};
  }
  // A new transfer to store 3 with its status set.
  TransferRow NewTransfer(int nsatzak = 1) {
    // The first read supplies the order's key for the update; the second returns a row that
    // already carries the new nsatzak.
    const int spec = transfer->Create(502);
    TransferRow t = Current(spec);
    db().exec("update zakaz set nsatzak=? where id_zakaz=?", {nsatzak, t.id_zakaz_d});
    return Current(spec);
  }
  // An unbound position of the transfer's order taken from store 2.
  int Need(const TransferRow& t, int typecomp, double need, QMap<QString, QVariant> more = {}) {
    // The position holds both order keys of the row: id_zakaz_d goes into id_zakaz and id_zakaz
    // into id_servzak. For a newly created transfer the two are equal.
    more.insert("id_zakaz", t.id_zakaz_d);
    more.insert("id_servzak", t.id_zakaz);
    more.insert("typecomp", typecomp);
    more.insert("status", 0);
    // Lprezerv is the quantity asked for. Zero in Lrezerv and id_comp marks the position as not
    // yet bound to a batch.
    more.insert("Lprezerv", need);
    more.insert("Lrezerv", 0);
    more.insert("id_comp", 0);
    // This overwrites a store passed in `more`. A test that sends from another store has to update
    // the row afterwards.
    more.insert("id_sclad", 2);
    // Unlike the fields above, the line number is a default that the caller may replace.
    if (!more.contains("id_spec")) more.insert("id_spec", 10);
    return Insert(db(), "speccomp", "id_index", more);
  }
  double Batchvalue(int batch, const char* column) {
    // A placeholder can bind a value but not a column name, so the name is put into the text. Pass
    // literals only.
    return db().scalar(QString("select %1 from components where id_comp=?").arg(column), {batch}).toDouble();
  }
  // A request that gets past the guards as it stands: the two store indexes differ and the stock
  // is above zero. Tests change single fields to make a guard refuse.
  AddRequest Press(const TransferRow& t, const QString& quantity, double stock = 100) {
    AddRequest r;
    r.transfer = t;
    r.sendingIndex = 0;
    r.receivingIndex = 1;
    r.sendingStore = 2;
    r.stockLOst = stock;
    r.quantityText = quantity;
    r.priceText = QStringLiteral("12.5");
    return r;
  }

  std::unique_ptr<StockBalance> balance;
  std::unique_ptr<StoreTransfer> transfer;
};

TEST_P(TransferTest, CreatingWritesOrderSpecificationAndLink) {
  settings.type_k = 1;
  settings.name_numzak = 1;
  // techup holds the next transfer number: the first transfer gets 41 and leaves 42 behind.
  db().exec("update sdparam set techup=41,forenumzak=null");
  // The store client's counter is empty: the number comes from its orders.
  AddOrder({{"nik", "SK2"}, {"fmultfakt", 1}, {"numzak", 3}});
  AddOrder({{"nik", "SK2"}, {"fmultfakt", 1}, {"numzak", 7}});
  // The highest number sits in zakar, not among the orders added above. The expected 10 is max(3,
  // 7, 9) + 1, so it holds only if both tables are searched.
  Insert(db(), "zakar", "id_zakaz",
         {{"nik", "SK2"}, {"fmultfakt", 1}, {"numzak", 9}, {"status", 2}, {"zakdate", clock}});
  const int spec = transfer->Create(502);
  ASSERT_GT(spec, 0);
  const TransferRow t = Current(spec);
  EXPECT_EQ(t.numschet, "41");
  EXPECT_EQ(t.numnakl, "41");
  EXPECT_EQ(t.clientname, "Склад два");
  EXPECT_EQ(t.nsatzak, 1);
  EXPECT_EQ(t.id_zakaz, t.id_zakaz_d);
  EXPECT_EQ(OrderValue(t.id_zakaz_d, "numzak").toInt(), 10);
  EXPECT_EQ(OrderValue(t.id_zakaz_d, "numzaks").toString(), "SK2-10");
  EXPECT_EQ(OrderValue(t.id_zakaz_d, "fmultfakt").toInt(), 1);
  EXPECT_EQ(OrderValue(t.id_zakaz_d, "id_client").toInt(), 502);
  EXPECT_EQ(Int("select techup from sdparam"), 42);
  // The counter was empty, and creating the transfer leaves 1 in it, not 11. The second transfer
  // takes its number from there, which gives SK2-1 below.
  EXPECT_EQ(Int("select numzak from client where id_server=502"), 1);
  EXPECT_EQ(Int("select type from specdata where id_index=?", {spec}), 1);
  // The link from the specification to its order is text: the order's key followed by a bar.
  EXPECT_EQ(Text("select zakazstr from specdata where id_index=?", {spec}), QString::number(t.id_zakaz) + "|");
  // The next one takes the next transfer number and the client's counter.
  const TransferRow second = Current(transfer->Create(502));
  EXPECT_EQ(second.numschet, "42");
  EXPECT_EQ(OrderValue(second.id_zakaz_d, "numzaks").toString(), "SK2-1");
  // An unknown client creates nothing.
  EXPECT_EQ(transfer->Create(999), 0);
  // Two rows for the two successful calls; the refused one left no specification behind.
  EXPECT_EQ(Int("select count(*) from specdata"), 2);
}

// The transfers newest first; one downloaded without its date last on both
// backends.
TEST_P(TransferTest, TheListShowsTheNewestFirstAndAnUndatedOneLast) {
  const int undated = transfer->Create(502);
  const int older = transfer->Create(502);
  const int newer = transfer->Create(502);
  // The undated transfer is created first and then loses its date. PostgreSQL by itself puts nulls
  // first in a descending sort, so the expected last place does not come from a plain order by.
  db().exec("update specdata set dateotgr=null where id_index=?", {undated});
  db().exec("update specdata set dateotgr=dateotgr-1 where id_index=?", {older});
  QList<int> listed;
  for (const TransferRow& t : transfer->Transfers()) listed << t.id_index;
  EXPECT_EQ(listed, (QList<int>{newer, older, undated}));
}

TEST_P(TransferTest, TheStockListNamesAHarpoonInTheInterfaceLanguage) {
  const int article = Article(2, "ПВХ");
  // The batch has no name of its own. The part after the colon is reached through id_compname, the
  // part before it comes from TransferUnitText.
  Batch(2, 2, 30, 1, {{"id_compname", article}});
  const QList<FilmStockRow> rows = transfer->FilmStock(2, 0);
  // This has to stop the test on a mismatch, because first() on an empty list is not allowed.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().namecomp, "191: ПВХ");  // the test's text table answers with the number
}

TEST_P(TransferTest, DeletingMarksOnlyTheOrder) {
  const TransferRow t = NewTransfer();
  EXPECT_TRUE(transfer->Delete(t));
  EXPECT_EQ(OrderValue(t.id_zakaz_d, "status").toInt(), 1);
  // The specification keeps status 0; the deletion shows only in the order's status 1.
  EXPECT_EQ(Int("select status from specdata where id_index=?", {t.id_index}), 0);
  TransferRow unlinked = t;
  // Without an order key there is nothing to mark, and Delete reports that with false.
  unlinked.id_zakaz = 0;
  EXPECT_FALSE(transfer->Delete(unlinked));
}

TEST_P(TransferTest, AddGuardsRefuseInTheirPageOrder) {
  const TransferRow open = NewTransfer(1);
  const TransferRow shipped = NewTransfer(5);
  const FilmStockRow film{0, 1, 7, 8, "f", "f", 10, {}, {}};
  const ComponentStockRow component{Article(3, "Болт"), "Болт", "шт", 10, 1};
  struct Case {
    const char* name;
    TransferRow t;
    bool hasTransfer;
    int receivingIndex;
    double stock;
    QString quantity;
    vls::TextId film, component;
  };
  // The first two cases break two rules at once, so the returned text tells which guard answers
  // first. For a shipped transfer with equal stores AddFilm names the shipping, while AddComponent
  // names the equal stores.
  const Case cases[] = {
      {"no transfer", open, false, 0, 10, "1", TextNoTransfer, TextNoTransfer},
      {"shipped and same store", shipped, true, 0, 10, "1", TextShipped, TextSameStore},
      {"same store", open, true, 0, 10, "1", TextSameStore, TextSameStore},
      {"no stock", open, true, 1, 0, "1", TextNotEnoughGoods, TextNotEnoughGoods},
      {"letters", open, true, 1, 10, "abc", TextNotEnoughGoods, TextNotEnoughGoods},
  };
  for (const Case& c : cases) {
    AddRequest r = Press(c.t, c.quantity, c.stock);
    r.hasTransfer = c.hasTransfer;
    r.receivingIndex = c.receivingIndex;
    EXPECT_EQ(transfer->AddFilm(r, film), c.film) << c.name;
    EXPECT_EQ(transfer->AddComponent(r, component), c.component) << c.name;
  }
  // Five cases with two calls each, and none of the ten refusals may leave a position behind.
  EXPECT_EQ(Int("select count(*) from speccomp"), 0);
}

TEST_P(TransferTest, OpenTransferTakesTheNeedUnbound) {
  const TransferRow t = NewTransfer(1);
  const int roll = Batch(1, 2, 50, 1, {{"id_faktura", 7}, {"id_color", 8}});
  const FilmStockRow film{0, 1, 7, 8, "f", "f", 50, {}, {}};
  AddRequest r = Press(t, "1,5");  // reading stops at the comma
  r.batchId = roll;                // an open transfer ignores the batch
  ASSERT_EQ(transfer->AddFilm(r, film), std::nullopt);
  // A second request makes a position of its own under the next line number, 11, although the film
  // is the same.
  ASSERT_EQ(transfer->AddFilm(Press(t, "4"), film), std::nullopt);
  const QList<TransferPosition> p = transfer->Positions(t.id_zakaz);
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p[0].id_spec, 10);
  EXPECT_EQ(p[1].id_spec, 11);
  EXPECT_DOUBLE_EQ(p[0].Lprezerv, 1);
  EXPECT_EQ(p[0].id_comp, 0);
  EXPECT_DOUBLE_EQ(p[0].Lrezerv, 0);
  EXPECT_DOUBLE_EQ(p[0].sopl, 1);  // texture unknown: width factor 1
  EXPECT_EQ(p[0].edizm, " м2");
  // The two positions ask for 1 and 4, yet the roll still has its full 50: on an open transfer
  // film is only noted as a need.
  EXPECT_DOUBLE_EQ(Batchvalue(roll, "LOst"), 50);
  // A component on an open transfer keeps its chosen batch and reserves at once.
  const int article = Article(3, "Болт");
  const int bolts = Batch(3, 2, 2, 1, {{"id_compname", article}});
  AddRequest c = Press(t, "5");
  c.batchId = bolts;
  ASSERT_EQ(transfer->AddComponent(c, {article, "Болт", "шт", 2, 1}), std::nullopt);
  EXPECT_EQ(Int("select id_comp from speccomp where typecomp=3"), bolts);
  EXPECT_DOUBLE_EQ(db().scalar("select Lrezerv from speccomp where typecomp=3").toDouble(), 5);
  // Line numbers run on across materials: film took 10 and 11, so the component gets 12.
  EXPECT_EQ(Int("select id_spec from speccomp where typecomp=3"), 12);
}

TEST_P(TransferTest, ReservedTransferBindsOldestBatchesFirst) {
  struct Case {
    const char* name;
    QString quantity;
    // Empty when the request is accepted.
    std::optional<vls::TextId> refused;
    QList<double> taken;
  };
  // The rolls hold 10 + 15 + 20 = 45. Needs of 25 and 45 end exactly on a roll's edge, where an
  // extra row of zero could slip in; 46 is the first whole number above the sum and must bind
  // nothing.
  const Case cases[] = {
      {"need 30", "30", {}, {10, 15, 5}},
      {"need 25", "25", {}, {10, 15}},
      {"need equal to what is free", "45", {}, {10, 15, 20}},
      {"need above what is free", "46", TextOverRemainder, {}},
  };
  for (const Case& c : cases) {
    // Rolls left from the previous case would count as free film and spoil the sums.
    db().exec("delete from speccomp");
    db().exec("delete from components");
    const TransferRow t = NewTransfer(3);
    // The third roll lies in store 3, though the request names store 2 as the sender. Adding film
    // to a reserved transfer still draws on it: a need of 45 takes its whole 20. Reserve, tested
    // further down, keeps to the position's store.
    const QList<int> rolls{Batch(1, 2, 10, 1, {{"id_faktura", 7}, {"id_color", 8}}),
                           Batch(1, 2, 15, 2, {{"id_faktura", 7}, {"id_color", 8}}),
                           Batch(1, 3, 20, 3, {{"id_faktura", 7}, {"id_color", 8}})};
    EXPECT_EQ(transfer->AddFilm(Press(t, c.quantity), {0, 1, 7, 8, "f", "f", 45, {}, {}}), c.refused) << c.name;
    const QList<TransferPosition> p = transfer->Positions(t.id_zakaz);
    ASSERT_EQ(p.size(), c.taken.size()) << c.name;
    for (int i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].id_comp, rolls[i]) << c.name;
      EXPECT_DOUBLE_EQ(p[i].Lrezerv, c.taken[i]) << c.name;
      // The rows split from one request share a line number, while Reserve gives each added
      // component row a new one.
      EXPECT_EQ(p[i].id_spec, 10) << c.name;
      EXPECT_DOUBLE_EQ(Batchvalue(rolls[i], "LOst"), (i == 0 ? 10 : i == 1 ? 15 : 20) - c.taken[i]) << c.name;
    }
  }
}

TEST_P(TransferTest, ReservingComponentsSplitsOverBatches) {
  struct Case {
    const char* name;
    QList<double> batches;
    QList<double> rows;  // quantities of the position and its new rows, in line order
    bool remainder;
    QList<vls::TextId> texts;
  };
  // The need is 30 each time. Three batches give 10 + 15 + 5 and leave 15 in the last. Two give
  // 25, so a row of 5 stays without a batch. A single batch of 12 leaves 18.
  const Case cases[] = {
      {"covered by three", {10, 15, 20}, {10, 15, 5}, false, {}},
      {"short by five", {10, 15}, {10, 15, 5}, true, {TextComponentsShort}},
      {"single short batch", {12}, {12, 18}, true, {TextComponentsShort}},
  };
  for (const Case& c : cases) {
    db().exec("delete from speccomp");
    db().exec("delete from components");
    const int article = Article(3, "Профиль");
    QList<int> ids;
    // The index serves as the day, so the list order is also the order of age in which the batches
    // are used up.
    for (int i = 0; i < c.batches.size(); ++i)
      ids << Batch(3, 2, c.batches[i], i, {{"id_compname", article}, {"edizmer", "м"}});
    const TransferRow t = NewTransfer(1);
    Need(t, 3, 30, {{"id_compnm", article}, {"id_spec", 12}, {"sprice", 4}});
    EXPECT_EQ(transfer->Reserve(t, 9), c.texts) << c.name;
    RowSet rows = db().query("select id_comp,Lrezerv,Lprezerv,id_spec,datespis,sprice from speccomp order by id_spec");
    ASSERT_EQ(rows.recordCount(), c.rows.size()) << c.name;
    int i = 0;
    for (rows.first(); !rows.eof(); rows.next(), ++i) {
      EXPECT_DOUBLE_EQ(rows.asDouble("Lrezerv"), c.rows[i]) << c.name << i;
      // The original position is cut down as well: its Lprezerv falls from 30 to the part taken
      // from the first batch, so the rows together still add up to 30.
      EXPECT_DOUBLE_EQ(rows.asDouble("Lprezerv"), c.rows[i]) << c.name << i;
      EXPECT_EQ(rows.asInt("id_spec"), 12 + i) << c.name << i;
      EXPECT_DOUBLE_EQ(rows.asDouble("sprice"), 4) << c.name;
      const bool isRemainder = c.remainder && i == c.rows.size() - 1;
      // The remainder carries a quantity in Lrezerv but no batch. A nonzero Lrezerv therefore does
      // not prove that stock is bound.
      EXPECT_EQ(rows.asInt("id_comp"), isRemainder ? 0 : ids[i]) << c.name << i;
      if (isRemainder) {
        EXPECT_DOUBLE_EQ(rows.asDouble("datespis"), 0) << c.name;
      }
    }
    for (int b : ids) EXPECT_GE(Batchvalue(b, "LOst"), 0) << c.name;
    // The step moves on to 3 even when components are short; the shortage is reported only through
    // the returned texts.
    EXPECT_EQ(OrderValue(t.id_zakaz_d, "nsatzak").toInt(), 3) << c.name;
    // This is set when reserving starts from step 1. The film test starts from step 2 and finds
    // the column null.
    EXPECT_EQ(OrderValue(t.id_zakaz_d, "idmanobr").toInt(), 12) << c.name;
    // The second argument of Reserve ends up here.
    EXPECT_EQ(OrderValue(t.id_zakaz_d, "id_fabrik").toInt(), 9) << c.name;
  }
}

TEST_P(TransferTest, ReservingFilmTakesOneRollWithinTheTolerance) {
  struct Case {
    const char* name;
    double roll;
    bool taken;
  };
  // The need is 20. A roll short by 0.05 is accepted and one short by 0.1 is not, so the limit
  // lies between the two.
  const Case cases[] = {{"19.95 is taken", 19.95, true}, {"19.9 is not", 19.9, false}, {"25 is taken", 25, true}};
  for (const Case& c : cases) {
    db().exec("delete from speccomp");
    db().exec("delete from components");
    // This roll is older and large enough, so it would be picked first if the store were not
    // compared.
    Batch(1, 3, 100, 0, {{"id_faktura", 7}, {"id_color", 8}});  // another store never serves
    const int roll = Batch(1, 2, c.roll, 1, {{"id_faktura", 7}, {"id_color", 8}});
    const TransferRow t = NewTransfer(2);
    const int p = Need(t, 1, 20, {{"id_fakt", 7}, {"id_col", 8}, {"Sopl", 64}});
    EXPECT_EQ(transfer->Reserve(t, 1), c.taken ? QList<vls::TextId>{} : QList<vls::TextId>{TextNoFilm}) << c.name;
    EXPECT_EQ(Int("select id_comp from speccomp where id_index=?", {p}), c.taken ? roll : 0) << c.name;
    // The roll never goes below zero, also when it is short by the tolerance.
    EXPECT_DOUBLE_EQ(Batchvalue(roll, "LOst"), c.taken ? std::max(0.0, c.roll - 20) : c.roll) << c.name;
    // Also reached when no film was found: the missing roll is reported, but the transfer still
    // counts as reserved.
    EXPECT_EQ(OrderValue(t.id_zakaz_d, "nsatzak").toInt(), 3) << c.name;
    EXPECT_TRUE(OrderValue(t.id_zakaz_d, "idmanobr").isNull()) << c.name;  // from status 2
  }
}

TEST_P(TransferTest, ReserveRefusesUnlinkedAndReservedTransfers) {
  TransferRow t = NewTransfer(1);
  Need(t, 4, 2);
  TransferRow unlinked = t;
  unlinked.id_zakaz = 0;
  EXPECT_EQ(transfer->Reserve(unlinked, 1), QList<vls::TextId>{TextNoOrderLink});
  EXPECT_EQ(OrderValue(t.id_zakaz_d, "nsatzak").toInt(), 1);
  EXPECT_EQ(transfer->Reserve(t, 1), QList<vls::TextId>{});
  EXPECT_DOUBLE_EQ(db().scalar("select Lrezerv from speccomp").toDouble(), 2);  // works: the need only
  // A second press with the stale row (another workstation reserved it) changes nothing.
  db().exec("update speccomp set Lrezerv=0");
  EXPECT_EQ(transfer->Reserve(t, 1), QList<vls::TextId>{});
  EXPECT_DOUBLE_EQ(db().scalar("select Lrezerv from speccomp").toDouble(), 0);
}

// The window runs each command inside the order list's transaction. A
// command that finds nothing to do (a store without its client row, a
// transfer another workstation reserved or shipped meanwhile) writes nothing
// and leaves that transaction whole: what the action wrote before it stays.
TEST_P(TransferTest, ACommandThatFindsNothingToDoLeavesTheOuterTransactionWhole) {
  const int roll = Batch(1, 2, 40, 1, {{"id_faktura", 7}, {"id_color", 8}});
  const TransferRow open = NewTransfer(1);
  Need(open, 1, 25, {{"id_fakt", 7}, {"id_col", 8}});
  ASSERT_EQ(transfer->Reserve(open, 1), QList<vls::TextId>{});
  // `open` keeps step 1 and `reserved` has step 3. The cases below use them as the outdated rows
  // that a window would still hold.
  const TransferRow reserved = Current(open.id_index);
  ASSERT_EQ(reserved.nsatzak, 3);
  const struct {
    const char* what;
    int storedStep;  // the transfer order's step as the other workstation left it
    std::function<void()> command;
  } cases[] = {
      {"creating for a client no store stands for", 3, [&] { EXPECT_EQ(transfer->Create(999), 0); }},
      {"reserving a transfer reserved meanwhile", 3,
       [&] { EXPECT_EQ(transfer->Reserve(open, 1), QList<vls::TextId>{}); }},
      {"shipping a transfer shipped meanwhile", 5, [&] { EXPECT_EQ(transfer->Ship(reserved, 3), std::nullopt); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stored step is set before the outer transaction begins, so it disagrees with the row the
    // command is given, as after a change made elsewhere.
    db().exec("update zakaz set nsatzak=? where id_zakaz=?", {c.storedStep, open.id_zakaz_d});
    const QString mark = QString::fromLatin1(c.what);
    {
      vls::Transaction outer(db());
      // This stands for the action's earlier write. The text differs from case to case, so a value
      // left by the previous case cannot pass for this one.
      db().exec("update sclad set namesclad=? where id_sclad=2", {mark});
      c.command();
      // A command that rolled back its own inner transaction would show here as a failing commit,
      // or below as a lost store name.
      EXPECT_NO_THROW(outer.commit());
    }
    EXPECT_EQ(db().scalar("select namesclad from sclad where id_sclad=2").toString(), mark);
    EXPECT_EQ(OrderValue(open.id_zakaz_d, "nsatzak").toInt(), c.storedStep);
    EXPECT_EQ(Int("select count(*) from components where id_sclad=3"), 0);
  }
  EXPECT_DOUBLE_EQ(Batchvalue(roll, "Lspisan"), 0);
}

TEST_P(TransferTest, ShippingMovesTheRollIntoTheReceivingStore) {
  // numord and sprice2 are set so that the arriving roll can be compared with them: the first must
  // be dropped, the second carried over.
  const int roll = Batch(1, 2, 40, 1, {{"id_faktura", 7}, {"id_color", 8}, {"numord", "R-1"}, {"sprice2", 3}});
  const TransferRow open = NewTransfer(1);
  Need(open, 1, 25, {{"id_fakt", 7}, {"id_col", 8}});
  // A position with no batch behind it. It is written off together with the film, but nothing
  // arrives for it: two positions change below and one batch appears.
  Need(open, 4, 1, {{"id_spec", 11}});
  ASSERT_EQ(transfer->Reserve(open, 1), QList<vls::TextId>{});
  EXPECT_DOUBLE_EQ(Batchvalue(roll, "LOst"), 15);
  const TransferRow reserved = Current(open.id_index);
  ASSERT_EQ(reserved.nsatzak, 3);
  ASSERT_EQ(transfer->Ship(reserved, 3), std::nullopt);
  // The sender's roll: the reservation became a write-off, the balance stays.
  EXPECT_DOUBLE_EQ(Batchvalue(roll, "LOst"), 15);
  EXPECT_DOUBLE_EQ(Batchvalue(roll, "Lspisan"), 25);
  EXPECT_DOUBLE_EQ(Batchvalue(roll, "Lprezerv"), 0);
  RowSet arrived = db().query("select * from components where id_sclad=3");
  ASSERT_EQ(arrived.recordCount(), 1);
  EXPECT_DOUBLE_EQ(arrived.asDouble("LAll"), 25);
  EXPECT_DOUBLE_EQ(arrived.asDouble("LOst"), 25);
  EXPECT_EQ(arrived.asInt("id_faktura"), 7);
  EXPECT_EQ(arrived.asInt("id_color"), 8);
  EXPECT_EQ(arrived.asInt("id_comp"), arrived.asInt("id_index"));  // addressable at once
  EXPECT_TRUE(arrived.value("numord").isNull());
  EXPECT_TRUE(arrived.value("namecomp").isNull());
  EXPECT_DOUBLE_EQ(arrived.asDouble("sprice2"), 3);
  // The arriving roll is dated by the day of shipping, not by the sender's datepost of 45001. This
  // decides its place in the oldest-first order of the receiving store.
  EXPECT_DOUBLE_EQ(arrived.asDouble("datepost"), vls::toDayNumber(clock.date()));
  EXPECT_EQ(Int("select count(*) from speccomp where Lspisan>0 and Lrezerv=0"), 2);
  EXPECT_EQ(OrderValue(open.id_zakaz_d, "nsatzak").toInt(), 5);
  // Shipping again with the stale row ships nothing.
  EXPECT_EQ(transfer->Ship(reserved, 3), std::nullopt);
  EXPECT_EQ(Int("select count(*) from components where id_sclad=3"), 1);
}

// Material sent to the other store and back again: each store holds what it
// held before, film and components alike.
TEST_P(TransferTest, ThereAndBackLeavesEveryStoreAsItWas) {
  const int article = Article(3, "Болт");
  struct Case {
    const char* name;
    int typecomp;
    QMap<QString, QVariant> batch, need;
  };
  const Case cases[] = {
      {"film", 1, {{"id_faktura", 7}, {"id_color", 8}}, {{"id_fakt", 7}, {"id_col", 8}}},
      {"components", 3, {{"id_compname", article}, {"edizmer", "шт"}}, {{"id_compnm", article}}},
  };
  for (const Case& c : cases) {
    // Takes the previous case's batches out of the count. Articles have status 5 and are not
    // touched, so the article made above the loop stays usable.
    db().exec("update components set status=1 where status=0");
    Batch(c.typecomp, 2, 40, 1, c.batch);
    auto held = [&](int store) {
      return db()
          .scalar("select sum(LOst) from components where status=0 and typecomp=? and id_sclad=?", {c.typecomp, store})
          .toDouble();
    };
    // An ASSERT in here leaves the lambda only; the test goes on with the balance checks after it.
    auto send = [&](int receivingClient, int from, int to) {
      const int spec = transfer->Create(receivingClient);
      TransferRow t = Current(spec);
      db().exec("update zakaz set nsatzak=1 where id_zakaz=?", {t.id_zakaz_d});
      const int position = Need(t, c.typecomp, 25, c.need);
      // Need always writes store 2, so the way back has to be set by hand.
      db().exec("update speccomp set id_sclad=? where id_index=?", {from, position});
      // The row is read again before each command, because Reserve and Ship look at the step it
      // carries.
      ASSERT_EQ(transfer->Reserve(Current(spec), 1), QList<vls::TextId>{}) << c.name;
      ASSERT_EQ(transfer->Ship(Current(spec), to), std::nullopt) << c.name;
    };
    // First trip: 40 - 25 leaves 15 here and 25 there. The way back empties store 3 and brings 25
    // to store 2 beside the remaining 15, which makes 40 again.
    send(502, 2, 3);
    EXPECT_DOUBLE_EQ(held(2), 15) << c.name;
    EXPECT_DOUBLE_EQ(held(3), 25) << c.name;
    send(501, 3, 2);
    EXPECT_DOUBLE_EQ(held(2), 40) << c.name;
    EXPECT_DOUBLE_EQ(held(3), 0) << c.name;
    EXPECT_EQ(Int("select count(*) from components where status=0 and LOst<0"), 0) << c.name;
  }
}

// The database refusing a row in the middle of reserving or shipping: the
// command reports the error and nothing of it stays, not the status, not a
// position, not a balance.
TEST_P(TransferTest, ARefusedRowHalfWayLeavesTheTransferAsItWas) {
  const int article = Article(3, "Болт");
  // A need of 8 takes 3 from this batch and 5 from the next. The second part needs a new row in
  // speccomp, so refusing inserts there stops Reserve after it has begun to write.
  Batch(3, 2, 3, 1, {{"id_compname", article}});
  Batch(3, 2, 10, 2, {{"id_compname", article}});
  struct Case {
    const char* name;
    int nsatzak;
    const char* table;
    std::function<void(const TransferRow&)> act;
  };
  const Case cases[] = {
      {"reserving, the second batch's line refused", 1, "speccomp",
       [&](const TransferRow& t) { transfer->Reserve(t, 1); }},
      {"shipping, the arriving batch refused", 3, "components", [&](const TransferRow& t) { transfer->Ship(t, 3); }},
  };
  for (const Case& c : cases) {
    const TransferRow t = NewTransfer(c.nsatzak);
    const int position = Need(t, 3, 8, {{"id_compnm", article}});
    if (c.nsatzak == 3) {
      // Reserved as the program reserves: on the older batch, whole.
      db().exec(
          "update speccomp set id_comp=(select min(id_comp) from components where typecomp=3 and status=0),"
          "Lrezerv=Lprezerv where id_index=?",
          {position});
      // The position was bound by plain SQL, so the batch's balance has to be brought in line
      // before the first snapshot is taken.
      balance->RecalcComponentBalance(Int("select min(id_comp) from components where typecomp=3 and status=0"));
    }
    // Puts the balances of every batch, every position and the order's step into one string.
    // Sorting by id_index keeps the texts comparable before and after the command.
    auto state = [&] {
      QStringList rows;
      for (RowSet r = db().query("select id_comp,LOst,Lprezerv,Lspisan,status from components order by id_index");
           !r.eof(); r.next())
        rows << r.asString("id_comp") + "/" + r.asString("LOst") + "/" + r.asString("Lprezerv") + "/" +
                    r.asString("Lspisan") + "/" + r.asString("status");
      for (RowSet r =
               db().query("select id_comp,Lrezerv,Lprezerv,Lspisan,status,datespis from speccomp order by id_index");
           !r.eof(); r.next())
        rows << r.asString("id_comp") + "/" + r.asString("Lrezerv") + "/" + r.asString("Lprezerv") + "/" +
                    r.asString("Lspisan") + "/" + r.asString("status") + "/" + r.asString("datespis");
      rows << OrderValue(t.id_zakaz_d, "nsatzak").toString();
      return rows.join(' ');
    };
    const QString before = state();
    // Inserts into this table fail from here on, so everything the case needs has to be written
    // before. They must be allowed again before the next case adds its rows.
    vls::test::RefuseInserts(db(), c.table, "refused");
    EXPECT_THROW(c.act(Current(t.id_index)), vls::DatabaseError) << c.name;
    vls::test::AllowInserts(db(), c.table);
    EXPECT_EQ(state(), before) << c.name;
    // Retires this case's position so that it does not weigh on the batches in the next case.
    db().exec("update speccomp set status=1 where id_zakaz=?", {t.id_zakaz_d});
    db().exec("update components set status=1 where id_sclad=3");
  }
}

TEST_P(TransferTest, ShippingSkipsPositionsWithoutBatchOrQuantity) {
  const int article = Article(3, "Болт");
  Batch(3, 2, 10, 1, {{"id_compname", article}});
  const TransferRow t = NewTransfer(1);
  // 14 against a batch of 10: after reserving, one row holds 10 with a batch and a second row
  // holds 4 without one.
  Need(t, 3, 14, {{"id_compnm", article}});
  ASSERT_EQ(transfer->Reserve(t, 1), QList<vls::TextId>{TextComponentsShort});
  ASSERT_EQ(transfer->Ship(Current(t.id_index), 3), std::nullopt);
  RowSet arrived = db().query("select LAll,namecomp,id_compname from components where id_sclad=3");
  ASSERT_EQ(arrived.recordCount(), 1);  // the remainder row without a batch brings nothing
  EXPECT_DOUBLE_EQ(arrived.asDouble("LAll"), 10);
  // The sending batch was inserted without a name. The arriving one gets the article's name,
  // whereas film in the shipping test arrives with none.
  EXPECT_EQ(arrived.asString("namecomp"), "Болт");
  EXPECT_EQ(arrived.asInt("id_compname"), article);
}

TEST_P(TransferTest, EditingOnlyWhileOpen) {
  const TransferRow t = NewTransfer(1);
  Need(t, 3, 2, {{"edizm", "шт"}});
  TransferPosition p = transfer->Positions(t.id_zakaz).first();
  EXPECT_EQ(transfer->EditPosition(t, p, 2.35, 450, QString(), 3), std::nullopt);
  EXPECT_DOUBLE_EQ(db().scalar("select Lprezerv from speccomp").toDouble(), 2.35);
  // The empty text replaces the unit the position had and is stored as null, not as an empty
  // string.
  EXPECT_TRUE(db().scalar("select edizm from speccomp").isNull());
  EXPECT_EQ(Int("select id_sclad from speccomp"), 3);
  // Here the row says reserved while the database still says open; further down it is the other
  // way round. Either one is enough to refuse the edit.
  TransferRow reserved = t;
  reserved.nsatzak = 3;
  EXPECT_EQ(transfer->EditPosition(reserved, p, 9, 9, "м", 2), TextNoEditing);
  EXPECT_DOUBLE_EQ(db().scalar("select Lprezerv from speccomp").toDouble(), 2.35);
  // The list read before the transfer was reserved (on another workstation):
  // the stored status refuses the edit all the same.
  db().exec("update zakaz set nsatzak=3 where id_zakaz=?", {t.id_zakaz_d});
  EXPECT_EQ(transfer->EditPosition(t, p, 9, 9, "м", 2), TextNoEditing);
  EXPECT_DOUBLE_EQ(db().scalar("select Lprezerv from speccomp").toDouble(), 2.35);
}

// A position of a transfer shipped since the list was read: its material is
// in the receiving store, so the sending batch does not get it back.
TEST_P(TransferTest, APositionOfAShippedTransferIsNotGivenBack) {
  const int article = Article(3, "Болт");
  const int bolts = Batch(3, 2, 10, 1, {{"id_compname", article}});
  const TransferRow t = NewTransfer(1);
  const int position = Need(t, 3, 4, {{"id_compnm", article}});
  ASSERT_EQ(transfer->Reserve(t, 1), QList<vls::TextId>{});
  ASSERT_EQ(transfer->Ship(Current(t.id_index), 3), std::nullopt);
  ASSERT_DOUBLE_EQ(Batchvalue(bolts, "LOst"), 6);
  EXPECT_EQ(transfer->DeletePosition(position), TextNoEditing);
  EXPECT_EQ(Int("select status from speccomp where id_index=?", {position}), 0);
  EXPECT_DOUBLE_EQ(Batchvalue(bolts, "LOst"), 6);
  // An open transfer's position goes, and its batch gets its quantity back.
  const TransferRow open = NewTransfer(1);
  const int taken = Need(open, 3, 3, {{"id_compnm", article}});
  // Binds the position by hand without reserving the whole transfer, so the order stays at step 1.
  // The recalculation after it takes the 3 off the batch.
  db().exec("update speccomp set id_comp=?,Lrezerv=3 where id_index=?", {bolts, taken});
  balance->RecalcComponentBalance(bolts);
  // 10 minus the 4 shipped and the 3 reserved. Deleting the position returns the 3, and the
  // shipped 4 stay gone.
  ASSERT_DOUBLE_EQ(Batchvalue(bolts, "LOst"), 3);
  EXPECT_EQ(transfer->DeletePosition(taken), std::nullopt);
  EXPECT_DOUBLE_EQ(Batchvalue(bolts, "LOst"), 6);
}

TEST(TransferAmountTest, RoundsTheQuantityThenTheAmountHalfToEven) {
  // 2.125 lies exactly halfway and goes to the even 2.12, which gives 21.2; rounding up to 2.13
  // would give 21.3.
  EXPECT_DOUBLE_EQ(TransferAmount(2.125, 10), 21.2);
  // 2.344 becomes 2.34, and 2.34 * 10.07 = 23.5638 is then rounded to one decimal.
  EXPECT_DOUBLE_EQ(TransferAmount(2.344, 10.07), 23.6);
}

// Two workstations ship one transfer at the same moment: the second waits for
// the first one's row lock and then finds the transfer shipped.
TEST_P(TransferTest, TwoConnectionsShipOnce) {
  if (!isPostgres()) GTEST_SKIP() << "the row lock race is the server's";
  const int roll = Batch(1, 2, 40, 1, {{"id_faktura", 7}, {"id_color", 8}});
  const TransferRow open = NewTransfer(1);
  Need(open, 1, 25, {{"id_fakt", 7}, {"id_col", 8}});
  ASSERT_EQ(transfer->Reserve(open, 1), QList<vls::TextId>{});
  const TransferRow reserved = Current(open.id_index);

  const vls::test::TestDatabaseTarget where = target();
  vls::Transaction first(db());
  ASSERT_EQ(transfer->Ship(reserved, 3), std::nullopt);  // inside an open transaction: the row stays locked
  // Qt ties a database connection to the thread that made it, so the second workstation opens its
  // own inside the thread. The captured locals stay valid because the thread is joined before the
  // test ends.
  std::thread second([&where, &reserved, this] {
    vls::Database other(vls::test::uniqueConnectionName("ship"));
    ASSERT_TRUE(vls::test::openTarget(other, where));
    vls::orders::OrdersContext otherCtx(other, settings);
    StockBalance otherBalance(other, 0);
    StoreTransfer(otherCtx, otherBalance, nullptr, TransferUnitText).Ship(reserved, 3);
  });
  // Gives the second thread time to reach the lock before the commit. If it comes later, it finds
  // the transfer already shipped and the counts below are the same.
  QThread::msleep(300);
  first.commit();
  // The counts must wait for the second Ship to finish, and destroying a thread that was not
  // joined would end the program.
  second.join();
  // Shipping twice would leave two batches in store 3.
  EXPECT_EQ(Int("select count(*) from components where id_sclad=3"), 1);
  EXPECT_DOUBLE_EQ(Batchvalue(roll, "Lspisan"), 25);
}

// Runs the TEST_P cases on the backends; the plain TEST for TransferAmount needs no database and
// is not part of this.
VLS_INSTANTIATE_BACKEND_TEST(TransferTest);

}  // namespace
