#pragma once

#include "app/shell/program.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "shell/shell.h"
#include "tests/support/testlogin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

namespace vls::test {

// The start-up's screen without windows: prompts and login answers are
// scripted, the splash and its progress and the window steps are recorded.
class HeadlessUi : public vls::shell::ShellUi {
 public:
  vls::Prompt& prompt() override { return scripted; }
  vls::shell::LoginPort& loginPort() override {
    loginUnderSplash = loginUnderSplash || splashUp;
    return login;
  }
  void showSplash() override { splashUp = true; }
  void splashProgress(int percent, const QString& status) override {
    progress.append(percent);
    if (!status.isNull()) statuses.append(status);
  }
  void hideSplash() override { splashUp = false; }
  void applyMainWindowTexts() override { ++textsApplied; }
  void applySettings() override { ++settingsApplied; }
  QString createWindows() override {
    ++windowsCreated;
    return {};
  }
  void enableMainWindow() override { enabled = true; }

  ScriptedPrompt scripted;
  ScriptedPort login{};
  QList<int> progress;
  QStringList statuses;  // the status lines, in the order shown
  int textsApplied = 0;
  int settingsApplied = 0;
  int windowsCreated = 0;
  bool enabled = false;
  bool splashUp = false;
  bool loginUnderSplash = false;  // the login's dialogs were asked for while the splash was up
};

// A private installation in a temporary folder: data folder, ini file, stored
// options and protected store of its own.
class Installation {
 public:
  Installation() { QDir().mkpath(dataFolder()); }

  QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }
  QString iniPath() const { return dir.filePath(QStringLiteral("velunaris.ini")); }
  QString settingsPath() const { return dir.filePath(QStringLiteral("settings.conf")); }
  QString secretsPath() const { return dir.filePath(QStringLiteral("secrets.json")); }
  QString database() const { return QDir(dataFolder()).filePath(QStringLiteral("vqrm.db")); }

  void writeIni(const QByteArray& lines) const {
    QFile file(iniPath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(lines);
  }

  // The ini lines that name the server database of `p`.
  static QByteArray serverIni(const vls::PgConnectParams& p) {
    return QStringLiteral("mssql_conn=1\nserver=%1:%2\ndatabase=%3\n").arg(p.host).arg(p.port).arg(p.database).toUtf8();
  }
  // `values` (name, text) among the stored options, as the program keeps them.
  void storeOptions(std::initializer_list<std::pair<QString, QString>> values) const {
    vls::SettingsStore store(settingsPath());
    for (const auto& [name, value] : values) store.setValue(name, value);
    store.sync();
  }
  // The password of `p` in the protected store, under the key of its server.
  void storeServerPassword(const vls::PgConnectParams& p) const {
    if (p.password.isEmpty()) return;
    vls::FileSecretStore(secretsPath())
        .write(vls::shell::ServerPasswordKey({p.host, p.port, p.database, p.user, {}}), p.password);
  }

  vls::shell::ShellOptions options() const {
    vls::shell::ShellOptions o;
    o.dataFolder = dataFolder();
    o.iniPath = iniPath();
    o.settingsPath = settingsPath();
    o.secretsPath = secretsPath();
    o.programPath = QStringLiteral("/opt/vls/vlsdealer");
    o.desktopDataHome = QStringLiteral("-");
    o.desktopLanguage = QLocale::Russian;
    return o;
  }

  QTemporaryDir dir;
};

}  // namespace vls::test
