// The material consumption lists on both backends: the order text of a row,
// the positions of a roll from live and archived orders, the returned
// positions of a harpoon or component batch with their write-off negated,
// the totals line and the export's sums of rounded values.

#include "platform/daynumber.h"
#include "stock/movements/consumption.h"
#include "stock/stockstore.h"
#include "stock/warehouse/warehousestore.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/qstring_print.h"

#include <algorithm>
#include <tuple>

using orderstest::Insert;
using orderstest::OrdersDbTest;
using namespace vls::stock;

namespace {

TEST(ConsumptionTextTest, OrderTextByKindAndState) {
  struct Case {
    ConsumptionKind kind;
    bool multi;
    int status;
    const char* numzaks;  // the number text: the order is named by it, not by its counter
    const char* dvers;
    const char* text;
  };
  const Case cases[] = {
      {ConsumptionKind::Film, true, 0, "", "2", "К-AB-12-2"},
      {ConsumptionKind::Film, true, 0, "", "", "К-AB-12"},
      {ConsumptionKind::Film, false, 0, "", "", "AB-12"},
      {ConsumptionKind::Film, false, 3, "", "", "AB-12"},
      {ConsumptionKind::Article, false, 3, "", "", "B-AB-12"},
      {ConsumptionKind::Article, true, 3, "", "", "К-AB-12"},
      {ConsumptionKind::Film, false, 0, "AB-Сидоров Иван Петрович-2", "", "AB-Сидоров Иван Петрович-2"},
      {ConsumptionKind::Film, true, 0, "П-12", "1", "К-AB-П-12-1"},
      {ConsumptionKind::Article, false, 3, "AB-12/1", "", "B-AB-12/1"},
  };
  for (const Case& c : cases) {
    ConsumptionRow r;
    r.fmultfakt = c.multi;
    r.status = c.status;
    r.nik = "AB";
    r.numzak = "12";
    r.numzaks = QString::fromUtf8(c.numzaks);
    r.dvers = QString::fromUtf8(c.dvers);
    EXPECT_EQ(ConsumptionOrderText(c.kind, r, QStringLiteral("К-")), QString::fromUtf8(c.text));
  }
}

TEST(ConsumptionTextTest, ExportSumsTheRoundedValues) {
  ConsumptionRow a;
  a.Lrezerv = 1.004;
  a.Lspisan = 5;
  ConsumptionRow b = a;
  b.status = 3;  // returned: subtracted in the article export
  const QStringList heads{"1", "2", "3", "4", "5"};
  vls::documents::XlsxWorkbook film = ExportConsumption(ConsumptionKind::Film, {a, a}, heads, "Итого", "Лист1");
  EXPECT_DOUBLE_EQ(film.Sheet(0).Cell(2, 4).number, 1);
  EXPECT_DOUBLE_EQ(film.Sheet(0).Cell(4, 4).number, 2);  // not the rounded sum 2.01
  EXPECT_EQ(film.Sheet(0).Cell(4, 2).text, "Итого");
  vls::documents::XlsxWorkbook articles = ExportConsumption(ConsumptionKind::Article, {a, b}, heads, "Итого", "Лист1");
  EXPECT_DOUBLE_EQ(articles.Sheet(0).Cell(3, 5).number, -5);
  EXPECT_DOUBLE_EQ(articles.Sheet(0).Cell(4, 5).number, 0);
  EXPECT_TRUE(articles.Sheet(0).Cell(1, 1).border);
}

class ConsumptionTest : public OrdersDbTest {};

TEST_P(ConsumptionTest, ListsOfARollAndOfABatch) {
  Insert(db(), "faktura", "id_faktura", {{"id_server", 7}, {"name", "Мат"}, {"sfakt", 320}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 8}, {"name", "Белый"}, {"status", 0}});
  const int live = AddOrder({{"nik", "AB"}, {"numzak", 12}, {"fmultfakt", 1}, {"dvers", "2"}});
  const int archived =
      Insert(db(), "zakar", "id_zakaz",
             {{"nik", "CD"}, {"numzak", 3}, {"numzaks", "3/2"}, {"fmultfakt", 0}, {"status", 2}, {"zakdate", clock}});
  db().exec("update zakar set id_zakaz=? where id_zakaz=?", {live + 100, archived});
  auto position = [&](int order, int typecomp, int batch, int status, double rez, double spis, double day) {
    Insert(db(), "speccomp", "id_index",
           {{"id_zakaz", order},
            {"typecomp", typecomp},
            {"id_comp", batch},
            {"status", status},
            {"Lrezerv", rez},
            {"Lspisan", spis},
            {"datespis", day},
            {"id_fakt", 7},
            {"id_col", 8},
            {"id_sclad", 2}});
  };
  position(live, 1, 50, 0, 4, 3, 45001);
  position(live + 100, 1, 50, 0, 6, 6, 45002);
  position(live, 1, 50, 1, 9, 9, 45003);  // deleted: never listed
  Consumption lists(db(), QStringLiteral("К-"));
  const QList<ConsumptionRow> roll = lists.FilmOfBatch(50);
  ASSERT_EQ(roll.size(), 2);
  // Newest write-off first, the archive included; each order by its number text.
  EXPECT_EQ(roll[0].verszak, "CD-3/2");
  EXPECT_EQ(roll[1].verszak, "К-AB-12-2");
  EXPECT_EQ(roll[1].name, "Мат(320)-Белый");
  EXPECT_EQ(lists.FilmOfMaterial(7, 8, 2).size(), 2);
  EXPECT_EQ(lists.FilmOfMaterial(7, 8, 2).value(0).name, "Мат-Белый");
  EXPECT_EQ(lists.FilmOfMaterial(7, 8, 3).size(), 0);
  // The warehouse's remnants row: live orders only, the roll's width in the name.
  const QList<ConsumptionRow> material = lists.FilmOfLiveMaterial(7, 8, 2);
  ASSERT_EQ(material.size(), 1);
  EXPECT_EQ(material[0].verszak, "К-AB-12-2");
  EXPECT_EQ(material[0].name, "Мат(320)-Белый");
  EXPECT_EQ(lists.FilmOfLiveMaterial(7, 8, 3).size(), 0);
  EXPECT_EQ(Consumption::TotalsLine(ConsumptionKind::Film, roll), "Всего: на заказ= 10.00 ; списано = 9.00 ");

  // A component batch: a returned position of a plain order counts negated.
  Insert(db(), "components", "id_index", {{"id_comp", 60}, {"typecomp", 3}, {"status", 0}, {"namecomp", "Болт"}});
  const int plain = AddOrder({{"nik", "EF"}, {"numzak", 5}, {"numzaks", "EF-5/1"}, {"fmultfakt", 0}});
  Insert(db(), "speccomp", "id_index",
         {{"id_zakaz", plain}, {"typecomp", 3}, {"id_comp", 60}, {"status", 3}, {"Lspisan", 5}, {"datespis", 45005}});
  Insert(db(), "speccomp", "id_index",
         {{"id_zakaz", plain}, {"typecomp", 3}, {"id_comp", 60}, {"status", 0}, {"Lspisan", 8}, {"datespis", 45004}});
  Consumption articles(db(), QStringLiteral("К-"));
  const QList<ConsumptionRow> batch = articles.ArticleOfBatch(3, 60);
  ASSERT_EQ(batch.size(), 2);
  EXPECT_EQ(batch[0].verszak, "B-EF-5/1");
  EXPECT_DOUBLE_EQ(batch[0].shown, -5);
  EXPECT_EQ(batch[0].name, "Болт");
  EXPECT_EQ(Consumption::TotalsLine(ConsumptionKind::Article, batch), "Всего: на заказ= 0.00 ; списано = 3.00 ");
}

// Newest write-off first by the moment stored, on both backends: a position
// only reserved (no write-off date yet) after every written-off one.
TEST_P(ConsumptionTest, NewestWriteOffFirstAndTheReservedOnesLast) {
  Insert(db(), "faktura", "id_faktura", {{"id_server", 7}, {"name", "Мат"}, {"sfakt", 320}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 8}, {"name", "Белый"}, {"status", 0}});
  Insert(db(), "components", "id_index", {{"id_comp", 60}, {"typecomp", 3}, {"status", 0}, {"namecomp", "Болт"}});
  const auto at = [](int d, int h, int m, int s) {
    return vls::toDayNumber(QDateTime(QDate(2026, 12, d), QTime(h, m, s)));
  };
  const std::pair<int, QVariant> stored[] = {
      {1, QVariant()}, {2, at(30, 23, 59, 59)}, {3, at(31, 14, 37, 5)}, {4, at(31, 0, 0, 0)}};
  for (const auto& [number, day] : stored) {
    const int order = AddOrder({{"nik", "AB"}, {"numzak", number}, {"fmultfakt", 0}});
    for (int typecomp : {1, 3})
      Insert(db(), "speccomp", "id_index",
             {{"id_zakaz", order},
              {"typecomp", typecomp},
              {"id_comp", typecomp == 1 ? 50 : 60},
              {"status", 0},
              {"Lrezerv", 1},
              {"datespis", day},
              {"id_fakt", 7},
              {"id_col", 8}});
  }
  Consumption lists(db(), QStringLiteral("К-"));
  const QStringList newestFirst{"AB-3", "AB-4", "AB-2", "AB-1"};
  for (const QList<ConsumptionRow>& rows : {lists.FilmOfBatch(50), lists.ArticleOfBatch(3, 60)}) {
    QStringList listed;
    for (const ConsumptionRow& r : rows) listed << r.verszak;
    EXPECT_EQ(listed, newestFirst);
  }
}

// The lists of an article (a remnants row): harpoon takes live positions of
// live orders only, components also returned positions and returned orders;
// a store narrows either.
TEST_P(ConsumptionTest, ListsOfAnArticleByStore) {
  Insert(db(), "components", "id_index", {{"id_comp", 71}, {"typecomp", 2}, {"status", 0}, {"namecomp", "Гарп"}});
  Insert(db(), "components", "id_index", {{"id_comp", 81}, {"typecomp", 3}, {"status", 0}, {"namecomp", "Болт"}});
  const int live = AddOrder({{"nik", "AB"}, {"numzak", 1}, {"status", 0}});
  const int returned = AddOrder({{"nik", "AB"}, {"numzak", 2}, {"status", 4}});
  const int closed = AddOrder({{"nik", "AB"}, {"numzak", 3}, {"status", 1}});
  struct Position {
    int order, typecomp, batch, article, status, store;
    double written;
  };
  const Position positions[] = {
      {live, 2, 71, 70, 0, 2, 5},      // harpoon everywhere
      {live, 2, 71, 70, 3, 2, 2},      // returned position: not for harpoon
      {returned, 2, 71, 70, 0, 2, 1},  // returned order: not for harpoon
      {live, 2, 71, 70, 0, 3, 4},      // another store
      {live, 3, 81, 80, 0, 2, 8},      // components everywhere
      {live, 3, 81, 80, 3, 2, 2},      // returned position: taken off
      {returned, 3, 81, 80, 0, 3, 1},  // returned order, another store
      {closed, 3, 81, 80, 0, 2, 9},    // a closed order never
      {live, 3, 0, 80, 0, 2, 7},       // not bound to a batch
  };
  for (const Position& p : positions)
    Insert(db(), "speccomp", "id_index",
           {{"id_zakaz", p.order},
            {"typecomp", p.typecomp},
            {"id_comp", p.batch},
            {"id_compnm", p.article},
            {"status", p.status},
            {"id_sclad", p.store},
            {"Lspisan", p.written},
            {"datespis", 45001}});
  struct Case {
    int typecomp, article, store, rows;
    const char* written;
  };
  const Case cases[] = {
      {2, 70, 0, 2, "9.00"}, {2, 70, 2, 1, "5.00"}, {3, 80, 0, 3, "7.00"}, {3, 80, 2, 2, "6.00"}, {3, 70, 0, 0, "0.00"},
  };
  Consumption lists(db(), QStringLiteral("К-"));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typecomp << '/' << c.article << '/' << c.store);
    const QList<ConsumptionRow> rows = lists.ArticleOfArticle(c.typecomp, c.article, c.store);
    EXPECT_EQ(rows.size(), c.rows);
    EXPECT_EQ(Consumption::TotalsLine(ConsumptionKind::Article, rows),
              QStringLiteral("Всего: на заказ= 0.00 ; списано = %1 ").arg(QString::fromLatin1(c.written)));
  }
}

// The film window's choices: live textures by name, a name shared by two
// textures ordered by key; only the live links of the chosen texture.
TEST_P(ConsumptionTest, TextureAndColourChoices) {
  for (const char* table : {"faktwc", "faktura", "mcolor"}) db().exec(QStringLiteral("delete from ") + table);
  Insert(db(), "faktura", "id_faktura", {{"id_server", 31}, {"name", "Мат"}, {"status", 0}});
  Insert(db(), "faktura", "id_faktura", {{"id_server", 30}, {"name", "Глянец"}, {"status", 0}});
  Insert(db(), "faktura", "id_faktura", {{"id_server", 29}, {"name", "Мат"}, {"status", 0}});
  Insert(db(), "faktura", "id_faktura", {{"id_server", 28}, {"name", "Атлас"}, {"status", 1}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 8}, {"name", "Белый"}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 9}, {"name", "Айвори"}, {"status", 0}});
  Insert(db(), "mcolor", "id_color", {{"id_server", 10}, {"name", "Чёрный"}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 31}, {"id_color", 8}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 31}, {"id_color", 9}, {"status", 0}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 31}, {"id_color", 10}, {"status", 1}});
  Insert(db(), "faktwc", "id_num", {{"id_faktura", 30}, {"id_color", 10}, {"status", 0}});

  Consumption lists(db(), QStringLiteral("К-"));
  QList<int> ids;
  QStringList names;
  for (const Consumption::Choice& c : lists.Textures()) ids << c.id, names << c.name;
  EXPECT_EQ(ids, (QList<int>{30, 31, 29}));
  EXPECT_EQ(names, (QStringList{"Глянец", "Мат", "Мат"}));

  ids.clear(), names.clear();
  for (const Consumption::Choice& c : lists.ColoursOf(31)) ids << c.id, names << c.name;
  EXPECT_EQ(ids, (QList<int>{9, 8}));
  EXPECT_EQ(names, (QStringList{"Айвори", "Белый"}));
  EXPECT_TRUE(lists.ColoursOf(28).isEmpty());

  // The warehouse's film names: every live link with its colour's name.
  QStringList links;
  for (const ListEntry& l : FilmLinks(db())) links << QStringLiteral("%1/%2/%3").arg(l.id).arg(l.extra).arg(l.name);
  links.sort();
  EXPECT_EQ(links, (QStringList{"30/10/Чёрный", "31/8/Белый", "31/9/Айвори"}));
}

// The store choices: live stores by name; with ties by key, stores of one
// name follow their keys.
TEST_P(ConsumptionTest, LiveStoresByName) {
  db().exec("delete from sclad");
  for (const auto& [id, name, status] : {std::tuple{5, "Б", 0}, {3, "А", 0}, {4, "Б", 0}, {6, "В", 1}})
    Insert(db(), "sclad", "id_index", {{"id_sclad", id}, {"namesclad", name}, {"status", status}});
  auto ids = [](const QList<StoreRow>& stores) {
    QList<int> out;
    for (const StoreRow& s : stores) out << s.id_sclad;
    return out;
  };
  const QList<StoreRow> byKey = LiveStores(db(), StoreTies::ByKey);
  EXPECT_EQ(ids(byKey), (QList<int>{3, 4, 5}));
  EXPECT_EQ(byKey.value(1).namesclad, "Б");
  QList<int> asStored = ids(LiveStores(db()));
  ASSERT_EQ(asStored.size(), 3);
  EXPECT_EQ(asStored.first(), 3);
  std::sort(asStored.begin(), asStored.end());
  EXPECT_EQ(asStored, (QList<int>{3, 4, 5}));
}

VLS_INSTANTIATE_BACKEND_TEST(ConsumptionTest);

}  // namespace
