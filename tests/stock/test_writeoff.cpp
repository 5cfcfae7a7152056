// The write-off tab's engine on both backends: the positions with their
// batch, store and names, "Принять" writing off and returning quantities
// with the balance rule, the batch list of a position and the move to
// another batch.

#include "catalog/datacatalog.h"
#include "stock/movements/writeoff.h"
#include "stock/stockbalance.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/qstring_print.h"

#include <functional>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::stock;

namespace {

class WriteOffTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    catalog.AddFactura(1, 7, 0, 320, 0, 0, 0, 0, QStringLiteral("Мат"));
    catalog.AddColor(1, 8, 0, 0, QStringLiteral("Белый"));
    balance = std::make_unique<StockBalance>(db(), 0);
    engine = std::make_unique<WriteOff>(db(), *balance, &catalog, StoreNames{{1, 2}, {"Главный", "Север"}},
                                        QStringLiteral("Нет"), QStringLiteral("гарпун"),
                                        [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); });
  }
  int StockBatch(int typecomp, int store, double all, QMap<QString, QVariant> more = {}) {
    more.insert("typecomp", typecomp);
    more.insert("status", 0);
    more.insert("LAll", all);
    more.insert("LOst", all);
    more.insert("id_sclad", store);
    const int id = Insert(db(), "components", "id_index", more);
    db().exec("update components set id_comp=id_index where id_index=?", {id});
    return id;
  }
  int WriteOffPosition(int order, int typecomp, int batch, QMap<QString, QVariant> more = {}) {
    more.insert("id_zakaz", order);
    more.insert("typecomp", typecomp);
    more.insert("status", more.value("status", 0));
    more.insert("id_comp", batch);
    more.insert("canupdate", 0);
    return Insert(db(), "speccomp", "id_index", more);
  }
  double BatchOst(int batch) { return db().scalar("select LOst from components where id_comp=?", {batch}).toDouble(); }

  CDataCatalog catalog;
  std::unique_ptr<StockBalance> balance;
  std::unique_ptr<WriteOff> engine;
};

TEST_P(WriteOffTest, PositionsShowBatchStoreAndName) {
  const int order = AddOrder({});
  const int roll = StockBatch(1, 2, 30, {{"numord", "R-7"}});
  const int article =
      Insert(db(), "components", "id_index", {{"typecomp", 3}, {"status", 5}, {"namecomp", "Багет"}, {"id_comp", 900}});
  Q_UNUSED(article);
  WriteOffPosition(order, 1, roll, {{"id_fakt", 7}, {"id_col", 8}, {"Lspisan", 4}, {"id_sclad", 2}, {"id_spec", 1}});
  WriteOffPosition(order, 1, 0, {{"id_fakt", 7}, {"id_col", 99}, {"id_spec", 2}});  // colour unknown
  WriteOffPosition(order, 2, 0, {{"id_compnm", 0}, {"id_spec", 3}});
  WriteOffPosition(order, 3, 0, {{"id_compnm", 900}, {"id_sclad", 5}, {"id_spec", 4}});
  WriteOffPosition(order, 3, 0, {{"id_compnm", 901}, {"id_spec", 5}});
  WriteOffPosition(order, 4, 0, {{"id_spec", 6}});                    // works hold no stock
  WriteOffPosition(order, 1, roll, {{"status", 1}, {"id_spec", 7}});  // deleted
  // A roll without a number shows its empty number; "Нет" is for no roll.
  const int unnumbered = StockBatch(1, 2, 30);
  WriteOffPosition(order, 1, unnumbered, {{"id_fakt", 7}, {"id_col", 8}, {"id_spec", 8}});
  WriteOffPosition(order, 1, 99999, {{"id_fakt", 7}, {"id_col", 8}, {"id_spec", 9}});
  const QList<WriteOffRow> rows = engine->Positions(order);
  ASSERT_EQ(rows.size(), 7);
  struct Expect {
    const char* name;
    const char* numpart;
    const char* store;
  };
  const Expect expected[] = {{"Мат (320)-Белый", "R-7", "Север"},
                             {"", "Нет", ""},
                             {"гарпун", "Нет", ""},
                             {"Багет", "Нет", ""},
                             {" ", "Нет", ""},
                             {"Мат (320)-Белый", "", ""},
                             {"Мат (320)-Белый", "Нет", ""}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(rows[i].namecomp, QString::fromUtf8(expected[i].name)) << i;
    EXPECT_EQ(rows[i].numpart, QString::fromUtf8(expected[i].numpart)) << i;
    EXPECT_EQ(rows[i].namesclad, QString::fromUtf8(expected[i].store)) << i;
  }
  EXPECT_DOUBLE_EQ(rows[0].Kol, 4);
}

TEST_P(WriteOffTest, AcceptWritesOffAndReturns) {
  const int order = AddOrder({});
  const int roll = StockBatch(1, 2, 30);
  WriteOffPosition(order, 1, roll, {{"Lspisan", 5}, {"Lisp", 5}});
  balance->RecalcComponentBalance(roll);
  ASSERT_DOUBLE_EQ(BatchOst(roll), 25);
  struct Case {
    const char* typed;
    bool written;
    double spisan, ost;
  };
  const Case cases[] = {
      {"5", false, 5, 25},                            // the same quantity changes nothing, not even canupdate
      {"12,5", true, 12, 18},                         // a comma ends the number: the edit's filter makes it a point
      {"12.5", true, 12.5, 17.5}, {"", true, 0, 30},  // an empty edit returns the whole write-off
      {"abc", false, 0, 30},
  };
  for (const Case& c : cases) {
    const WriteOffRow row = engine->Positions(order).first();
    EXPECT_EQ(engine->Accept(row, c.typed), c.written) << c.typed;
    EXPECT_DOUBLE_EQ(db().scalar("select Lspisan from speccomp").toDouble(), c.spisan) << c.typed;
    EXPECT_DOUBLE_EQ(db().scalar("select Lisp from speccomp").toDouble(), c.spisan) << c.typed;
    EXPECT_DOUBLE_EQ(BatchOst(roll), c.ost) << c.typed;
    if (!c.written && QString(c.typed) == "5") {
      EXPECT_EQ(Int("select canupdate from speccomp"), 0);
    }
  }
  // A position without a batch takes the quantity and no batch changes.
  const int loose = WriteOffPosition(AddOrder({}), 3, 0);
  WriteOffRow r;
  r.id_index = loose;
  EXPECT_TRUE(engine->Accept(r, "3"));
  EXPECT_DOUBLE_EQ(BatchOst(roll), 30);
}

TEST_P(WriteOffTest, BatchListAndMoveToAnotherBatch) {
  const int order = AddOrder({});
  const int a = StockBatch(1, 1, 10, {{"id_faktura", 7}, {"id_color", 8}, {"numord", "A"}, {"datepost", 45001}});
  const int b = StockBatch(1, 2, 8, {{"id_faktura", 7}, {"id_color", 8}, {"numord", "B"}, {"datepost", 45000}});
  StockBatch(1, 2, 0, {{"id_faktura", 7}, {"id_color", 8}, {"numord", "empty"}});
  StockBatch(2, 2, 5, {{"id_compname", 50}, {"numord", "H1"}});
  StockBatch(2, 1, 5, {{"id_compname", 51}, {"numord", "H2"}});
  WriteOffPosition(order, 1, a, {{"id_fakt", 7}, {"id_col", 8}, {"Lrezerv", 3}, {"id_sclad", 1}, {"id_spec", 1}});
  WriteOffPosition(order, 2, 0, {{"id_compnm", 0}, {"id_spec", 2}});
  balance->RecalcComponentBalance(a);
  const QList<WriteOffRow> rows = engine->Positions(order);
  const QList<WriteOffBatch> film = engine->Batches(rows[0]);
  ASSERT_EQ(film.size(), 2);  // oldest first, every store, never an empty one
  EXPECT_EQ(film[0].id_comp, b);
  EXPECT_EQ(film[0].text, "Север - [B] " + vls::fromDayNumber(45000).date().toString("dd.MM.yyyy") + " (8)");
  EXPECT_EQ(engine->Batches(rows[1]).size(), 2);  // a harpoon without article: every harpoon batch

  EXPECT_FALSE(engine->ChangeBatch(rows[0], a));
  EXPECT_FALSE(engine->ChangeBatch(rows[0], 4242));
  ASSERT_TRUE(engine->ChangeBatch(rows[0], b));
  EXPECT_EQ(Int("select id_sclad from speccomp where id_spec=1"), 2);  // takes the batch's store
  EXPECT_DOUBLE_EQ(BatchOst(a), 10);
  EXPECT_DOUBLE_EQ(BatchOst(b), 5);
}

// The tab's rows were read before the position moved to another batch (on
// another workstation, in the warehouse window): a write-off or a move made
// from them still recomputes the batch that holds the position now.
TEST_P(WriteOffTest, AStaleRowRecomputesTheBatchThatHoldsThePosition) {
  const int a = StockBatch(1, 1, 10, {{"id_faktura", 7}, {"id_color", 8}});
  const int b = StockBatch(1, 1, 10, {{"id_faktura", 7}, {"id_color", 8}});
  const int c = StockBatch(1, 1, 10, {{"id_faktura", 7}, {"id_color", 8}});
  struct Case {
    const char* name;
    std::function<void(const WriteOffRow&)> act;
    double a, b, c;
  };
  const Case cases[] = {
      {"written off", [&](const WriteOffRow& r) { EXPECT_TRUE(engine->Accept(r, "4")); }, 10, 6, 10},
      {"moved on", [&](const WriteOffRow& r) { EXPECT_TRUE(engine->ChangeBatch(r, c)); }, 10, 10, 7},
  };
  for (const Case& k : cases) {
    const int order = AddOrder({});
    WriteOffPosition(order, 1, a, {{"id_fakt", 7}, {"id_col", 8}, {"Lrezerv", 3}, {"id_sclad", 1}});
    const WriteOffRow stale = engine->Positions(order).first();
    ASSERT_TRUE(engine->ChangeBatch(engine->Positions(order).first(), b)) << k.name;
    k.act(stale);
    EXPECT_DOUBLE_EQ(BatchOst(a), k.a) << k.name;
    EXPECT_DOUBLE_EQ(BatchOst(b), k.b) << k.name;
    EXPECT_DOUBLE_EQ(BatchOst(c), k.c) << k.name;
    db().exec("update speccomp set status=1 where id_zakaz=?", {order});
    for (int batch : {a, b, c}) balance->RecalcComponentBalance(batch);
  }
}

// The batches a need is drawn from, oldest delivery first by the moment
// stored (a transfer's arrival, a receipt typed without a date), the same
// on both backends: a batch without a delivery date comes first, and two
// batches of one moment by their key.
TEST_P(WriteOffTest, BatchesComeOldestDeliveryFirstOnEveryBackend) {
  const auto at = [](int d, int h, int m, int s) {
    return vls::toDayNumber(QDateTime(QDate(2026, 12, d), QTime(h, m, s)));
  };
  struct Stored {
    const char* numord;
    QVariant datepost;
  };
  const Stored stored[] = {
      {"afternoon", at(31, 14, 37, 5)}, {"midnight", at(31, 0, 0, 0)},          {"undated", QVariant()},
      {"evening", at(30, 23, 59, 59)},  {"afternoon again", at(31, 14, 37, 5)},
  };
  for (const Stored& s : stored)
    StockBatch(1, 1, 10, {{"id_faktura", 7}, {"id_color", 8}, {"numord", s.numord}, {"datepost", s.datepost}});
  const int order = AddOrder({});
  WriteOffPosition(order, 1, 0, {{"id_fakt", 7}, {"id_col", 8}, {"id_spec", 1}});
  QStringList drawn;
  for (const WriteOffBatch& b : engine->Batches(engine->Positions(order).value(0)))
    drawn << b.text.section(u'[', 1).section(u']', 0, 0);
  EXPECT_EQ(drawn, (QStringList{"undated", "evening", "midnight", "afternoon", "afternoon again"}));
}

VLS_INSTANTIATE_BACKEND_TEST(WriteOffTest);

}  // namespace
