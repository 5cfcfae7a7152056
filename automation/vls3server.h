#pragma once
// The automation object on the session bus: VLS3COM.VLS3Server at
// /VLS3Server, interface VLS3COM.IVLS3Server. Each method runs on the main
// thread as one of the program's operations. Only callers of our own user id
// are served. GetOrders answers when the user has closed the order picker;
// meanwhile the other methods keep being served, a second GetOrders is
// refused as busy, and so is every call while another command of the
// program is in the middle of a change.
//
// The object also watches the callers that used it: when the last of them
// has left the bus it says so (a program started for automation then ends).

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QDBusServiceWatcher;

namespace vls::automation {

// The program's operations behind the methods. An operation that fails
// throws (the caller then gets a D-Bus error, not an empty answer).
// An operation the program does not offer answers empty (0 for NewOrder).
class AutomationOperations {
 public:
  virtual ~AutomationOperations() = default;
  virtual QString clients() { return QString(); }               // GetClients
  virtual int newOrder(int /*id_client*/) { return 0; }         // NewOrder
  virtual QString data(int /*id_zakaz*/) { return QString(); }  // GetData
  virtual QString chooseOrder() { return QString(); }           // GetOrders: shows the picker modally
  // True while another command of the program has its change under way (a
  // transaction open on the order database): a call served then would join
  // that change and be undone with it, so it is refused as busy.
  virtual bool busy() const { return false; }
};

class VLS3Server : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "VLS3COM.IVLS3Server")
  Q_CLASSINFO("D-Bus Introspection",
              "  <interface name=\"VLS3COM.IVLS3Server\">\n"
              "    <method name=\"GetClients\">\n"
              "      <annotation name=\"VLS3COM.DispId\" value=\"201\"/>\n"
              "      <arg name=\"result\" type=\"s\" direction=\"out\"/>\n"
              "    </method>\n"
              "    <method name=\"NewOrder\">\n"
              "      <annotation name=\"VLS3COM.DispId\" value=\"202\"/>\n"
              "      <arg name=\"id_client\" type=\"i\" direction=\"in\"/>\n"
              "      <arg name=\"result\" type=\"i\" direction=\"out\"/>\n"
              "    </method>\n"
              "    <method name=\"GetData\">\n"
              "      <annotation name=\"VLS3COM.DispId\" value=\"203\"/>\n"
              "      <arg name=\"id_zakaz\" type=\"i\" direction=\"in\"/>\n"
              "      <arg name=\"result\" type=\"s\" direction=\"out\"/>\n"
              "    </method>\n"
              "    <method name=\"GetOrders\">\n"
              "      <annotation name=\"VLS3COM.DispId\" value=\"204\"/>\n"
              "      <arg name=\"result\" type=\"s\" direction=\"out\"/>\n"
              "    </method>\n"
              "  </interface>\n")

 public:
  // `ownUid`: the user id whose callers are served (ours unless a test says).
  VLS3Server(std::shared_ptr<AutomationOperations> operations, const QDBusConnection& bus, uint ownUid,
             QObject* parent = nullptr);
  VLS3Server(std::shared_ptr<AutomationOperations> operations, const QDBusConnection& bus, QObject* parent = nullptr);
  ~VLS3Server() override;

  // Registers the object and takes the bus name; false with the bus's reason.
  bool Register(QString* error = nullptr);
  void Unregister();

  // Callers that used the service and are still on the bus.
  bool HasCallers() const { return !m_callers.isEmpty(); }

 public Q_SLOTS:
  QString GetClients();
  int NewOrder(int id_client);
  QString GetData(int id_zakaz);
  QString GetOrders();

 Q_SIGNALS:
  void lastCallerLeft();

 private:
  // True when the caller may be served; otherwise the error reply is sent.
  bool admit();
  // True while a change of another command is under way; the busy reply is sent.
  bool refuseWhileBusy();
  void callerLeft(const QString& name);
  template <typename T, typename Op>
  T serve(const Op& op);

  std::shared_ptr<AutomationOperations> m_ops;
  QDBusConnection m_bus;
  uint m_ownUid;
  bool m_choosing = false;
  bool m_registered = false;
  QSet<QString> m_callers;
  QDBusServiceWatcher* m_watcher;
};

}  // namespace vls::automation
