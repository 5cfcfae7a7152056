// The automatic specification of an order (film, harpoon, baguette, works,
// default components, links, joined orders, mounting works) and the commands
// "Рассчитать" and "Удалить все", on both backends.

#include "calc/autospec.h"
#include "calc/calccommands.h"
#include "calc/componentcache.h"
#include "calc/ordertotals.h"
#include "catalog/datacatalog.h"
#include "platform/prompt.h"
#include "platform/records/zakaz.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/numbertext.h"

#include <QRegularExpression>

#include <functional>
#include <optional>
#include <utility>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::calc;

namespace {

// The tests run AutoSpec and CalcCommands against a real database and then read back speccomp,
// components and zakaz. The two parts of the price data must agree: textures and colours come from
// the in-memory catalogue, batches and articles from table rows. A test changes place, config or
// prompt first and builds the object under test afterwards, through Spec() or Commands().
class AutoSpecTest : public OrdersDbTest {
 protected:
  CDataCatalog catalog;
  SpecPlace place;
  AutoSpecSettings config;
  vls::ScriptedPrompt prompt;

  // A skip raised in the base set-up leaves just that function, so the check below has to stop
  // this one before it touches a database that was not opened.
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    // Two textures and one colour are known. The film length divides splenm by 3.2 for texture 40
    // and by 2 for texture 41, so 6.4 gives 2 m of the first and 4 gives 2 m of the second. Colour
    // 12 is left out on purpose: a later test needs a pair the catalogue does not hold.
    catalog.AddFactura(1, 40, 0, 320, 7, 500, 400, 0, "Мат");
    catalog.AddFactura(2, 41, 0, 200, 7, 300, 250, 0, "Глянец");
    catalog.AddColor(1, 9, 0, 0, "белый");
    // The same prices as in the catalogue, 500 and 300, so an expected film price does not depend
    // on which of the two places is read.
    Insert(db(), "faktura", "id_faktura", {{"id_server", 40}, {"price", 500}, {"status", 0}});
    Insert(db(), "faktura", "id_faktura", {{"id_server", 41}, {"price", 300}, {"status", 0}});
    // Rolls and harpoon batches are created in store 1 unless a test says otherwise. The 77 has no
    // other use than to be recognised in the repcode of a written position.
    place.id_sclad = 1;
    place.repcode = 77;
    place.today = QDate(2024, 3, 15);
  }

  // Captions come from NumberText, so notices, prompts and translated units are compared as text
  // numbers such as "1564" or "445". A unit expected in words is therefore one that did not go
  // through the captions.
  AutoSpec Spec() { return AutoSpec(db(), catalog, vls::test::NumberText, place, config); }
  CalcCommands Commands() { return CalcCommands(db(), prompt, catalog, vls::test::NumberText, place, config); }

  // The map is taken by value so that the default can be added to it. Status 0 makes the row a
  // stock batch or a work; price-list articles of harpoons, baguettes and packaging pass status 5
  // themselves.
  int Component(QMap<QString, QVariant> c) {
    if (!c.contains("status")) c.insert("status", 0);
    return Insert(db(), "components", "id_index", c);
  }
  // A harpoon batch of 100 m in store 1: the harpoon choice `choice` (its
  // `id_faktura`) of the price-list article `article`.
  void HarpoonBatch(int id, int choice, int article, std::optional<double> price = std::nullopt) {
    // id_faktura holds the harpoon choice here, not a texture, and id_compname links the batch to
    // its article. Both are needed: the order names the choice, the position stores the article.
    QMap<QString, QVariant> batch{{"id_comp", id}, {"typecomp", 2}, {"id_faktura", choice}, {"id_compname", article},
                                  {"LOst", 100},   {"Lall", 100},   {"datepost", 45000},    {"id_sclad", 1}};
    // Without a price the column stays unset, and the position must then be priced from the
    // article, as the joined order test expects.
    if (price) batch.insert("sprice", *price);
    Component(batch);
  }
  // A film roll of texture 40, colour 9.
  void Roll(int id, double left, double delivered, int store = 1) {
    // The roll carries no price, so a film position takes the texture's. A smaller datepost is an
    // earlier delivery, which is what decides between two sufficient rolls.
    Component({{"id_comp", id},
               {"typecomp", 1},
               {"id_faktura", 40},
               {"id_color", 9},
               {"LOst", left},
               {"Lall", left},
               {"datepost", delivered},
               {"id_sclad", store}});
  }
  // Replaced and deleted positions stay in the table with status 1, so without the status
  // condition a lookup after a second calculation could return the old row.
  vls::RowSet Position(int order, int spec) {
    return db().query("select * from speccomp where id_zakaz=? and id_spec=? and status=0", {order, spec});
  }
  int Live(int order) { return Int("select count(*) from speccomp where status=0 and id_zakaz=?", {order}); }
  // Each value the totals say they stored is what the order row holds.
  void ExpectStoredInRow(int order, const QVariantMap& values) {
    // The keys are put into the statement as column names, because a name cannot be bound as a
    // parameter. A key that is no column of zakaz therefore fails the test instead of passing
    // unnoticed.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      EXPECT_DOUBLE_EQ(
          db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(it.key()), {order}).toDouble(),
          it.value().toDouble())
          << it.key().toStdString();
  }
};

// Expected length: 12.5 / 3.2 = 3.90625, stored as 3.91. Roll 101 holds exactly that much and is
// passed over, because a roll must have more left than the need; 102 is the next oldest.
TEST_P(AutoSpecTest, FilmTakesTheOldestSufficientRollFromStatusThree) {
  // Rolls: 3.91 left (not more than the need), then 50 and 80, both enough.
  Roll(101, 3.91, 45000);
  Roll(102, 50, 45001);
  Roll(103, 80, 45002);
  // This roll is the oldest and the fullest, so it would win if the store were not part of the
  // search.
  Roll(104, 90, 44000, 2);  // another store
  struct Case {
    const char* name;
    int nsatzak;
    int batch;
  };
  // The order of the cases matters: the first two draw nothing, so the third still finds roll 102
  // with its full 50 m.
  const Case cases[] = {{"needed only at 1", 1, 0}, {"needed only at 2", 2, 0}, {"reserved at 3", 3, 102}};
  for (const Case& c : cases) {
    const int order = AddOrder({{"id_faktura", 40},
                                {"id_color", 9},
                                {"splenm", 12.5},
                                {"sopl", 12},
                                {"lotxod", 1.5},
                                {"id_garpun", 3},
                                {"id_server", 700}});
    // The production status is handed over as an argument and the order row does not carry it;
    // CalcOrderSpec goes by the argument when it decides whether to bind a batch.
    ASSERT_TRUE(Spec().CalcOrderSpec(order, c.nsatzak, true)) << c.name;
    const vls::RowSet film = Position(order, 1);
    ASSERT_FALSE(film.isEmpty()) << c.name;
    EXPECT_DOUBLE_EQ(film.asDouble("Lprezerv"), 3.91) << c.name;
    // The reserved length is written even at statuses 1 and 2, where no batch is bound. A positive
    // Lrezerv alone does not show that stock was taken; id_comp does.
    EXPECT_DOUBLE_EQ(film.asDouble("Lrezerv"), 3.91) << c.name;
    EXPECT_EQ(film.asInt("id_comp"), c.batch) << c.name;
    EXPECT_DOUBLE_EQ(film.asDouble("sprice"), 500) << c.name;
    EXPECT_DOUBLE_EQ(film.asDouble("sopl"), 12) << c.name;
    EXPECT_DOUBLE_EQ(film.asDouble("Lotxod"), 1.5) << c.name;
    EXPECT_EQ(film.asString("edizm"), "445") << c.name;
    EXPECT_EQ(film.asInt("numcomp"), 1) << c.name;
    EXPECT_EQ(film.asInt("id_sclad"), 1) << c.name;
    EXPECT_FALSE(film.isNull("datespis")) << c.name;
    // The closing stamp.
    EXPECT_EQ(film.asInt("id_servzak"), 700) << c.name;
    // The position's own key is copied into id_specdb, which can happen only once the row exists,
    // so the stamp has to follow the insert.
    EXPECT_EQ(film.asInt("id_specdb"), film.asInt("id_index")) << c.name;
    EXPECT_EQ(film.asInt("repcode"), 77) << c.name;
  }
  // Only the status-3 order took stock, from its roll alone.
  EXPECT_NEAR(db().scalar("select LOst from components where id_comp=102").toDouble(), 50 - 3.91, 1e-9);
  // The younger roll would also have been enough. Its untouched 80 shows that the need is not
  // split between rolls.
  EXPECT_DOUBLE_EQ(db().scalar("select LOst from components where id_comp=103").toDouble(), 80);
}

// No roll is created, so the film is written without a batch. At 500 the 12 of sopl come to 6000,
// below the least sum of 10000, and the price is raised until 12 times it reaches that sum.
TEST_P(AutoSpecTest, FilmOutOfStockAndTheLeastSum) {
  config.min_price = 10000;
  const int order = AddOrder({{"id_faktura", 40}, {"id_color", 9}, {"splenm", 3.2}, {"sopl", 12}, {"id_garpun", 3}});
  // The object is kept in a variable because the notices are read from the same instance that ran
  // the calculation.
  AutoSpec spec = Spec();
  ASSERT_TRUE(spec.CalcOrderSpec(order, 3, true));
  EXPECT_EQ(spec.notices(), QStringList{"1564"});
  // Missing stock does not stop the specification: the call succeeds and the position stands with
  // batch 0.
  EXPECT_EQ(Position(order, 1).asInt("id_comp"), 0);
  EXPECT_DOUBLE_EQ(Position(order, 1).asDouble("sprice"), 833.33);  // 10000 / 12
  // With the stock frozen nobody is told.
  place.stockBlocked = 1;
  // A new object is built so that the changed place takes effect. It also starts without the
  // notice of the first run.
  AutoSpec blocked = Spec();
  blocked.CalcOrderSpec(order, 3, true);
  EXPECT_TRUE(blocked.notices().isEmpty());
}

// The perimeter 12.3 with an allowance of 0.1 is 13.53, rounded up to 14. With harpoon_pusad set
// the stored 12.3 is used without allowance or rounding.
TEST_P(AutoSpecTest, HarpoonAndBaguetteQuantities) {
  HarpoonBatch(201, 2, 60, 30);
  HarpoonBatch(202, 1, 61, 35);
  // The name matters here: the "2.5" after the word gives the bar length, so the 7.1 of pform
  // needs three bars, 7.5 m.
  Component({{"id_comp", 80}, {"typecomp", 3}, {"status", 5}, {"namecomp", "Багет2.5 белый"}, {"sprice", 12}});
  struct Case {
    const char* name;
    int harpoonPusad, id_garpun, nsatzak;
    bool baguette;
    double harpoon;  // -1: no harpoon position
    int harpoonBatch, article;
    double baguetteLength;
  };
  // Status 1 in the second case gives article 61 but batch 0. Choice 3 means no harpoon at all,
  // which is why other tests use it to keep the position out of their counts. Choice 5 still
  // writes a position with its length, under article -1 and price 0.
  const Case cases[] = {
      {"allowance rounded up", 0, 2, 3, false, 14, 201, 60, 0},
      {"first fixed kind", 0, 1, 1, false, 14, 0, 61, 0},
      {"stored perimeter as it stands", 1, 0, 3, false, 12.3, 201, 60, 0},
      {"no harpoon, the bar baguette", 0, 3, 1, true, -1, 0, 0, 7.5},
      {"a choice beyond the list finds nothing", 0, 5, 3, false, 14, 0, -1, 0},
  };
  for (const Case& c : cases) {
    config.kgarpun = 0.1;
    config.harpoon_pusad = c.harpoonPusad;
    config.fl_chbaget = c.baguette;
    config.id_chbaget = 80;
    const int order = AddOrder({{"pusad", 12.3}, {"pform", 7.1}, {"id_garpun", c.id_garpun}});
    Spec().CalcOrderSpec(order, c.nsatzak, true);
    const vls::RowSet harpoon = Position(order, 2);
    // Absence is checked separately from quantity, since "no harpoon" must leave no row rather
    // than a row of length 0.
    EXPECT_EQ(harpoon.isEmpty(), c.harpoon < 0) << c.name;
    if (c.harpoon >= 0) {
      EXPECT_DOUBLE_EQ(harpoon.asDouble("Lprezerv"), c.harpoon) << c.name;
      EXPECT_EQ(harpoon.asInt("id_comp"), c.harpoonBatch) << c.name;
      EXPECT_EQ(harpoon.asInt("id_compnm"), c.article) << c.name;
      // The batches carry the prices 30 and 35. In the status 1 case no batch is bound, yet the
      // price is still the 35 known for article 61.
      EXPECT_DOUBLE_EQ(harpoon.asDouble("sprice"), c.article > 0 ? (c.article == 60 ? 30 : 35) : 0) << c.name;
    }
    const vls::RowSet baguette = Position(order, 8);
    EXPECT_EQ(baguette.isEmpty(), !c.baguette) << c.name;
    if (c.baguette) {
      EXPECT_DOUBLE_EQ(baguette.asDouble("Lprezerv"), c.baguetteLength) << c.name;
      EXPECT_EQ(baguette.asInt("id_compnm"), 80) << c.name;
      EXPECT_DOUBLE_EQ(baguette.asDouble("sprice"), 12) << c.name;
    }
  }
}

// Regression: a harpoon that no stock batch holds was written for nothing,
// though the price list sells it.
TEST_P(AutoSpecTest, HarpoonWithoutStockTakesItsPriceListArticle) {
  Component({{"id_comp", 301}, {"typecomp", 2}, {"status", 5}, {"id_faktura", 1}, {"sprice", 60}});
  Component({{"id_comp", 302}, {"typecomp", 2}, {"status", 5}, {"id_faktura", 2}, {"sprice", 75}});
  // This article has no id_faktura, so no choice number leads to it; it can be found just by its
  // own id_comp.
  Component({{"id_comp", 312}, {"typecomp", 2}, {"status", 5}, {"sprice", 90}});
  const struct {
    int id_garpun;
    int article;
    double price;
  } cases[] = {{1, 301, 60}, {0, 302, 75}, {2, 302, 75}, {312, 312, 90}, {311, -1, 0}, {5, -1, 0}};
  // Without allowance the 14 m stay 14, so the cases differ in the article and its price alone.
  config.kgarpun = 0;
  for (const auto& c : cases) {
    const int order = AddOrder({{"pusad", 14}, {"id_garpun", c.id_garpun}});
    Spec().CalcOrderSpec(order, 1, true);
    const vls::RowSet harpoon = Position(order, 2);
    ASSERT_FALSE(harpoon.isEmpty()) << c.id_garpun;
    EXPECT_DOUBLE_EQ(harpoon.asDouble("Lprezerv"), 14) << c.id_garpun;
    EXPECT_EQ(harpoon.asInt("id_comp"), 0) << c.id_garpun;
    EXPECT_EQ(harpoon.asInt("id_compnm"), c.article) << c.id_garpun;
    EXPECT_DOUBLE_EQ(harpoon.asDouble("sprice"), c.price) << c.id_garpun;
  }
}

// These rules are plain functions, so the test needs neither the fixture nor a database.
TEST(AutoSpecRules, BaguetteBarsAndClientCorners) {
  struct Bar {
    const char* name;
    std::optional<double> length;
  };
  // The length 7.1 is rounded up to whole bars: four of 2 m make 8, three of 2.5 or five of 1.5
  // make 7.5. "Багет3" gives 8 and not 9, so its 3 is not taken as a bar length and the 2 m bar
  // applies. A name in capitals or without the word gives no length.
  const Bar bars[] = {{"Багет белый", 8},  {"багет", 8},  {"Багет2", 8},   {"Багет2.5", 7.5},
                      {"багет1.5 x", 7.5}, {"БАГЕТ", {}}, {"Профиль", {}}, {"Багет3", 8}};
  for (const Bar& b : bars) EXPECT_EQ(BaguetteLength(b.name, 7.1), b.length) << b.name;
  struct Params {
    const char* text;
    std::optional<int> corners;
  };
  // The first field counts only when a bar closes it: "7" and "|3|" give nothing, so the caller
  // falls back on its setting. Text that is no number gives 0, which is a value and not an
  // absence.
  const Params params[] = {{"5|", 5}, {"", {}}, {"7", {}}, {"|3|", {}}, {"x|", 0}, {"12|4|", 12}};
  for (const Params& p : params) EXPECT_EQ(FirstParamsField(p.text), p.corners) << p.text;
  // A whole result must stay whole: 10 with ten percent is 11 and must not become 12. 13.53 is the
  // harpoon case above, 12.3 with the same allowance.
  EXPECT_DOUBLE_EQ(CeilWhole(10 * 1.1), 11);
  EXPECT_DOUBLE_EQ(CeilWhole(13.53), 14);
  // With the first flag set, either a nonzero number or a number in the text is enough. With the
  // second flag set, 5 asks for the markup while 3 with unreadable text does not.
  EXPECT_TRUE(SeamMarkupNeeded(true, false, 1, ""));
  EXPECT_FALSE(SeamMarkupNeeded(true, false, 0, ""));
  EXPECT_TRUE(SeamMarkupNeeded(true, false, 0, "5"));
  EXPECT_TRUE(SeamMarkupNeeded(false, true, 5, ""));
  EXPECT_FALSE(SeamMarkupNeeded(false, true, 3, "abc"));
  // From the seam record an accepted cut stored in the drawing text.
  const std::pair<const char*, bool> records[] = {
      {"Last=4;0_1=400;", false},          {"Last=4;Shov(0,0,0,1,0,0);", false},
      {"Last=4;Shov(0,2,0,1,0,0);", true}, {"Last=4;Shov(1,3,0,1,0,0);", false},
      {"Last=4;Shov(1,5,0,1,0,0);", true}, {"Last=4;Shov(0,0,0,1,1,12.5);", true}};
  for (const auto& [text, needed] : records) EXPECT_EQ(SeamMarkupNeeded(QString::fromUtf8(text)), needed) << text;
}

TEST_P(AutoSpecTest, WorksMarkupPicturesAndDefaultComponents) {
  // Works are found by numord and not by key: "1" is the corner work, "4" the level transition,
  // "5" the art print.
  Component({{"id_comp", 11}, {"typecomp", 4}, {"numord", "1"}, {"sprice", 100}});
  Component({{"id_comp", 12}, {"typecomp", 4}, {"numord", "2"}, {"sprice", 50}});
  Component({{"id_comp", 14}, {"typecomp", 4}, {"numord", "4"}, {"sprice", 40}});
  Component({{"id_comp", 15}, {"typecomp", 5}, {"numord", "3"}, {"sprice", 20}});
  Component({{"id_comp", 16}, {"typecomp", 4}, {"numord", "5"}, {"sprice", 70}});
  Component({{"id_comp", 17}, {"typecomp", 4}, {"numord", "7"}, {"sprice", 80}});
  Component({{"id_comp", 30}, {"typecomp", 3}, {"status", 5}, {"sprice", 5}});  // packaging
  Component({{"id_comp", 31}, {"typecomp", 3}, {"status", 5}, {"sprice", 6}});  // seam tape
  // A batch of article 30 with 10 in stock, enough for the 2 that each of the two orders below
  // takes.
  Component({{"id_comp", 301}, {"typecomp", 3}, {"id_compname", 30}, {"LOst", 10}, {"Lall", 10}});
  // The number before the bar is the count of corners included in this client's price. With six
  // corners, client 500 pays for 6 - 5 = 1; client 501 has no number and falls back on the setting
  // of four, so 6 - 4 = 2.
  AddClient({{"id_client", 500}, {"params", "5|"}});
  AddClient({{"id_client", 501}, {"params", ""}});
  // The third entry names component 0 and must leave no position. The check that nothing is
  // numbered above 13 would catch it.
  config.defaultComponents = {{"id_upak", "", 0, 30, 0, 0}, {"id_shov", "", 0, 31, 0, 0}, {"id_none", "", 0, 0, 0, 3}};
  config.packQuantity = 2;
  DrawingExtras extras;
  // The drawing measures in centimetres, the position in metres: 250 becomes 2.5 at position 6.
  extras.levelTransitionCm = 250;
  extras.seamNonStandard = true;
  // The two lists belong together by index: the first print has area 1.234 and 4 elements, the
  // second area 2 and 6 elements.
  extras.artPrintAreas = {1.234, 2};
  extras.artPrintElements = {4, 6};
  // The work's quantity is the product of the last two figures, 1.5 x 3.334 = 5.001, stored as 5.
  // The 900 ends up in sopl.
  extras.applyPictures = {{900, 1.5, 3.334}};

  struct Case {
    const char* name;
    int client;
    double lpshov;
    double corners;  // 0: no corner work
  };
  // The first case has no seam length and so no tape position; the second has 3.5 and gets a tape
  // position of that length.
  const Case cases[] = {{"client counts 5 included", 500, 0, 1}, {"empty params: the setting", 501, 3.5, 2}};
  for (const Case& c : cases) {
    const int order =
        AddOrder({{"id_client", c.client}, {"dang", 6}, {"pdug", 0.01}, {"lpshov", c.lpshov}, {"id_garpun", 3}});
    Spec().CalcOrderSpec(order, 3, true, extras);
    EXPECT_DOUBLE_EQ(Position(order, 3).asDouble("Lprezerv"), c.corners) << c.name;
    EXPECT_EQ(Position(order, 3).asString("edizm"), "1189") << c.name;
    EXPECT_TRUE(Position(order, 4).isEmpty()) << c.name;  // 0.01 is no curve
    EXPECT_DOUBLE_EQ(Position(order, 6).asDouble("Lprezerv"), 2.5) << c.name;
    const vls::RowSet markup = Position(order, 7);
    EXPECT_DOUBLE_EQ(markup.asDouble("Lprezerv"), 10) << c.name;
    // The markup's quantity is a percentage, so nothing may be reserved for it.
    EXPECT_DOUBLE_EQ(markup.asDouble("Lrezerv"), 0) << c.name;
    EXPECT_EQ(markup.asString("edizm"), "проц") << c.name;
    // Art-print works 9 and 10, the apply work 11, then the default components.
    EXPECT_DOUBLE_EQ(Position(order, 9).asDouble("Lrezerv"), 1.23) << c.name;
    // Rounding to two places applies to Lrezerv alone: 1.234 stays in Lprezerv and 1.23 goes next
    // to it.
    EXPECT_DOUBLE_EQ(Position(order, 9).asDouble("Lprezerv"), 1.234) << c.name;
    EXPECT_DOUBLE_EQ(Position(order, 9).asDouble("sopl"), 4) << c.name;
    // The second print uses the same work 16 as the first but gets a position of its own.
    EXPECT_EQ(Position(order, 10).asInt("id_compnm"), 16) << c.name;
    EXPECT_DOUBLE_EQ(Position(order, 11).asDouble("Lprezerv"), 5) << c.name;
    EXPECT_DOUBLE_EQ(Position(order, 11).asDouble("sopl"), 900) << c.name;
    // Default components continue from the last number in use. Two prints and one picture take 9
    // to 11, so packaging is 12 here; with other extras its number would shift.
    const vls::RowSet pack = Position(order, 12);
    EXPECT_EQ(pack.asInt("id_compnm"), 30) << c.name;
    EXPECT_DOUBLE_EQ(pack.asDouble("Lprezerv"), 2) << c.name;
    const vls::RowSet tape = Position(order, 13);
    EXPECT_EQ(tape.isEmpty(), c.lpshov == 0) << c.name;
    if (c.lpshov > 0) {
      EXPECT_DOUBLE_EQ(tape.asDouble("Lprezerv"), 3.5) << c.name;
    }
    // No two positions share a number.
    EXPECT_EQ(Int("select count(distinct id_spec) from speccomp where id_zakaz=?", {order}), Live(order)) << c.name;
    // Number 13 is the highest even when both default components apply, so a skipped entry uses up
    // no number.
    EXPECT_EQ(Int("select count(*) from speccomp where id_zakaz=? and id_spec>13", {order}), 0) << c.name;
  }
  // The first order bound the packaging batch, the second took what was left of it.
  EXPECT_EQ(Int("select count(*) from speccomp where id_comp=301"), 2);
}

// The packaging is the one automatic position of this order, and its link must bring in the work.
// Choice 3 excludes the harpoon and the missing texture the film.
TEST_P(AutoSpecTest, LinksOfAutomaticPositionsAreAddedOnce) {
  Component({{"id_comp", 30}, {"typecomp", 3}, {"status", 5}, {"edizmer", "шт"}});
  Component({{"id_comp", 32}, {"typecomp", 4}, {"edizmer", "м"}});
  // A link takes two rows. The status 6 row names in sprice the component it belongs to, here 30.
  // The status 7 row points back to it through sprice3, names the linked component in sprice4 and
  // gives the quantity factor in sprice.
  Component({{"id_comp", 90}, {"typecomp", 15}, {"status", 6}, {"sprice", 30}});
  Component({{"typecomp", 15}, {"status", 7}, {"sprice3", 90}, {"sprice4", 32}, {"sprice", 2}, {"sprice1", 0}});
  // The linked work links again; that is not followed.
  Component({{"id_comp", 91}, {"typecomp", 15}, {"status", 6}, {"sprice", 32}});
  // This link leads from the work back to the packaging. Following links of linked positions would
  // therefore go round in a circle.
  Component({{"typecomp", 15}, {"status", 7}, {"sprice3", 91}, {"sprice4", 30}, {"sprice", 1}, {"sprice1", 0}});
  config.defaultComponents = {{"id_upak", "", 0, 30, 0, 0}};
  const int order = AddOrder({{"id_garpun", 3}, {"id_server", 800}});
  Spec().CalcOrderSpec(order, 1, true);
  const vls::RowSet linked = Position(order, 10);
  EXPECT_EQ(linked.asInt("id_compnm"), 32);
  EXPECT_DOUBLE_EQ(linked.asDouble("Lprezerv"), 3);  // the packaging's 1.5 x 2
  // Packaging and work, nothing more; a third live position would mean that the link back was
  // followed.
  EXPECT_EQ(Live(order), 2);
}

TEST_P(AutoSpecTest, JoinedOrderTakesItsPartsFromItsOwnDrawing) {
  // Part orders: the first uploaded (found by id_server), the second without
  // texture, the third never uploaded (found by its key).
  const int first = AddOrder({{"id_server", 610}, {"id_faktura", 40}, {"id_color", 9}, {"splenm", 6.4}, {"sopl", 5}});
  // Texture 0 means that this part has no film: it gets no position, and its id_comp1 stays null.
  const int second = AddOrder({{"id_server", 611}, {"id_faktura", 0}});
  const int third = AddOrder({{"id_server", 0}, {"id_faktura", 41}, {"id_color", 9}, {"splenm", 4}, {"sopl", 3}});
  // Records that start with 2 are parts; after texture and colour they hold the part order's key
  // and then its server number. Form1 starts with 1 and is no part, so four records give three
  // parts. The last one has server number 0 and has to be found by its key.
  const QString parts = QStringLiteral(
                            "Form1(1,0,0);Form2(2,40,9,0,0,%1,610,0,0);Form3(2,0,0,0,0,%2,611,0,0);"
                            "Form4(2,41,9,0,0,%3,0,0,0);")
                            .arg(first)
                            .arg(second)
                            .arg(third);
  ASSERT_EQ(JoinedOrderParts(parts).size(), 3);
  // The batch has no price of its own, so the position's 33 must come from article 60, created on
  // the next line.
  HarpoonBatch(201, 2, 60);
  Component({{"id_comp", 60}, {"typecomp", 2}, {"status", 5}, {"sprice", 33}});
  Roll(101, 50, 45000);
  config.kgarpun = 0.05;
  // The perimeter 20 with five percent would be 21. The expected 24 shows that the 2.4 of dcut
  // goes in as well before the length is whole.
  const int joined = AddOrder({{"spayk", 1}, {"fpoint", parts}, {"pusad", 20}, {"dcut", 2.4}, {"id_garpun", 2}});
  // Another order's drawing loaded meanwhile changes nothing.
  AddOrder({{"spayk", 1}, {"fpoint", "Form1(1,0,0);Form2(2,40,9,0,0,1,1,0,0);"}});
  AutoSpec spec = Spec();
  ASSERT_TRUE(spec.CalcOrderSpec(joined, 3, false));
  EXPECT_EQ(spec.notices(), (QStringList{"1565", "1564"}));  // the third's texture has no roll
  const vls::RowSet harpoon = Position(joined, 2);
  EXPECT_DOUBLE_EQ(harpoon.asDouble("Lprezerv"), 24);
  EXPECT_EQ(harpoon.asInt("id_comp"), 201);
  EXPECT_DOUBLE_EQ(harpoon.asDouble("sprice"), 33);
  EXPECT_EQ(harpoon.asString("edizm"), "м");
  // Part films are numbered from 3, after the harpoon at 2. The first needs 6.4 / 3.2 = 2 m and
  // finds roll 101; the third needs 4 / 2 = 2 m and has no roll of its texture.
  EXPECT_DOUBLE_EQ(Position(joined, 3).asDouble("Lprezerv"), 2);
  EXPECT_EQ(Position(joined, 3).asInt("id_comp"), 101);
  EXPECT_EQ(Position(joined, 4).asInt("id_fakt"), 41);
  EXPECT_DOUBLE_EQ(Position(joined, 4).asDouble("Lprezerv"), 2);
  // Fixed units, whatever the interface language.
  EXPECT_EQ(Position(joined, 4).asString("edizm"), "м2");
  // The harpoon and two films: the part without texture adds nothing and leaves no gap in the
  // numbers.
  EXPECT_EQ(Live(joined), 3);
  // Each part with a film remembers in id_comp1 the number of its position in the joined order,
  // which is how the two can be matched later.
  EXPECT_EQ(OrderValue(first, "id_comp1").toInt(), 3);
  EXPECT_EQ(OrderValue(third, "id_comp1").toInt(), 4);
  EXPECT_TRUE(OrderValue(second, "id_comp1").isNull());
  EXPECT_NEAR(db().scalar("select LOst from components where id_comp=101").toDouble(), 48, 1e-9);
}

TEST_P(AutoSpecTest, MountingWorksCountTheDrawingsElements) {
  // Each entry is the work's key, the kind of element it counts (stored in sprice4) and its price.
  // Kind 10 has two works: 53, costing 0, comes first and decides, so 55 at 99 is not used
  // instead.
  const QList<QList<QVariant>> works = {{50, 9, 40.0}, {51, 12, 10.0}, {52, 13, 5.0},
                                        {53, 10, 0.0}, {54, 11, 0.0},  {55, 10, 99.0}};
  for (const auto& w : works)
    Component({{"id_comp", w[0]}, {"typecomp", 9}, {"sprice4", w[1]}, {"sprice", w[2]}, {"edizmer", "шт"}});
  // Lights add up to 8: the records give 4, 1, 2 and 1. A stored count of 0 stands for one light,
  // as does the older record that has no count field.
  const QString drawing = QStringLiteral(
      "Form0(20,0,0,0,1,2,3,4,5);"  // the first record is never counted
      "Form1(20,0,0,0,1,2,3,4,5);Form2(20,0,0,0,1,2,3,0,5);Form3(20,0,0,0,1,2,3,2,9);"
      "Form4(20,0,0,0,1,2,3,7);"  // an older light record: one light
      "Form5(21,0,0,0,1);Form6(25,0,0,0,1);Form7(33,0,0,0,1);");
  // Corners and area are taken from the row's dang and sform, not from the drawing text, so these
  // two figures are what the works 51 and 52 must show.
  const int order = AddOrder({{"bform", drawing}, {"dang", 6}, {"sform", 23.45}});
  // A hand-made position with a high number. The mounting works still start at 109 and do not
  // continue after 300.
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", order}, {"id_spec", 300}, {"status", 0}, {"numcomp", 0}});
  Spec().CalcOrderSpec(order, 1, false);
  // Tiled wall first (price 0 still written), then corners, area, lights;
  // the chandelier's work costs 0 and is left out.
  struct Expect {
    int spec, work;
    double quantity;
  };
  const Expect expected[] = {{109, 54, 1}, {110, 51, 6}, {111, 52, 23.45}, {112, 50, 8}};
  for (const Expect& e : expected) {
    const vls::RowSet row = Position(order, e.spec);
    ASSERT_FALSE(row.isEmpty()) << e.spec;
    // Mounting works keep their own key in id_comp, where a film or harpoon position has its stock
    // batch; typecomp 9 tells them apart.
    EXPECT_EQ(row.asInt("id_comp"), e.work) << e.spec;
    EXPECT_DOUBLE_EQ(row.asDouble("Lprezerv"), e.quantity) << e.spec;
    EXPECT_DOUBLE_EQ(row.asDouble("sopl"), e.quantity) << e.spec;
    EXPECT_EQ(row.asInt("numcomp"), 2) << e.spec;
    EXPECT_EQ(row.asInt("typecomp"), 9) << e.spec;
  }
  // The four works and the hand-made position, which the mounting calculation leaves in place.
  EXPECT_EQ(Live(order), 5);
}

// "Монтаж" anew: the previous mounting positions go and the batch they drew
// on gets its stock back, unless the stock is blocked; hand-made positions stay.
TEST_P(AutoSpecTest, RedoMountingWorksGivesTheirBatchesBack) {
  // Freed stock is 9 and not 6 + 4 = 10: of the batch's full 10 the hand-made position still holds
  // 1. With the stock blocked the batch keeps its 6.
  for (const auto& [blocked, left] : {std::pair{0, 9.0}, {1, 6.0}}) {
    SCOPED_TRACE(blocked);
    // Both rounds use batch key 60, so the row of the first round has to go before the second
    // creates its own.
    db().exec("delete from components");
    Component({{"id_comp", 60}, {"typecomp", 3}, {"LAll", 10}, {"LOst", 6}});
    // With an empty drawing no new mounting position can appear, and what remains is the effect of
    // the removal alone.
    const int order = AddOrder({{"bform", ""}});
    const int linked =
        Insert(db(), "speccomp", "id_index",
               {{"id_zakaz", order}, {"numcomp", 2}, {"typecomp", 3}, {"id_comp", 60}, {"Lrezerv", 4}, {"status", 0}});
    const int manual =
        Insert(db(), "speccomp", "id_index",
               {{"id_zakaz", order}, {"numcomp", 0}, {"typecomp", 3}, {"id_comp", 60}, {"Lrezerv", 1}, {"status", 0}});
    // The old position is marked with status 1 and not erased, in the blocked round too; blocking
    // concerns the stock and not the positions.
    Spec().RedoMountingWorks(order, 1, blocked);
    EXPECT_EQ(Int("select status from speccomp where id_index=?", {linked}), 1);
    EXPECT_EQ(Int("select status from speccomp where id_index=?", {manual}), 0);
    EXPECT_DOUBLE_EQ(db().scalar("select LOst from components where id_comp=60").toDouble(), left);
  }
}

TEST_P(AutoSpecTest, TiledWallsAreTheMetresOfTheirSides) {
  Component({{"id_comp", 54}, {"typecomp", 9}, {"sprice4", 11}, {"sprice", 3.0}, {"edizmer", "м"}});
  // The last two figures of a wall record name its sides by index, 0 for AB and 1 for BC. Each
  // wall gets its own position, even though both use the same work.
  const int order = AddOrder({{"bform", "Last=4;Form1(33,0,0,0,0,1,);Form2(33,0,0,0,1,1,);"}});
  DrawingExtras drawing;
  // Corner coordinates in centimetres: AB runs from (0,0) to (0,300), 3 m, and BC from there to
  // (400,300), 4 m. The first wall is 3 + 4 = 7, the second 4 + 4 = 8.
  drawing.contourX = {{0, 0, 400, 400}};
  drawing.contourY = {{0, 300, 300, 0}};
  Spec().CalcOrderSpec(order, 1, false, drawing);
  EXPECT_DOUBLE_EQ(Position(order, 109).asDouble("Lprezerv"), 7.0);  // AB and BC
  EXPECT_DOUBLE_EQ(Position(order, 110).asDouble("Lprezerv"), 8.0);  // BC twice
}

TEST_P(AutoSpecTest, LightsOfThreeGroupsMakeSeven) {
  Component({{"id_comp", 50}, {"typecomp", 9}, {"sprice4", 9}, {"sprice", 40}});
  // The leading "X" takes the place of the first record, which is not counted. The three groups
  // hold 4, 0 and 2, and the 0 counts as one: 4 + 1 + 2 = 7.
  const int order =
      AddOrder({{"bform", "X;Form1(20,0,0,0,1,2,3,4,5);Form2(20,0,0,0,1,2,3,0,5);Form3(20,0,0,0,1,2,3,2,9);"}});
  Spec().CalcOrderSpec(order, 1, false);
  EXPECT_DOUBLE_EQ(Position(order, 109).asDouble("Lprezerv"), 7);
}

// ---- the commands

TEST_P(AutoSpecTest, CalculateReplacesTheAutomaticPositionsOfTheOrderAndItsChildren) {
  Roll(101, 50, 45000);
  // Film lengths are 3.2 / 3.2 = 1 m here and 6.4 / 3.2 = 2 m for the child. The child's parent
  // field holds this order's server number, not its key.
  const int order = AddOrder(
      {{"id_server", 500}, {"nsatzak", 3}, {"id_faktura", 40}, {"id_color", 9}, {"splenm", 3.2}, {"id_garpun", 3}});
  const int child = AddOrder({{"id_server", 501},
                              {"parent", 500},
                              {"nsatzak", 4},
                              {"id_faktura", 40},
                              {"id_color", 9},
                              {"splenm", 6.4},
                              {"id_garpun", 3}});
  // A deleted child must get no positions, although its parent matches.
  const int gone = AddOrder({{"id_server", 502}, {"parent", 500}, {"status", 1}, {"id_garpun", 3}});
  // Numcomp separates the origins: 0 is added by hand, 1 automatic, 2 mounting. A recalculation
  // may replace those with 1 and has to keep the other two.
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", order}, {"id_spec", 10}, {"status", 0}, {"numcomp", 0}});
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", order}, {"id_spec", 109}, {"status", 0}, {"numcomp", 2}});
  // The second run has to return the stock of the first before it draws again; otherwise the roll
  // would end at 44 instead of 47.
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(Commands().Calculate(order));
  EXPECT_EQ(Live(order), 3);  // film, the hand-added one, the mounting work
  EXPECT_EQ(Live(child), 1);  // a made child is recalculated too
  EXPECT_EQ(Live(gone), 0);
  // One film of the order was replaced, by the second run, and is kept as a deleted row.
  EXPECT_EQ(Int("select count(*) from speccomp where status=1 and numcomp=1 and id_zakaz=?", {order}), 1);
  // The roll holds the two live films only.
  EXPECT_NEAR(db().scalar("select LOst from components where id_comp=101").toDouble(), 50 - 1 - 2, 1e-9);
  EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(AutoSpecTest, CalculateRefusesWithoutChangingAnything) {
  Roll(101, 50, 45000);
  const int order = AddOrder(
      {{"id_server", 500}, {"nsatzak", 3}, {"id_faktura", 40}, {"id_color", 9}, {"splenm", 3.2}, {"id_garpun", 3}});
  // A successful calculation comes first, so that there is a film and drawn stock that a refused
  // one could damage.
  ASSERT_TRUE(Commands().Calculate(order));
  const double left = db().scalar("select LOst from components where id_comp=101").toDouble();
  struct Case {
    const char* name;
    const char* change;  // makes the command refuse
    const char* message;
  };
  // The first case is refused by the order's own status. The second fails at the child, whose
  // colour 12 is not in the catalogue, when the parent may already be worked on, so everything
  // done up to then must be undone.
  const Case cases[] = {
      {"made order", "update zakaz set nsatzak=4 where id_server=500", "1199"},
      {"a child's texture is unknown half way",
       "insert into zakaz(id_server,parent,status,id_faktura,id_color) "
       "values(501,500,0,40,12)",
       "1672"},
  };
  for (const Case& c : cases) {
    // Restores status 3, because the change of the first case would otherwise refuse the second
    // before its child is reached.
    db().exec("update zakaz set nsatzak=3 where id_server=500");
    db().exec(c.change);
    prompt = vls::ScriptedPrompt();
    EXPECT_FALSE(Commands().Calculate(order)) << c.name;
    EXPECT_EQ(prompt.texts(), QList<QString>{c.message}) << c.name;
    EXPECT_EQ(Live(order), 1) << c.name;
    // The old film must not even be marked as replaced: no row with status 1 shows that the
    // removal was undone together with the rest.
    EXPECT_EQ(Int("select count(*) from speccomp where status=1"), 0) << c.name;
    EXPECT_DOUBLE_EQ(db().scalar("select LOst from components where id_comp=101").toDouble(), left) << c.name;
  }
}

// "Рассчитать" on an order without a texture made its other positions and no
// film, and said nothing: it says why the film is missing, once for the
// order and its children alike; an order of components alone has no film to
// miss.
TEST_P(AutoSpecTest, CalculateWithoutATextureSaysWhyThereIsNoFilm) {
  Component({{"id_comp", 30}, {"typecomp", 4}, {"namecomp", "Угол"}, {"numord", "1"}, {"sprice", 150}});
  // No id_faktura is set, so there is no film; the corner work still has to be calculated from the
  // six corners.
  const int order = AddOrder({{"id_server", 500}, {"nsatzak", 1}, {"dang", 6}, {"id_garpun", 3}});
  AddOrder({{"id_server", 501}, {"parent", 500}, {"nsatzak", 1}, {"dang", 5}, {"id_garpun", 3}});
  // The fmultfakt flag marks an order of components alone. It has no texture either, but must not
  // bring up the message.
  const int components = AddOrder({{"id_server", 600}, {"nsatzak", 1}, {"fmultfakt", 1}, {"id_garpun", 3}});
  ASSERT_TRUE(Commands().Calculate(order));
  EXPECT_EQ(prompt.texts(), QList<QString>{"3400"});
  EXPECT_EQ(Int("select count(*) from speccomp where status=0 and id_zakaz=? and typecomp=1", {order}), 0);
  EXPECT_EQ(Int("select count(*) from speccomp where status=0 and id_zakaz=? and typecomp=4", {order}), 1)
      << "the corner work is calculated all the same";
  // A new prompt drops the message of the first command, so the emptiness check speaks for the
  // second command alone.
  prompt = vls::ScriptedPrompt();
  ASSERT_TRUE(Commands().Calculate(components));
  EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
}

// Handed the order's row (the current order's, as the orders tab holds it)
// the command and the totals read none of its figures: the statements on
// zakaz left are the lookup of the child orders and, for the command, the
// order's production status as stored. What they write is what the forms
// that read the row by its key write.
TEST_P(AutoSpecTest, HandedTheOrderRowTheCalculationReadsNoneOfIt) {
  Roll(101, 50, 45000);
  Component({{"typecomp", 10}, {"sprice4", 1}, {"sprice2", 5}});  // a works rate on the perimeter
  const int order = AddOrder({{"id_server", 500},
                              {"nsatzak", 3},
                              {"id_faktura", 40},
                              {"id_color", 9},
                              {"splenm", 3.2},
                              {"sopl", 12},
                              {"pusad", 10},
                              {"id_garpun", 3}});
  const int child = AddOrder({{"id_server", 501},
                              {"parent", 500},
                              {"nsatzak", 1},
                              {"id_faktura", 40},
                              {"id_color", 9},
                              {"splenm", 6.4},
                              {"id_garpun", 3}});
  // The row is loaded once and before the statements are counted. It stays as it was while the
  // commands below change the database.
  const std::optional<vls::records::zakaz::Row> row = vls::records::zakaz::Row::Load(db(), order);
  ASSERT_TRUE(row.has_value());
  ComponentCache cache;
  cache.Load(db(), catalog);
  MCalcData estimate;
  OrderTotals totals(db(), cache, 0);
  OrderTotalsResult stored;

  // The live positions of both orders, the stock left and the stored totals.
  const auto outcome = [&] {
    QStringList parts;
    vls::RowSet r = db().query(
        "select id_zakaz,id_spec,typecomp,id_comp,Lprezerv,sprice from speccomp where status=0 order by "
        "id_zakaz,id_spec");
    for (r.first(); !r.eof(); r.next())
      parts << QStringLiteral("%1:%2:%3:%4:%5:%6")
                   .arg(r.asInt("id_zakaz"))
                   .arg(r.asInt("id_spec"))
                   .arg(r.asInt("typecomp"))
                   .arg(r.asInt("id_comp"))
                   .arg(r.asDouble("Lprezerv"))
                   .arg(r.asDouble("sprice"));
    parts << Text("select LOst from components where id_comp=101");
    for (const char* column : {"allprice", "lisp", "Lprezerv"})
      parts << Text(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1String(column)), {order});
    return parts.join(u' ');
  };
  // The cases come in pairs, first by key and then with the row, and the loop relies on that. The
  // command makes two reads either way: handed the row it saves reading it but still asks for the
  // stored status. The totals drop from two reads to one, the child lookup.
  const struct {
    const char* name;
    std::function<void()> act;
    int orderReads;  // statements that read zakaz (a row lock of the server aside)
  } cases[] = {
      {"Рассчитать by key", [&] { EXPECT_TRUE(Commands().Calculate(order)); }, 2},
      {"Рассчитать handed the row", [&] { EXPECT_TRUE(Commands().Calculate(*row)); }, 2},
      {"the totals by key", [&] { stored = totals.RecalcOrderTotals(order, estimate, vls::test::NumberText); }, 2},
      {"the totals handed the row", [&] { stored = totals.RecalcOrderTotals(*row, estimate, vls::test::NumberText); },
       1},
  };
  QString before;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int reads = 0;
    QStringList seen;
    db().setStatementObserver([&](const QString& sql, const QVariantList&) {
      const QString s = sql.simplified().toLower();
      // The word boundaries keep out column names: an underscore counts as a letter, so "id_zakaz"
      // in a query on speccomp does not match, while "from zakaz" does.
      static const QRegularExpression zakaz(QStringLiteral("\\bzakaz\\b"));
      if (s.startsWith(QLatin1String("select")) && zakaz.match(s).hasMatch() &&
          !s.endsWith(QLatin1String(" for update"))) {
        ++reads;
        seen << s;
      }
    });
    c.act();
    // The observer has to go before outcome() runs, which queries zakaz itself. It also refers to
    // the counters of this pass of the loop, which cease to exist at its end.
    db().setStatementObserver({});
    EXPECT_EQ(reads, c.orderReads) << seen.join(u'\n').toStdString();
    // Each form handed the row writes what the one before it by key wrote.
    const QString now = outcome();
    // The position in the array comes from the address, which works because c is a reference to
    // the element. Odd positions are the forms handed the row; their result must equal that of the
    // case just before.
    if ((&c - cases) % 2 == 1) {
      EXPECT_EQ(now, before);
    }
    before = now;
  }
  EXPECT_EQ(Live(order), 1);
  EXPECT_EQ(Live(child), 1);
  EXPECT_TRUE(stored.hasFilm);
  // What the totals say they stored is what the order row holds.
  const QVariantMap values = stored.StoredValues();
  // Three values are allprice and the two pays; at this order's status none of them is held back.
  ASSERT_EQ(values.size(), 3);
  ExpectStoredInRow(order, values);
}

// The totals stored after a position is edited went by the status of the row
// the orders tab holds: an order shipped since on another workstation had its
// installers' and workshop pay overwritten. They go by the stored status, as
// "Рассчитать" does; what they say they stored is what the row holds.
TEST_P(AutoSpecTest, TheTotalsHandedAnOlderRowKeepTheStoredStatusesPay) {
  // The installers' rate is 7.5, so the position of 10 below earns 75 and, at a price of 50,
  // brings the total to 500.
  Component({{"id_comp", 21}, {"typecomp", 9}, {"namecomp", "Монтаж"}, {"sprice3", 7.5}});
  ComponentCache cache;
  cache.Load(db(), catalog);
  // Status 5, shipped, freezes the pay. The first two cases cross the held and the stored status
  // in both directions, so going by the held one would fail both.
  const struct {
    const char* name;
    int held, stored;
    bool paysStored;
  } cases[] = {
      {"shipped since", 4, 5, false},
      {"taken back from shipped since", 5, 4, true},
      {"as held", 2, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pays start at 1 and 2, values the calculation cannot produce here, so a kept figure is
    // told apart from a newly written one.
    const int order = AddOrder({{"nsatzak", c.held}, {"lisp", 1}, {"Lprezerv", 2}});
    Insert(db(), "speccomp", "id_index",
           {{"id_zakaz", order},
            {"id_spec", 10},
            {"status", 0},
            {"typecomp", 9},
            {"id_compnm", 21},
            {"Lprezerv", 10},
            {"sprice", 50}});
    const std::optional<vls::records::zakaz::Row> held = vls::records::zakaz::Row::Load(db(), order);
    ASSERT_TRUE(held.has_value());
    // Runs after the load on purpose: the row in hand keeps the old status while the table has the
    // new one.
    db().exec("update zakaz set nsatzak=? where id_zakaz=?", {c.stored, order});
    MCalcData estimate;
    const OrderTotalsResult r = OrderTotals(db(), cache, 0).RecalcOrderTotals(*held, estimate, vls::test::NumberText);
    EXPECT_EQ(r.paysStored, c.paysStored);
    // The total is stored in all three cases; shipping holds back the pays and not the price.
    EXPECT_DOUBLE_EQ(db().scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 500);
    EXPECT_DOUBLE_EQ(db().scalar("select lisp from zakaz where id_zakaz=?", {order}).toDouble(),
                     c.paysStored ? 75.0 : 1.0);
    EXPECT_DOUBLE_EQ(db().scalar("select Lprezerv from zakaz where id_zakaz=?", {order}).toDouble(),
                     c.paysStored ? 0.0 : 2.0);
    const QVariantMap values = r.StoredValues();
    // A pay that was not written must be missing from the reported values. Otherwise a caller that
    // copies them into its row would show a figure the table does not hold.
    EXPECT_EQ(values.contains("Lisp"), c.paysStored);
    ExpectStoredInRow(order, values);
  }
}

// The row the orders tab holds may be older than the order's last step: the
// warehouse shipped the order or put it in production, or another
// workstation moved it, while the card still shows the status before. The
// commands go by the status stored: a made or shipped order is not
// recalculated, a reserved one is not cleared, and an order put in
// production since takes its film from a batch.
TEST_P(AutoSpecTest, CommandsHandedAnOlderRowGoByTheStoredStatus) {
  Roll(101, 50, 45000);
  // In the last case the held status 2 would leave the film without a batch, so a film bound to
  // roll 101 proves that the stored 3 was used.
  const struct {
    const char* name;
    bool calculate;  // "Рассчитать", else "Удалить все"
    int held, stored;
    QList<QString> texts;  // none: the command runs
  } cases[] = {
      {"made since", true, 3, 4, {"1199"}},
      {"shipped since", true, 3, 5, {"1199"}},
      {"reserved since, cleared", false, 2, 3, {"85", "1197"}},
      {"reserved since, calculated", true, 2, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int order = AddOrder({{"nsatzak", c.held}, {"id_faktura", 40}, {"id_color", 9}, {"splenm", 3.2}});
    // An automatic film without a batch stands in for an earlier calculation: a refused command
    // must leave it, a calculation replaces it.
    Insert(db(), "speccomp", "id_index",
           {{"id_zakaz", order}, {"id_spec", 1}, {"status", 0}, {"typecomp", 1}, {"numcomp", 1}});
    const std::optional<vls::records::zakaz::Row> held = vls::records::zakaz::Row::Load(db(), order);
    ASSERT_TRUE(held.has_value());
    db().exec("update zakaz set nsatzak=? where id_zakaz=?", {c.stored, order});
    // The stock is read anew for each case, because the cases share roll 101 and the last one
    // draws on it.
    const double left = db().scalar("select LOst from components where id_comp=101").toDouble();
    prompt = vls::ScriptedPrompt();
    // The answer is needed by "Удалить все", which asks before it looks at the status: text 85 is
    // the question and 1197 the refusal that follows. Calculating asks nothing here.
    prompt.answer(vls::PromptAnswer::Yes);
    const bool ran = c.calculate ? Commands().Calculate(*held) : Commands().DeleteAll(*held);
    EXPECT_EQ(ran, c.texts.isEmpty());
    EXPECT_EQ(prompt.texts(), c.texts);
    if (!c.texts.isEmpty()) {
      // Nothing changed: the position stands, the roll keeps its stock.
      EXPECT_EQ(Int("select count(*) from speccomp where id_zakaz=? and status=0 and id_spec=1", {order}), 1);
      EXPECT_DOUBLE_EQ(db().scalar("select LOst from components where id_comp=101").toDouble(), left);
    } else {
      EXPECT_EQ(
          Int("select count(*) from speccomp where id_zakaz=? and status=0 and typecomp=1 and id_comp=101", {order}),
          1);
      EXPECT_LT(db().scalar("select LOst from components where id_comp=101").toDouble(), left);
    }
  }
}

TEST_P(AutoSpecTest, DeleteAllClearsTheOrderAndItsOpenChildren) {
  // The batch holds 10 and three orders reserve 2 each, which leaves the 4 that is set further
  // down.
  Component({{"id_comp", 301}, {"typecomp", 3}, {"id_compname", 30}, {"LOst", 10}, {"Lall", 10}, {"Lrezerv", 0}});
  const int order = AddOrder({{"id_server", 500}, {"nsatzak", 2}});
  const int open = AddOrder({{"id_server", 501}, {"parent", 500}, {"nsatzak", 1}});
  const int reserved = AddOrder({{"id_server", 502}, {"parent", 500}, {"nsatzak", 3}});
  for (int id : {order, open, reserved})
    Insert(db(), "speccomp", "id_index",
           {{"id_zakaz", id},
            {"id_spec", 10},
            {"status", 0},
            {"typecomp", 3},
            {"id_comp", 301},
            {"Lrezerv", 2},
            {"Lprezerv", 2}});
  // A position deleted earlier. It has no stock to return and must not disturb the counts of live
  // ones.
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", order}, {"id_spec", 11}, {"status", 1}, {"typecomp", 4}});
  db().exec("update components set LOst=4 where id_comp=301");

  // A refusal at the question ends the command before anything is changed.
  prompt.answer(vls::PromptAnswer::No);
  EXPECT_FALSE(Commands().DeleteAll(order));
  EXPECT_EQ(Live(order), 1);

  prompt.answer(vls::PromptAnswer::Yes);
  EXPECT_TRUE(Commands().DeleteAll(order));
  EXPECT_EQ(Live(order), 0);
  EXPECT_EQ(Live(open), 0);
  // The child in status 3 keeps its position, although its parent is cleared.
  EXPECT_EQ(Live(reserved), 1);
  // Two rows: the position cleared now and the one deleted before. Both carry canupdate, so the
  // mark is set on the order's earlier deleted positions too.
  EXPECT_EQ(Int("select count(*) from speccomp where status=1 and canupdate=1 and id_zakaz=?", {order}), 2);
  // The order and the open child give back 2 each, 4 + 4 = 8; the reserved child still holds its
  // 2.
  EXPECT_NEAR(db().scalar("select LOst from components where id_comp=301").toDouble(), 8, 1e-9);

  struct Case {
    const char* name;
    int nsatzak;
    bool empty;
    QList<QString> texts;
  };
  // Both cases answer yes and still return false. A reserved order is refused with a message, an
  // order without positions ends silently after the question.
  const Case cases[] = {{"reserved order", 3, false, {"85", "1197"}}, {"no position at all", 1, true, {"85"}}};
  for (const Case& c : cases) {
    const int other = AddOrder({{"nsatzak", c.nsatzak}});
    if (!c.empty) Insert(db(), "speccomp", "id_index", {{"id_zakaz", other}, {"id_spec", 1}, {"status", 0}});
    prompt = vls::ScriptedPrompt();
    prompt.answer(vls::PromptAnswer::Yes);
    EXPECT_FALSE(Commands().DeleteAll(other)) << c.name;
    EXPECT_EQ(prompt.texts(), c.texts) << c.name;
    EXPECT_EQ(Live(other), c.empty ? 0 : 1) << c.name;
  }
}

TEST_P(AutoSpecTest, AutoCalculationOnlyForAnOrderWithoutAutomaticPositions) {
  const int order = AddOrder({});
  // The last argument is the setting: at 0 the order is not calculated by itself, even if it has
  // no positions.
  EXPECT_FALSE(CalcCommands::WantsAutoCalculation(db(), order, 0));
  EXPECT_TRUE(CalcCommands::WantsAutoCalculation(db(), order, 1));
  // A deleted automatic position and a live one added by hand: neither stops the automatic
  // calculation.
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", order}, {"id_spec", 1}, {"status", 1}, {"numcomp", 1}});
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", order}, {"id_spec", 10}, {"status", 0}, {"numcomp", 0}});
  EXPECT_TRUE(CalcCommands::WantsAutoCalculation(db(), order, 1));
  // The first live position with numcomp 1 does stop it, so a calculation that is already there is
  // not replaced unasked.
  Insert(db(), "speccomp", "id_index", {{"id_zakaz", order}, {"id_spec", 2}, {"status", 0}, {"numcomp", 1}});
  EXPECT_FALSE(CalcCommands::WantsAutoCalculation(db(), order, 1));
}

// Parameterised tests do not run until they are instantiated; this line gives them the database
// backends to run on.
VLS_INSTANTIATE_BACKEND_TEST(AutoSpecTest);

}  // namespace
