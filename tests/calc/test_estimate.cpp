// The estimate model: money rounding, line amounts, markups and discounts on
// each base, the pay sums and the print layout.

#include "calc/estimate.h"
#include "calc/estimategrid.h"
#include "tests/support/numbertext.h"

#include <gtest/gtest.h>

using namespace vls::calc;

namespace {

using vls::test::NumberText;

// Builds estimates in memory, without a database, and checks what comes out of them. Lines go in
// through AddLine, Recalculate turns them into amounts, the total and the pay sums, and
// BuildPrintLines, BuildEstimateGrid and BuildEstimateLabels lay those results out. Lines must
// therefore be added before Recalculate, and Recalculate must run before a layout is built. The
// tests pass NumberText as the text source, so headings are expected as plain numbers such as
// "1026".
TEST(MoneyRoundTest, HalvesGoToTheEvenTenth) {
  struct Case {
    double price, quantity, amount;
  };
  // Ties go to the even digit: 2.5 x 0.5 = 1.25 gives 1.2, while 0.75 gives 0.8. The negative tie
  // mirrors the positive one, and 123.44 is an ordinary rounding down.
  const Case cases[] = {{2.5, 0.5, 1.2}, {0.75, 1, 0.8}, {1.35, 1, 1.4}, {-2.5, 0.5, -1.2}, {123.44, 1, 123.4}};
  for (const Case& c : cases) {
    MCalcData e;
    e.AddLine("x", "шт", 0, KindComponent, 0, c.quantity, c.price, 0, 0, 0);
    e.Recalculate();
    EXPECT_DOUBLE_EQ(e.lines[0].amount, c.amount) << c.price << "x" << c.quantity;
  }
  // The second argument is the power of ten rounded to: 0 keeps whole units, 2 keeps hundreds.
  // 1250 is 12.5 hundreds, a tie that goes to 12.
  EXPECT_DOUBLE_EQ(MoneyRound(1234.5L, 0), 1234);
  EXPECT_DOUBLE_EQ(MoneyRound(1250.0L, 2), 1200);
}

TEST(EstimateTest, MarkupsAndDiscountsApplyToTheirBase) {
  struct Adj {
    // Base 0 is film, 1 film plus extra works, 2 components, 3 mounting, 4 the whole order and 5 a
    // fixed sum. Other values change nothing.
    int kind, base;
    double value;
  };
  struct Case {
    const char* name;
    // Order matters: a 10% film markup adds 100 first, so the ceiling base grows from 1200 to 1300
    // and the next 10% gives 130, in total 2230.
    QList<Adj> adjustments;
    double total;
    double adjustmentAmount;  // of the first adjustment
  };
  // Film 1000, extra works 200, components 300, mounting 500: order base 2000.
  const Case cases[] = {
      {"10% markup on the ceiling", {{KindMarkup, 1, 10}}, 2120, 120},
      {"10% markup on film only", {{KindMarkup, 0, 10}}, 2100, 100},
      {"10% discount on the order", {{KindDiscount, 4, 10}}, 1800, -200},
      {"5% discount on components", {{KindDiscount, 2, 5}}, 1985, -15},
      {"markup on mounting", {{KindMarkup, 3, 2}}, 2010, 10},
      {"absolute markup stays out of percentages", {{KindMarkup, 5, 50}, {KindDiscount, 4, 10}}, 1850, 50},
      {"absolute discount", {{KindDiscount, 5, 30}}, 1970, -30},
      {"unknown base is inert", {{KindMarkup, 6, 10}, {KindDiscount, -1, 10}}, 2000, 0},
      {"film markup feeds the ceiling base", {{KindMarkup, 0, 10}, {KindMarkup, 1, 10}}, 2230, 100},
  };
  for (const Case& c : cases) {
    MCalcData e;
    e.AddLine("Пленка", "м2", 1, KindFilm, 0, 10, 100, 0, 0, 3);
    // Gives the whole workshop pay, 2 x 15 = 30. The 3 that ends the film line adds nothing to it.
    e.AddLine("Работа", "шт", 2, KindWorks, 0, 2, 100, 15, 0, 0);
    e.AddLine("Багет", "м", 3, KindComponent, 0, 3, 100, 0, 0, 0);
    e.AddLine("Монтаж", "м2", 4, KindMounting, 0, 10, 50, 0, 7.5, 0);
    e.AddLine("Материал", "шт", 5, KindMaterial, 0, 1, 999, 0, 0, 0);
    // An adjustment carries its percentage or sum in the quantity argument, with price 0. Added
    // after the five fixed lines, the first one has index 5.
    for (const Adj& a : c.adjustments) e.AddLine("adj", "проц", 9, a.kind, a.base, a.value, 0, 0, 0, 0);
    e.Recalculate();
    EXPECT_DOUBLE_EQ(e.total, c.total) << c.name;
    EXPECT_DOUBLE_EQ(e.lines[5].amount, c.adjustmentAmount) << c.name;
    // Markups and discounts leave both pay sums alone, so the same figures hold for every case.
    EXPECT_DOUBLE_EQ(e.payWorkshop, 30) << c.name;
    EXPECT_DOUBLE_EQ(e.payMount, 75) << c.name;
    EXPECT_DOUBLE_EQ(e.lines[4].amount, 999) << c.name;  // materials are priced but summed nowhere
  }
}

TEST(EstimateTest, EmptyEstimatePrintsOnlyTheOrderTotal) {
  MCalcData e;
  e.title = "Иванов 12";
  e.AddLine("x", "шт", 0, KindComponent, 0, 1, 1, 0, 0, 0);
  e.Recalculate();
  // Clear drops the lines but keeps the title. The line computed before it makes sure there is
  // something to drop.
  e.Clear();
  EXPECT_EQ(e.title, "Иванов 12");
  e.Recalculate();
  e.BuildPrintLines(NumberText);
  ASSERT_EQ(e.printLines.size(), 1);
  EXPECT_EQ(e.printLines[0].name, "1026");
  EXPECT_EQ(e.printLines[0].code, 10);
  EXPECT_DOUBLE_EQ(e.printLines[0].amount, 0);
  EXPECT_DOUBLE_EQ(e.total, 0);
}

TEST(EstimateTest, PrintLayoutGroupsBySection) {
  MCalcData e;
  // Harpoon gets no row of its own here, yet its 50 counts in the sums: the 10% discount is taken
  // from 50 + 20, which gives -7 and a section sum of 63.
  e.AddLine("Гарпун", "м", 0, KindHarpoon, 0, 10, 5, 0, 0, 0);
  e.AddLine("Вставка", "м", 0, KindComponent, 0, 2, 10, 0, 0, 0);
  e.AddLine("Работа", "шт", 0, KindWorks, 0, 1, 40, 0, 0, 0);  // no film: not printed
  e.AddLine("Скидка", "проц", 0, KindDiscount, 2, 10, 0, 0, 0, 0);
  e.AddLine("Доставка", "проц", 0, KindMarkup, 5, 100, 0, 0, 0, 0);
  e.Recalculate();
  e.BuildPrintLines(NumberText);
  struct Expected {
    int number, code;
    QString name;
    double amount;
  };
  // The last row is the order total and includes the unprinted works: 63 + 40 + 100 = 203.
  const QList<Expected> expected = {{0, 0, "1006", 0},   {1, 1, "Вставка", 20},   {2, 6, "Скидка", -7},
                                    {2, 10, "1007", 63}, {2, 5, "Доставка", 100}, {0, 10, "1026", 203}};
  // Stops the test on a wrong count, since the loop below indexes both lists.
  ASSERT_EQ(e.printLines.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(e.printLines[i].number, expected[i].number) << i;
    EXPECT_EQ(e.printLines[i].code, expected[i].code) << i;
    EXPECT_EQ(e.printLines[i].name, expected[i].name) << i;
    EXPECT_DOUBLE_EQ(e.printLines[i].amount, expected[i].amount) << i;
  }
}

TEST(EstimateTest, DocumentHolderKeepsItsFirstEstimates) {
  TSchetData doc;
  doc.SetLength(1);
  doc.estimates[0].title = "первый";
  doc.SetLength(3);
  EXPECT_EQ(doc.estimates[0].title, "первый");
  EXPECT_TRUE(doc.estimates[2].lines.isEmpty());
  doc.Clear();
  EXPECT_TRUE(doc.estimates.isEmpty());
}

TEST(EstimateGridTest, HeadingsFollowTheirSums) {
  MCalcData e;
  e.AddLine("Пленка", "м2", 0, KindFilm, 0, 10, 0, 0, 0, 0);  // zero-priced: a row without heading
  // A unit as the price item dialog offers it, with a blank before it: one
  // blank after the number all the same (never "3  м").
  e.AddLine("Багет", " м", 0, KindComponent, 0, 3, 2.5, 0, 0, 0);
  e.AddLine("Срочность", "проц", 0, KindMarkup, 2, 20, 0, 0, 0, 0);
  // Kind 7 has no place in the grid, so its gridRow stays 0, the row of the column titles.
  e.AddLine("Прочее", "шт", 0, 7, 0, 1, 1, 0, 0, 0);
  e.Recalculate();
  const QList<QStringList> rows = BuildEstimateGrid(e, NumberText, "р");
  const QList<QStringList> expected = {
      {"1113", "1115", "1117", "1116"},   {"Пленка", "10 м2", "0 р", "0 р"},          {"1193", "", "", ""},
      {"Багет", "3 м", "2.5 р", "7.5 р"}, {"Срочность", "20 проц", "1.5 р", "1.5 р"},  // markups alone get no heading
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(e.lines[0].gridRow, 1);
  EXPECT_EQ(e.lines[2].gridRow, 4);
  EXPECT_EQ(e.lines[3].gridRow, 0);

  MCalcData empty;
  // An estimate without lines still gives one blank row under the titles.
  EXPECT_EQ(BuildEstimateGrid(empty, NumberText, "р"),
            (QList<QStringList>{{"1113", "1115", "1117", "1116"}, {"", "", "", ""}}));
}

TEST(EstimateGridTest, LabelsShowSumsAndPercentages) {
  MCalcData e;
  e.AddLine("Пленка", "м2", 0, KindFilm, 0, 10, 1234.6, 0, 0, 0);
  e.AddLine("Скидка", "проц", 0, KindDiscount, 0, 5, 0, 0, 0, 0);
  e.AddLine("Доставка", "проц", 0, KindMarkup, 5, 300, 0, 0, 0, 0);
  e.Recalculate();
  // The 12.5 passed in is what Labelzpmont shows.
  const QMap<QString, QString> labels = BuildEstimateLabels(e, 50, 12.5, NumberText, "р");
  EXPECT_EQ(labels["LabelPotolok"], "1030=12 346.00р");
  // The discount side has a minus only when there is a discount; zero reads "0.00%".
  EXPECT_EQ(labels["Labelnaz"], "+0.00% / -5.00%");
  EXPECT_EQ(labels["Labelnaz1"], "+0.00% / 0.00%");
  EXPECT_EQ(labels["Labelnazabs"], "+300.00р / 0.00р");
  // 12346 - 617.3 + 300 = 12028.7, grouped by thousands with a blank.
  EXPECT_EQ(labels["LabelItogo"], "1036=12 028.70р");
  EXPECT_EQ(labels["Labelzpmont"], "1038=12.50р");
  EXPECT_EQ(GroupedNumber(-1234567.891), "-1 234 567.89");
  EXPECT_EQ(GroupedNumber(999), "999.00");
}

}  // namespace
