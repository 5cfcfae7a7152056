// The automation object on a private session bus: its introspection, the
// forwarding of the four methods, errors as D-Bus errors, the caller's user
// check, the picker's delayed answer and the watch over the callers.

#include "automation/serviceregistration.h"
#include "automation/vls3server.h"
#include "platform/database.h"
#include "tests/automation/privatebus.h"
#include "tests/support/qstring_print.h"
#include "tests/support/testapp.h"

#include <gtest/gtest.h>

#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

using namespace vls::automation;
using automationtest::PrivateBus;

namespace {

// What each operation does in a test; an unscripted one answers empty.
struct OperationScript {
  // An empty std::function means the operation is unscripted, so each override tests its function
  // before calling it, which would otherwise throw std::bad_function_call.
  std::function<QString()> clients;
  std::function<int(int)> newOrder;
  std::function<QString(int)> data;
  std::function<QString()> chooseOrder;
  std::function<bool()> busy;
};

class ScriptedOperations final : public AutomationOperations {
 public:
  explicit ScriptedOperations(const OperationScript& script) : m_script(script) {}
  QString clients() override { return m_script.clients ? m_script.clients() : QString(); }
  int newOrder(int id) override { return m_script.newOrder ? m_script.newOrder(id) : 0; }
  QString data(int id) override { return m_script.data ? m_script.data(id) : QString(); }
  QString chooseOrder() override { return m_script.chooseOrder ? m_script.chooseOrder() : QString(); }
  // Without a busy script the answer is false, so tests that don't mention it have their calls
  // served.
  bool busy() const override { return m_script.busy && m_script.busy(); }

 private:
  // A reference, not a copy: a test may change its script after Serve() and the next call sees the
  // change. The script must therefore outlive this object.
  const OperationScript& m_script;
};

class AutomationBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a bus
    // or its two connections.
    ASSERT_TRUE(bus.isValid()) << "dbus-daemon did not start";
    serverConnection = bus.connect();
    caller = bus.connect();
    ASSERT_TRUE(serverConnection.isConnected());
    ASSERT_TRUE(caller.isConnected());
  }

  // The object serving callers of `uid` (ours unless given).
  VLS3Server& Serve(std::optional<uint> uid = std::nullopt) {
    // Calling Serve() again replaces the server. The assignment destroys the previous one before
    // Register() runs on the new one, so the two are never registered by this fixture at the same
    // time.
    server = std::make_unique<VLS3Server>(std::make_shared<ScriptedOperations>(ops), serverConnection,
                                          uid.value_or(uint(getuid())));
    QString error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a reference.
    EXPECT_TRUE(server->Register(&error)) << error.toStdString();
    return *server;
  }

  // Sends without waiting. The server runs in this same process and needs the event loop to
  // answer, so a call that blocked here would keep its own reply from being made. The reply may
  // take up to 5000 ms before D-Bus reports an error instead.
  QDBusPendingCall Send(QDBusConnection& from, const QString& method, const QVariantList& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, method);
    call.setArguments(args);
    return from.asyncCall(call, 5000);
  }
  // Sends and waits, serving the bus meanwhile.
  QDBusMessage Call(const QString& method, const QVariantList& args = {}) {
    QDBusPendingCall pending = Send(caller, method, args);
    vls::test::SpinUntil([&] { return pending.isFinished(); });
    // An error reply comes back as a message too, with type ErrorMessage, so callers check type()
    // or errorName() rather than catch anything.
    return pending.reply();
  }

  // Every method called once, each answered with the error `errorName`;
  // its message too, when `message` is given.
  void ExpectEveryMethodRefused(const char* errorName, const char* message = nullptr) {
    // The argument lists must fit the signatures: NewOrder and GetData take one int, the other two
    // take nothing. A mismatch would be answered with a different D-Bus error than the one
    // expected.
    const struct {
      const char* method;
      QVariantList args;
    } calls[] = {{"GetClients", {}}, {"NewOrder", {1}}, {"GetData", {1}}, {"GetOrders", {}}};
    for (const auto& c : calls) {
      const QDBusMessage reply = Call(c.method, c.args);
      EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.method;
      EXPECT_EQ(reply.errorName(), errorName) << c.method;
      if (message) {
        EXPECT_EQ(reply.errorMessage(), message) << c.method;
      }
    }
  }

  // Members are destroyed in reverse order, so the bus, declared first, goes last, after the
  // server and both connections that use it.
  PrivateBus bus;
  // QDBusConnection has no default constructor. An empty name gives an unconnected placeholder
  // until SetUp() assigns the real connection.
  QDBusConnection serverConnection{QString()};
  QDBusConnection caller{QString()};
  OperationScript ops;
  // Declared after the script and the connection, so it is destroyed before them.
  std::unique_ptr<VLS3Server> server;
};

TEST_F(AutomationBusTest, IntrospectionNamesTheMethodsAndTheirDispatchIds) {
  Serve();
  QDBusMessage call =
      QDBusMessage::createMethodCall(ServiceName, ObjectPath, "org.freedesktop.DBus.Introspectable", "Introspect");
  QDBusPendingCall pending = caller.asyncCall(call);
  ASSERT_TRUE(vls::test::SpinUntil([&] { return pending.isFinished(); }));
  // value(0) gives an invalid QVariant when the reply has no arguments, so a failed call yields an
  // empty text and fails the checks below instead of reading past the list.
  const QString xml = pending.reply().arguments().value(0).toString();
  EXPECT_TRUE(xml.contains("<interface name=\"VLS3COM.IVLS3Server\">")) << xml.toStdString();
  for (const char* id : {"201", "202", "203", "204"})
    EXPECT_TRUE(xml.contains(QString("<annotation name=\"VLS3COM.DispId\" value=\"%1\"/>").arg(id))) << id;
  EXPECT_TRUE(xml.contains("<arg name=\"id_client\" type=\"i\" direction=\"in\"/>"));
  EXPECT_TRUE(xml.contains("<arg name=\"id_zakaz\" type=\"i\" direction=\"in\"/>"));
}

TEST_F(AutomationBusTest, MethodsForwardTheirArgumentsAndAnswers) {
  int newOrderArg = 0, dataArg = 0;
  ops.clients = [] { return QString("<data/>"); };
  ops.newOrder = [&](int id) {
    newOrderArg = id;
    return 4711;
  };
  ops.data = [&](int id) {
    dataArg = id;
    return QString("<zakaz/>");
  };
  ops.chooseOrder = [] { return QString("<picked/>"); };
  Serve();
  EXPECT_EQ(Call("GetClients").arguments().value(0).toString(), "<data/>");
  EXPECT_EQ(Call("NewOrder", {12}).arguments().value(0).toInt(), 4711);
  EXPECT_EQ(newOrderArg, 12);
  // 70000 doesn't fit in 16 bits, so an id narrowed on its way would arrive as another number,
  // 4464 for an unsigned one.
  EXPECT_EQ(Call("GetData", {70000}).arguments().value(0).toString(), "<zakaz/>");
  EXPECT_EQ(dataArg, 70000);
  EXPECT_EQ(Call("GetOrders").arguments().value(0).toString(), "<picked/>");
}

TEST_F(AutomationBusTest, AFailingOperationAnswersWithAnError) {
  auto fail = [] { return vls::DatabaseError(QStringLiteral("no connection")); };
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // std::function<QString()> doesn't accept.
  ops.clients = [&]() -> QString { throw fail(); };
  ops.newOrder = [&](int) -> int { throw fail(); };
  ops.data = [&](int) -> QString { throw fail(); };
  ops.chooseOrder = [&]() -> QString { throw fail(); };
  Serve();
  ExpectEveryMethodRefused("org.freedesktop.DBus.Error.Failed");
  // With the link to the server lost every method answers so, in words a
  // caller can tell apart and without the statement that failed.
  auto lost = [] {
    // The text has two lines. The caller is expected to get the first one alone, so the line with
    // the statement must be cut off before the error is sent.
    return vls::LinkLost(QStringLiteral("The link to the database server is lost\nStatement: select 1"),
                         vls::LinkLost::Outcome::NothingStored);
  };
  ops.clients = [&]() -> QString { throw lost(); };
  ops.newOrder = [&](int) -> int { throw lost(); };
  ops.data = [&](int) -> QString { throw lost(); };
  ops.chooseOrder = [&]() -> QString { throw lost(); };
  Serve();
  ExpectEveryMethodRefused("VLS3COM.Error.DatabaseUnreachable", "The link to the database server is lost");
  // The designed empty answer stays an answer.
  ops.data = [](int) { return QString(); };
  Serve();
  const QDBusMessage empty = Call("GetData", {1});
  // The type is checked as well as the text, since an error reply could also read as an empty
  // string if it had no arguments.
  EXPECT_EQ(empty.type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(empty.arguments().value(0).toString(), "");
}

// A call served while another command had its transaction open joined it:
// NewOrder answered that the order was made, and it was undone with the rest.
TEST_F(AutomationBusTest, CallsWhileAnotherChangeIsUnderWayAreRefusedAsBusy) {
  bool changing = true;
  int made = 0;
  ops.busy = [&] { return changing; };
  ops.clients = [] { return QString("<data/>"); };
  ops.newOrder = [&](int) { return ++made; };
  ops.data = [](int) { return QString("<zakaz/>"); };
  ops.chooseOrder = [] { return QString("<picked/>"); };
  Serve();
  ExpectEveryMethodRefused("VLS3COM.Error.Busy");
  // The counter shows that the refused NewOrder never reached the operation, rather than running
  // and then being reported as busy.
  EXPECT_EQ(made, 0);
  // No new Serve() is needed: the script reads this flag by reference on each call. The first
  // order then made is number 1.
  changing = false;
  EXPECT_EQ(Call("NewOrder", {1}).arguments().value(0).toInt(), 1);
}

TEST_F(AutomationBusTest, ACallerOfAnotherUserIsRefused) {
  bool called = false;
  ops.clients = [&] {
    called = true;
    return QString("<data/>");
  };
  ops.newOrder = [&](int) {
    called = true;
    return 1;
  };
  ops.data = [&](int) {
    called = true;
    return QString("<data/>");
  };
  ops.chooseOrder = [&] {
    called = true;
    return QString();
  };
  // The calls still come from this process's own user, so expecting the next uid makes every one
  // of them a stranger's.
  Serve(uint(getuid()) + 1);
  ExpectEveryMethodRefused("org.freedesktop.DBus.Error.AccessDenied");
  EXPECT_FALSE(called);
  // A refused caller isn't counted among the callers, so it can't keep the server in use.
  EXPECT_FALSE(server->HasCallers());
}

TEST_F(AutomationBusTest, GetOrdersAnswersWhenThePickerClosesAndRefusesASecond) {
  QDBusConnection second = bus.connect();
  QDBusMessage secondReply;
  bool clientsServed = false;
  ops.clients = [&] {
    clientsServed = true;
    return QString("<data/>");
  };
  // Runs inside the server's handling of the outer GetOrders. Spinning here stands in for the open
  // picker's event loop, which lets the second connection's calls be delivered before the first is
  // answered.
  ops.chooseOrder = [&] {
    // While the picker is open the other methods are served, a second picker is refused.
    QDBusPendingCall clients = Send(second, "GetClients");
    QDBusPendingCall again = Send(second, "GetOrders");
    vls::test::SpinUntil([&] { return clients.isFinished() && again.isFinished(); });
    // Kept in a variable outside the lambda, so it can be checked once the outer call has
    // returned.
    secondReply = again.reply();
    return QString("<zakaz/>");
  };
  Serve();
  const QDBusMessage reply = Call("GetOrders");
  EXPECT_EQ(reply.arguments().value(0).toString(), "<zakaz/>");
  EXPECT_TRUE(clientsServed);
  EXPECT_EQ(secondReply.errorName(), "VLS3COM.Error.Busy");
  // Once closed, the picker may be asked for again.
  ops.chooseOrder = [] { return QString(); };
  EXPECT_EQ(Call("GetOrders").type(), QDBusMessage::ReplyMessage);
}

TEST_F(AutomationBusTest, TheLastCallerLeavingIsTold) {
  ops.clients = [] { return QString(); };
  VLS3Server& s = Serve();
  QSignalSpy left(&s, &VLS3Server::lastCallerLeft);
  QDBusConnection other = bus.connect();
  Call("GetClients");
  // Both connections make a call first, so the server has two callers to watch when they leave.
  QDBusPendingCall pending = Send(other, "GetClients");
  vls::test::SpinUntil([&] { return pending.isFinished(); });
  EXPECT_TRUE(s.HasCallers());

  // A program ends: its connection closes once nothing holds it.
  auto leave = [](QDBusConnection& connection) {
    // The name is taken before the handle is replaced, as the placeholder has none.
    // disconnectFromBus() then drops Qt's own hold on the connection, and it closes when no other
    // copy is left.
    const QString name = connection.name();
    connection = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(name);
  };
  leave(caller);
  // The condition is never true, so this spins for the whole 200 ms and gives a signal sent too
  // early time to arrive before the count is checked.
  vls::test::SpinUntil([] { return false; }, 200);
  EXPECT_EQ(left.count(), 0);  // one caller remains
  leave(other);
  EXPECT_TRUE(vls::test::SpinUntil([&] { return left.count() == 1; }));
  EXPECT_FALSE(s.HasCallers());
}

}  // namespace
