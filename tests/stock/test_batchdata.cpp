// What the batch dialogs read and write themselves, on both backends: the
// balance field, a texture's colours, the harpoon type of an article and a
// new article from "+".

#include "stock/movements/batchdata.h"
#include "stock/movements/movementstore.h"
#include "tests/orders/ordertestutil.h"

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::stock;

namespace {

// Checks the quantity arithmetic on plain text first, then the lookups against a database. The
// first field is the total and the other four are subtracted: 100-5-2-10-3=80. Text is read up to
// where the number ends and anything unreadable counts as 0, so "12.5x" gives 12.5-0.5-2=10, and a
// result below zero is shown as it is. In the database test the article made by AddArticle is the
// one the later lookups must find.
TEST(BatchBalanceTest, BalanceFromTheQuantityFields) {
  EXPECT_EQ(BatchBalanceText("100", "5", "2", "10", "3"), "80");
  EXPECT_EQ(BatchBalanceText("12.5x", "", "abc", "0.5", "2"), "10");
  EXPECT_EQ(BatchBalanceText("", "", "", "", "1.25"), "-1.25");
}

class BatchDataTest : public OrdersDbTest {};

TEST_P(BatchDataTest, ColoursTypesAndNewArticles) {
  // Links refer to a colour by its id_server, so 8 and 9 here match id_color in faktwc below.
  Insert(db(), "mcolor", "id_color", {{"id_server", 8}, {"name", "Белый"}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 9}, {"name", "Айвори"}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 7}, {"id_color", 8}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 7}, {"id_color", 9}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 7}, {"id_color", 10}, {"status", 1}});
  const QList<NamedId> colours = TextureColours(db(), 7);
  ASSERT_EQ(colours.size(), 2);
  // Stored second but listed first: the order is by name.
  EXPECT_EQ(colours[0].name, "Айвори");
  EXPECT_TRUE(TextureColours(db(), 70).isEmpty());

  // A name of spaces only is refused with 0 and leaves no row behind.
  EXPECT_EQ(AddArticle(db(), 2, "   ", 1, 1, 2), 0);
  EXPECT_EQ(Int("select count(*) from components"), 0);
  const int harpoon = AddArticle(db(), 2, "Гарпун 'тонкий'", 10.5, 9, 2);
  ASSERT_GT(harpoon, 0);
  EXPECT_EQ(HarpoonTypeOf(db(), harpoon), 2);
  EXPECT_EQ(Text("select namecomp from components where id_comp=?", {harpoon}), "Гарпун 'тонкий'");
  EXPECT_EQ(Int("select status from components where id_comp=?", {harpoon}), 5);
  // Must run before the second article is added, since exactly one is expected.
  const QList<NamedId> articles = LiveArticles(db(), 2);
  ASSERT_EQ(articles.size(), 1);
  EXPECT_EQ(articles[0].id, harpoon);
  const int odd = AddArticle(db(), 2, "Другой", 0, 0, 0);
  db().exec("update components set id_faktura=3 where id_comp=?", {odd});
  EXPECT_FALSE(HarpoonTypeOf(db(), odd).has_value());  // the type list keeps its choice
  EXPECT_FALSE(HarpoonTypeOf(db(), 4242).has_value());
}

VLS_INSTANTIATE_BACKEND_TEST(BatchDataTest);

}  // namespace
