#pragma once
// A session bus of the test's own: a dbus-daemon on a unix socket in a
// temporary folder, stopped with the object. The user's bus is never touched.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

namespace automationtest {

class PrivateBus {
 public:
  PrivateBus() {
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                           QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus")),
                           QStringLiteral("--print-address=1")});
    m_daemon.start();
    if (m_daemon.waitForReadyRead(5000)) m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
  }
  ~PrivateBus() {
    for (const QString& name : m_names) QDBusConnection::disconnectFromBus(name);
    m_daemon.terminate();
    m_daemon.waitForFinished(3000);
  }
  bool isValid() const { return !m_address.isEmpty(); }
  QString address() const { return m_address; }

  // A new connection to the bus (a program of its own, with its own unique name).
  QDBusConnection connect() {
    const QString name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_names << name;
    return QDBusConnection::connectToBus(m_address, name);
  }

 private:
  QTemporaryDir m_dir;
  QProcess m_daemon;
  QString m_address;
  QStringList m_names;
};

}  // namespace automationtest
