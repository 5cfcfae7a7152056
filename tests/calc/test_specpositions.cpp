// Positions taken from stock batches and the positions of technology links,
// on both backends.

#include "calc/specpositions.h"
#include "platform/daynumber.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/numbertext.h"

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::calc;

namespace {

// Checks how SpecPositions books material and work for an order as speccomp rows. A typical test
// seeds the price list and stock batches, calls AddComponentToSpec or AddLinkedComponents, and
// reads the written row and the batch balance back. AddComponentToSpec returns the key of the new
// row, or 0 when nothing was written, and a shortage of stock also leaves a message in the
// scripted prompt. The fixture's prompt and place are handed to every object that Positions
// builds, so a test sets them before calling it.
class SpecPositionsTest : public OrdersDbTest {
 protected:
  vls::ScriptedPrompt prompt;
  SpecPlace place;

  void SetUp() override {
    OrdersDbTest::SetUp();
    // Store 1 is the booking store; batches with another id_sclad serve only returns.
    place.id_sclad = 1;
    place.repcode = 77;
    // A fixed day lets the tests compare datespis exactly.
    place.today = QDate(2024, 3, 15);
  }

  SpecPositions Positions() { return SpecPositions(db(), prompt, vls::test::NumberText, place); }
  // A live batch of article `article`; returns its id_comp.
  int Batch(int id, int article, int store, double left, double delivered) {
    Insert(db(), "components", "id_index",
           {{"id_comp", id},
            {"typecomp", 3},
            {"status", 0},
            {"id_compname", article},
            {"id_sclad", store},
            {"LOst", left},
            {"Lall", left},
            {"datepost", delivered}});
    return id;
  }
  // Writes a price list entry, as opposed to a batch: no store, no quantity left and no
  // id_compname.
  void Entry(int id, int typecomp, const QString& unit, int status = 5) {
    Insert(db(), "components", "id_index",
           {{"id_comp", id}, {"typecomp", typecomp}, {"status", status}, {"edizmer", unit}, {"sprice", 10}});
  }
  vls::RowSet Row(int key) { return db().query("select * from speccomp where id_index=?", {key}); }
  double Left(int batch) {
    return db().scalar("select LOst from components where id_comp=? and status=0", {batch}).toDouble();
  }
};

// The new number is one above the highest id_spec of the order, but at least 10: 7 gives 10, 12
// gives 13.
TEST_P(SpecPositionsTest, NumbersStartAtTenAndFollowTheHighestOfTheOrder) {
  const int order = AddOrder({{"nsatzak", 1}});
  const int other = AddOrder({{"nsatzak", 1}});
  Entry(50, 4, "шт", 0);
  SpecPositions positions = Positions();
  struct Case {
    const char* name;
    int existing;  // id_spec of a position already there, 0 for none
    int existingStatus;
    int expected;
  };
  const Case cases[] = {
      {"empty order", 0, 0, 10},
      {"automatic numbers only", 7, 0, 10},
      {"after a hand-added one", 12, 0, 13},
      {"a deleted position counts", 20, 1, 21},
  };
  for (const Case& c : cases) {
    db().exec("delete from speccomp");
    // A position of another order with a higher number. If it counted, every case would give 41.
    Insert(db(), "speccomp", "id_index", {{"id_zakaz", other}, {"id_spec", 40}, {"status", 0}});
    if (c.existing > 0)
      Insert(db(), "speccomp", "id_index",
             {{"id_zakaz", order}, {"id_spec", c.existing}, {"status", c.existingStatus}});
    // The arguments are type, production status, quantity, price, id_compnm, id_comp, the order's
    // server number, its local key, unit, canupdate and numcomp.
    const int key = positions.AddComponentToSpec(4, 1, 1, 5, 50, 0, 0, order, "шт", 1, 0);
    ASSERT_GT(key, 0) << c.name;
    EXPECT_EQ(Row(key).asInt("id_spec"), c.expected) << c.name;
  }
}

TEST_P(SpecPositionsTest, ComponentIsBookedByTheProductionStatus) {
  const int order = AddOrder({{"nsatzak", 1}, {"id_server", 900}});
  struct Case {
    const char* name;
    // Below 3 the need is only noted as reserved, without batch or date. At 3 it is reserved in a
    // batch, and from 4 on it is written off.
    int nsatzak;
    // A return is booked as used with status 3, even at production status 1, and goes to the batch
    // delivered first in any store.
    bool returned;
    int article;
    double need;
    // 0 means no batch was picked. A picked batch is used only if it lies in the booking store:
    // 103 is in store 2, so 101 is taken instead.
    int pickedBatch;
    // expected
    int batch;  // 0: no batch, the caller's id_comp stays
    // reserved is compared with Lrezerv, used with both Lisp and Lspisan.
    double reserved, used;
    int status;
    bool dated;
    const char* message;  // refusal text, "" for none
  };
  // Batches of article 30: store 1 delivered first with 9.95 left, store 1 with
  // 30, store 2 with 100; article 31: two of 6 in store 1.
  const Case cases[] = {
      {"needed only below 3", 2, false, 30, 10, 5, 0, 10, 0, 0, false, ""},
      {"written off at 4 from the oldest within 0.1", 4, false, 30, 10, 0, 101, 0, 10, 0, true, ""},
      {"reserved at 3 in the batch picked", 3, false, 30, 5, 102, 102, 5, 0, 0, true, ""},
      {"a picked batch of another store gives way to the store's", 3, false, 30, 5, 103, 101, 5, 0, 0, true, ""},
      {"never split over batches", 4, false, 31, 10, 0, -1, 0, 0, 0, false, "1486"},
      {"short at 5", 5, false, 30, 31, 0, -1, 0, 0, 0, false, "1486"},
      {"a return goes to the oldest batch of any store", 1, true, 30, 2, 0, 103, 0, 2, 3, true, ""},
  };
  for (const Case& c : cases) {
    db().exec("delete from components");
    db().exec("delete from speccomp");
    // Holds 9.95 for a need of 10. The gap of 0.05 is within the 0.1 allowed, so this oldest batch
    // still serves.
    Batch(101, 30, 1, 9.95, 45000);
    Batch(102, 30, 1, 30, 45001);
    // The oldest delivery, but in store 2. An ordinary booking that landed here would show that
    // the store was ignored.
    Batch(103, 30, 2, 100, 44000);
    // Together with the next batch there are 12 for a need of 10, yet neither has enough alone, so
    // the booking is refused.
    Batch(104, 31, 1, 6, 45000);
    Batch(105, 31, 1, 6, 45001);
    place.returnBooking = c.returned;
    SpecPositions positions = Positions();
    // A fresh prompt drops the messages of the previous case, so the text checks see this case
    // only.
    prompt = vls::ScriptedPrompt();
    const int article = c.article;
    const int key =
        positions.AddComponentToSpec(3, c.nsatzak, c.need, 12.5, article, c.pickedBatch, 900, order, "шт", 1, 0);
    if (c.batch < 0) {
      // A refusal returns 0, shows exactly one message and writes no row.
      EXPECT_EQ(key, 0) << c.name;
      EXPECT_EQ(prompt.texts(), QList<QString>{c.message}) << c.name;
      EXPECT_EQ(Int("select count(*) from speccomp"), 0) << c.name;
      continue;
    }
    ASSERT_GT(key, 0) << c.name;
    EXPECT_TRUE(prompt.texts().isEmpty()) << c.name;
    const vls::RowSet row = Row(key);
    EXPECT_EQ(row.asInt("id_comp"), c.batch == 0 ? c.pickedBatch : c.batch) << c.name;
    EXPECT_EQ(row.asInt("id_compnm"), article) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("Lprezerv"), c.need) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("Lrezerv"), c.reserved) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("Lisp"), c.used) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("Lspisan"), c.used) << c.name;
    EXPECT_EQ(row.asInt("status"), c.status) << c.name;
    // The row stores the booking store, also for the return that went to batch 103 of store 2.
    EXPECT_EQ(row.asInt("id_sclad"), 1) << c.name;
    EXPECT_EQ(row.asInt("id_servzak"), 900) << c.name;
    EXPECT_EQ(row.asInt("canupdate"), 1) << c.name;
    EXPECT_EQ(row.asString("edizm"), "шт") << c.name;
    EXPECT_EQ(row.isNull("datespis"), !c.dated) << c.name;
    if (c.dated) {
      EXPECT_DOUBLE_EQ(row.asDouble("datespis"), vls::toDayNumber(QDate(2024, 3, 15))) << c.name;
    }
    // Stamped for upload.
    EXPECT_EQ(row.asInt("id_specdb"), key) << c.name;
    EXPECT_EQ(row.asInt("repcode"), 77) << c.name;
  }
  // The balance of the batch that gave the material follows at once.
  db().exec("delete from speccomp");
  // The last case left this set, which would turn the next booking into a return to batch 103.
  place.returnBooking = false;
  Positions().AddComponentToSpec(3, 4, 10, 1, 30, 0, 0, order, "", 1, 0);
  // 9.95 - 10: the allowed shortfall shows as a small negative balance.
  EXPECT_NEAR(Left(101), -0.05, 1e-9);
  EXPECT_DOUBLE_EQ(Left(102), 30);
}

TEST_P(SpecPositionsTest, WorksAndMaterialsTakeNoBatch) {
  const int order = AddOrder({{"nsatzak", 1}});
  Entry(60, 4, "шт", 0);
  Entry(61, 9, "м", 0);
  // A batch that carries the id of work 60. Its balance must still be 100 at the end, since works
  // do not draw on stock.
  Batch(101, 60, 1, 100, 45000);
  SpecPositions positions = Positions();
  struct Case {
    const char* name;
    int typecomp, nsatzak, id_compnm, id_comp;
    const char* unit;
    // expected
    bool inserted;
    // Works store their id_compnm here: 61 although 7 was passed. Material keeps the id_comp it
    // was given, 44.
    int storedComp;
    // Works are reserved below 4 and written off from 4 on; material stays reserved even at 5.
    double reserved, used;
    bool hasStore;
  };
  const Case cases[] = {
      {"extra work below 4 is reserved", 4, 3, 60, 0, "шт", true, 60, 2, 0, false},
      {"extra work at 4 is written off", 4, 4, 60, 0, "шт", true, 60, 0, 2, false},
      {"mounting work at 5", 9, 5, 61, 7, "м", true, 61, 0, 2, false},
      {"work missing from the catalogue", 9, 1, 62, 0, "м", false, 0, 0, 0, false},
      {"material at 5 stays reserved", 11, 5, 70, 44, "null", true, 44, 2, 0, true},
      {"another type", 5, 1, 60, 0, "шт", false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const int key =
        positions.AddComponentToSpec(c.typecomp, c.nsatzak, 2, 15, c.id_compnm, c.id_comp, 0, order, c.unit, 1, 2);
    EXPECT_EQ(key > 0, c.inserted) << c.name;
    // A position that is not inserted gives no row to read. Unlike a shortage of stock it is
    // silent, as the empty prompt at the end shows.
    if (!c.inserted) continue;
    const vls::RowSet row = Row(key);
    EXPECT_EQ(row.asInt("typecomp"), c.typecomp) << c.name;
    EXPECT_EQ(row.asInt("id_comp"), c.storedComp) << c.name;
    EXPECT_EQ(row.asInt("id_compnm"), c.id_compnm) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("Lrezerv"), c.reserved) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("Lisp"), c.used) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("Lspisan"), c.used) << c.name;
    EXPECT_EQ(row.isNull("id_sclad"), !c.hasStore) << c.name;
    // Without a batch no date is set, not even when the work is written off.
    EXPECT_TRUE(row.isNull("datespis")) << c.name;
    EXPECT_EQ(row.asInt("numcomp"), 2) << c.name;
    EXPECT_DOUBLE_EQ(row.asDouble("sprice"), 15) << c.name;
  }
  // The unit "null" that catalogue readers hand on is no unit.
  EXPECT_EQ(Int("select count(*) from speccomp where typecomp=11 and edizm is null"), 1);
  EXPECT_TRUE(prompt.texts().isEmpty());
  EXPECT_DOUBLE_EQ(Left(101), 100);
}

TEST_P(SpecPositionsTest, LinkedEntriesFollowTheOwningPosition) {
  const int order = AddOrder({{"nsatzak", 4}, {"id_server", 910}, {"id_client", 0}});
  // Entry 80 owns the link (head 90); members: work 81 at 0.5 per unit rounded
  // to whole units, component 82 at 0.333 to two decimals, a missing entry 83,
  // and component 84 that stock cannot give.
  Entry(81, 4, "", 0);
  Entry(82, 3, "м", 5);
  Entry(84, 3, "шт", 5);
  // The batch is not refilled between the cases, so it has to cover them all: 1 + 2.33 + 0.33 =
  // 3.66 of 50.
  Batch(201, 82, 1, 50, 45000);
  // The head, status 6, names the owning entry in sprice. Members, status 7, point to the head's
  // id_comp through sprice3.
  Insert(db(), "components", "id_index", {{"id_comp", 90}, {"typecomp", 15}, {"status", 6}, {"sprice", 80}});
  // Each member is the entry, the quantity per unit and the number of decimals. The refused 84
  // comes before 82, so 82 is booked only if the loop goes on after a refusal.
  const QList<QList<double>> members = {{81, 0.5, 0}, {83, 1, 0}, {84, 1, 0}, {82, 0.333, 2}};
  for (const auto& m : members)
    Insert(db(), "components", "id_index",
           {{"typecomp", 15}, {"status", 7}, {"sprice3", 90}, {"sprice4", m[0]}, {"sprice", m[1]}, {"sprice1", m[2]}});
  const SpecOrder spec{order, 910, 4, 0};
  struct Case {
    double quantity;
    // 0 and -1 differ: a quantity that rounds to 0 still writes a position.
    double work, component;  // -1: no position
  };
  // Ties go to even: 1.5 gives 2, 3.5 gives 4 and 0.5 gives 0. For the component, 3 x 0.333 =
  // 0.999 gives 1 and 7 x 0.333 = 2.331 gives 2.33. A quantity of 0 or less adds nothing and shows
  // no message.
  const Case cases[] = {{3, 2, 1}, {7, 4, 2.33}, {1, 0, 0.33}, {0, -1, -1}, {-3, -1, -1}};
  for (const Case& c : cases) {
    db().exec("delete from speccomp");
    prompt = vls::ScriptedPrompt();
    Positions().AddLinkedComponents(spec, 80, 1, c.quantity);
    const QVariant work = db().scalar("select Lprezerv from speccomp where id_compnm=81");
    const QVariant component = db().scalar("select Lprezerv from speccomp where id_compnm=82");
    if (c.work < 0) {
      EXPECT_EQ(Int("select count(*) from speccomp"), 0) << c.quantity;
      EXPECT_TRUE(prompt.texts().isEmpty());
      continue;
    }
    EXPECT_NEAR(work.toDouble(), c.work, 1e-9) << c.quantity;
    EXPECT_NEAR(component.toDouble(), c.component, 1e-9) << c.quantity;
    // The member without stock is refused on its own; the others still come.
    EXPECT_EQ(prompt.texts(), QList<QString>{"1486"}) << c.quantity;
    EXPECT_EQ(Int("select count(*) from speccomp where id_compnm=82 and id_comp=201 and numcomp=1"), 1);
    EXPECT_EQ(Int("select count(*) from speccomp where id_compnm=81 and edizm is null and id_servzak=910"), 1);
    // Positions added in one call must each get their own number.
    EXPECT_EQ(Int("select count(distinct id_spec) from speccomp"), Int("select count(*) from speccomp"));
  }
  // No head for the entry: nothing.
  db().exec("delete from speccomp");
  // Entry 81 is a member of a link but owns none.
  Positions().AddLinkedComponents(spec, 81, 1, 5);
  EXPECT_EQ(Int("select count(*) from speccomp"), 0);
}

TEST_P(SpecPositionsTest, NothingOfARolledBackTransactionStays) {
  const int order = AddOrder({{"nsatzak", 4}});
  Entry(60, 3, "шт");
  Batch(101, 60, 1, 10, 45000);
  {
    // Never committed, so leaving the block rolls the booking back.
    vls::Transaction tx(db());
    ASSERT_GT(Positions().AddComponentToSpec(3, 4, 4, 1, 60, 0, 0, order, "шт", 1, 0), 0);
    // Inside the transaction the balance has already moved, 10 - 4 = 6, which shows that there is
    // something to undo.
    EXPECT_DOUBLE_EQ(Left(101), 6);
  }
  EXPECT_EQ(Int("select count(*) from speccomp"), 0);
  // The batch balance is undone along with the position, so the two cannot drift apart.
  EXPECT_DOUBLE_EQ(Left(101), 10);
}

VLS_INSTANTIATE_BACKEND_TEST(SpecPositionsTest);

}  // namespace
