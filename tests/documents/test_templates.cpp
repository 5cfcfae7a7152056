#include "documents/creportgenerator.h"
#include "documents/orderbuyer.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "xlsxtestutil.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::documents;

namespace {

enum class Run { CopyTemplateRows, ExpandInvoiceRows, ExpandNoteRows };

// What the printer of each shipped template writes on its first sheet:
// header cells, the line columns (at start row + 1) and the totals of a
// document of one line.
struct PrinterCells {
  const char* file;
  Run run;
  int startRow;
  int rowsPerLine;
  std::vector<std::pair<int, int>> header;
  std::vector<int> lineColumns;
  std::vector<std::pair<int, int>> totals;
};

const std::vector<PrinterCells>& Printers() {
  static const std::vector<PrinterCells> printers = {
      {"накладная_потолок.xlsx",
       Run::CopyTemplateRows,
       9,
       2,
       {{2, 2}, {6, 8}},
       {2, 4, 24, 27, 30, 35},
       {{13, 35}, {16, 2}, {17, 2}}},
      {"накладная_комплектующие.xlsx",
       Run::CopyTemplateRows,
       9,
       2,
       {{2, 2}, {6, 8}},
       {2, 4, 24, 27, 30, 35},
       {{13, 35}, {16, 2}, {17, 2}}},
      {"счет_фактура.xlsx",
       Run::ExpandInvoiceRows,
       19,
       1,
       {{5, 2}, {5, 4}, {11, 2}, {13, 2}},
       {1, 2, 3, 4, 5, 7, 9},
       {{21, 1}, {21, 9}}},
      {"торг12.xlsx",
       Run::ExpandNoteRows,
       22,
       1,
       {{17, 11}, {17, 15}, {8, 4}, {12, 4}},
       {2, 3, 8, 17, 24, 26, 31, 37},
       {{24, 26}, {24, 37}, {25, 26}, {25, 37}, {27, 6}, {37, 2}}},
  };
  return printers;
}

QString Shipped(const char* file) { return QDir(ShippedTemplatesFolder()).filePath(QString::fromUtf8(file)); }

// A merged range that hides the cell (the cell inside it, not its top left).
std::optional<CellRange> HiddenBy(const XlsxSheet& s, int row, int column) {
  for (const CellRange& m : s.Merges())
    if (m.contains(row, column) && !(m.firstRow == row && m.firstColumn == column)) return m;
  return std::nullopt;
}

class FixedDesktop : public DocumentDesktop {
 public:
  bool OpenDocument(const QString&) override { return true; }
};

}  // namespace

TEST(ShippedTemplates, EveryTemplateTakesTheCellsItsPrinterWrites) {
  for (const PrinterCells& p : Printers()) {
    SCOPED_TRACE(p.file);
    XlsxWorkbook book;
    QString error;
    ASSERT_TRUE(book.Open(Shipped(p.file), &error)) << error.toStdString();
    // The data column of the order requisites is the second sheet.
    ASSERT_EQ(book.SheetCount(), 2);
    XlsxSheet s = book.Sheet(0);
    std::vector<std::pair<int, int>> written = p.header;
    for (int c : p.lineColumns) written.emplace_back(p.startRow + 1, c);
    written.insert(written.end(), p.totals.begin(), p.totals.end());
    for (const auto& [row, column] : written) {
      const auto hidden = HiddenBy(s, row, column);
      EXPECT_FALSE(hidden) << CellName(row, column).toStdString() << " lies under "
                           << (hidden ? hidden->name().toStdString() : std::string());
      EXPECT_NE(s.Cell(row, column).kind, XlsxCell::Kind::Formula) << CellName(row, column).toStdString();
    }
    // The growing table is marked by one defined name over the line rows.
    const QString lines = book.DefinedName(QStringLiteral("Lines"));
    EXPECT_TRUE(lines.contains(QStringLiteral("$%1:").arg(p.startRow + 1))) << lines.toStdString();
    EXPECT_TRUE(lines.endsWith(QStringLiteral("$%1").arg(p.startRow + p.rowsPerLine))) << lines.toStdString();
    // The first sheet shows the data column through formulas, rows 1 to 26
    // and the buyer's two rows only.
    for (int row = 1; row <= s.LastRow(); ++row)
      for (int column = 1; column <= s.LastColumn(); ++column) {
        const XlsxCell cell = s.Cell(row, column);
        if (cell.kind != XlsxCell::Kind::Formula || !cell.text.contains(QStringLiteral("Данные!"))) continue;
        const qsizetype at = cell.text.indexOf(QStringLiteral("Данные!A"));
        ASSERT_GE(at, 0) << cell.text.toStdString();
        const int dataRow = cell.text.mid(at + 8).toInt();
        EXPECT_TRUE((dataRow >= 1 && dataRow <= 26) || dataRow == kBuyerRow || dataRow == kBuyerAddressRow)
            << cell.text.toStdString();
      }
  }
}

// A template's shown sheets are named in the language it is written in: an
// English document's tab read «Лист1». What a sheet shows (its texts, not
// its formulas, which address the hidden data column by its one name) tells
// the language; the line block is named on the first sheet, whatever its name.
TEST(ShippedTemplates, EachShownSheetIsNamedInItsTemplatesLanguage) {
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  const QStringList files = QDir(ShippedTemplatesFolder()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  int english = 0;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(QDir(ShippedTemplatesFolder()).filePath(file)));
    bool russian = false;
    XlsxSheet first = book.Sheet(0);
    for (int row = 1; row <= first.LastRow(); ++row)
      for (int column = 1; column <= first.LastColumn(); ++column) {
        const XlsxCell cell = first.Cell(row, column);
        russian = russian || (cell.kind != XlsxCell::Kind::Formula && cell.text.contains(cyrillic));
      }
    english += russian ? 0 : 1;
    for (int i = 0; i < book.SheetCount(); ++i) {
      if (!book.SheetHidden(i)) {
        EXPECT_EQ(book.SheetName(i).contains(cyrillic), russian) << book.SheetName(i).toStdString();
      }
    }
    const QString lines = book.DefinedName(QStringLiteral("Lines"));
    if (!lines.isEmpty()) {
      EXPECT_TRUE(lines.startsWith(u'\'' + book.SheetName(0) + QStringLiteral("'!"))) << lines.toStdString();
    }
  }
  EXPECT_GT(english, 0) << "the English templates are among them";
}

// The full calculation prints on one portrait page across; no heading is
// wider than its column, and the totals' captions, which stand in the
// quantity column, fit it ("Total for Installation" was cut).
TEST(ShippedTemplates, FullCalculationHeadingsFitTheirColumnsOnOnePage) {
  for (const char* file : {"калькуляция2.0.xlsx", "calculation2.0.xlsx"}) {
    SCOPED_TRACE(file);
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(Shipped(file)));
    const XlsxSheet s = book.Sheet(0);
    EXPECT_EQ(s.PageSetupOf(), (PageSetup{false, 1, 0}));
    for (int column = 1; column <= 6; ++column)
      // Bold capitals take about 1.2 of a width unit each.
      EXPECT_LE(s.Cell(7, column).text.size() * 1.2, s.ColumnWidth(column).value_or(0))
          << s.Cell(7, column).text.toStdString();
    // Bold words of small letters take about 1.1 each.
    EXPECT_LE(QStringLiteral("Total for Installation").size() * 1.1, s.ColumnWidth(4).value_or(0));
  }
}

// The reconciliation act prints on one portrait page, and its closing rows'
// captions (texts 1228 and 1256 of either language) stay inside the dates'
// column instead of running over the next one.
TEST(ShippedTemplates, ReconciliationActCaptionsFitTheirColumnOnOnePage) {
  const struct {
    const char* file;
    QStringList captions;
  } acts[] = {{"акт.xlsx", {"Начальное сальдо", "Баланс клиента"}},
              {"payreport.xlsx", {"Beginning balance", "Clients Balance"}}};
  for (const auto& act : acts) {
    SCOPED_TRACE(act.file);
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(Shipped(act.file)));
    const XlsxSheet s = book.Sheet(0);
    double total = 0;
    for (int column = 1; column <= 7; ++column) total += s.ColumnWidth(column).value_or(0);
    EXPECT_LE(total, 87);
    for (const QString& caption : act.captions)
      EXPECT_LE(caption.size() + 1, s.ColumnWidth(2).value_or(0)) << caption.toStdString();
  }
}

// The calculation's two sheets print alike, each on its page across: the
// second price sheet was as wide as a data column and went to a third page;
// the price block beside the tables stays off the page.
TEST(ShippedTemplates, CalculationSheetsPrintAlikeWithoutTheirPriceBlock) {
  for (const char* file : {"калькуляция.xlsx", "calculation.xlsx"}) {
    SCOPED_TRACE(file);
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(Shipped(file)));
    for (int column = 1; column <= 5; ++column) {
      EXPECT_EQ(book.Sheet(1).ColumnWidth(column), book.Sheet(0).ColumnWidth(column)) << column;
      // The film line's row is ruled across the table on both sheets.
      EXPECT_TRUE(book.Sheet(0).Cell(8, column).border && book.Sheet(1).Cell(8, column).border) << column;
    }
    EXPECT_EQ(book.PrintArea(0), (CellRange{1, 1, 17, 5}));
    EXPECT_EQ(book.PrintArea(1), (CellRange{1, 1, 9, 5}));
    for (int sheet : {0, 1}) EXPECT_EQ(book.Sheet(sheet).PageSetupOf(), (PageSetup{false, 1, 0})) << sheet;
    EXPECT_TRUE(book.SheetHidden(2) && book.SheetHidden(3));
    // The perimeter line takes its price from the block.
    EXPECT_EQ(book.Sheet(2).Cell(9, 3).text, "$H$3");
  }
}

TEST(ShippedTemplates, FilledDocumentsLoadOutsideAndKeepTheirTotalsBelowTheLines) {
  QTemporaryDir dir;
  FixedDesktop desktop;
  DocumentServices services;
  services.desktop = &desktop;
  services.shippedTemplates = ShippedTemplatesFolder();
  services.userTemplates = dir.filePath(QStringLiteral("own"));
  QStringList outputs;
  for (const PrinterCells& p : Printers()) {
    SCOPED_TRACE(p.file);
    const QString output = dir.filePath(QString::fromUtf8(p.file));
    CreportGenerator e(output, QString::fromUtf8(p.file), dir.path(), QString::fromUtf8(p.file).chopped(5), true,
                       services);
    e.SheetCount = 2;
    for (int i = 0; i < 3; ++i)
      e.Lines.append(QStringList{QStringLiteral("Позиция %1").arg(i), QStringLiteral("шт"), QStringLiteral("2"),
                                 QStringLiteral("10,5"), QStringLiteral("21"), QStringLiteral(" "), QStringLiteral(" "),
                                 QStringLiteral("без НДС"), QStringLiteral(" "), QStringLiteral(" "),
                                 QString::number(i + 1)});
    const int added = 2 * p.rowsPerLine;
    for (const auto& [row, column] : p.totals)
      e.AddCell(0, row + added, column, CreportGenerator::Bold, CreportGenerator::Text, QStringLiteral("итог"));
    e.AddCell(1, 1, 1, 0, CreportGenerator::Text, QStringLiteral("AB-125"));
    switch (p.run) {
      case Run::CopyTemplateRows:
        e.CopyTemplateRows(p.startRow);
        break;
      case Run::ExpandInvoiceRows:
        e.ExpandInvoiceRows(p.startRow);
        break;
      case Run::ExpandNoteRows:
        e.ExpandNoteRows(p.startRow);
        break;
    }
    ASSERT_EQ(e.ResultCode, 0);
    outputs.append(output);
    XlsxWorkbook out;
    ASSERT_TRUE(out.Open(output));
    XlsxSheet s = out.Sheet(0);
    for (const auto& [row, column] : p.totals) {
      EXPECT_EQ(s.Cell(row + added, column).text, "итог");
      EXPECT_FALSE(HiddenBy(s, row + added, column));
    }
    EXPECT_EQ(s.Cell(p.startRow + 1 + 2 * p.rowsPerLine, p.lineColumns[1]).text,
              p.run == Run::ExpandInvoiceRows ? "шт" : "Позиция 2");
    const auto dump = test::OpenpyxlDump(output);
    if (!dump) continue;
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
    EXPECT_TRUE(dump->contains(QStringLiteral("Данные!A1=AB-125"))) << dump->toStdString();
  }
  if (!test::OpenpyxlDump(outputs.value(0)))
    GTEST_SKIP() << "python3-openpyxl is not installed: the outside reader check is skipped";

  const QString office = test::OfficeProgram();
  if (office.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed: the headless conversion check is skipped";
  QProcess p;
  p.start(office,
          test::OfficeConversion(dir, QStringLiteral("ods"), dir.filePath(QStringLiteral("converted"))) + outputs);
  ASSERT_TRUE(p.waitForFinished(240000));
  for (const QString& output : outputs)
    EXPECT_TRUE(QFile::exists(
        dir.filePath(QStringLiteral("converted/") + QFileInfo(output).completeBaseName() + QStringLiteral(".ods"))))
        << output.toStdString();
}
