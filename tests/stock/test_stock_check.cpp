// The stock check of an order's positions on both backends: single rolls for
// film and harpoon, summed batches for components, the store, the batch
// states, and the text that names what is lacking.

#include "catalog/datacatalog.h"
#include "orders/orderstatus.h"
#include "platform/prompt.h"
#include "stock/stockcheck.h"
#include "tests/orders/ordertestutil.h"

#include <memory>
#include <optional>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::stock;

namespace {

// The helpers write batches, articles and positions as database rows, and Check runs the stock
// check on them with the shared `context`. A test changes `context` first when it needs another
// harpoon code or wording.
class StockCheckTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be tested here before
    // the setup goes on.
    if (IsSkipped()) return;
    // Texture 40 will be printed as "Мат (320)" and colour 9 as "белый". Tests use 41 or 8 when
    // they want a texture or colour the catalog lacks.
    catalog.AddFactura(1, 40, 0, 320, 7, 0, 0, 0, "Мат");
    catalog.AddColor(1, 9, 0, 0, "белый");
    // The context keeps only a pointer, so the catalog must live as long as it does; both are
    // members of the fixture.
    context.catalog = &catalog;
    context.harpoonKindNames = QStringList{"видимый", "невидимый"};
  }
  // A batch of store 1 unless given, status 0 unless given.
  void Batch(int typecomp, double ost, QMap<QString, QVariant> more = {}) {
    // The type and the balance replace whatever `more` holds, while status and store are filled in
    // only when missing, so a test can override those two.
    more.insert("typecomp", typecomp);
    more.insert("LOst", ost);
    if (!more.contains("status")) more.insert("status", 0);
    if (!more.contains("id_sclad")) more.insert("id_sclad", 1);
    Insert(db(), "components", "id_index", more);
  }
  void Article(int typecomp, int id, const QString& name) {
    Insert(db(), "components", "id_index",
           {{"typecomp", typecomp}, {"status", 5}, {"id_comp", id}, {"namecomp", name}});
  }
  // The order's live film position 1: 5 of texture 40 in colour 9 from store 1.
  void AddFilmPosition(int order) {
    Insert(db(), "speccomp", "id_index",
           {{"id_zakaz", order},
            {"id_spec", 1},
            {"status", 0},
            {"typecomp", 1},
            {"Lprezerv", 5},
            {"id_fakt", 40},
            {"id_col", 9},
            {"id_sclad", 1}});
  }
  // The fields are type, quantity needed, texture, colour, article and store. These three helpers
  // ask store 1, the same store that Batch uses by default.
  static StockPosition Film(double need, int fakt = 40, int col = 9) { return {1, need, fakt, col, 0, 1}; }
  static StockPosition Harpoon(double need) { return {2, need, 0, 0, 0, 1}; }
  static StockPosition Component(double need, int article) { return {3, need, 0, 0, article, 1}; }

  // True means that something is lacking, not that the stock suffices.
  bool Check(const QList<StockPosition>& positions, QString* text = nullptr) {
    QString lacking;
    const bool result = StockCheck(db()).CheckOrderStock(positions, context, lacking);
    if (text) *text = lacking;
    return result;
  }

  CDataCatalog catalog;
  StockCheckContext context;
};

TEST_P(StockCheckTest, FilmNeedsOneRollThatHoldsIt) {
  // Two rolls of 6 make 12, yet neither holds 10 alone, so the film counts as lacking.
  Batch(1, 6, {{"id_faktura", 40}, {"id_color", 9}});
  Batch(1, 6, {{"id_faktura", 40}, {"id_color", 9}});
  QString text;
  EXPECT_TRUE(Check({Film(10)}, &text));
  EXPECT_EQ(text, "Мат (320) - белый");
  // A roll of 9.995 is accepted for 10: the check tolerates a shortfall of 0.005.
  Batch(1, 9.995, {{"id_faktura", 40}, {"id_color", 9}});
  EXPECT_FALSE(Check({Film(10)}, &text));
}

TEST_P(StockCheckTest, ComponentsAddUpTheirBatches) {
  struct Case {
    QList<double> batches;
    bool lacking;
  };
  // For a need of 10, 6 + 6 = 12 is enough and so is 4 + 5.995 = 9.995, within the tolerance; 4 +
  // 5.9 = 9.9 is short, and no batch at all is short too.
  const Case cases[] = {{{6, 6}, false}, {{4, 5.995}, false}, {{4, 5.9}, true}, {{}, true}};
  int article = 100;
  for (const Case& c : cases) {
    // A fresh article for each case, 101 to 104, keeps the batches of earlier cases out of the
    // sum.
    ++article;
    for (double b : c.batches) Batch(3, b, {{"id_compname", article}});
    EXPECT_EQ(Check({Component(10, article)}), c.lacking) << article;
  }
}

TEST_P(StockCheckTest, OnlyLiveBatchesOfThePositionsStoreCover) {
  // Each batch holds 20 against a need of 1, so only its store or its status can rule it out.
  Batch(3, 20, {{"id_compname", 5}, {"id_sclad", 2}});
  Batch(3, 20, {{"id_compname", 5}, {"status", 1}});
  Batch(3, 20, {{"id_compname", 5}, {"status", 2}});
  Batch(1, 20, {{"id_faktura", 40}, {"id_color", 9}, {"id_sclad", 2}});
  Batch(1, 20, {{"id_faktura", 40}, {"id_color", 9}, {"status", 2}});
  Article(3, 5, "Багет");
  QString text;
  EXPECT_TRUE(Check({Component(1, 5)}, &text));
  EXPECT_EQ(text, " Багет");
  EXPECT_TRUE(Check({Film(1)}));
}

TEST_P(StockCheckTest, TheTextNamesWhatIsLacking) {
  Article(2, 77, "Гарпун белый");
  struct Case {
    const char* name;
    int harpoonCode;
    QList<StockPosition> positions;
    QString text;
  };
  // No batches exist in this test, so every position is short and only the wording varies. Texture
  // 41 is not in the catalog and gets the general phrase; texture 40 with unknown colour 8 is
  // named without a colour; component 3 has no article row and leaves just a space.
  const Case cases[] = {
      {"nothing to check", 1, {}, ""},
      {"both lacking films are named",
       0,
       {Film(1, 41, 9), Film(1, 40, 8), Component(1, 3)},
       "пленки необходимого артикула Мат (320) "},
      {"a later film keeps the earlier texts",
       1,
       {Component(1, 3), Harpoon(1), Film(1, 40, 8)},
       "  Гарпун -видимый Мат (320)"},
      {"film then harpoon kind", 1, {Film(1, 41), Harpoon(1)}, "пленки необходимого артикула Гарпун -видимый"},
      {"harpoon kind 2", 2, {Harpoon(1)}, " Гарпун -невидимый"},
      {"harpoon article", 77, {Harpoon(1)}, " Гарпун - Гарпун белый"},
      {"unknown harpoon article", 78, {Harpoon(1)}, " Гарпун - не задан"},
      {"harpoon list without that entry", 5, {Harpoon(1)}, " Гарпун - не задан"},
      {"other harpoon code adds nothing", 0, {Harpoon(1)}, ""},
  };
  for (const Case& c : cases) {
    context.harpoonCode = c.harpoonCode;
    QString text;
    const bool result = Check(c.positions, &text);
    // The verdict and the text are separate: with harpoon code 0 the text stays empty although the
    // harpoon is lacking.
    EXPECT_EQ(result, !c.positions.isEmpty()) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
  // Another interface language: its own words around the names.
  context.unknownFilm = "film of the required article";
  context.harpoon = "Harpoon";
  context.notSet = "not set";
  context.harpoonCode = 78;
  QString text;
  EXPECT_TRUE(Check({Film(1, 41), Harpoon(1)}, &text));
  EXPECT_EQ(text, "film of the required article Harpoon - not set");
}

TEST_P(StockCheckTest, HarpoonKindsAndArticlesSearchTheirBatches) {
  Batch(2, 30, {{"id_faktura", 2}});
  Batch(2, 30, {{"id_compname", 77}});
  struct Case {
    int code;
    bool lacking;
  };
  // Codes count from 1 and the list from 0: code 4 reads the entry 77 and finds its batch, while
  // code 3 reads -1 and finds nothing. Codes 1 and 2 select by id_faktura, where only 2 has a
  // roll, and 77 is taken as the article itself.
  context.harpoonArticleIds = {-1, -1, -1, 77};
  const Case cases[] = {{1, true}, {2, false}, {0, false}, {77, false}, {78, true}, {4, false}, {3, true}};
  for (const Case& c : cases) {
    context.harpoonCode = c.code;
    EXPECT_EQ(Check({Harpoon(20)}), c.lacking) << c.code;
  }
}

TEST_P(StockCheckTest, AnOrdersLivePositionsAreChecked) {
  const int order = AddOrder({{"id_garpun", 1}});
  AddFilmPosition(order);
  // This position has status 1 and the next one has type 9. Neither has any stock, so if they were
  // checked, the shortage would remain after the film arrives.
  Insert(db(), "speccomp", "id_index",
         {{"id_zakaz", order},
          {"id_spec", 2},
          {"status", 1},
          {"typecomp", 3},
          {"Lprezerv", 5},
          {"id_compnm", 3},
          {"id_sclad", 1}});
  Insert(db(), "speccomp", "id_index",
         {{"id_zakaz", order}, {"id_spec", 3}, {"status", 0}, {"typecomp", 9}, {"Lprezerv", 5}});
  StockCheck check(db());
  EXPECT_EQ(check.LackingStock(order, context), std::optional<QString>("Мат (320) - белый"));
  // One roll of exactly 5 covers the need of 5, and nullopt then means that nothing is lacking.
  Batch(1, 5, {{"id_faktura", 40}, {"id_color", 9}});
  EXPECT_EQ(check.LackingStock(order, context), std::nullopt);
  EXPECT_FALSE(StockRequirementsHook(""));
  EXPECT_FALSE(StockRequirementsHook("40:9:1:5:1:0:;"));
}

TEST_P(StockCheckTest, StatusStepRefusesAShortageFromRealBalances) {
  settings.check_mater = 1;
  ctx->session.UserGroup = 3;  // may not override
  vls::ScriptedPrompt prompt;
  vls::orders::OrderStatusStep step(*ctx, prompt);
  // The check over the test's balances, worded in Russian until told otherwise.
  struct RealBalances final : vls::orders::StatusStockCheck {
    RealBalances(vls::Database& db, const StockCheckContext& context) : db(db), context(context) {}
    std::optional<QString> AllocateStockBatches(int orderId) override {
      return StockCheck(db).LackingStock(orderId, context);
    }
    QString Text(vls::TextId id) const override {
      // With the flag on, each text is replaced by its own number, so the message shows exactly
      // which texts it is put together from.
      return numbered ? QStringLiteral("#%1").arg(id.number()) : QString();
    }
    vls::Database& db;
    const StockCheckContext& context;
    bool numbered = false;
  };
  const auto balances = std::make_shared<RealBalances>(db(), context);
  step.Hooks.stock = balances;
  const int order = AddOrder({{"nsatzak", 1}});
  AddFilmPosition(order);
  Batch(1, 4, {{"id_faktura", 40}, {"id_color", 9}});
  // The list is emptied and the order read again on each call, so no attempt reuses an earlier
  // entry. The result is the status stored in the database: 1 when the step was refused, 3 when it
  // went through.
  auto toProduction = [&] {
    step.PendingStatusList.clear();
    step.PendingStatusList << vls::orders::PendingStatusEntry(
        db().query("select " + vls::orders::PendingStatusColumns + " from zakaz where id_zakaz=?", {order}), 3);
    step.SetOrderStatus();
    return OrderValue(order, "nsatzak").toInt();
  };
  if (!isPostgres()) {
    // The local database's mode sends no requirement list: the step goes ahead.
    EXPECT_EQ(toProduction(), 3);
    return;
  }
  EXPECT_EQ(toProduction(), 1);
  ASSERT_FALSE(prompt.texts().isEmpty());
  EXPECT_TRUE(prompt.texts().last().contains("Мат (320) - белый"));
  // The message takes its wording from the interface texts.
  balances->numbered = true;
  EXPECT_EQ(toProduction(), 1);
  EXPECT_EQ(prompt.texts().last(), "#2940\nМат (320) - белый\n#2942");
  // The roll of 4 is still there and does not count towards the need; the new roll of 5 covers it
  // alone.
  Batch(1, 5, {{"id_faktura", 40}, {"id_color", 9}});
  EXPECT_EQ(toProduction(), 3);
}

}  // namespace

// TEST_P only defines the tests; without this instantiation none of them would run.
VLS_INSTANTIATE_BACKEND_TEST(StockCheckTest);
