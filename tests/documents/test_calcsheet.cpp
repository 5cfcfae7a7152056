#include "calc/estimate.h"
#include "documents/calcsheet.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "tests/support/qstring_print.h"
#include "xlsxtestutil.h"
#include "documents/textids.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

class CalcSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.desktop = &desktop;
    services.dialog = &dialog;
    services.shippedTemplates = ShippedTemplatesFolder();
    services.text = test::TextsOf({{vls::txt::Order, "Заказ: "},
                                   {vls::txt::Date, "Дата: "},
                                   {vls::txt::CalculationOrderAlreadyExists, "Калькуляция для заказа уже создана"}});
  }

  CalcSheetContext Context(const QString& number, int lang = 0) {
    CalcSheetContext c;
    c.langIndex = lang;
    c.dataFolder = dir.path();
    c.displayedNumber = number;
    c.orderDate = QStringLiteral("05.03.2024");
    return c;
  }

  // A film line of 12.5 m² at 100 (second price 80) and its figure lines.
  static vls::calc::MCalcData Estimate(bool figures) {
    vls::calc::MCalcData e;
    e.AddLine(QStringLiteral("12/05: Сатин / белый"), QStringLiteral(" м2"), 5, vls::calc::KindFilm, 0, 12.5, 100, 80,
              0, 0);
    if (figures) {
      e.AddLine(QString(), QString(), 0, 2, 0, 20, 0, 0, 0, 0);
      e.AddLine(QString(), QString(), 0, 3, 0, 2, 0, 0, 0, 0);
      e.AddLine(QStringLiteral("AB-7: Глянец"), QStringLiteral(" м2"), 6, vls::calc::KindFilm, 0, 3, 200, 150, 0, 0);
    }
    return e;
  }

  QTemporaryDir dir;
  test::AcceptingDesktop desktop;
  test::FillingDialog dialog;
  DocumentServices services;
};

}  // namespace

TEST_F(CalcSheetTest, TextRowsCarryTwoDecimalsWithAComma) {
  vls::calc::MCalcData e = Estimate(true);
  e.AddLine(QString(), QString(), 0, 5, 0, -3, 0, 0, 0, 0);
  const QList<QStringList> rows = CalculationRows(e);
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0],
            (QStringList{"12/05: Сатин / белый", " м2", "100,00", "12,50", "1", "80,00", "1250,00", "1000,00"}));
  EXPECT_EQ(rows[1], (QStringList{"", "", "0,00", "20,00", "2", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(rows[4][3], "-3,00");
}

TEST_F(CalcSheetTest, FilmRowAmountsAndTotalsAreFormulas) {
  const vls::calc::MCalcData e = Estimate(false);
  CEasyCalc printer(true, e);
  ASSERT_EQ(printer.Print(Context(QStringLiteral("12/05:A")), services), 0);
  EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QStringLiteral("калькуляция/1205A.xlsx")));
  EXPECT_EQ(dialog.templates.value(0), "калькуляция.xlsx");

  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  ASSERT_GE(book.SheetCount(), 4);
  const struct {
    int sheet;
    double price;
    const char* total;
    int totalRow;
  } sheets[] = {{0, 100, "SUM(E8:E17)", 18}, {1, 80, "SUM(E8:E9)", 10}};
  for (const auto& c : sheets) {
    SCOPED_TRACE(c.sheet);
    XlsxSheet s = book.Sheet(c.sheet);
    EXPECT_EQ(s.Cell(3, 1).text, "Заказ: 12/05:A");
    EXPECT_TRUE(s.Cell(3, 1).bold);
    EXPECT_EQ(s.Cell(4, 1).text, "Дата: 05.03.2024");
    EXPECT_EQ(s.Cell(8, 1).text, "12/05: Сатин / белый");
    EXPECT_EQ(s.Cell(8, 2).text, " м2");
    // The sheet's "100,00" and "12,50" are numbers the formula multiplies.
    EXPECT_EQ(s.Cell(8, 3).kind, XlsxCell::Kind::Number);
    EXPECT_DOUBLE_EQ(s.Cell(8, 3).number, c.price);
    EXPECT_DOUBLE_EQ(s.Cell(8, 4).number, 12.5);
    EXPECT_EQ(s.Cell(8, 5).kind, XlsxCell::Kind::Formula);
    EXPECT_EQ(s.Cell(8, 5).text, "C8*D8");
    EXPECT_EQ(s.Cell(c.totalRow, 5).text, c.total);
    // The prototype row, moved below the line, is a ruled row to type
    // into, not a nameless amount of 0.
    for (int column = 1; column <= 5; ++column) {
      EXPECT_EQ(s.Cell(9, column).kind, XlsxCell::Kind::Empty) << column;
      EXPECT_TRUE(s.Cell(9, column).border) << column;
    }
  }
  const auto dump = test::OpenpyxlDump(printer.OutputFile());
  if (dump) {
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
    EXPECT_TRUE(dump->contains(QStringLiteral("!E8==C8*D8"))) << dump->toStdString();
    EXPECT_TRUE(dump->contains(QStringLiteral("!E18==SUM(E8:E17)"))) << dump->toStdString();
  }
}

TEST_F(CalcSheetTest, FigureLinesCopyTheirPrototypeRows) {
  const vls::calc::MCalcData e = Estimate(true);
  CEasyCalc printer(true, e);
  ASSERT_EQ(printer.Print(Context(QStringLiteral("12/05")), services), 0);
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  for (int sheet : {0, 1}) {
    SCOPED_TRACE(sheet);
    XlsxSheet s = book.Sheet(sheet);
    // Row 9: the perimeter prototype with the order's perimeter.
    EXPECT_EQ(s.Cell(9, 1).text, "Периметр (багет)");
    EXPECT_DOUBLE_EQ(s.Cell(9, 4).number, 20);
    EXPECT_EQ(s.Cell(9, 5).text, "C9*D9");
    EXPECT_EQ(s.Cell(10, 1).text, "Углы сверх включенных");
    EXPECT_DOUBLE_EQ(s.Cell(10, 4).number, 2);
    EXPECT_EQ(s.Cell(10, 5).text, "C10*D10");
    // The child order's film line copies the row at the start row.
    EXPECT_EQ(s.Cell(11, 1).text, "AB-7: Глянец");
    EXPECT_EQ(s.Cell(11, 5).text, "C11*D11");
  }
  EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(11, 3).number, 200);
  EXPECT_DOUBLE_EQ(book.Sheet(1).Cell(11, 3).number, 150);
  EXPECT_EQ(book.Sheet(0).Cell(21, 5).text, "SUM(E8:E20)");
  EXPECT_EQ(book.Sheet(1).Cell(13, 5).text, "SUM(E8:E12)");
  // The prototype sheets stay as they were, and hidden: a reader of the
  // calculation never meets an empty "perimeter" of 0 on them.
  EXPECT_EQ(book.Sheet(2).Cell(9, 5).text, "C9*D9");
  EXPECT_TRUE(book.Sheet(2).Cell(9, 4).text.isEmpty());
  EXPECT_FALSE(book.SheetHidden(0));
  EXPECT_FALSE(book.SheetHidden(1));
  EXPECT_TRUE(book.SheetHidden(2));
  EXPECT_TRUE(book.SheetHidden(3));
}

TEST_F(CalcSheetTest, FileNamesFoldersAndNoLines) {
  const vls::calc::MCalcData empty;
  const struct {
    const char* number;
    int lang;
    const char* file;
    const char* firstTemplate;
  } cases[] = {
      {"::/", 0, "калькуляция/temp.xlsx", "калькуляция.xlsx"},
      {"7", 2, "calculation/7.xlsx", "calculation.xlsx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CEasyCalc printer(true, empty);
    ASSERT_EQ(printer.Print(Context(QString::fromUtf8(c.number), c.lang), services), 0);
    EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QString::fromUtf8(c.file)));
    EXPECT_EQ(dialog.templates.value(0), QString::fromUtf8(c.firstTemplate));
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(printer.OutputFile()));
    // No lines: the header only, the template's total left as it was.
    EXPECT_FALSE(book.Sheet(0).Cell(3, 1).text.isEmpty());
    EXPECT_TRUE(book.Sheet(0).Cell(8, 1).text.isEmpty());
    EXPECT_EQ(book.Sheet(0).Cell(17, 5).text, "SUM(E8:E16)");
  }
}

TEST_F(CalcSheetTest, StockSheetListsItemLinesOnly) {
  vls::calc::MCalcData e;
  e.AddPrintLine(0, 0, QStringLiteral("Пленка"), QString(), 0, 0, 0, 0);
  e.AddPrintLine(1, 1, QStringLiteral("Сатин"), QStringLiteral("м2"), 12.5, 100, 1250, 0);
  e.AddPrintLine(2, 1, QStringLiteral("Угол"), QStringLiteral("шт"), 2, 0.125, 0.25, 0);
  e.AddPrintLine(0, 5, QStringLiteral("Наценка"), QString(), 10, 0, 125, 1);
  e.AddPrintLine(0, 0, QStringLiteral("Монтаж"), QString(), 0, 0, 0, 0);
  e.AddPrintLine(3, 1, QStringLiteral("Монтаж потолка"), QStringLiteral("м2"), 12.5, 300, 3750, 0);
  e.AddPrintLine(0, 6, QStringLiteral("Скидка"), QString(), 5, 0, -50, 1);
  e.AddPrintLine(0, 10, QStringLiteral("Итого"), QString(), 0, 0, 5000, 0);

  CScladCalc printer(true, e);
  ASSERT_EQ(printer.Print(Context(QStringLiteral("12/05"), 4), services), 0);
  EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QStringLiteral("calculation/calc_sclad_1205.xlsx")));
  EXPECT_EQ(dialog.templates, QStringList{"calc_sclad.xlsx"});
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  XlsxSheet s = book.Sheet(0);
  const struct {
    int row;
    const char *name, *unit, *price, *quantity;
  } rows[] = {
      {2, "Сатин", "м2", "#100", "#12.5"},
      {3, "Угол", "шт", "#0.125", "#2"},
      {4, "Монтаж потолка", "м2", "#300", "#12.5"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(s.Cell(r.row, 2).text, "Услуга");
    EXPECT_EQ(s.Cell(r.row, 3).text, "ПОЛОТНА");
    EXPECT_EQ(s.Cell(r.row, 5).text, QString::fromUtf8(r.name));
    EXPECT_EQ(s.Cell(r.row, 8).text, QString::fromUtf8(r.unit));
    // The price and the quantity are numbers a stock program reads as such.
    EXPECT_EQ(test::Typed(s.Cell(r.row, 12)), QString::fromUtf8(r.price));
    EXPECT_EQ(test::Typed(s.Cell(r.row, 27)), QString::fromUtf8(r.quantity));
    for (int column : {11, 34, 35}) EXPECT_EQ(s.Cell(r.row, column).text, "нет") << column;
  }
  EXPECT_EQ(s.Cell(5, 5).kind, XlsxCell::Kind::Empty);

  // The calculation sheet of the same order is a file of its own: neither
  // is offered for the other nor written over it.
  CEasyCalc calc(true, e);
  ASSERT_EQ(calc.Print(Context(QStringLiteral("12/05"), 4), services), 0);
  EXPECT_NE(calc.OutputFile(), printer.OutputFile());
  EXPECT_NE(dialog.label, "Калькуляция для заказа уже создана: 12/05");
  XlsxWorkbook kept;
  ASSERT_TRUE(kept.Open(printer.OutputFile()));
  EXPECT_EQ(kept.Sheet(0).Cell(2, 2).text, "Услуга");
  const auto dump = test::OpenpyxlDump(printer.OutputFile());
  if (dump) {
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
  }
}
