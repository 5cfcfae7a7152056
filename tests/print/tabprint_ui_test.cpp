// The print tab inside the running main window, driven as a person would: an
// order with an accepted cut opens the tab; its sheets show as A4 pages with
// zoom, sheets without a painter stay disabled, the diagonal tree stores the
// order's choice, the parameters dialog chooses the PDF output, and "Печать"
// and the print pack queue jobs that the printing thread writes as PDF.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registermounting.h"
#include "editor/views/ui/registermulti.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "print/barcodes.h"
#include "print/cuttingsheet.h"
#include "print/drawingsheet.h"
#include "print/mountingsheet.h"
#include "print/printjobs.h"
#include "print/printrun.h"
#include "print/sheetgeometry.h"
#include "print/warrantycard.h"
#include "print/ui/printpardialog.h"
#include "print/ui/qtprinters.h"
#include "print/ui/registerprint.h"
#include "print/ui/reportdialogs.h"
#include "print/ui/tabprint.h"
#include "tests/support/actionwatch.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/measuredroom.h"
#include "tests/support/outsidetools.h"
#include "tests/support/pdfpages.h"
#include "tests/support/qstring_print.h"
#include "texts/textids.h"
#include "files/textids.h"
#include "print/textids.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace vls::print;
using namespace vls::print::ui;

namespace {

// Answers the modal parameters dialog once it shows.
void AnswerParametersDialog(const std::function<void(TFormPrintPar&)>& answer) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* dialog = qobject_cast<TFormPrintPar*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(*dialog);
    }
  });
  timer->start();
}

// Chooses the PDF output, the last entry of the printer list, in the
// parameters dialog; `look` sees the dialog first.
void ChoosePdfOutput(TabPrint& tab, const std::function<void(TFormPrintPar&)>& look = nullptr) {
  AnswerParametersDialog([look](TFormPrintPar& dialog) {
    if (look) look(dialog);
    dialog.ComboPrinters->setCurrentIndex(dialog.ComboPrinters->count() - 1);
    dialog.ButtonOk->click();
  });
  tab.ToolButtonParams->click();
}

// The number of dark pixels of `image` in the rectangle from (x1, y1) to
// (x2, y2), in centimetres of the sheet geometry `g`.
int DarkIn(const QImage& image, const SheetGeometry& g, double x1, double y1, double x2, double y2) {
  int dark = 0;
  for (int y = g.MapY(y1); y < g.MapY(y2); ++y)
    for (int x = g.MapX(x1); x < g.MapX(x2); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

// Whether the printing thread wrote the job `title` as a PDF file of the
// tab's folder (waited for until the queue is idle).
::testing::AssertionResult WrittenAsPdf(TabPrint& tab, const QString& title) {
  const QString pdf = PdfJobPrinter::OutputPath(tab.PdfFolder(), title);
  if (!vls::test::SpinUntil([&] { return QFile::exists(pdf) && !tab.Queue().Printing() && tab.Queue().Pending() == 0; },
                            20000))
    return ::testing::AssertionFailure() << pdf.toStdString() << " is not written";
  QFile file(pdf);
  if (!file.open(QIODevice::ReadOnly) || !file.readAll().startsWith("%PDF"))
    return ::testing::AssertionFailure() << pdf.toStdString() << " is no PDF file";
  return ::testing::AssertionSuccess();
}

// The program with the construction, cutting and print tabs, and the
// multi-texture page when asked for.
bool StartWithDrawingTabs(vls::test::RunningMainWindow& run, bool multiTexture = false) {
  if (multiTexture)
    return run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab,
                      vls::editor::ui::RegisterDrawingViews, RegisterPrintTab});
  return run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab, RegisterPrintTab});
}

// A four-cornered order on the 320 cm film "Mat" with 7 % shrink both ways,
// its drawing to be measured.
vls::test::OrderSeed RoomOnMat(int number) {
  return {.number = number,
          .bform = "Last=4;",
          .steps = 3,
          .dom = "12",
          .canupdate = 0,
          .more = {{"id_faktura", 5}, {"kusad", 0.07}, {"kusady", 0.07}, {"shovshift", 0}}};
}

}  // namespace

// The print tab of the running program with the drawing tabs, on a room
// measured on the construction tab as a person does it.
class TabPrintOnARoom : public ::testing::Test {
 protected:
  [[nodiscard]] bool Start(bool multiTexture = false) {
    if (!StartWithDrawingTabs(run, multiTexture)) return false;
    orders = vls::orders::ui::FindOrdersTab(window.parts());
    construction = vls::editor::ui::FindConstructionTab(window.parts());
    return orders && construction;
  }
  vls::Database& Db() { return *window.Core.ADOConnection; }

  // Writes the film "Mat" (id_faktura 5), opens `seed` on the construction
  // tab and measures it with `lengths`; with `acceptCut` its cut is marked
  // accepted, which opens the print tab. 0 when the order did not open.
  qint64 OpenMeasuredRoom(const vls::test::OrderSeed& seed, const char* lengths, bool acceptCut = true) {
    Db().exec("insert into faktura(id_server,name,sfakt,kpr,status) values(5,'Mat',320,0.07,0)");
    const qint64 id = run.InsertOrder(seed);
    if (!run.ShowOrderInTab(id, window.TabBaseForm)) return 0;
    construction->MemoLength->setPlainText(QString::fromUtf8(lengths));
    construction->ButtonApplyLength->click();
    if (acceptCut) Db().exec("update zakaz set steps=steps+32 where id_zakaz=?", {id});
    ReadOrderAgain();
    return id;
  }
  // The current order read again after the test wrote its row, and its drawing reloaded.
  void ReadOrderAgain() {
    orders->Controller().Order().Apply(vls::orders::OrderChange::OrderRow(orders->Controller().CurrentOrderId()));
    construction->LoadOrderDrawing();
  }

  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  vls::orders::ui::OrdersTab* orders = nullptr;
  vls::editor::ui::ConstructionTab* construction = nullptr;
};

// The direct mode on the PDF file printer: the file holds the sheet once per
// copy, each copy with all its pages, as the image mode's file does.
TEST(DirectPrintToPdf, TheFileHoldsEveryCopy) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  SheetPainterRegistry painters;
  const auto painter = [](SheetPage& page) {
    page.canvas->TextOut(100, 100, QStringLiteral("page %1").arg(page.coordinatesPage));
  };
  for (SheetKind kind : {SheetKind::Fax, SheetKind::Panels, SheetKind::Coordinates}) painters.Register(kind, painter);
  PrintJobQueue queue{[](const Printstruct&) { return nullptr; }};
  PrinterChoice pdf;
  pdf.available = pdf.pdf = true;
  SheetProducer producer(painters, &queue, [&] { return MakeDirectDocument(pdf, dir.path()); });
  PrintSetup setup;
  setup.direct = true;
  setup.copies = {1, 1, 1, 2, 3};  // coordinates twice, panels three times
  setup.coordinates.Reset(95, 40);
  const OrderToPrint order{42, QStringLiteral("42")};
  const struct {
    SheetKind kind;
    const char* title;
    int sheetPages, filePages;
  } cases[] = {
      {SheetKind::Fax, "Fax42", 1, 1},  // no copies setting: one copy
      {SheetKind::Panels, "Cut42", 1, 3},
      {SheetKind::Coordinates, "Coord42", 3, 6},  // three pages, two copies
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const SheetResult result = producer.Produce(c.kind, order, setup);
    EXPECT_TRUE(result.produced);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(u'|').toStdString();
    EXPECT_EQ(result.pages, c.sheetPages);
    EXPECT_EQ(vls::test::PdfPageCount(PdfJobPrinter::OutputPath(dir.path(), QString::fromLatin1(c.title))),
              c.filePages);
  }
  EXPECT_TRUE(queue.Jobs().isEmpty());
}

// Direct printing into a PDF file that cannot be written names the file and
// does not count the sheet as printed.
TEST(DirectPrintToPdf, AFileThatCannotBeWrittenIsNotPrinted) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  SheetPainterRegistry painters;
  painters.Register(SheetKind::Mounting, [](SheetPage&) {});
  PrintJobQueue queue{[](const Printstruct&) { return nullptr; }};
  PrinterChoice pdf;
  pdf.available = pdf.pdf = true;
  SheetProducer producer(painters, &queue, [&] { return MakeDirectDocument(pdf, dir.path()); });
  // A folder where the file would go.
  const QString blocked = PdfJobPrinter::OutputPath(dir.path(), QStringLiteral("Mont42"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  PrintSetup setup;
  setup.direct = true;
  const SheetResult result = producer.Produce(SheetKind::Mounting, {42, QStringLiteral("42")}, setup);
  EXPECT_FALSE(result.produced);
  EXPECT_EQ(result.unwritten, QStringList({blocked}));
}

TEST_F(TabPrintOnARoom, ShowsSheetsStoresDiagonalsAndPrintsToPdf) {
  ASSERT_TRUE(Start());
  vls::Database& db = Db();
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  // The sheets start on the fax page, however their painters came in.
  EXPECT_EQ(tab->PagePrints->currentWidget(), tab->TabFaks);

  // The cut is accepted: the print tab opens.
  const qint64 id = OpenMeasuredRoom(RoomOnMat(8), "AB=400;BC=600;CD=400;DA=600;AC=721.11;");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabPrint)));

  // Without painters every page is off and nothing prints blank (the program's
  // own sheets are taken away here; stubs stand in below).
  for (SheetKind sheet : AllSheets) tab->Painters().Unregister(sheet);
  tab->PaintersChanged();
  for (int i = 0; i < tab->PagePrints->count(); ++i) EXPECT_FALSE(tab->PagePrints->isTabEnabled(i)) << i;
  EXPECT_FALSE(tab->ToolPrint->isEnabled());

  // A fax painter plugs in: the page shows the order's number as Code 128.
  tab->Painters().Register(SheetKind::Fax, [](SheetPage& page) {
    page.canvas->TextOut(page.geometry.MapX(1), page.geometry.MapY(1), QStringLiteral("Fax ") + page.orderNumber);
    DrawCode(*page.canvas, page.geometry, page.orderNumber, 2.0, 1.0, Code128);
  });
  tab->Painters().Register(SheetKind::Picture, [](SheetPage&) {});
  tab->PaintersChanged();
  EXPECT_TRUE(tab->PagePrints->isTabEnabled(0));
  EXPECT_FALSE(tab->PagePrints->isTabEnabled(2));
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  tab->PagePrints->setCurrentWidget(tab->TabFaks);
  EXPECT_TRUE(tab->ToolPrint->isEnabled());
  const SheetGeometry screen = ScreenGeometry(tab->ImageFaks->logicalDpiX(), tab->ImageFaks->logicalDpiY());
  EXPECT_EQ(tab->ImageFaks->size(), PageSize(screen));
  // The code's bars reached the page.
  int dark = 0;
  for (int x = screen.MapX(1.0); x < screen.MapX(3.0); ++x)
    dark += qGray(tab->ImageFaks->Bitmap.pixel(x, screen.MapY(2.5))) < 128;
  EXPECT_GT(dark, 5);
  tab->ComboBoxZoom->setCurrentText(QStringLiteral("150%"));
  EXPECT_EQ(tab->ImageFaks->size(),
            PageSize(ScreenGeometry(tab->ImageFaks->logicalDpiX(), tab->ImageFaks->logicalDpiY(), 1.5)));
  EXPECT_EQ(tab->ImageFaks->Bitmap.size(), PageSize(screen));  // the bitmap keeps its size
  // Every page shows at its full size, and the zoom box says so: never an
  // empty box, nor the zoom of the page shown before.
  for (QWidget* page : {static_cast<QWidget*>(tab->TabRis), static_cast<QWidget*>(tab->TabFaks)}) {
    tab->ComboBoxZoom->setCurrentText(QStringLiteral("200%"));
    tab->PagePrints->setCurrentWidget(page);
    EXPECT_EQ(tab->ComboBoxZoom->currentText(), QStringLiteral("100%")) << page->objectName().toStdString();
  }
  EXPECT_EQ(tab->ImageFaks->size(), PageSize(screen));
  tab->ComboBoxZoom->setCurrentText(QStringLiteral("150%"));

  // "Сохранить в файл": the room's contour as DXF, and the fax sheet as a 300 dpi picture.
  {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString dxf = out.filePath(QStringLiteral("room.dxf"));
    run.prompt.answerPath(dxf, 3);
    tab->ToolButtonSave->click();
    QFile written(dxf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("POLYLINE"));
    const QString jpg = out.filePath(QStringLiteral("fax.jpg"));
    run.prompt.answerPath(jpg, 1);
    tab->ToolButtonSave->click();
    const QImage picture(jpg);
    ASSERT_FALSE(picture.isNull());
    EXPECT_NEAR(picture.width(), 2480, 2);  // A4 across at 300 dots per inch
  }

  // The diagonal tree of the picture page: four vertices, ten nodes; ticking AC and BD stores 2;6;.
  // A choice stored for an outline with more corners: its entry is dropped on the next store.
  db.exec("update zakaz set pdiag='99;' where id_zakaz=?", {id});
  ReadOrderAgain();
  tab->PagePrints->setCurrentWidget(tab->TabRis);
  // The page's options stand above, the tree at the left of the sheet.
  tab->TabRis->layout()->activate();
  EXPECT_LE(tab->PanelDiagDrawing->geometry().right(), tab->ScrollBoxRis->geometry().left());
  EXPECT_LE(tab->ToolButtonMirror->geometry().bottom(), tab->PanelDiagDrawing->geometry().top());
  EXPECT_GT(tab->ScrollBoxRis->height(), tab->TabRis->height() / 2);
  QTreeWidget* tree = tab->TreeViewDiagDrawing;
  ASSERT_EQ(tree->topLevelItemCount(), 4);
  tree->topLevelItem(0)->setExpanded(true);                        // A opened to tick AC
  tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked);  // AC
  EXPECT_EQ(db.scalar("select pdiag from zakaz where id_zakaz=?", {id}).toString(), "2;");
  QCoreApplication::processEvents();  // the reload rebuilds the trees
  // The tick's rebuild leaves the tree as the user had it: A still open.
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
  tree->topLevelItem(1)->child(1)->setCheckState(0, Qt::Checked);  // BD
  QCoreApplication::processEvents();
  EXPECT_EQ(db.scalar("select pdiag from zakaz where id_zakaz=?", {id}).toString(), "2;6;");
  EXPECT_EQ(db.scalar("select canupdate from zakaz where id_zakaz=?", {id}).toInt(), 1);
  EXPECT_EQ(tab->TreeViewDiag->topLevelItem(1)->child(1)->checkState(0), Qt::Checked);
  tab->ButtonResetDiag->click();
  EXPECT_TRUE(db.scalar("select pdiag from zakaz where id_zakaz=?", {id}).isNull());
  EXPECT_EQ(tab->TreeViewDiagDrawing->topLevelItem(0)->child(1)->checkState(0), Qt::Unchecked);
  tab->PagePrints->setCurrentWidget(tab->TabFaks);

  // The parameters dialog: the PDF output, the last entry of the printer list.
  ChoosePdfOutput(*tab, [](TFormPrintPar& dialog) { EXPECT_EQ(dialog.PageControlSheets->currentIndex(), 0); });
  EXPECT_TRUE(tab->ChosenPrinter().pdf);

  // "Печать": the fax is queued and the printing thread writes it as PDF.
  const qsizetype before = tab->Queue().Jobs().size();
  tab->ToolPrint->click();
  ASSERT_EQ(tab->Queue().Jobs().size(), before + 1);
  ASSERT_TRUE(WrittenAsPdf(*tab, QString::number(id) + QStringLiteral("_fax")));
  EXPECT_TRUE(tab->LabelPrintState->text().contains(QStringLiteral("_fax")));

  // The working drawing once printed marks the order's construction state, once.
  tab->Painters().Register(SheetKind::WorkingDrawing, [](SheetPage&) {});
  tab->PaintersChanged();
  tab->PagePrints->setCurrentWidget(tab->TabRabRis);
  const int steps = db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt();
  ASSERT_EQ(steps & 256, 0);
  {
    // One action on the order: the mark in one transaction, one notice.
    vls::test::ActionWatch watch(db, *window.parts().currentOrder);
    tab->ToolPrint->click();
    watch.Stop();
    EXPECT_EQ(watch.writingTransactions, 1) << watch.seen.join(u'\n').toStdString();
    EXPECT_EQ(watch.writesOutside, 0) << watch.seen.join(u'\n').toStdString();
    EXPECT_EQ(watch.orderWrites, 1);
    EXPECT_EQ(watch.notices, 1);
  }
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt(), steps + 256);
  {
    // Printed again: nothing to record, nothing written.
    vls::test::ActionWatch watch(db, *window.parts().currentOrder);
    tab->ToolPrint->click();
    watch.Stop();
    EXPECT_EQ(watch.orderWrites, 0);
    EXPECT_EQ(watch.writesOutside, 0);
  }
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt(), steps + 256);
  EXPECT_EQ(tab->Queue().Jobs().last().title, QString::number(id) + QStringLiteral("_Draft"));
  tab->PagePrints->setCurrentWidget(tab->TabFaks);
  const qsizetype afterDraft = tab->Queue().Jobs().size();

  // The print pack: the fax and mounting rows are in it; only the fax has a painter.
  db.exec("update printpar set line5=1 where id_par in (1,10)");
  tab->ToolButtonPack->click();
  EXPECT_EQ(tab->Queue().Jobs().size(), afterDraft + 1);
  // Without any row in the pack the user is told so and nothing is queued.
  db.exec("update printpar set line5=0");
  tab->ToolButtonPack->click();
  EXPECT_EQ(tab->Queue().Jobs().size(), afterDraft + 1);
  EXPECT_TRUE(run.prompt.texts().contains(window.State.TextTable.text(vls::txt::PrintPackageNotFormed)));
  EXPECT_TRUE(vls::test::SpinUntil([&] { return !tab->Queue().Printing() && tab->Queue().Pending() == 0; }, 20000));

  // A user's badge: printed at once on the chosen output; a user number a
  // badge cannot carry is refused.
  PrintUserCode(window.parts(), 12);
  EXPECT_TRUE(QFile::exists(PdfJobPrinter::OutputPath(tab->PdfFolder(), QStringLiteral("Badge12"))));
  PrintUserCode(window.parts(), 5000);
  EXPECT_TRUE(run.prompt.texts().contains(window.State.TextTable.text(vls::txt::NoBadgeCanPrinted).arg(5000)));
  EXPECT_FALSE(QFile::exists(PdfJobPrinter::OutputPath(tab->PdfFolder(), QStringLiteral("Badge5000"))));
  // A badge file that cannot be written is named in the user's words.
  const QString blocked = PdfJobPrinter::OutputPath(tab->PdfFolder(), QStringLiteral("Badge13"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  PrintUserCode(window.parts(), 13);
  EXPECT_TRUE(run.prompt.texts().last().contains(
      window.State.TextTable.text(vls::txt::FileNotWrittenNothingPrinted).arg(QDir::toNativeSeparators(blocked))))
      << run.prompt.texts().last().toStdString();
}

TEST(ReportDialogsInMainWindow, TextBoxIsMadeWhenFirstAskedFor) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterPrintTab}));
  EXPECT_EQ(run.window.Windows.existingWindow(QStringLiteral("TFormAzak")), nullptr) << "the start builds no dialog";
  QWidget* box = run.window.Windows.window(QStringLiteral("TFormAzak"), &run.window);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(run.window.Windows.existingWindow(QStringLiteral("TFormAzak")), box);
}

// What was written for an order is told on the tab's bar and on the status
// line, the exports as the PDF files, and stays while that order is shown:
// another order shown clears both, and a PDF of the order before that ends
// meanwhile is not told under the order shown.
TEST_F(TabPrintOnARoom, WhatWasWrittenIsToldWhileItsOrderIsShown) {
  ASSERT_TRUE(Start());
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  const qint64 other =
      run.InsertOrder({.number = 12, .bform = "Last=3;0_1=300;1_2=400;0_2=500;", .steps = 7, .canupdate = 0});
  const qint64 id = OpenMeasuredRoom(RoomOnMat(8), "AB=400;BC=600;CD=400;DA=600;AC=721.11;");
  ASSERT_GT(id, 0);
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  tab->PagePrints->setCurrentWidget(tab->TabFaks);
  const vls::TextTable& texts = window.State.TextTable;
  const auto shown = [&] { return std::pair{tab->LabelPrintState->text(), window.statusBar()->currentMessage()}; };

  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const struct {
    const char* what;
    QString file;
    int format;
  } exports[] = {{"the drawing as DXF", out.filePath("room.dxf"), 3},
                 {"the fax as a picture", out.filePath("fax.jpg"), 1}};
  for (const auto& e : exports) {
    SCOPED_TRACE(e.what);
    run.prompt.answerPath(e.file, e.format);
    tab->ToolButtonSave->click();
    ASSERT_TRUE(QFile::exists(e.file));
    const QString told = texts.text(vls::txt::SavedToFile).arg(QDir::toNativeSeparators(e.file));
    EXPECT_EQ(shown(), std::pair(told, told));
  }

  ChoosePdfOutput(*tab);
  tab->ToolPrint->click();
  const QString fax = QString::number(id) + QStringLiteral("_fax");
  ASSERT_TRUE(WrittenAsPdf(*tab, fax));
  ASSERT_TRUE(vls::test::SpinUntil([&] { return tab->LabelPrintState->text().contains(fax); }, 5000));
  const Printstruct printed = tab->Queue().Jobs().last();
  EXPECT_EQ(printed.orderId, id);
  EXPECT_EQ(shown().second, shown().first);
  // The list read again on the same order keeps the line.
  run.RefreshOrders();
  ASSERT_EQ(window.parts().currentOrder->Id(), id);
  EXPECT_TRUE(shown().first.contains(fax));

  ASSERT_TRUE(run.RefreshOrders(other));
  EXPECT_EQ(shown(), std::pair(QString(), QString())) << "nothing of the order before";
  emit tab->Queue().JobFinished(printed, QString());
  EXPECT_EQ(shown(), std::pair(QString(), QString())) << "a sheet of the order before, ended meanwhile";
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

TEST_F(TabPrintOnARoom, FaxAndDrawingPagesShowTheOrdersSheets) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(FindTabPrint(window.parts()), nullptr) << "the tab is made at its first showing";
  ASSERT_GT(OpenMeasuredRoom(RoomOnMat(9), "AB=400;BC=600;CD=400;DA=600;AC=721.11;"), 0);

  // Entering the tab makes it, with its pages on and their sheets painted.
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  TabPrint* tab = FindTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  for (QWidget* page : {tab->TabFaks, tab->TabRis, tab->TabRabRis, tab->TabSheetPanels, tab->TabKoord})
    EXPECT_TRUE(tab->PagePrints->isTabEnabled(tab->PagePrints->indexOf(page))) << page->objectName().toStdString();
  tab->PagePrints->setCurrentWidget(tab->TabFaks);
  const SheetGeometry screen = ScreenGeometry(tab->ImageFaks->logicalDpiX(), tab->ImageFaks->logicalDpiY());
  // The title at the top and the two schemes below the title block.
  EXPECT_GT(DarkIn(tab->ImageFaks->Bitmap, screen, 7.5, 0.8, 12.0, 2.5), 10);
  EXPECT_GT(DarkIn(tab->ImageFaks->Bitmap, screen, 1.0, 12.0, 20.0, 29.0), 50);
  tab->PagePrints->setCurrentWidget(tab->TabRis);
  // The order panel's rule and the drawing below it.
  EXPECT_GT(DarkIn(tab->ImageRis->Bitmap, screen, 1.0, 3.0, 20.0, 8.0), 50);
  EXPECT_GT(DarkIn(tab->ImageRis->Bitmap, screen, 2.5, 10.0, 19.0, 27.0), 50);

  // One mirrored view: "Отразить" here shows the construction tab's drawing
  // mirrored too, and the construction tab's button switches this page's.
  ASSERT_FALSE(construction->View().mirror);
  tab->ToolButtonMirror->click();
  EXPECT_TRUE(tab->MirroredView);
  EXPECT_TRUE(construction->View().mirror);
  EXPECT_TRUE(construction->ToolButtonMirror->isChecked());
  construction->ToolButtonMirror->click();
  EXPECT_FALSE(tab->MirroredView);
  EXPECT_FALSE(tab->ToolButtonMirror->isChecked());
}

// A command that needs the print tab before anyone opened it (the badge, the
// 3D page, the 1C export, the list's pack print) makes it with the order the
// last reload built; the reloads after reach it as they reach a tab made at
// the start.
TEST(TabPrintInMainWindow, ATabMadeAfterAReloadHoldsThatReloadsOrder) {
  struct Case {
    const char* name;
    std::function<void(TFormMain& window)> command;
    bool queues;  // the command queues a job
  };
  const Case cases[] = {
      {"the user's badge", [](TFormMain& w) { PrintUserCode(w.parts(), 12); }, false},
      {"the list's pack print",
       [](TFormMain& w) {
         auto* list = vls::orders::ui::FindOrdersTab(w.parts())->ListWidget();
         list->PopupMenuGrid->findChild<QAction*>(vls::cmd::PrintPack.toString())->trigger();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vls::test::RunningMainWindow run;
    ASSERT_TRUE(StartWithDrawingTabs(run));
    TFormMain& window = run.window;
    EXPECT_EQ(FindTabPrint(window.parts()), nullptr);
    auto* list = vls::orders::ui::FindOrdersTab(window.parts())->ListWidget();
    ASSERT_NE(list->PopupMenuGrid->findChild<QAction*>(vls::cmd::PrintPack.toString()), nullptr)
        << "the pack print is offered before the tab is made";
    const qint64 room = run.InsertOrder(
        {.number = 11, .bform = "Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;1_3=500;", .steps = 7, .canupdate = 0});
    const qint64 triangle =
        run.InsertOrder({.number = 12, .bform = "Last=3;0_1=300;1_2=400;0_2=500;", .steps = 7, .canupdate = 0});
    ASSERT_TRUE(run.ShowOrderInTab(room, window.TabBaseForm));
    EXPECT_EQ(FindTabPrint(window.parts()), nullptr) << "a reload makes no print tab";

    // On the PDF output, with the fax row in the pack.
    window.State.Settings.printpar = int(SystemPrinterNames().size());
    window.Core.ADOConnection->exec("update printpar set line5=1 where id_par in (1,10)");
    c.command(window);
    TabPrint* tab = FindTabPrint(window.parts());
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(window.PageControlMain->currentWidget() == window.TabPrint) << "made without being shown";
    EXPECT_TRUE(tab->Queue().TimerActive()) << "its queue prints from the moment it is made";
    EXPECT_EQ(tab->Queue().Jobs().isEmpty(), !c.queues);
    SheetData fax = tab->SheetDataFor(ParFax);
    EXPECT_EQ(fax.orderId, room);
    EXPECT_TRUE(fax.drawingBuilt);
    EXPECT_EQ(fax.vertexCount, 4);

    ASSERT_TRUE(run.ShowOrderInTab(triangle, window.TabBaseForm));
    fax = tab->SheetDataFor(ParFax);
    EXPECT_EQ(fax.orderId, triangle);
    EXPECT_EQ(fax.vertexCount, 3);
  }
}

// A first making of the tab that the database cuts short is told, and the tab
// is finished at the next showing: it then follows the reloads and prints.
TEST_F(TabPrintOnARoom, AMakingCutShortIsFinishedAtTheNextShowing) {
  ASSERT_TRUE(Start());
  vls::Database& db = Db();
  const qint64 room = run.InsertOrder(
      {.number = 13, .bform = "Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;1_3=500;", .steps = 39, .canupdate = 0});
  ASSERT_TRUE(run.ShowOrderInTab(room, window.TabBaseForm));
  ASSERT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabPrint)));

  db.exec("alter table printpar rename to printpar_away");
  const qsizetype told = run.prompt.texts().size();
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  EXPECT_GT(run.prompt.texts().size(), told) << "the failure is told";
  db.exec("alter table printpar_away rename to printpar");
  window.PageControlMain->setCurrentWidget(window.TabBaseForm);
  window.PageControlMain->setCurrentWidget(window.TabPrint);

  TabPrint* tab = FindTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(window.findChildren<TabPrint*>().size(), 1);
  EXPECT_TRUE(tab->Queue().TimerActive());
  EXPECT_EQ(construction->Reload().Stages().Names().count(vls::editor::ui::PrintPagesStage()), 1);
  tab->PagePrints->setCurrentWidget(tab->TabFaks);
  const QImage& fax = tab->ImageFaks->Bitmap;
  int dark = 0;
  for (int y = 0; y < fax.height(); y += 2)
    for (int x = 0; x < fax.width(); x += 2) dark += qGray(fax.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100) << "the fax sheet is painted";
  EXPECT_EQ(tab->SheetDataFor(ParFax).vertexCount, 4);
}

// A program without the drawing tabs: the print tab is made and entering it
// shows the sheet page by itself, with no drawing reload to run.
TEST(TabPrintInMainWindow, WithoutTheDrawingTabsEnteringTheTabShowsTheSheet) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterPrintTab}));
  TFormMain& window = run.window;
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(vls::editor::ui::FindConstructionTab(window.parts()), nullptr);
  const qint64 id = run.InsertOrder({.number = 9, .bform = "Last=4;", .steps = 3, .dom = "12", .canupdate = 0});
  tab->PagePrints->setCurrentWidget(tab->TabFaks);
  tab->ImageFaks->Bitmap = QImage();
  ASSERT_TRUE(run.ShowOrderInTab(id, window.TabPrint));
  EXPECT_FALSE(tab->ImageFaks->Bitmap.isNull());
}

// The mounting sheet draws the mounting tab's grid: before that tab's page is
// made, the stored grid setting it starts with; without the mounting tab in
// the program, no grid whatever the setting.
TEST(TabPrintInMainWindow, TheMountingSheetsGridIsTheMountingTabs) {
  const struct {
    const char* what;
    bool mountingTab;
    bool gridSetting;
    bool gridOn;
  } cases[] = {
      {"no mounting tab", false, true, false},
      {"a mounting tab not made yet: the setting", true, true, true},
      {"a mounting tab not made yet, its grid off", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vls::test::RunningMainWindow run;
    if (c.mountingTab)
      ASSERT_TRUE(run.Start(
          {vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterMountingTab, RegisterPrintTab}));
    else
      ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, RegisterPrintTab}));
    run.window.State.Settings.Setka = c.gridSetting;
    TabPrint* tab = FilledTabPrint(run.window.parts());
    ASSERT_NE(tab, nullptr);
    const MountingSheetInput in = tab->MountingData();
    EXPECT_EQ(in.gridOn, c.gridOn);
    EXPECT_TRUE(in.gridStepText.isEmpty()) << "no step typed on a tab not made";
  }
}

// The mounting sheet prints the crew's notes as the mounting tab has them
// now: stored with its button, or typed and stored as the sheet is made.
TEST(TabPrintInMainWindow, TheMountingSheetPrintsTheNotesJustWritten) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab,
                         vls::editor::ui::RegisterMountingTab, RegisterPrintTab}));
  TFormMain& window = run.window;
  run.db().exec("insert into faktura(id_server,name,sfakt,kpr,status) values(5,'Mat',320,0.07,0)");
  vls::orders::ui::FindOrdersTab(window.parts())->ReloadCatalog();
  const qint64 id = run.InsertOrder(RoomOnMat(8));
  ASSERT_NE(vls::test::MeasureAndAcceptTheCut(run, id, "AB=400;BC=300;CD=400;DA=300;AC=500;"), nullptr);
  const struct {
    const char* what;
    const char* notes;
    bool stored;
  } cases[] = {{"stored with the button", "Call at 9", true}, {"typed, not stored yet", "Keys at the desk", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(run.ShowTab(window.TabForms));
    vls::editor::ui::MountingTab* mounting = vls::editor::ui::FindMountingTab(window.parts());
    ASSERT_NE(mounting, nullptr);
    const QString notes = QString::fromLatin1(c.notes);
    mounting->MemoNotes->selectAll();
    QTest::keyClicks(mounting->MemoNotes, notes);
    if (c.stored) mounting->ButtonSaveNotes->click();
    ASSERT_TRUE(run.ShowTab(window.TabPrint));
    TabPrint* tab = FilledTabPrint(window.parts());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->MountingData().notes, notes);
    EXPECT_EQ(run.db().scalar("select primmont from zakaz where id_zakaz=?", {id}).toString(), notes);
  }
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

TEST_F(TabPrintOnARoom, WarrantyCardAndMountingSheetShowAndPrintToPdf) {
  ASSERT_TRUE(Start());
  vls::Database& db = Db();
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  db.exec("update printpar set namefont='DejaVu Sans',fstyle1=12,datatxt=? where id_par=9",
          {QStringLiteral("The ceiling is guaranteed for ten years.\n\nKeep this card.")});
  vls::test::OrderSeed seed = RoomOnMat(10);
  seed.client = QStringLiteral("Nord");
  const qint64 id = OpenMeasuredRoom(seed, "AB=400;BC=600;CD=400;DA=600;AC=721.11;");
  ASSERT_GT(id, 0);

  window.PageControlMain->setCurrentWidget(window.TabPrint);
  // "Гарантия": the title, the order and texture lines and the terms.
  ASSERT_TRUE(tab->PagePrints->isTabEnabled(tab->PagePrints->indexOf(tab->TabGar)));
  tab->PagePrints->setCurrentWidget(tab->TabGar);
  const SheetGeometry screen = ScreenGeometry(tab->ImageGar->logicalDpiX(), tab->ImageGar->logicalDpiY());
  EXPECT_GT(DarkIn(tab->ImageGar->Bitmap, screen, 7.5, 0.8, 14.0, 2.2), 10);
  EXPECT_GT(DarkIn(tab->ImageGar->Bitmap, screen, 2.0, 2.5, 19.0, 6.5), 50);
  EXPECT_TRUE(tab->ToolPrint->isEnabled());
  // With its terms written the card has nothing said above it; without them
  // the page tells where they are written. The white sheet says where its
  // contents print.
  const auto note = [](QWidget* page) { return page->findChild<QLabel*>(QStringLiteral("LabelSheetNote")); };
  ASSERT_NE(note(tab->TabGar), nullptr);
  EXPECT_FALSE(note(tab->TabGar)->isVisibleTo(tab->TabGar));
  const QVariant terms = db.scalar("select datatxt from printpar where id_par=9");
  db.exec("update printpar set datatxt=null where id_par=9");
  tab->RefreshPrintViews();
  EXPECT_TRUE(note(tab->TabGar)->isVisibleTo(tab->TabGar));
  EXPECT_EQ(note(tab->TabGar)->text(),
            "Гарантийные обязательства не заполнены: лист печатает только заголовок, заказ и фактуру. Впишите их в "
            "«Параметры печати», страница «Гарантия».");
  tab->PagePrints->setCurrentWidget(tab->TabRabRis);
  EXPECT_TRUE(note(tab->TabRabRis)->isVisibleTo(tab->TabRabRis));
  EXPECT_TRUE(note(tab->TabRabRis)->text().startsWith("Лист «Чертеж» печатается чистым"))
      << note(tab->TabRabRis)->text().toStdString();
  EXPECT_FALSE(note(tab->TabFaks)->isVisibleTo(tab->TabFaks));
  db.exec("update printpar set datatxt=? where id_par=9", {terms});
  tab->PagePrints->setCurrentWidget(tab->TabGar);
  EXPECT_FALSE(note(tab->TabGar)->isVisibleTo(tab->TabGar));

  ChoosePdfOutput(*tab);
  ASSERT_TRUE(tab->ChosenPrinter().pdf);
  const qsizetype before = tab->Queue().Jobs().size();
  tab->ToolPrint->click();
  ASSERT_EQ(tab->Queue().Jobs().size(), before + 1);
  EXPECT_EQ(tab->Queue().Jobs().last().title, QString::number(id) + QStringLiteral("_guarantee"));
  ASSERT_TRUE(WrittenAsPdf(*tab, QString::number(id) + QStringLiteral("_guarantee")));

  // "Монтаж": the mounting sheet with its elements, printed, packed and
  // exported like the others.
  const QString bform = db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString();
  db.exec("update zakaz set bform=? where id_zakaz=?",
          {bform + QStringLiteral("Form40(23,0,1,0,100,100,10);Form41(24,0,1,0,200,300,80,30,0);Form42(29,0,0,0,0,0);"),
           id});
  // Written as another workstation would: entering the tab again reloads the
  // order's drawing, whose elements the sheet shows.
  window.PageControlMain->setCurrentWidget(window.TabInput);
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  ASSERT_TRUE(tab->PagePrints->isTabEnabled(tab->PagePrints->indexOf(tab->TabMont)));
  tab->PagePrints->setCurrentWidget(tab->TabMont);
  {
    vls::RecordingCanvas canvas;
    SheetPage page;
    page.canvas = &canvas;
    page.geometry = screen;
    const MountingResult sheet = DrawMountingSheet(page, tab->MountingData(), window.State.TextTable);
    ASSERT_EQ(sheet.elements.size(), 3);
    EXPECT_TRUE(sheet.elements[2].endsWith(QStringLiteral("=[AB ]"))) << sheet.elements[2].toStdString();
  }
  EXPECT_GT(DarkIn(tab->ImageMont->Bitmap, screen, 7.5, 0.8, 14.0, 2.2), 10);
  EXPECT_GT(DarkIn(tab->ImageMont->Bitmap, screen, 2.0, 10.0, 19.0, 27.0), 50);
  EXPECT_EQ(tab->EditAngMont->count(), 4);
  ASSERT_TRUE(tab->ToolPrint->isEnabled());
  tab->ToolPrint->click();
  ASSERT_EQ(tab->Queue().Jobs().size(), before + 2);
  EXPECT_EQ(tab->Queue().Jobs().last().title, QString::number(id) + QStringLiteral("_mont"));
  ASSERT_TRUE(WrittenAsPdf(*tab, QString::number(id) + QStringLiteral("_mont")));
  // The print pack with only the mounting row, and the sheet as a 300 dpi picture.
  db.exec("update printpar set line5=case when id_par=10 then 1 else 0 end");
  tab->ToolButtonPack->click();
  ASSERT_EQ(tab->Queue().Jobs().size(), before + 3);
  EXPECT_EQ(tab->Queue().Jobs().last().title, QString::number(id) + QStringLiteral("_mont"));
  EXPECT_TRUE(vls::test::SpinUntil([&] { return !tab->Queue().Printing() && tab->Queue().Pending() == 0; }, 20000));
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const QString jpg = out.filePath(QStringLiteral("mont.jpg"));
  run.prompt.answerPath(jpg, 1);
  tab->ToolButtonSave->click();
  const QImage picture(jpg);
  ASSERT_FALSE(picture.isNull());
  EXPECT_NEAR(picture.width(), 2480, 2);
}

// A mounting sheet of two pages for an order with a Cyrillic number that no
// file name can hold: the page files are whole pictures of the sheet's size
// under their page numbers, each job names its own; a page that cannot be
// written is told in the interface language and queues nothing of the sheet.
TEST_F(TabPrintOnARoom, MountingSheetPagesAreWholePicturesAndAnUnwrittenPageQueuesNothing) {
  ASSERT_TRUE(Start());
  vls::Database& db = Db();
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  vls::test::OrderSeed seed = RoomOnMat(11);
  seed.numberText = QStringLiteral("Заказ/11:*?");
  seed.client = QStringLiteral("Север");
  const qint64 id = OpenMeasuredRoom(seed, "AB=400;BC=600;CD=400;DA=600;AC=721.11;");
  ASSERT_GT(id, 0);
  const QString bform = db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString();
  QString lights;
  for (int i = 0; i < 40; ++i) lights += QStringLiteral("Form%1(20,0,1,0,%2,100,10);").arg(40 + i).arg(50 + 5 * i);
  db.exec("update zakaz set bform=? where id_zakaz=?", {bform + lights, id});
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  tab->PagePrints->setCurrentWidget(tab->TabMont);
  ChoosePdfOutput(*tab);
  ASSERT_TRUE(tab->ChosenPrinter().pdf);

  const QString k = QString::number(id);
  const qsizetype before = tab->Queue().Jobs().size();
  tab->ToolPrint->click();
  const QList<Printstruct> jobs = tab->Queue().Jobs().mid(before);
  QStringList titles, names;
  for (const Printstruct& job : jobs) {
    titles << job.title;
    names << QFileInfo(job.filename).fileName();
    // Read back by another program: a PNG picture of A4 at 300 dots per inch.
    if (const QString tool = QStandardPaths::findExecutable(QStringLiteral("identify")); !tool.isEmpty()) {
      QProcess identify;
      identify.start(tool, {QStringLiteral("-format"), QStringLiteral("%m %w %h"), job.filename});
      ASSERT_TRUE(identify.waitForFinished(20000));
      EXPECT_EQ(QString::fromUtf8(identify.readAllStandardOutput()), "PNG 2480 3507") << job.filename.toStdString();
    }
    EXPECT_EQ(QImageReader(job.filename).size(), QSize(2480, 3507)) << job.filename.toStdString();
  }
  const QString n = QString::number(before);
  const QString n1 = QString::number(before + 1);
  EXPECT_EQ(titles, QStringList({k + "_mont_1", k + "_mont"}));
  EXPECT_EQ(names, QStringList({k + "m1_" + n + ".png", k + "m_" + n1 + ".png"}));
  ASSERT_TRUE(WrittenAsPdf(*tab, k + QStringLiteral("_mont")));
  EXPECT_EQ(vls::test::PdfPageCount(PdfJobPrinter::OutputPath(tab->PdfFolder(), k + QStringLiteral("_mont"))), 2);
  // Saved as pictures: the dialog proposes a name a file can have, and each
  // page is a JPEG picture of A4 at 300 dots per inch, the chosen file first.
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const QString jpg = out.filePath(QStringLiteral("Монтаж.jpg"));
  run.prompt.answerPath(jpg, 1);
  tab->ToolButtonSave->click();
  ASSERT_FALSE(run.prompt.asked().isEmpty());
  const QString proposed = run.prompt.asked().last().file.fileName;
  EXPECT_TRUE(proposed.contains(QStringLiteral("Заказ"))) << proposed.toStdString();
  for (QChar c : QStringLiteral("/:*?")) {
    EXPECT_FALSE(proposed.contains(c)) << proposed.toStdString();
  }
  for (const QString& page : {jpg, out.filePath(QStringLiteral("Монтаж_1.jpg"))}) {
    QImageReader reader(page);
    EXPECT_EQ(reader.format(), "jpeg") << page.toStdString();
    EXPECT_EQ(reader.size(), QSize(2480, 3507)) << page.toStdString();
  }
  EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("Монтаж_2.jpg"))));

  // The next print's second page cannot be written.
  const qsizetype queued = tab->Queue().Jobs().size();
  const QString blocked =
      QDir(tab->ImageFolder()).filePath(k + "m_" + QString::number(queued + 1) + QStringLiteral(".png"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  const qsizetype told = run.prompt.texts().size();
  tab->ToolPrint->click();
  EXPECT_EQ(tab->Queue().Jobs().size(), queued) << "no job of the sheet";
  ASSERT_EQ(run.prompt.texts().size(), told + 1);
  EXPECT_TRUE(run.prompt.texts().last().contains(
      window.State.TextTable.text(vls::txt::FileNotWrittenNothingPrinted).arg(QDir::toNativeSeparators(blocked))))
      << run.prompt.texts().last().toStdString();
  EXPECT_FALSE(QFile::exists(QDir(tab->ImageFolder()).filePath(k + "m1_" + QString::number(queued) + ".png")))
      << "the written first page is not left behind";
}

TEST_F(TabPrintOnARoom, DrawingPageOfAMultiPartOrderShowsItsParts) {
  ASSERT_TRUE(Start(true));
  vls::Database& db = Db();
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  db.exec("insert into mcolor(id_server,name,cod,status) values(3,'Green',65280,0)");
  // The first part's own order: a square of 405 cm with its cut accepted.
  const qint64 part = db.insertReturningKey(
      "insert into zakaz(status,steps,bform,kusad,kusady,shovshift,id_server,canupdate) "
      "values(1,63,'Last=4;0_1=405;1_2=405;2_3=405;0_3=405;0_2=572.76;Shov(0,0,1,1,0,0);',0,0,0,0,0)",
      {}, "id_zakaz");
  const vls::test::OrderSeed seed{
      .number = 9,
      .bform = "Last=4;",
      .steps = 3,
      .dom = "12",
      .canupdate = 0,
      .more = {{"spayk", 1},
               {"fpoint", QStringLiteral("Form1(1,405,405);Form2(1,405,0);Form3(2,5,3,0,0,%1,0,0,0,1,0,4,0,5,0);"
                                         "Form4(2,5,4,0,0,0,0,5,0,4,0,2,0,3,0);")
                              .arg(part)}}};
  ASSERT_GT(OpenMeasuredRoom(seed, "AB=405;BC=810;CD=405;DA=810;AC=905.58;", false), 0);
  // The part order counts once it is live.
  db.exec("update zakaz set status=0 where id_zakaz=?", {part});

  window.PageControlMain->setCurrentWidget(window.TabPrint);
  tab->CheckBoxColorView->setChecked(true);
  tab->PagePrints->setCurrentWidget(tab->TabRis);
  tab->RefreshPrintViews();
  const QImage& sheet = tab->ImageRis->Bitmap;
  const SheetGeometry screen = ScreenGeometry(tab->ImageRis->logicalDpiX(), tab->ImageRis->logicalDpiY());
  // The first part is filled in its colour's green; the second part's colour
  // is not in the table: white.
  int green = 0;
  for (int y = screen.MapY(8.0); y < screen.MapY(27.0) && y < sheet.height(); ++y)
    for (int x = screen.MapX(2.0); x < screen.MapX(20.0) && x < sheet.width(); ++x)
      green += sheet.pixelColor(x, y) == QColor(0, 255, 0);
  EXPECT_GT(green, 1000);
}

// The drawing page of a ceiling joined from parts, painted by the reload that
// brings the ceiling, lists its parts as the multi-texture page's grid shows
// them, also when that page was never opened: picked in the order list
// beside the print tab, or picked on the order page and the print tab opened.
TEST(TabPrintInMainWindow, DrawingPagePaintedByTheReloadListsThePartsOfAPageNotOpened) {
  const struct {
    const char* name;
    bool pickedOnTheOrderPage;
  } cases[] = {{"picked beside the print tab", false}, {"picked on the order page, then the print tab", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vls::test::RunningMainWindow run;
    ASSERT_TRUE(StartWithDrawingTabs(run, true));
    TFormMain& window = run.window;
    vls::Database& db = *window.Core.ADOConnection;
    TabPrint* tab = FilledTabPrint(window.parts());
    ASSERT_NE(tab, nullptr);
    db.exec("insert into faktura (id_server, name, sfakt, kpr, status) values (5, 'Film', 320, 0.07, 0)");
    db.exec("insert into mcolor (id_server, name, status, cod) values (21, 'White', 0, 16777215)");
    const char* room = "Last=4;0_1=400;1_2=500;2_3=400;0_3=500;0_2=640.31;";
    const char* corners = "0;0;0;400;500;400;500;0;";
    const qint64 plain =
        run.InsertOrder({.number = 7, .bform = room, .dkoord = corners, .steps = 63, .dom = "0", .canupdate = 0});
    const qint64 ceiling =
        run.InsertOrder({.number = 8,
                         .bform = room,
                         .dkoord = corners,
                         .steps = 31,
                         .dom = "0",
                         .canupdate = 0,
                         .more = {{"spayk", 1},
                                  {"fpoint", QStringLiteral("Form1(1,250,400);Form2(1,250,0);"
                                                            "Form3(2,5,21,0.07,0.07,0,0,0,0,1,0,4,0,5,0);"
                                                            "Form4(2,5,21,0.07,0.07,0,0,5,0,4,0,2,0,3,0);")}}});
    // The parts grid the drawing page is handed at each paint.
    QList<QList<QStringList>> painted;
    tab->Painters().Register(SheetKind::Picture,
                             [tab, &painted](SheetPage&) { painted << tab->SheetDataFor(ParPicture).parts.grid; });
    // The drawing page chosen on an order of one room: no grid asked for.
    ASSERT_TRUE(run.ShowOrderInTab(plain, window.TabPrint));
    tab->PagePrints->setCurrentWidget(tab->TabRis);
    EXPECT_TRUE(window.parts().main.waits(TFormMain::PageMulti));
    if (c.pickedOnTheOrderPage) {
      ASSERT_TRUE(run.ShowTab(window.TabInput));
      ASSERT_TRUE(run.RefreshOrders(ceiling));
      EXPECT_TRUE(window.parts().main.waits(TFormMain::PageMulti));
      painted.clear();
      ASSERT_TRUE(run.ShowTab(window.TabPrint));
    } else {
      painted.clear();
      ASSERT_TRUE(run.RefreshOrders(ceiling));
    }
    EXPECT_FALSE(window.parts().main.waits(TFormMain::PageMulti));
    ASSERT_FALSE(painted.isEmpty());
    const QList<QStringList>& shown = painted.last();
    EXPECT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.value(1).value(0), "№1");
    EXPECT_EQ(shown.value(2).value(0), "№2");
    EXPECT_EQ(shown, vls::editor::ui::MultiPartsGrid(window.parts()));
  }
}

namespace {

QStringList SheetTexts(const std::function<void(SheetPage&)>& paint) {
  vls::RecordingCanvas canvas;
  SheetPage page;
  page.canvas = &canvas;
  page.geometry = ScreenGeometry(96, 96);
  paint(page);
  return canvas.texts();
}

bool HasText(const QStringList& texts, const QString& part) {
  for (const QString& t : texts)
    if (t.contains(part)) return true;
  return false;
}

}  // namespace

// Regression: an order taken for a customer outside the client base printed
// an empty client, customer, address and phone on its sheets and "-1" for its
// number; and "Печать" did nothing and said nothing without a chosen printer.
TEST_F(TabPrintOnARoom, WalkInCustomerOnEverySheetAndPrintingWithoutAPrinter) {
  ASSERT_TRUE(Start());
  vls::Database& db = Db();
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  vls::test::OrderSeed seed = RoomOnMat(1);
  seed.client = QString("");
  seed.more.insert(seed.more.end(), {{"id_client", 0},
                                     {"name", QString("Ivanov Ivan")},
                                     {"gorod", QString("Moskva")},
                                     {"ulica", QString("ul. Lenina, 1")},
                                     {"tel", QString("+7 900 123-45-67")}});
  const qint64 id = OpenMeasuredRoom(seed, "AB=400;BC=300;CD=400;DA=300;AC=500;");
  ASSERT_GT(id, 0);
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  const vls::TextTable& texts = window.State.TextTable;

  const QStringList drawing =
      SheetTexts([&](SheetPage& p) { DrawDrawingSheet(p, tab->SheetDataFor(ParPicture), texts); });
  for (const char* shown : {"Ivanov Ivan", "Moskva, ul. Lenina, 1", "+7 900 123-45-67"})
    EXPECT_TRUE(HasText(drawing, QString::fromUtf8(shown))) << "drawing sheet: " << shown;
  const QStringList mounting = SheetTexts([&](SheetPage& p) { DrawMountingSheet(p, tab->MountingData(), texts); });
  for (const char* shown : {"Ivanov Ivan      <", "Moskva, ul. Lenina, 1", "+7 900 123-45-67"})
    EXPECT_TRUE(HasText(mounting, QString::fromUtf8(shown))) << "mounting sheet: " << shown;
  const QStringList cutting =
      SheetTexts([&](SheetPage& p) { DrawCuttingSheet(p, tab->SheetDataFor(ParWorking), texts); });
  EXPECT_TRUE(HasText(cutting, QStringLiteral("Ivanov Ivan")));
  const QStringList warranty = SheetTexts([&](SheetPage& p) { DrawWarrantySheet(p, tab->WarrantyData(), texts); });
  for (const QStringList* sheet : {&cutting, &warranty}) {
    EXPECT_FALSE(HasText(*sheet, QStringLiteral("-1"))) << sheet->join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(sheet->begin(), sheet->end(), [](const QString& t) {
      return t.startsWith(u'1') || t.contains(QStringLiteral(" 1 ")) || t.contains(QStringLiteral(" 1    "));
    })) << sheet->join(u'|').toStdString();
  }

  // "Печать" without any printer: the user is asked for a PDF file instead.
  if (!SystemPrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer: the default one is used";
  tab->PagePrints->setCurrentWidget(tab->TabFaks);
  ASSERT_TRUE(tab->ToolPrint->isEnabled());
  const qsizetype before = tab->Queue().Jobs().size();
  run.prompt.answer(vls::PromptAnswer::No);
  tab->ToolPrint->click();
  ASSERT_EQ(run.prompt.texts().size(), 1);
  EXPECT_TRUE(run.prompt.texts().last().contains(QStringLiteral("PDF")));
  EXPECT_EQ(tab->Queue().Jobs().size(), before) << "refused: nothing is printed";
  run.prompt.answer(vls::PromptAnswer::Yes);
  tab->ToolPrint->click();
  ASSERT_EQ(tab->Queue().Jobs().size(), before + 1);
  ASSERT_TRUE(WrittenAsPdf(*tab, QString::number(id) + QStringLiteral("_fax")));
  EXPECT_TRUE(tab->LabelPrintState->text().contains(QStringLiteral("_fax")));

  // Writing the working drawing to PDF counts as printing it: with the
  // automatic status change on, the order goes to production, as it would
  // from a printer (there is no other way without a scanner).
  window.State.Settings.auto_status_onprint = 1;
  ASSERT_EQ(db.scalar("select nsatzak from zakaz where id_zakaz=?", {id}).toInt(), 1);
  tab->PagePrints->setCurrentWidget(tab->TabRabRis);
  tab->ToolPrint->click();
  EXPECT_EQ(db.scalar("select nsatzak from zakaz where id_zakaz=?", {id}).toInt(), 3);
  EXPECT_GT(db.scalar("select proizvnum from zakaz where id_zakaz=?", {id}).toInt(), 0);
  // The print pack with the working drawing in it does the same.
  db.exec("update zakaz set nsatzak=1 where id_zakaz=?", {id});
  orders->Controller().Order().Apply(vls::orders::OrderChange::OrderRow(id));
  db.exec("update printpar set line5=case when id_par=3 then 1 else 0 end");
  tab->ToolButtonPack->click();
  EXPECT_EQ(db.scalar("select nsatzak from zakaz where id_zakaz=?", {id}).toInt(), 3);
  StartupComplete = false;
}

using vls::test::PythonWithDxfReader;
using vls::test::RunTool;
using vls::test::ToolRun;

// "Сохранить в файл" of a 500 x 400 cm room: a name typed without an extension
// gets the chosen type's, and outside readers see the whole room at its true
// size - the SVG renderer at 2 pixels a centimetre, the DXF library through
// its polyline and the header's extents.
TEST_F(TabPrintOnARoom, SavedDrawingsCarryTheRoomInTheirUnits) {
  const QString python = PythonWithDxfReader();
  if (python.isEmpty()) GTEST_SKIP() << "python3-ezdxf missing";
  ASSERT_TRUE(Start());
  TabPrint* tab = FilledTabPrint(window.parts());
  ASSERT_NE(tab, nullptr);
  // On the 320 cm roll, so that the cut lays two panels.
  ASSERT_GT(OpenMeasuredRoom({.number = 8,
                              .bform = "Last=4;",
                              .steps = 3,
                              .dom = "0",
                              .canupdate = 0,
                              .more = {{"id_faktura", 5}, {"kusad", 0.07}, {"kusady", 0.07}}},
                             "AB=400;BC=500;CD=400;DA=500;AC=640.31;"),
            0);
  window.PageControlMain->setCurrentWidget(window.TabPrint);
  tab->PagePrints->setCurrentWidget(tab->TabFaks);

  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  // SVG, the name typed bare.
  run.prompt.answerPath(out.filePath(QStringLiteral("room")), 2);
  tab->ToolButtonSave->click();
  const QString svg = out.filePath(QStringLiteral("room.svg"));
  ASSERT_TRUE(QFile::exists(svg));
  EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("room"))));
  // The room's centimetres are its units, and the page holds it at its true
  // size with a margin for the labels.
  QFile svgFile(svg);
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  const QString sheet = QString::fromUtf8(svgFile.readAll());
  const QRegularExpressionMatch page =
      QRegularExpression(QStringLiteral(" width=\"([0-9.]+)cm\" height=\"([0-9.]+)cm\" ")).match(sheet);
  ASSERT_TRUE(page.hasMatch());
  EXPECT_GT(std::max(page.captured(1).toDouble(), page.captured(2).toDouble()), 500);
  EXPECT_LT(std::max(page.captured(1).toDouble(), page.captured(2).toDouble()), 560);
  const QRegularExpressionMatch points = QRegularExpression(QStringLiteral("points=\"([^\"]*)\"")).match(sheet);
  ASSERT_TRUE(points.hasMatch());
  const QStringList values = points.captured(1).split(u',');
  ASSERT_EQ(values.size(), 10);  // four corners and the first again
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (qsizetype k = 0; k + 1 < values.size(); k += 2) {
    minX = std::min(minX, values[k].toDouble());
    maxX = std::max(maxX, values[k].toDouble());
    minY = std::min(minY, values[k + 1].toDouble());
    maxY = std::max(maxY, values[k + 1].toDouble());
  }
  EXPECT_NEAR(minX, 0, 0.01);
  EXPECT_NEAR(minY, 0, 0.01);
  EXPECT_NEAR(std::max(maxX, maxY), 500, 0.5);
  EXPECT_NEAR(std::min(maxX, maxY), 400, 0.5);

  // DXF, typed with its extension in capitals: kept as it is.
  const QString dxf = out.filePath(QStringLiteral("room.DXF"));
  run.prompt.answerPath(dxf, 3);
  tab->ToolButtonSave->click();
  ASSERT_TRUE(QFile::exists(dxf));
  const char* script =
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "lo = doc.header['$EXTMIN']; hi = doc.header['$EXTMAX']\n"
      "print('%g %g %g %g' % (lo[0], lo[1], hi[0], hi[1]))\n"
      "for e in doc.modelspace():\n"
      "    p = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]\n"
      "    xs = [q[0] for q in p]; ys = [q[1] for q in p]\n"
      "    n = len(p)\n"
      "    a = sum(p[i][0] * p[(i + 1) % n][1] - p[(i + 1) % n][0] * p[i][1] for i in range(n)) / 2\n"
      "    t = e.dxftype() + ('-closed' if e.is_closed else '-open')\n"
      "    print('%s %g %g %g %g %g' % (t, min(xs), min(ys), max(xs), max(ys), abs(a)))\n";
  const ToolRun read = RunTool(python, {"-c", script, dxf});
  ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
  const QStringList lines = QString::fromUtf8(read.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << read.out.toStdString();
  const QStringList extents = lines[0].split(u' ');
  const QStringList polyline = lines[1].split(u' ');
  ASSERT_EQ(extents.size(), 4);
  ASSERT_EQ(polyline.size(), 6);
  EXPECT_EQ(polyline[0], QStringLiteral("POLYLINE-closed"));
  EXPECT_NEAR(polyline[3].toDouble() - polyline[1].toDouble(), 500, 0.5);
  EXPECT_NEAR(polyline[4].toDouble() - polyline[2].toDouble(), 400, 0.5);
  EXPECT_NEAR(polyline[5].toDouble(), 200000, 200);  // cm²
  // The header's extents are the room's own.
  EXPECT_EQ(extents[0].toDouble(), polyline[1].toDouble());
  EXPECT_EQ(extents[1].toDouble(), polyline[2].toDouble());
  EXPECT_EQ(extents[2].toDouble(), polyline[3].toDouble());
  EXPECT_EQ(extents[3].toDouble(), polyline[4].toDouble());

  // "print_onejpg" 1: the panels page is saved as the picture it shows.
  tab->PagePrints->setCurrentWidget(tab->TabSheetPanels);
  ASSERT_FALSE(tab->ImagePanels->Bitmap.isNull());
  window.State.Settings.print_onejpg = 1;
  const QString shown = out.filePath(QStringLiteral("panels.jpg"));
  run.prompt.answerPath(shown, 1);
  tab->ToolButtonSave->click();
  window.State.Settings.print_onejpg = 0;
  const QImage panels(shown);
  ASSERT_FALSE(panels.isNull());
  EXPECT_EQ(panels.size(), tab->ImagePanels->Bitmap.size());

  // SVG of the panels page: one sheet per film panel of the laid cut (the
  // 320 cm roll cuts the 400 cm room in two), each read whole by the renderer.
  run.prompt.answerPath(out.filePath(QStringLiteral("cut.svg")), 2);
  tab->ToolButtonSave->click();
  const QString panelName = window.State.TextTable.text(vls::txt::PartPrint);
  for (int n = 1; n <= 2; ++n) {
    const QString file = out.filePath(QStringLiteral("cut_") + panelName + QString::number(n) + QStringLiteral(".svg"));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString() << " among "
                                     << QDir(out.path()).entryList().join(u' ').toStdString();
    const ToolRun render = RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), file + ".png", file});
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("cut.svg"))));
}
