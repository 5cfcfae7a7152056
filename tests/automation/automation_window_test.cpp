// The automation service in the running program, as another program of the
// user meets it on a private session bus: nothing before the start-up is
// complete, then the clients, a new order that becomes the current order, the
// picker answered with OK and with Cancel, and the question when the window
// closes while callers remain. Then the registration starts of the program.

#include "automation/serviceregistration.h"
#include "automation/ui/registerautomation.h"
#include "automation/vls3server.h"
#include "orders/orderscontroller.h"
#include "files/accounting/ui/getordersdialog.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "shell/qtprompt.h"
#include "tests/automation/privatebus.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDBusPendingCall>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace vls::automation;

namespace {

class AutomationWindowTest : public ::testing::Test {
 protected:
  QDBusMessage Call(const QString& method, const QVariantList& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, method);
    call.setArguments(args);
    QDBusPendingCall pending = caller.asyncCall(call, 20000);
    vls::test::SpinUntil([&] { return pending.isFinished(); }, 20000);
    return pending.reply();
  }
  QString Text(const QString& method, const QVariantList& args = {}) {
    const QDBusMessage reply = Call(method, args);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << method.toStdString() << " " << reply.errorMessage().toStdString();
    return reply.arguments().value(0).toString();
  }

  // Answers the picker when it shows: OK on its first row, or Cancel.
  void AnswerPicker(bool ok) {
    // Checked from the picker's own event loop, once it shows.
    auto* timer = new QTimer(&w.window);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ok] {
      auto* picker = qobject_cast<vls::files::accounting::ui::TFormGetOrders*>(QApplication::activeModalWidget());
      if (!picker) return;
      timer->stop();
      timer->deleteLater();
      if (ok) {
        picker->GridOrders->selectRow(0);
        picker->ButtonOk->click();
      } else {
        picker->ButtonCancel->click();
      }
    });
    timer->start(20);
  }

  automationtest::PrivateBus bus;
  vls::test::RunningMainWindow w{QLocale::English};
  QDBusConnection caller = bus.connect();
};

TEST_F(AutomationWindowTest, AnotherProgramListsClientsCreatesAndPicksOrders) {
  ASSERT_TRUE(bus.isValid());
  VLS3Server* server = vls::automation::ui::OfferAutomation(w.window.parts(), bus.connect(), false);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(vls::automation::ui::FindAutomationServer(w.window.parts()), server);

  // Before the start-up: nothing is read or written.
  EXPECT_EQ(Text("GetData", {1}), "");
  EXPECT_EQ(Text("GetClients"), "");
  EXPECT_EQ(Call("NewOrder", {1}).arguments().value(0).toInt(), 0);

  ASSERT_TRUE(w.Start({}));
  vls::Database& db = *w.window.Core.ADOConnection;
  const int client = orderstest::Insert(
      db, "client", "id_client", {{"nik", "ab"}, {"company", "A&B"}, {"status", 0}, {"typeclient", 0}, {"idopl", 1}});
  db.exec("update client set id_server=id_client where id_client=?", {client});
  EXPECT_TRUE(Text("GetClients")
                  .contains(QString("<client>\r\n<id_client>%1</id_client>\r\n<nik>ab</nik>\r\n<company>A&amp;B</"
                                    "company>\r\n</client>\r\n")
                                .arg(client)));

  // The local database numbers its own rows: the call is answered the new
  // order's identifier; the new order is the window's current order.
  const int answered = Call("NewOrder", {client}).arguments().value(0).toInt();
  auto* tab = vls::orders::ui::FindOrdersTab(w.window.parts());
  ASSERT_NE(tab, nullptr);
  const int orderId = tab->Controller().CurrentOrderId();
  EXPECT_EQ(answered, orderId);
  ASSERT_GT(orderId, 0);
  EXPECT_EQ(tab->Controller().Current("id_client").toInt(), client);
  EXPECT_EQ(tab->Controller().Current("formopl").toString(), "bank's transfer");

  // The picker lists the newest orders; OK answers with the chosen one's XML.
  db.exec("update zakaz set id_server=? where id_zakaz=?", {orderId + 500, orderId});
  AnswerPicker(true);
  const QString picked = Text("GetOrders");
  EXPECT_TRUE(picked.contains(QString("<id_zakaz>%1</id_zakaz>").arg(orderId + 500))) << picked.toStdString();
  EXPECT_EQ(Text("GetData", {orderId + 500}), picked);
  AnswerPicker(false);
  EXPECT_EQ(Text("GetOrders"), "");

  // A caller remains: closing asks first; No keeps the program open.
  w.window.State.Settings.Quit = false;  // no exit question of its own
  w.prompt.answer(vls::PromptAnswer::No);
  EXPECT_FALSE(w.window.close());
  bool asked = false;
  for (const auto& a : w.prompt.asked())
    asked = asked || (a.title == "COM Server Warning" && a.buttons == vls::PromptButtons::YesNoNoFirst);
  EXPECT_TRUE(asked);
}

// The order another program makes becomes the current order also while the
// list shows a search that leaves it out (by plan date): the search gives
// way to the plain list, and its box is emptied with it.
TEST_F(AutomationWindowTest, ANewOrderBecomesCurrentWhileTheListShowsASearch) {
  ASSERT_TRUE(bus.isValid());
  ASSERT_NE(vls::automation::ui::OfferAutomation(w.window.parts(), bus.connect(), false), nullptr);
  ASSERT_TRUE(w.Start({}));
  vls::Database& db = *w.window.Core.ADOConnection;
  const int client = orderstest::Insert(db, "client", "id_client", {{"nik", "cd"}, {"status", 0}, {"typeclient", 0}});
  db.exec("update client set id_server=id_client where id_client=?", {client});
  w.InsertOrder({.number = 7, .more = {{"dateplan", 46390.75}}});
  w.InsertOrder({.number = 8});
  auto* tab = vls::orders::ui::FindOrdersTab(w.window.parts());
  ASSERT_NE(tab, nullptr);
  vls::orders::ui::TOrderListPanel* panel = tab->ListWidget();
  panel->ComboSearch->setCurrentIndex(int(vls::orders::SearchField::PlanDate));
  panel->EditSearch->setText("03.01.2027");
  panel->ToolButtonSearch->click();
  ASSERT_EQ(tab->Model()->rowCount(), 1);
  const int shown = tab->Controller().CurrentOrderId();

  // A database that numbers its own rows answers the new order's own key.
  const int answered = Call("NewOrder", {client}).arguments().value(0).toInt();
  const int made = tab->Controller().CurrentOrderId();
  EXPECT_NE(made, shown) << "the card stayed on the order of the search";
  EXPECT_EQ(tab->Controller().Current("id_server").toInt(), answered);
  EXPECT_EQ(tab->Controller().Current("id_client").toInt(), client);
  EXPECT_EQ(tab->Model()->rowCount(), 3);
  EXPECT_TRUE(panel->EditSearch->text().isEmpty()) << panel->EditSearch->text().toStdString();
}

TEST(AutomationCloseQuestion, NoIsPreselected) {
  vls::test::EnsureApplication();
  vls::shell::QtPrompt prompt;
  QMessageBox::StandardButton preselected = QMessageBox::NoButton;
  QTimer::singleShot(0, [&] {
    vls::test::SpinUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    preselected = box->standardButton(box->defaultButton());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
  });
  // Enter, the key a user in a hurry presses, keeps the program open.
  EXPECT_EQ(prompt.question("COM Server Warning", "close?", vls::PromptButtons::YesNoNoFirst), vls::PromptAnswer::No);
  EXPECT_EQ(preselected, QMessageBox::No);
}

TEST(AutomationRegistrationStart, RegserverAndUnregserverWriteTheFileAndEnd) {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", home.path());
  // Any window would need this platform, which does not exist.
  environment.insert("QT_QPA_PLATFORM", "no-such-platform");
  auto run = [&](const QString& option) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLS_PROGRAM_PATH), {option});
    EXPECT_TRUE(program.waitForFinished(60000)) << option.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return program.exitCode();
  };
  QFile file(home.filePath("dbus-1/services/VLS3COM.VLS3Server.service"));
  EXPECT_EQ(run("/RegServer"), 0);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString program = QFileInfo(QStringLiteral(VLS_PROGRAM_PATH)).canonicalFilePath();
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            QString("[D-BUS Service]\nName=VLS3COM.VLS3Server\nExec=\"%1\" --Automation\n").arg(program));
  file.close();
  EXPECT_EQ(run("-unregserver"), 0);
  EXPECT_FALSE(file.exists());
}

}  // namespace
