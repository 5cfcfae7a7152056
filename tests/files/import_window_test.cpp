// "Загрузить заказ из файла" in the running main window: the file dialog, the
// texture, colour and client dialogs answered as a person would, and the new
// order shown in the order list; a cancelled dialog leaves nothing.

#include "app/shell/formmain.h"
#include "editor/ui/registerconstruction.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "files/orderfilecodec.h"
#include "files/ui/registerfiles.h"
#include "orders/orderscontroller.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/schema/schemabuilder.h"
#include "files/import/importclients.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/files/importanswers.h"
#include "tests/files/wholefile.h"
#include "tests/support/modalanswers.h"
#include "tests/support/actionwatch.h"
#include "tests/support/refusedinserts.h"
#include "texts/textids.h"
#include "files/textids.h"
#include "orders/textids.h"
#include "files/import/textids.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::files::import::ui;

namespace {

// Answers each import dialog as it comes up: the replacement dialogs take
// their first item, the client dialog is confirmed on the page it shows
// (or cancelled when `cancelClient`).
class ImportDialogAnswers : public vls::test::ModalAnswers {
 public:
  bool cancelClient = false;
  QStringList seen;  // object names of the dialogs answered, in order

 private:
  void Answer(QWidget* modal) override {
    if (auto* replace = qobject_cast<TFormZagrColor*>(modal)) {
      seen << replace->objectName();
      vls::test::TakeFirstItem(replace);
    } else if (auto* client = qobject_cast<TGetClientZ*>(modal)) {
      seen << client->objectName() + QString::number(client->PageControlClient->currentIndex());
      (cancelClient ? client->CancelBtn : client->OKBtn)->click();
    }
  }
};

// The texture Matt in Ivory and the client Ivanov the order files name.
void SeedMattIvoryAndIvanov(vls::Database& db) {
  db.exec("insert into faktura (id_server,name,sfakt,status) values (8,'Matt',320,0)");
  db.exec("insert into mcolor (id_server,name) values (71,'Ivory')");
  db.exec("insert into faktwc (id_faktura,id_color,status) values (8,71,0)");
  db.exec("insert into client (id_server,nik,company,status,typeclient) values (41,'Ivanov','Stroy',0,0)");
}

QStringList WindowOrderLines() {
  return vls::test::NumberedLines(111, QStringLiteral("null"),
                                  {{0, "0"},
                                   {1, "5"},
                                   {11, "'Last=4;S1=2=300;S2=3=400;'"},
                                   {15, "1"},
                                   {16, "0"},
                                   {21, "'Stroy'"},
                                   {22, "'Ivanov'"},
                                   {36, "'Gloss'"},
                                   {38, "300"},
                                   {40, "'Red'"}});
}

TEST(FileImportInMainWindow, LoadOrderCommandImportsAndShowsTheOrder) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterFileImport}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  SeedMattIvoryAndIvanov(db);
  const vls::test::FilesToLoad files;
  const QString path = files.Write(QStringLiteral("order.vlq"),
                                   vls::files::ScrambleOrderFile(vls::files::JoinOrderFileLines(WindowOrderLines())));
  ASSERT_FALSE(path.isEmpty());

  // Cancelling the client dialog leaves nothing behind.
  {
    ImportDialogAnswers answers;
    answers.cancelClient = true;
    ASSERT_TRUE(vls::test::LoadFromMenu(run, path));
    EXPECT_EQ(answers.seen, (QStringList{QStringLiteral("FormZagrFakt"), QStringLiteral("FormZagrColor"),
                                         QStringLiteral("GetClientZ0")}));
    EXPECT_EQ(db.scalar("select count(*) from zakaz").toInt(), 0);
  }
  // Confirmed: a numbered order on the chosen texture and colour, the
  // client of the base, current in the order list.
  ImportDialogAnswers answers;
  ASSERT_TRUE(vls::test::LoadFromMenu(run, path));
  EXPECT_EQ(answers.seen, (QStringList{QStringLiteral("FormZagrFakt"), QStringLiteral("FormZagrColor"),
                                       QStringLiteral("GetClientZ0")}));
  ASSERT_EQ(db.scalar("select count(*) from zakaz").toInt(), 1);
  const int id = db.scalar("select id_zakaz from zakaz").toInt();
  EXPECT_EQ(db.scalar("select id_faktura from zakaz").toInt(), 8);
  EXPECT_EQ(db.scalar("select id_color from zakaz").toInt(), 71);
  EXPECT_EQ(db.scalar("select id_client from zakaz").toInt(), 41);
  EXPECT_FALSE(db.scalar("select numzaks from zakaz").toString().isEmpty());
  vls::orders::ui::OrdersTab* tab = run.orders();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Controller().CurrentOrderId(), id);
  EXPECT_EQ(window.Core.State.Settings.FileSave4, QFileInfo(path).absolutePath());
  EXPECT_TRUE(run.prompt.texts().isEmpty()) << run.prompt.texts().join(u'|').toStdString();

  // A file handed to the running program is imported the same way.
  ImportDialogAnswers handed;
  window.Core.LoadOrderFile(path);
  EXPECT_EQ(db.scalar("select count(*) from zakaz").toInt(), 2);
}

// Loading a file is one action on the order list: its writes in one
// transaction, none outside it, one notice, the new order's. A write the
// database refuses is told as every action's failure is, and leaves no order
// and no client behind.
TEST(FileImportInMainWindow, AnImportIsOneActionAndARefusedWriteLeavesNothing) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterFileImport}));
  vls::Database& db = run.db();
  SeedMattIvoryAndIvanov(db);
  const vls::test::FilesToLoad files;
  const QString path = files.Write(QStringLiteral("order.vlq"),
                                   vls::files::ScrambleOrderFile(vls::files::JoinOrderFileLines(WindowOrderLines())));
  ASSERT_FALSE(path.isEmpty());
  {
    ImportDialogAnswers answers;
    vls::test::ActionWatch watch(db, *run.window.parts().currentOrder);
    ASSERT_TRUE(vls::test::LoadFromMenu(run, path));
    watch.Stop();
    EXPECT_TRUE(watch.OneAction());
  }
  ASSERT_EQ(db.scalar("select count(*) from zakaz").toInt(), 1);
  const int first = db.scalar("select id_zakaz from zakaz").toInt();
  ASSERT_EQ(run.orders()->Controller().CurrentOrderId(), first);

  // The database refuses new orders now: the import stores nothing.
  const int clients = db.scalar("select count(*) from client").toInt();
  vls::test::RefuseInserts(db, QStringLiteral("zakaz"), QStringLiteral("no room for orders"));
  const qsizetype told = run.prompt.texts().size();
  {
    ImportDialogAnswers answers;
    ASSERT_TRUE(vls::test::LoadFromMenu(run, path));
  }
  EXPECT_EQ(db.scalar("select count(*) from zakaz").toInt(), 1);
  EXPECT_EQ(db.scalar("select count(*) from client").toInt(), clients);
  ASSERT_EQ(run.prompt.texts().size(), told + 1) << run.prompt.texts().join(u'|').toStdString();
  const QString message = run.prompt.texts().last();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Изменение не сохранено: "))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("no room for orders"))) << message.toStdString();
  EXPECT_EQ(run.orders()->Controller().CurrentOrderId(), first);
}

// Regression guard: a drawing turned on the construction tab, saved with
// "Сохранить заказ в файл" and loaded back with "Загрузить заказ из файла",
// came back unturned. The new order keeps the turn; the house stays the house.
TEST(FileImportInMainWindow, ATurnedDrawingSavedAndLoadedComesBackTurned) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start(
      {vls::editor::ui::RegisterConstructionTab, vls::files::ui::RegisterOrderFileCommands, RegisterFileImport}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  SeedMattIvoryAndIvanov(db);
  const qint64 source = run.InsertOrder({.number = 7,
                                         .client = QStringLiteral("Ivanov"),
                                         .bform = QStringLiteral("Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;"),
                                         .steps = 7,
                                         .dom = QStringLiteral("12"),
                                         .more = {{"id_faktura", 8}, {"id_color", 71}, {"id_client", 41}}});
  ASSERT_TRUE(run.ShowOrderInTab(source, window.TabBaseForm));
  auto* rotate = window.TabBaseForm->findChild<QToolButton*>(QStringLiteral("ToolButton53"));
  ASSERT_NE(rotate, nullptr);
  rotate->click();
  EXPECT_DOUBLE_EQ(db.scalar("select drawturn from zakaz where id_zakaz=?", {source}).toDouble(), M_PI / 2);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("turned.vlq"));
  run.prompt.answerPath(path);
  window.menuBar()->findChild<QAction*>(vls::cmd::SaveOrderFile.toString())->trigger();
  ASSERT_TRUE(QFile::exists(path)) << run.prompt.texts().join(u'|').toStdString();

  ImportDialogAnswers answers;
  ASSERT_TRUE(vls::test::LoadFromMenu(run, path));
  const int loaded = db.scalar("select max(id_zakaz) from zakaz").toInt();
  ASSERT_NE(loaded, source) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(run.orders()->Controller().CurrentOrderId(), loaded);
  EXPECT_NEAR(db.scalar("select drawturn from zakaz where id_zakaz=?", {loaded}).toDouble(), M_PI / 2, 1e-12);
  EXPECT_EQ(db.scalar("select dom from zakaz where id_zakaz=?", {source}).toString(), "12");
}

// The order card's file buttons run the order-file commands; the open dialog
// lists the file types of the language's own filter text, nothing added.
TEST(FileImportInMainWindow, OrderCardLoadButtonOpensTheOrderFileDialog) {
  vls::test::RunningMainWindow run(QLocale::English);
  ASSERT_TRUE(run.Start({RegisterFileImport}));
  vls::orders::ui::OrdersTab* tab = run.orders();
  ASSERT_NE(tab, nullptr);
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  ASSERT_NE(card, nullptr);
  const QList<QAction*> tools = card->ToolBarOrders->actions();
  ASSERT_GE(tools.size(), 3);
  EXPECT_EQ(card->ToolBarOrders->widgetForAction(tools[1]), card->ToolButtonLoadOrder);
  EXPECT_EQ(card->ToolBarOrders->widgetForAction(tools[2]), card->ToolButtonSaveOrder);
  EXPECT_EQ(card->ToolButtonLoadOrder->toolTip(), run.window.Core.text(vls::txt::LoadOrderFile));
  EXPECT_EQ(card->ToolButtonSaveOrder->toolTip(), run.window.Core.text(vls::txt::SaveOrderFile));

  ASSERT_TRUE(card->ToolButtonLoadOrder->isEnabled());
  card->ToolButtonLoadOrder->click();  // the dialog is cancelled
  ASSERT_FALSE(run.prompt.asked().isEmpty());
  const auto& asked = run.prompt.asked().last();
  EXPECT_EQ(asked.kind, vls::ScriptedPrompt::Kind::OpenFile);
  // Every type it reads together, the order files one by one, then "All files".
  EXPECT_EQ(asked.file.filter, run.window.Core.text(vls::txt::AllOrderDrawingFiles) +
                                   QStringLiteral("|*.svg;*.dxf;*.trq;*.zdq;*.vlq;*.kq2|") +
                                   run.window.Core.text(vls::txt::FileVelunarisVlqFile) + u'|' +
                                   run.window.Core.text(vls::txt::AllFiles) + QStringLiteral("|*"));
  EXPECT_EQ(asked.file.filterIndex, 1);
  EXPECT_FALSE(asked.file.filter.contains(QStringLiteral("*.gu"))) << asked.file.filter.toStdString();

  // The type chosen last is chosen at the next opening.
  const QString missing = QDir::temp().filePath(QStringLiteral("no-such-order-file.dxf"));
  run.prompt.answerPath(missing, 6);
  card->ToolButtonLoadOrder->click();
  card->ToolButtonLoadOrder->click();
  EXPECT_EQ(run.prompt.asked().last().file.filterIndex, 6);
}

// OK takes a client of the base only when the list shows one: not on an
// empty list, not after a search that finds nobody, not on a client deleted
// since the list read its key; the list reads the database's rows, in the
// order and by the search of the import's list.
TEST(FileImportInMainWindow, ClientDialogOkNeedsAClient) {
  vls::test::EnsureApplication();
  vls::test::TempSqliteFile file;
  vls::Database db(vls::test::uniqueConnectionName(QStringLiteral("clientdialog")));
  ASSERT_TRUE(db.openSqlite(file.path()));
  vls::schema::CreateMissing(db);
  vls::ScriptedPrompt prompt;
  TGetClientZ dialog([](vls::TextId, const QString& russian) { return russian; }, prompt);
  vls::files::import::ImportClientList empty(db);
  empty.Find();
  db.exec(
      "insert into client(id_server,nik,company,status,typeclient) values(41,'Ivanov','Stroy',0,0),"
      "(42,'Petrov',null,0,0),(43,'Store',null,0,1)");
  vls::files::import::ImportClientList clients(db);
  clients.Find();

  // Runs the dialog on `list` with `row` current, does `inside` while it is
  // shown, cancels it and tells whether OK was enabled.
  const auto okAfter = [&](vls::files::import::ImportClientList& list, int row, int page,
                           const std::function<void()>& inside) {
    vls::files::import::ClientRequest request;
    request.clients = &list;
    request.currentRow = row;
    request.page = page == 1 ? vls::files::import::ClientRequest::Page::NewClient
                             : vls::files::import::ClientRequest::Page::FromBase;
    bool okEnabled = false;
    QTimer::singleShot(0, [&] {
      inside();
      okEnabled = dialog.OKBtn->isEnabled();
      dialog.CancelBtn->click();
    });
    EXPECT_FALSE(dialog.Choose(request).has_value());
    return okEnabled;
  };
  const int ivanov = clients.RowOf(vls::variantToInt(db.scalar("select id_client from client where nik='Ivanov'")));
  const struct {
    const char* name;
    vls::files::import::ImportClientList* list;
    int row;
    int page;
    bool okEnabled;
  } cases[] = {
      {"an empty list", &empty, -1, 0, false},
      {"an empty list, the new client's page", &empty, -1, 1, true},
      {"a client offered", &clients, ivanov, 0, true},
      {"no client offered", &clients, -1, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(okAfter(*c.list, c.row, c.page, [] {}), c.okEnabled) << c.name;

  // The grid shows the list's rows: by the name shown, no store client.
  QStringList shown;
  okAfter(clients, ivanov, 0, [&] {
    for (int r = 0; r < dialog.DBGridClients->model()->rowCount(); ++r)
      shown << dialog.DBGridClients->model()->index(r, 0).data().toString();
  });
  EXPECT_EQ(shown, (QStringList{"Ivanov", "Petrov"}));
  // Searching for a nick no client has leaves nothing to take; a search
  // takes the first client it finds, and an emptied search keeps it.
  EXPECT_FALSE(okAfter(clients, ivanov, 0, [&] { dialog.EditSearch->setText(QStringLiteral("zzz")); }));
  QString replace;
  EXPECT_TRUE(okAfter(clients, ivanov, 0, [&] {
    dialog.EditSearch->setText(QStringLiteral("etr"));
    dialog.EditSearch->clear();
    replace = dialog.LabelReplace->text();
  }));
  EXPECT_TRUE(replace.endsWith(QStringLiteral(": Petrov"))) << replace.toStdString();
  // Deleted after the list read its key: a row not shown yet is empty, and
  // OK on a row shown before finds it gone and takes nobody.
  vls::files::import::ImportClientList fresh(db);
  fresh.Find();
  db.exec("update client set status=1 where nik='Ivanov'");
  EXPECT_FALSE(okAfter(fresh, ivanov, 0, [] {}));
  bool stillOpen = false;
  EXPECT_FALSE(okAfter(clients, ivanov, 0, [&] {
    dialog.OKBtn->click();
    stillOpen = dialog.isVisible();
  }));
  EXPECT_TRUE(stillOpen);
}

}  // namespace
