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
#include "clients/clientbase.h"
#include "orders/ui/ordercard.h"
#include "tests/support/dbtest.h"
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
#include <QXmlStreamReader>

using namespace vls::automation;

namespace {

// One method of the program's service called as another program calls it,
// waiting for the answer while the program's window runs.
QDBusMessage CallOn(QDBusConnection& caller, const QString& method, const QVariantList& args) {
  QDBusMessage call = QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, method);
  call.setArguments(args);
  QDBusPendingCall pending = caller.asyncCall(call, 20000);
  vls::test::SpinUntil([&] { return pending.isFinished(); }, 20000);
  return pending.reply();
}

// The text a method answers; a refusal fails the test with its message.
QString TextOn(QDBusConnection& caller, const QString& method, const QVariantList& args) {
  const QDBusMessage reply = CallOn(caller, method, args);
  EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
      << method.toStdString() << " " << reply.errorMessage().toStdString();
  return reply.arguments().value(0).toString();
}

class AutomationWindowTest : public ::testing::Test {
 protected:
  QDBusMessage Call(const QString& method, const QVariantList& args = {}) { return CallOn(caller, method, args); }
  QString Text(const QString& method, const QVariantList& args = {}) { return TextOn(caller, method, args); }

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
  // A list that cannot be read is an error, not the empty answer of a cancel.
  db.exec("alter table statuszak rename to statuszak_gone");
  const QDBusMessage unread = Call("GetOrders");
  EXPECT_EQ(unread.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(unread.errorName(), "org.freedesktop.DBus.Error.Failed");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  db.exec("alter table statuszak_gone rename to statuszak");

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

// The values of the leaf elements of an XML text, by tag, as a reader
// decodes them (the first element of each tag).
QMap<QString, QString> XmlValues(const QString& xml) {
  QMap<QString, QString> out;
  QXmlStreamReader reader(xml);
  QString tag;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      tag = reader.name().toString();
      if (!out.contains(tag)) out[tag] = QString();
    } else if (reader.isCharacters() && !out.contains(tag + u'\x01')) {
      out[tag] += reader.text().toString();
    } else if (reader.isEndElement()) {
      out[reader.name().toString() + u'\x01'] = QString();
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << xml.toStdString();
  for (auto it = out.begin(); it != out.end();) it = it.key().endsWith(u'\x01') ? out.erase(it) : std::next(it);
  return out;
}

// Another program on the same machine and the program's own card, on both
// databases: what the program shows of the client and of the order it made
// is what the program reads back, before and after the user changes it; a
// refused call makes nothing.
class AutomationRoundTrip : public ::testing::TestWithParam<vls::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == vls::Backend::Postgres) {
      VLS_REQUIRE_PG_SERVER();
      pg = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
      run.UseServerDatabase(pg->params());
    }
    ASSERT_TRUE(bus.isValid());
    ASSERT_NE(vls::automation::ui::OfferAutomation(run.window.parts(), bus.connect(), false), nullptr);
    ASSERT_TRUE(run.Start({})) << run.prompt.texts().join(u'|').toStdString();
  }

  QDBusMessage Call(const QString& method, const QVariantList& args = {}) { return CallOn(caller, method, args); }
  QString Text(const QString& method, const QVariantList& args = {}) { return TextOn(caller, method, args); }

  // What a refused call must leave as it was: the orders and the counters.
  QString Snapshot() {
    QStringList rows;
    for (const char* sql : {"select count(*) from zakaz", "select coalesce(max(id_zakaz),0) from zakaz",
                            "select coalesce(sum(numzak),0) from client", "select numzak from sdparam"})
      rows << vls::variantToString(run.db().scalar(QString::fromLatin1(sql)));
    return rows.join(u'|');
  }

  std::unique_ptr<vls::test::PgTestDatabase> pg;
  automationtest::PrivateBus bus;
  vls::test::RunningMainWindow run;
  QDBusConnection caller = bus.connect();
};

TEST_P(AutomationRoundTrip, WhatTheCardShowsIsWhatTheCallerReads) {
  vls::Database& db = run.db();
  // A client as the clients window makes and saves one.
  vls::clients::AdminContext admin{db};
  admin.serverMode = run.window.State.Settings.SqlServerMode == 1;
  const qint64 client =
      vls::clients::AddClient(admin, QStringLiteral("Ёлка"), QStringLiteral("\"Рога & Копыта\" <ООО>"), 0);
  vls::clients::ClientCard card = vls::clients::LoadClientCard(db, client);
  card.name = QStringLiteral("Пётр \"Петя\" & Co\r\nвторая строка");
  vls::clients::SaveClientCard(db, client, card);
  const int serverId = vls::variantToInt(db.scalar("select id_server from client where id_client=?", {client}));
  ASSERT_GT(serverId, 0);

  // The clients list names the client by its identifier, nick and company.
  const QString clients = Text("GetClients");
  EXPECT_TRUE(clients.contains(QStringLiteral("<client>\r\n<id_client>%1</id_client>\r\n<nik>Ёлка</nik>\r\n"
                                              "<company>\"Рога &amp; Копыта\" &lt;ООО&gt;</company>\r\n</client>\r\n")
                                   .arg(serverId)))
      << clients.toStdString();

  // The order made for it is the card's current order, and reads back as the card shows it.
  const QString before = Snapshot();
  const int answered = Call("NewOrder", {serverId}).arguments().value(0).toInt();
  ASSERT_NE(Snapshot(), before);
  auto* tab = vls::orders::ui::FindOrdersTab(run.window.parts());
  ASSERT_NE(tab, nullptr);
  vls::orders::ui::TOrderCard* shown = tab->CardWidget();
  ASSERT_NE(shown, nullptr);
  const int orderId = tab->Controller().CurrentOrderId();
  ASSERT_GT(orderId, 0);
  EXPECT_EQ(answered, orderId);
  const int key = tab->Controller().Current("id_server").toInt();
  ASSERT_EQ(key, answered);

  QMap<QString, QString> xml = XmlValues(Text("GetData", {key}));
  EXPECT_EQ(xml["id_zakaz"], QString::number(key));
  EXPECT_EQ(xml["nik"], "Ёлка");
  // The number itself; the card shows it within the displayed number.
  const QString number = tab->Controller().Current("numzak").toString();
  EXPECT_EQ(xml["numzak"], number);
  EXPECT_TRUE(shown->EditNumber->text().endsWith(number)) << shown->EditNumber->text().toStdString();
  EXPECT_EQ(xml["company"], shown->EditCompany->text());
  EXPECT_EQ(xml["company"], "\"Рога & Копыта\" <ООО>");
  EXPECT_EQ(xml["fio"], card.name);
  EXPECT_EQ(xml["id_client"], QString::number(client));
  EXPECT_EQ(xml["garpun"], shown->ComboBoxHarpoon->currentText());
  const QDateTime made = vls::fromDayNumber(tab->Controller().Current("zakdate").toDouble());
  EXPECT_EQ(xml["datezak"], made.date().toString("yyyy-MM-dd"));
  EXPECT_NE(made.time(), QTime(0, 0)) << "the order's date keeps its time of day";

  // The user changes the order in the card: the caller reads the change.
  shown->EditContractNumber->setFocus();
  vls::test::Type(shown->EditContractNumber, QStringLiteral("№5 \"A&B\" <к>"));
  shown->ComboBoxHarpoon->setCurrentIndex(2);
  emit shown->ComboBoxHarpoon->activated(2);
  db.exec("update zakaz set sopl=?,lpshov=?,kusady=? where id_zakaz=?", {12.35, 10, 0.05, orderId});
  xml = XmlValues(Text("GetData", {key}));
  EXPECT_EQ(xml["ndogovor"], "№5 \"A&B\" <к>");
  EXPECT_EQ(xml["ndogovor"], shown->EditContractNumber->text());
  EXPECT_EQ(xml["garpun"], shown->ComboBoxHarpoon->currentText());
  EXPECT_EQ(xml["pgarpun"], "0");
  EXPECT_EQ(xml["sopl"], "12.35");
  EXPECT_EQ(xml["Lsshov"], "10.53");

  // Another client chosen in the card: one that came from the server with
  // its own identifier and without a number counter of its own yet.
  const int other = orderstest::Insert(db, "client", "id_client",
                                       {{"id_server", 9100},
                                        {"nik", "Дуб"},
                                        {"company", "O'Hara & Sons"},
                                        {"status", 0},
                                        {"typeclient", 0},
                                        {"numzak", QVariant()}});
  shown->ComboBoxClient->showPopup();
  shown->ComboBoxClient->hidePopup();
  const int index = shown->ComboBoxClient->findText("Дуб");
  ASSERT_GE(index, 0);
  shown->ComboBoxClient->setCurrentIndex(index);
  emit shown->ComboBoxClient->activated(index);
  ASSERT_EQ(tab->Controller().Current("id_client").toInt(), 9100);
  xml = XmlValues(Text("GetData", {key}));
  EXPECT_EQ(xml["id_client"], QString::number(other));
  EXPECT_EQ(xml["company"], "O'Hara & Sons");
  EXPECT_EQ(xml["company"], shown->EditCompany->text());
  // Its first order is its number 1, as a new order for it would be.
  EXPECT_EQ(xml["numzak"], "1");
  EXPECT_EQ(xml["numzak"], tab->Controller().Current("numzak").toString());
  EXPECT_EQ(vls::variantToInt(db.scalar("select numzak from client where id_client=?", {other})), 2);
}

TEST_P(AutomationRoundTrip, ARefusedCallMakesNothingAndSaysWhy) {
  vls::Database& db = run.db();
  const int client = orderstest::Insert(db, "client", "id_client", {{"nik", "ab"}, {"status", 0}, {"typeclient", 0}});
  db.exec("update client set id_server=id_client where id_client=?", {client});
  const QString before = Snapshot();
  const struct {
    const char* what;
    QVariantList args;
    const char* error;
  } cases[] = {
      {"an identifier no client has", {client + 1000}, "VLS3COM.Error.UnknownClient"},
      {"0, which names no client", {0}, "VLS3COM.Error.UnknownClient"},
      {"a text for the identifier", {QStringLiteral("12")}, "org.freedesktop.DBus.Error.UnknownMethod"},
      {"no identifier", {}, "org.freedesktop.DBus.Error.UnknownMethod"},
  };
  for (const auto& c : cases) {
    const QDBusMessage reply = Call("NewOrder", c.args);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.what;
    EXPECT_EQ(reply.errorName(), c.error) << c.what;
    EXPECT_FALSE(reply.errorMessage().isEmpty()) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
  // The program stays usable for the next call.
  EXPECT_EQ(Call("NewOrder", {client}).type(), QDBusMessage::ReplyMessage);
  EXPECT_NE(Snapshot(), before);
}

VLS_INSTANTIATE_BACKEND_TEST(AutomationRoundTrip);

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
