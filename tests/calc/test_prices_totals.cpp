// Client prices, the component cache, the works price and the stored order
// totals on both backends.

#include "calc/clientprice.h"
#include "calc/componentcache.h"
#include "calc/ordertotals.h"
#include "catalog/datacatalog.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/numbertext.h"

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::calc;

namespace {

using vls::test::NumberText;

// Checks prices and order totals against rows written to a test database. Component and Position
// fill the price list and the order positions; ComponentCache then reads the price list, and
// OrderTotals combines the cache with the positions, fills an estimate and stores the sums in the
// order row. The cache is a snapshot, so it has to be loaded after the component rows are inserted
// and loaded again when they change. The client price and works price tests call their functions
// directly on the tables.
class CalcDbTest : public OrdersDbTest {
 protected:
  // Takes the map by value so that it can add status 0, a live row, when the caller names no
  // status.
  int Component(QMap<QString, QVariant> c) {
    if (!c.contains("status")) c.insert("status", 0);
    return Insert(db(), "components", "id_index", c);
  }
  // The order is given by its local key, as AddOrder returns it, whereas part orders refer to
  // their parent by id_server.
  void Position(int order, int spec, int typecomp, QMap<QString, QVariant> c) {
    c.insert("id_zakaz", order);
    c.insert("id_spec", spec);
    c.insert("typecomp", typecomp);
    if (!c.contains("status")) c.insert("status", 0);
    Insert(db(), "speccomp", "id_index", c);
  }
};

TEST_P(CalcDbTest, ClientPriceByLevelAndReduction) {
  Insert(db(), "faktura", "id_faktura",
         {{"id_server", 40}, {"price", 500}, {"priced", 400}, {"sprice12", 350}, {"status", 0}});
  // Level 0 reads sprice, level 1 sprice1 and level 3 sprice12. For textures, levels 1 and 3 read
  // priced and sprice12.
  Component({{"id_comp", 7}, {"typecomp", 3}, {"sprice", 100}, {"sprice1", 90}, {"sprice12", 70}, {"status", 5}});
  Component({{"id_comp", 8}, {"typecomp", 9}, {"sprice", 60}, {"sprice12", 20}, {"status", 1}});
  // The client's sprice is an amount taken off the price, not a price: 100 - 30 = 70.
  Insert(db(), "clientprice", "id_index", {{"id_client", 5}, {"id_comp", 7}, {"typecomp", 3}, {"sprice", 30}});
  // A reduction larger than the price stops at 0 instead of giving 100 - 150 = -50.
  Insert(db(), "clientprice", "id_index", {{"id_client", 6}, {"id_comp", 7}, {"typecomp", 3}, {"sprice", 150}});
  // Same client and id but another typecomp. It must not match, or the component would lose 99 as
  // well.
  Insert(db(), "clientprice", "id_index", {{"id_client", 5}, {"id_comp", 7}, {"typecomp", 4}, {"sprice", 99}});
  // Client 0 holds the reduction for orders without a client: 500 - 50 = 450.
  Insert(db(), "clientprice", "id_index", {{"id_client", 0}, {"id_comp", 40}, {"typecomp", 1}, {"sprice", 50}});
  // Texture 41 has no row in faktura, so this reduction has nothing to work on and the price stays
  // 0.
  Insert(db(), "clientprice", "id_index", {{"id_client", 5}, {"id_comp", 41}, {"typecomp", 1}, {"sprice", 50}});
  struct Case {
    const char* name;
    int id, typecomp, client, level;
    double price;
  };
  const Case cases[] = {
      {"texture level 1", 40, 1, 9, 1, 400},
      {"texture level 3", 40, 1, 9, 3, 350},
      {"component retail", 7, 3, 9, 0, 100},
      {"component level 1", 7, 3, 9, 1, 90},
      {"client reduction", 7, 3, 5, 0, 70},
      {"reduction above the price stays at 0", 7, 3, 6, 0, 0},
      {"invalid level", 7, 3, 9, 7, 0},
      {"invalid level with a reduction stays at 0", 7, 3, 5, -1, 0},
      {"mounting takes the base price, deleted row too", 8, 9, 9, 3, 60},
      {"order without client", 40, 1, 0, 0, 450},
      {"missing texture", 41, 1, 5, 0, 0},
      {"missing row", 99, 3, 5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(GetClientPrice(db(), c.id, c.typecomp, c.client, c.level), c.price) << c.name;
}

TEST_P(CalcDbTest, CacheNamesFilmFromTheCatalogueAndFollowsItsChanges) {
  Insert(db(), "faktura", "id_faktura", {{"id_server", 40}, {"name", "Мат"}, {"price", 500}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 9}, {"name", "белый"}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 0}, {"name", "без"}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 40}, {"id_color", 9}, {"status", 0}});
  // A link with colour 0 is an entry like any other. It is the one removed further down to show
  // that the lookup then finds nothing.
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 40}, {"id_color", 0}, {"status", 0}});
  // Shares id 40 with the texture, so only the typecomp argument of IndexOfCompData tells the two
  // apart.
  Component({{"id_comp", 40}, {"typecomp", 4}, {"namecomp", "Работа"}, {"sprice4", 0}});
  Component({{"id_comp", 41}, {"typecomp", 3}, {"namecomp", "Удалённый"}, {"status", 1}});
  CDataCatalog catalog;
  catalog.AddFactura(1, 40, 0, 320, 7, 500, 0, 0, "Мат");
  catalog.AddColor(1, 9, 0, 0, "белый");
  ComponentCache cache;
  cache.Load(db(), catalog);
  const int film = cache.IndexOfCompData(40, 9, 1);
  ASSERT_GE(film, 0);
  EXPECT_EQ(cache.at(film).name, "Мат (320) - белый");
  // Colour 0 is named in mcolor but was not added to the catalogue object, so the name ends after
  // the dash. The colour's name comes from the catalogue, not from the table.
  EXPECT_EQ(cache.at(cache.IndexOfCompData(40, 0, 1)).name, "Мат (320) - ");
  EXPECT_EQ(cache.at(cache.IndexOfCompData(40, 0, 4)).name, "Работа");
  EXPECT_EQ(cache.IndexOfCompData(41, 0, 3), -1);
  // A film lookup never lands on another kind's entry with colour 0.
  db().exec("update faktwc set status=1 where id_color=0");
  Component({{"id_comp", 42}, {"typecomp", 5}, {"namecomp", "Наценка"}});
  // Loading again replaces the old entries, so the film with the deleted link is gone and the new
  // component is found.
  cache.Load(db(), catalog);
  EXPECT_EQ(cache.IndexOfCompData(40, 0, 1), -1);
  EXPECT_GE(cache.IndexOfCompData(42, 0, 5), 0);
}

TEST_P(CalcDbTest, WorksPriceMultipliesRatesByTheirFigures) {
  const int order = AddOrder({{"pusad", 12.34}, {"dang", 6}, {"lpshov", 2.4}, {"susad", 10}});
  struct Rate {
    double code, rate;
  };
  // Codes 1, 2 and 3 multiply pusad, dang and lpshov: 12.34 x 50 + 6 x 30 + 2.4 x 41.5 = 617 + 180
  // + 99.6 = 896.6. The second row with code 1 is passed over, and codes 8, 13 and 0 add nothing
  // here.
  const QList<Rate> rates = {{1, 50}, {2, 30}, {3, 41.5}, {1, 1000}, {8, 7}, {13, 7}, {0, 7}};
  for (const Rate& r : rates) Component({{"typecomp", 10}, {"sprice4", r.code}, {"sprice2", r.rate}});
  EXPECT_DOUBLE_EQ(CalcWorksPrice(db(), order), 896.6);
  Component({{"typecomp", 10}, {"sprice4", 5}, {"sprice2", 2}});
  Component({{"typecomp", 10}, {"sprice4", 11}, {"sprice2", 3}});
  // Codes 5 and 11 both multiply susad: 10 x 2 + 10 x 3 adds 50.
  EXPECT_DOUBLE_EQ(CalcWorksPrice(db(), order), 946.6);  // the area counts at both rates
  // An order that does not exist costs 0.
  EXPECT_DOUBLE_EQ(CalcWorksPrice(db(), order + 1000), 0);
}

TEST_P(CalcDbTest, TotalsOfAnOrderAndItsChildrenAreStored) {
  const int order = AddOrder({{"id_server", 500}, {"nsatzak", 1}, {"pusad", 10}});
  const int child = AddOrder({{"id_server", 501}, {"parent", 500}, {"status", 0}});
  // Status 1 marks this part order as deleted, so the position of 999 placed in it below must not
  // reach the total.
  const int gone = AddOrder({{"id_server", 502}, {"parent", 500}, {"status", 1}});
  Component({{"typecomp", 10}, {"sprice4", 1}, {"sprice2", 5}});
  Component({{"id_comp", 20}, {"typecomp", 4}, {"namecomp", "Вырез"}, {"sprice2", 15}});
  Component({{"id_comp", 21}, {"typecomp", 9}, {"namecomp", "Монтаж"}, {"sprice3", 7.5}});
  // The base is read from sprice4 with its fraction cut off: 1.9 means base 1, the ceiling.
  // Rounded to 2 it would be components, and the 120 of markup would be missing.
  Component({{"id_comp", 22}, {"typecomp", 5}, {"namecomp", "Срочность"}, {"sprice4", 1.9}});
  // Film keeps its quantity in sopl; the other positions keep theirs in Lprezerv.
  Position(order, 1, 1, {{"id_fakt", 40}, {"id_col", 9}, {"sopl", 10}, {"sprice", 100}});
  Position(order, 2, 2, {{"id_compnm", 3}, {"Lprezerv", 10}, {"sprice", 10}});  // harpoon line, hidden
  Position(order, 3, 4, {{"id_compnm", 20}, {"Lprezerv", 2}, {"sprice", 100}});
  Position(order, 4, 5, {{"id_compnm", 22}, {"Lprezerv", 10}});
  // A deleted position inside a live order, left out of the sum.
  Position(order, 5, 3, {{"id_compnm", 3}, {"Lprezerv", 1}, {"sprice", 999}, {"status", 1}});
  // Status 3 does not exclude a position: 10 x 50 = 500 counts, with mounting pay of 10 x 7.5 =
  // 75.
  Position(child, 1, 9, {{"id_compnm", 21}, {"Lprezerv", 10}, {"sprice", 50}, {"status", 3}});
  Position(gone, 1, 3, {{"id_compnm", 3}, {"Lprezerv", 1}, {"sprice", 999}});
  ComponentCache cache;
  cache.Load(db(), CDataCatalog());
  MCalcData estimate;
  OrderTotals totals(db(), cache, 0);
  const OrderTotalsResult r = totals.RecalcOrderTotals(order, estimate, NumberText);
  EXPECT_TRUE(r.hasFilm);
  EXPECT_FALSE(r.clientPrices.has_value());
  // Film 1000 + works 200, 10 % on the ceiling: 1320; mounting of the child 500.
  EXPECT_DOUBLE_EQ(estimate.total, 1820);
  // Index 2 is the markup, after film and works, so the hidden harpoon takes no line in the
  // estimate.
  EXPECT_EQ(estimate.lines[2].unit, "проц");
  EXPECT_DOUBLE_EQ(OrderValue(order, "allprice").toDouble(), 1820);
  EXPECT_DOUBLE_EQ(OrderValue(order, "lisp").toDouble(), 75);
  EXPECT_DOUBLE_EQ(OrderValue(order, "Lprezerv").toDouble(), 30 + 50);  // works pay + works price

  // The harpoon line counts once it is shown; at status 5 only the total follows.
  db().exec("update zakaz set nsatzak=5,lisp=1 where id_zakaz=?", {order});
  OrderTotals(db(), cache, 1).RecalcOrderTotals(order, estimate, NumberText);
  // The harpoon adds 10 x 10 = 100. It is outside the ceiling base, so the markup stays at 120.
  EXPECT_DOUBLE_EQ(OrderValue(order, "allprice").toDouble(), 1920);
  EXPECT_DOUBLE_EQ(OrderValue(order, "lisp").toDouble(), 1);

  // An order with film only in its child gets no works price.
  const int parent = AddOrder({{"id_server", 600}, {"nsatzak", 1}, {"pusad", 10}, {"id_client", 5}});
  const int part = AddOrder({{"id_server", 601}, {"parent", 600}});
  Position(part, 1, 1, {{"id_fakt", 40}, {"id_col", 9}, {"sopl", 1}, {"sprice", 100}});
  const OrderTotalsResult p = totals.RecalcOrderTotals(parent, estimate, NumberText);
  EXPECT_FALSE(p.hasFilm);
  // An empty value and false are different results: the first order, which sets no client, gives
  // an empty one, while this order with client 5 gives false.
  EXPECT_EQ(p.clientPrices, std::optional<bool>(false));
  EXPECT_DOUBLE_EQ(OrderValue(parent, "allprice").toDouble(), 100);
  // pusad 10 at rate 5 would give 50, but the parent has no film of its own. The child's film
  // still counts in the parent's total.
  EXPECT_DOUBLE_EQ(OrderValue(parent, "Lprezerv").toDouble(), 0);
}

// An order without positions here that holds a sum of its own (brought by
// its file or the cloud, typed on the card) keeps it when only the estimate
// is asked for; positions change the sum as always, and the sum of no
// positions is stored where the positions were written (deleted), also
// when they were deleted before (in the order or in one of its part orders).
TEST_P(CalcDbTest, ASumWithoutPositionsStandsUnlessThePositionsChange) {
  Component({{"id_comp", 20}, {"typecomp", 4}, {"namecomp", "Вырез"}, {"sprice2", 15}});
  // Says where the case puts its position, and whether that row is live or marked deleted.
  enum class Rows { None, Live, DeletedHere, DeletedInPart };
  const struct {
    const char* what;
    Rows positions;
    double stored;
    // Passed as the last argument of RecalcOrderTotals: true asks for the estimate only, false
    // says that positions were written.
    bool keep;
    // True only when keep is set, the stored sum is not 0 and neither the order nor its part has a
    // position row, deleted ones included.
    bool kept;
    double total;  // shown and stored
  } cases[] = {
      {"no positions, a sum: kept", Rows::None, 15380, true, true, 15380},
      {"no positions, a sum, positions written: 0", Rows::None, 15380, false, false, 0},
      {"no positions, no sum: 0", Rows::None, 0, true, false, 0},
      {"a position: its sum", Rows::Live, 15380, true, false, 200},
      {"its positions deleted, a sum: 0", Rows::DeletedHere, 15380, true, false, 0},
      {"the positions of its part order deleted, a sum: 0", Rows::DeletedInPart, 15380, true, false, 0},
  };
  int server = 700;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Orders of earlier cases stay in the database, so each case needs its own id_server. The part
    // order adds 100 to keep clear of them.
    ++server;
    const int order = AddOrder({{"id_server", server},
                                {"nsatzak", 1},
                                {"allprice", c.stored},
                                {"lisp", 40},
                                {"Lprezerv", 60},
                                {"compdata", "1;20;4;шт;0;0;0;100;0;0;2;0;0;0;0;20;0;]"}});
    // Gives 2 x 100 = 200, the total of the live case.
    const QMap<QString, QVariant> cutOut{{"id_compnm", 20}, {"Lprezerv", 2}, {"sprice", 100}};
    QMap<QString, QVariant> deleted = cutOut;
    deleted.insert("status", 1);
    if (c.positions == Rows::Live) Position(order, 3, 4, cutOut);
    if (c.positions == Rows::DeletedHere) Position(order, 3, 4, deleted);
    if (c.positions == Rows::DeletedInPart)
      Position(AddOrder({{"id_server", server + 100}, {"parent", server}, {"status", 0}}), 3, 4, deleted);
    ComponentCache cache;
    cache.Load(db(), CDataCatalog());
    MCalcData estimate;
    const OrderTotalsResult r = OrderTotals(db(), cache, 0).RecalcOrderTotals(order, estimate, NumberText, c.keep);
    EXPECT_EQ(r.storedSumKept, c.kept);
    EXPECT_DOUBLE_EQ(r.total, c.total);
    EXPECT_DOUBLE_EQ(OrderValue(order, "allprice").toDouble(), c.total);
    // The pays are compared only here, where the stored 40 and 60 must come back in the result.
    if (c.kept) {
      EXPECT_DOUBLE_EQ(r.payMount, 40);
      EXPECT_DOUBLE_EQ(r.payWorkshop, 60);
      EXPECT_DOUBLE_EQ(OrderValue(order, "lisp").toDouble(), 40) << "the pays stand too";
    }
  }
}

}  // namespace

// Runs the suite on each backend; without an instantiation no TEST_P case would run.
VLS_INSTANTIATE_BACKEND_TEST(CalcDbTest);
