// The calculation tab's logic without its window: quantity proposals, the
// pick lists, the film page's stock walk, the grid editors, and the position
// commands (markups, deletion, batch change), on both backends.

#include "calc/filmpage.h"
#include "calc/gridedit.h"
#include "calc/manualcalc.h"
#include "calc/picklists.h"
#include "calc/positioncommands.h"
#include "calc/quantityproposals.h"
#include "calc/specpositions.h"
#include "catalog/datacatalog.h"
#include "stock/stockbalance.h"
#include "platform/prompt.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/numbertext.h"

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::calc;

namespace {

// Rows pair a component name with a perimeter, and the start of the name picks the piece length
// the perimeter is rounded up to. "Багет2.5м" at 7.2 needs 2.88 pieces, so three, which is 7.50. A
// blank before the number breaks the match: "Багет 3м" gives 8.00, four pieces of 2, where pieces
// of 3 would give 9. A small first letter still matches, but a name all in capitals does not. An
// empty text means nothing is proposed.
TEST(QuantityProposals, ComponentByNamePrefix) {
  struct Case {
    const char* name;
    double pform;
    const char* expected;
  } const cases[] = {
      {"Багет 3м", 7.2, "8.00"},  {"Багет2.5м", 7.2, "7.50"},   {"Багет2.5м", 4.9, "5.00"},
      {"Багет2.5м", 5.0, "5.00"},  // 5 x 0.4 is two pieces, not three
      {"Багет2м", 7.2, "8.00"},   {"Багет1.5", 3.0, "3.00"},    {"Вставка", 7.2, "7.50"},
      {"Вставка1", 7.2, "8.00"},  {"багет белый", 7.2, "8.00"}, {"БАГЕТ", 7.2, ""},
      {"Упаковка", 7.2, "1.50"},  {"Профиль", 7.2, ""},
  };
  // The 1.5 goes into every case, but just the "Упаковка" row hands it back, whatever the
  // perimeter is.
  for (const Case& c : cases)
    EXPECT_EQ(ProposeComponentQuantity(QString::fromUtf8(c.name), c.pform, 1.5), QString::fromUtf8(c.expected))
        << c.name << " P=" << c.pform;
}

// The work's number picks which order figure is proposed, and the harpoon work's own rule applies
// where the number is blank. Texts are compared as they stand, so the format counts: the 3.5 of
// pdug stays "3.5", while the level transition of 250 comes out divided by 100 with two decimals,
// "2.50". A figure of 0 is still a proposal, "0"; a number without a rule, such as 6 or 12, yields
// nullopt.
TEST(QuantityProposals, ExtraWorkByNumberAndHarpoonWork) {
  WorkProposalInputs in;
  in.cornersText = "6";
  in.pdug = 3.5;
  in.pcut = 0;
  in.levelTransitionLength = 250;
  in.harpoonWorkId = 77;
  in.pusad = 12.3;
  in.kgarpun = 0.1;
  struct Case {
    int work;
    const char* numord;
    std::optional<QString> expected;
  } const cases[] = {
      {77, "", QString("14")},  // 12.3 x 1.1 = 13.53, rounded up
      {77, "1", QString("6")},  // the number's proposal wins
      {5, "2", QString("3.5")},  {5, "3", QString("0")},
      {5, "4", QString("2.50")}, {5, "5", QString("0.00")},  // no art prints
      {5, "6", std::nullopt},    {5, "12", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposeWorkQuantity(c.work, c.numord, in), c.expected) << c.numord;
  // The areas are filled in after the table has run, because its row for number 5 expects "0.00"
  // from an empty list. Now the same number sums them: 1.25 + 2.5 = 3.75.
  in.artPrintAreas = {1.25, 2.5};
  EXPECT_EQ(ProposeWorkQuantity(5, "5", in), QString("3.75"));
}

// Mode 0 finds the text anywhere, mode 1 at the start, mode 2 as the whole value. The markup base
// is rounded and added to 1176, so 2.5 becomes 2 and text 1178, and 4.6 becomes 5 and text 1181.
// Outside 0 to 5 there is no text and the number is 0.
TEST(PickListTexts, SearchPatternsAndMarkupBases) {
  EXPECT_EQ(SearchPattern("ab", 0), "%ab%");
  EXPECT_EQ(SearchPattern("ab", 1), "ab%");
  EXPECT_EQ(SearchPattern("ab", 2), "ab");
  EXPECT_EQ(SearchPattern("a_b%", 2), "a_b%");  // typed wildcards stay wildcards
  EXPECT_EQ(SearchPattern("a!b", 2), "a!!b");   // the escape character is searched as itself
  EXPECT_EQ(MarkupBaseTextNumber(2.5), 1178);   // halves to even
  EXPECT_EQ(MarkupBaseTextNumber(0), 1176);
  EXPECT_EQ(MarkupBaseTextNumber(4.6), 1181);
  EXPECT_EQ(MarkupBaseTextNumber(6), 0);
  EXPECT_EQ(MarkupBaseTextNumber(-1), 0);
}

// What the quantity dialog gives back: a price and a quantity.
LineEditValues Typed(double price, double quantity) {
  // Unit and store keep the struct's defaults here. A test that checks what happens to those two
  // has to fill LineEditValues itself, as the grid edit table does.
  LineEditValues v;
  v.price = price;
  v.quantity = quantity;
  return v;
}

// Fixture for the database tests. Its helpers write rows straight into the tables, past the code
// under test, so stock figures stay as inserted until a test calls UpdateComponentBalance. Two
// kinds of component rows are built with them: articles, with status 5 and usually a name and
// prices, and batches, which point to their article through id_compname and hold a quantity in a
// store.
class CalcTabDbTest : public OrdersDbTest {
 protected:
  // Returns the row key id_index, while positions refer to a component by id_comp. Unless the
  // caller gives an id_comp, the row gets its own key as one, which can be done only after the
  // insert has produced that key. An explicit id_comp is kept, even 0, and the film list test
  // relies on that.
  int Component(QMap<QString, QVariant> c) {
    if (!c.contains("status")) c.insert("status", 0);
    const int key = Insert(db(), "components", "id_index", c);
    if (!c.contains("id_comp")) db().exec("update components set id_comp=id_index where id_index=?", {key});
    return key;
  }
  // Order, number and type from the arguments overwrite the same keys in the map. The row does not
  // touch the batch it names, so a test that needs a true remainder must recompute the balance
  // afterwards.
  int Position(int order, int spec, int typecomp, QMap<QString, QVariant> c) {
    c.insert("id_zakaz", order);
    c.insert("id_spec", spec);
    c.insert("typecomp", typecomp);
    if (!c.contains("status")) c.insert("status", 0);
    return Insert(db(), "speccomp", "id_index", c);
  }
  double Num(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toDouble(); }
  // Serves for any whole-number scalar, not just counts: tests also read a status, a flag or an
  // id_comp through it.
  int Count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
  // A film roll of texture 40, colour 9 in `store`.
  int Roll(const char* numord, double datepost, double all, int store = 1) {
    // The roll starts untouched, with LOst equal to LAll. What comes back is id_comp, the value a
    // position's id_comp and the balance update need, and not the row key.
    const int id = Component({{"typecomp", 1},
                              {"numord", numord},
                              {"id_faktura", 40},
                              {"id_color", 9},
                              {"datepost", datepost},
                              {"LAll", all},
                              {"LOst", all},
                              {"id_sclad", store}});
    return db().scalar("select id_comp from components where id_index=?", {id}).toInt();
  }
  // The place of the hand-added positions: store, price level, dealer code.
  SpecPositions Positions(int store, int level = 0, int repcode = 0) {
    // These values show up in the rows written later: the store as id_sclad, the dealer code as
    // repcode, and the price level in the choice between a component's price columns.
    SpecPlace place;
    place.id_sclad = store;
    place.priceLevel = level;
    place.repcode = repcode;
    return SpecPositions(db(), prompt, vls::test::NumberText, place);
  }
  void SetUp() override {
    OrdersDbTest::SetUp();
    // A skip raised in the base SetUp leaves just that function, so control comes back here.
    // Without this check the stock object would be built on a database that was not opened.
    if (IsSkipped()) return;
    stock.emplace(db(), 0);
  }
  std::optional<vls::stock::StockBalance> stock;  // made once the database is open
  vls::ScriptedPrompt prompt;
};

// Two rolls of the current store, the older one partly reserved by another
// order, and an older roll in another store that the walk must leave alone.
TEST_P(CalcTabDbTest, FilmWalkTakesAvailableStockOfTheStoreOldestFirst) {
  // The roll in store 2 is both the oldest (50) and the largest (100), so a walk that ignored the
  // store would take all the requests below from it and the expected lengths would not fit.
  const int rollA = Roll("A-1", 100, 10);
  const int rollB = Roll("B-2", 200, 20);
  Roll("C-3", 50, 100, 2);
  const int other = AddOrder({{"id_server", 300}, {"nsatzak", 3}});
  Position(other, 1, 1, {{"id_comp", rollA}, {"Lrezerv", 6}, {"Lprezerv", 6}});
  // The inserted reservation has no effect on the roll until this recompute, which takes LOst from
  // 10 to 10 - 6 = 4.
  stock->UpdateComponentBalance(rollA);
  ASSERT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {rollA}), 4);

  // The cases share the two rolls and build on each other, so their order and counts cannot be
  // changed singly. The first takes 4 from A and 3 from B, leaving 0 and 17; the second takes 5
  // from B, leaving 12; the third takes exactly those 12.
  struct Case {
    const char* name;
    int nsatzak;
    double count;
    QList<double> lengths;  // per row written, rows on A then B
  } const cases[] = {
      {"reserve across both rolls", 3, 7, {4, 3}},
      {"write off within the second roll", 4, 5, {5}},
      {"exactly what is left", 5, 12, {12}},
  };
  int spec = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int order = AddOrder({{"id_server", 400 + c.nsatzak}, {"nsatzak", c.nsatzak}});
    const OrderRef ref = ReadOrderRef(db(), order);
    // The 55 is an article id. For a harpoon it would land in id_compnm, but the rows of a film
    // must come out with 0 there, which is checked below.
    FilmRequest r{1, 40, 9, 55, c.count, 120, " м2"};
    SpecPositions positions = Positions(1, 0, 3);
    // A width factor of 1.0 makes area and length equal, which is why sopl and Lprezerv are
    // compared with the same number below.
    const FilmAddResult res = AddFilmPosition(db(), *stock, positions, ref, r, 1.0, 45000);
    ASSERT_FALSE(res.shortOfStock);
    ASSERT_EQ(res.positions.size(), c.lengths.size());
    // Every case adds to a new order without positions, so numbering begins at 10 again and rises
    // by one per roll used.
    spec = 10;
    for (int i = 0; i < res.positions.size(); ++i) {
      const vls::RowSet row = db().query("select * from speccomp where id_index=?", {res.positions[i]});
      EXPECT_EQ(row.asInt("id_spec"), spec++);
      EXPECT_DOUBLE_EQ(row.asDouble("Lprezerv"), c.lengths[i]);
      EXPECT_DOUBLE_EQ(row.asDouble("sopl"), c.lengths[i]);
      // At status 3 the length is reserved in Lrezerv and the two write-off columns stay 0; at 4
      // and 5 it is the other way round. Lprezerv holds the length in both cases.
      EXPECT_DOUBLE_EQ(row.asDouble("Lrezerv"), c.nsatzak == 3 ? c.lengths[i] : 0);
      EXPECT_DOUBLE_EQ(row.asDouble("Lisp"), c.nsatzak == 3 ? 0 : c.lengths[i]);
      EXPECT_DOUBLE_EQ(row.asDouble("Lspisan"), c.nsatzak == 3 ? 0 : c.lengths[i]);
      EXPECT_DOUBLE_EQ(row.asDouble("datespis"), 45000);
      EXPECT_EQ(row.asInt("id_compnm"), 0);  // film carries no article
      EXPECT_EQ(row.asInt("id_sclad"), 1);
      EXPECT_EQ(row.asInt("id_specdb"), res.positions[i]);  // stamped for upload
    }
  }
  // Both rolls are used up to the last bit: A by the other order's 6 plus 4, B by 3 + 5 + 12 = 20.
  EXPECT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {rollA}), 0);
  EXPECT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {rollB}), 0);
  // Nothing left in the store: the next one is refused and writes nothing.
  const int order = AddOrder({{"id_server", 500}, {"nsatzak", 3}});
  const int before = Count("select count(*) from speccomp");
  SpecPositions positions = Positions(1);
  const FilmAddResult refused =
      AddFilmPosition(db(), *stock, positions, ReadOrderRef(db(), order), {1, 40, 9, 0, 0.5, 1, " м2"}, 1.0, 45000);
  EXPECT_TRUE(refused.shortOfStock);
  EXPECT_EQ(Count("select count(*) from speccomp"), before);
  // A count of 0 at status 3 writes no row of length 0.
  EXPECT_TRUE(
      AddFilmPosition(db(), *stock, positions, ReadOrderRef(db(), order), {1, 40, 9, 0, 0, 1, " м2"}, 1.0, 45000)
          .positions.isEmpty());
}

// Below status 3 no roll or batch is picked: id_comp stays 0, the wanted amount goes into Lprezerv
// and nothing into Lrezerv. The request is for a harpoon, type 2, so its article 71 is kept in
// id_compnm.
TEST_P(CalcTabDbTest, FilmBelowStatusThreeRecordsTheNeedOnly) {
  const int order = AddOrder({{"id_server", 600}, {"nsatzak", 2}});
  Position(order, 12, 4, {});
  Position(order, 30, 4, {{"status", 1}});  // deleted positions count for numbering
  SpecPositions positions = Positions(1);
  // The width factor is asked for without a catalogue here. That works for type 2, whose factor is
  // 1 and needs no texture.
  const FilmAddResult r = AddFilmPosition(db(), *stock, positions, ReadOrderRef(db(), order),
                                          {2, 0, 0, 71, 6.5, 40, " м"}, FilmWidthFactor(nullptr, 2, 0), 45000);
  ASSERT_EQ(r.positions.size(), 1);
  const vls::RowSet row = db().query("select * from speccomp where id_index=?", {r.positions[0]});
  // One past the deleted position 30. Counting live positions alone would give 13 and could lead
  // to a number used twice within the order.
  EXPECT_EQ(row.asInt("id_spec"), 31);
  EXPECT_EQ(row.asInt("id_comp"), 0);
  EXPECT_EQ(row.asInt("id_compnm"), 71);
  EXPECT_EQ(row.asString("edizm"), " м");
  EXPECT_DOUBLE_EQ(row.asDouble("Lprezerv"), 6.5);
  EXPECT_DOUBLE_EQ(row.asDouble("Lrezerv"), 0);
  // The date 45000 is passed in but dropped below status 3, whereas the stock walk above finds it
  // even on rows that are merely reserved.
  EXPECT_TRUE(row.valueAt(0, "datespis").isNull());

  // The factor is the texture's width divided by 100, so 320 gives 3.2. It falls back to 1 when
  // the width is 0, when the texture is unknown (42), and for a harpoon even if the id matches a
  // known texture, so a length multiplied by it does not turn into 0.
  CDataCatalog catalog;
  catalog.AddFactura(1, 40, 0, 320, 7, 500, 400, 0, "Мат");
  catalog.AddFactura(2, 41, 0, 0, 7, 500, 400, 0, "Без ширины");
  EXPECT_DOUBLE_EQ(FilmWidthFactor(&catalog, 1, 40), 3.2);
  EXPECT_DOUBLE_EQ(FilmWidthFactor(&catalog, 1, 41), 1);
  EXPECT_DOUBLE_EQ(FilmWidthFactor(&catalog, 1, 42), 1);
  EXPECT_DOUBLE_EQ(FilmWidthFactor(&catalog, 2, 40), 1);
}

// Each case types price 12, unit "м.п." and store 2 over a position with price 10, "шт" and store
// 1. The price is written in all of them. A component whose quantity did not change takes the new
// unit too, and the new store below status 3; with a changed quantity, or for works and markups,
// unit and store stay as they were.
TEST_P(CalcTabDbTest, GridEditWritesByLineKindAndProductionStatus) {
  // The row key doubles as the article's id below, which holds because Component gives a row its
  // own key as id_comp when none is passed.
  const int article = Component({{"typecomp", 3}, {"status", 5}, {"namecomp", "Багет"}});
  const int batch = Component({{"typecomp", 3}, {"id_compname", article}, {"LAll", 50}, {"LOst", 50}, {"id_sclad", 1}});
  const int batchId = db().scalar("select id_comp from components where id_index=?", {batch}).toInt();
  // The last column shows that a batch counts the Lrezerv of its positions, not their Lprezerv: at
  // status 2 a typed 5 leaves Lrezerv at 9 and the batch reports 9. After a write-off Lrezerv is
  // 0, and so is the batch's figure. In the two unchanged cases the batch is not recomputed, so it
  // stays at 0 although the position holds 9.
  struct Case {
    const char* name;
    int kind;
    int nsatzak;
    double quantity;  // typed
    // expected columns of the position
    double Lrezerv, Lprezerv, Lisp, Lspisan;
    int id_sclad;
    double batchReserved;  // the batch's Lprezerv afterwards
  } const cases[] = {
      {"component unchanged to the thousandth", 3, 2, 2.0004, 9, 2.0001, 0, 0, 2, 0},
      {"component unchanged at status 3 keeps its store", 3, 3, 2.0001, 9, 2.0001, 0, 0, 1, 0},
      {"component changed at status 3 reserves", 3, 3, 5, 5, 5, 0, 0, 1, 5},
      {"component changed at status 2 keeps Lrezerv", 3, 2, 5, 9, 5, 0, 0, 1, 9},
      {"component changed at status 4 writes off", 3, 4, 5, 0, 5, 5, 5, 1, 0},
      {"component changed at status 5 writes off", 3, 5, 5, 0, 5, 5, 5, 1, 0},
      {"works at status 3 reserve", 4, 3, 7, 7, 7, 0, 0, 1, 0},
      {"markup at status 5 is written off", 5, 5, 7, 0, 7, 7, 7, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int order = AddOrder({{"nsatzak", c.nsatzak}});
    // Lrezerv and Lprezerv start with different values, 9 and 2.0001, so that a column left alone
    // can be told from one rewritten with the typed quantity.
    const int pos = Position(order, 10, c.kind,
                             {{"id_comp", c.kind == 3 ? batchId : 0},
                              {"id_compnm", article},
                              {"Lrezerv", 9},
                              {"Lprezerv", 2.0001},
                              {"sprice", 10},
                              {"id_sclad", 1},
                              {"edizm", "шт"}});
    calcdataS line;
    line.id_index = pos;
    line.kind = c.kind;
    line.quantity = 2.0001;
    line.price = 10;
    line.unit = "шт";
    line.id_sclad = 1;
    line.id_comp = c.kind == 3 ? batchId : 0;
    line.id_compnm = article;
    // In order: price, quantity, unit, store. Unit and store differ from those of the position, so
    // it shows whether they were taken over.
    LineEditValues v{12, c.quantity, "м.п.", 2};
    EXPECT_EQ(ApplyLineEdit(db(), *stock, ReadOrderRef(db(), order), line, v, {}), LineEditResult::Written);
    const vls::RowSet row = db().query("select * from speccomp where id_index=?", {pos});
    EXPECT_DOUBLE_EQ(row.asDouble("sprice"), 12);
    EXPECT_DOUBLE_EQ(row.asDouble("Lrezerv"), c.Lrezerv);
    EXPECT_DOUBLE_EQ(row.asDouble("Lprezerv"), c.Lprezerv);
    EXPECT_DOUBLE_EQ(row.asDouble("Lisp"), c.Lisp);
    EXPECT_DOUBLE_EQ(row.asDouble("Lspisan"), c.Lspisan);
    EXPECT_EQ(row.asInt("id_sclad"), c.id_sclad);
    // Derived from the expected Lprezerv: a component case that still expects 2.0001 counts as
    // unchanged. 2.0004 and 2.0001 both round to 2.000, so the stored 2.0001 is kept. Comparing
    // doubles exactly works here because both sides come from the same literal.
    const bool unchanged = c.kind == 3 && c.Lprezerv == 2.0001;
    EXPECT_EQ(row.asString("edizm"), unchanged ? "м.п." : "шт");
    // Set in the unchanged cases as well, since the new price was written.
    EXPECT_EQ(row.asInt("canupdate"), 1);
    // The batch follows a changed stock line at once.
    if (c.kind == 3) {
      EXPECT_DOUBLE_EQ(Num("select coalesce(Lprezerv,0) from components where id_comp=?", {batchId}), c.batchReserved);
    }
    // The batch is shared by all cases. Marking the position deleted and recomputing brings its
    // reservation back to 0; otherwise the next case would start with this one's 9 or 5 on top.
    db().exec("update speccomp set status=1 where id_index=?", {pos});
    stock->UpdateComponentBalance(batchId);
  }
}

// The grid's line may be older than a move of its position to another batch
// (another workstation, the warehouse window): the edit recomputes the batch
// that holds the position, not the one the line still names.
TEST_P(CalcTabDbTest, GridEditOfAStaleLineRecomputesTheBatchThatHoldsThePosition) {
  const int article = Component({{"typecomp", 3}, {"status", 5}, {"namecomp", "Багет"}});
  const auto batch = [&] {
    const int row = Component({{"typecomp", 3}, {"id_compname", article}, {"LAll", 50}, {"LOst", 50}, {"id_sclad", 1}});
    return db().scalar("select id_comp from components where id_index=?", {row}).toInt();
  };
  const int left = batch(), holds = batch();
  const int order = AddOrder({{"nsatzak", 3}});
  const int pos = Position(
      order, 10, 3, {{"id_comp", holds}, {"id_compnm", article}, {"Lrezerv", 2}, {"Lprezerv", 2}, {"id_sclad", 1}});
  // Both batches start from true balances, 0 reserved on the one and 2 on the other. The 5 checked
  // at the end can then come only from a recompute made by the edit itself.
  stock->UpdateComponentBalance(left);
  stock->UpdateComponentBalance(holds);
  calcdataS line;
  line.id_index = pos;
  line.kind = 3;
  line.quantity = 2;
  line.id_sclad = 1;
  line.id_comp = left;  // read before the move
  line.id_compnm = article;
  ASSERT_EQ(ApplyLineEdit(db(), *stock, ReadOrderRef(db(), order), line, Typed(10, 5), {}), LineEditResult::Written);
  EXPECT_DOUBLE_EQ(Num("select coalesce(Lprezerv,0) from components where id_comp=?", {holds}), 5);
  EXPECT_DOUBLE_EQ(Num("select coalesce(Lprezerv,0) from components where id_comp=?", {left}), 0);
}

// Four kinds of edit on one order of status 3: film, harpoon, a component in return mode, and a
// component with the stock check switched on. The last two use the same position, so the price
// written by the one is what the other finds.
TEST_P(CalcTabDbTest, GridEditOfFilmHarpoonReturnAndShortStock) {
  const int order = AddOrder({{"nsatzak", 3}});
  const OrderRef ref = ReadOrderRef(db(), order);
  // Film: area and price; its roll is left as it stands (the edit changes
  // nothing the roll holds, so the roll is not flagged for upload either).
  const int roll = Roll("R-1", 100, 30);
  // Cleared first, so that a flag found after the edit could have been set only by the edit.
  db().exec("update components set canupdate=0 where id_comp=?", {roll});
  // The roll is deliberately not recomputed after this reservation of 10. Its LOst therefore still
  // reads 30, and an edit that did recompute the roll would show up as 20.
  const int film = Position(order, 1, 1, {{"sopl", 10}, {"sprice", 100}, {"id_comp", roll}, {"Lrezerv", 10}});
  calcdataS line;
  line.id_index = film;
  line.kind = 1;
  line.id_comp = roll;
  ApplyLineEdit(db(), *stock, ref, line, Typed(90, 12.5), {});
  EXPECT_DOUBLE_EQ(Num("select sopl from speccomp where id_index=?", {film}), 12.5);
  EXPECT_DOUBLE_EQ(Num("select sprice from speccomp where id_index=?", {film}), 90);
  EXPECT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {roll}), 30);
  EXPECT_EQ(Count("select coalesce(canupdate,0) from components where id_comp=?", {roll}), 0);

  // Harpoon drawn on a batch: the batch follows the new reservation.
  const int hb = Component({{"typecomp", 2}, {"id_compname", 71}, {"LAll", 30}, {"LOst", 30}, {"id_sclad", 1}});
  const int hbId = db().scalar("select id_comp from components where id_index=?", {hb}).toInt();
  const int harpoon = Position(order, 2, 2, {{"id_comp", hbId}, {"Lrezerv", 10}, {"Lprezerv", 10}});
  // Brings the batch to 30 - 10 = 20 before the edit. Raising the reservation to 14 must then
  // leave 16.
  stock->UpdateComponentBalance(hbId);
  // Reset as a whole, so that no field of the previous line carries over into the next edit.
  line = {};
  line.id_index = harpoon;
  line.kind = 2;
  line.id_comp = hbId;
  line.quantity = 10;
  ApplyLineEdit(db(), *stock, ref, line, Typed(5, 14), {});
  EXPECT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {hbId}), 16);

  // Return mode: unchanged quantity and price write nothing; otherwise written off.
  const int article = Component({{"typecomp", 3}, {"status", 5}});
  const int ret = Position(order, 3, 3, {{"Lprezerv", 2}, {"sprice", 10}, {"id_compnm", article}});
  line = {};
  line.id_index = ret;
  line.kind = 3;
  line.quantity = 2;
  line.price = 10;
  line.id_compnm = article;
  // In order: return mode, the stock check, the store. Return mode overrides the order's status:
  // at status 3 the quantity would otherwise be reserved, but here it is written off.
  LineEditContext back{true, 0, 1};
  EXPECT_EQ(ApplyLineEdit(db(), *stock, ref, line, Typed(10, 2), back), LineEditResult::Unchanged);
  EXPECT_EQ(Count("select coalesce(canupdate,0) from speccomp where id_index=?", {ret}), 0);
  // A new price alone is enough to write the line, and the full quantity of 2 is then written off,
  // not just a difference.
  EXPECT_EQ(ApplyLineEdit(db(), *stock, ref, line, Typed(11, 2), back), LineEditResult::Written);
  EXPECT_DOUBLE_EQ(Num("select Lspisan from speccomp where id_index=?", {ret}), 2);

  // "block_spis": the store holds 3 of the article; 5 is refused even unchanged.
  Component({{"typecomp", 3}, {"id_compname", article}, {"LOst", 3}, {"id_sclad", 1}});
  // The line now says 5 and 5 is typed, so the quantity counts as unchanged, yet the check still
  // compares the full 5 with the 3 in the store.
  line.quantity = 5;
  EXPECT_EQ(ApplyLineEdit(db(), *stock, ref, line, Typed(10, 5), {false, 1, 1}), LineEditResult::ShortOfStock);
  // Still the 11 from the return edit: a refusal leaves the position as it was, price included.
  EXPECT_DOUBLE_EQ(Num("select sprice from speccomp where id_index=?", {ret}), 11);
  // The same values pass once the check is off. Nothing differs from the line, but outside return
  // mode it is written all the same.
  EXPECT_EQ(ApplyLineEdit(db(), *stock, ref, line, Typed(10, 5), {false, 0, 1}), LineEditResult::Written);
}

// A markup of 15 is reserved up to status 3 and written off from 4 on. Unlike film, it fills
// Lrezerv even at status 1. Level 1 takes the price from sprice1; levels 0 and 2 give sprice here.
TEST_P(CalcTabDbTest, MarkupPositionBookedByStatusAndPricedByLevel) {
  const int markup = Component({{"typecomp", 5}, {"sprice", 10}, {"sprice1", 7}, {"edizmer", ""}});
  const int markupId = db().scalar("select id_comp from components where id_index=?", {markup}).toInt();
  struct Case {
    int nsatzak, level;
    double Lrezerv, Lisp, price;
  } const cases[] = {{1, 0, 15, 0, 10}, {3, 1, 15, 0, 7}, {4, 2, 0, 15, 10}, {5, 1, 0, 15, 7}};
  for (const Case& c : cases) {
    const int order = AddOrder({{"id_server", 700 + c.nsatzak}, {"nsatzak", c.nsatzak}});
    // The order already has a position numbered 3, yet the markup is looked up under 10, not 4:
    // added positions are numbered from 10 at the lowest.
    Position(order, 3, 1, {});
    SpecPositions positions = Positions(2, c.level, 4);
    ASSERT_TRUE(AddMarkupPosition(db(), positions, ReadOrderRef(db(), order), markupId, 15));
    const vls::RowSet row = db().query("select * from speccomp where id_zakaz=? and id_spec=10", {order});
    ASSERT_FALSE(row.isEmpty()) << c.nsatzak;
    EXPECT_DOUBLE_EQ(row.asDouble("Lrezerv"), c.Lrezerv);
    EXPECT_DOUBLE_EQ(row.asDouble("Lisp"), c.Lisp);
    EXPECT_DOUBLE_EQ(row.asDouble("Lspisan"), c.Lisp);
    EXPECT_DOUBLE_EQ(row.asDouble("Lprezerv"), 15);
    EXPECT_DOUBLE_EQ(row.asDouble("sprice"), c.price);
    EXPECT_EQ(row.asInt("id_servzak"), 700 + c.nsatzak);
    EXPECT_EQ(row.asInt("id_compnm"), markupId);
    EXPECT_EQ(row.asInt("id_sclad"), 2);
    EXPECT_EQ(row.asInt("repcode"), 4);
    EXPECT_EQ(row.asString("edizm"), "");
    EXPECT_EQ(row.asInt("numcomp"), 0);  // by hand: "Рассчитать" leaves it
  }
  const int order = AddOrder({{"nsatzak", 1}});
  SpecPositions positions = Positions(1);
  // An id that matches no component makes the call return false, and the order stays without
  // positions.
  EXPECT_FALSE(AddMarkupPosition(db(), positions, ReadOrderRef(db(), order), 9999, 15));
  EXPECT_EQ(Count("select count(*) from speccomp where id_zakaz=?", {order}), 0);
}

// One position is followed from batch to batch and then deleted, with LOst checked after each
// step. The later parts reuse the same order and batches to check what is offered to positions
// that have no batch.
TEST_P(CalcTabDbTest, DeleteGivesStockBackAndBatchChangeMovesIt) {
  const int article = Component({{"typecomp", 3}, {"status", 5}});
  auto batch = [&](const char* numord, int store, double left) {
    const int key = Component({{"typecomp", 3},
                               {"numord", numord},
                               {"id_compname", article},
                               {"LAll", 10},
                               {"LOst", left},
                               {"id_sclad", store}});
    return db().scalar("select id_comp from components where id_index=?", {key}).toInt();
  };
  const int b1 = batch("P1", 1, 10), b2 = batch("P2", 1, 10);
  batch("P3", 2, 10);  // another store
  batch("P4", 1, 0);   // empty
  const int order = AddOrder({{"nsatzak", 3}});
  const OrderRef ref = ReadOrderRef(db(), order);
  const int pos = Position(order, 10, 3, {{"id_comp", b1}, {"id_compnm", article}, {"Lrezerv", 4}, {"Lprezerv", 4}});
  stock->UpdateComponentBalance(b1);

  // The last argument is the text for "no batch". It is left out here because the position already
  // has one. P3 is in another store and P4 is empty, so neither is offered.
  BatchChoices choices = PositionBatchChoices(db(), pos, 1, "нет");
  EXPECT_EQ(choices.items, QStringList({"P1", "P2"}));
  EXPECT_EQ(choices.ids, QList<int>({b1, b2}));
  // The reservation of 4 leaves b1, which is back at 10, and goes to b2, which drops to 6. Both
  // batches have to be recomputed for that.
  MovePositionToBatch(db(), *stock, ref, pos, b2);
  EXPECT_DOUBLE_EQ(Num("select Lprezerv from components where id_comp=?", {b1}), 0);
  EXPECT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {b1}), 10);
  EXPECT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {b2}), 6);

  bool stockBound = false;
  ASSERT_TRUE(DeletePosition(db(), *stock, pos, &stockBound));
  EXPECT_TRUE(stockBound);
  // Deleting marks the row with status 1 and keeps it, which is why deleted positions can still
  // count for numbering.
  EXPECT_EQ(Count("select status from speccomp where id_index=?", {pos}), 1);
  EXPECT_DOUBLE_EQ(Num("select LOst from components where id_comp=?", {b2}), 10);
  // Works draw on no batch. The flag is still true from the deletion before, so this also shows
  // that it is written on every successful call and not just raised.
  const int work = Position(order, 11, 4, {});
  ASSERT_TRUE(DeletePosition(db(), *stock, work, &stockBound));
  EXPECT_FALSE(stockBound);
  EXPECT_FALSE(DeletePosition(db(), *stock, 99999));

  // A position without a batch is offered "нет" first.
  const int loose = Position(order, 12, 3, {{"id_compnm", article}});
  choices = PositionBatchChoices(db(), loose, 1, "нет");
  EXPECT_EQ(choices.items, QStringList({"нет", "P1", "P2"}));
  // With no batch in the store the list is wholly empty: "нет" is not offered on its own.
  EXPECT_TRUE(PositionBatchChoices(db(), loose, 3, "нет").items.isEmpty());

  // A film position is offered the rolls of its own texture and colour, not
  // those of the order's.
  db().exec("update zakaz set id_faktura=40,id_color=9 where id_zakaz=?", {order});
  Roll("R-40", 100, 10);
  const int other = Component({{"typecomp", 1},
                               {"numord", "R-41"},
                               {"id_faktura", 41},
                               {"id_color", 9},
                               {"LAll", 10},
                               {"LOst", 10},
                               {"id_sclad", 1}});
  const int film = Position(order, 13, 1, {{"id_fakt", 41}, {"id_col", 9}});
  choices = PositionBatchChoices(db(), film, 1, "нет");
  EXPECT_EQ(choices.items, QStringList({"нет", "R-41"}));
  EXPECT_EQ(choices.ids, QList<int>({0, Count("select id_comp from components where id_index=?", {other})}));
}

// The component type choice and an article's batches with stock left, each
// in its list order.
TEST_P(CalcTabDbTest, ComponentTypesAndBatchesOfAnArticle) {
  // Removes whatever types the table already holds, so that the list consists of the rows below
  // alone.
  db().exec("delete from typecompl");
  // Type 7 "Б" goes in before type 5 "А", and the list must keep that order. Sorting by type id or
  // by name would turn the two round. The row with status 1 is left out.
  Insert(db(), "typecompl", "id_index", {{"id_typecompl", 7}, {"nametype", "Б"}, {"status", 0}});
  Insert(db(), "typecompl", "id_index", {{"id_typecompl", 5}, {"nametype", "А"}, {"status", 0}});
  Insert(db(), "typecompl", "id_index", {{"id_typecompl", 6}, {"nametype", "В"}, {"status", 1}});
  vls::RowSet types = PickLists(db()).ComponentTypes();
  QStringList names;
  for (types.first(); !types.eof(); types.next())
    names << QString::number(types.asInt("id_typecompl")) + types.asString("nametype");
  EXPECT_EQ(names, (QStringList{"7Б", "5А"}));

  // Of the five rows two remain. The others drop out for an empty remainder, for status 2 and for
  // belonging to article 91, while 0.5 is enough to stay listed.
  const int first = Component({{"typecomp", 3}, {"id_compname", 90}, {"numord", "п1"}, {"LOst", 2}});
  Component({{"typecomp", 3}, {"id_compname", 90}, {"numord", "п2"}, {"LOst", 0}});
  Component({{"typecomp", 3}, {"id_compname", 90}, {"numord", "п3"}, {"LOst", 5}, {"status", 2}});
  Component({{"typecomp", 3}, {"id_compname", 91}, {"numord", "п4"}, {"LOst", 5}});
  const int last = Component({{"typecomp", 3}, {"id_compname", 90}, {"numord", "п5"}, {"LOst", 0.5}});
  vls::RowSet batches = PickLists(db()).ComponentBatches(90);
  QStringList numbers;
  for (batches.first(); !batches.eof(); batches.next()) numbers << batches.asString("numord");
  EXPECT_EQ(numbers, (QStringList{"п1", "п5"}));
  // The loop has run the cursor past the last row, so it must be placed on a row again before a
  // field is read.
  ASSERT_TRUE(batches.locate("numord", "п5"));
  EXPECT_EQ(batches.asInt("id_comp"), last);
  (void)first;
}

// The client's entry in clientprice is an amount taken off the price, not a percentage: 100 - 20 =
// 80 and, at level 3, where sprice12 applies, 70 - 20 = 50. A fifth off would give 56 there. Stock
// is the sum over the article's batches in the chosen store, 3 + 2 = 5.
TEST_P(CalcTabDbTest, PickListsByModeStoreTypeAndClient) {
  const int a = Component({{"typecomp", 3},
                           {"status", 5},
                           {"namecomp", "Багет белый"},
                           {"typecompl", 1},
                           {"sprice", 100},
                           {"sprice1", 90},
                           {"sprice12", 70}});
  const int b =
      Component({{"typecomp", 3}, {"status", 5}, {"namecomp", "Светильник"}, {"typecompl", 2}, {"sprice", 50}});
  // Has no batches at all, so it appears in catalogue mode and is missing from the stock mode
  // lists.
  Component({{"typecomp", 3}, {"status", 5}, {"namecomp", "Багет o k"}, {"typecompl", 1}, {"sprice", 5}});
  const int idA = db().scalar("select id_comp from components where id_index=?", {a}).toInt();
  const int idB = db().scalar("select id_comp from components where id_index=?", {b}).toInt();
  Component({{"typecomp", 3}, {"id_compname", idA}, {"LOst", 3}, {"id_sclad", 1}});
  Component({{"typecomp", 3}, {"id_compname", idA}, {"LOst", 2}, {"id_sclad", 1}});
  Component({{"typecomp", 3}, {"id_compname", idB}, {"LOst", 0}, {"id_sclad", 1}});
  Component({{"typecomp", 3}, {"id_compname", idB}, {"LOst", 8}, {"id_sclad", 2}});
  Insert(db(), "clientprice", "id_index", {{"id_client", 5}, {"id_comp", idA}, {"typecomp", 3}, {"sprice", 20}});

  PickLists lists(db());
  PickListContext ctx;
  ctx.store = 1;
  ctx.client = 5;
  vls::RowSet all = lists.Components(ctx);
  ASSERT_EQ(all.recordCount(), 3);
  ASSERT_TRUE(all.locate("id_comp", idA));
  EXPECT_DOUBLE_EQ(all.asDouble("price"), 80);
  EXPECT_DOUBLE_EQ(all.asDouble("LOst"), 5);
  ctx.level = 3;
  all = lists.Components(ctx);
  ASSERT_TRUE(all.locate("id_comp", idA));
  EXPECT_DOUBLE_EQ(all.asDouble("price"), 50);

  ctx.catalogMode = 0;  // only what store 1 holds: one article, listed once
  vls::RowSet stock = lists.Components(ctx);
  ASSERT_EQ(stock.recordCount(), 1);
  EXPECT_EQ(stock.asInt("id_comp"), idA);
  // In store 1 the second article's batch is empty, so it was not listed above; store 2 holds 8 of
  // it and none of the first.
  ctx.store = 2;
  EXPECT_EQ(lists.Components(ctx).asInt("id_comp"), idB);
  ctx.catalogMode = 1;
  ctx.componentType = 2;
  EXPECT_EQ(lists.Components(ctx).recordCount(), 1);
  ctx.componentType = 0;
  EXPECT_EQ(lists.Components(ctx, "багет").recordCount(), 2);                 // any case
  EXPECT_EQ(lists.Components(ctx, "o'k").asString("namecomp"), "Багет o k");  // an apostrophe is searched as a blank
  // A search of blanks counts as no search and lists everything.
  EXPECT_EQ(lists.Components(ctx, "   ").recordCount(), 3);
}

TEST_P(CalcTabDbTest, FilmListInCatalogueAndStockModes) {
  Insert(db(), "faktura", "id_faktura", {{"id_server", 40}, {"name", "Мат"}, {"status", 0}, {"price", 500}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 9}, {"name", "Белый"}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 8}, {"name", "Серый"}, {"status", 1}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 40}, {"id_color", 9}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 40}, {"id_color", 8}, {"status", 0}});
  Roll("R1", 100, 10);
  Roll("R2", 100, 0.01);
  Component({{"typecomp", 1}, {"id_faktura", 40}, {"id_color", 8}, {"LOst", 5}, {"id_sclad", 1}});
  const int h = Component({{"typecomp", 2}, {"status", 5}, {"namecomp", "Гарпун"}, {"sprice", 30}});
  const int hId = db().scalar("select id_comp from components where id_index=?", {h}).toInt();
  Component({{"typecomp", 2}, {"id_compname", hId}, {"LOst", 40}, {"id_sclad", 1}});
  CDataCatalog catalog;
  catalog.AddFactura(1, 40, 0, 200, 7, 500, 400, 0, "Мат");
  catalog.AddColor(1, 9, 0, 0, "Белый");

  PickLists lists(db());
  PickListContext ctx;
  ctx.store = 1;
  vls::RowSet cat = lists.Films(ctx, &catalog);
  ASSERT_EQ(cat.recordCount(), 3);  // both links (a deleted colour too) and the harpoon
  ASSERT_TRUE(cat.locate("id_color", 9));
  EXPECT_DOUBLE_EQ(cat.asDouble("LOst"), 10.01);
  // Area is length times width: 10.01 at a width of 200, that is 2.00, gives 20.02.
  EXPECT_DOUBLE_EQ(cat.asDouble("SOst"), 20.02);
  EXPECT_DOUBLE_EQ(cat.asDouble("sprice"), 500);
  EXPECT_EQ(cat.asString("namecompout"), catalog.Factura(0).displayname + " - Белый");
  ASSERT_TRUE(cat.locate("typecomp", 2));
  EXPECT_DOUBLE_EQ(cat.asDouble("LOst"), 40);
  EXPECT_DOUBLE_EQ(cat.asDouble("sprice"), 30);

  ctx.catalogMode = 0;  // the roll above 0.01 of a live colour, and the harpoon
  vls::RowSet stock = lists.Films(ctx, &catalog);
  ASSERT_EQ(stock.recordCount(), 2);
  ASSERT_TRUE(stock.locate("typecomp", 1));
  EXPECT_DOUBLE_EQ(stock.asDouble("LOst"), 10);
  ctx.catalogMode = 1;  // a search lists the stock whatever the mode
  // In catalogue mode this texture has two rows, one per link. A single hit shows that the search
  // went through the stock, where the roll of the deleted colour is left out.
  EXPECT_EQ(lists.Films(ctx, &catalog, "мат").recordCount(), 1);
  EXPECT_EQ(lists.Films(ctx, &catalog, QString(), "бел").recordCount(), 2);  // harpoon not filtered by colour
  EXPECT_EQ(lists.Films(ctx, &catalog, "гарп").recordCount(), 1);
}

// A film whose texture or colour the catalogue lacks, and an article row
// without an id, used to show made-up areas, names and balances.
TEST_P(CalcTabDbTest, FilmListShowsNothingItCannotKnow) {
  Insert(db(), "faktura", "id_faktura", {{"id_server", 40}, {"name", "Мат"}, {"status", 0}, {"price", 500}});
  Insert(db(), "faktura", "id_faktura", {{"id_server", 41}, {"name", "Лак"}, {"status", 0}, {"price", 700}});
  Insert(db(), "faktura", "id_faktura", {{"id_server", 42}, {"name", "Сатин"}, {"status", 0}, {"price", 900}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 9}, {"name", "Белый"}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 7}, {"name", "Синий"}, {"status", 0}});
  // Three gaps: texture 40 has no width and its colour 7 is not in the catalogue, texture 41 is
  // complete, and texture 42 is known to the faktura table but not to the catalogue.
  Component({{"typecomp", 1}, {"id_faktura", 40}, {"id_color", 7}, {"LOst", 3}, {"id_sclad", 1}});
  Component({{"typecomp", 1}, {"id_faktura", 41}, {"id_color", 9}, {"LOst", 5}, {"id_sclad", 1}});
  Component({{"typecomp", 1}, {"id_faktura", 42}, {"id_color", 9}, {"LOst", 6}, {"id_sclad", 1}});
  // Harpoon batches without an article, and an article row without an id.
  Component({{"typecomp", 2}, {"id_compname", 0}, {"LOst", 40}, {"id_sclad", 1}});
  // The explicit 0 stops the helper from filling in an id. Article and batches then share the
  // value 0, and matching them on it would show the 40 as this article's stock.
  Component({{"typecomp", 2}, {"status", 5}, {"id_comp", 0}, {"namecomp", "Гарпун"}, {"sprice", 30}});
  Component({{"typecomp", 3}, {"id_compname", 0}, {"LOst", 9}, {"id_sclad", 1}});
  Component({{"typecomp", 3}, {"status", 5}, {"id_comp", 0}, {"namecomp", "Багет"}, {"sprice", 30}});
  CDataCatalog catalog;
  catalog.AddFactura(1, 40, 0, 0, 7, 500, 400, 0, "Мат");  // no width known
  catalog.AddFactura(2, 41, 0, 150, 7, 700, 600, 0, "Лак");
  catalog.AddColor(1, 9, 0, 0, "Белый");

  PickLists lists(db());
  PickListContext ctx;
  ctx.store = 1;
  ctx.catalogMode = 0;
  vls::RowSet films = lists.Films(ctx, &catalog);
  ASSERT_TRUE(films.locate("id_faktura", 40));  // colour missing: the texture alone, area 0
  EXPECT_EQ(films.asString("namecompout"), catalog.Factura(0).displayname);
  EXPECT_DOUBLE_EQ(films.asDouble("LOst"), 3);
  // A known texture without a width gives area 0, while an unknown texture gives null further
  // down. The complete one gives 5 x 1.5 = 7.5.
  EXPECT_DOUBLE_EQ(films.asDouble("SOst"), 0);
  ASSERT_TRUE(films.locate("id_faktura", 41));
  EXPECT_DOUBLE_EQ(films.asDouble("SOst"), 7.5);
  EXPECT_EQ(films.asString("namecompout"), catalog.Factura(1).displayname + " - Белый");
  ASSERT_TRUE(films.locate("id_faktura", 42));  // texture missing: its stored name and price, no area
  EXPECT_DOUBLE_EQ(films.asDouble("LOst"), 6);
  EXPECT_EQ(films.asString("namecompout"), "Сатин - Белый");
  EXPECT_TRUE(films.value("SOst").isNull());
  EXPECT_DOUBLE_EQ(films.asDouble("sprice"), 900);

  ctx.catalogMode = 1;
  films = lists.Films(ctx, &catalog);
  // Without an id neither stock nor price can be tied to the article: LOst is null and the price
  // is 0, not the 30 stored in the row. The component list below follows the same rule.
  ASSERT_TRUE(films.locate("typecomp", 2));
  EXPECT_TRUE(films.value("LOst").isNull());
  EXPECT_DOUBLE_EQ(films.asDouble("sprice"), 0);
  vls::RowSet parts = lists.Components(ctx);
  ASSERT_TRUE(parts.locate("namecomp", "Багет"));
  EXPECT_TRUE(parts.value("LOst").isNull());
  EXPECT_DOUBLE_EQ(parts.asDouble("price"), 0);
}

// The estimate covers the order and its live child orders, found by parent equal to the order's
// id_server. The child with status 1 adds no lines. Figures that are 0 or not set, such as the
// main order's pdug, give no line either, which leaves three lines for the main order and two for
// the child.
TEST_P(CalcTabDbTest, ManualEstimateFromOrderFigures) {
  CDataCatalog catalog;
  catalog.AddFactura(1, 40, 0, 320, 7, 500, 400, 0, "Мат");
  catalog.AddColor(1, 9, 0, 0, "Белый");
  const int order = AddOrder({{"id_server", 800},
                              {"id_faktura", 40},
                              {"id_color", 9},
                              {"sopl", 12},
                              {"pform", 14},
                              {"dang", 6},
                              {"pdug", 0},
                              {"pcut", 2.5}});
  AddOrder({{"id_server", 801},
            {"parent", 800},
            {"status", 0},
            {"nik", "Ив"},
            {"numzaks", "7"},
            {"dvers", ""},
            {"id_faktura", 41},
            {"id_color", 9},
            {"sopl", 3},
            {"dang", 4},
            {"pdug", 1}});
  AddOrder({{"id_server", 802}, {"parent", 800}, {"status", 1}, {"sopl", 5}});
  MCalcData e;
  e.title = "old";
  // The first option turns the perimeter lines on, the second is taken off the corner count: 6 - 4
  // = 2 for the main order, and 4 - 4 = 0, hence no line, for the child. The estimate still holds
  // an old title, which must be gone afterwards.
  BuildManualEstimate(db(), catalog, order, "Ив-5", {0, 4}, " м2", e);
  EXPECT_EQ(e.title, "");
  ASSERT_EQ(e.lines.size(), 5);
  EXPECT_EQ(e.lines[0].name, "Ив-5: " + catalog.Factura(0).displayname + " / Белый");
  EXPECT_EQ(e.lines[0].unit, " м2");
  EXPECT_DOUBLE_EQ(e.lines[0].price, 500);
  EXPECT_DOUBLE_EQ(e.lines[0].rateWorkshop, 400);
  EXPECT_EQ(e.lines[1].kind, 3);
  EXPECT_DOUBLE_EQ(e.lines[1].quantity, 2);
  EXPECT_EQ(e.lines[2].kind, 5);
  EXPECT_EQ(e.lines[3].name, "Ив-7:  / Белый");  // texture not in the catalogue
  EXPECT_DOUBLE_EQ(e.lines[3].price, 0);
  EXPECT_EQ(e.lines[4].kind, 4);
  BuildManualEstimate(db(), catalog, order, "Ив-5", {1, 4}, " м2", e);
  EXPECT_EQ(e.lines.size(), 7);  // a perimeter line per order
  // With id_server 0 nothing is estimated, although the order has an area of 5. The seven lines of
  // the previous call must be cleared too.
  const int noServer = AddOrder({{"id_server", 0}, {"sopl", 5}});
  BuildManualEstimate(db(), catalog, noServer, "x", {1, 4}, " м2", e);
  EXPECT_TRUE(e.lines.isEmpty());
}

}  // namespace

// TEST_P bodies run only through an instantiation; without this line the database tests would not
// be executed. The plain TEST cases at the top need no database and run once.
VLS_INSTANTIATE_BACKEND_TEST(CalcTabDbTest);
