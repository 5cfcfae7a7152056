#include "automation/vls3server.h"

#include "automation/comoperations.h"
#include "automation/serviceregistration.h"
#include "platform/databaseerror.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QTimer>

#include <exception>

#include <unistd.h>

namespace vls::automation {

namespace {
const QString kBusyError = QStringLiteral("VLS3COM.Error.Busy");
// The order database's server cannot be reached now (the program reconnects by itself).
const QString kUnreachableError = QStringLiteral("VLS3COM.Error.DatabaseUnreachable");
// NewOrder named a client that the client base does not have.
const QString kUnknownClientError = QStringLiteral("VLS3COM.Error.UnknownClient");

// What failed, without the statement a database failure names for the log.
QString ReasonOf(const std::exception& e) {
  if (const auto* db = dynamic_cast<const DatabaseError*>(&e)) return db->reason();
  return QString::fromUtf8(e.what());
}

QString ErrorNameOf(const std::exception& e) {
  if (dynamic_cast<const UnknownClient*>(&e)) return kUnknownClientError;
  return dynamic_cast<const LinkLost*>(&e) ? kUnreachableError : QDBusError::errorString(QDBusError::Failed);
}
}  // namespace

VLS3Server::VLS3Server(std::shared_ptr<AutomationOperations> operations, const QDBusConnection& bus, QObject* parent)
    : VLS3Server(std::move(operations), bus, uint(getuid()), parent) {}

VLS3Server::VLS3Server(std::shared_ptr<AutomationOperations> operations, const QDBusConnection& bus, uint ownUid,
                       QObject* parent)
    : QObject(parent),
      m_ops(std::move(operations)),
      m_bus(bus),
      m_ownUid(ownUid),
      m_watcher(new QDBusServiceWatcher(this)) {
  m_watcher->setConnection(m_bus);
  m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &VLS3Server::callerLeft);
}

VLS3Server::~VLS3Server() { Unregister(); }

bool VLS3Server::Register(QString* error) {
  if (m_registered) return true;
  if (!m_bus.isConnected()) {
    if (error) *error = m_bus.lastError().message();
    return false;
  }
  if (!m_bus.registerObject(ObjectPath, this, QDBusConnection::ExportAllSlots)) {
    if (error) *error = QStringLiteral("the object path %1 is taken").arg(ObjectPath);
    return false;
  }
  if (!m_bus.registerService(ServiceName)) {
    m_bus.unregisterObject(ObjectPath);
    if (error) *error = m_bus.lastError().message();
    return false;
  }
  m_registered = true;
  return true;
}

void VLS3Server::Unregister() {
  if (!m_registered) return;
  m_bus.unregisterService(ServiceName);
  m_bus.unregisterObject(ObjectPath);
  m_registered = false;
}

bool VLS3Server::admit() {
  if (!calledFromDBus()) return true;  // a direct call of the program itself
  const QString sender = message().service();
  // The session bus admits only our user, but a bus may be shared: the
  // caller's user id is checked on every call.
  const QDBusReply<uint> uid = connection().interface()->serviceUid(sender);
  if (!uid.isValid() || uid.value() != m_ownUid) {
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("the caller runs as another user"));
    return false;
  }
  if (!m_callers.contains(sender)) {
    m_callers.insert(sender);
    m_watcher->addWatchedService(sender);
  }
  return true;
}

bool VLS3Server::refuseWhileBusy() {
  if (!m_ops->busy()) return false;
  if (calledFromDBus())
    sendErrorReply(kBusyError, QStringLiteral("the program is in the middle of a change; call again when it is done"));
  return true;
}

void VLS3Server::callerLeft(const QString& name) {
  if (!m_callers.remove(name)) return;
  m_watcher->removeWatchedService(name);
  if (m_callers.isEmpty()) emit lastCallerLeft();
}

template <typename T, typename Op>
T VLS3Server::serve(const Op& op) {
  if (!admit() || refuseWhileBusy()) return T();
  try {
    return op();
  } catch (const std::exception& e) {
    if (calledFromDBus()) sendErrorReply(ErrorNameOf(e), ReasonOf(e));
  } catch (...) {
    if (calledFromDBus()) sendErrorReply(QDBusError::Failed, QStringLiteral("the operation failed"));
  }
  return T();
}

QString VLS3Server::GetClients() {
  return serve<QString>([this] { return m_ops->clients(); });
}

int VLS3Server::NewOrder(int id_client) {
  return serve<int>([this, id_client] { return m_ops->newOrder(id_client); });
}

QString VLS3Server::GetData(int id_zakaz) {
  return serve<QString>([this, id_zakaz] { return m_ops->data(id_zakaz); });
}

QString VLS3Server::GetOrders() {
  if (!admit() || refuseWhileBusy()) return QString();
  if (m_choosing) {
    // One picker at a time: a second would stack over the first.
    sendErrorReply(kBusyError, QStringLiteral("the order picker is already open"));
    return QString();
  }
  if (!calledFromDBus()) return m_ops->chooseOrder();
  // The answer waits for the picker, which runs after this call returns so
  // the bus keeps serving the other methods meanwhile.
  setDelayedReply(true);
  m_choosing = true;
  const QDBusMessage call = message();
  QTimer::singleShot(0, this, [this, call] {
    QDBusMessage reply;
    try {
      reply = call.createReply(m_ops->chooseOrder());
    } catch (const std::exception& e) {
      reply = call.createErrorReply(ErrorNameOf(e), ReasonOf(e));
    } catch (...) {
      reply = call.createErrorReply(QDBusError::Failed, QStringLiteral("the operation failed"));
    }
    m_choosing = false;
    m_bus.send(reply);
  });
  return QString();
}

}  // namespace vls::automation

#include "moc_vls3server.cpp"
