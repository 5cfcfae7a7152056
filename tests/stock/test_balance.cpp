// The balance rule on both backends: what live, returned and deleted
// positions contribute, the upload mark of each variant, the freeze setting,
// the order-wide recomputation and that a rolled-back change takes its
// balances with it.

#include "platform/transaction.h"
#include "stock/stockbalance.h"
#include "tests/orders/ordertestutil.h"

using orderstest::Insert;
using orderstest::OrdersDbTest;
using vls::stock::StockBalance;

namespace {

// Stores batches and positions as raw rows, runs one StockBalance operation on them and reads
// single columns back, so each expectation is about what was really written to the database. Batch
// returns the key that Position then uses to attach rows and Value uses to look the batch up. A
// batch starts with LOst already consistent for no positions, so a difference afterwards comes
// from the operation under test. Position writes only the speccomp row; balances move when a test
// calls StockBalance.
class BalanceTest : public OrdersDbTest {
 protected:
  // A live batch with these quantities; id_comp is its own key.
  int Batch(double all, double brak, double rezerv, int typecomp = 1) {
    const int id = Insert(db(), "components", "id_index",
                          {{"typecomp", typecomp},
                           {"status", 0},
                           {"LAll", all},
                           {"Lbrak", brak},
                           {"Lrezerv", rezerv},
                           {"LOst", all - brak - rezerv},
                           {"canupdate", 0}});
    db().exec("update components set id_comp=id_index where id_index=?", {id});
    return id;
  }
  // Four doubles in a row: need, used, written off, reserved. The compiler won't notice a swap, so
  // keep the order in step with the case table below.
  void Position(int batch, int status, double rezerv, double isp, double spisan, double prezerv, int order = 1,
                int typecomp = 1) {
    Insert(db(), "speccomp", "id_index",
           {{"id_comp", batch},
            {"id_zakaz", order},
            {"status", status},
            {"typecomp", typecomp},
            {"Lrezerv", rezerv},
            {"Lisp", isp},
            {"Lspisan", spisan},
            {"Lprezerv", prezerv}});
  }
  double Value(int batch, const char* column) {
    // A column name can't be bound as a parameter, so it is put into the text while the key is
    // bound. NULL and a missing row both read as 0 here.
    return db().scalar(QString("select %1 from components where id_comp=?").arg(column), {batch}).toDouble();
  }
};

TEST_P(BalanceTest, BatchFollowsItsPositions) {
  struct Pos {
    int status;
    double rezerv, isp, spisan, prezerv;
  };
  struct Case {
    const char* name;
    QList<Pos> positions;
    double prezerv, spisan, isp, ost;
  };
  // Batch LAll 100, Lbrak 3, Lrezerv 5 (92 free before positions). A
  // position reserves what it has not written off yet.
  const Case cases[] = {
      {"no positions", {}, 0, 0, 0, 92},
      {"reserved only", {{0, 20, 0, 0, 20}, {0, 5, 0, 0, 5}}, 25, 0, 0, 67},
      {"live positions", {{0, 20, 4, 6, 99}, {0, 5, 1, 0, 99}}, 19, 6, 5, 67},
      {"reserved then written off counts once", {{0, 3.72, 3.72, 3.72, 3.72}}, 0, 3.72, 3.72, 88.28},
      {"written off beyond the reserve", {{0, 2, 0, 5, 5}}, 0, 5, 0, 87},
      {"deleted ones never count", {{0, 20, 4, 6, 99}, {1, 50, 50, 50, 50}}, 14, 6, 4, 72},
      {"returned ones give their need back", {{0, 10, 0, 8, 0}, {3, 70, 70, 70, 2}}, 2, 6, -2, 84},
      {"only returned", {{3, 0, 0, 0, 4}}, 0, -4, -4, 96},
  };
  for (const Case& c : cases) {
    // A new batch for each case keeps earlier positions out of the sums, as the rows stay in the
    // table through the loop.
    const int batch = Batch(100, 3, 5);
    for (const Pos& p : c.positions) Position(batch, p.status, p.rezerv, p.isp, p.spisan, p.prezerv);
    StockBalance(db(), 0).UpdateComponentBalance(batch);
    EXPECT_DOUBLE_EQ(Value(batch, "Lprezerv"), c.prezerv) << c.name;
    EXPECT_DOUBLE_EQ(Value(batch, "Lspisan"), c.spisan) << c.name;
    EXPECT_DOUBLE_EQ(Value(batch, "Lisp"), c.isp) << c.name;
    EXPECT_DOUBLE_EQ(Value(batch, "LOst"), c.ost) << c.name;
    EXPECT_DOUBLE_EQ(Value(batch, "Lrezerv"), 5) << c.name;  // the safety stock is the warehouse's
  }
}

TEST_P(BalanceTest, OnlyUserCommandsMarkTheBatchForUpload) {
  const int a = Batch(10, 0, 0);
  const int b = Batch(10, 0, 0);
  Position(a, 0, 4, 0, 0, 4);
  Position(b, 0, 4, 0, 0, 4);
  StockBalance balance(db(), 0);
  balance.UpdateComponentBalance(a);
  balance.RecalcComponentBalance(b);
  EXPECT_EQ(Value(a, "canupdate"), 1);
  EXPECT_EQ(Value(b, "canupdate"), 0);
  // Shows that the unmarked variant did recompute (10-4), so the zero mark above isn't just a
  // skipped call.
  EXPECT_DOUBLE_EQ(Value(b, "LOst"), 6);
}

TEST_P(BalanceTest, FrozenStockKeepsEveryBalance) {
  const int batch = Batch(10, 0, 0);
  Position(batch, 0, 4, 0, 0, 4, 7);
  // The second constructor argument is the freeze setting. Without it the same position would
  // leave LOst 6 and Lprezerv 4.
  StockBalance frozen(db(), 1);
  frozen.UpdateComponentBalance(batch);
  frozen.RecalcComponentBalance(batch);
  frozen.RecalcOrderStock(7);
  EXPECT_DOUBLE_EQ(Value(batch, "LOst"), 10);
  EXPECT_DOUBLE_EQ(Value(batch, "Lprezerv"), 0);
}

TEST_P(BalanceTest, OrderRecomputationCoversFilmAndHarpoonOfAnyStatus) {
  const int film = Batch(50, 0, 0, 1);
  const int harpoon = Batch(50, 0, 0, 2);
  const int component = Batch(50, 0, 0, 3);
  Position(film, 1, 10, 0, 0, 10, 7, 1);  // deleted just now: its batch is repaired too
  Position(harpoon, 0, 10, 0, 0, 10, 7, 2);
  Position(component, 0, 10, 0, 0, 10, 7, 3);
  // Zero serves as a marker: a batch that gets recomputed shows its real balance again, one left
  // alone stays at 0.
  db().exec("update components set LOst=0");
  StockBalance(db(), 0).RecalcOrderStock(7);
  EXPECT_DOUBLE_EQ(Value(film, "LOst"), 50);
  EXPECT_DOUBLE_EQ(Value(harpoon, "LOst"), 40);
  EXPECT_DOUBLE_EQ(Value(component, "LOst"), 0);  // components are not this operation's
  EXPECT_EQ(Value(harpoon, "canupdate"), 0);
}

TEST_P(BalanceTest, DeletingAnOriginLeavesTheOthers) {
  for (int numcomp : {0, 1, 2})
    Insert(db(), "speccomp", "id_index", {{"id_zakaz", 7}, {"status", 0}, {"numcomp", numcomp}, {"id_spec", numcomp}});
  StockBalance balance(db(), 1);  // the freeze does not concern positions
  // The flag picks the origin: true deletes the numcomp 1 positions, false those with numcomp 2.
  // Rows with numcomp 0 survive both calls.
  balance.DeleteOrderSpec(7, true);
  EXPECT_EQ(Int("select status from speccomp where numcomp=1"), 1);
  EXPECT_EQ(Int("select canupdate from speccomp where numcomp=1"), 1);
  EXPECT_EQ(Int("select count(*) from speccomp where status=0"), 2);
  balance.DeleteOrderSpec(7, false);
  EXPECT_EQ(Int("select status from speccomp where numcomp=2"), 1);
  EXPECT_EQ(Int("select status from speccomp where numcomp=0"), 0);
}

TEST_P(BalanceTest, AnUndoneChangeTakesItsBalanceWithIt) {
  const int batch = Batch(10, 0, 0);
  {
    vls::Transaction tx(db());
    Position(batch, 0, 4, 0, 0, 4);
    StockBalance(db(), 0).UpdateComponentBalance(batch);
    // The balance was recomputed inside the same transaction, so both the position and the batch
    // update must vanish; a balance written outside it would leave LOst at 6.
    tx.rollback();
  }
  EXPECT_DOUBLE_EQ(Value(batch, "LOst"), 10);
  EXPECT_EQ(Int("select count(*) from speccomp"), 0);
}

}  // namespace

VLS_INSTANTIATE_BACKEND_TEST(BalanceTest);
