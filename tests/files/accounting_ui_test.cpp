// The accounting exports inside the running main window, used as a person
// would: "Экспорт 1C" of the "Базы данных" menu asks for the folder in its
// dialog and writes the four exchange files there; "Экспорт XML" of the order
// list's pop-up menu writes the selected orders and leaves the list where it was.

#include "app/shell/formmain.h"
#include "documents/spreadsheet/documentservices.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "files/accounting/ui/orderchoice.h"
#include "files/accounting/orderexport.h"
#include "files/accounting/ui/orderexport1c.h"
#include "files/accounting/ui/registeraccounting.h"
#include "files/accounting/ui/getordersdialog.h"
#include "files/accounting/ui/exportdialog.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/orderlistrows.h"
#include "orders/orderscontroller.h"
#include "orders/orderstatus.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "print/ui/registerprint.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "shell/textids.h"
#include "documents/spreadsheet/textids.h"
#include "files/accounting/textids.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTableWidget>
#include <QToolButton>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

QAction* ExportMenuAction(TFormMain& window, vls::shell::CommandId id) {
  return window.MainMenuBar()->findChild<QAction*>(id.toString());
}

// The last thing of `kind` the prompt was asked (an empty one when none).
vls::ScriptedPrompt::Asked LastAsked(const vls::ScriptedPrompt& prompt, vls::ScriptedPrompt::Kind kind) {
  for (qsizetype i = prompt.asked().size() - 1; i >= 0; --i)
    if (prompt.asked()[i].kind == kind) return prompt.asked()[i];
  return {};
}

// Works the export dialog as a person: "..." picks the folder, then OK.
void AnswerSaveDlg(bool* shown) {
  QTimer::singleShot(0, [shown] {
    auto* dialog = qobject_cast<vls::files::accounting::ui::TFormSaveDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    *shown = true;
    dialog->ButtonBrowse->click();
    dialog->ButtonOk->click();
  });
}

// Runs the exchange from its menu entry into `folder`, picked in its
// dialog; whether the dialog came up.
bool ExchangeInto(vls::test::RunningMainWindow& run, const QString& folder) {
  QAction* exchange = ExportMenuAction(run.window, vls::cmd::ExchangeExport);
  if (!exchange) return false;
  run.window.Commands.refresh();
  bool shown = false;
  run.prompt.answerPath(folder);
  AnswerSaveDlg(&shown);
  exchange->trigger();
  return shown;
}

TEST(AccountingExportsInMainWindow, ExchangeFromTheMenuWritesTheFourFiles) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::files::accounting::ui::RegisterAccountingExports}));
  run.window.Core.ADOConnection->exec(
      "insert into components(id_comp,typecomp,status,namecomp,edizmer,LAll) values(40,3,5,'Profile','m',2)");
  QAction* exchange = ExportMenuAction(run.window, vls::cmd::ExchangeExport);
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->text().remove(u'&'), "Экспорт 1C");
  run.window.Commands.refresh();
  ASSERT_TRUE(exchange->isEnabled());

  // "Выход" writes nothing and keeps the remembered folder.
  const QString remembered = run.window.State.Settings.FileSave2;
  bool shown = false;
  // Until a folder is chosen the field names the documents folder, never
  // the hidden data folder (a new account has none yet: it is made).
  const QString documents = vls::documents::DefaultExportFolder(run.window.State.DataFolder);
  EXPECT_TRUE(QFileInfo(documents).isDir());
  EXPECT_FALSE(QDir::cleanPath(documents).startsWith(QDir::cleanPath(run.window.State.DataFolder)))
      << documents.toStdString();
  QTimer::singleShot(0, [&shown, documents] {
    auto* dialog = qobject_cast<vls::files::accounting::ui::TFormSaveDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown = true;
    EXPECT_EQ(dialog->EditFolder->text(), documents);
    EXPECT_EQ(dialog->windowTitle(), "Экспорт БД");
    EXPECT_TRUE(dialog->CheckDateBeg->isChecked() && dialog->CheckDateEnd->isChecked());
    EXPECT_EQ(dialog->DateBeg->date(), QDate::currentDate().addDays(-7));
    dialog->ButtonExit->click();
  });
  exchange->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(run.window.State.Settings.FileSave2, remembered);
  EXPECT_TRUE(run.prompt.asked().isEmpty());

  QTemporaryDir dir;
  run.prompt.answerPath(dir.path());
  shown = false;
  AnswerSaveDlg(&shown);
  exchange->trigger();
  EXPECT_TRUE(shown);
  for (const char* name : {"compl.xml", "compin.xml", "compout.xml", "zakaz.xml"})
    EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
  EXPECT_EQ(run.window.State.Settings.FileSave2, dir.path());
  // The folder choice starts in the documents folder while none is set; a
  // finished export names its folder and the files it wrote.
  ASSERT_EQ(run.prompt.asked().size(), 2);
  EXPECT_EQ(run.prompt.asked().first().kind, vls::ScriptedPrompt::Kind::Folder);
  EXPECT_EQ(run.prompt.asked().first().text, vls::documents::DefaultExportFolder(run.window.State.DataFolder));
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Information);
  EXPECT_EQ(run.prompt.texts().last(),
            run.window.Core.text(vls::txt::WrittenIntoFolder).arg(QDir::toNativeSeparators(dir.path())) +
                "\ncompl.xml\ncompin.xml\ncompout.xml\n" +
                run.window.Core.text(vls::txt::OrdersAccounting).arg("zakaz.xml").arg(0));
  auto ordersIn = [](const QString& folder) {
    QFile file(QDir(folder).filePath("zakaz.xml"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    return int(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
                   .count("<zakaz numer="));
  };
  EXPECT_EQ(ordersIn(dir.path()), 0);

  // The folder typed into its field; an order sent to production yesterday is in zakaz.xml.
  run.InsertOrder({.number = 3,
                   .parts = 3,
                   .date = vls::toDayNumber(QDate::currentDate().addDays(-2)),
                   .more = {{"dateproiz", vls::toDayNumber(QDate::currentDate().addDays(-1))}}});
  QTemporaryDir typed;
  QTimer::singleShot(0, [&typed] {
    auto* dialog = qobject_cast<vls::files::accounting::ui::TFormSaveDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->EditFolder->clear();
    QTest::keyClicks(dialog->EditFolder, typed.path());
    dialog->ButtonOk->click();
  });
  exchange->trigger();
  EXPECT_EQ(ordersIn(typed.path()), 1);

  // A folder that is not there: the user is asked whether to make it. No
  // brings the dialog back with the folder chosen (closed here), nothing
  // written; yes makes it and the export goes there.
  const QString gone = dir.filePath("gone");
  const qsizetype asked = run.prompt.asked().size();
  run.prompt.answerPath(gone);
  run.prompt.answer(vls::PromptAnswer::No);
  AnswerSaveDlg(&shown);
  bool again = false;
  QTimer::singleShot(0, [&again, gone] {
    // The second showing of the dialog, after the question.
    QTimer::singleShot(0, [&again, gone] {
      auto* dialog = qobject_cast<vls::files::accounting::ui::TFormSaveDlg*>(QApplication::activeModalWidget());
      if (!dialog) return;
      again = true;
      EXPECT_EQ(dialog->EditFolder->text(), gone);
      dialog->ButtonExit->click();
    });
  });
  exchange->trigger();
  EXPECT_TRUE(again) << "the dialog comes back for another folder";
  EXPECT_FALSE(QFileInfo::exists(gone));
  ASSERT_EQ(run.prompt.asked().size(), asked + 2);
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Question);
  EXPECT_EQ(run.prompt.asked().last().text,
            run.window.Core.text(vls::txt::ExportFolderMissingMake).arg(QDir::toNativeSeparators(gone)));
  run.prompt.answerPath(gone);
  run.prompt.answer(vls::PromptAnswer::Yes);
  AnswerSaveDlg(&shown);
  exchange->trigger();
  EXPECT_TRUE(QFileInfo(gone).isDir());
  EXPECT_TRUE(QFile::exists(QDir(gone).filePath("zakaz.xml")));
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Information);
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// A statement the database refuses halfway through the exchange is told in
// the interface language, as the program words a database failure, and not
// as the statement and the driver's words; the files of the run before stay.
TEST(AccountingExportsInMainWindow, ExchangeRefusedByTheDatabaseIsToldInTheInterfaceLanguage) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::files::accounting::ui::RegisterAccountingExports}));
  QTemporaryDir dir;
  ASSERT_TRUE(ExchangeInto(run, dir.path()));
  ASSERT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Information);
  QFile before(QDir(dir.path()).filePath("compl.xml"));
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray stock = before.readAll();
  before.close();

  run.window.Core.ADOConnection->exec("alter table zakaz rename column dvers to dvers_gone");
  ASSERT_TRUE(ExchangeInto(run, dir.path()));
  ASSERT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Error);
  const QString told = run.prompt.texts().last();
  const QString notWritten = run.window.Core.text(vls::txt::FileNotWritten)
                                 .arg(QDir::toNativeSeparators(QDir(dir.path()).filePath("zakaz.xml")), QString());
  const QString databaseFailed = run.window.Core.text(vls::txt::DatabaseDidNotCarryOut).section("%1", 0, 0);
  EXPECT_TRUE(told.startsWith(notWritten + databaseFailed)) << told.toStdString();
  EXPECT_FALSE(told.contains("Statement")) << told.toStdString();
  EXPECT_FALSE(told.contains("select", Qt::CaseInsensitive)) << told.toStdString();
  QFile after(QDir(dir.path()).filePath("compl.xml"));
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), stock);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// The period of the dialog, from midnight of its first day to the end of its
// last day, takes exactly the orders sent to production within it, on the
// local database and on the server, whose export runs on its own connection.
class ExchangeInMainWindow : public ::testing::TestWithParam<vls::Backend> {};

TEST_P(ExchangeInMainWindow, PeriodTakesTheOrdersFromItsFirstMidnightToTheEndOfItsLastDay) {
  std::unique_ptr<vls::test::PgTestDatabase> pg;
  vls::test::RunningMainWindow run;
  if (GetParam() == vls::Backend::Postgres) {
    VLS_REQUIRE_PG_SERVER();
    pg = std::make_unique<vls::test::PgTestDatabase>();
    ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
    run.UseServerDatabase(pg->params());
  }
  ASSERT_TRUE(run.Start({vls::files::accounting::ui::RegisterAccountingExports}))
      << run.prompt.texts().join(u'|').toStdString();
  ASSERT_EQ(run.db().dialect().isPostgres(), GetParam() == vls::Backend::Postgres);
  // The dialog proposes the last seven days up to today.
  const QDate first = QDate::currentDate().addDays(-7), last = QDate::currentDate();
  const struct {
    int server;
    QDateTime sent;
    bool inside;
  } orders[] = {
      {901, QDateTime(first.addDays(-1), QTime(23, 59, 59)), false},
      {902, QDateTime(first, QTime(0, 0)), true},
      {903, QDateTime(last, QTime(23, 59, 59)), true},
      {904, QDateTime(last.addDays(1), QTime(0, 0)), false},
  };
  QStringList expected;
  for (const auto& o : orders) {
    run.InsertOrder(
        {.number = o.server, .parts = 3, .more = {{"id_server", o.server}, {"dateproiz", vls::toDayNumber(o.sent)}}});
    if (o.inside) expected << QStringLiteral("<id_zakaz>%1</id_zakaz>").arg(o.server);
  }
  QTemporaryDir dir;
  ASSERT_TRUE(ExchangeInto(run, dir.path()));
  ASSERT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Information)
      << run.prompt.texts().last().toStdString();
  EXPECT_TRUE(
      run.prompt.texts().last().endsWith(run.window.Core.text(vls::txt::OrdersAccounting).arg("zakaz.xml").arg(2)))
      << run.prompt.texts().last().toStdString();
  QFile file(QDir(dir.path()).filePath("zakaz.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QStringList written;
  for (const QString& line :
       QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2).split("\r\n"))
    if (line.startsWith("<id_zakaz>")) written << line;
  written.sort();
  EXPECT_EQ(written, expected);
}

VLS_INSTANTIATE_BACKEND_TEST(ExchangeInMainWindow);

TEST(AccountingExportsInMainWindow, XmlExportOfTheSelectedOrdersKeepsTheCurrentOrder) {
  vls::test::RunningMainWindow run;
  run.inst.writeIni("xml_export=1\n");
  ASSERT_TRUE(run.Start({vls::files::accounting::ui::RegisterAccountingExports}));
  for (int n : {7, 8, 9}) run.InsertOrder({.number = n, .client = "IVN", .more = {{"sopl", n * 1.0}}});
  auto* orders = vls::orders::ui::FindOrdersTab(run.window.parts());
  ASSERT_NE(orders, nullptr);
  run.RefreshOrders();
  const int current = orders->Controller().CurrentOrderId();
  ASSERT_GT(current, 0);
  QAction* xml = orders->ListWidget()->PopupMenuGrid->findChild<QAction*>(vls::cmd::ExportOrderXml.toString());
  ASSERT_NE(xml, nullptr);
  EXPECT_TRUE(xml->isVisible());
  EXPECT_EQ(xml->text(), "Экспорт XML");

  auto* grid = orders->ListWidget()->GridOrders;
  for (int row = 0; row < 3; ++row)
    grid->selectionModel()->select(grid->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTemporaryDir dir;
  const QString path = dir.filePath("orders.xml");
  run.prompt.answerPath(path, 2);
  xml->trigger();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<data>\r\n"));
  EXPECT_TRUE(text.contains("<zakaz num=\"3\">"));
  EXPECT_TRUE(text.contains("<sall>24.0</sall>")) << text.toStdString();
  EXPECT_EQ(orders->Controller().CurrentOrderId(), current);
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Information);
  EXPECT_TRUE(run.prompt.texts().last().endsWith("\norders.xml"));
  const auto dialog = LastAsked(run.prompt, vls::ScriptedPrompt::Kind::SaveFile).file;
  EXPECT_EQ(dialog.filterIndex, 2);
  EXPECT_TRUE(dialog.fileName.startsWith("IVN"));

  // A file that cannot be written is reported with its path.
  const QString bad = dir.filePath("gone/orders.xml");
  run.prompt.answerPath(bad, 2);
  xml->trigger();
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Error);
  EXPECT_TRUE(run.prompt.texts().last().contains(bad)) << run.prompt.texts().last().toStdString();
}

// Answers the order picker when it shows: types `search`, then OK or Cancel.
void AnswerPicker(const QString& search, bool ok, int* rowsSeen) {
  QTimer::singleShot(0, [search, ok, rowsSeen] {
    auto* picker = qobject_cast<vls::files::accounting::ui::TFormGetOrders*>(QApplication::activeModalWidget());
    if (!picker) return;
    if (!search.isEmpty()) vls::test::Type(picker->EditSearch, search);
    *rowsSeen = picker->GridOrders->rowCount();
    (ok ? picker->ButtonOk : picker->ButtonCancel)->click();
  });
}

TEST(AccountingExportsInMainWindow, OrderPickerGivesTheChosenOrderAsXml) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::files::accounting::ui::RegisterAccountingExports}));
  vls::Database& db = *run.window.Core.ADOConnection;
  for (int n : {7, 8})
    run.InsertOrder({.number = n, .client = "IVN", .date = 45000.0 + n, .more = {{"id_server", 500 + n}}});
  vls::files::accounting::ui::TFormGetOrders picker(
      db, [&run](vls::TextId n, const char*) { return run.window.Core.text(n); }, &run.window);
  EXPECT_EQ(picker.windowTitle(), "Загрузка из заказа");
  vls::files::accounting::OrderXmlOptions options;

  int rows = -1;
  AnswerPicker(QString(), false, &rows);
  EXPECT_EQ(vls::files::accounting::ui::ChooseOrderAsXml(db, picker, options, true), "");
  EXPECT_EQ(rows, 2);

  AnswerPicker("IVN-7", true, &rows);
  // The art-print area is that of the chosen order's drawing, as the main window shows it.
  const QString xml = vls::files::accounting::ui::ChooseOrderAsXml(
      db, picker, options, true, [](qint64 serverId) { return serverId == 507 ? 2.5 : 0.0; });
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(xml.contains("<id_zakaz>507</id_zakaz>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<sfoto>2.5</sfoto>")) << xml.toStdString();

  AnswerPicker("no such order", true, &rows);
  EXPECT_EQ(vls::files::accounting::ui::ChooseOrderAsXml(db, picker, options, true), "");
  EXPECT_EQ(rows, 0);
}

// "Экспорт 1C" of one order: a running window with the print tab, whose
// painters make the pages, and orders whose cutting was applied.
class OrderExportInMainWindow : public ::testing::Test {
 protected:
  bool Start() {
    run.inst.writeIni("export_jpg=2\n");
    if (!run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab,
                    vls::print::ui::RegisterPrintTab, vls::files::accounting::ui::RegisterAccountingExports}))
      return false;
    run.window.State.Settings.FileSave1 = dir.path();
    orders = vls::orders::ui::FindOrdersTab(run.window.parts());
    return orders != nullptr;
  }
  int AddOrder(int server, const QString& number, int parent = 0, int status = 0) {
    return int(run.InsertOrder({.number = number.toInt(),
                                .numberText = number,
                                .client = "IVN",
                                .status = status,
                                .steps = 32,
                                .more = {{"id_server", server}, {"id_faktura", 31}, {"parent", parent}}}));
  }
  void Refresh() { run.RefreshOrders(); }
  QStringList Files(const QString& sub = QString()) const {
    return QDir(sub.isEmpty() ? dir.path() : dir.filePath(sub)).entryList(QDir::Files, QDir::Name);
  }
  bool MoveTo(int id) {
    const int row = orders->Controller().Rows().RowOf(id);
    if (row < 0) return false;
    orders->Controller().SetCurrentRow(row);
    return orders->Controller().CurrentOrderId() == id;
  }

  vls::test::RunningMainWindow run;
  QTemporaryDir dir;
  vls::orders::ui::OrdersTab* orders = nullptr;
};

TEST_F(OrderExportInMainWindow, StatusThreeExportsTheOrderWhenAsked) {
  ASSERT_TRUE(Start());
  const int id = AddOrder(0, "41");
  Refresh();
  auto moveToProduction = [&] {
    // Each round sends a new order to production: only that step exports.
    run.window.Core.ADOConnection->exec("update zakaz set nsatzak=1 where id_zakaz=?", {id});
    vls::orders::OrderStatusStep& step = orders->StatusStep();
    const vls::RowSet row = run.window.Core.ADOConnection->query(
        "select " + vls::orders::PendingStatusColumns + " from zakaz where id_zakaz=?", {id});
    step.PendingStatusList = {vls::orders::PendingStatusEntry(row, 3)};
    step.SetOrderStatus();
    step.ApplyOrderStatusDialog(nullptr);
    QApplication::processEvents();
  };
  run.window.State.Settings.flag1c = 0;
  moveToProduction();
  EXPECT_TRUE(Files().isEmpty());

  run.window.State.Settings.flag1c = 1;
  moveToProduction();
  // Not yet uploaded: the file is named by its server id 0.
  EXPECT_EQ(Files(), QStringList{"0.ini"});
  auto seamCentred = [&] {
    QFile ini(dir.filePath("0.ini"));
    const QByteArray bytes = ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    for (const char* flag : {"0", "1"})
      if (bytes.contains(vls::toCp1251(QStringLiteral("ВыполненаЦентровкаШва=") + QLatin1String(flag) + "\r\n")))
        return QString::fromLatin1(flag);
    return QStringLiteral("missing");
  };
  EXPECT_EQ(seamCentred(), "0");
  // The seam offset typed on the cutting tab reaches the export.
  auto* cut = vls::editor::ui::FindCutTab(run.window.parts());
  ASSERT_NE(cut, nullptr);
  cut->Editotst->setText("5");
  moveToProduction();
  EXPECT_EQ(seamCentred(), "1");
  cut->Editotst->setText("0");
  EXPECT_EQ(Files("pdf"), QStringList{QString::number(id) + ".jpg"});
  const QImage drawing(dir.filePath("pdf/" + QString::number(id) + ".jpg"));
  EXPECT_EQ(drawing.size(), QSize(2480, 3507));

  // A page folder that cannot be made is reported; the order file is written
  // all the same.
  QTemporaryDir other;
  QFile blocker(other.filePath("pdf"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  run.window.State.Settings.FileSave1 = other.path();
  moveToProduction();
  const vls::ScriptedPrompt::Asked failed = LastAsked(run.prompt, vls::ScriptedPrompt::Kind::Error);
  EXPECT_TRUE(failed.text.contains(other.filePath("pdf"))) << failed.text.toStdString();
  EXPECT_TRUE(QFile::exists(other.filePath("0.ini")));
  // The order file that was written is named with its folder.
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Information);
  EXPECT_EQ(run.prompt.texts().last(),
            run.window.Core.text(vls::txt::WrittenIntoFolder).arg(QDir::toNativeSeparators(other.path())) + "\n0.ini");
}

// A step to production inside an action on the order (as the print makes
// it) is exported once the action is through: an action that fails undoes
// the step and nothing goes to the accounting; one that completes exports.
TEST_F(OrderExportInMainWindow, StepInsideAnActionIsExportedOnlyWhenTheActionIsStored) {
  ASSERT_TRUE(Start());
  const int id = AddOrder(0, "42");
  Refresh();
  ASSERT_TRUE(MoveTo(id));
  run.window.State.Settings.flag1c = 1;
  auto stepInside = [&](bool fails) {
    return orders->Order().Run(QString(), [&](int) {
      const vls::RowSet row = run.window.Core.ADOConnection->query(
          "select " + vls::orders::PendingStatusColumns + " from zakaz where id_zakaz=?", {id});
      vls::orders::OrderStatusStep& step = orders->StatusStep();
      step.PendingStatusList = {vls::orders::PendingStatusEntry(row, 3)};
      step.Run();
      if (fails) throw std::runtime_error("the printer went away");
      return vls::orders::OrderChange();
    });
  };
  const auto nsatzak = [&] {
    return run.window.Core.ADOConnection->scalar("select nsatzak from zakaz where id_zakaz=?", {id}).toInt();
  };
  const int before = nsatzak();
  ASSERT_LT(before, 3);
  EXPECT_FALSE(stepInside(true));
  QApplication::processEvents();
  EXPECT_EQ(nsatzak(), before);
  EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
  EXPECT_TRUE(stepInside(false));
  QApplication::processEvents();
  EXPECT_EQ(nsatzak(), 3);
  EXPECT_EQ(Files(), QStringList{"0.ini"});
}

TEST_F(OrderExportInMainWindow, ToolbarExportsTheOrderAndItsLiveChildren) {
  ASSERT_TRUE(Start());
  const int parent = AddOrder(500, "50");
  AddOrder(501, "51", 500);
  AddOrder(502, "52", 500);
  AddOrder(503, "53", 500, 1);  // deleted
  Refresh();
  ASSERT_TRUE(MoveTo(parent));
  QToolButton* button = run.window.findChild<QToolButton*>(vls::cmd::ExportOrderToolCard.toString());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "Экспорт 1C");
  run.window.Commands.refresh();
  ASSERT_TRUE(button->isEnabled());
  run.prompt.answerPath(dir.filePath("parent.xml"), 2);
  button->click();
  EXPECT_EQ(LastAsked(run.prompt, vls::ScriptedPrompt::Kind::SaveFile).file.filter,
            "Файл выгрузки 1C|*.ini|Файл выгрузки 1C XML|*.xml");
  const QString n51 =
      orders->Controller()
          .Rows()
          .At(orders->Controller().Rows().RowOf(
              run.window.Core.ADOConnection->scalar("select id_zakaz from zakaz where id_server=501").toInt()))
          .Verszak;
  const QStringList files = Files();
  EXPECT_EQ(files.size(), 3) << files.join(", ").toStdString();
  EXPECT_TRUE(files.contains("parent.xml"));
  EXPECT_TRUE(files.contains(vls::files::accounting::CleanBaseName(n51, "501") + ".ini"));
  EXPECT_EQ(Files("pdf").size(), 3);
  EXPECT_EQ(run.window.State.Settings.format1c, 0);
  EXPECT_TRUE(orders->ListWidget()->GridOrders->isEnabled());
  // The folder chosen is where the next export starts.
  EXPECT_EQ(run.window.State.Settings.FileSave1, dir.path());
  run.prompt.answerPath({});
  button->click();
  EXPECT_EQ(LastAsked(run.prompt, vls::ScriptedPrompt::Kind::SaveFile).file.folder, dir.path());
}

// A new database has no order, so the buttons start disabled; the first order
// enables them at once. The file is asked for first; an order whose cutting
// is not prepared then says so and writes nothing, and its children still go.
TEST_F(OrderExportInMainWindow, ButtonsFollowTheOrderAndAnUncutOrderStillHandsOnItsChildren) {
  ASSERT_TRUE(Start());
  Refresh();
  QToolButton* button = run.window.findChild<QToolButton*>(vls::cmd::ExportOrderToolCard.toString());
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  const int id = AddOrder(700, "5");
  AddOrder(701, "6", 700);
  run.window.Core.ADOConnection->exec("update zakaz set steps=3 where id_zakaz=?", {id});
  Refresh();
  ASSERT_TRUE(MoveTo(id));
  run.window.Commands.refresh();
  EXPECT_TRUE(button->isEnabled());
  run.prompt.answerPath(dir.filePath("parent.ini"), 1);
  button->click();
  ASSERT_EQ(run.prompt.asked().size(), 3);
  EXPECT_EQ(run.prompt.asked()[0].kind, vls::ScriptedPrompt::Kind::SaveFile);
  EXPECT_EQ(run.prompt.asked()[1].kind, vls::ScriptedPrompt::Kind::Warning);
  EXPECT_EQ(run.prompt.asked()[1].text, "Раскрой не подготовлен");
  EXPECT_EQ(run.prompt.asked()[2].kind, vls::ScriptedPrompt::Kind::Information);  // the child's file
  EXPECT_FALSE(Files().contains("parent.ini"));
  EXPECT_EQ(Files().size(), 1) << Files().join(", ").toStdString();
}

// An order that cannot be exported and has no child order to hand on is
// refused at once, before the file is asked for: without a texture, or not cut.
TEST_F(OrderExportInMainWindow, AnOrderWithNothingToExportIsRefusedBeforeItsFileIsNamed) {
  ASSERT_TRUE(Start());
  const int id = AddOrder(800, "8");
  QToolButton* button = run.window.findChild<QToolButton*>(vls::cmd::ExportOrderToolCard.toString());
  ASSERT_NE(button, nullptr);
  const struct {
    const char* what;
    const char* change;
    vls::TextId told;
  } cases[] = {
      {"without a texture", "update zakaz set id_faktura=0 where id_zakaz=?", vls::txt::TextureNotDefined},
      {"not cut", "update zakaz set id_faktura=31,steps=3 where id_zakaz=?", vls::txt::CuttingNotPrepared},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run.window.Core.ADOConnection->exec(QString::fromUtf8(c.change), {id});
    Refresh();
    ASSERT_TRUE(MoveTo(id));
    run.window.Commands.refresh();
    const qsizetype asked = run.prompt.asked().size();
    button->click();
    ASSERT_EQ(run.prompt.asked().size(), asked + 1) << run.prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Warning);
    EXPECT_EQ(run.prompt.asked().last().text, run.window.Core.text(c.told));
    EXPECT_TRUE(Files().isEmpty());
  }
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

TEST_F(OrderExportInMainWindow, TheLocalDealerHasTheCardsButtonButNotTheListsAfterTheStart) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(run.window.State.Settings.NetDealerMode, 0);
  auto* card = run.window.findChild<QToolButton*>(vls::cmd::ExportOrderToolCard.toString());
  auto* list = run.window.findChild<QToolButton*>(vls::cmd::ExportOrderToolList.toString());
  ASSERT_NE(card, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(card->isVisibleTo(&run.window));
  EXPECT_FALSE(list->isVisibleTo(&run.window)) << "the list's button is the networked dealer's";
  EXPECT_EQ(list->toolTip(), run.window.State.TextTable.text(vls::txt::Export1C)) << "the language pass reached it";
}

TEST_F(OrderExportInMainWindow, PopupExportsEverySelectedRowWithoutChildren) {
  ASSERT_TRUE(Start());
  AddOrder(600, "60");
  AddOrder(601, "61", 600);
  AddOrder(0, "62");
  AddOrder(0, "63");
  // An order without a texture shows its message and the run goes on.
  run.window.Core.ADOConnection->exec("update zakaz set id_faktura=0 where numzak=63");
  Refresh();
  auto* grid = orders->ListWidget()->GridOrders;
  ASSERT_GE(grid->model()->rowCount(), 4);
  QList<int> chosen;
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    const int n = orders->Controller().Rows().At(row).Verszak.section('-', -1).toInt();
    if (n == 60 || n == 62 || n == 63) {
      grid->selectionModel()->select(grid->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
      chosen << row;
    }
  }
  ASSERT_EQ(chosen.size(), 3);
  QAction* item = orders->ListWidget()->PopupMenuGrid->findChild<QAction*>(vls::cmd::ExportOrderPopup.toString());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Экспорт 1C");
  item->trigger();
  EXPECT_EQ(Files().size(), 2) << Files().join(", ").toStdString();
  EXPECT_EQ(Files("pdf").size(), 2);
  EXPECT_TRUE(run.prompt.texts().contains("фактура не определена\n"));
}

}  // namespace
