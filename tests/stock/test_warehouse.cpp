// The warehouse window's engine on both backends: the page statements with
// their store, written-off and search conditions, the store totals and
// remnant sums, and the batch commands (receiving with levelling and binding,
// editing, deleting, writing off and returning, the rest write-off, the
// recomputation and the serving of waiting positions).

#include "platform/prompt.h"
#include "platform/daynumber.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "stock/movements/writeoff.h"
#include "stock/quantitytext.h"
#include "stock/stockbalance.h"
#include "stock/warehouse/receiptinvoice.h"
#include "stock/warehouse/stockbaseworkbook.h"
#include "stock/warehouse/torg13import.h"
#include "stock/warehouse/warehousecommands.h"
#include "stock/warehouse/warehousepages.h"
#include "stock/warehouse/warehousestore.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/recordingdesktop.h"
#include "catalog/textids.h"
#include "calc/textids.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <optional>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using vls::PromptAnswer;
using vls::ScriptedPrompt;
using namespace vls::stock;

namespace {

// Units come back with their leading blank, while any other id comes back as "text N". The tests
// can therefore tell which message was shown by its number and do not depend on catalog wording. A
// test that expects "text 1656" breaks only if the command picks another id.
QString WarehouseTestText(vls::TextId id) {
  if (id == vls::txt::M) return QStringLiteral(" м");
  if (id == vls::txt::M2) return QStringLiteral(" м2");
  return QStringLiteral("text %1").arg(id.number());
}

// A page request with the fields a case names; the rest as a fresh window has them.
PageRequest Req(StockKind kind, bool receipts, int store = 0, bool writtenOff = false,
                PageSearch search = PageSearch::None, const QString& texture = {}, const QString& colour = {},
                const QString& text = {}) {
  // The braces fill PageRequest by position, so the order here must stay that of its fields. Store
  // 0 stands for all stores, which is why it is the default.
  return {kind, receipts, store, writtenOff, search, texture, colour, text};
}

// Fixture run once per database backend. Its helpers write rows straight into the tables and read
// single columns back, so a test can set up balances that the commands would not produce
// themselves and then check what a command makes of them.
class WarehouseTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    // The base set-up may already have failed or skipped the test. GoogleTest would still run the
    // rest of this method, and the inserts below would then work on a database that was never
    // prepared.
    if (HasFailure() || IsSkipped()) return;
    // The 320 is the width in centimetres, so a metre of this texture counts as 3.2 square metres
    // in the area checks. The apostrophe in the second texture's name is there for the search by
    // display name, which must treat it as plain text.
    Insert(db(), "faktura", "id_faktura", {{"id_server", 11}, {"name", "Мат"}, {"sfakt", 320}, {"status", 0}});
    Insert(db(), "faktura", "id_faktura", {{"id_server", 12}, {"name", "Глянец'"}, {"sfakt", 200}, {"status", 0}});
    Insert(db(), "mcolor", "id_color", {{"id_server", 21}, {"name", "Белый"}, {"status", 0}});
    Insert(db(), "mcolor", "id_color", {{"id_server", 22}, {"name", "Чёрный"}, {"status", 0}});
  }

  // A live batch whose id_comp is its own key.
  int Batch(QMap<QString, QVariant> columns) {
    // A named value is kept and a missing one becomes 0. Without this the column would be left to
    // its default, and conditions such as status=0 could pass the row by.
    columns.insert("status", columns.value("status", 0));
    columns.insert("canupdate", columns.value("canupdate", 0));
    // The default balance is what is received less defects and reservation: 30 with Lbrak 5 gives
    // 25. Lspisan and Lprezerv are not taken off, so a test that needs another balance has to name
    // LOst itself.
    if (!columns.contains("LOst"))
      columns.insert("LOst", columns.value("LAll").toDouble() - columns.value("Lbrak").toDouble() -
                                 columns.value("Lrezerv").toDouble());
    // The key is known only after the insert, so id_comp is set in a second statement. An id_comp
    // passed in the columns is overwritten by it.
    const int id = Insert(db(), "components", "id_index", columns);
    db().exec("update components set id_comp=id_index where id_index=?", {id});
    return id;
  }
  // Shorthand for a film roll of the first texture and colour in store 1. Its balance equals its
  // full length, since neither defects nor a reservation are named.
  int Roll(double all, int store = 1, int texture = 11, int colour = 21) {
    return Batch({{"typecomp", 1}, {"LAll", all}, {"id_faktura", texture}, {"id_color", colour}, {"id_sclad", store}});
  }
  // An order in production (nsatzak 3) whose id_server is its key.
  int ProductionOrder(int nsatzak = 3, int status = 0) {
    // Status and nsatzak can be varied to get an order whose positions must not be served. The
    // id_server is set to the key because Waiting writes the same number into both id_zakaz and
    // id_servzak.
    const int id = AddOrder({{"nsatzak", nsatzak}, {"status", status}, {"nik", "AB"}, {"numzak", 17}});
    db().exec("update zakaz set id_server=id_zakaz where id_zakaz=?", {id});
    return id;
  }
  // Builds an order position that waits for stock: id_comp 0 means no batch is bound yet. The need
  // goes into Lprezerv and, unless the caller names another Lrezerv, into that too. The order, the
  // type and Lprezerv overwrite what the caller passed, whereas status, id_comp, id_sclad and
  // Lrezerv are defaults the caller can replace.
  int Waiting(int order, int typecomp, double need, QMap<QString, QVariant> more = {}) {
    more.insert("id_zakaz", order);
    more.insert("id_servzak", order);
    more.insert("typecomp", typecomp);
    more.insert("Lprezerv", need);
    more.insert("Lrezerv", more.value("Lrezerv", need));
    more.insert("status", more.value("status", 0));
    more.insert("id_comp", more.value("id_comp", 0));
    more.insert("id_sclad", more.value("id_sclad", 1));
    return Insert(db(), "speccomp", "id_index", more);
  }
  double Value(int idIndex, const char* column) {
    return db().scalar(QString("select %1 from components where id_index=?").arg(column), {idIndex}).toDouble();
  }
  double PositionValue(int idIndex, const char* column) {
    return db().scalar(QString("select %1 from speccomp where id_index=?").arg(column), {idIndex}).toDouble();
  }
  // Each call builds a new Warehouse over the same database and the same prompt. Nothing carries
  // over between two commands except the stored rows and the recorded questions. The last argument
  // is the setting that one recomputation test passes as 1.
  Warehouse Commands() { return Warehouse(db(), prompt, WarehouseTestText, 0); }
  // Runs the page statement as the window would and returns one column in the order of the rows,
  // so a test can check the sorting as well as the selection. Grouped remnants pages have no batch
  // key to return, hence the choice of column.
  QList<int> Listed(const PageRequest& request, const char* key = "id_index") {
    const PageQuery q = BuildPageQuery(dialect(), request);
    vls::RowSet rows = db().query(q.sql, q.params);
    QList<int> ids;
    for (rows.first(); !rows.eof(); rows.next()) ids << rows.asInt(key);
    return ids;
  }

  // Shared by the commands of a test. Answers have to be queued before the command that asks, and
  // the recorded texts pile up over several commands until a test assigns a new ScriptedPrompt.
  ScriptedPrompt prompt;
};

// The totals show the hundredths the grids and the remnants report show
// (3.72 m written off is never "3.7").
TEST_P(WarehouseTest, TotalsShowTheStockListsHundredths) {
  Roll(50);
  Roll(30.26);
  Batch({{"typecomp", 2}, {"LAll", 50}, {"id_sclad", 1}});
  Batch({{"typecomp", 2}, {"LAll", 30.26}, {"id_sclad", 1}});
  // Film and harpoon hold the same lengths, 50 and 30.26, so one expected text serves both kinds:
  // 80.26 with its second decimal kept.
  for (StockKind kind : {StockKind::Film, StockKind::Harpoon}) {
    const PageQuery q = BuildPageQuery(dialect(), Req(kind, false, 1));
    const QStringList texts = TotalsTexts(kind, SumTotals(db(), kind, q.totals), " м", " м2");
    EXPECT_EQ(texts.value(0), "80.26 м");
  }
  // The remaining area of the rolls follows their remaining length (320 cm wide).
  const PageQuery film = BuildPageQuery(dialect(), Req(StockKind::Film, false, 1));
  // 80.26 m at a width of 3.2 m is 256.832, shown with two decimals as 256.83. Index 7 in the list
  // of texts is the remaining area.
  EXPECT_EQ(TotalsTexts(StockKind::Film, SumTotals(db(), StockKind::Film, film.totals), " м", " м2").value(7),
            "256.83 м2");
  // No batch in the store: zeros with their unit.
  const PageQuery empty = BuildPageQuery(dialect(), Req(StockKind::Film, false, 9));
  EXPECT_EQ(TotalsTexts(StockKind::Film, SumTotals(db(), StockKind::Film, empty.totals), " м", " м2").value(7), "0 м2");
}

// Overspend is Lspisan less Lisp, and its sign matters: 10 written off and 8 used gives 2, while 8
// written off and 10 used gives -2. The two batches belong to different articles, so neither sum
// can mix with the other. The last argument of SumRemnant is the store, where 0 takes in all of
// them.
TEST_P(WarehouseTest, OverspendIsWrittenOffLessUsed) {
  Batch({{"typecomp", 2}, {"LAll", 20}, {"Lspisan", 10}, {"Lisp", 8}, {"id_compname", 5}, {"id_sclad", 1}});
  Batch({{"typecomp", 2}, {"LAll", 20}, {"Lspisan", 8}, {"Lisp", 10}, {"id_compname", 6}, {"id_sclad", 1}});
  EXPECT_DOUBLE_EQ(SumRemnant(db(), StockKind::Harpoon, 5, 0, 0).overspend(), 2);
  EXPECT_DOUBLE_EQ(SumRemnant(db(), StockKind::Harpoon, 6, 0, 0).overspend(), -2);
  EXPECT_DOUBLE_EQ(SumRemnant(db(), StockKind::Harpoon, 6, 0, 2).all, 0);  // another store
}

// Two live rolls of one texture and colour add up: 30 + 20 = 50 received, 5 defective, and 25 + 20
// = 45 left. The third roll has status 2, so its 99 m must not show up in any of the four figures.
TEST_P(WarehouseTest, RemnantRowsSumTheirLiveRolls) {
  Batch({{"typecomp", 1}, {"LAll", 30}, {"Lbrak", 5}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 1}});
  Roll(20);
  Batch({{"typecomp", 1}, {"LAll", 99}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 1}, {"status", 2}});
  const RemnantBalances b = SumRemnant(db(), StockKind::Film, 11, 21, 0);
  EXPECT_DOUBLE_EQ(b.all, 50);
  EXPECT_DOUBLE_EQ(b.brak, 5);
  EXPECT_DOUBLE_EQ(b.ost, 45);
  EXPECT_DOUBLE_EQ(b.actual(), 45);
}

// Regression: a reservation that was written off stayed reserved, so the
// roll's remnant counted the same film twice and disagreed with its actual
// remnant. Every figure follows one balance after each step.
TEST_P(WarehouseTest, OneBalanceAfterReceiptReservationAndWriteOff) {
  // The steps build on each other and must run in this order. The receipt binds the position, the
  // write-off moves its 3.72 m from reserved to written off, and the later steps move it back. The
  // balance stays at 96.28 throughout because the film leaves the free length once, whichever of
  // the two columns holds it.
  const int order = ProductionOrder();
  const int position = Waiting(order, 1, 3.72, {{"id_fakt", 11}, {"id_col", 21}, {"id_zakaz", order}});
  struct Step {
    const char* name;
    std::function<void()> act;
    double ost, onOrder, writtenOff;
  };
  // Filled by the first step and read by the checks of all steps. The lambdas capture it by
  // reference, so it has to be declared before the table of steps.
  std::optional<qint64> roll;
  StockBalance rule(db(), 0);
  WriteOff writeOff(db(), rule, nullptr, {}, "Нет", "гарпун", {});
  // The text given to Accept is the new written-off length, not a difference. Going from "3.72" to
  // "1.72" gives 2 m back to the order, so the position then has 2 reserved and 1.72 written off,
  // and "0" restores the state after the receipt.
  const Step steps[] = {
      {"received 100 m, the waiting position bound",
       [&] {
         prompt.answer(PromptAnswer::Yes);
         BatchInput in;
         in.texture = 11;
         in.colour = 21;
         in.all = "100";
         roll = Commands().AddBatch({StockKind::Film, true, 0}, in, 1, QDate(2024, 3, 15));
       },
       96.28, 3.72, 0},
      {"written off on the write-off tab",
       [&] { ASSERT_TRUE(writeOff.Accept(writeOff.Positions(order).value(0), "3.72")); }, 96.28, 0, 3.72},
      {"half of it given back", [&] { ASSERT_TRUE(writeOff.Accept(writeOff.Positions(order).value(0), "1.72")); },
       96.28, 2, 1.72},
      {"the rest given back: the roll as the receipt left it",
       [&] { ASSERT_TRUE(writeOff.Accept(writeOff.Positions(order).value(0), "0")); }, 96.28, 3.72, 0},
  };
  for (const Step& step : steps) {
    // An ASSERT inside a step's lambda leaves only that lambda. The failure is recorded, but the
    // loop carries on with the checks below, which may then fail as a consequence.
    step.act();
    // Stops the test before the optional is dereferenced in case the receipt stored nothing.
    ASSERT_TRUE(roll) << step.name;
    EXPECT_EQ(PositionValue(position, "id_comp"), *roll) << step.name;
    EXPECT_NEAR(Value(int(*roll), "LOst"), step.ost, 1e-9) << step.name;
    // The same figures are read in three ways: from the batch row, from the remnant sum and from
    // the page totals. A change that updates one calculation and not the others makes them
    // disagree here.
    const RemnantBalances row = SumRemnant(db(), StockKind::Film, 11, 21, 0);
    EXPECT_NEAR(row.ost, step.ost, 1e-9) << step.name;
    EXPECT_NEAR(row.prezerv, step.onOrder, 1e-9) << step.name;
    EXPECT_NEAR(row.spisan, step.writtenOff, 1e-9) << step.name;
    // What is physically left: 100 less what was written off.
    EXPECT_NEAR(row.actual(), 100 - step.writtenOff, 1e-9) << step.name;
    const PageQuery page = BuildPageQuery(dialect(), Req(StockKind::Film, false, 1));
    const QStringList totals = TotalsTexts(StockKind::Film, SumTotals(db(), StockKind::Film, page.totals), " м", " м2");
    // The totals are addressed by position: 3 is the reserved length, 5 the written-off length, 6
    // the balance and 7 its area. Inserting a text into the list shifts these indexes.
    EXPECT_EQ(totals.value(3), vls::stock::QuantityText(step.onOrder) + " м") << step.name;
    EXPECT_EQ(totals.value(5), vls::stock::QuantityText(step.writtenOff) + " м") << step.name;
    EXPECT_EQ(totals.value(6), vls::stock::QuantityText(step.ost) + " м") << step.name;
    EXPECT_EQ(totals.value(7), vls::stock::QuantityText(step.ost * 3.2) + " м2") << step.name;
  }
}

// The batches differ so that one condition separates them: texture, colour, store, status, number
// or date. Among the remnants they give two rows, one for each live roll's texture and colour. The
// written-off roll has a third combination, which must not appear.
TEST_P(WarehouseTest, PagesFollowStoreToggleAndSearches) {
  const int a = Batch({{"typecomp", 1},
                       {"LAll", 1},
                       {"id_faktura", 11},
                       {"id_color", 21},
                       {"id_sclad", 1},
                       {"numord", "12-A"},
                       {"datepost", vls::toDayNumber(QDate(2024, 3, 5))}});
  const int b = Batch(
      {{"typecomp", 1}, {"LAll", 1}, {"id_faktura", 12}, {"id_color", 22}, {"id_sclad", 2}, {"numord", "O'Neil"}});
  // Its number 120 also begins with "12", so the number search would list this roll next to the
  // first one if the search dropped the status condition. It is also the sole roll with the first
  // texture and the second colour, which is why the combined search finds nothing live.
  const int c = Batch({{"typecomp", 1},
                       {"LAll", 1},
                       {"id_faktura", 11},
                       {"id_color", 22},
                       {"id_sclad", 1},
                       {"status", 2},
                       {"numord", "120"}});
  const int h = Batch({{"typecomp", 3},
                       {"LAll", 1},
                       {"id_sclad", 1},
                       {"namecomp", "Профиль стеновой"},
                       {"datepost", vls::toDayNumber(QDate(2023, 7, 1))}});
  struct Case {
    const char* name;
    PageRequest request;
    QList<int> expected;
  };
  // Blanks are kept in a number search, so " 12" finds nothing, but text made up of blanks alone
  // counts as no search. An incomplete date such as "05.03" does not filter either. The colour
  // search is narrowed by the texture box, while the texture search pays no heed to the colour
  // box.
  const Case cases[] = {
      {"all stores", Req(StockKind::Film, true, 0), {a, b}},
      {"one store", Req(StockKind::Film, true, 1), {a}},
      {"written off", Req(StockKind::Film, true, 1, true), {c}},
      {"number search", Req(StockKind::Film, true, 0, false, PageSearch::Number, {}, {}, "12"), {a}},
      {"number search keeps leading blanks",
       Req(StockKind::Film, true, 0, false, PageSearch::Number, {}, {}, " 12"),
       {}},
      {"a quote is searched as typed", Req(StockKind::Film, true, 0, false, PageSearch::Number, {}, {}, "O'N"), {b}},
      {"blank search shows all", Req(StockKind::Film, true, 0, false, PageSearch::Number, {}, {}, "  "), {a, b}},
      {"short date does not filter", Req(StockKind::Film, true, 0, false, PageSearch::Date, {}, {}, "05.03"), {a, b}},
      {"whole date", Req(StockKind::Film, true, 0, false, PageSearch::Date, {}, {}, "05.03.2024"), {a}},
      {"texture display name", Req(StockKind::Film, true, 0, false, PageSearch::Texture, "Глянец' (200)", {}, {}), {b}},
      {"colour alone", Req(StockKind::Film, true, 0, false, PageSearch::Colour, {}, "Чёр", {}), {b}},
      {"colour with texture", Req(StockKind::Film, true, 0, false, PageSearch::Colour, "Мат", "Чёр", {}), {}},
      {"texture ignores the colour box",
       Req(StockKind::Film, true, 0, false, PageSearch::Texture, "Мат", "Чёр", {}),
       {a}},
      {"component name anywhere", Req(StockKind::Component, true, 0, false, PageSearch::Name, {}, {}, "стен"), {h}},
      {"component year, all stores", Req(StockKind::Component, true, 0, false, PageSearch::Date, {}, {}, "2023"), {h}},
      {"component year, one store", Req(StockKind::Component, true, 1, false, PageSearch::Date, {}, {}, "2023"), {}},
  };
  for (const Case& k : cases) {
    QList<int> got = Listed(k.request);
    // This test is about which batches are listed, not their order, so the result is sorted by key
    // to match the expected lists, which follow the order of insertion.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, k.expected) << k.name;
  }
  // The remnants rows: one per texture and colour of the live rolls.
  EXPECT_EQ(Listed(Req(StockKind::Film, false, 0), "id_color").size(), 2);
}

TEST_P(WarehouseTest, HarpoonNameSearchNarrowsArticlesAndTotals) {
  // Status 5 marks an article, the entry a batch refers to through id_compname, as opposed to a
  // batch in stock. The remnants page is therefore checked by the article's key and not by the
  // batch's.
  const int article = Batch({{"typecomp", 2}, {"status", 5}, {"namecomp", "Гарпун ПВХ"}});
  Batch({{"typecomp", 2}, {"status", 5}, {"namecomp", "Вставка"}});
  Batch({{"typecomp", 2}, {"LAll", 7}, {"namecomp", "Гарпун ПВХ"}, {"id_sclad", 1}, {"id_compname", article}});
  Batch({{"typecomp", 2}, {"LAll", 5}, {"namecomp", "Вставка"}, {"id_sclad", 1}});
  const PageRequest request = Req(StockKind::Harpoon, false, 1, false, PageSearch::Name, {}, {}, "гарп");
  EXPECT_EQ(Listed(request, "id_comp"), QList<int>{article});
  const PageQuery q = BuildPageQuery(dialect(), request);
  // The totals must use the same search as the rows. If they ignored it, the sum would be 12, with
  // the 5 of the other article added. The search text is in lower case and still has to find the
  // capitalised name.
  EXPECT_DOUBLE_EQ(SumTotals(db(), StockKind::Harpoon, q.totals).all, 7);
}

// A new roll can make good the overdrafts of older rolls of the same kind. What it gives away is
// added to their received length and taken off its own, so the total received stays the same.
TEST_P(WarehouseTest, NewRollLevelsTheOverdraftsItCovers) {
  struct Case {
    PromptAnswer answer;
    double newAll;
    double levelled[3];
  };
  // With Yes, the 8 m cover the -3 and leave 5. The -10 is larger than that and is passed over
  // whole, then the -2 is covered and 3 are left. With No, the new roll keeps its 8 and the
  // overdrafts stay.
  const Case cases[] = {{PromptAnswer::Yes, 3, {0, -10, 0}}, {PromptAnswer::No, 8, {-3, -10, -2}}};
  for (const Case& k : cases) {
    db().exec("delete from components");
    int overdrawn[3];
    const double lost[] = {-3, -10, -2};
    // The rolls are stored with a balance of 10, which does not yet reflect the positions added
    // below. The command can find the overdrafts only if it recomputes these balances first.
    for (int i = 0; i < 3; ++i)
      overdrawn[i] =
          Batch({{"typecomp", 1}, {"LAll", 10}, {"LOst", 10}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 1}});
    // Positions overdraw the rolls; the command refreshes their balances first.
    const int order = ProductionOrder();
    // The reservation is 10 less the wanted balance: 13, 20 and 12 on rolls of 10 m give -3, -10
    // and -2.
    for (int i = 0; i < 3; ++i)
      Waiting(order, 1, 0, {{"id_comp", overdrawn[i]}, {"Lrezerv", 10 - lost[i]}, {"id_fakt", 11}, {"id_col", 21}});
    prompt = ScriptedPrompt();
    prompt.answer(k.answer);
    BatchInput in;
    in.texture = 11;
    in.colour = 21;
    in.all = "8";
    const auto key = Commands().AddBatch({StockKind::Film, true, 0}, in, 1, QDate(2024, 3, 15));
    ASSERT_TRUE(key.has_value());
    // A single question is expected, the one about levelling. The positions are already bound to
    // the old rolls, so there is nothing to bind to the new one and no second question.
    EXPECT_EQ(prompt.texts(), QList<QString>{"text 1656"});
    EXPECT_DOUBLE_EQ(Value(int(*key), "LAll"), k.newAll);
    EXPECT_DOUBLE_EQ(Value(int(*key), "LOst"), k.newAll);
    EXPECT_EQ(Value(int(*key), "id_comp"), *key);
    EXPECT_EQ(Value(int(*key), "canupdate"), 1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(Value(overdrawn[i], "LOst"), k.levelled[i]) << i;
      // Levelling raises the received length by as much as the balance rises: the first roll goes
      // from 10 to 13 when its -3 becomes 0. When the offer is declined the difference is 0 and
      // LAll stays 10.
      EXPECT_DOUBLE_EQ(Value(overdrawn[i], "LAll"), 10 + (k.levelled[i] - lost[i])) << i;
      // The mark is expected even for a declined offer and for the roll that was passed over,
      // because the refresh has already changed their balances from the stored 10.
      EXPECT_EQ(Value(overdrawn[i], "canupdate"), 1) << i;
    }
  }
}

// Answers every question Yes and notes how many batches were stored when it was asked.
class CountingPrompt : public ScriptedPrompt {
 public:
  // Keeps a reference, so the database has to outlive the prompt.
  explicit CountingPrompt(vls::Database& db) : m_db(db) {}
  // The count is taken at the moment of asking, which a plain scripted answer could not show. The
  // condition leaves out articles, since their status is 5. The base method is called so that
  // texts() still records the question, and its own answer is dropped in favour of m_answer.
  vls::PromptAnswer question(const QString& title, const QString& text, vls::PromptButtons buttons) override {
    storedWhenAsked << m_db.scalar("select count(*) from components where typecomp<4 and status=0").toInt();
    ScriptedPrompt::question(title, text, buttons);
    return m_answer;
  }
  // A test sets this to No to decline. It is returned for each question, with no queue to fill.
  vls::PromptAnswer m_answer = PromptAnswer::Yes;
  QList<int> storedWhenAsked;

 private:
  vls::Database& m_db;
};

// Positions are taken in order and bound whole as long as something is left before each one, so
// the last one bound may overdraw the batch. What stops the binding is a remainder of zero or
// less, not a need that does not fit.
TEST_P(WarehouseTest, NewBatchBindsWaitingPositionsInOrderWhileQuantityLasts) {
  struct Case {
    const char* name;
    const char* quantity;
    QList<double> needs;
    PromptAnswer answer;
    QList<bool> bound;
    double ost;  // the new batch's balance after the rule
  };
  // In the first case 8 - 4 leaves 4, the need of 6 is still bound and gives -2, and the 5 is not
  // reached. In the second case 10 - 4 - 6 is exactly 0, which also ends the binding.
  const Case cases[] = {
      {"the second taken whole although only 4 is left", "8", {4, 6, 5}, PromptAnswer::Yes, {true, true, false}, -2},
      {"stops once nothing is left", "10", {4, 6, 5}, PromptAnswer::Yes, {true, true, false}, 0},
      {"a first need larger than the batch", "3", {4, 6}, PromptAnswer::Yes, {true, false}, -1},
      {"all fit", "20", {4, 6, 5}, PromptAnswer::Yes, {true, true, true}, 5},
      {"declined", "8", {4, 6, 5}, PromptAnswer::No, {false, false, false}, 8},
  };
  for (const Case& k : cases) {
    db().exec("delete from speccomp");
    db().exec("delete from components");
    const int order = ProductionOrder();
    // An order at stage 2 is not in production yet. Its position matches the batch in article and
    // store, so the stage alone must keep it from being bound.
    const int early = ProductionOrder(2);
    QList<int> positions;
    for (double need : k.needs) positions << Waiting(order, 3, need, {{"id_compnm", 40}});
    const int notInProduction = Waiting(early, 3, 1, {{"id_compnm", 40}});
    // This one belongs to an order in production but waits in store 2, while the batch is received
    // into store 1.
    const int otherStore = Waiting(order, 3, 1, {{"id_compnm", 40}, {"id_sclad", 2}});
    CountingPrompt asked(db());
    asked.m_answer = k.answer;
    BatchInput in;
    in.article = 40;
    in.articleName = "Профиль";
    in.all = k.quantity;
    // Built directly instead of through Commands(), because the questions must go to the counting
    // prompt.
    const auto key = Warehouse(db(), asked, WarehouseTestText, 0)
                         .AddBatch({StockKind::Component, true, 0}, in, 1, QDate(2024, 3, 15));
    ASSERT_TRUE(key) << k.name;
    // The question comes once the new batch is stored.
    EXPECT_EQ(asked.texts(), QList<QString>{"text 1659"}) << k.name;
    EXPECT_EQ(asked.storedWhenAsked, QList<int>{1}) << k.name;
    for (int i = 0; i < positions.size(); ++i) {
      EXPECT_EQ(PositionValue(positions[i], "id_comp"), k.bound[i] ? *key : 0) << k.name << " " << i;
      if (k.bound[i]) {
        // A bound position takes the day passed to AddBatch as its datespis and is marked as
        // changed.
        EXPECT_DOUBLE_EQ(PositionValue(positions[i], "datespis"), vls::toDayNumber(QDate(2024, 3, 15))) << k.name;
        EXPECT_EQ(PositionValue(positions[i], "canupdate"), 1) << k.name;
      }
    }
    EXPECT_EQ(PositionValue(notInProduction, "id_comp"), 0) << k.name;
    EXPECT_EQ(PositionValue(otherStore, "id_comp"), 0) << k.name;
    EXPECT_DOUBLE_EQ(Value(int(*key), "LOst"), k.ost) << k.name;
    // The catalog text of the unit starts with a blank, but the stored unit must not.
    EXPECT_EQ(Text("select edizmer from components where id_index=?", {*key}), "м") << k.name;
  }
}

TEST_P(WarehouseTest, NewBatchRefusalsAndEmptyQuantities) {
  BatchInput none;
  EXPECT_FALSE(Commands().AddBatch({StockKind::Film, false}, none, 1, QDate(2024, 1, 1)));
  EXPECT_FALSE(Commands().AddBatch({StockKind::Film, true}, none, 1, QDate(2024, 1, 1)));
  EXPECT_FALSE(Commands().AddBatch({StockKind::Harpoon, true}, none, 1, QDate(2024, 1, 1)));
  // The three refusals come from different checks: the first page is not a receipts page, the
  // second input has no texture or colour, and the third has no article. Nothing was queued for
  // them, since they are messages and not questions.
  EXPECT_EQ(prompt.texts(), (QList<QString>{"text 1658", "text 1660", "text 1657"}));
  // Nothing entered: a roll is stored empty, a component batch not at all;
  // an empty roll has nothing to hand to the positions that wait for it.
  const int waiting = Waiting(ProductionOrder(), 1, 2, {{"id_fakt", 11}, {"id_col", 21}, {"id_sclad", 3}});
  BatchInput roll;
  roll.texture = 11;
  roll.colour = 21;
  // Typed with a decimal comma, which must be read as 1.5. The received length stays empty and
  // counts as 0, so the stored balance is 0 - 1.5 = -1.5.
  roll.brak = "1,5";
  const auto key = Commands().AddBatch({StockKind::Film, true}, roll, 3, QDate(2024, 1, 1));
  ASSERT_TRUE(key);
  // Still the three earlier messages, so the empty roll was stored without asking whether to bind
  // the waiting position.
  EXPECT_EQ(prompt.texts().size(), 3);
  EXPECT_EQ(PositionValue(waiting, "id_comp"), 0);
  EXPECT_DOUBLE_EQ(Value(int(*key), "LAll"), 0);
  EXPECT_DOUBLE_EQ(Value(int(*key), "LOst"), -1.5);
  EXPECT_EQ(Int("select id_sclad from components where id_index=?", {*key}), 3);
  // A supplier left out is stored as NULL, not as 0 or an empty text. The same goes for the
  // write-off date below.
  EXPECT_TRUE(IsNull("select postav from components where id_index=?", {*key}));
  EXPECT_TRUE(IsNull("select datespis from components where id_index=?", {*key}));
  BatchInput component;
  component.article = 40;
  // A negative quantity is treated like none at all: the batch is refused and no row is left
  // behind.
  component.all = "-2";
  EXPECT_FALSE(Commands().AddBatch({StockKind::Component, true}, component, 1, QDate(2024, 1, 1)));
  EXPECT_EQ(Int("select count(*) from components where typecomp=3"), 0);
}

// An edit takes over what was typed and then derives the balances from the positions that draw on
// the batch. The typed 120 less the reserved 10.04 gives 109.96, although the roll's own row held
// no reservation before the edit.
TEST_P(WarehouseTest, EditKeepsBalancesFromTheRule) {
  const int roll = Roll(100);
  const int order = ProductionOrder();
  Waiting(order, 1, 0, {{"id_comp", roll}, {"Lrezerv", 10.04}});
  BatchInput in;
  in.texture = 12;
  in.colour = 22;
  in.all = "120";
  // The apostrophe must reach the column unchanged, which holds as long as the value is passed as
  // a parameter and not pasted into the statement.
  in.number = "R'1";
  in.supplier = 77;
  ASSERT_TRUE(Commands().EditBatch({StockKind::Film, true, 0, false, roll}, in));
  EXPECT_DOUBLE_EQ(Value(roll, "LAll"), 120);
  EXPECT_DOUBLE_EQ(Value(roll, "Lprezerv"), 10.04);
  EXPECT_DOUBLE_EQ(Value(roll, "LOst"), 120 - 10.04);
  EXPECT_EQ(Text("select numord from components where id_index=?", {roll}), "R'1");
  EXPECT_EQ(Text("select postav from components where id_index=?", {roll}), "77");
  EXPECT_EQ(Value(roll, "id_faktura"), 12);
  EXPECT_EQ(Value(roll, "canupdate"), 1);
  BatchInput noArticle;
  // A harpoon batch cannot be saved without an article. The edit is refused with a message.
  EXPECT_FALSE(Commands().EditBatch({StockKind::Harpoon, true, 0, false, roll}, noArticle));
  EXPECT_EQ(prompt.texts().last(), "text 1939");
}

TEST_P(WarehouseTest, DeletionRefusesBatchesInUse) {
  struct Case {
    const char* name;
    double spisan, prezerv;
    int livePositionStatus;  // -1 none
    bool deleted;
    const char* message;
  };
  // The columns of the batch block a deletion only when both Lspisan and Lprezerv are above zero.
  // A live position bound to the batch blocks it on its own, even with both columns at 0, and a
  // deleted position does not.
  const Case cases[] = {
      {"written off only", 5, 0, -1, true, nullptr},
      {"reserved only", 0, 3, -1, true, nullptr},
      {"both", 5, 3, -1, false, "text 1931"},
      {"a live position draws on it", 0, 0, 0, false, "text 1933"},
      {"a deleted position does not", 0, 0, 1, true, nullptr},
  };
  for (const Case& k : cases) {
    const int batch = Batch({{"typecomp", 1}, {"LAll", 10}, {"Lspisan", k.spisan}, {"Lprezerv", k.prezerv}});
    if (k.livePositionStatus >= 0)
      Waiting(ProductionOrder(), 1, 1, {{"id_comp", batch}, {"status", k.livePositionStatus}});
    // A new prompt for each case, so that the last recorded text belongs to this deletion and an
    // unused answer does not carry over.
    prompt = ScriptedPrompt();
    prompt.answer(PromptAnswer::Yes);
    EXPECT_EQ(Commands().DeleteBatch({StockKind::Film, true, 0, false, batch}), k.deleted) << k.name;
    // Deleting sets the status to 1 and keeps the row, which is why the batch can still be read
    // here.
    EXPECT_EQ(Value(batch, "status"), k.deleted ? 1 : 0) << k.name;
    if (k.message) {
      EXPECT_EQ(prompt.texts().last(), k.message) << k.name;
    }
  }
  // The question comes first; on the remnants page the command then refuses.
  const int batch = Roll(5);
  prompt = ScriptedPrompt();
  prompt.answer(PromptAnswer::Yes);
  EXPECT_FALSE(Commands().DeleteBatch({StockKind::Film, false, 0, false, batch}));
  EXPECT_EQ(prompt.texts(), (QList<QString>{"text 85", "text 1932"}));
}

// Writing off moves the free length into Lrezerv, replacing the 3 that stood there: the balance of
// 7 becomes 0 and Lrezerv becomes 7. A second write-off would store the balance of 0 in its place,
// so a batch already written off has to be refused.
TEST_P(WarehouseTest, WriteOffKeepsTheFreeLengthAndReturnRevives) {
  const int batch = Batch({{"typecomp", 1}, {"LAll", 10}, {"Lrezerv", 3}, {"LOst", 7}});
  prompt.answer(PromptAnswer::Yes).answer(PromptAnswer::Yes).answer(PromptAnswer::Yes);
  ASSERT_TRUE(Commands().WriteOffBatch({StockKind::Film, true, 0, false, batch}));
  EXPECT_EQ(Value(batch, "status"), 2);
  EXPECT_DOUBLE_EQ(Value(batch, "Lrezerv"), 7);
  EXPECT_DOUBLE_EQ(Value(batch, "LOst"), 0);
  EXPECT_EQ(Value(batch, "canupdate"), 1);
  // Writing it off again would lose the length it keeps.
  EXPECT_FALSE(Commands().WriteOffBatch({StockKind::Film, true, 0, true, batch}));
  EXPECT_DOUBLE_EQ(Value(batch, "Lrezerv"), 7);
  ASSERT_TRUE(Commands().ReturnBatch({StockKind::Film, true, 0, true, batch}));
  EXPECT_EQ(Value(batch, "status"), 0);
  // The return changes the status back but does not bring back the earlier reservation of 3:
  // Lrezerv still holds the 7.
  EXPECT_DOUBLE_EQ(Value(batch, "Lrezerv"), 7);
  // Wrong page or toggle: a message and nothing asked.
  prompt = ScriptedPrompt();
  EXPECT_FALSE(Commands().WriteOffBatch({StockKind::Film, false, 0, false, batch}));
  EXPECT_FALSE(Commands().ReturnBatch({StockKind::Harpoon, true, 0, false, batch}));
  EXPECT_EQ(prompt.texts(), (QList<QString>{"text 1934", "text 1936"}));
}

// The rest of a harpoon batch goes to the store's waiting harpoon positions
// in their order while any of it is left, the last one whole; a position of
// another harpoon takes the batch's article.
TEST_P(WarehouseTest, RestWriteOffHandsTheRestOutWhileAnyIsLeft) {
  // The 10 m are used up as 4, 4 and 4: 6 are left after the first position and 2 after the
  // second, so the third is still served and brings the balance to -2. The fourth finds nothing
  // left. The command returns the number of positions it served.
  const int batch = Batch({{"typecomp", 2}, {"LAll", 10}, {"id_compname", 40}, {"id_sclad", 1}});
  const int order = ProductionOrder();
  const int first = Waiting(order, 2, 4, {{"id_compnm", 40}});
  // Waits for another article. It is served in its turn and its id_compnm changes from 41 to 40,
  // so the order then names the harpoon it really gets.
  const int other = Waiting(order, 2, 4, {{"id_compnm", 41}});
  const int third = Waiting(order, 2, 4, {{"id_compnm", 40}});
  const int fourth = Waiting(order, 2, 4, {{"id_compnm", 40}});
  const int elsewhere = Waiting(order, 2, 1, {{"id_compnm", 40}, {"id_sclad", 2}});
  prompt.answer(PromptAnswer::Yes);
  EXPECT_EQ(Commands().RestWriteOff({StockKind::Harpoon, true, 1, false, batch}, QDate(2024, 3, 15)), 3);
  for (int position : {first, other, third}) EXPECT_EQ(PositionValue(position, "id_comp"), batch);
  EXPECT_EQ(PositionValue(other, "id_compnm"), 40);
  EXPECT_EQ(PositionValue(fourth, "id_comp"), 0);
  EXPECT_EQ(PositionValue(elsewhere, "id_comp"), 0);
  EXPECT_DOUBLE_EQ(Value(batch, "LOst"), -2);
  // Nothing free: no question.
  const int empty = Batch({{"typecomp", 2}, {"LAll", 0}, {"id_compname", 40}, {"id_sclad", 1}});
  prompt = ScriptedPrompt();
  EXPECT_EQ(Commands().RestWriteOff({StockKind::Harpoon, true, 1, false, empty}, QDate(2024, 3, 15)), 0);
  EXPECT_TRUE(prompt.asked().isEmpty());
}

TEST_P(WarehouseTest, RecomputationAppliesTheRuleAndMarksEveryChange) {
  struct Case {
    double spisan;
    double ost;
  };
  // LAll 100, Lrezerv 5, Lbrak 3; a position reserving 20 and using 12. The
  // used 12 lie inside the reserved 20, so 72 stay free (never 60, which
  // would count them twice), as every other stock command leaves the roll.
  // Written off 15 of its 20: those 15 leave the reservation (5 stay reserved).
  for (const Case& k : {Case{0, 72}, Case{15, 72}, Case{25, 67}}) {
    db().exec("delete from components");
    const int roll = Batch({{"typecomp", 1},
                            {"LAll", 100},
                            {"Lrezerv", 5},
                            {"Lbrak", 3},
                            {"id_faktura", 11},
                            {"id_color", 21},
                            {"id_sclad", 1},
                            {"LOst", 0}});
    // Of the reservation and the written-off length, the larger one weighs on the roll. With 15
    // written off, 5 stay reserved and 100 - 5 - 3 - 5 - 15 = 72. With 25 written off nothing
    // stays reserved and 100 - 5 - 3 - 25 = 67.
    Waiting(ProductionOrder(), 1, 20, {{"id_comp", roll}, {"Lrezerv", 20}, {"Lisp", 12}, {"Lspisan", k.spisan}});
    const QList<PageQuery> lists{BuildPageQuery(dialect(), Req(StockKind::Film, true, 0))};
    QList<int> steps;
    // The return value counts the batches whose figures changed. The callback gets the percentage
    // reached before each batch, so a single batch reports just 0.
    EXPECT_EQ(Commands().Recompute(lists, [&](int p) { steps << p; }), 1);
    EXPECT_DOUBLE_EQ(Value(roll, "LOst"), k.ost);
    // The area follows the length at the texture's width of 3.2 m, so a balance of 72 gives 230.4.
    EXPECT_DOUBLE_EQ(Value(roll, "SOst"), k.ost * 3.2);
    EXPECT_EQ(Value(roll, "canupdate"), 1);  // a rise is a change too
    EXPECT_EQ(steps, QList<int>{0});
    // Unchanged balances stay unmarked.
    db().exec("update components set canupdate=0");
    // A second run over correct figures must find nothing to do. If it marked rows anyway, each
    // recomputation would flag the whole stock as changed.
    EXPECT_EQ(Commands().Recompute(lists), 0);
    EXPECT_EQ(Value(roll, "canupdate"), 0);
  }
  // A roll's waste and offcuts are its live positions', and the setting that
  // freezes the balances of order work does not stop the recomputation.
  db().exec("delete from components");
  const int roll = Batch({{"typecomp", 1}, {"LAll", 50}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 1}});
  const int order = ProductionOrder();
  Waiting(order, 1, 10, {{"id_comp", roll}, {"Lotxod", 1.5}, {"Lobrez", 0.25}});
  Waiting(order, 1, 10, {{"id_comp", roll}, {"Lotxod", 9}, {"Lobrez", 9}, {"status", 1}});
  const QList<PageQuery> lists{BuildPageQuery(dialect(), Req(StockKind::Film, true, 0))};
  // Built directly to pass the setting as 1. The deleted position counts for nothing: its waste of
  // 9 is left out, and so is its reservation, which gives 50 - 10 = 40.
  EXPECT_EQ(Warehouse(db(), prompt, WarehouseTestText, 1).Recompute(lists), 1);
  EXPECT_DOUBLE_EQ(Value(roll, "Lotxod"), 1.5);
  EXPECT_DOUBLE_EQ(Value(roll, "Lobrez"), 0.25);
  EXPECT_DOUBLE_EQ(Value(roll, "LOst"), 40);
}

// The component receipts list the newest deliveries first; after the
// written-off toggle they are listed by number.
TEST_P(WarehouseTest, ComponentReceiptsOrderFollowsTheControlChangedLast) {
  // The older batch has the lower number, so sorting by date and sorting by number give opposite
  // lists and cannot be mistaken for each other.
  const int older = Batch({{"typecomp", 3},
                           {"status", 2},
                           {"numord", "A"},
                           {"id_sclad", 1},
                           {"datepost", vls::toDayNumber(QDate(2023, 1, 1))}});
  const int newer = Batch({{"typecomp", 3},
                           {"status", 2},
                           {"numord", "B"},
                           {"id_sclad", 1},
                           {"datepost", vls::toDayNumber(QDate(2024, 1, 1))}});
  EXPECT_EQ(Listed(Req(StockKind::Component, true, 1, true)), (QList<int>{newer, older}));
  EXPECT_EQ(Listed(Req(StockKind::Component, true, 1, true, PageSearch::WrittenOff)), (QList<int>{older, newer}));
}

TEST_P(WarehouseTest, WaitingPositionsGetTheOldestBatchThatHoldsThem) {
  const double day = vls::toDayNumber(QDate(2024, 1, 1));
  // Holds 4.95 m against a need of 5 and is still expected to be chosen, so a shortfall this small
  // does not rule a batch out. It is also the older of the two, which puts it first in line.
  const int small = Batch(
      {{"typecomp", 1}, {"LAll", 4.95}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 2}, {"datepost", day}});
  const int big = Batch(
      {{"typecomp", 1}, {"LAll", 8}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 2}, {"datepost", day + 5}});
  // Named by its number text as the order list shows it, not by its counter.
  const int order = AddOrder({{"nsatzak", 3},
                              {"nik", "AB"},
                              {"numzak", 17},
                              {"numzaks", "AB-Сидоров Иван Петрович-2"},
                              {"dvers", "1"},
                              {"fmultfakt", 1},
                              {"dateproiz", vls::toDayNumber(QDate(2024, 2, 2)) + 0.5}});
  const int film = Waiting(order, 1, 5, {{"id_fakt", 11}, {"id_col", 21}, {"id_sclad", 2}});
  const int second = Waiting(order, 1, 5, {{"id_fakt", 11}, {"id_col", 21}, {"id_sclad", 2}});
  // No batch of this texture and colour exists, so this position gives the first of the two
  // errors. The next one has article 0 and gives the second.
  const int unknown = Waiting(order, 1, 1, {{"id_fakt", 12}, {"id_col", 22}, {"id_sclad", 2}});
  const int noArticle = Waiting(order, 3, 1, {{"id_compnm", 0}});
  prompt.answer(PromptAnswer::Yes);
  // Stands in for the lookup of item names and knows just one film. For an unknown item the error
  // text simply lacks the name, hence the two blanks after the colon in the expected message.
  const auto name = [](int kind, int item, int) -> std::optional<QString> {
    if (kind == 1 && item == 11) return QStringLiteral("Мат - Белый");
    return std::nullopt;
  };
  const auto errors = Commands().ServeWaitingPositions(name);
  ASSERT_TRUE(errors);
  EXPECT_EQ(PositionValue(film, "id_comp"), small);
  EXPECT_EQ(PositionValue(second, "id_comp"), big);  // the first batch's recomputed remnant no longer holds it
  // The position takes the order's production day without its time: the stored value ends in .5,
  // which is noon, and the expected one is whole.
  EXPECT_DOUBLE_EQ(PositionValue(film, "datespis"), vls::toDayNumber(QDate(2024, 2, 2)));
  EXPECT_EQ(PositionValue(unknown, "id_comp"), 0);
  EXPECT_EQ(PositionValue(noArticle, "id_comp"), 0);
  EXPECT_EQ(*errors,
            (QStringList{"нет партии:  заказ:K-AB-Сидоров Иван Петрович-2-1",
                         "номенклатура не определена - ошибка позиции заказа:K-AB-Сидоров Иван Петрович-2-1"}));
  // Nothing left to serve (all that remain cannot be): the check says so only when none wait.
  db().exec("update speccomp set status=1");
  prompt = ScriptedPrompt();
  // With no position waiting the command returns an empty optional and shows a message. That
  // differs from an empty list of errors, which would mean that positions were served without
  // trouble.
  EXPECT_FALSE(Commands().ServeWaitingPositions(name));
  EXPECT_EQ(prompt.texts(), QList<QString>{"text 1625"});
}

// A TORG-13 sheet: the number at row 17 column U, goods lines from row 34
// every second row (name in B, quantity in AD, price in AP).
QString Torg13Workbook(const QString& folder, const QString& number, const QList<QStringList>& lines) {
  vls::documents::XlsxWorkbook book = vls::documents::XlsxWorkbook::Create({"Sheet1"});
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  // Rows and columns count from 1 here, so column 21 is U. The records read back later leave out
  // row 1 and count from 0, which turns this cell into record 15, field 20.
  sheet.SetText(17, 21, number);
  int row = 34;
  for (const QStringList& l : lines) {
    sheet.SetText(row, 2, l.value(0));
    sheet.SetText(row, 30, l.value(1));
    sheet.SetText(row, 42, l.value(2));
    row += 2;
  }
  // A cell beyond the last goods line makes the sheet go on after it, as a real form does with its
  // footer, so the end of the list has to be recognised by the empty name.
  sheet.SetText(row + 2, 45, "end");
  const QString path = folder + "/torg13.xlsx";
  // EXPECT and not ASSERT, because the fatal form returns without a value and does not compile in
  // a function that returns a QString.
  EXPECT_TRUE(book.Save(path));
  return path;
}

// A workbook whose one cell is XFD1048576 made the reader walk every row and
// column of the sheet until memory ran out. Only the cells that exist are
// visited; a sheet whose cells span more than a budget is refused.
TEST(SheetRecords, OnlyTheCellsThatExistAreWalkedWithinABudget) {
  // The wide case must pass and the tall ones must not: 16384 fields in a single record are
  // affordable, whereas a cell in the last row would need a million records in front of it.
  const struct {
    int row, column;
    bool read;
  } cases[] = {
      {40, 45, true},       // a goods receipt's extent
      {2, 16384, true},     // one record as wide as a sheet
      {1048576, 1, false},  // a million empty records before it
      {1048576, 16384, false},
  };
  vls::test::TempSqliteFile folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    vls::documents::XlsxWorkbook book = vls::documents::XlsxWorkbook::Create({"Sheet1"});
    book.Sheet(0).SetText(1, 1, "titles");
    book.Sheet(0).SetText(c.row, c.column, "x");
    const QString path = folder.folder() + "/far.xlsx";
    ASSERT_TRUE(book.Save(path));
    // Started after the workbook is saved, so the limit of three seconds applies to the reading
    // and not to the writing.
    QElapsedTimer clock;
    clock.start();
    QList<QStringList> records;
    SheetReadFailure why;
    EXPECT_EQ(ReadSheetRecords(path, &records, &why), c.read) << why.detail.toStdString();
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(why.kind == SheetReadFailure::Kind::TooLarge, !c.read);
    if (c.read) {
      // Row 1 holds the titles and gives no record, so a last cell in row 40 means 39 records. The
      // empty rows in between are kept as records, otherwise the positions of a form would shift.
      // The fatal check also protects the calls to last() below.
      ASSERT_EQ(records.size(), c.row - 1);
      EXPECT_EQ(records.last().size(), c.column) << "a record ends at its last cell";
      EXPECT_EQ(records.last().last(), "x");
    } else {
      // A refused sheet must leave no partial records behind and must give a reason that can be
      // shown.
      EXPECT_TRUE(records.isEmpty());
      EXPECT_FALSE(why.detail.isEmpty());
    }
  }
}

TEST_P(WarehouseTest, Torg13LinesBecomeBatchesOnce) {
  // Links the first texture with the first colour, the pair that the line "Мат-Белый" names.
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 11}, {"id_color", 21}, {"status", 0}});
  const int article = Batch({{"typecomp", 2}, {"status", 5}, {"namecomp", "Гарпун-"}, {"edizmer", "пог.м"}});
  vls::test::TempSqliteFile folder;
  // Each line takes another path: a known film, a known article whose name ends in a hyphen, a
  // film with an unknown colour, a name that is not known at all, a line without a quantity, and
  // two with numbers too large to store.
  const QString path = Torg13Workbook(folder.folder(), "Т-13/5",
                                      {{"Мат-Белый", "12,5", "1 200,50"},
                                       {"Гарпун-", "3", "10"},
                                       {"Мат-Зелёный", "1", "1"},
                                       {"Неизвестно", "1", "1"},
                                       {"Без количества", "", "1"},
                                       {"Мат-Белый", "1e308", "1"},
                                       {"Гарпун-", "3", "-1e308"}});
  QList<QStringList> records;
  SheetReadFailure why;
  ASSERT_TRUE(ReadSheetRecords(path, &records, &why)) << why.detail.toStdString();
  EXPECT_EQ(records.value(15).value(20), "Т-13/5");
  const Torg13Result result = ImportTorg13(db(), records, 2, QDate(2024, 3, 15));
  EXPECT_EQ(result.stored, 2);
  // Just the unknown colour and the unknown name are reported as errors. The line without a
  // quantity is skipped silently, and the lines with 1e308 are listed separately in outOfRange.
  EXPECT_EQ(result.errors, "Мат и цвет Зелёный не найдены в базе\nНеизвестно нет в базе \n");
  EXPECT_EQ(result.outOfRange, (QStringList{"Мат-Белый", "Гарпун-"})) << "no quantity or price of 1e308 is stored";
  const int roll = Int("select id_index from components where typecomp=1 and numord=?", {"Т-13/5"});
  EXPECT_DOUBLE_EQ(Value(roll, "LAll"), 12.5);  // a decimal comma is read as such
  EXPECT_DOUBLE_EQ(Value(roll, "LOst"), 12.5);
  EXPECT_DOUBLE_EQ(Value(roll, "sprice2"), 1);  // reading stops at the blank
  EXPECT_EQ(Value(roll, "id_comp"), roll);
  EXPECT_EQ(Value(roll, "id_sclad"), 2);
  EXPECT_EQ(Value(roll, "id_color"), 21);
  const int batch = Int("select id_index from components where typecomp=3 and numord=?", {"Т-13/5"});
  EXPECT_EQ(Value(batch, "id_compname"), article);
  EXPECT_EQ(Text("select edizmer from components where id_index=?", {batch}), "пог.м");
  // The same document again is refused whole.
  const Torg13Result again = ImportTorg13(db(), records, 2, QDate(2024, 3, 15));
  // The document is recognised by its number, so importing the same records twice must not double
  // the stock: the two batches of the first import remain the sole ones.
  EXPECT_TRUE(again.alreadyStored);
  EXPECT_EQ(Int("select count(*) from components where numord=?", {"Т-13/5"}), 2);
}

// The goods lines stand in every second record from 33 on and end at the
// first record after 33 whose name is empty; an empty first one is passed over.
TEST_P(WarehouseTest, Torg13GoodsLinesEndAtAnEmptyNameAfterTheFirst) {
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 11}, {"id_color", 21}, {"status", 0}});
  const struct {
    const char* name;
    QStringList names;  // records 33, 35, ...
    int stored;
  } cases[] = {
      {"an empty first line", {"", "Мат-Белый"}, 1},
      {"an empty line after the first", {"Мат-Белый", "", "Мат-Белый"}, 1},
      {"two lines", {"Мат-Белый", "Мат-Белый"}, 2},
  };
  int document = 0;
  for (const auto& c : cases) {
    QList<QStringList> records(45, QStringList(45));
    // Each case gets a number of its own. With the same number the second case would be refused as
    // already stored, and its count would be 0 for the wrong reason.
    records[15][20] = QString("D%1").arg(++document);
    for (int i = 0; i < c.names.size(); ++i) {
      // Index 32 is record 33, which is row 34 of the sheet. The rows between goods lines stay
      // empty and must not be taken for the end of the list. Index 29 below is the quantity, and
      // the price is left empty.
      records[32 + 2 * i][1] = c.names[i];
      records[32 + 2 * i][29] = "1";
    }
    EXPECT_EQ(ImportTorg13(db(), records, 1, QDate(2024, 3, 15)).stored, c.stored) << c.name;
  }
}

TEST_P(WarehouseTest, StockBaseRoundTripsThroughTheWorkbook) {
  Insert(db(), "sclad", "id_index", {{"id_sclad", 7}, {"namesclad", "Главный"}, {"status", 0}});
  db().exec("update faktura set price=100.5, priced=90 where id_server=11");
  const int article = Batch({{"typecomp", 3}, {"status", 5}, {"namecomp", "Профиль"}, {"sprice", 12.5}});
  const int roll = Batch({{"typecomp", 1},
                          {"LAll", 30.26},
                          {"id_faktura", 11},
                          {"id_color", 21},
                          {"id_sclad", 7},
                          {"datepost", vls::toDayNumber(QDate(2024, 3, 5))},
                          {"numord", "R1"}});
  const int batch =
      Batch({{"typecomp", 3}, {"LAll", 10}, {"id_sclad", 7}, {"id_compname", article}, {"namecomp", "Профиль"}});
  // Draws 4 on the component batch, so the rule gives it 10 - 4 = 6.
  Waiting(ProductionOrder(), 3, 4, {{"id_comp", batch}, {"id_sclad", 7}});
  // Writes by hand the balances the rule would give. If the stored figures differed from it, the
  // recomputation at the end of the import would change them and the check for an unedited
  // workbook would fail.
  db().exec("update components set LOst=6, Lprezerv=4 where id_index=?", {batch});
  // Clears the marks left by the set-up, so that a mark found after the import was set by the
  // import.
  db().exec("update components set canupdate=0");
  db().exec("update faktura set canupdate=0");
  vls::test::TempSqliteFile folder;
  const QString path = folder.folder() + "/data.xlsx";
  QString why;
  ASSERT_TRUE(ExportStockBase(db(), nullptr, 0, path, &why)) << why.toStdString();
  QList<QStringList> records;
  ASSERT_TRUE(ReadSheetRecords(path, &records));
  // Two textures, the article, the roll and the batch, titles in row 1.
  ASSERT_EQ(records.size(), 5);
  // Records start at row 2 of the sheet: two textures at 0 and 1, the article at 2, the roll at 3
  // and the batch at 4. The later edits address the same lines by sheet row, which is the record
  // index plus 2.
  EXPECT_EQ(records[1].value(1), "пленка");
  EXPECT_EQ(records[3].value(0).toInt(), roll);
  EXPECT_EQ(records[3].value(1), "Главный");
  EXPECT_EQ(records[3].value(6), "30.26");
  EXPECT_EQ(records[3].value(12), "05.03.2024");
  EXPECT_EQ(records[4].value(14).toInt(), article);

  // Read back unedited: nothing changes, nothing is marked for upload.
  QList<PageQuery> receipts;
  for (StockKind kind : {StockKind::Film, StockKind::Harpoon, StockKind::Component})
    receipts << BuildPageQuery(dialect(), Req(kind, true));
  StockBaseImport same = ImportStockBase(db(), path, 0, receipts, &why);
  EXPECT_TRUE(same.readable);
  EXPECT_EQ(same.texturesChanged + same.articlesChanged + same.batchesChanged, 0);
  EXPECT_EQ(Int("select count(*) from components where canupdate=1"), 0);
  EXPECT_EQ(Int("select count(*) from faktura where canupdate=1"), 0);
  EXPECT_DOUBLE_EQ(Value(batch, "LOst"), 6);

  // A listed batch the sheet leaves alone is still brought into line with its
  // positions; one the receipt pages do not list (another store shown) is not.
  db().exec("update components set LOst=1 where id_index in (?,?)", {roll, batch});
  // The film page for store 9 lists no batch, so the roll with its falsified balance lies outside
  // the recomputation, while the component batch lies inside it.
  const QList<PageQuery> otherStore{BuildPageQuery(dialect(), Req(StockKind::Film, true, 9)),
                                    BuildPageQuery(dialect(), Req(StockKind::Component, true))};
  // The count covers batches changed by the sheet. The balance corrected by the recomputation is
  // not part of it, though that batch is marked as changed.
  EXPECT_EQ(ImportStockBase(db(), path, 0, otherStore, &why).batchesChanged, 0);
  EXPECT_DOUBLE_EQ(Value(batch, "LOst"), 6);
  EXPECT_EQ(Value(batch, "canupdate"), 1);
  EXPECT_DOUBLE_EQ(Value(roll, "LOst"), 1);
  // Even a workbook that cannot be read ends with the recomputation.
  EXPECT_FALSE(ImportStockBase(db(), folder.folder() + "/missing.xlsx", 0, receipts, &why).readable);
  // The roll gets its true balance back although no sheet was read, because the film receipts page
  // listed it this time.
  EXPECT_DOUBLE_EQ(Value(roll, "LOst"), 30.26);
  db().exec("update components set canupdate=0");

  // Edited: a price with a decimal comma, a name with an apostrophe, a longer
  // roll, a batch deleted with "1,9", a state the batches cannot take, and a
  // row the database does not know.
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  // Row 3 is the first test texture, row 4 the article, row 5 the roll and row 6 the component
  // batch. Row 7 is new and carries a key that no batch has.
  sheet.SetText(3, 5, "120,5");
  sheet.SetText(4, 4, "Профиль 'Л'");
  sheet.SetText(5, 7, "40");
  // 7 is not a state a batch can take from the sheet, so the roll keeps status 0 while its new
  // length is still accepted. In the next row "1,9" is cut to 1, which deletes the batch.
  sheet.SetText(5, 12, "7");
  sheet.SetText(6, 12, "1,9");
  sheet.SetText(7, 1, "99999");
  sheet.SetText(7, 2, "Главный");
  sheet.SetText(7, 12, "1");
  ASSERT_TRUE(book.Save(path));
  const StockBaseImport edited = ImportStockBase(db(), path, 0, receipts, &why);
  EXPECT_EQ(edited.texturesChanged, 1);
  EXPECT_EQ(edited.articlesChanged, 1);
  // The roll and the deleted batch count. The row with the unknown key neither counts nor creates
  // a batch.
  EXPECT_EQ(edited.batchesChanged, 2);
  EXPECT_DOUBLE_EQ(db().scalar("select price from faktura where id_server=11").toDouble(), 120.5);
  EXPECT_DOUBLE_EQ(db().scalar("select priced from faktura where id_server=11").toDouble(), 90);
  // The name was edited in the article's row, not in the batch's. Renaming an article has to reach
  // the batches that refer to it.
  EXPECT_EQ(Text("select namecomp from components where id_index=?", {batch}), "Профиль 'Л'");
  EXPECT_DOUBLE_EQ(Value(roll, "LAll"), 40);
  EXPECT_DOUBLE_EQ(Value(roll, "LOst"), 40);  // recomputed by the rule
  EXPECT_EQ(Value(roll, "status"), 0);
  EXPECT_EQ(Value(roll, "canupdate"), 1);
  EXPECT_EQ(Value(batch, "status"), 1);
}

// The export and the import tell their progress window what they are doing
// and how far each part has gone.
TEST_P(WarehouseTest, StockBaseExchangeReportsItsProgress) {
  Insert(db(), "sclad", "id_index", {{"id_sclad", 7}, {"namesclad", "Главный"}, {"status", 0}});
  for (int i = 0; i < 2; ++i)
    Batch({{"typecomp", 1}, {"LAll", 10}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 7}});
  Batch({{"typecomp", 3}, {"LAll", 5}, {"id_sclad", 7}, {"namecomp", "Профиль"}});
  QList<std::pair<StockBaseStage, int>> steps;
  // Collects the reports of all stages in one list, so the test can check both the percentages
  // within a stage and the order of the stages.
  const StockBaseProgress record = [&](StockBaseStage stage, int percent) { steps.append({stage, percent}); };
  auto percents = [&](StockBaseStage stage) {
    QList<int> out;
    for (const auto& [s, p] : steps)
      if (s == stage) out << p;
    return out;
  };
  vls::test::TempSqliteFile folder;
  const QString path = folder.folder() + "/data.xlsx";
  QString why;
  ASSERT_TRUE(ExportStockBase(db(), nullptr, 0, path, &why, record)) << why.toStdString();
  // Reports are made before each item, as its index over the count: two rolls give 0 and 50, and
  // 100 is not reported. A stage without items, such as harpoon here, reports nothing.
  EXPECT_EQ(percents(StockBaseStage::Film), QList<int>({0, 50}));
  EXPECT_EQ(percents(StockBaseStage::Harpoon), QList<int>());
  EXPECT_EQ(percents(StockBaseStage::Components), QList<int>({0}));
  // Two textures, two rolls and the batch go into the sheet.
  EXPECT_EQ(percents(StockBaseStage::Cells), QList<int>({0, 20, 40, 60, 80}));
  QList<StockBaseStage> order;
  for (const auto& step : steps)
    if (order.isEmpty() || order.last() != step.first) order << step.first;
  // Repeated reports of one stage are folded into a single entry, which leaves the sequence of
  // stages. The sheet's cells are written last, after the data of all stages has been gathered.
  EXPECT_EQ(order, QList<StockBaseStage>({StockBaseStage::Textures, StockBaseStage::Film, StockBaseStage::Components,
                                          StockBaseStage::Cells}));

  steps.clear();
  // Just the film receipts are handed over, so the recomputation covers the two rolls and not the
  // component batch.
  const QList<PageQuery> receipts{BuildPageQuery(dialect(), Req(StockKind::Film, true))};
  ImportStockBase(db(), path, 0, receipts, &why, record);
  // Title row aside, the sheet holds five records; the two listed rolls are recomputed.
  EXPECT_EQ(percents(StockBaseStage::Loading), QList<int>({0, 20, 40, 60, 80}));
  EXPECT_EQ(percents(StockBaseStage::Recomputing), QList<int>({0, 50}));
}

TEST_P(WarehouseTest, IntakeSheetListsTheDeliveryOfTheDay) {
  const double day = vls::toDayNumber(QDate(2024, 3, 5));
  // Delivered at a quarter past the day's start in day units, that is at 6:00. The sheet must find
  // it by its day and ignore the time. The other film rolls miss the query by one thing each:
  // another store or the next day.
  Batch({{"typecomp", 1},
         {"LAll", 50},
         {"sprice2", 10},
         {"id_faktura", 11},
         {"id_color", 21},
         {"id_sclad", 1},
         {"datepost", day + 0.25},
         {"edizmer", " м"},
         {"postav", "77"}});
  Batch({{"typecomp", 1}, {"LAll", 5}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 2}, {"datepost", day}});
  Batch({{"typecomp", 1}, {"LAll", 5}, {"id_faktura", 11}, {"id_color", 21}, {"id_sclad", 1}, {"datepost", day + 1}});
  Batch({{"typecomp", 2}, {"LAll", 50}, {"sprice2", 10}, {"id_sclad", 1}, {"datepost", day}, {"namecomp", "Гарпун"}});
  const QList<IntakeLine> film = IntakeLines(db(), 1, 1, std::nullopt, QDate(2024, 3, 5));
  ASSERT_EQ(film.size(), 1);
  EXPECT_EQ(film[0].name, "Мат-Белый");
  EXPECT_DOUBLE_EQ(film[0].amount(), 1600);  // 10 a square metre over 50 m of a 320 cm roll
  // Store 0 takes in both stores, so the roll in store 2 is added. The roll delivered the day
  // after stays out.
  EXPECT_EQ(IntakeLines(db(), 1, 0, std::nullopt, QDate(2024, 3, 5)).size(), 2);  // every store
  EXPECT_EQ(IntakeLines(db(), 1, 1, 77, QDate(2024, 3, 5)).size(), 1);
  EXPECT_EQ(IntakeLines(db(), 1, 1, 78, QDate(2024, 3, 5)).size(), 0);
  const QList<IntakeLine> harpoon = IntakeLines(db(), 2, 1, std::nullopt, QDate(2024, 3, 5));
  ASSERT_EQ(harpoon.size(), 1);
  // A harpoon is priced by length alone: 50 at 10 each gives 500, with no width in the product.
  EXPECT_DOUBLE_EQ(harpoon[0].amount(), 500);
}

// Each goods line moves the footer down by one row: the total stands in row 12 plus the number of
// lines, the summary in row 15 plus it, and the amount in words one row lower. An empty delivery
// must still give a complete footer with zeros.
TEST(IntakeSheet, TotalsFollowTheLines) {
  const struct {
    int lines;
    int totalRow, summaryRow, wordsRow;
    const char* summary;
  } cases[] = {{0, 12, 15, 16, "Всего наименований 0 на сумму 0.00 руб"},
               {3, 15, 18, 19, "Всего наименований 3 на сумму 1500.00 руб"}};
  for (const auto& c : cases) {
    QList<IntakeLine> lines;
    for (int i = 0; i < c.lines; ++i) lines << IntakeLine{"Гарпун", "м", 50, 10, 100};
    QMap<QPair<int, int>, QString> cells;
    for (const auto& cell : IntakeSheetCells(lines, QDate(2024, 3, 5), "без поставщика", "р.", " коп"))
      cells.insert({cell.row, cell.column}, cell.text);
    EXPECT_EQ(cells.value({3, 2}), "Приходная накладная № от 05.03.2024 г.");
    EXPECT_EQ(cells.value({c.summaryRow, 2}), QString::fromUtf8(c.summary)) << c.lines;
    // The total has a decimal point and the amounts in the goods lines have a comma, so the two
    // formats must not be merged into one.
    EXPECT_EQ(cells.value({c.totalRow, 30}), c.lines ? "1500.00" : "0.00") << c.lines;
    EXPECT_FALSE(cells.value({c.wordsRow, 2}).isEmpty()) << c.lines;
    if (c.lines) {
      EXPECT_EQ(cells.value({13, 30}), "500,00");
    }
  }
}

// The name is split at its first hyphen, so "A-B-C" gives "A" and "B-C". If that hyphen is the
// last character, the name is no film at all, which keeps an article such as "Гарпун-" apart.
// Blanks around the hyphen stay in both parts, and an empty texture is accepted.
TEST(Torg13, FilmNamesSplitAtTheFirstInnerHyphen) {
  const struct {
    const char* name;
    bool film;
    const char* texture;
    const char* colour;
  } cases[] = {
      {"Premium-белый", true, "Premium", "белый"},
      {"A-B-C", true, "A", "B-C"},
      {"Premium - белый", true, "Premium ", " белый"},
      {"Гарпун-", false, "", ""},
      {"-белый", true, "", "белый"},
      {"Профиль", false, "", ""},
  };
  for (const auto& c : cases) {
    QString texture, colour;
    EXPECT_EQ(SplitFilmName(QString::fromUtf8(c.name), &texture, &colour), c.film) << c.name;
    // The two outputs are checked for films alone; for other names the test does not rely on what
    // they hold.
    if (c.film) {
      EXPECT_EQ(texture, QString::fromUtf8(c.texture)) << c.name;
      EXPECT_EQ(colour, QString::fromUtf8(c.colour)) << c.name;
    }
  }
}

TEST(ReceiptInvoice, FillsTheLineAndTotals) {
  ReceiptLine line;
  line.number = "R/7";
  line.delivered = vls::toDayNumber(QDate(2026, 12, 15));
  line.supplier = "Поставщик";
  line.name = "Мат (320) Белый";
  line.unit = "м.п.";
  // The width is not set, so the amount is plainly 12.5 x 100 = 1250. A line without a width must
  // not come out as zero.
  line.quantity = 12.5;
  line.price = 100;
  QMap<QPair<int, int>, QString> cells;
  for (const auto& c : ReceiptInvoiceCells(line, "р.", " коп")) cells.insert({c.row, c.column}, c.text);
  const struct {
    int row, column;
    const char* text;
  } expected[] = {
      {3, 2, "Приходная накладная №R/7 от 15.12.2026 г."},
      {5, 7, "Поставщик"},
      {11, 2, "1"},
      {11, 4, "Мат (320) Белый"},
      {11, 22, "12,5"},
      {11, 25, "м.п."},
      {11, 27, "100,00"},
      {11, 30, "1250,00"},
      {13, 30, "1250.00"},
      {16, 2, "Всего наименований 1 на сумму 1250.00 руб"},
  };
  for (const auto& e : expected)
    EXPECT_EQ(cells.value({e.row, e.column}), QString::fromUtf8(e.text)) << e.row << "," << e.column;
  EXPECT_TRUE(cells.value({17, 2}).contains("одна тысяча двести пятьдесят"));
  // The slash in the number is dropped because it would be taken for a folder in the path. An
  // empty number leaves the name with its hyphen and nothing after it.
  EXPECT_EQ(ReceiptInvoiceFileName("R/7"), "накладная_приход-R7.xlsx");
  EXPECT_EQ(ReceiptInvoiceFileName(""), "накладная_приход-.xlsx");
}

// The receipt invoice of one batch and the intake sheet of its delivery name
// the same amount: a roll is priced per square metre, so its width counts.
TEST(ReceiptInvoice, AgreesWithTheIntakeSheetOnTheAmount) {
  // The film roll comes to 50 x 3.2 x 10 = 1600. The harpoon has a width of 100 cm, a factor of 1,
  // and comes to 500.
  const struct {
    const char* what;
    double quantity, width, price;
    const char* amount;
  } cases[] = {{"film roll 320 cm", 50, 320, 10, "1600,00"}, {"harpoon", 50, 100, 10, "500,00"}};
  for (const auto& c : cases) {
    ReceiptLine line;
    line.quantity = c.quantity;
    line.width = c.width;
    line.price = c.price;
    IntakeLine intake;
    intake.quantity = c.quantity;
    intake.width = c.width;
    intake.price = c.price;
    QMap<QPair<int, int>, QString> invoice, sheet;
    for (const auto& cell : ReceiptInvoiceCells(line, "р.", " коп")) invoice.insert({cell.row, cell.column}, cell.text);
    for (const auto& cell : IntakeSheetCells({intake}, QDate(2026, 12, 15), "—", "р.", " коп"))
      sheet.insert({cell.row, cell.column}, cell.text);
    EXPECT_EQ(invoice.value({11, 30}), QString::fromUtf8(c.amount)) << c.what;
    // With a single line both documents have the same layout: the line in row 11, the total in row
    // 13 and the amount in words in row 17. That is why the cells can be compared at the same
    // addresses.
    EXPECT_EQ(sheet.value({11, 30}), invoice.value({11, 30})) << c.what;
    EXPECT_EQ(sheet.value({13, 30}), invoice.value({13, 30})) << c.what;
    EXPECT_EQ(sheet.value({17, 2}), invoice.value({17, 2})) << c.what;
  }
}

TEST(ReceiptInvoice, ShippedTemplateGivesTheDocument) {
  vls::test::TempSqliteFile data;
  // Records the document that would be opened for the user, which lets the test check the path
  // without starting a program.
  vls::test::RecordingDesktop desktop;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  ReceiptLine line;
  line.number = "12";
  line.name = "Профиль";
  line.unit = "шт.";
  line.quantity = 12.5;
  line.price = 100;
  EXPECT_EQ(PrintReceiptInvoice(line, data.folder(), services), 0);
  const QString expected = data.folder() + "/накладные_приход/накладная_приход-12.xlsx";
  // Fatal, because the checks below open the file at this path.
  ASSERT_EQ(desktop.last(), expected);
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(expected));
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  EXPECT_DOUBLE_EQ(sheet.Cell(11, 30).number, 1250);  // a number, shown with its two decimals
  EXPECT_EQ(sheet.Cell(11, 30).format, "0.00");
  EXPECT_EQ(sheet.Cell(16, 2).text, "Всего наименований 1 на сумму 1250.00 руб");
  EXPECT_EQ(sheet.Cell(10, 4).text, "Наименование");  // the template's own heading stays

  // A receipts page without batches gives the template as it is.
  EXPECT_EQ(PrintReceiptInvoice(std::nullopt, data.folder(), services), 0);
  ASSERT_EQ(desktop.last(), data.folder() + "/накладные_приход/накладная_приход-.xlsx");
  vls::documents::XlsxWorkbook blank;
  ASSERT_TRUE(blank.Open(desktop.last()));
  // The cells of the goods line have to be cleared of anything the filling would otherwise leave
  // in them, while the heading one row above stays.
  for (int column : {2, 22, 30}) EXPECT_TRUE(blank.Sheet(0).Cell(11, column).text.isEmpty()) << column;
  EXPECT_EQ(blank.Sheet(0).Cell(10, 4).text, "Наименование");

  // An intake sheet of three lines repeats the line row; the totals move down.
  QList<IntakeLine> lines;
  for (int i = 0; i < 3; ++i) lines << IntakeLine{"Гарпун", "м", 50, 10, 100};
  EXPECT_EQ(PrintIntakeSheet(lines, QDate(2024, 3, 5), "без поставщика", data.folder(), services), 0);
  vls::documents::XlsxWorkbook sheetBook;
  ASSERT_TRUE(sheetBook.Open(data.folder() + "/накладные_приход/накладная_приход-05.03.2024.xlsx"));
  vls::documents::XlsxSheet intake = sheetBook.Sheet(0);
  EXPECT_DOUBLE_EQ(intake.Cell(13, 2).number, 3);
  // A repeated row has to take over the look of the template's line row, not just its values.
  EXPECT_TRUE(intake.Cell(13, 30).border);
  EXPECT_EQ(intake.Cell(15, 27).text, "Итого:");
  // Three lines of 500 each. The total has moved from row 13, its place with one line, to row 15.
  EXPECT_DOUBLE_EQ(intake.Cell(15, 30).number, 1500);
}

}  // namespace

// The component receipts list the newest delivery first by the moment
// stored, a receipt typed without a date after every dated one, on both
// backends.
TEST_P(WarehouseTest, ComponentReceiptsListTheNewestDeliveryFirstOnEveryBackend) {
  // Gives a day number with the time of day as its fraction, so moments within one day can be
  // ordered.
  const auto at = [](int d, int h, int m, int s) {
    return vls::toDayNumber(QDateTime(QDate(2026, 12, d), QTime(h, m, s)));
  };
  // Stored without a date and before the others. Databases differ in where NULL sorts, so its
  // place at the end has to be set by the statement itself. Neither the number nor the key gives
  // the expected order.
  const int undated = Batch({{"typecomp", 3}, {"LAll", 1}, {"id_sclad", 1}, {"numord", "1"}});
  const int evening =
      Batch({{"typecomp", 3}, {"LAll", 1}, {"id_sclad", 1}, {"numord", "2"}, {"datepost", at(30, 23, 59, 59)}});
  const int afternoon =
      Batch({{"typecomp", 3}, {"LAll", 1}, {"id_sclad", 1}, {"numord", "3"}, {"datepost", at(31, 14, 37, 5)}});
  // Midnight is a whole day number, one second after the evening delivery of the day before. It
  // has to come ahead of that one and behind the afternoon of its own day.
  const int midnight =
      Batch({{"typecomp", 3}, {"LAll", 1}, {"id_sclad", 1}, {"numord", "4"}, {"datepost", at(31, 0, 0, 0)}});
  EXPECT_EQ(Listed(Req(StockKind::Component, true, 1)), (QList<int>{afternoon, midnight, evening, undated}));
}

// Gives the TEST_P cases their backends; without it they would not run. The plain TEST cases need
// no database and are not affected.
VLS_INSTANTIATE_BACKEND_TEST(WarehouseTest);
