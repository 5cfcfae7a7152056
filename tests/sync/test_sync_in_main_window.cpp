// The load command in the running main window of a networked dealer, used as
// a person would: the load button beside the order list downloads from a
// fake cloud service under the progress window, and the list comes back on
// the order that was current.

#include "app/settings/registersettings.h"
#include "app/settings/tfparamdlg.h"
#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "platform/secrets.h"
#include "orders/orderscontroller.h"
#include "orders/orderlistrows.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "sync/download.h"
#include "sync/ui/registersync.h"
#include "sync/ui/tformupload.h"
#include "tests/support/mainwindowtest.h"
#include "tests/sync/fakecloud.h"
#include "tests/sync/synctestutil.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using vls::test::FakeCloud;

TEST(SyncInMainWindow, LoadButtonDownloadsUnderTheProgressWindowAndKeepsTheCurrentOrder) {
  FakeCloud cloud;
  vls::test::RunningMainWindow main;
  main.inst.writeIni("net_dealer=1\ncloud_test=1234567890\ncloud_logus=7654321\n");
  {
    vls::SettingsStore store(main.inst.settingsPath());
    store.setValue(QStringLiteral("cloud_address"), cloud.url());
    store.setValue(QStringLiteral("cloud_dealer_id"), QStringLiteral("77"));
    store.sync();
  }
  main.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
  ASSERT_TRUE(main.Start({vls::sync::ui::RegisterSync}));

  vls::Database& db = *main.window.Core.ADOConnection;
  const int user = main.window.Core.State.Settings.UserId;
  for (int n : {1, 2, 3})
    db.exec(QStringLiteral("insert into zakaz (numzak, numzaks, nsatzak, status, fmultfakt, id_man, zakdate) "
                           "values (?, ?, 1, 0, 0, ?, 45000)"),
            {n, QString::number(n), user});
  vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(&main.window);
  ASSERT_NE(tab, nullptr);
  vls::orders::OrdersController& orders = tab->Controller();
  tab->ListWidget()->ToolButtonupdate_order->click();
  ASSERT_EQ(orders.Rows().Count(), 3);
  orders.SetCurrentRow(1);
  const int current = orders.CurrentOrderId();
  ASSERT_GT(current, 0);

  // The service holds a colour and a new order of this user.
  cloud.addRow(2, 3, vls::toCp1251(u"15&'Белый'&0&16777215&0&1&"));
  cloud.addRow(8, 9, synctest::Order(900, user, synctest::OrderText({{0, "'77'"}, {5, "45001"}, {16, "1"}})).join("&") + "&");

  auto* load = main.window.findChild<QToolButton*>(QStringLiteral("ToolButton_load_server"));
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
  EXPECT_EQ(db.scalar(QStringLiteral("select name from mcolor where id_server=15")).toString(), QStringLiteral("Белый"));
  EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from zakaz where id_server=900")).toInt(), 1);
  EXPECT_EQ(orders.CurrentOrderId(), current) << "the list comes back on the order that was current";
  EXPECT_EQ(cloud.dataRequests().value(0).value(QStringLiteral("id_man_s")), QStringLiteral("77"));
  EXPECT_TRUE(load->isEnabled());
}

TEST(SyncInMainWindow, TheCloudPageOfTheSettingsKeepsTheAccountWithItsPasswordInTheProtectedStore) {
  vls::test::RunningMainWindow main;
  ASSERT_TRUE(main.Start({vls::settings::RegisterSettings, vls::sync::ui::RegisterSync}));
  bool ran = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<vls::settings::TFparamDlg*>(w);
      if (!dialog || !dialog->isVisible() || ran) continue;
      ran = true;
      poll.stop();
      QWidget* page = dialog->findChild<QWidget*>(QStringLiteral("TabCloud"));
      ASSERT_NE(page, nullptr);
      dialog->PageControl1->setCurrentWidget(page);
      EXPECT_EQ(dialog->PageControl1->tabText(dialog->PageControl1->indexOf(page)), QStringLiteral("Облачный сервис"));
      auto edit = [page](const char* name) { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); };
      vls::test::Type(edit("EditCloudAddress"), QStringLiteral("https://cloud.example/cgi-bin/vls"));
      vls::test::Type(edit("EditCloudLogin"), QStringLiteral("dealer"));
      vls::test::Type(edit("EditCloudPassword"), QStringLiteral("a&b=c+d"));
      vls::test::Type(edit("EditCloudDealerId"), QStringLiteral("77"));
      vls::test::Type(edit("EditRepCode"), QStringLiteral("5"));
      dialog->OKBtn->click();
    }
  });
  poll.start();
  main.window.MainMenu1()->findChild<QAction*>(QStringLiteral("N4"))->trigger();
  ASSERT_TRUE(ran);
  vls::SettingsStore store(main.inst.settingsPath());
  EXPECT_EQ(store.text(QStringLiteral("cloud_address")), QStringLiteral("https://cloud.example/cgi-bin/vls"));
  EXPECT_EQ(store.text(QStringLiteral("user_log")), QStringLiteral("dealer"));
  EXPECT_EQ(store.text(QStringLiteral("cloud_dealer_id")), QStringLiteral("77"));
  EXPECT_FALSE(store.contains(QStringLiteral("cloud_pass"))) << "no password in the options file";
  EXPECT_EQ(vls::FileSecretStore(main.inst.secretsPath()).read(QStringLiteral("cloud_pass")), QStringLiteral("a&b=c+d"));
  EXPECT_EQ(main.window.Core.ADOConnection->scalar(QStringLiteral("select repcode from regpar")).toInt(), 5);
}

}  // namespace
