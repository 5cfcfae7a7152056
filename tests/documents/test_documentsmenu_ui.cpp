// "Документы" > "Наряд-заказ" in the running main window: the work order of
// the order chosen in the list is filled from its calculated estimate and
// handed to the desktop; the documents not built yet stay disabled.

#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "calc/ui/calccommandsui.h"
#include "calc/ui/registercalc.h"
#include "calc/ui/dlgcalczagr.h"
#include "documents/ui/registerdocuments.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "tests/documents/documentcatcher.h"
#include "tests/documents/xlsxtestutil.h"
#include "documents/spreadsheet/textids.h"
#include "orders/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

using vls::test::AcceptTemplateDialog;
using vls::test::CaughtDocuments;

TEST(DocumentsMenuInMainWindow, WorkOrderOfTheChosenOrder) {
  vls::test::RunningMainWindow run;
  CaughtDocuments caught;
  ASSERT_TRUE(run.Start({vls::calc::ui::RegisterCalcTab, vls::calc::ui::RegisterCalcCommands,
                         vls::documents::ui::RegisterDocumentsMenu}));
  TFormMain& window = run.window;
  auto action = [&](vls::shell::CommandId id) { return window.MainMenuBar()->findChild<QAction*>(id.toString()); };
  ASSERT_NE(action(vls::cmd::WorkOrder), nullptr);
  // The documents menu lists its items in this order.
  QStringList items;
  if (auto* menu = window.MainMenuBar()->findChild<QMenu*>(QStringLiteral("N36Menu")))
    for (QAction* a : menu->actions()) items << a->objectName();
  QStringList expected;
  for (const vls::shell::CommandId id :
       {vls::cmd::Contract, vls::cmd::WorkOrder, vls::cmd::SalesReceipt, vls::cmd::CashOrder, vls::cmd::Warranty,
        vls::cmd::AcceptanceAct, vls::cmd::MaterialsStatement})
    expected << id.toString();
  EXPECT_EQ(items, expected);
  // Without a chosen order the order documents wait.
  for (const vls::shell::CommandId id :
       {vls::cmd::SalesReceipt, vls::cmd::MaterialsStatement, vls::cmd::CashOrder, vls::cmd::CalcSheet})
    EXPECT_FALSE(window.Commands.isEnabled(id)) << id;

  vls::Database& db = run.db();
  const qint64 order =
      run.InsertOrder({.number = 8, .numberText = "8/1", .client = "Петров", .more = {{"dang", 6}, {"id_garpun", 3}}});
  db.exec("insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(30,4,0,'Угол','1',150)");
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  EXPECT_FALSE(action(vls::cmd::CalcSheet)->isEnabled());
  ASSERT_TRUE(run.RefreshOrders(order));
  // The menu bar's own "Калькуляция" follows the loaded order, no menu opened.
  EXPECT_TRUE(action(vls::cmd::CalcSheet)->isEnabled());
  // The work order of the estimate is offered before the calculation tab was ever opened.
  window.Commands.refresh();
  EXPECT_TRUE(action(vls::cmd::WorkOrder)->isEnabled());
  window.PageControlMain->setCurrentWidget(window.TabCalc);
  window.findChild<QToolButton*>(vls::cmd::Calculate.toString())->click();  // "Рассчитать": two corners at 150

  window.Commands.refresh();
  ASSERT_TRUE(action(vls::cmd::WorkOrder)->isEnabled());
  run.prompt.answer(vls::PromptAnswer::Yes);  // "Показать цены?"
  AcceptTemplateDialog();
  action(vls::cmd::WorkOrder)->trigger();

  // The order has no texture: "Рассчитать" said why no film came with it.
  EXPECT_EQ(run.prompt.texts().value(0), window.Core.text(vls::txt::NoTextureChosenOrder));
  EXPECT_EQ(run.prompt.texts().value(1), window.Core.text(vls::txt::ViewPrice));
  ASSERT_EQ(caught.opened.size(), 1) << run.prompt.texts().join(u'|').toStdString();
  const QString folder = window.State.Settings.LangIndex == 0 ? QStringLiteral("наряды") : QStringLiteral("work_order");
  EXPECT_EQ(QDir::cleanPath(caught.opened.first()),
            QDir(window.State.DataFolder).filePath(folder + QStringLiteral("/81.xlsx")));
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(caught.opened.first()));
  // The estimate's title stands before the first heading.
  EXPECT_TRUE(book.Sheet(0).Cell(13, 5).text.endsWith(QStringLiteral(" Производство")));
  EXPECT_EQ(book.Sheet(0).Cell(14, 5).text, "Угол");
  EXPECT_EQ(book.Sheet(0).Cell(14, 1).kind, vls::documents::XlsxCell::Kind::Number);  // the line's number
  EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(14, 1).number, 1);
  EXPECT_DOUBLE_EQ(book.Sheet(1).Cell(7, 1).number, 300);

  // "Акт сдачи/приемки" of the same order, with the order's stored amount.
  ASSERT_TRUE(action(vls::cmd::AcceptanceAct)->isEnabled());
  AcceptTemplateDialog();
  action(vls::cmd::AcceptanceAct)->trigger();
  ASSERT_EQ(caught.opened.size(), 2);
  const QString actFolder =
      window.State.Settings.LangIndex == 0 ? QStringLiteral("акт_сдачи_приемки") : QStringLiteral("act_acceptance");
  EXPECT_EQ(QDir::cleanPath(caught.opened.last()),
            QDir(window.State.DataFolder).filePath(actFolder + QStringLiteral("/81.xlsx")));
  vls::documents::XlsxWorkbook act;
  ASSERT_TRUE(act.Open(caught.opened.last()));
  EXPECT_DOUBLE_EQ(act.Sheet(1).Cell(7, 1).number, 300);
  EXPECT_EQ(act.Sheet(1).Cell(12, 1).text, ",");

  // The calculation tab's export button gives the full calculation; its
  // plan row carries the planned hour the card stored with the day.
  db.exec("update zakaz set dateplan=? where id_zakaz=?",
          {vls::toDayNumber(QDateTime(QDate(2026, 12, 31), QTime(14, 37, 5))), order});
  ASSERT_TRUE(run.RefreshOrders(order));
  auto* exportButton = window.findChild<QToolButton*>("ToolButton72");
  ASSERT_NE(exportButton, nullptr);
  ASSERT_TRUE(exportButton->isEnabled());
  AcceptTemplateDialog();
  exportButton->click();
  ASSERT_EQ(caught.opened.size(), 3);
  vls::documents::XlsxWorkbook full;
  ASSERT_TRUE(full.Open(caught.opened.last()));
  EXPECT_TRUE(full.Sheet(0).Cell(3, 1).text.endsWith(QStringLiteral("8/1")));
  EXPECT_TRUE(full.Sheet(0).Cell(5, 1).text.endsWith(QStringLiteral("31.12.2026 14:37:05")))
      << full.Sheet(0).Cell(5, 1).text.toStdString();

  // "Калькуляция" gives the calculation sheet of the order's stored figures,
  // with the order's customer.
  db.exec("update zakaz set id_server=id_zakaz,sopl=12.5,pdug=3,name='Иванов И.' where id_zakaz=?", {order});
  const bool russian = window.State.Settings.LangIndex == 0;
  ASSERT_TRUE(window.Commands.isEnabled(vls::cmd::CalcSheet));
  AcceptTemplateDialog();  // a file of its own beside the full calculation
  window.Commands.trigger(vls::cmd::CalcSheet);
  ASSERT_EQ(caught.opened.size(), 4);
  EXPECT_EQ(QDir::cleanPath(caught.opened.last()),
            QDir(window.State.DataFolder)
                .filePath((russian ? QStringLiteral("калькуляция") : QStringLiteral("calculation")) + "/81.xlsx"));
  // The full calculation of the same order stays as it was written.
  EXPECT_NE(QDir::cleanPath(caught.opened[2]), QDir::cleanPath(caught.opened.last()));
  ASSERT_TRUE(full.Open(caught.opened[2]));
  EXPECT_TRUE(full.Sheet(0).Cell(3, 1).text.endsWith(QStringLiteral("8/1")));
  vls::documents::XlsxWorkbook sheet;
  ASSERT_TRUE(sheet.Open(caught.opened.last()));
  EXPECT_TRUE(sheet.Sheet(0).Cell(8, 1).text.endsWith(QStringLiteral("8/1: ")));
  EXPECT_DOUBLE_EQ(sheet.Sheet(0).Cell(8, 4).number, 12.5);
  EXPECT_DOUBLE_EQ(sheet.Sheet(0).Cell(9, 4).number, 2);   // six corners, four included
  EXPECT_DOUBLE_EQ(sheet.Sheet(0).Cell(10, 4).number, 3);  // the curved length
  EXPECT_EQ(sheet.Sheet(0).Cell(5, 1).text, window.Core.text(vls::txt::ClientClients) + QStringLiteral(": Иванов И."));
  // The curve's price comes from the sheet's price block, so the total counts it.
  EXPECT_EQ(sheet.Sheet(0).Cell(10, 3).text, QStringLiteral("$H$5"));
  // The calculation tab's button runs the same command.
  auto* sheetButton = window.findChild<QToolButton*>("ToolButton69");
  ASSERT_NE(sheetButton, nullptr);
  EXPECT_TRUE(sheetButton->isEnabled());

  // "Расходный ордер" and "Ведомость материалов" of the same order.
  db.exec("update zakaz set allprice=1234.5 where id_zakaz=?", {order});
  AcceptTemplateDialog();
  window.Commands.trigger(vls::cmd::CashOrder);
  ASSERT_EQ(caught.opened.size(), 5) << run.prompt.texts().join(u'|').toStdString();
  vls::documents::XlsxWorkbook cash;
  ASSERT_TRUE(cash.Open(caught.opened.last()));
  EXPECT_DOUBLE_EQ(cash.Sheet(1).Cell(7, 1).number, 1234.5);
  EXPECT_TRUE(cash.Sheet(1).Cell(26, 1).text.startsWith(QStringLiteral("НДС (20%) 246")))
      << cash.Sheet(1).Cell(26, 1).text.toStdString();

  // "Чек-ордер" of an unpaid order tells so first, then makes the receipt.
  ASSERT_NE(orders->CardWidget(), nullptr);
  orders->CardWidget()->ComboBoxPaymentState->setCurrentIndex(0);
  const qsizetype told = run.prompt.texts().size();
  AcceptTemplateDialog();
  window.Commands.trigger(vls::cmd::SalesReceipt);
  EXPECT_EQ(run.prompt.texts().value(told), window.Core.text(vls::txt::OrderNotPaid));
  ASSERT_EQ(caught.opened.size(), 6);
  vls::documents::XlsxWorkbook receipt;
  ASSERT_TRUE(receipt.Open(caught.opened.last()));
  EXPECT_DOUBLE_EQ(receipt.Sheet(1).Cell(4, 1).number, 1234.5);

  run.prompt.answer(vls::PromptAnswer::No);  // "Показать цены?"
  AcceptTemplateDialog();
  window.Commands.trigger(vls::cmd::MaterialsStatement);
  ASSERT_EQ(caught.opened.size(), 7) << run.prompt.texts().join(u'|').toStdString();
  vls::documents::XlsxWorkbook materials;
  ASSERT_TRUE(materials.Open(caught.opened.last()));
  // The order by its number text, as the other documents name it, not by its bare counter.
  EXPECT_EQ(materials.Sheet(1).Cell(30, 1).text, "Петров-8/1");
  EXPECT_DOUBLE_EQ(materials.Sheet(1).Cell(7, 1).number, 0);  // prices declined

  // Read outside, every document has its numbers as numbers and prints within its page width.
  for (const QString& path : caught.opened.All())
    if (const auto faults = vls::documents::test::WorkbookFaults(path)) {
      EXPECT_TRUE(faults->isEmpty()) << path.toStdString() << "\n" << faults->join(u'\n').toStdString();
    }
}

// On a desktop where no program is set for .xlsx files the document is
// still written; the user is told where and offered its folder.
TEST(DocumentsMenuInMainWindow, ADocumentNoProgramOpensNamesItsFileAndOffersTheFolder) {
  vls::test::RunningMainWindow run;
  CaughtDocuments caught(CaughtDocuments::Refusing);
  ASSERT_TRUE(run.Start({vls::calc::ui::RegisterCalcTab, vls::calc::ui::RegisterCalcCommands,
                         vls::documents::ui::RegisterDocumentsMenu}));
  TFormMain& window = run.window;
  const qint64 order = run.InsertOrder({.number = 9, .numberText = "9/1", .client = "Петров"});
  window.Core.ADOConnection->exec("update zakaz set allprice=500 where id_zakaz=?", {order});
  ASSERT_TRUE(run.RefreshOrders(order));
  window.Commands.refresh();
  ASSERT_TRUE(window.Commands.isEnabled(vls::cmd::AcceptanceAct));
  run.prompt.answer(vls::PromptAnswer::Yes);  // "Open the folder that holds it?"
  AcceptTemplateDialog();
  window.Commands.trigger(vls::cmd::AcceptanceAct);

  const QString actFolder = QDir(window.State.DataFolder)
                                .filePath(window.State.Settings.LangIndex == 0 ? QStringLiteral("акт_сдачи_приемки")
                                                                               : QStringLiteral("act_acceptance"));
  const QString file = QDir(actFolder).filePath(QStringLiteral("91.xlsx"));
  EXPECT_TRUE(QFile::exists(file));
  const QList<vls::ScriptedPrompt::Asked>& asked = run.prompt.asked();
  ASSERT_EQ(asked.size(), 2) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(asked[0].kind, vls::ScriptedPrompt::Kind::Question);
  EXPECT_EQ(asked[0].text, window.Core.text(vls::txt::FileCouldNotOpened).arg(QDir::toNativeSeparators(file)));
  // The opener was given the document, then its folder, which it refused as well.
  EXPECT_EQ(caught.opened.All(), (QStringList{file, actFolder}));
  EXPECT_EQ(asked[1].kind, vls::ScriptedPrompt::Kind::Warning);
  EXPECT_TRUE(asked[1].text.contains(QDir::toNativeSeparators(actFolder)));
}
