/*
 * Finds the start switches among the program's arguments and writes or removes the D-Bus
 * activation file that lets the session bus start the program. Register and unregister both take
 * their path from ServiceFilePath, so for the same data home they act on the same file.
 */
#include "automation/serviceregistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vls::automation {

namespace {

bool IsSwitch(const QString& argument, const QString& name, bool doubleDash) {
  QString body = argument;
  // Two dashes are stripped only on request: with doubleDash false, "--REGSERVER" loses one dash,
  // leaves "-REGSERVER" and does not match.
  if (doubleDash && body.startsWith(QLatin1String("--")))
    body = body.mid(2);
  else if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('/')))
    body = body.mid(1);
  else
    return false;
  return body.compare(name, Qt::CaseInsensitive) == 0;
}

bool HasSwitch(const QStringList& arguments, const QString& name, bool doubleDash) {
  // Starts at 1 because the first argument is the program's own name.
  for (int i = 1; i < arguments.size(); ++i)
    if (IsSwitch(arguments[i], name, doubleDash)) return true;
  return false;
}

}  // namespace

RegistrationSwitch FindRegistrationSwitch(const QStringList& arguments) {
  if (HasSwitch(arguments, QStringLiteral("REGSERVER"), false)) return RegistrationSwitch::Register;
  if (HasSwitch(arguments, QStringLiteral("UNREGSERVER"), false)) return RegistrationSwitch::Unregister;
  return RegistrationSwitch::None;
}

bool HasAutomationSwitch(const QStringList& arguments) { return HasSwitch(arguments, AutomationSwitch, true); }

QString ServiceFileText(const QString& programPath) {
  // The bus splits Exec like a shell: the quoted path may hold blanks.
  QString quoted = programPath;
  // Backslashes must be doubled before quotes are escaped; the other way round, the backslash
  // added before a quote would be doubled too.
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QStringLiteral("[D-BUS Service]\nName=%1\nExec=\"%2\" --%3\n").arg(ServiceName, quoted, AutomationSwitch);
}

QString ServiceFilePath(const QString& dataHome) {
  return QDir(dataHome).filePath(QStringLiteral("dbus-1/services/") + ServiceName + QStringLiteral(".service"));
}

bool RegisterService(const QString& dataHome, const QString& programPath, QString* error) {
  const QString path = ServiceFilePath(dataHome);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    if (error) *error = QStringLiteral("cannot make the folder of %1").arg(path);
    return false;
  }
  // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier activation
  // file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(ServiceFileText(programPath).toUtf8()) < 0 || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

bool UnregisterService(const QString& dataHome, QString* error) {
  QFile file(ServiceFilePath(dataHome));
  // A file that is already absent counts as success, so unregistering twice is harmless.
  if (!file.exists() || file.remove()) return true;
  if (error) *error = file.errorString();
  return false;
}

QString UserDataHome() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored like an empty one.
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
  return QDir::home().filePath(QStringLiteral(".local/share"));
}

}  // namespace vls::automation
