/*
 * Runs the document generator end to end on real files in a temporary folder and reads back what
 * it wrote. A test saves a small workbook as the template, prepares the dialog's answers, queues
 * cells on an engine and starts it with Generate, or with WriteBlock or AutoFitColumns for report
 * copies. The scripted dialog, the recording desktop and the teller stand in for the user and the
 * system, and they keep what they were asked or told for the checks afterwards. The services are
 * set up before the engine is built from them.
 */
#include "documents/creportgenerator.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "xlsxtestutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/qstring_print.h"
#include "documents/spreadsheet/textids.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vls::documents;

namespace {

using test::RecordingDesktop;

// Plays the user at the template dialog: answers are used from the front, one for each question.
// Nothing here fails when a question has no prepared answer, so tests compare the size of `asked`
// with the number they expect.
class ScriptedTemplateDialog : public TemplateDialog {
 public:
  TemplateAnswer Ask(const TemplateQuestion& question) override {
    // Noted before the queue is looked at, so a question without a prepared answer is counted too.
    asked.append(question);
    // Calling front() on an empty deque is undefined, so an unscripted question gets a
    // default-built answer instead.
    if (answers.empty()) return {};
    const TemplateAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<TemplateAnswer> answers;
  QList<TemplateQuestion> asked;
};

// `selected` is an index from zero into the template names the question offered: Fill() takes the
// first, Fill(1) the second.
TemplateAnswer Fill(int selected = 0) { return {TemplateAnswer::Choice::Fill, selected}; }

// A shipped template folder, the user's own, a document folder, and the
// services wired to a recording desktop and a scripted dialog.
// What a run told, in order.
struct RecordingTeller final : DocumentTeller {
  void report(const QString& message) override { reported.append(message); }
  void progress(int percent) override { steps.append(percent); }
  QStringList reported;
  QList<int> steps;
};

// The services hold plain pointers to the desktop and dialog members, so the fixture has to
// outlive every engine made from it. Tests declare it first, which destroys it last. The temporary
// folder is removed with it, documents included.
struct EngineFixture {
  QTemporaryDir dir;
  RecordingDesktop desktop;
  ScriptedTemplateDialog dialog;
  DocumentServices services;

  EngineFixture() {
    // Only these four folders exist at the start. Tests that need a missing output folder, or one
    // made by DocumentFolder, use a name outside this list.
    for (const char* f : {"shipped", "own", "docs", "work"}) QDir(dir.path()).mkpath(QString::fromLatin1(f));
    services.desktop = &desktop;
    services.dialog = &dialog;
    services.shippedTemplates = path("shipped");
    services.userTemplates = path("own");
    services.currency = QStringLiteral("р.");
  }
  QString path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }

  // Saves `book` as a shipped template.
  void Ship(XlsxWorkbook& book, const char* name) {
    // An ASSERT returns from the function it stands in, so it fits here only because Ship returns
    // void.
    ASSERT_TRUE(book.Save(path("shipped/") + QString::fromUtf8(name)));
  }

  // Builds an engine whose output and working folder lie inside the temporary folder; template and
  // base name are passed on as given.
  std::unique_ptr<CreportGenerator> Engine(const char* output, const char* templateName, const char* baseName) {
    auto e = std::make_unique<CreportGenerator>(path(output), QString::fromUtf8(templateName), path("work"),
                                                QString::fromUtf8(baseName), true, services);
    // Matches TwoSheetTemplate. A test with another number of sheets sets SheetCount again before
    // it starts the run.
    e->SheetCount = 2;
    return e;
  }

  XlsxWorkbook Read(const QString& file) {
    XlsxWorkbook book;
    // EXPECT rather than ASSERT, because the function returns a workbook and ASSERT's bare return
    // would not compile here.
    EXPECT_TRUE(book.Open(file)) << file.toStdString();
    return book;
  }
};

// Two sheets; B2 bold in the template, A1 a caption.
XlsxWorkbook TwoSheetTemplate() {
  XlsxWorkbook book = XlsxWorkbook::Create({QStringLiteral("Лист1"), QStringLiteral("Лист2")});
  book.Sheet(0).SetText(1, 1, QStringLiteral("Документ"));
  book.Sheet(0).SetText(2, 2, QStringLiteral("жирный"));
  book.Sheet(0).SetBold(2, 2, true);
  return book;
}

}  // namespace

TEST(DocumentEngine, QueuedCellsAreWrittenByKindAndFlagsAndTheDocumentShown) {
  EngineFixture fx;
  XlsxWorkbook tpl = TwoSheetTemplate();
  fx.Ship(tpl, "doc.xlsx");
  fx.dialog.answers = {Fill()};
  auto e = fx.Engine("docs/1.xlsx", "doc.xlsx", "doc");
  // Twenty digits are more than a double can hold exactly, so this value survives only if it is
  // stored as text.
  e->AddCell(0, 3, 1, 0, CreportGenerator::Text, QStringLiteral("40702810900000012345"));
  // The decimal comma has to be understood: the cell is read back as the number 1500.5.
  e->AddCell(0, 4, 1, CreportGenerator::Border, CreportGenerator::Number, QStringLiteral("1500,5"));
  e->AddCell(0, 5, 1, CreportGenerator::Bold, CreportGenerator::Formula, QStringLiteral("=A4*2"));
  e->AddCell(0, 6, 1, CreportGenerator::Bold, 3, QStringLiteral("nothing"));  // no value, still bold
  e->AddCell(0, 7, 1, 0, CreportGenerator::Text, QStringLiteral("first"));
  e->AddCell(0, 7, 1, 0, CreportGenerator::Text, QStringLiteral("second"));   // the later one wins
  e->AddCell(0, 2, 2, 0, CreportGenerator::Text, QStringLiteral("обычный"));  // loses the template's bold
  // A Number entry that does not parse is kept as text, so the value is not lost from the
  // document.
  e->AddCell(0, 8, 1, 0, CreportGenerator::Number, QStringLiteral("не число"));
  e->AddCell(1, 1, 1, 0, CreportGenerator::Text, QStringLiteral("AB-125"));
  // With SheetCount 2 the valid indexes are 0 and 1. This entry is passed over without a line in
  // Problems, unlike an entry within the count whose sheet the template lacks.
  e->AddCell(2, 1, 1, 0, CreportGenerator::Text, QStringLiteral("beyond the sheet count"));
  e->Generate();

  EXPECT_EQ(e->ResultCode, 0);
  EXPECT_EQ(fx.desktop.opened, QStringList{fx.path("docs/1.xlsx")});
  EXPECT_TRUE(e->Problems.isEmpty()) << e->Problems.join(u'\n').toStdString();
  ASSERT_EQ(fx.dialog.asked.size(), 1);
  EXPECT_FALSE(fx.dialog.asked[0].documentExists);
  EXPECT_EQ(fx.dialog.asked[0].templates, QStringList{QStringLiteral("doc.xlsx")});

  XlsxWorkbook out = fx.Read(fx.path("docs/1.xlsx"));
  XlsxSheet s = out.Sheet(0);
  EXPECT_EQ(s.Cell(1, 1).text, "Документ");
  EXPECT_EQ(s.Cell(3, 1).kind, XlsxCell::Kind::Text);
  EXPECT_EQ(s.Cell(3, 1).text, "40702810900000012345");
  EXPECT_EQ(s.Cell(4, 1).kind, XlsxCell::Kind::Number);
  EXPECT_EQ(s.Cell(4, 1).number, 1500.5);
  EXPECT_TRUE(s.Cell(4, 1).border);
  // The formula is read back without the leading "=" it was queued with.
  EXPECT_EQ(s.Cell(5, 1).text, "A4*2");
  EXPECT_TRUE(s.Cell(5, 1).bold);
  EXPECT_EQ(s.Cell(6, 1).kind, XlsxCell::Kind::Empty);
  EXPECT_TRUE(s.Cell(6, 1).bold);
  EXPECT_EQ(s.Cell(7, 1).text, "second");
  EXPECT_FALSE(s.Cell(2, 2).bold);
  EXPECT_EQ(s.Cell(8, 1).text, "не число");
  EXPECT_EQ(out.Sheet(1).Cell(1, 1).text, "AB-125");
  EXPECT_EQ(out.SheetCount(), 2);
}

// A1 tells the outcomes apart: "saved before" means the file on disk was left as it was, "new
// value" means it was filled again from the template. ResultCode 2 marks a cancelled run, and then
// nothing is handed to the desktop.
TEST(DocumentEngine, ExistingDocumentIsReopenedRefilledOrLeftAlone) {
  const struct {
    const char* what;
    TemplateAnswer answer;
    int result;
    bool opened;
    const char* a1;  // A1 of the document afterwards
  } cases[] = {
      {"reopen", {TemplateAnswer::Choice::Reopen, 0}, 0, true, "saved before"},
      {"fill a new copy", Fill(), 0, true, "new value"},
      {"cancel", {TemplateAnswer::Choice::Cancel, 0}, 2, false, "saved before"},
  };
  for (const auto& c : cases) {
    // A fresh fixture for each case, so a document refilled by one does not become the starting
    // file of the next.
    EngineFixture fx;
    XlsxWorkbook tpl = TwoSheetTemplate();
    fx.Ship(tpl, "doc.xlsx");
    XlsxWorkbook saved = XlsxWorkbook::Create({QStringLiteral("Лист1"), QStringLiteral("Лист2")});
    saved.Sheet(0).SetText(1, 1, QStringLiteral("saved before"));
    ASSERT_TRUE(saved.Save(fx.path("docs/1.xlsx")));
    fx.dialog.answers = {c.answer};
    auto e = fx.Engine("docs/1.xlsx", "doc.xlsx", "doc");
    e->ExistsLabel = QStringLiteral("exists");
    e->NewLabel = QStringLiteral("new");
    e->LoadCaption = QStringLiteral("Open");
    e->AddCell(0, 1, 1, 0, 0, QStringLiteral("new value"));
    e->Generate();
    EXPECT_EQ(e->ResultCode, c.result) << c.what;
    EXPECT_EQ(fx.desktop.opened.size(), c.opened ? 1 : 0) << c.what;
    ASSERT_EQ(fx.dialog.asked.size(), 1);
    EXPECT_TRUE(fx.dialog.asked[0].documentExists);
    // Both labels were set; the one for an existing document is the one shown.
    EXPECT_EQ(fx.dialog.asked[0].label, "exists");
    EXPECT_EQ(fx.dialog.asked[0].reopenCaption, "Open");
    EXPECT_EQ(fx.Read(fx.path("docs/1.xlsx")).Sheet(0).Cell(1, 1).text, QString::fromUtf8(c.a1)) << c.what;
  }
}

// A new document's folder, made for it, goes again when the template choice
// is cancelled; a folder that holds anything stays.
TEST(DocumentEngine, ACancelledNewDocumentLeavesNoEmptyFolder) {
  for (const bool holdsAFile : {false, true}) {
    SCOPED_TRACE(holdsAFile);
    EngineFixture fx;
    XlsxWorkbook tpl = TwoSheetTemplate();
    fx.Ship(tpl, "doc.xlsx");
    // DocumentFolder creates the folder as well as returning its path, so it is there, still
    // empty, before the engine runs.
    const QString folder = DocumentFolder(fx.dir.path(), QStringLiteral("invoices"), fx.services);
    if (holdsAFile) {
      QFile other(QDir(folder).filePath(QStringLiteral("other.txt")));
      // Opening for writing is enough to create the file. It stays empty, yet it must keep the
      // folder from being removed.
      ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    fx.dialog.answers = {{TemplateAnswer::Choice::Cancel, 0}};
    auto e = fx.Engine("invoices/1.xlsx", "doc.xlsx", "doc");
    e->Generate();
    EXPECT_EQ(e->ResultCode, 2);
    // Without the file the folder must be gone, with it the folder must remain, so the expected
    // value is the flag itself.
    EXPECT_EQ(QFileInfo(folder).isDir(), holdsAFile);
  }
}

// The base name is matched as a case-sensitive prefix: "Наряд_other.xlsx" differs in its capital,
// "нар.xlsx" is shorter than the prefix, and neither is offered.
TEST(DocumentEngine, TemplatesAreOfferedByPrefixAndTheUsersCopyWins) {
  EngineFixture fx;
  XlsxWorkbook shipped = TwoSheetTemplate();
  for (const char* name : {"наряд.xlsx", "наряд2.xlsx", "Наряд_other.xlsx", "нар.xlsx", "other.xlsx"})
    fx.Ship(shipped, name);
  XlsxWorkbook own = TwoSheetTemplate();
  own.Sheet(0).SetText(1, 1, QStringLiteral("мой шаблон"));
  ASSERT_TRUE(own.Save(fx.path("own/наряд2.xlsx")));
  ASSERT_TRUE(own.Save(fx.path("own/наряд_мой.xlsx")));
  // Index 1 is "наряд2.xlsx", which lies in both folders. The list names it once, and the caption
  // in the result shows that the user's file was the one filled.
  fx.dialog.answers = {Fill(1)};
  auto e = fx.Engine("docs/n.xlsx", "наряд.xlsx", "наряд");
  e->Generate();
  ASSERT_EQ(fx.dialog.asked.size(), 1);
  EXPECT_EQ(fx.dialog.asked[0].templates, (QStringList{QStringLiteral("наряд.xlsx"), QStringLiteral("наряд2.xlsx"),
                                                       QStringLiteral("наряд_мой.xlsx")}));
  EXPECT_EQ(fx.Read(fx.path("docs/n.xlsx")).Sheet(0).Cell(1, 1).text, "мой шаблон");
}

// Failures come out in three ways: a message to the teller with ResultCode 1, a line in Problems
// while the run goes on, or a thrown DocumentError.
TEST(DocumentEngine, FailuresAreReportedNeverSwallowed) {
  {
    // No program to show the document.
    EngineFixture fx;
    XlsxWorkbook tpl = TwoSheetTemplate();
    fx.Ship(tpl, "doc.xlsx");
    fx.desktop.works = false;
    fx.dialog.answers = {Fill()};
    RecordingTeller told;
    fx.services.teller = &told;
    fx.services.text = [](vls::TextId n) {
      return n == vls::txt::NoProgramFoundOpen ? QStringLiteral("No program for ") : QString();
    };
    auto e = fx.Engine("docs/1.xlsx", "doc.xlsx", "doc");
    e->Generate();
    EXPECT_EQ(e->ResultCode, 1);
    EXPECT_EQ(told.reported, QStringList{QStringLiteral("No program for ") + fx.path("docs/1.xlsx")});
  }
  {
    // A sheet the template lacks: reported once, the other sheets written.
    EngineFixture fx;
    XlsxWorkbook tpl = TwoSheetTemplate();
    fx.Ship(tpl, "doc.xlsx");
    fx.dialog.answers = {Fill()};
    auto e = fx.Engine("docs/1.xlsx", "doc.xlsx", "doc");
    // Index 2 is now within the count, but the template has only two sheets. Two entries go to the
    // absent sheet, so a single problem shows that it is reported per sheet, not per entry.
    e->SheetCount = 3;
    e->AddCell(2, 1, 1, 0, 0, QStringLiteral("x"));
    e->AddCell(2, 2, 1, 0, 0, QStringLiteral("y"));
    e->AddCell(0, 9, 1, 0, 0, QStringLiteral("kept"));
    e->Generate();
    EXPECT_EQ(e->Problems.size(), 1);
    // The message counts sheets from one, so index 2 appears as 3.
    EXPECT_TRUE(e->Problems.value(0).contains(u'3'));
    EXPECT_EQ(e->ResultCode, 0);
    EXPECT_EQ(fx.Read(fx.path("docs/1.xlsx")).Sheet(0).Cell(9, 1).text, "kept");
  }
  {
    // A document that cannot be created: the error names the file.
    EngineFixture fx;
    XlsxWorkbook tpl = TwoSheetTemplate();
    fx.Ship(tpl, "doc.xlsx");
    fx.services.text = [](vls::TextId n) {
      return n.number() == 259 ? QStringLiteral("невозможно создать файл") : QString();
    };
    fx.dialog.answers = {Fill()};
    auto e = fx.Engine("no-such-folder/1.xlsx", "doc.xlsx", "doc");
    try {
      e->Generate();
      ADD_FAILURE() << "no error";
    } catch (const DocumentError& err) {
      EXPECT_EQ(err.message(), QStringLiteral("невозможно создать файл") + fx.path("no-such-folder/1.xlsx"));
    }
    // The error leaves Generate before anything is handed to the desktop.
    EXPECT_TRUE(fx.desktop.opened.isEmpty());
  }
  {
    // A template that is not a workbook.
    EngineFixture fx;
    QFile bad(fx.path("shipped/doc.xlsx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The name fits the template search, so the file can be chosen, and the fault shows only when
    // it is read as a workbook.
    bad.write("not a workbook");
    bad.close();
    fx.dialog.answers = {Fill()};
    auto e = fx.Engine("docs/1.xlsx", "doc.xlsx", "doc");
    EXPECT_THROW(e->Generate(), DocumentError);
    EXPECT_FALSE(QFile::exists(fx.path("docs/1.xlsx")));
  }
}

TEST(DocumentEngine, ProgressMovesEveryTwentyEntries) {
  EngineFixture fx;
  XlsxWorkbook tpl = TwoSheetTemplate();
  fx.Ship(tpl, "doc.xlsx");
  RecordingTeller told;
  fx.services.teller = &told;
  fx.dialog.answers = {Fill()};
  auto e = fx.Engine("docs/1.xlsx", "doc.xlsx", "doc");
  e->SheetCount = 1;
  for (int i = 0; i < 100; ++i) e->AddCell(0, i + 1, 1, 0, 0, QString::number(i));
  e->Generate();
  // With 100 entries the percentage equals the entry count, so the steps can be read directly: 0
  // at the start, then entries 21, 41, 61 and 81, and 100 at the end.
  EXPECT_EQ(told.steps, (QList<int>{0, 21, 41, 61, 81, 100}));
}

TEST(ReportBlocks, BlockLandsInItsRangeWithBordersInAFreeWorkingCopy) {
  EngineFixture fx;
  XlsxWorkbook tpl = XlsxWorkbook::Create({QStringLiteral("Отчёт")});
  fx.Ship(tpl, "report.xlsx");
  // temp1 is open in the spreadsheet program (its lock file is there).
  QFile lock(fx.path("work/.~lock.temp1.xlsx#"));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  auto e = fx.Engine("", "report.xlsx", " ");
  e->SheetCount = 1;
  e->AddCell(0, 1, 1, CreportGenerator::Bold, 0, QStringLiteral("Отчёт за май"));
  // Each row mixes text, a whole number, a fraction and a date, to see each type reach its cell.
  // Row r lands at 9 + r: r = 1 puts 10 into row 10, column 2, and r = 2 puts 3 May into row 11,
  // column 4.
  for (int r = 0; r < 3; ++r)
    e->Block.append(QVariantList{QStringLiteral("строка %1").arg(r), r * 10, 2.5, QDate(2024, 5, r + 1)});
  e->WriteBlock(9);
  EXPECT_EQ(e->OutputFile, fx.path("work/temp2.xlsx"));
  EXPECT_EQ(fx.desktop.opened, QStringList{fx.path("work/temp2.xlsx")});
  EXPECT_TRUE(fx.dialog.asked.isEmpty());
  XlsxWorkbook out = fx.Read(fx.path("work/temp2.xlsx"));
  XlsxSheet s = out.Sheet(0);
  EXPECT_EQ(s.Cell(1, 1).text, "Отчёт за май");
  EXPECT_TRUE(s.Cell(1, 1).bold);
  for (int row = 9; row <= 11; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_TRUE(s.Cell(row, column).border) << row << " " << column;
  // The border ends with the block, which covers rows 9 to 11 and columns 1 to 4; the cells just
  // below and just to the right have none.
  EXPECT_FALSE(s.Cell(12, 1).border);
  EXPECT_FALSE(s.Cell(9, 5).border);
  EXPECT_EQ(s.Cell(10, 2).number, 10);
  EXPECT_EQ(test::Typed(s.Cell(11, 4)), "@2024-05-03");  // a date cell
  EXPECT_EQ(s.Cell(11, 4).format, "dd\\.mm\\.yyyy");
  EXPECT_EQ(s.LastRow(), 11);
  EXPECT_TRUE(s.ColumnWidth(1).has_value());

  // A copy nobody holds open is reused; an empty block writes the heading only.
  auto again = fx.Engine("", "report.xlsx", " ");
  // temp1 is still locked and temp2 has no lock file, so the second run settles on temp2 again.
  again->SheetCount = 1;
  again->AddCell(0, 1, 1, 0, 0, QStringLiteral("только заголовок"));
  again->AutoFitColumns();
  EXPECT_EQ(again->OutputFile, fx.path("work/temp2.xlsx"));
  // The last row is 1, not 11: the earlier block is gone, so nothing from the previous report
  // remains in the reused copy.
  EXPECT_EQ(fx.Read(again->OutputFile).Sheet(0).LastRow(), 1);
}

TEST(DocumentEngine, DocumentNamesAndFolders) {
  // Characters that file names cannot hold are dropped, not replaced, and letters outside ASCII
  // stay.
  EXPECT_EQ(DocumentFileName(QStringLiteral("12/3*\"?\\'|<>:Ж")), "123Ж");
  EXPECT_EQ(DocumentFileName(QString()), QString());
  EngineFixture fx;
  fx.services.text = [](vls::TextId n) {
    return n == vls::txt::UnableCreateFolder ? QStringLiteral("Невозможно создать папку") : QString();
  };
  EXPECT_EQ(DocumentFolder(fx.dir.path(), QStringLiteral("накладные"), fx.services), fx.path("накладные"));
  EXPECT_TRUE(QDir(fx.path("накладные")).exists());
  // A plain file in the place of the parent folder makes creating "file/sub" fail whatever rights
  // the test runs with.
  QFile blocker(fx.path("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  try {
    DocumentFolder(fx.path("file"), QStringLiteral("sub"), fx.services);
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& e) {
    // The path follows the text directly, with no separator added, and it names the folder that
    // was wanted, not the file in its way.
    EXPECT_EQ(e.message(), QStringLiteral("Невозможно создать папку") + fx.path("file/sub"));
  }
}
