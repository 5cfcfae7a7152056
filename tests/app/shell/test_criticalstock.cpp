#include "app/upgrade/startupupgrade.h"
#include "shell/criticalstock.h"
#include "tests/support/dbtest.h"
#include "tests/support/upgradedschema.h"

#include <gtest/gtest.h>

using vls::shell::CriticalStockRow;
using vls::shell::FindStockBelowCritical;

namespace {

// The full schema with a small catalogue: textures, colours and their links,
// harpoon and component articles, batches in stores 1 and 2.
class CriticalStockTest : public vls::test::UpgradedDatabaseTest {
 protected:
  void SetUp() override {
    UpgradedDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const auto& [id, name] : {std::pair{10, "Мат белый"}, std::pair{11, "Глянец"}})
      db().exec(QStringLiteral("insert into faktura(id_server,name,status) values(?,?,0)"),
                {id, QString::fromUtf8(name)});
    const struct {
      int id;
      const char* name;
      double critical;
    } colours[] = {{20, "Белый", 10}, {21, "Чёрный", 10}, {22, "Синий", 10}, {23, "Зелёный", 0}};
    for (const auto& c : colours)
      db().exec(QStringLiteral("insert into mcolor(id_server,name,kritost,status) values(?,?,?,0)"),
                {c.id, QString::fromUtf8(c.name), c.critical});
    for (const auto& [texture, colour] : {std::pair{10, 20}, std::pair{10, 21}, std::pair{11, 22}, std::pair{11, 23}})
      db().exec(QStringLiteral("insert into faktwc(id_faktura,id_color,status) values(?,?,0)"), {texture, colour});
    // Film batches: white holds exactly its critical 10 in store 1, black 7.5, blue has
    // none in store 1 (only in store 2), green has no critical amount.
    const struct {
      int store, texture, colour;
      double left;
    } film[] = {{1, 10, 20, 6}, {1, 10, 20, 4}, {1, 10, 21, 7.5}, {2, 11, 22, 1}, {1, 11, 23, 0}};
    for (const auto& b : film)
      db().exec(QStringLiteral("insert into components(id_sclad,typecomp,status,id_faktura,id_color,lost) "
                               "values(?,1,0,?,?,?)"),
                {b.store, b.texture, b.colour, b.left});
    // Articles (status 5) and their batches by id_compname.
    const struct {
      int id, type;
      const char* name;
      double critical;
    } articles[] = {{100, 2, "Гарпун ПВХ", 50}, {101, 3, "Багет", 20}, {102, 3, "Лампа", 5}};
    for (const auto& a : articles)
      db().exec(QStringLiteral("insert into components(id_comp,typecomp,status,namecomp,kritost) values(?,?,5,?,?)"),
                {a.id, a.type, QString::fromUtf8(a.name), a.critical});
    for (const auto& [article, left] : {std::pair{100, 12.25}, std::pair{101, 30.0}, std::pair{102, 4.0}})
      db().exec(QStringLiteral("insert into components(id_sclad,status,id_compname,lost) values(1,0,?,?)"),
                {article, left});
  }
};

TEST_P(CriticalStockTest, ListsOnlyWhatIsBelowItsCriticalAmountInTheStore) {
  const QList<CriticalStockRow> rows = FindStockBelowCritical(db(), 1);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].name, QStringLiteral("Мат белый - Чёрный"));
  EXPECT_EQ(rows[0].critical, QStringLiteral("10.0"));
  EXPECT_EQ(rows[0].left, QStringLiteral("7.5"));
  EXPECT_EQ(rows[1].name, QStringLiteral("Гарпун: Гарпун ПВХ"));
  EXPECT_EQ(rows[1].left, QStringLiteral("12.3"));  // 12.25 to one decimal
  EXPECT_EQ(rows[2].name, QStringLiteral("Лампа"));
  // Another interface language names the harpoon in its own words.
  EXPECT_EQ(FindStockBelowCritical(db(), 1, QStringLiteral("Harpoon"))[1].name, QStringLiteral("Harpoon: Гарпун ПВХ"));
  // and sets the colon after it as its texts do.
  EXPECT_EQ(FindStockBelowCritical(db(), 1, QStringLiteral("Harpon"), QStringLiteral("\u00A0:"))[1].name,
            QStringLiteral("Harpon\u00A0: Гарпун ПВХ"));

  const QList<CriticalStockRow> other = FindStockBelowCritical(db(), 2);
  ASSERT_EQ(other.size(), 1) << "only the blue film lies in store 2";
  EXPECT_EQ(other[0].name, QStringLiteral("Глянец - Синий"));
}

VLS_INSTANTIATE_BACKEND_TEST(CriticalStockTest);

}  // namespace
