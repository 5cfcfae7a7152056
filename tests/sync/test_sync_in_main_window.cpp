// The load command in the running main window of a networked dealer, used as
// a person would: the load button beside the order list downloads from a
// fake cloud service under the progress window, and the list comes back on
// the order that was current.

#include "app/settings/registersettings.h"
#include "app/settings/tfparamdlg.h"
#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "files/accounting/ui/registeraccounting.h"
#include "finance/invoicerecords.h"
#include "finance/ui/paymentdialogs.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/registerfinance.h"
#include "platform/secrets.h"
#include "orders/orderscontroller.h"
#include "orders/orderlistrows.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderstab.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/ui/daypicker.h"
#include "print/printparams.h"
#include "print/sheetdata.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "sync/download.h"
#include "sync/ui/registersync.h"
#include "sync/ui/applyload.h"
#include "images/ui/applyimagesdialog.h"
#include "sync/ui/tformupload.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/rawhttppeer.h"
#include "tests/sync/fakecloud.h"
#include "tests/sync/fakesmtp.h"
#include "tests/sync/signingkeys.h"
#include "sync/ui/updatewindow.h"
#include "files/orderfile.h"
#include "files/ui/registerfiles.h"
#include "sync/ui/tformmailsender.h"
#include "tests/sync/synctestutil.h"
#include "orders/textids.h"
#include "files/accounting/textids.h"
#include "tests/support/refusedinserts.h"
#include "tests/support/modalanswers.h"

#include <QAction>
#include <QAbstractItemModel>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QProgressDialog>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QUrl>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QSignalSpy>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vls::test::FakeCloud;

// Orders of the logged-in user made by another workstation, shown after the
// list's refresh button; the first one becomes current. Returns the tab.
vls::orders::ui::OrdersTab* ListOrders(vls::test::RunningMainWindow& main, const QList<int>& numbers,
                                       const QString& drawing = QString()) {
  for (int n : numbers)
    main.InsertOrder({.number = n,
                      .steps = 1,
                      .more = {{"bform", drawing.isEmpty() ? QVariant() : QVariant(drawing)}, {"spayk", 0}}});
  vls::orders::ui::OrdersTab* tab = main.orders();
  if (!tab) return nullptr;
  main.RefreshOrders();
  tab->Controller().SetCurrentRow(0);
  return tab;
}

// Waits (handling events) until `done`, at most 20 s.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

enum class Dealer { Local, Networked };

// A dealer's main window with its cloud keys and these settings, logged in as
// the chief.
bool StartDealer(vls::test::RunningMainWindow& main, const QList<std::pair<const char*, QString>>& settings,
                 Dealer dealer = Dealer::Local) {
  main.inst.writeIni(QByteArray(dealer == Dealer::Networked ? "net_dealer=1\n" : "") +
                     "cloud_test=1234567890\ncloud_logus=7654321\n");
  {
    vls::SettingsStore store(main.inst.settingsPath());
    for (const auto& [key, value] : settings) store.setValue(QString::fromLatin1(key), value);
    store.sync();
  }
  main.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
  return main.Start({vls::sync::ui::RegisterSync});
}

// A networked dealer's main window on the cloud service at `url`, logged in.
bool StartNetworked(vls::test::RunningMainWindow& main, const QString& url) {
  return StartDealer(main, {{"cloud_address", url}}, Dealer::Networked);
}

// A dealer's main window with its cloud keys that asks `cloud` for updates:
// the setup file `setupFile` among its files, its signature checked with
// `publicKey`.
bool StartAskingForUpdates(vls::test::RunningMainWindow& main, const FakeCloud& cloud, const QString& setupFile,
                           const QByteArray& publicKey) {
  main.inst.writeIni("cloud_test=1234567890\ncloud_logus=7654321\n");
  const QString host = QStringLiteral("http://127.0.0.1:%1").arg(QUrl(cloud.url()).port());
  main.inst.storeOptions({{QStringLiteral("update_address"), host + QStringLiteral("/cgi-bin/vls_db30")},
                          {QStringLiteral("setup_address"), host + QStringLiteral("/files/")},
                          {QStringLiteral("setup_file"), setupFile},
                          {QStringLiteral("update_public_key"), QString::fromLatin1(publicKey.toBase64())}});
  return main.Start({vls::sync::ui::RegisterSync});
}

// Clicks the load button and waits for the download to end.
bool Download(vls::test::RunningMainWindow& main) {
  auto* load = main.window.findChild<QToolButton*>(vls::cmd::LoadOrderFromServer.toString());
  if (!load || !load->isEnabled()) return false;
  load->click();
  auto* progress = main.window.findChild<vls::sync::ui::TFormUpLoad*>(QStringLiteral("TFormUpLoad"));
  return progress && WaitFor([progress] { return !progress->isVisible(); });
}

TEST(SyncInMainWindow, LoadButtonDownloadsUnderTheProgressWindowAndKeepsTheCurrentOrder) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartDealer(main, {{"cloud_address", cloud.url()}, {"cloud_dealer_id", QStringLiteral("77")}},
                          Dealer::Networked));
  // Who is logged in shows on the status bar.
  const auto* who = main.window.StatusBarMain->findChild<QLabel*>(QStringLiteral("LabelUser"));
  ASSERT_NE(who, nullptr);
  EXPECT_TRUE(who->isVisible());
  EXPECT_EQ(who->text(), QStringLiteral("Пользователь: chief"));

  vls::Database& db = main.db();
  const int user = main.window.Core.State.Settings.UserId;
  vls::orders::ui::OrdersTab* tab = ListOrders(main, {1, 2, 3});
  ASSERT_NE(tab, nullptr);
  vls::orders::OrdersController& orders = tab->Controller();
  ASSERT_EQ(orders.Rows().Count(), 3);
  orders.SetCurrentRow(1);
  const int current = orders.CurrentOrderId();
  ASSERT_GT(current, 0);

  // The service holds a colour and a new order of this user.
  cloud.addRow(2, 3, vls::toCp1251(u"15&'Белый'&0&16777215&0&1&"));
  cloud.addRow(
      8, 9, synctest::Payload(synctest::Order(900, user, synctest::OrderText({{0, "'77'"}, {5, "45001"}, {16, "1"}}))));

  auto* load = main.window.findChild<QToolButton*>(vls::cmd::LoadOrderFromServer.toString());
  ASSERT_NE(load, nullptr) << "the load button sits beside the order list";
  ASSERT_TRUE(load->isVisible());
  ASSERT_TRUE(load->isEnabled());
  load->click();
  auto* progress = main.window.findChild<vls::sync::ui::TFormUpLoad*>(QStringLiteral("TFormUpLoad"));
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_FALSE(load->isEnabled()) << "one download at a time";

  QElapsedTimer waited;
  waited.start();
  while (progress->isVisible() && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(main.prompt.texts().isEmpty()) << main.prompt.texts().value(0).toStdString();
  EXPECT_EQ(db.scalar(QStringLiteral("select name from mcolor where id_server=15")).toString(),
            QStringLiteral("Белый"));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zakaz where id_server=900")).toInt(), 1);
  EXPECT_EQ(orders.CurrentOrderId(), current) << "the list comes back on the order that was current";
  EXPECT_EQ(cloud.dataRequests().value(0).value(QStringLiteral("id_man_s")), QStringLiteral("77"));
  EXPECT_TRUE(load->isEnabled());
}

// A record the range checks refuse (a texture with a shrink of 7, that is
// 700 %) is not written, and the user reads how it comes again: the stamp
// moves past it, so only a correction at the service sends it once more. An
// order the service holds without its number text shows its number.
TEST(SyncInMainWindow, ARefusedRecordIsToldWithHowItComesAgainAndAnOrderShowsItsNumber) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartNetworked(main, cloud.url()));
  vls::Database& db = main.db();
  const int user = main.window.Core.State.Settings.UserId;
  cloud.addRow(3, 4, "41&'Сатин'&7&320&0&10&12&&0&1&&");
  cloud.addRow(3, 5, "42&'Мат'&0.07&320&0&10&12&&0&1&&");
  cloud.addRow(
      8, 9,
      synctest::Payload(synctest::Order(900, user, synctest::OrderText({{0, "'5001'"}, {5, "45001"}, {16, "1"}}))));
  vls::orders::ui::OrdersTab* tab = main.orders();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(Download(main));
  ASSERT_EQ(main.prompt.texts().size(), 1);
  EXPECT_TRUE(main.prompt.texts()[0].startsWith(
      QStringLiteral("Записей не принято: 1 — их значения вне пределов, которые хранит программа, и из них ничего не "
                     "записано. Сервер пришлёт эти записи снова, только когда их исправят на сервере: сообщите о них "
                     "производителю.")))
      << main.prompt.texts()[0].toStdString();
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from faktura where id_server=41")).toInt(), 0);
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from faktura where id_server=42")).toInt(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select updatefakt from sdparam")).toInt(), 5)
      << "the stamp moved past the refused record, as the note says";

  main.RefreshOrders();
  const int orderId = db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=900")).toInt();
  const int row = tab->Controller().Rows().RowOf(orderId);
  ASSERT_GE(row, 0);
  tab->Controller().SetCurrentRow(row);
  EXPECT_EQ(db.scalar(QStringLiteral("select numzak from zakaz where id_zakaz=?"), {orderId}).toInt(), 5001);
  EXPECT_EQ(tab->CardWidget()->EditNumber->text(), QStringLiteral("5001"));
  EXPECT_EQ(tab->Controller().Rows().At(row).Verszak, QStringLiteral("5001"));
}

// After login the Apply catalogue comes in step with the picture service in
// the background; an open Apply window reads it anew on the same picture.
// The buttons other subsystems placed beside the order list's tools follow
// the dealer mode: the local dealer's server buttons save and load order
// files and no 1C button shows; the networked dealer's keep their server
// commands, and the 1C button exports the order as its hint says.
TEST(SyncInMainWindow, TheListButtonsFollowTheDealerMode) {
  vls::test::RunningMainWindow main;
  QStringList ran;
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync, vls::files::accounting::ui::RegisterAccountingExports,
                          [&ran](vls::shell::ShellParts& parts) {
                            for (const vls::shell::CommandId id : {vls::cmd::SaveOrderFile, vls::cmd::LoadOrderFile})
                              parts.shell.Commands.setHandler(id, [&ran, id] { ran << id.toString(); });
                          }}));
  TFormMain& window = main.window;
  for (const vls::shell::CommandId id :
       {vls::cmd::SaveOrderToServer, vls::cmd::LoadOrderFromServer, vls::cmd::ExportOrderToolList})
    window.Commands.setHandler(id, [&ran, id] { ran << id.toString(); });
  vls::orders::ui::OrdersTab* tab = main.orders();
  ASSERT_NE(tab, nullptr);
  vls::orders::ui::TOrderListPanel* list = tab->ListWidget();
  auto button = [list](vls::shell::CommandId id) { return list->findChild<QToolButton*>(id.toString()); };
  QToolButton* saveServer = button(vls::cmd::SaveOrderToServer);
  QToolButton* loadServer = button(vls::cmd::LoadOrderFromServer);
  QToolButton* export1c = button(vls::cmd::ExportOrderToolList);
  ASSERT_NE(saveServer, nullptr);
  ASSERT_NE(loadServer, nullptr);
  ASSERT_NE(export1c, nullptr);
  EXPECT_TRUE(list->Tool_add_polotno->isVisible());

  window.State.Settings.NetDealerMode = 0;
  window.ApplyUserInterface(0, 0);
  saveServer->click();
  loadServer->click();
  EXPECT_EQ(ran, (QStringList{vls::cmd::SaveOrderFile.toString(), vls::cmd::LoadOrderFile.toString()}));
  EXPECT_EQ(saveServer->toolTip(), QStringLiteral("Сохранить заказ в файл"));
  EXPECT_FALSE(export1c->isVisible());

  ran.clear();
  window.State.Settings.NetDealerMode = 1;
  window.ApplyUserInterface(1, 0);
  saveServer->click();
  loadServer->click();
  export1c->click();
  EXPECT_EQ(ran, (QStringList{vls::cmd::SaveOrderToServer.toString(), vls::cmd::LoadOrderFromServer.toString(),
                              vls::cmd::ExportOrderToolList.toString()}));
  EXPECT_EQ(saveServer->toolTip(), window.text(vls::txt::UploadDataServer));
  EXPECT_TRUE(export1c->isVisible());
  EXPECT_EQ(export1c->toolTip(), window.text(vls::txt::Export1C));
  EXPECT_TRUE(list->Tool_add_polotno->isVisible());
}

TEST(SyncInMainWindow, AfterLoginTheApplyCatalogueFollowsThePictureService) {
  FakeCloud cloud;
  cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x2&0&"; };
  cloud.applyDataReply = [](const FakeCloud::Form& form) {
    if (form.value(QStringLiteral("applyup")) != QStringLiteral("0")) return synctest::CheckRecord();
    return synctest::Record(17, {"11", "0", "1", "'d'", "'Rose'", "0", "1", "0"}, "g1") +
           synctest::Record(17, {"13", "0", "1", "'d'", "'Acacia'", "0", "1", "0"}, "g2") +
           synctest::Summary(17, 2, 2) + synctest::CheckRecord();
  };
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartDealer(main, {{"apply_address", cloud.url()}}));
  vls::Database& db = main.db();
  db.exec(QStringLiteral("insert into applyimage (id_server,filname,status,canupdate) values (11,'Bud',0,0)"));
  db.exec(QStringLiteral("insert into applyimage (id_server,filname,status,canupdate) values (12,'Aster',0,0)"));

  vls::images::ui::TFormApplyImages window(db, main.window.Core.State.TextTable, main.prompt, &main.window);
  window.show();
  ASSERT_TRUE(window.LocateServer(12));
  const int current = window.Current()->id_image;

  auto* apply = main.window.findChild<vls::sync::ui::ApplyLoad*>(QStringLiteral("SyncApplyLoad"));
  ASSERT_NE(apply, nullptr);
  EXPECT_TRUE(apply->TimerApply.isActive()) << "the login arms the apply timer";
  QSignalSpy finished(apply, &vls::sync::ui::ApplyLoad::finished);
  apply->TimerApply.start(0);
  ASSERT_TRUE(finished.wait(20000));
  // The window follows the written catalogue at the next turn of the event loop.
  QCoreApplication::processEvents();
  EXPECT_FALSE(apply->TimerApply.isActive()) << "once per login";
  EXPECT_EQ(cloud.applyDataRequests().size(), 1);
  EXPECT_EQ(db.scalar(QStringLiteral("select filname from applyimage where id_server=11")).toString(),
            QStringLiteral("Rose"));
  ASSERT_EQ(window.Rows().size(), 3u) << "the open window shows the new picture";
  EXPECT_EQ(window.Rows()[0].filname, QStringLiteral("Acacia"));
  ASSERT_TRUE(window.Current());
  EXPECT_EQ(window.Current()->id_image, current) << "the picture that was current is current again";
}

TEST(SyncInMainWindow, WithoutThePictureServiceAddressTheApplyTimerAsksNothing) {
  FakeCloud cloud;
  cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x2&0&"; };
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartDealer(main, {{"cloud_address", cloud.url()}}));
  auto* apply = main.window.findChild<vls::sync::ui::ApplyLoad*>(QStringLiteral("SyncApplyLoad"));
  ASSERT_NE(apply, nullptr);
  apply->TimerApply.start(0);
  QElapsedTimer waited;
  waited.start();
  while (apply->TimerApply.isActive() && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(apply->TimerApply.isActive());
  EXPECT_FALSE(apply->running());
  EXPECT_EQ(cloud.requestsSeen(), 0);
}

TEST(SyncInMainWindow, TheCloudPageOfTheSettingsKeepsTheAccountWithItsPasswordInTheProtectedStore) {
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(main.Start({vls::settings::RegisterSettings, vls::sync::ui::RegisterSync}));
  ASSERT_TRUE(vls::test::WhileShown<vls::settings::TFparamDlg>(
      [&] { main.window.MainMenuBar()->findChild<QAction*>(vls::cmd::Settings.toString())->trigger(); },
      [&](vls::settings::TFparamDlg& dialog) {
        QWidget* page = dialog.findChild<QWidget*>(QStringLiteral("TabCloud"));
        ASSERT_NE(page, nullptr);
        dialog.PageControlSettings->setCurrentWidget(page);
        EXPECT_EQ(dialog.PageControlSettings->tabText(dialog.PageControlSettings->indexOf(page)),
                  QStringLiteral("Облачный сервис"));
        auto edit = [page](const char* name) { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); };
        vls::test::Type(edit("EditCloudAddress"), QStringLiteral("https://cloud.example/cgi-bin/vls"));
        vls::test::Type(edit("EditCloudLogin"), QStringLiteral("dealer"));
        vls::test::Type(edit("EditCloudPassword"), QStringLiteral("a&b=c+d"));
        vls::test::Type(edit("EditCloudDealerId"), QStringLiteral("77"));
        vls::test::Type(edit("EditRepCode"), QStringLiteral("5"));
        // The certificate is chosen in the program's own file dialog.
        main.prompt.answerPath(FakeCloud::caFile());
        page->findChild<QPushButton*>(QStringLiteral("ButtonCloudCaFile"))->click();
        EXPECT_EQ(edit("EditCloudCaFile")->text(), FakeCloud::caFile());
        dialog.OKBtn->click();
      }));
  vls::SettingsStore store(main.inst.settingsPath());
  EXPECT_EQ(store.text(QStringLiteral("cloud_address")), QStringLiteral("https://cloud.example/cgi-bin/vls"));
  EXPECT_EQ(store.text(QStringLiteral("user_log")), QStringLiteral("dealer"));
  EXPECT_EQ(store.text(QStringLiteral("cloud_dealer_id")), QStringLiteral("77"));
  EXPECT_EQ(store.text(QStringLiteral("cloud_ca_file")), FakeCloud::caFile());
  ASSERT_FALSE(main.prompt.asked().isEmpty());
  EXPECT_EQ(main.prompt.asked()[0].kind, vls::ScriptedPrompt::Kind::OpenFile);
  EXPECT_EQ(main.prompt.asked()[0].file.filter, QStringLiteral("Сертификат центра (CA)|*.pem;*.crt"));
  EXPECT_FALSE(store.contains(QStringLiteral("cloud_pass"))) << "no password in the options file";
  EXPECT_EQ(vls::FileSecretStore(main.inst.secretsPath()).read(QStringLiteral("cloud_pass")),
            QStringLiteral("a&b=c+d"));
  EXPECT_EQ(main.window.Core.ADOConnection->scalar(QStringLiteral("select repcode from regpar")).toInt(), 5);
}

// Runs `act` on the mail window once it shows (the command opens it modally).
bool WithMailWindow(vls::shell::CommandRegistry& commands,
                    const std::function<void(vls::sync::ui::TFormMailSender&)>& act) {
  bool ran = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* w = qobject_cast<vls::sync::ui::TFormMailSender*>(QApplication::activeModalWidget());
    if (!w || ran) return;
    ran = true;
    poll.stop();
    act(*w);
    if (w->isVisible()) w->reject();
  });
  poll.start();
  commands.trigger(vls::cmd::MailOrder);
  return ran;
}

TEST(SyncInMainWindow, TheOrderListMailsTheCurrentOrderFileWithTheRememberedSettings) {
  vls::test::FakeSmtp smtp;
  vls::test::RunningMainWindow main;
  {
    vls::SettingsStore store(main.inst.settingsPath());
    store.setValue(QStringLiteral("emailserver"), QStringLiteral("127.0.0.1"));
    store.setValue(QStringLiteral("emailport"), QString::number(smtp.port()));
    store.setValue(QStringLiteral("emaillogin"), QStringLiteral("dealer"));
    store.setValue(QStringLiteral("emailpass"), QStringLiteral("Secret-9"));  // as an earlier version kept it
    store.setValue(QStringLiteral("email_ca_file"), FakeCloud::caFile());
    store.sync();
  }
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync, vls::files::ui::RegisterOrderFileCommands}));
  vls::Database& db = main.db();
  vls::orders::ui::OrdersTab* tab = ListOrders(main, {125});
  ASSERT_NE(tab, nullptr);
  db.exec(QStringLiteral("update zakaz set name=?,nik=?"), {QStringLiteral("Петрова Анна"), QStringLiteral("Кузя")});
  main.RefreshOrders();
  tab->Controller().SetCurrentRow(0);
  const int orderId = tab->Controller().CurrentOrderId();
  const QString number = tab->Controller().Rows().At(0).Verszak;
  // The name "Сохранить заказ в файл" proposes (cancelled here).
  main.prompt.answerPath(std::nullopt);
  main.window.menuBar()->findChild<QAction*>(vls::cmd::SaveOrderFile.toString())->trigger();
  ASSERT_FALSE(main.prompt.asked().isEmpty());
  const QString proposed = main.prompt.asked().last().file.fileName;
  EXPECT_EQ(proposed, QStringLiteral("Кузя-125.vlq"));
  const QAction* popupMail = tab->ListWidget()->PopupMenuGrid->findChild<QAction*>(vls::cmd::MailOrder.toString());
  ASSERT_NE(popupMail, nullptr);
  // The menu names the window it opens.
  EXPECT_EQ(popupMail->text(), QStringLiteral("Отправить email с заказом"));

  // Cancel sends nothing.
  ASSERT_TRUE(WithMailWindow(main.window.Commands, [&](vls::sync::ui::TFormMailSender& w) {
    EXPECT_EQ(w.windowTitle(), popupMail->text());
    w.ButtonCancel->click();
  }));
  EXPECT_EQ(smtp.received().sessions, 0);

  ASSERT_TRUE(WithMailWindow(main.window.Commands, [&](vls::sync::ui::TFormMailSender& w) {
    EXPECT_EQ(w.EditEmailTheme->text(), QStringLiteral("Заказ ") + number);
    EXPECT_EQ(w.EmailServerPass->text(), QStringLiteral("Secret-9"));
    vls::test::Type(w.EditEmailTo, QStringLiteral("client@example.ru"));
    vls::test::Type(w.EditUserMail, QStringLiteral("dealer@example.ru"));
    vls::test::Type(w.EditUserName, QStringLiteral("Дилер"));
    // The first events handled after the click are those of the wait for the
    // server: the progress window is up by then.
    QString shown;
    QTimer::singleShot(0, [&shown] {
      for (auto* info : QApplication::topLevelWidgets())
        if (info->objectName() == QLatin1String("FormInfo") && info->isVisible())
          shown = static_cast<QProgressDialog*>(info)->labelText();
    });
    w.ButtonSend->click();
    EXPECT_EQ(shown, QStringLiteral("Отправка email"));
  }));
  for (auto* info : QApplication::topLevelWidgets())
    EXPECT_FALSE(info->objectName() == QLatin1String("FormInfo") && info->isVisible());
  EXPECT_EQ(main.prompt.texts(), QStringList{QStringLiteral("Письмо с заказом отправлено: client@example.ru")})
      << "a sent mail says so";
  const vls::test::FakeSmtp::Received got = smtp.received();
  EXPECT_EQ(got.password, QStringLiteral("Secret-9"));
  EXPECT_FALSE(got.loginInTheClear);
  EXPECT_TRUE(got.message.contains("Subject: " + vls::sync::EncodedWords(QStringLiteral("Заказ ") + number)));
  const QByteArray orderText = vls::files::OrderFileWriter(db, {}).OrderText(orderId, QStringLiteral("0"));
  EXPECT_FALSE(orderText.isEmpty());
  EXPECT_TRUE(got.message.contains(orderText.toBase64().left(76))) << "the attachment keeps the order file's bytes";
  // Named as "Сохранить заказ в файл" proposes the file.
  EXPECT_EQ(number, QStringLiteral("125"));
  EXPECT_TRUE(got.message.contains("filename=\"" + vls::sync::EncodedWords(proposed) + "\""))
      << got.message.toStdString();

  const QString copy = QDir(main.inst.dataFolder()).filePath(QStringLiteral("test.eml"));
  QFile eml(copy);
  ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
  EXPECT_EQ(eml.readAll(), got.message);
  EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  EXPECT_FALSE(got.message.contains("Secret-9"));
  vls::SettingsStore store(main.inst.settingsPath());
  EXPECT_FALSE(store.contains(QStringLiteral("emailpass"))) << "the password moved into the protected store";
  EXPECT_EQ(vls::FileSecretStore(main.inst.secretsPath()).read(QStringLiteral("emailpass")),
            QStringLiteral("Secret-9"));

  // The next opening shows the settings of the last send.
  ASSERT_TRUE(WithMailWindow(main.window.Commands, [&](vls::sync::ui::TFormMailSender& w) {
    EXPECT_EQ(w.EditEmailTo->text(), QStringLiteral("client@example.ru"));
    EXPECT_EQ(w.EditUserMail->text(), QStringLiteral("dealer@example.ru"));
    EXPECT_EQ(w.EditUserName->text(), QStringLiteral("Дилер"));
    EXPECT_EQ(w.EmailServerPort->text(), QString::number(smtp.port()));
    EXPECT_EQ(w.EmailServerPass->text(), QStringLiteral("Secret-9"));
    // A recipient with a line break is refused and nothing is sent.
    w.EditEmailTo->setText(QStringLiteral("a@b.ru\r\nBcc: x@y.ru"));
    EXPECT_FALSE(w.ButtonSendClick());
  }));
  EXPECT_EQ(smtp.received().sessions, 1);
}

TEST(SyncInMainWindow, TheUpdateCheckOffersANewerVersionWhoseVerifiedSetupIsShownNeverStarted) {
  FakeCloud cloud;
  const vls::test::SigningKeys maker;
  const QByteArray setup = QByteArray(5000, 'S');
  cloud.putFile(QStringLiteral("Setup.bin"), setup);
  cloud.putFile(QStringLiteral("Setup.bin.sig"), maker.sign(setup));
  int offered = 22;
  cloud.updateReply = [&](const FakeCloud::Form&) {
    return "1234567890&" + QByteArray::number(offered) + "&" + vls::test::Md5Hex(setup).toLower().toLatin1() +
           "&Faster cutting&";
  };
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartAskingForUpdates(main, cloud, QStringLiteral("Setup.bin"), maker.publicKey));
  auto wait = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  };

  auto progress = [&main] { return main.window.findChild<QProgressDialog*>(QStringLiteral("FormInfo")); };
  main.window.MainMenuBar()->findChild<QAction*>(vls::cmd::CheckUpdates.toString())->trigger();
  ASSERT_NE(progress(), nullptr) << "a check from the menu shows that it is under way";
  EXPECT_TRUE(progress()->isVisible());
  EXPECT_EQ(progress()->labelText(), QStringLiteral("Проверка обновлений"));
  EXPECT_EQ(progress()->windowTitle(), QStringLiteral("Проверка обновлений"));
  vls::sync::ui::TFormDownLoadUpdate* offer = nullptr;
  ASSERT_TRUE(wait([&] {
    offer = main.window.findChild<vls::sync::ui::TFormDownLoadUpdate*>(QStringLiteral("TFormDownLoadUpdate"));
    return offer && offer->isVisible();
  }));
  EXPECT_FALSE(progress()->isVisible()) << "the offer replaces the progress window";
  EXPECT_EQ(cloud.updateRequests().value(0).value(QStringLiteral("vers")), QStringLiteral("21"));
  EXPECT_EQ(offer->ButtonDownload->text(), QStringLiteral("Загрузить"));
  EXPECT_FALSE(offer->ButtonCancel->isVisible());
  EXPECT_EQ(offer->MemoNotes->toPlainText(), QStringLiteral("Faster cutting"));
  QList<QUrl> opened;
  offer->OpenLocation = [&opened](const QUrl& url) {
    opened << url;
    return true;
  };
  offer->ButtonDownload->click();
  ASSERT_TRUE(offer->Downloaded()) << main.prompt.texts().value(0).toStdString();
  EXPECT_EQ(offer->ButtonDownload->text(), QStringLiteral("Обновить"));
  EXPECT_EQ(offer->SavedPath(), QDir(main.inst.dataFolder()).filePath(QStringLiteral("update/Setup.bin")));
  EXPECT_EQ(QFileInfo(QDir(main.inst.dataFolder()).filePath(QStringLiteral("update"))).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
            QFileDevice::Permissions())
      << "the update folder is as private as the data folder";
  EXPECT_TRUE(opened.isEmpty());
  main.prompt.answer(vls::PromptAnswer::Yes);
  offer->ButtonDownload->click();
  EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(QDir(main.inst.dataFolder()).filePath(QStringLiteral("update")))}))
      << "the folder is shown; nothing is started";

  // A version that is not newer: a menu check says so.
  offered = 21;
  const qsizetype told = main.prompt.texts().size();
  main.window.MainMenuBar()->findChild<QAction*>(vls::cmd::CheckUpdates.toString())->trigger();
  EXPECT_TRUE(progress()->isVisible());
  ASSERT_TRUE(wait([&] { return main.prompt.texts().size() > told; }));
  EXPECT_EQ(main.prompt.texts().last(), QStringLiteral("Обновления не найдены"));
  EXPECT_FALSE(progress()->isVisible());
}

// With no update service set up there is nobody to ask: the command is off
// instead of answering that there is no update.
TEST(SyncInMainWindow, TheUpdateCheckIsOffWithoutTheUpdateServiceAddress) {
  vls::test::RunningMainWindow main;
  main.inst.writeIni("cloud_test=1234567890\ncloud_logus=7654321\n");
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync}));
  EXPECT_FALSE(main.window.Commands.isEnabled(vls::cmd::CheckUpdates));
  main.window.Core.Store->setValue(QStringLiteral("update_address"),
                                   QStringLiteral("https://updates.example.com/cgi-bin/vls_db30"));
  EXPECT_TRUE(main.window.Commands.isEnabled(vls::cmd::CheckUpdates));
}

// The program's end waited for the update check, which waited for a server
// that sends a byte now and then (never slow enough for the stall limit).
TEST(SyncInMainWindow, TheEndOfTheProgramStopsAnUpdateCheckThatATrickledReplyHoldsUp) {
  vls::test::RawHttpPeer peer(vls::test::RawHttpPeer::trickle(
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n1234567890&"));
  ASSERT_GT(peer.port(), 0);
  auto main = std::make_unique<vls::test::RunningMainWindow>();
  main->inst.writeIni("cloud_test=1234567890\ncloud_logus=7654321\n");
  {
    vls::SettingsStore store(main->inst.settingsPath());
    store.setValue(QStringLiteral("update_address"), peer.url(QStringLiteral("/cgi-bin/vls_db30")));
    store.sync();
  }
  ASSERT_TRUE(main->Start({vls::sync::ui::RegisterSync}));
  main->window.MainMenuBar()->findChild<QAction*>(vls::cmd::CheckUpdates.toString())->trigger();
  QElapsedTimer waited;
  waited.start();
  while (peer.requests() == 0 && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(peer.requests(), 1) << "the check is under way";
  QElapsedTimer closing;
  closing.start();
  main.reset();
  EXPECT_LT(closing.elapsed(), 5000) << "the window went without waiting for the server";
}

// A service slow to answer need not be waited for: the check's window has
// "Отмена", which stops the check; nothing is told afterwards.
TEST(SyncInMainWindow, TheUpdateCheckWindowCancelsACheckThatWaitsForTheServer) {
  vls::test::RawHttpPeer peer(vls::test::RawHttpPeer::trickle(
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n1234567890&"));
  ASSERT_GT(peer.port(), 0);
  vls::test::RunningMainWindow main;
  main.inst.writeIni("cloud_test=1234567890\ncloud_logus=7654321\n");
  {
    vls::SettingsStore store(main.inst.settingsPath());
    store.setValue(QStringLiteral("update_address"), peer.url(QStringLiteral("/cgi-bin/vls_db30")));
    store.sync();
  }
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync}));
  main.window.MainMenuBar()->findChild<QAction*>(vls::cmd::CheckUpdates.toString())->trigger();
  auto* progress = main.window.findChild<QProgressDialog*>(QStringLiteral("FormInfo"));
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(progress->isVisible());
  QPushButton* cancel = nullptr;
  for (QPushButton* b : progress->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Отмена")) cancel = b;
  ASSERT_NE(cancel, nullptr) << "the check's window offers Cancel";
  ASSERT_TRUE(WaitFor([&] { return peer.requests() == 1; })) << "the check is under way";
  cancel->click();
  EXPECT_FALSE(progress->isVisible());
  const qsizetype told = main.prompt.texts().size();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(main.prompt.texts().size(), told) << "a cancelled check tells nothing";
  EXPECT_FALSE(progress->isVisible());
}

// Without its address the publication names the setting that is missing
// and where it is set, not a failed connection; nothing is sent.
TEST(SyncInMainWindow, ThePublicationWithoutItsAddressNamesTheMissingSetting) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  main.inst.writeIni("cloud_test=1234567890\ncloud_logus=7654321\n");
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync}));
  QAction* android = main.window.MainMenuBar()->findChild<QAction*>(vls::cmd::PublishCatalogue.toString());
  ASSERT_NE(android, nullptr);
  ASSERT_TRUE(android->isEnabled());
  android->trigger();
  EXPECT_EQ(main.prompt.texts(),
            QStringList{QStringLiteral("Каталог для Android не отправлен: не задан параметр «Адрес публикации "
                                       "каталога». Укажите его в настройках программы на странице «Облачный сервис» "
                                       "и повторите.")});
  EXPECT_TRUE(cloud.publicationRequests().isEmpty());
}

TEST(SyncInMainWindow, TheDatabaseMenuPublishesTheCatalogueForTheMobileApplication) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  main.inst.writeIni("cloud_test=1234567890\ncloud_logus=7654321\n");
  {
    vls::SettingsStore store(main.inst.settingsPath());
    store.setValue(QStringLiteral("publication_address"),
                   QStringLiteral("http://127.0.0.1:%1/cgi-bin/vls_db27").arg(QUrl(cloud.url()).port()));
    store.setValue(QStringLiteral("publication_user"), QStringLiteral("dealerusr"));
    store.sync();
  }
  ASSERT_TRUE(
      vls::FileSecretStore(main.inst.secretsPath()).write(QStringLiteral("publication_pass"), QStringLiteral("p&ss")));
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync}));
  main.window.Core.ADOConnection->exec(
      QStringLiteral("insert into mcolor (id_server, name, status) values (15, 'A;B', 0)"));
  QAction* android = main.window.MainMenuBar()->findChild<QAction*>(vls::cmd::PublishCatalogue.toString());
  ASSERT_NE(android, nullptr);
  ASSERT_TRUE(android->isEnabled());
  android->trigger();
  ASSERT_EQ(cloud.publicationRequests().size(), 1);
  const FakeCloud::Form sent = cloud.publicationRequests().value(0);
  EXPECT_TRUE(sent.value(QStringLiteral("data")).startsWith(QStringLiteral("2;15;A,B;0;<br>;9;")));
  EXPECT_EQ(sent.value(QStringLiteral("userpass")), QStringLiteral("p&ss"));
  EXPECT_EQ(main.prompt.texts().value(0), QStringLiteral("База записана!\nСимвол «;» в тексте заменён на «,»: 1"));
  cloud.publicationReply = [](const FakeCloud::Form&) { return QByteArray("OK"); };
  android->trigger();
  EXPECT_EQ(main.prompt.texts().value(1).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Ошибка записи!"));
}

TEST(SyncInMainWindow, TheSaveButtonSendsTheCurrentOrderWhichComesBackLive) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartNetworked(main, cloud.url()));
  vls::Database& db = main.db();
  vls::orders::ui::OrdersTab* tab = ListOrders(main, {7}, QStringLiteral("Last;1"));
  ASSERT_NE(tab, nullptr);
  const int orderId = tab->Controller().CurrentOrderId();
  auto* save = main.window.findChild<QToolButton*>(vls::cmd::SaveOrderToServer.toString());
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(save->isEnabled());

  // Without a replication code nothing is queued and the user is told which setting to fill.
  save->click();
  EXPECT_EQ(main.prompt.texts().value(0),
            QStringLiteral("Не задан код репликации базы: укажите его в настройках, страница «Облачный сервис»"));
  EXPECT_EQ(db.scalar(QStringLiteral("select status from zakaz where id_zakaz=?"), {orderId}).toInt(), 0);
  EXPECT_TRUE(cloud.uploads().isEmpty());

  db.exec(QStringLiteral("delete from regpar"));
  db.exec(QStringLiteral("insert into regpar (repcode) values (5)"));
  save->click();
  ASSERT_EQ(cloud.uploads().size(), 1);
  EXPECT_EQ(cloud.uploads()[0].fields.value(0), QString::number(orderId));
  EXPECT_EQ(db.scalar(QStringLiteral("select status from zakaz where id_zakaz=?"), {orderId}).toInt(), 0);
  EXPECT_EQ(db.scalar(QStringLiteral("select id_server from zakaz where id_zakaz=?"), {orderId}).toInt(), 900);
  EXPECT_EQ(db.scalar(QStringLiteral("select repcode from zakaz where id_zakaz=?"), {orderId}).toInt(), 5);
  EXPECT_EQ(tab->Controller().CurrentOrderId(), orderId);
  EXPECT_TRUE(save->isEnabled());
}

// An invoice paid on the payments tab, then the save button: the service
// numbers the order, the invoice and the payment with its settlement. The
// payment deleted afterwards on the payments tab takes its settlement with it
// and the invoice is unpaid again, its whole sum to pay.
TEST(SyncInMainWindow, APaymentNumberedByTheServiceIsUndoneOnThePaymentsTab) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  main.inst.writeIni("net_dealer=1\ncloud_test=1234567890\ncloud_logus=7654321\n");
  {
    vls::SettingsStore store(main.inst.settingsPath());
    store.setValue(QStringLiteral("cloud_address"), cloud.url());
    store.sync();
  }
  main.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync, vls::finance::ui::RegisterFinanceTabs}));
  vls::Database& db = main.db();
  db.exec(QStringLiteral("delete from regpar"));
  db.exec(QStringLiteral("insert into regpar (repcode) values (5)"));
  db.exec(
      QStringLiteral("insert into client (id_server, nik, company, status, typeclient, saldo) "
                     "values (30, 'Иванов', 'ООО Свет', 0, 0, 0)"));
  vls::orders::ui::OrdersTab* tab = ListOrders(main, {7}, QStringLiteral("Last;1"));
  ASSERT_NE(tab, nullptr);
  const int orderId = tab->Controller().CurrentOrderId();

  // The invoice of 100 and a payment of 150 as the tabs make them.
  vls::finance::FinanceSession session;
  session.userId = main.window.Core.State.Settings.UserId;
  vls::finance::InvoiceRecords records(db, session);
  const int invoice = records.NewInvoice(QDate::currentDate());
  records.ChangeClient(invoice, 30);
  records.Accept(invoice, {QStringLiteral("12"), QDateTime(QDate::currentDate(), QTime()), false, {}, 100});
  main.window.PageControlMain->setCurrentWidget(main.window.TabPayment);
  vls::finance::ui::PaymentsTab* payments = vls::finance::ui::FindPaymentsTab(&main.window);
  ASSERT_NE(payments, nullptr);
  payments->LoadClients(30);
  ASSERT_EQ(payments->Invoices().recordCount(), 1);
  payments->ToggleInvoice(0);
  payments->ExecDialog = [](QDialog& dialog) {
    auto& d = static_cast<vls::finance::ui::TInsertComp11&>(dialog);
    d.Combofopl->setCurrentIndex(0);
    d.Combofopl->activated(0);
    d.Editallprice->setText(QStringLiteral("150"));
    return true;
  };
  main.prompt.answer(vls::PromptAnswer::Yes);  // "Оплата превышает сумму счета"
  payments->ButtonPay->click();
  const int incoming = db.scalar(QStringLiteral("select id_index from opldata where typeopl=1")).toInt();
  const int settlement = db.scalar(QStringLiteral("select id_index from opldata where typeopl=0")).toInt();
  ASSERT_GT(settlement, 0);
  ASSERT_EQ(db.scalar(QStringLiteral("select stateopl from schetdata where id_index=?"), {invoice}).toInt(), 1);

  const QByteArray c = FakeCloud::Check;
  auto record = [&](int code, int local, int server, const QByteArray& tail = {}) {
    return c + "&" + QByteArray::number(code) + "&" + QByteArray::number(local) + "&" + QByteArray::number(server) +
           tail + "&*";
  };
  cloud.uploadReply = [&](const FakeCloud::Form&) {
    return record(1, orderId, 900, "&x&1&0") + record(3, invoice, 800) + record(4, incoming, 700) +
           record(4, settlement, 701);
  };
  main.window.PageControlMain->setCurrentWidget(main.window.TabInput);
  tab->Controller().SetCurrentRow(0);
  auto* save = main.window.findChild<QToolButton*>(vls::cmd::SaveOrderToServer.toString());
  ASSERT_NE(save, nullptr);
  save->click();
  ASSERT_TRUE(WaitFor([&] {
    return db.scalar(QStringLiteral("select id_server from opldata where id_index=?"), {incoming}).toInt() == 700;
  }));

  main.window.PageControlMain->setCurrentWidget(main.window.TabPayment);
  payments->LoadClients(30);
  EXPECT_DOUBLE_EQ(payments->Figures().rest, 50);
  ASSERT_EQ(payments->GridIncoming->rowCount(), 1);
  payments->GridIncoming->setCurrentCell(0, 0);
  main.prompt.answer(vls::PromptAnswer::Yes);  // "Удалить?"
  payments->ButtonDeleteIncoming->click();
  EXPECT_EQ(payments->GridOutgoing->rowCount(), 0);
  ASSERT_EQ(payments->Invoices().recordCount(), 1);
  EXPECT_EQ(payments->GridInvoices->item(0, 6)->text(), main.window.Core.text(vls::txt::Unpaid));
  EXPECT_DOUBLE_EQ(payments->Invoices().valueAt(0, "ost_sol").toDouble(), 100);
  EXPECT_DOUBLE_EQ(payments->Figures().balance, -100);
}

// "Сохранить заказы на сервере" ends with what the service took, what it did
// not and why: with the service answering 500 or not there at all the order
// stays queued and the user reads why; an order without a drawing is named.
TEST(SyncInMainWindow, TheSaveButtonTellsWhatWasSentWhatWasNotAndWhy) {
  QString downUrl;
  {
    FakeCloud gone;
    downUrl = gone.url();
  }  // nobody answers there any more
  const QString notDrawn = QStringLiteral("Не отправлены, у заказа нет чертежа: 8");
  const QString queued = QStringLiteral(
      "Не отправленные заказы остались в очереди и будут отправлены при следующем сохранении на сервере.");
  struct Case {
    const char* what;
    int status;
    bool down;
    QString told;
    QString reply;  // the service's own answer instead of records (sent in Windows-1251)
  } cases[] = {
      {"the service takes it", 0, false, QStringLiteral("Приняты сервером: 7\n") + notDrawn + "\n" + queued, {}},
      {"the service answers 500",
       500,
       false,
       notDrawn + QStringLiteral("\nНе отправлены (сервер ответил ошибкой 500): 7\n") + queued,
       {}},
      {"the service is down",
       0,
       true,
       notDrawn +
           QStringLiteral("\nНе отправлены (нет связи с сервером — проверьте подключение к сети и адрес сервиса на "
                          "странице «Облачный сервис»): 7\n") +
           queued,
       {}},
      {"the service answers in words", 0, false,
       notDrawn + QStringLiteral("\nНе приняты сервером: 7. Сервер ответил: «Ошибка сохранения: неверный пароль»\n") +
           queued,
       QStringLiteral("Ошибка сохранения: неверный пароль")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeCloud cloud;
    cloud.failUploadStatus = c.status;
    if (!c.reply.isEmpty())
      cloud.uploadReply = [reply = vls::toCp1251(c.reply)](const FakeCloud::Form&) { return reply; };
    vls::test::RunningMainWindow main;
    ASSERT_TRUE(StartNetworked(main, c.down ? downUrl : cloud.url()));
    vls::Database& db = main.db();
    db.exec(QStringLiteral("delete from regpar"));
    db.exec(QStringLiteral("insert into regpar (repcode) values (5)"));
    // An order queued before, whose drawing was never made.
    const qint64 waiting = main.InsertOrder({.number = 8,
                                             .status = 7,
                                             .bform = QStringLiteral("Form1(1,2);"),
                                             .steps = 1,
                                             .more = {{"repcode", 5}, {"spayk", 0}}});
    db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz where id_zakaz=?"), {waiting});
    vls::orders::ui::OrdersTab* tab = ListOrders(main, {7}, QStringLiteral("Last;1"));
    ASSERT_NE(tab, nullptr);
    const int orderId = int(db.scalar(QStringLiteral("select id_zakaz from zakaz where numzak=7")).toLongLong());
    const int row = tab->Controller().Rows().RowOf(orderId);
    ASSERT_GE(row, 0);
    tab->Controller().SetCurrentRow(row);
    auto* save = main.window.findChild<QToolButton*>(vls::cmd::SaveOrderToServer.toString());
    ASSERT_NE(save, nullptr);
    save->click();
    EXPECT_TRUE(WaitFor([&] { return !main.prompt.texts().isEmpty(); }));
    EXPECT_EQ(main.prompt.texts(), QStringList{c.told});
    EXPECT_EQ(db.scalar(QStringLiteral("select status from zakaz where id_zakaz=?"), {orderId}).toInt(),
              c.status == 0 && !c.down && c.reply.isEmpty() ? 0 : 7);
    EXPECT_EQ(db.scalar(QStringLiteral("select status from zakaz where id_zakaz=?"), {waiting}).toInt(), 7);
  }
}

// The queue's orders take their replication code before the upload in one
// action of the order model: when the database refuses it, the user is told
// which command was not saved, nothing is sent and the program goes on.
TEST(SyncInMainWindow, ARefusedStampOfTheQueueIsToldAndNothingIsSent) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartNetworked(main, cloud.url()));
  vls::Database& db = main.db();
  db.exec(QStringLiteral("delete from regpar"));
  db.exec(QStringLiteral("insert into regpar (repcode) values (5)"));
  // An order queued before without a replication code: the stamp writes it.
  const qint64 waiting = main.InsertOrder({.number = 8, .status = 7, .bform = QStringLiteral("Last;1")});
  db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz where id_zakaz=?"), {waiting});
  db.exec(QStringLiteral("create trigger refuse_stamp before update of repcode on zakaz when old.id_zakaz = %1 "
                         "begin select raise(abort, 'the stamp is refused'); end")
              .arg(waiting));
  vls::orders::ui::OrdersTab* tab = ListOrders(main, {7}, QStringLiteral("Last;1"));
  ASSERT_NE(tab, nullptr);
  const int orderId = int(db.scalar(QStringLiteral("select id_zakaz from zakaz where numzak=7")).toLongLong());
  const int row = tab->Controller().Rows().RowOf(orderId);
  ASSERT_GE(row, 0);
  tab->Controller().SetCurrentRow(row);
  auto* save = main.window.findChild<QToolButton*>(vls::cmd::SaveOrderToServer.toString());
  ASSERT_NE(save, nullptr);

  save->click();
  ASSERT_EQ(main.prompt.texts().size(), 1);
  EXPECT_TRUE(main.prompt.texts()[0].contains(main.window.Core.text(vls::txt::UploadDataServer)))
      << main.prompt.texts()[0].toStdString();
  EXPECT_TRUE(cloud.uploads().isEmpty());
  EXPECT_EQ(db.scalar(QStringLiteral("select coalesce(repcode,0) from zakaz where id_zakaz=?"), {waiting}).toInt(), 0);
  EXPECT_EQ(tab->Controller().CurrentOrderId(), orderId);
  EXPECT_TRUE(save->isEnabled());
}

// A client downloaded from the service is offered by "Новый заказ" →
// "Клиент из базы" at once, and an order made for it is numbered from 1; a
// client changed here takes the service's copy without a word, as no upload
// would ever send the change.
TEST(SyncInMainWindow, ADownloadedClientIsOfferedForANewOrderAtOnce) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartNetworked(main, cloud.url()));
  vls::Database& db = main.db();
  const int group = main.window.Core.State.UserGroup;
  db.exec(QStringLiteral("insert into client (id_server, nik, canupdate, status, id_group, typeclient) "
                         "values (41, 'Мой', 1, 0, ?, 0)"),
          {group});
  cloud.addRow(7, 1, synctest::Cp1251Payload(synctest::Client(40, "'Петрова'", group, "", {{7, "'Петрова Анна'"}})));
  cloud.addRow(7, 2, synctest::Cp1251Payload(synctest::Client(41, "'Чужой'", group, "")));
  vls::orders::ui::OrdersTab* tab = main.orders();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(Download(main));
  EXPECT_TRUE(main.prompt.texts().isEmpty()) << main.prompt.texts().join(u'\n').toStdString();
  EXPECT_EQ(db.scalar(QStringLiteral("select nik from client where id_server=41")).toString(), QStringLiteral("Чужой"));

  QString offered;
  vls::test::WhenShown<vls::orders::ui::TInsertZakazDlg1>([&](vls::orders::ui::TInsertZakazDlg1* dlg) {
    dlg->PageControlClient->setCurrentWidget(dlg->TabSheetClientBase);
    QAbstractItemModel* list = dlg->GridClients->model();
    for (int r = 0; r < list->rowCount(); ++r) {
      const QString nick = list->index(r, 2).data().toString();  // name, company, nick
      if (nick != QStringLiteral("Петрова")) continue;
      offered = nick;
      dlg->GridClients->selectRow(r);
    }
    dlg->accept();
  });
  tab->NewOrder();
  ASSERT_EQ(offered, QStringLiteral("Петрова")) << "the client downloaded a moment ago is in the list";
  // The networked dealer's orders are the dealer's own at the service; the
  // chosen client comes into the order's columns.
  const vls::RowSet order =
      db.query(QStringLiteral("select numzak, numzaks from zakaz where name=?"), {QStringLiteral("Петрова Анна")});
  ASSERT_EQ(order.recordCount(), 1) << "the order is made for the downloaded client";
  EXPECT_EQ(order.valueAt(0, QStringLiteral("numzak")).toInt(), 1);
  EXPECT_EQ(order.valueAt(0, QStringLiteral("numzaks")).toString(), QStringLiteral("1"));
}

// The dates of an order as the program writes them (a day with its time of
// day: an order made at 13:35 is day 46385.5659) and as a download writes
// them show the same day on the card, in the list and on every sheet of the
// print tab; the card shows each date as stored beside its picker, and its
// contract date stands beside the contract under that row's caption, so no
// empty field reads as the order's date.
TEST(SyncInMainWindow, CardListAndSheetsShowAnOrdersDatesAlike) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartNetworked(main, cloud.url()));
  vls::Database& db = main.db();
  const int user = main.window.Core.State.Settings.UserId;
  cloud.addRow(
      8, 9,
      synctest::Payload(synctest::Order(
          901, user,
          synctest::OrderText({{0, "'31'"}, {5, "46385.5659"}, {85, "46390.75"}, {93, "'31'"}, {101, "46380.4"}}),
          {{16, "46391.5"}})));
  ASSERT_TRUE(Download(main));
  vls::orders::ui::OrdersTab* tab = main.orders();
  ASSERT_NE(tab, nullptr);
  const int downloaded = db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=901")).toInt();
  ASSERT_GT(downloaded, 0);

  // An order made here through "Новый", its dates picked on its card.
  vls::test::WhenShown<vls::orders::ui::TInsertZakazDlg1>([](vls::orders::ui::TInsertZakazDlg1* dlg) {
    dlg->PageControlClient->setCurrentWidget(dlg->TabSheetNewClient);
    QTest::keyClicks(dlg->Editfio, QStringLiteral("Orlov"));
    dlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  });
  ASSERT_TRUE(main.window.Commands.trigger(vls::cmd::NewOrder));
  const int made = tab->Controller().CurrentOrderId();
  ASSERT_GT(made, 0);
  ASSERT_NE(made, downloaded);
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  ASSERT_NE(card, nullptr);
  const QDate later = tab->Context().today().addDays(9);
  card->DateDog->setDate(later.addDays(-20));
  card->DatePlan->setDate(later);
  card->ComboBoxPlanTime->setCurrentIndex(card->ComboBoxPlanTime->findText(QStringLiteral("08:30")));
  emit card->ComboBoxPlanTime->activated(card->ComboBoxPlanTime->currentIndex());
  card->DateP->setDate(later.addDays(1));
  EXPECT_TRUE(main.prompt.asked().isEmpty()) << main.prompt.texts().join(u'|').toStdString();

  // The contract's "Дата" is on the contract's row.
  const auto* contractDateCaption = card->findChild<QLabel*>(QStringLiteral("Label291"));
  ASSERT_NE(contractDateCaption, nullptr);
  EXPECT_EQ(contractDateCaption->mapTo(card, QPoint(0, contractDateCaption->height() / 2)).y() / 8,
            card->EditContractNumber->mapTo(card, QPoint(0, card->EditContractNumber->height() / 2)).y() / 8);

  for (const int id : {made, downloaded}) {
    SCOPED_TRACE(id == made ? "the order made here" : "the downloaded order");
    ASSERT_TRUE(main.RefreshOrders(id));
    const vls::RowSet row =
        db.query(QStringLiteral("select zakdate, dateplan, datedost, datedogovor from zakaz where id_zakaz=?"), {id});
    ASSERT_FALSE(row.isEmpty());
    const auto day = [&](const char* column) {
      return vls::dateFromDayNumber(row.asDouble(QString::fromLatin1(column)));
    };
    const auto dayTime = [&](const char* column) {
      return vls::DayTimeText(vls::fromDayNumber(row.asDouble(QString::fromLatin1(column))));
    };
    const double zakdate = row.asDouble(QStringLiteral("zakdate"));
    EXPECT_NE(zakdate, std::floor(zakdate)) << "the order's date carries its time of day";
    const QString orderDay = vls::DayText(day("zakdate"));

    // The list.
    const int listRow = tab->Controller().CurrentRow();
    EXPECT_EQ(tab->Model()->index(listRow, vls::orders::ui::OrderListModel::ColDate).data().toString(), orderDay);
    // Every sheet (fax, drawing, cutting, mounting) prints from one reading of the order.
    vls::print::SheetData sheet;
    vls::print::LoadOrderPart(sheet, db, id, vls::print::ParFax, main.window.State.Settings, QString(), false);
    EXPECT_EQ(sheet.orderDate, orderDay);
    EXPECT_EQ(sheet.zakdate, day("zakdate"));
    // The delivery as the card shows it, with its mounting hour.
    EXPECT_EQ(sheet.deliveryDate, dayTime("datedost"));
    EXPECT_EQ(vls::dateFromDayNumber(sheet.dateplan), day("dateplan"));
    // The card: each date as stored beside its picker, the time with the plans.
    EXPECT_EQ(card->EditContractDate->text(), vls::DayText(day("datedogovor")));
    EXPECT_EQ(vls::ui::ShownDay(card->DateDog), day("datedogovor"));
    EXPECT_EQ(card->EditPlanDate->text(), dayTime("dateplan"));
    EXPECT_EQ(vls::ui::ShownDay(card->DatePlan), day("dateplan"));
    EXPECT_EQ(card->ComboBoxPlanTime->currentText(),
              vls::fromDayNumber(row.asDouble(QStringLiteral("dateplan"))).time().toString(QStringLiteral("hh:mm")));
    EXPECT_EQ(card->EditDeliveryDate->text(), dayTime("datedost"));
    EXPECT_EQ(vls::ui::ShownDay(card->DateP), day("datedost"));
  }
}

// On a slow line the progress window counts the bytes of the reply and shows
// its share, as the service announced the reply's length.
TEST(SyncInMainWindow, ASlowReplyShowsTheBytesReceivedAndItsShare) {
  FakeCloud cloud;
  for (int i = 1; i <= 200; ++i)
    cloud.addRow(2, i, synctest::Colour(i)[0] + "&'Colour with a long name to fill the reply'&0&0&0&1&");
  cloud.trickleDataMs = 200;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartNetworked(main, cloud.url()));
  auto* load = main.window.findChild<QToolButton*>(vls::cmd::LoadOrderFromServer.toString());
  ASSERT_NE(load, nullptr);
  load->click();
  auto* progress = main.window.findChild<vls::sync::ui::TFormUpLoad*>(QStringLiteral("TFormUpLoad"));
  ASSERT_NE(progress, nullptr);
  QString label;
  int share = 0;
  ASSERT_TRUE(WaitFor([&] {
    label = progress->Label->text();
    share = progress->ProgressBar->value();
    return label.contains(QStringLiteral("Получено")) && share > 0 && share < 100;
  })) << label.toStdString()
      << " " << share;
  EXPECT_TRUE(label.startsWith(QStringLiteral("Загрузка данных с сервера!\nПолучено "))) << label.toStdString();
  EXPECT_TRUE(label.contains(QStringLiteral(" из "))) << label.toStdString();
  EXPECT_TRUE(WaitFor([progress] { return !progress->isVisible(); }));
  EXPECT_EQ(main.window.Core.ADOConnection->scalar(QStringLiteral("select count(*) from mcolor")).toInt(), 200);
}

// A picture reply that the synchronisation refuses is not dropped in
// silence: the user reads why the catalogue is not complete.
TEST(SyncInMainWindow, ARefusedApplyReplyIsToldToTheUser) {
  FakeCloud cloud;
  cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x2&0&"; };
  cloud.applyDataReply = [](const FakeCloud::Form&) {
    return synctest::Record(17, {"11", "0", "1", "'d'", "'Rose'", "0", "1", "0"}) + synctest::Summary(17, 2, 1);
  };
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartDealer(main, {{"apply_address", cloud.url()}}));
  auto* apply = main.window.findChild<vls::sync::ui::ApplyLoad*>(QStringLiteral("SyncApplyLoad"));
  ASSERT_NE(apply, nullptr);
  QSignalSpy finished(apply, &vls::sync::ui::ApplyLoad::finished);
  apply->TimerApply.start(0);
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(main.prompt.texts(),
            QStringList{QStringLiteral("Каталог Apply обновлён не до конца: в ответе сервиса картинок нет его "
                                       "проверочной записи. Недостающие картинки будут загружены при следующем "
                                       "входе в программу.")});
  EXPECT_EQ(main.window.Core.ADOConnection->scalar(QStringLiteral("select count(*) from applyimage")).toInt(), 0);
}

// A database that refuses the pictures is told as every other database
// failure, after what became of the catalogue.
TEST(SyncInMainWindow, ApplyPicturesTheDatabaseRefusesAreToldAsADatabaseFailure) {
  FakeCloud cloud;
  cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x2&0&"; };
  cloud.applyDataReply = [](const FakeCloud::Form&) {
    return synctest::Record(17, {"11", "0", "1", "'d'", "'Rose'", "0", "1", "0"}) + synctest::Summary(17, 2, 1) +
           synctest::CheckRecord();
  };
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartDealer(main, {{"apply_address", cloud.url()}}));
  vls::test::RefuseInserts(main.db(), QStringLiteral("applyimage"), QStringLiteral("pictures refused"));
  auto* apply = main.window.findChild<vls::sync::ui::ApplyLoad*>(QStringLiteral("SyncApplyLoad"));
  ASSERT_NE(apply, nullptr);
  QSignalSpy finished(apply, &vls::sync::ui::ApplyLoad::finished);
  apply->TimerApply.start(0);
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_EQ(main.prompt.texts().size(), 1);
  const QStringList told = main.prompt.texts()[0].split(QLatin1Char('\n'));
  ASSERT_GE(told.size(), 3) << told.join(u'|').toStdString();
  EXPECT_EQ(told[0], QStringLiteral("Каталог Apply обновлён не до конца. Недостающие картинки будут загружены при "
                                    "следующем входе в программу."));
  EXPECT_TRUE(told[1].startsWith(QStringLiteral("База данных не выполнила действие: pictures refused")))
      << told[1].toStdString();
  EXPECT_FALSE(main.prompt.texts()[0].contains(QStringLiteral("insert"), Qt::CaseInsensitive))
      << "the statement is for the log only";
  EXPECT_EQ(main.db().scalar(QStringLiteral("select count(*) from applyimage")).toInt(), 0);
}

// The download, the upload and the Apply pictures each work on a connection
// to the database of their own. One that does not open is told in the
// interface language, with what the user can do; the connection's own words
// ("The connection name ... is already in use.") are for the log only.
TEST(SyncInMainWindow, AnExchangeWhoseOwnConnectionDoesNotOpenSaysWhatToDo) {
  const QString told = QStringLiteral(
      "Программа не смогла открыть своё соединение с базой данных для обмена с сервером. Проверьте, что база данных "
      "доступна (файл базы на месте и открыт для записи, сервер базы данных работает), и перезапустите программу.");
  const struct {
    const char* what;
    const char* connection;  // the name the exchange opens its connection under
    QString first;           // the message's first line
  } cases[] = {
      {"download", "cloud-download", QStringLiteral("Загрузка с сервера не завершена.")},
      {"upload", "cloud-download", QStringLiteral("Отправка остановлена: ") + told},
      {"apply pictures", "apply-pictures",
       QStringLiteral("Каталог Apply обновлён не до конца. Недостающие картинки будут загружены при следующем входе в "
                      "программу.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeCloud cloud;
    vls::test::RunningMainWindow main;
    {
      vls::SettingsStore store(main.inst.settingsPath());
      store.setValue(QStringLiteral("apply_address"), cloud.url());
      store.sync();
    }
    ASSERT_TRUE(StartNetworked(main, cloud.url()));
    vls::Database& db = main.db();
    db.exec(QStringLiteral("delete from regpar"));
    db.exec(QStringLiteral("insert into regpar (repcode) values (5)"));
    ASSERT_NE(ListOrders(main, {7}, QStringLiteral("Last;1")), nullptr);
    // Another connection holds the exchange's name: its own cannot open.
    vls::Database holder(QString::fromLatin1(c.connection));
    ASSERT_TRUE(holder.openSqlite(db.filePath())) << holder.errorText().toStdString();
    const QString what = QString::fromLatin1(c.what);
    if (what == QLatin1String("download")) {
      ASSERT_TRUE(Download(main));
    } else if (what == QLatin1String("upload")) {
      auto* save = main.window.findChild<QToolButton*>(vls::cmd::SaveOrderToServer.toString());
      ASSERT_NE(save, nullptr);
      save->click();
      ASSERT_TRUE(WaitFor([&] { return !main.prompt.texts().isEmpty(); }));
      EXPECT_TRUE(cloud.uploads().isEmpty());
      EXPECT_EQ(db.scalar(QStringLiteral("select status from zakaz where numzak=7")).toInt(), 7)
          << "the order stays queued";
    } else {
      auto* apply = main.window.findChild<vls::sync::ui::ApplyLoad*>(QStringLiteral("SyncApplyLoad"));
      ASSERT_NE(apply, nullptr);
      QSignalSpy finished(apply, &vls::sync::ui::ApplyLoad::finished);
      apply->TimerApply.start(0);
      ASSERT_TRUE(finished.wait(20000));
    }
    ASSERT_EQ(main.prompt.texts().size(), 1) << main.prompt.texts().join(u'|').toStdString();
    const QString message = main.prompt.texts()[0];
    EXPECT_EQ(message.split(QLatin1Char('\n')).value(0), c.first) << message.toStdString();
    EXPECT_TRUE(message.contains(told)) << message.toStdString();
    for (const char* technical : {"already in use", c.connection, "ошибка базы данных"})
      EXPECT_FALSE(message.contains(QString::fromUtf8(technical))) << technical;
  }
}

// The mail window names what the mail server refused; the certificate of
// its own authority is given in the window itself and kept.
TEST(SyncInMainWindow, TheMailWindowTellsWhatTheMailServerRefused) {
  struct Case {
    const char* what;
    bool startTls, refuseLogin, withCa;
    QString told;
  } cases[] = {
      {"the login", true, true, true,
       QStringLiteral("Сервер почты не принял логин или пароль аккаунта. Проверьте поля «логин аккаунта сервера» и "
                      "«пароль аккаунта сервера».")},
      {"an unknown certificate", true, false, false,
       QStringLiteral("Не удалось установить защищённое соединение с сервером почты: его сертификат не подтверждён. "
                      "Если сертификат подписан собственным центром, укажите файл центра в поле «Сертификат центра "
                      "(CA)».")},
      {"no encryption", false, false, true,
       QStringLiteral("Сервер почты не предлагает шифрования (STARTTLS): письмо и пароль не отправлены. Укажите порт "
                      "защищённого соединения сервера (обычно 587 или 465).")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vls::test::FakeSmtp smtp(c.startTls);
    smtp.refuseLogin = c.refuseLogin;
    vls::test::RunningMainWindow main;
    ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync}));
    ASSERT_NE(ListOrders(main, {125}), nullptr);
    ASSERT_TRUE(WithMailWindow(main.window.Commands, [&](vls::sync::ui::TFormMailSender& w) {
      vls::test::Type(w.EmailServer, QStringLiteral("127.0.0.1"));
      vls::test::Type(w.EmailServerPort, QString::number(smtp.port()));
      vls::test::Type(w.EmailServerLogin, QStringLiteral("dealer"));
      vls::test::Type(w.EmailServerPass, QStringLiteral("Wrong-1"));
      vls::test::Type(w.EditEmailTo, QStringLiteral("client@example.ru"));
      vls::test::Type(w.EditUserMail, QStringLiteral("dealer@example.ru"));
      if (c.withCa) {
        main.prompt.answerPath(FakeCloud::caFile());
        w.ButtonCaFile->click();
      }
      w.ButtonSend->click();
      // The window stays with what was typed, for the field to be put right.
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.EmailServerPass->text(), QStringLiteral("Wrong-1"));
      EXPECT_EQ(w.EditEmailTo->text(), QStringLiteral("client@example.ru"));
    }));
    EXPECT_EQ(main.prompt.texts(), QStringList{c.told});
    EXPECT_TRUE(smtp.received().message.isEmpty());
    EXPECT_EQ(vls::SettingsStore(main.inst.settingsPath()).text(QStringLiteral("email_ca_file")),
              c.withCa ? FakeCloud::caFile() : QString())
        << "the window keeps the certificate file it was given";
  }
}

// A download that does not end says why and what to do, in the interface
// language, and leaves the database as it was.
TEST(SyncInMainWindow, ADownloadThatBreaksOffSaysWhyAndWhatToDo) {
  const struct {
    const char* what;
    std::function<void(FakeCloud&)> set;
    QString told;
  } cases[] = {
      {"the line drops inside the reply", [](FakeCloud& c) { c.cutDataAfter = 40; },
       QStringLiteral("Загрузка с сервера не завершена: ответ сервера пришёл не полностью — связь оборвалась во время "
                      "передачи, из него ничего не записано. Повторите загрузку.")},
      {"the service fails", [](FakeCloud& c) { c.failDataRequest = 1; },
       QStringLiteral("Загрузка с сервера не завершена: сервер ответил ошибкой 500. Повторите загрузку.")},
      {"another server answers",
       [](FakeCloud& c) { c.dataReply = [](const FakeCloud::Form&) { return QByteArray("<html></html>"); }; },
       QStringLiteral("Загрузка с сервера не завершена: сервер ответил не как облачный сервис (в ответе нет его "
                      "проверочного значения) — проверьте адрес сервиса на странице «Облачный сервис». Повторите "
                      "загрузку.")},
      // A wrong password does not read as a wrong address: the service's
      // own words are shown, as the upload shows them.
      {"the service refuses the dealer's password",
       [](FakeCloud& c) {
         c.dataReply = [](const FakeCloud::Form&) { return vls::toCp1251(QStringLiteral("Неверный пароль дилера")); };
       },
       QStringLiteral("Загрузка с сервера не завершена. Сервер ответил: «Неверный пароль дилера». Исправьте то, о чём "
                      "говорит ответ (например, пароль на странице «Облачный сервис»), и повторите загрузку; если это "
                      "не ответ облачного сервиса, проверьте адрес сервиса на той же странице.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeCloud cloud;
    vls::test::RunningMainWindow main;
    ASSERT_TRUE(StartNetworked(main, cloud.url()));
    const int group = main.window.Core.State.UserGroup;
    cloud.addRow(7, 1, synctest::Cp1251Payload(synctest::Client(40, "'Петрова'", group, "")));
    c.set(cloud);
    ASSERT_TRUE(Download(main));
    EXPECT_EQ(main.prompt.texts(), QStringList{c.told});
    EXPECT_EQ(main.window.Core.ADOConnection->scalar(QStringLiteral("select count(*) from client where id_server=40"))
                  .toInt(),
              0);
  }
}

// A database that refuses what the service sent is told as every other
// database failure of the program: in the interface language, the
// statement left to the log, and the download asked again.
TEST(SyncInMainWindow, ADownloadTheDatabaseRefusesIsToldAsADatabaseFailure) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(StartNetworked(main, cloud.url()));
  vls::Database& db = main.db();
  vls::test::RefuseInserts(db, QStringLiteral("client"), QStringLiteral("clients refused"));
  const int group = main.window.Core.State.UserGroup;
  cloud.addRow(7, 1, synctest::Cp1251Payload(synctest::Client(40, "'Петрова'", group, "")));
  ASSERT_TRUE(Download(main));
  ASSERT_EQ(main.prompt.texts().size(), 1);
  const QStringList told = main.prompt.texts()[0].split(QLatin1Char('\n'));
  ASSERT_GE(told.size(), 3) << told.join(u'|').toStdString();
  EXPECT_EQ(told[0], QStringLiteral("Загрузка с сервера не завершена."));
  EXPECT_TRUE(told[1].startsWith(QStringLiteral("База данных не выполнила действие: clients refused")))
      << told[1].toStdString();
  EXPECT_TRUE(told[2].startsWith(QStringLiteral("Действие не выполнено. Повторите его;"))) << told[2].toStdString();
  EXPECT_FALSE(main.prompt.texts()[0].contains(QStringLiteral("ошибка базы данных")));
  EXPECT_FALSE(main.prompt.texts()[0].contains(QStringLiteral("Statement"), Qt::CaseInsensitive))
      << "the statement is for the log only";
  EXPECT_FALSE(main.prompt.texts()[0].contains(QStringLiteral("insert"), Qt::CaseInsensitive));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from client where id_server=40")).toInt(), 0);
}

// The setup file's name is a setting: a path there is refused before
// anything is fetched, and told so; a file the service lacks is told too.
// A file that is not the maker's (its signature does not verify) and one
// damaged on the way (its digest differs) are told apart: downloading again
// helps only the second.
TEST(SyncInMainWindow, TheUpdateWindowTellsWhyTheSetupWasNotDownloaded) {
  enum class Served { File, Forged, Damaged, Unsigned };
  const struct {
    const char* fileName;
    Served served;
    QString told;
  } cases[] = {
      {"../Setup.bin", Served::File,
       QStringLiteral("Файл установки не загружен: «../Setup.bin» в поле «Файл установки» на странице «Облачный "
                      "сервис» — это путь, а не имя файла. Укажите в этом поле только имя файла, без папок.")},
      {"Other.bin", Served::File,
       QStringLiteral("Файл установки не загружен: сервер ответил ошибкой 404. Повторите загрузку позже.")},
      {"Setup.bin", Served::Forged,
       QStringLiteral("Файл установки Setup.bin удалён: его подпись не подтверждена ключом производителя (поле «Ключ "
                      "подписи установки (Base64)» на странице «Облачный сервис»). Такой файл мог быть подменён, и "
                      "повторная загрузка не поможет: не устанавливайте его из другого места. Проверьте, что в поле "
                      "«Ключ подписи установки (Base64)» записан ключ производителя, и сообщите производителю.")},
      {"Setup.bin", Served::Damaged,
       QStringLiteral("Файл установки Setup.bin удалён: его контрольная сумма MD5 не совпала с той, что объявил сервер "
                      "обновлений, — файл повреждён при загрузке. Повторите загрузку.")},
      // The file is on the page, its signature is not: that is said, not
      // the file's 404, and no second try is offered.
      {"Setup.bin", Served::Unsigned,
       QStringLiteral("Файл установки Setup.bin удалён: на странице обновлений нет его подписи (файла Setup.bin.sig), "
                      "а без неё нельзя проверить, что файл выпущен производителем. Повторная загрузка не поможет: "
                      "сообщите производителю, что подпись не выложена.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told.toStdString());
    FakeCloud cloud;
    const QByteArray setup = QByteArray(500, 'S');
    const vls::test::SigningKeys maker;
    // A forged file is signed, but not with the maker's key; a damaged one
    // lost a byte on the way.
    const QByteArray served = c.served == Served::Damaged ? setup.left(499) : setup;
    cloud.putFile(QStringLiteral("Setup.bin"), served);
    if (c.served != Served::Unsigned)
      cloud.putFile(QStringLiteral("Setup.bin.sig"),
                    c.served == Served::Forged ? vls::test::SigningKeys().sign(setup) : maker.sign(setup));
    cloud.updateReply = [&](const FakeCloud::Form&) {
      return "1234567890&22&" + vls::test::Md5Hex(setup).toLatin1() + "&Faster cutting&";
    };
    QStringList fetched;
    cloud.onGet = [&fetched](const QString& name) { fetched << name; };
    // A slow line: the window shows how much came before the check fails.
    cloud.trickleFilesMs = 150;
    vls::test::RunningMainWindow main;
    ASSERT_TRUE(StartAskingForUpdates(main, cloud, QString::fromLatin1(c.fileName), maker.publicKey));
    main.window.MainMenuBar()->findChild<QAction*>(vls::cmd::CheckUpdates.toString())->trigger();
    vls::sync::ui::TFormDownLoadUpdate* offer = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      offer = main.window.findChild<vls::sync::ui::TFormDownLoadUpdate*>(QStringLiteral("TFormDownLoadUpdate"));
      return offer && offer->isVisible();
    }));
    offer->ButtonDownload->click();
    EXPECT_FALSE(offer->Downloaded());
    EXPECT_EQ(main.prompt.texts(), QStringList{c.told});
    EXPECT_EQ(offer->ButtonDownload->text(), QStringLiteral("Загрузить"));
    // Nothing kept: the bar and its caption say nothing came, never "100%"
    // over an empty bar.
    EXPECT_EQ(offer->ProgressBarDownload->value(), 0);
    EXPECT_EQ(offer->LabelProgress->text(), QStringLiteral("Процесс загрузки:"));
    if (QLatin1String(c.fileName).contains(QLatin1Char('/'))) {
      EXPECT_TRUE(fetched.isEmpty()) << "nothing fetched";
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(main.inst.dataFolder()).filePath(QStringLiteral("Setup.bin"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(main.inst.dataFolder()).filePath(QStringLiteral("update/Setup.bin"))))
        << "a refused file is not kept";
  }
}

}  // namespace
