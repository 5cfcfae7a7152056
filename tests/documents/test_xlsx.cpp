#include "documents/excelcell.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "documents/spreadsheet/xmltree.h"
#include "xlsxtestutil.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace vls::documents;
using vls::documents::test::MakeZip;
using vls::documents::test::OpenpyxlDump;
using vls::documents::test::ZipParts;

namespace {

XlsxWorkbook Reloaded(const XlsxWorkbook& book) {
  XlsxWorkbook again;
  QString error;
  EXPECT_TRUE(again.Load(book.ToBytes(), &error)) << error.toStdString();
  return again;
}

// The growing-table fixture: a prototype line in row 13 (its amount a formula
// of its own row, 30 points high), a merged caption B14:D14 below it, a total
// in E20 over the line block, the block as the defined name "Lines", and a
// second sheet that shows the total.
XlsxWorkbook LineTableFixture() {
  XlsxWorkbook book = XlsxWorkbook::Create({QStringLiteral("Лист1"), QStringLiteral("Data")});
  XlsxSheet s = book.Sheet(0);
  s.SetText(12, 1, QStringLiteral("№"));
  s.SetNumber(13, 3, 2);
  s.SetNumber(13, 4, 5);
  s.SetFormula(13, 5, QStringLiteral("=C13*D13"));
  s.SetText(14, 2, QStringLiteral("Итого"));
  s.Merge(CellRange{14, 2, 14, 4});
  s.SetFormula(20, 5, QStringLiteral("=SUM(E13:E13)"));
  s.SetText(21, 1, QStringLiteral("конец"));
  book.Sheet(1).SetFormula(1, 1, QStringLiteral("='Лист1'!E20"));
  book.SetDefinedName(QStringLiteral("Lines"), QStringLiteral("'Лист1'!$A$13:$E$13"));
  // A row height comes only from a loaded sheet: give row 13 one.
  auto parts = ZipParts(book.ToBytes());
  QByteArray& sheet1 = parts[QStringLiteral("xl/worksheets/sheet1.xml")];
  sheet1.replace("<row r=\"13\"", "<row r=\"13\" ht=\"30\" customHeight=\"1\"");
  XlsxWorkbook withHeight;
  EXPECT_TRUE(withHeight.Load(MakeZip(parts)));
  return withHeight;
}

// A new workbook's package whose first sheet holds `sheetData` (its
// <sheetData> element), as a template made elsewhere may hold it.
QByteArray PackageWithSheetData(const QByteArray& sheetData) {
  auto parts = ZipParts(XlsxWorkbook::Create().ToBytes());
  parts[QStringLiteral("xl/worksheets/sheet1.xml")].replace("<sheetData/>", sheetData);
  return MakeZip(parts);
}

}  // namespace

// A part whose rows are streamed into the writer is the same document as the
// one built as a tree: streamed children follow the element's own, and an
// element that gets only streamed children is not written empty.
TEST(XmlWrite, StreamedChildrenMatchTheTree) {
  using vls::documents::xml::Node;
  Node root = Node::element("worksheet");
  root.addChild("dimension").setAttr("ref", "A1");
  root.addChild("sheetData");
  root.addChild("pageMargins");
  auto row = [](int r) {
    Node n = Node::element("row");
    n.setAttr("r", QString::number(r));
    n.addChild("c").setInnerText(" x&<");
    return n;
  };
  for (bool own : {false, true}) {
    Node streamed = root;
    if (own) streamed.children[1].children.push_back(row(1));
    Node tree = streamed;
    tree.children[1].children.push_back(row(2));
    tree.children[1].children.push_back(row(3));
    const QByteArray out = vls::documents::xml::Write(streamed, &streamed.children[1], [&](QXmlStreamWriter& w) {
      vls::documents::xml::WriteElement(w, row(2));
      vls::documents::xml::WriteElement(w, row(3));
    });
    EXPECT_EQ(out, vls::documents::xml::Write(tree)) << own;
  }
  // Nothing streamed: the empty element stays empty.
  EXPECT_TRUE(vls::documents::xml::Write(root).contains("<sheetData/>"));
}

TEST(XlsxCells, ValuesComeBackAsWritten) {
  XlsxWorkbook book = XlsxWorkbook::Create({QStringLiteral("Лист1")});
  XlsxSheet s = book.Sheet(0);
  s.SetText(1, 1, QStringLiteral("Счёт № 5"));
  s.SetText(2, 1, QStringLiteral("40702810900000012345"));  // an account number stays text
  s.SetText(3, 1, QStringLiteral("  two blanks"));
  s.SetNumber(4, 1, 1500.5);
  s.SetNumber(5, 1, -0.1);
  s.SetFormula(6, 1, QStringLiteral("=SUM(A4:A5)"));
  s.SetFormula(7, 1, QStringLiteral("A4*2"));
  s.SetText(8, 1, QStringLiteral("gone"));
  s.SetText(8, 1, QString());                   // an empty text clears the cell
  s.SetText(9, 2, QStringLiteral("Счёт № 5"));  // a repeated text

  XlsxWorkbook again = Reloaded(book);
  XlsxSheet r = again.Sheet(0);
  EXPECT_EQ(again.SheetName(0), "Лист1");
  const struct {
    int row, column;
    XlsxCell::Kind kind;
    const char* text;
    double number;
  } cases[] = {
      {1, 1, XlsxCell::Kind::Text, "Счёт № 5", 0},     {2, 1, XlsxCell::Kind::Text, "40702810900000012345", 0},
      {3, 1, XlsxCell::Kind::Text, "  two blanks", 0}, {4, 1, XlsxCell::Kind::Number, "", 1500.5},
      {5, 1, XlsxCell::Kind::Number, "", -0.1},        {6, 1, XlsxCell::Kind::Formula, "SUM(A4:A5)", 0},
      {7, 1, XlsxCell::Kind::Formula, "A4*2", 0},      {8, 1, XlsxCell::Kind::Empty, "", 0},
      {9, 2, XlsxCell::Kind::Text, "Счёт № 5", 0},     {30, 30, XlsxCell::Kind::Empty, "", 0},
  };
  for (const auto& c : cases) {
    const XlsxCell cell = r.Cell(c.row, c.column);
    EXPECT_EQ(cell.kind, c.kind) << c.row;
    EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.row;
    EXPECT_DOUBLE_EQ(cell.number, c.number) << c.row;
  }
  EXPECT_EQ(r.LastRow(), 9);
  EXPECT_EQ(r.LastColumn(), 2);
}

TEST(XlsxCells, BoldAndBorderAreDerivedFromTheCellsOwnStyle) {
  XlsxWorkbook book = XlsxWorkbook::Create();
  XlsxSheet s = book.Sheet(0);
  s.SetText(1, 1, QStringLiteral("a"));
  s.SetBold(1, 1, true);
  s.SetBorder(1, 1);  // keeps the bold
  s.SetText(2, 1, QStringLiteral("b"));
  s.SetBorder(2, 1);
  s.SetText(3, 1, QStringLiteral("c"));
  s.SetStyle(3, 1, true, false);
  s.SetStyle(3, 1, false, false);  // bold cleared again

  XlsxWorkbook again = Reloaded(book);
  XlsxSheet r = again.Sheet(0);
  EXPECT_TRUE(r.Cell(1, 1).bold);
  EXPECT_TRUE(r.Cell(1, 1).border);
  EXPECT_FALSE(r.Cell(2, 1).bold);
  EXPECT_TRUE(r.Cell(2, 1).border);
  EXPECT_FALSE(r.Cell(3, 1).bold);
  EXPECT_FALSE(r.Cell(3, 1).border);
  // The derived fonts keep the template font's size and name.
  const QByteArray styles = ZipParts(again.ToBytes()).value(QStringLiteral("xl/styles.xml"));
  EXPECT_TRUE(styles.contains("<font><b/><sz val=\"10\"/><name val=\"Arial\"/>")) << styles.constData();
}

TEST(XlsxRows, CopiedLinesShiftEverythingBelowAndGrowTheTotal) {
  XlsxWorkbook book = LineTableFixture();
  XlsxSheet s = book.Sheet(0);
  // Three lines: the prototype row and two copies, each placed below the last.
  s.CopyRows(13, 1, 14);
  s.CopyRows(14, 1, 15);

  XlsxWorkbook again = Reloaded(book);
  XlsxSheet r = again.Sheet(0);
  EXPECT_EQ(r.Merges(), (QList<CellRange>{CellRange{16, 2, 16, 4}}));
  EXPECT_EQ(r.Cell(22, 5).text, "SUM(E13:E15)");
  EXPECT_EQ(r.Cell(16, 2).text, "Итого");
  EXPECT_EQ(r.Cell(23, 1).text, "конец");
  EXPECT_EQ(r.Cell(12, 1).text, "№");
  for (int row : {13, 14, 15}) {
    EXPECT_EQ(r.Cell(row, 5).text, QStringLiteral("C%1*D%1").arg(row));
    EXPECT_EQ(r.Cell(row, 3).number, 2);
    EXPECT_EQ(r.RowHeight(row), 30.0) << row;
  }
  EXPECT_FALSE(r.RowHeight(16));
  EXPECT_EQ(again.Sheet(1).Cell(1, 1).text, "'Лист1'!E22");
  EXPECT_EQ(again.DefinedName(QStringLiteral("Lines")), "'Лист1'!$A$13:$E$15");
}

TEST(XlsxRows, InsertedRowsAboveACopyAndAboveTheSource) {
  XlsxWorkbook book = LineTableFixture();
  XlsxSheet s = book.Sheet(0);
  // Empty rows above the table move all of it, the total's range included.
  s.InsertRows(2, 3);
  EXPECT_EQ(s.Cell(16, 5).text, "C16*D16");
  EXPECT_EQ(s.Cell(23, 5).text, "SUM(E16:E16)");
  EXPECT_EQ(s.Merges(), (QList<CellRange>{CellRange{17, 2, 17, 4}}));
  // A copy placed above its source: the source moves down, the copy's
  // formula speaks of its own row, the total keeps counting from the copy.
  s.CopyRows(16, 1, 16);
  EXPECT_EQ(s.Cell(16, 5).text, "C16*D16");
  EXPECT_EQ(s.Cell(17, 5).text, "C17*D17");
  EXPECT_EQ(s.Cell(24, 5).text, "SUM(E17:E17)");
  EXPECT_EQ(book.DefinedName(QStringLiteral("Lines")), "'Лист1'!$A$17:$E$17");
}

TEST(XlsxRows, MergesInsideTheCopiedRowsAreCopied) {
  XlsxWorkbook book = XlsxWorkbook::Create();
  XlsxSheet s = book.Sheet(0);
  s.SetText(5, 2, QStringLiteral("name"));
  s.Merge(CellRange{5, 2, 6, 4});  // a line of two rows
  s.CopyRows(5, 2, 7);
  s.CopyRows(7, 2, 9);
  EXPECT_EQ(s.Merges(), (QList<CellRange>{CellRange{5, 2, 6, 4}, CellRange{7, 2, 8, 4}, CellRange{9, 2, 10, 4}}));
  EXPECT_EQ(s.Cell(9, 2).text, "name");
}

TEST(XlsxPackage, SavedWorkbookRecalculatesOnLoadWithoutCalculationChain) {
  XlsxWorkbook book = XlsxWorkbook::Create();
  book.Sheet(0).SetFormula(1, 1, QStringLiteral("=1+1"));
  auto parts = ZipParts(book.ToBytes());
  parts.insert(QStringLiteral("xl/calcChain.xml"),
               "<?xml version=\"1.0\"?><calcChain "
               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"A1\" i=\"1\"/></calcChain>");
  QByteArray& rels = parts[QStringLiteral("xl/_rels/workbook.xml.rels")];
  rels.replace("</Relationships>",
               "<Relationship Id=\"rIdCc\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
               "Target=\"calcChain.xml\"/></Relationships>");
  QByteArray& types = parts[QStringLiteral("[Content_Types].xml")];
  types.replace("</Types>",
                "<Override PartName=\"/xl/calcChain.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/></Types>");
  QByteArray& sheet = parts[QStringLiteral("xl/worksheets/sheet1.xml")];
  sheet.replace("<f>1+1</f>", "<f>1+1</f><v>2</v>");

  XlsxWorkbook loaded;
  ASSERT_TRUE(loaded.Load(MakeZip(parts)));
  EXPECT_EQ(loaded.Sheet(0).Cell(1, 1).number, 2);  // the stored result reads back
  const auto saved = ZipParts(loaded.ToBytes());
  EXPECT_FALSE(saved.contains(QStringLiteral("xl/calcChain.xml")));
  EXPECT_FALSE(saved.value(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
  EXPECT_FALSE(saved.value(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
  EXPECT_TRUE(saved.value(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
  EXPECT_FALSE(saved.value(QStringLiteral("xl/worksheets/sheet1.xml")).contains("<v>2</v>"));
}

TEST(XlsxPackage, SharedFormulasBecomeFormulasOfEachCell) {
  XlsxWorkbook loaded;
  ASSERT_TRUE(loaded.Load(PackageWithSheetData(
      "<sheetData><row r=\"1\"><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2</f><v>0</v></c></row>"
      "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\"/></c></row><row r=\"3\"><c r=\"B3\"><f t=\"shared\" "
      "si=\"0\"/></c></row></sheetData>")));
  XlsxSheet s = loaded.Sheet(0);
  s.InsertRows(2, 1);
  EXPECT_EQ(s.Cell(1, 2).text, "A1*2");
  EXPECT_EQ(s.Cell(3, 2).text, "A3*2");
  EXPECT_EQ(s.Cell(4, 2).text, "A4*2");
}

// What a template's cells carry beyond a value and a style goes back out as it
// came: each cell type, markup characters in values and attributes, an
// attribute and a child the model does not know, an explicit style 0, a row's
// own attributes.
TEST(XlsxPackage, TemplateCellsGoBackOutAsTheyCame) {
  XlsxWorkbook loaded;
  ASSERT_TRUE(
      loaded.Load(PackageWithSheetData("<sheetData><row r=\"2\" ht=\"30\" customHeight=\"1\">"
                                       "<c r=\"A2\" t=\"str\"><v>a&lt;b &amp; \"c\" &gt;</v></c>"
                                       "<c r=\"B2\" t=\"e\"><v>#N/A</v></c>"
                                       "<c r=\"C2\" t=\"b\"><v>1</v></c>"
                                       "<c r=\"D2\" t=\"inlineStr\"><is><t>в строке</t></is></c>"
                                       "<c r=\"E2\" s=\"0\" cm=\"x&amp;&quot;y\"><v>12.5</v><extLst/></c>"
                                       "<c r=\"F2\" t=\"n\"><v>7</v></c>"
                                       "</row></sheetData>")));
  loaded.Sheet(0).SetNumber(2, 8, 3);  // a cell of the program's own beside them

  const XlsxWorkbook again = Reloaded(loaded);
  XlsxWorkbook copy = Reloaded(again);
  XlsxSheet r = copy.Sheet(0);
  const struct {
    int column;
    XlsxCell::Kind kind;
    const char* text;
    double number;
  } cases[] = {
      {1, XlsxCell::Kind::Text, "a<b & \"c\" >", 0},
      {2, XlsxCell::Kind::Error, "#N/A", 0},
      {3, XlsxCell::Kind::Boolean, "", 1},
      {4, XlsxCell::Kind::Text, "в строке", 0},
      {5, XlsxCell::Kind::Number, "", 12.5},
      {6, XlsxCell::Kind::Number, "", 7},
      {8, XlsxCell::Kind::Number, "", 3},
  };
  for (const auto& c : cases) {
    const XlsxCell cell = r.Cell(2, c.column);
    EXPECT_EQ(cell.kind, c.kind) << c.column;
    EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.column;
    EXPECT_DOUBLE_EQ(cell.number, c.number) << c.column;
  }
  EXPECT_EQ(r.RowHeight(2), 30.0);
  const QByteArray sheet = ZipParts(copy.ToBytes()).value(QStringLiteral("xl/worksheets/sheet1.xml"));
  for (const char* markup : {"<c r=\"E2\" s=\"0\" cm=\"x&amp;&quot;y\"><v>12.5</v><extLst/></c>",
                             "<c r=\"F2\" t=\"n\"><v>7</v></c>", "<row r=\"2\" ht=\"30\" customHeight=\"1\">"})
    EXPECT_TRUE(sheet.contains(markup)) << markup << "\n" << sheet.constData();
}

TEST(XlsxPackage, BrokenPackagesAreRefusedWithAReason) {
  const XlsxWorkbook good = XlsxWorkbook::Create();
  auto noWorkbook = ZipParts(good.ToBytes());
  noWorkbook.remove(QStringLiteral("xl/workbook.xml"));
  auto badXml = ZipParts(good.ToBytes());
  badXml[QStringLiteral("xl/worksheets/sheet1.xml")] = "<worksheet><sheetData>";
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"not a zip", "plain text"}, {"no workbook part", MakeZip(noWorkbook)}, {"broken sheet", MakeZip(badXml)}};
  for (const auto& c : cases) {
    XlsxWorkbook book;
    QString error;
    EXPECT_FALSE(book.Load(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_FALSE(book.IsOpen()) << c.what;
  }
  XlsxWorkbook missing;
  QString error;
  EXPECT_FALSE(missing.Open(QStringLiteral("/nonexistent/x.xlsx"), &error));
  EXPECT_FALSE(missing.Save(QStringLiteral("/nonexistent/x.xlsx"), &error));
}

// A 6 MB zip bomb was inflated whole, part by part, until memory ran out.
TEST(XlsxPackage, PackagesBeyondTheReadingLimitsAreRefusedBeforeTheyTakeTheMemory) {
  const XlsxWorkbook good = XlsxWorkbook::Create();
  auto bomb = ZipParts(good.ToBytes());
  bomb[QStringLiteral("xl/worksheets/sheet1.xml")].append(QByteArray(kMaxUnpackedBytes, ' '));
  auto bombInAnotherPart = ZipParts(good.ToBytes());
  bombInAnotherPart[QStringLiteral("xl/media/padding.bin")] = QByteArray(kMaxUnpackedBytes / 2 + 1, '\0');
  bombInAnotherPart[QStringLiteral("xl/media/padding2.bin")] = QByteArray(kMaxUnpackedBytes / 2 + 1, '\0');
  auto manyParts = ZipParts(good.ToBytes());
  for (int i = 0; i <= kMaxPackageParts; ++i) manyParts[QStringLiteral("xl/media/p%1.bin").arg(i)] = "x";
  auto farRow = ZipParts(good.ToBytes());
  farRow[QStringLiteral("xl/worksheets/sheet1.xml")].replace(
      "<sheetData/>", "<sheetData><row r=\"2000000000\"><c><v>1</v></c></row></sheetData>");
  const struct {
    const char* what;
    QByteArray bytes;
    bool tooLarge;
  } cases[] = {
      {"one part unpacks beyond the limit", MakeZip(bomb), true},
      {"the parts together", MakeZip(bombInAnotherPart), true},
      {"too many parts", MakeZip(manyParts), true},
      {"a row beyond the sheet", MakeZip(farRow), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(c.bytes.size(), 1024 * 1024) << "a small file";
    XlsxWorkbook book;
    QString error;
    EXPECT_FALSE(book.Load(c.bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(book.IsOpen());
    EXPECT_EQ(book.RefusedAsTooLarge(), c.tooLarge) << error.toStdString();
  }
  XlsxWorkbook book;
  ASSERT_TRUE(book.Load(good.ToBytes()));
  EXPECT_FALSE(book.RefusedAsTooLarge());
}

// The cells that hold a value, in order, however far apart they are.
TEST(XlsxCells, ForEachValueVisitsOnlyTheCellsThatExist) {
  XlsxWorkbook book = XlsxWorkbook::Create();
  XlsxSheet s = book.Sheet(0);
  s.SetNumber(1048576, 16384, 7);
  s.SetText(3, 2, QStringLiteral("b"));
  s.SetText(3, 1, QStringLiteral("a"));
  s.SetBorder(5, 5);  // a format alone is no value
  XlsxWorkbook loaded;
  ASSERT_TRUE(loaded.Load(book.ToBytes()));
  QStringList seen;
  loaded.Sheet(0).ForEachValue([&](int row, int column, const XlsxCell& cell) {
    seen << QStringLiteral("%1,%2=%3")
                .arg(row)
                .arg(column)
                .arg(cell.kind == XlsxCell::Kind::Number ? QString::number(cell.number) : cell.text);
  });
  EXPECT_EQ(seen, (QStringList{"3,1=a", "3,2=b", "1048576,16384=7"}));
}

TEST(XlsxPackage, ColumnWidthsSplitRangesAndFitTexts) {
  XlsxWorkbook book = XlsxWorkbook::Create();
  XlsxSheet s = book.Sheet(0);
  s.SetText(1, 2, QString(40, u'ж'));
  s.SetBorder(1, 2);  // a cell of the table
  s.SetNumber(2, 3, 12.5);
  s.SetColumnWidth(1, 5);
  // A title with nothing beside it runs on over the empty cells: a report's
  // heading in column A made its number column as wide as the heading.
  s.SetText(4, 4, QString(60, u'ж'));
  // A date shows as its format, wider than its stored day number.
  s.SetDate(5, 5, QDate(2024, 3, 15));
  s.FitColumns();
  XlsxWorkbook again = Reloaded(book);
  XlsxSheet r = again.Sheet(0);
  EXPECT_EQ(r.ColumnWidth(1), 5.0);
  EXPECT_GT(*r.ColumnWidth(2), 40.0);
  EXPECT_EQ(r.ColumnWidth(3), 8.0);
  EXPECT_FALSE(r.ColumnWidth(4).has_value());
  EXPECT_GE(*r.ColumnWidth(5), 11.0);  // "15.03.2024" whole, not "###"
}

// A moment prints on its own day with the hours and minutes the program
// shows, also in the last half second of a day, which the office would round
// up to the next day's midnight.
TEST(XlsxPackage, MomentsPrintOnTheirDayAsTheProgramShowsThem) {
  QTemporaryDir dir;
  const QDate day(2024, 4, 8);
  const QList<QTime> times = {QTime(23, 59, 59, 600), QTime(23, 59, 59, 999), QTime(23, 59, 59), QTime(14, 59, 59, 500),
                              QTime(0, 0, 0, 400)};
  XlsxWorkbook book = XlsxWorkbook::Create();
  XlsxSheet s = book.Sheet(0);
  s.SetColumnWidth(1, 20);
  for (int i = 0; i < times.size(); ++i) s.SetDateTime(i + 1, 1, QDateTime(day, times[i]));
  const QString path = dir.filePath(QStringLiteral("moments.xlsx"));
  ASSERT_TRUE(book.Save(path));
  const std::optional<QStringList> printed = test::PrintedTexts({path});
  if (!printed) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
  ASSERT_EQ(printed->size(), 1);
  const QStringList lines = printed->first().split(u'\n', Qt::SkipEmptyParts);
  QStringList shown;
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty()) shown << line.trimmed();
  QStringList expected;
  for (const QTime& t : times) expected << QDateTime(day, t).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
  EXPECT_EQ(shown, expected);
}

// A date, a moment or an amount in a column a template made too narrow
// prints as "###"; once the workbook is fitted to its pages every one shows
// whole, merged or not, bold or not, and no wider column narrows.
TEST(XlsxPackage, DatesAndAmountsGetColumnsWideEnoughToPrintWhole) {
  QTemporaryDir dir;
  const QDateTime evening(QDate(2026, 12, 31), QTime(18, 0));
  const auto make = [&](bool fitted, const QString& name) {
    XlsxWorkbook book = XlsxWorkbook::Create();
    XlsxSheet s = book.Sheet(0);
    s.SetColumnWidth(2, 14);  // the plan template's date column
    s.SetDateTime(4, 2, evening);
    s.SetDateTime(5, 2, evening);
    s.SetBold(5, 2, true);
    s.SetDate(4, 3, evening.date());  // a column of the default width
    s.SetColumnWidth(4, 4);
    s.SetColumnWidth(5, 4);
    s.Merge(CellRange{6, 4, 6, 5});
    s.SetDate(6, 4, evening.date());  // two narrow columns merged
    s.SetColumnWidth(6, 30);
    s.SetDateTime(7, 6, evening);  // wide already
    // A form's grid of narrow columns: a price in two of them, a total in one.
    for (int c = 7; c <= 9; ++c) s.SetColumnWidth(c, 2.8);
    s.Merge(CellRange{8, 7, 8, 8});
    s.SetNumber(8, 7, 768.4, QStringLiteral("0.00"));
    s.SetNumber(9, 9, 1250, QStringLiteral("0.00"));
    if (fitted) book.FitSheetsToPage();
    const QString path = dir.filePath(name);
    EXPECT_TRUE(book.Save(path));
    return path;
  };
  const QString narrow = make(false, QStringLiteral("narrow.xlsx"));
  const QString fitted = make(true, QStringLiteral("fitted.xlsx"));
  // The check sees what the office would print.
  const QStringList seen = test::NumbersTooNarrow(narrow);
  EXPECT_EQ(seen.size(), 6) << seen.join(u'\n').toStdString();
  const QStringList left = test::NumbersTooNarrow(fitted);
  EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(fitted));
  EXPECT_EQ(book.Sheet(0).ColumnWidth(6), 30.0);
  EXPECT_EQ(book.Sheet(0).ColumnWidth(4), 4.0);  // the merge's last column takes what it lacks
  EXPECT_EQ(book.Sheet(0).ColumnWidth(7), 2.8);
  if (const auto printed = test::PrintedWithHashes({narrow, fitted})) {
    EXPECT_EQ(*printed, QStringList{narrow});
  }
}

TEST(XlsxPackage, OutsideReaderLoadsWhatWeWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lines.xlsx"));
  XlsxWorkbook book = LineTableFixture();
  XlsxSheet s = book.Sheet(0);
  s.CopyRows(13, 1, 14);
  s.SetText(13, 2, QStringLiteral("00123"));
  s.SetBorder(13, 2);
  ASSERT_TRUE(book.Save(path));
  const auto dump = OpenpyxlDump(path);
  if (!dump) GTEST_SKIP() << "python3-openpyxl is not installed: the outside reader check is skipped";
  EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
  for (const char* line : {"Лист1!B13=00123", "Лист1!E21==SUM(E13:E14)", "Лист1!E14==C14*D14", "merge Лист1!B15:D15",
                           "Data!A1=='Лист1'!E21", "name Lines='Лист1'!$A$13:$E$14"})
    EXPECT_TRUE(dump->contains(QString::fromUtf8(line))) << line << "\n" << dump->toStdString();
}

TEST(XlsxCells, DirectCellWriterTypesValuesAsTyped) {
  const struct {
    const char* value;
    XlsxCell::Kind kind;
    double number;
  } cases[] = {
      {"1250", XlsxCell::Kind::Number, 1250},
      {"1 250,50", XlsxCell::Kind::Number, 1250.5},
      {"-0.25", XlsxCell::Kind::Number, -0.25},
      {"1,5E3", XlsxCell::Kind::Number, 1500},
      {"0", XlsxCell::Kind::Number, 0},
      {"0,5", XlsxCell::Kind::Number, 0.5},
      // Texts a number would change stay texts.
      {"0011", XlsxCell::Kind::Text, 0},
      {"40702810900000012345", XlsxCell::Kind::Text, 0},
      {"12 шт", XlsxCell::Kind::Text, 0},
      {"1.2.3", XlsxCell::Kind::Text, 0},
      {"12 34", XlsxCell::Kind::Text, 0},
      {"", XlsxCell::Kind::Empty, 0},
  };
  XlsxWorkbook book = XlsxWorkbook::Create();
  XlsxSheet s = book.Sheet(0);
  int row = 0;
  for (const auto& c : cases) {
    ++row;
    SetExcelCell(s, QString::fromUtf8(c.value), row, row % 2 == 0, 2, row % 3 == 0);
  }
  XlsxWorkbook again = Reloaded(book);
  row = 0;
  for (const auto& c : cases) {
    const XlsxCell cell = again.Sheet(0).Cell(++row, 2);
    EXPECT_EQ(cell.kind, c.kind) << c.value;
    EXPECT_EQ(cell.number, c.number) << c.value;
    if (c.kind == XlsxCell::Kind::Text) {
      EXPECT_EQ(cell.text, QString::fromUtf8(c.value));
    }
    EXPECT_EQ(cell.border, row % 2 == 0) << c.value;
    EXPECT_EQ(cell.bold, row % 3 == 0) << c.value;
  }
}

// A sheet of many rows filled through a window (a large report) is packed
// in runs of rows on threads of their own and joined into one sheet part:
// an outside unzip checks every byte against the part's check sum, an XML
// parser reads every row in its order, and our reader gets the values back,
// texts that need escaping and numbers alike.
TEST(XlsxPackage, SheetFilledThroughAWindowComesBackWholeFromItsPackedRuns) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.xlsx"));
  constexpr int kRows = 30000, kColumns = 8;
  {
    XlsxWorkbook book = XlsxWorkbook::Create({QStringLiteral("Лист1")});
    XlsxSheet s = book.Sheet(0);
    for (int r = 1; r <= kRows; ++r) {
      s.SetText(r, 1, QStringLiteral("Строка <%1> & \"ещё\"").arg(r));
      for (int c = 2; c <= kColumns; ++c) s.SetNumber(r, c, r * 0.25 + c);
      s.SetBorder(r, 2);
      if (r % 500 == 0) {
        ASSERT_TRUE(s.WriteOutRowsBefore(r - 100));
      }
    }
    s.SetFormula(kRows + 1, 2, QStringLiteral("SUM(B1:B%1)").arg(kRows));
    QString why;
    ASSERT_TRUE(book.Save(path, &why)) << why.toStdString();
  }
  // 240,000 cells, several runs of rows.
  static const char script[] = R"PY(
import sys, zipfile, xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
bad = z.testzip()
if bad: print("bad crc " + bad); sys.exit(1)
ns = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
rows = [int(r.get("r")) for r in ET.fromstring(z.read("xl/worksheets/sheet1.xml")).iter(ns + "row")]
print(len(rows), rows == sorted(rows), rows[0], rows[-1])
)PY";
  QProcess p;
  p.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                            : QStringLiteral("python3"),
          {QStringLiteral("-c"), QString::fromUtf8(script), path});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("30001 True 1 30001"))
      << p.readAllStandardError().toStdString();

  XlsxWorkbook back;
  ASSERT_TRUE(back.Open(path));
  XlsxSheet s = back.Sheet(0);
  for (int r : {1, 499, 500, 12345, kRows}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(s.Cell(r, 1).text, QStringLiteral("Строка <%1> & \"ещё\"").arg(r));
    EXPECT_EQ(s.Cell(r, kColumns).number, r * 0.25 + kColumns);
    EXPECT_TRUE(s.Cell(r, 2).border);
  }
  EXPECT_EQ(s.Cell(kRows + 1, 2).kind, XlsxCell::Kind::Formula);
  EXPECT_EQ(s.UsedRange()->name(), QStringLiteral("A1:H30001"));
}

// A number goes into the file in the shortest text that reads back as the
// same number, decimal unless the exponent form is shorter, as Qt writes
// it; it reads back as that number and sets its column's width by it.
TEST(XlsxCells, NumbersAreWrittenInTheirShortestText) {
  const double values[] = {0,     -0.0,   1,         -2.5,      100000,    1200000, 12000000, 0.1,
                           0.001, 0.0001, 0.00012,   1.25e-7,   123456.75, 1e15,    1.5e16,   -9.0849012402508349e18,
                           1e300, 5e-324, 0.1 + 0.2, 123456789, 44927.5};
  XlsxWorkbook book = XlsxWorkbook::Create({QStringLiteral("Лист1")});
  XlsxSheet s = book.Sheet(0);
  int row = 0;
  for (double v : values) s.SetNumber(++row, 1, v);
  const QByteArray sheet = ZipParts(book.ToBytes()).value(QStringLiteral("xl/worksheets/sheet1.xml"));
  XlsxWorkbook back = Reloaded(book);
  row = 0;
  for (double v : values) {
    ++row;
    SCOPED_TRACE(row);
    const QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A%1\"><v>%2</v></c>").arg(row).arg(text).toUtf8()))
        << text.toStdString();
    EXPECT_EQ(back.Sheet(0).Cell(row, 1).number, v);
  }
}
