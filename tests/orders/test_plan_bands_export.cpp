// The area bands of the plan charts with their stored settings, and the
// spreadsheet exports of the plan pages read back by our own reader.

#include "documents/spreadsheet/documentservices.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "orders/planning/planbands.h"
#include "orders/planning/planconfig.h"
#include "orders/planning/planexport.h"
#include "platform/daynumber.h"
#include "platform/settingsstore.h"
#include "tests/orders/plantesttexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::orders::planning;
using vls::documents::XlsxCell;
using vls::documents::XlsxWorkbook;

namespace {

using plantest::Texts;

// The expected bands follow from testing the limits in their stored order and stopping at the
// first one above the value. A value equal to a limit belongs to the next band, so with 21, 26,
// 31, 36 the value 21 gives 2 and 36, with no limit above it, gives 5. Limits are not sorted
// first: with 50, 40, 30, 20 the value 45 stops at 50 and gives 1, while 50 passes all four and
// gives 5.
TEST(PlanBands, BandOfAValue) {
  const PlanBands defaults;
  const struct {
    std::array<int, 4> limits;
    double value;
    int band;
  } cases[] = {
      {{21, 26, 31, 36}, 20.9, 1}, {{21, 26, 31, 36}, 21, 2}, {{21, 26, 31, 36}, 35.9, 4}, {{21, 26, 31, 36}, 36, 5},
      {{21, 26, 31, 36}, 0, 1},    {{50, 40, 30, 20}, 45, 1}, {{50, 40, 30, 20}, 50, 5},   {{0, 26, 31, 36}, 0, 2},
  };
  for (const auto& c : cases) {
    PlanBands b;
    b.limits = c.limits;
    EXPECT_EQ(b.Band(c.value), c.band) << c.value << " limits " << c.limits[0];
  }
  EXPECT_EQ(defaults.Colour(20.9), QColor(205, 255, 205));
  EXPECT_EQ(defaults.Colour(36), QColor(255, 5, 5));
  // Red sits in the lowest byte of the stored number, so pure red is 255. The other direction:
  // 6908415 = 255 + 105 * 256 + 105 * 65536, which gives red 255 and 105 for green and blue.
  EXPECT_EQ(NumberFromColour(QColor(255, 0, 0)), 255u);
  EXPECT_EQ(ColourFromNumber(6908415), QColor(255, 105, 105));
}

// Parsing stops at the first character that cannot continue a whole number, so "26.5" gives 26 and
// "25 м" gives 25. Outer spaces and a sign are accepted, a text with no leading number gives 0,
// and descending thresholds keep their order.
TEST(PlanBands, ThresholdsAreTheNumbersTheTypedTextsBeginWith) {
  const struct {
    std::array<QString, 4> typed;
    std::array<int, 4> taken;
  } cases[] = {
      {{"10", " 20 ", "30", "40"}, {10, 20, 30, 40}},
      {{"25 м", "26.5", "+31", "36"}, {25, 26, 31, 36}},
      {{"50", "40", "30", "20"}, {50, 40, 30, 20}},
      {{"", "a", "-5", "36"}, {0, 0, -5, 36}},
  };
  for (const auto& c : cases) EXPECT_EQ(ThresholdsOf(c.typed), c.taken) << c.typed[0].toStdString();
}

TEST(PlanBands, StoredSettingsAreReadEachOnItsOwn) {
  QTemporaryDir dir;
  vls::SettingsStore store(dir.filePath("settings.conf"));
  PlanBands chosen;
  chosen.limits = {10, 20, 30, 40};
  chosen.colours[0] = NumberFromColour(QColor(255, 0, 0));
  // The colours come from the bands, the thresholds from the typed texts, which is why both are
  // passed. In the keys checked below, the first digit is the position of the colour or threshold
  // and the trailing 1 belongs to the installation plan.
  ASSERT_TRUE(StoreBands(store, MountingPlan(), chosen, {"10", "20", "30", "40 м2"}));
  EXPECT_EQ(store.text("color11"), "255");
  // The thresholds are kept as typed and read back as the numbers they begin with.
  EXPECT_EQ(store.text("par41"), "40 м2");
  EXPECT_EQ(ReadBands(store, MountingPlan()).limits, chosen.limits);
  // The production window keeps its own values.
  EXPECT_FALSE(store.contains("par1"));
  // With nothing stored under the production keys, reading falls back to the default limits.
  EXPECT_EQ(ReadBands(store, ProductionPlan()).limits, PlanBands().limits);

  // A colour that is no number spoils neither the colours after it nor the thresholds.
  store.setValue("color21", "зелёный");
  store.setValue("color31", "65280");
  store.setValue("par21", "25 м");
  const PlanBands read = ReadBands(store, MountingPlan());
  EXPECT_EQ(read.colours[0], 255u);
  EXPECT_EQ(read.colours[1], PlanBands().colours[1]);
  EXPECT_EQ(read.colours[2], 65280u);
  EXPECT_EQ(read.limits, (std::array<int, 4>{10, 25, 30, 40}));
}

// Builds an order in memory, so the export tests need no database. Client, texture and status are
// fixed; number and areas vary, so rows can be told apart and totals checked.
PlanOrder Ordered(int numzak, double susad, double sopl) {
  PlanOrder o;
  o.nik = "Клиент";
  o.numzak = numzak;
  o.numzaks = QString::number(numzak);
  o.susad = susad;
  o.sopl = sopl;
  o.texture = "Ткань";
  o.colour = "Белый";
  o.planDate = vls::toDayNumber(QDateTime(QDate(2024, 4, 8), QTime(10, 0)));
  o.proizvnum = numzak + 1000;
  o.nsatzak = 3;
  o.statusName = "В производстве";
  return o;
}

class PlanExport : public ::testing::Test {
 protected:
  // The inner call must stay qualified, because the unqualified name would find this method
  // instead of the library function.
  QString TemplatePath(const PlanConfig& config) {
    vls::documents::DocumentServices services;
    services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
    return vls::documents::TemplatePath(services, config.templateName);
  }
  // Saves the workbook and opens the resulting file, so the tests check what was really written to
  // disk. The data folder does not exist beforehand; saving has to create it. The checks are
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  XlsxWorkbook ReadBack(XlsxWorkbook book) {
    const QString path = SaveExport(std::move(book), dir.filePath("data"), "export", Texts());
    EXPECT_TRUE(QFileInfo(path).absolutePath().startsWith(dir.filePath("data")));
    XlsxWorkbook read;
    QString why;
    EXPECT_TRUE(read.Open(path, &why)) << why.toStdString();
    return read;
  }
  // Each test gets a new fixture and so its own folder, which is removed with its contents when
  // the test ends.
  QTemporaryDir dir;
};

TEST_F(PlanExport, DayPageFillsTheTemplateFromRowFour) {
  for (const PlanConfig* config : {&MountingPlan(), &ProductionPlan()}) {
    DayList list;
    list.day = vls::toDayNumber(QDate(2024, 4, 8));
    list.orders = {Ordered(1, 10.5, 10), Ordered(2, 12.25, 12)};
    // A second, untouched copy of the template serves as the reference for the three heading rows.
    XlsxWorkbook templ;
    ASSERT_TRUE(templ.Open(TemplatePath(*config))) << config->templateName.toStdString();
    XlsxWorkbook book = ReadBack(DayWorkbook(*config, list, TemplatePath(*config), Texts()));
    auto s = book.Sheet(0);
    auto t = templ.Sheet(0);
    for (int row = 1; row <= 3; ++row)
      for (int c = 1; c <= 11; ++c) EXPECT_EQ(s.Cell(row, c).text, t.Cell(row, c).text) << row << "," << c;
    EXPECT_EQ(s.Cell(4, 1).kind, XlsxCell::Kind::Number);
    EXPECT_EQ(s.Cell(4, 1).number, 1);
    EXPECT_EQ(s.Cell(5, 1).number, 2);
    // The planned date as a date with its time of day.
    EXPECT_EQ(s.Cell(4, 2).kind, XlsxCell::Kind::Number);
    EXPECT_DOUBLE_EQ(s.Cell(4, 2).number, vls::toDayNumber(QDateTime(QDate(2024, 4, 8), QTime(10, 0))));
    EXPECT_EQ(s.Cell(4, 2).format, "dd\\.mm\\.yyyy hh:mm");
    EXPECT_EQ(s.Cell(5, 5).text, "Ткань Белый");
    EXPECT_EQ(s.Cell(5, 6).number, 12.25);
    EXPECT_TRUE(s.Cell(5, 6).border);
    EXPECT_FALSE(s.Cell(5, 6).bold);
    EXPECT_EQ(s.Cell(6, 5).text, "Итого");
    EXPECT_EQ(s.Cell(6, 6).kind, XlsxCell::Kind::Number);
    // The totals row follows directly after the last order: two orders fill rows 4 and 5, so row 6
    // holds 10.5 + 12.25 = 22.75 and 10 + 12 = 22.
    EXPECT_DOUBLE_EQ(s.Cell(6, 6).number, 22.75);
    EXPECT_DOUBLE_EQ(s.Cell(6, 7).number, 22);
    EXPECT_TRUE(s.Cell(6, 6).bold);
    EXPECT_EQ(s.Cell(7, 5).kind, XlsxCell::Kind::Empty);
    // The installation plan adds delivery and address before the note.
    EXPECT_EQ(s.Cell(4, 8).text, config->installedState ? "плановый" : "В производстве");
  }
}

TEST_F(PlanExport, MissingTemplateIsReported) {
  try {
    DayWorkbook(MountingPlan(), DayList{}, dir.filePath("нет.xlsx"), Texts());
    FAIL() << "no error";
  } catch (const vls::documents::DocumentError& e) {
    // Only the start of the message is compared, so the details after it may vary.
    EXPECT_TRUE(e.message().startsWith(Texts()(vls::TextId{1748}))) << e.message().toStdString();
  }
  // A file in the place of the output folder: the export cannot be written.
  QFile blocker(dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // An empty load list still makes a valid workbook, so the error comes from saving: a regular
  // file cannot serve as the output folder.
  EXPECT_THROW(SaveExport(LoadWorkbook({}, Texts()), blocker.fileName(), "load", Texts()),
               vls::documents::DocumentError);
}

TEST_F(PlanExport, LoadPagesHeadsInRowThreeNoneBold) {
  LoadRow a;
  a.key = "11.03.2024";
  a.count = 5;
  a.area = 35.02;
  a.pay = 35.3;
  LoadRow b = a;
  b.key = "12.03.2024";
  b.count = 1;
  XlsxWorkbook book = ReadBack(LoadWorkbook({a, b}, Texts()));
  auto s = book.Sheet(0);
  EXPECT_EQ(s.Cell(3, 1).text, "Дата");
  EXPECT_EQ(s.Cell(3, 2).text, "Кол-во");
  EXPECT_EQ(s.Cell(3, 3).text, "Площадь, м2");
  // The rows above set only the key, so the date cell has to be derived from its text.
  EXPECT_DOUBLE_EQ(s.Cell(4, 1).number, vls::toDayNumber(QDate(2024, 3, 11)));  // a day's key is a date
  EXPECT_EQ(s.Cell(4, 1).format, "dd\\.mm\\.yyyy");
  EXPECT_EQ(s.Cell(4, 2).number, 5);
  EXPECT_DOUBLE_EQ(s.Cell(4, 3).number, 35.02);
  EXPECT_DOUBLE_EQ(s.Cell(5, 1).number, vls::toDayNumber(QDate(2024, 3, 12)));
  for (int row = 3; row <= 5; ++row)
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(s.Cell(row, c).bold) << row << "," << c;
  // Two rows after the headings end at row 5, so no totals row is written. An empty list leaves
  // the sheet without even its headings, hence 0 below.
  EXPECT_EQ(s.LastRow(), 5);
  EXPECT_EQ(ReadBack(LoadWorkbook({}, Texts())).Sheet(0).LastRow(), 0);
}

TEST_F(PlanExport, DayAnalysisHeadsInRowTwoTotalsUnderTheAreas) {
  DayList list;
  list.day = vls::toDayNumber(QDate(2024, 4, 8));
  list.orders = {Ordered(1, 10.5, 10), Ordered(2, 12.25, 12)};
  list.orders[1].flbrak = true;
  XlsxWorkbook book = ReadBack(AnalysisWorkbook(ProductionPlan(), list, Texts()));
  auto s = book.Sheet(0);
  const QStringList heads = AnalysisColumnTitles(Texts());
  // Titles are indexed from 0 and sheet columns from 1.
  for (int c = 0; c < heads.size(); ++c) EXPECT_EQ(s.Cell(2, c + 1).text, heads[c]);
  EXPECT_EQ(s.Cell(3, 1).text, "Клиент-1");
  EXPECT_EQ(s.Cell(4, 12).text, "БРАК");
  // Orders start in row 3, so two of them put the totals in row 5, with the label just left of the
  // area column. Checking the titles of columns 10 and 11 as well ties each sum to its heading.
  EXPECT_EQ(s.Cell(5, 9).text, "Итого");
  EXPECT_EQ(s.Cell(2, 10).text, "Площадь");
  EXPECT_DOUBLE_EQ(s.Cell(5, 10).number, 22.75);
  EXPECT_EQ(s.Cell(2, 11).text, "К оплате, м2");
  EXPECT_DOUBLE_EQ(s.Cell(5, 11).number, 22);
}

}  // namespace
