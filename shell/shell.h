#pragma once

#include "shell/commandregistry.h"
#include "shell/criticalstock.h"
#include "shell/mainstate.h"
#include "texts/textid.h"

#include <QList>
#include <QMap>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vls {
class Database;
struct PgConnectParams;
class SecretStore;
class SettingsStore;
}  // namespace vls

namespace vls::shell {

// Where the program finds and keeps its things. Every empty field means the
// user's own place; tests and the benchmark give folders of their own.
struct ShellOptions {
  QString dataFolder;       // everything written: databases, pictures, backups
  QString iniPath;          // the installation's ini file (empty: found in the configuration folders)
  QString settingsPath;     // the user's stored options (an ini-format file of its own)
  QString secretsPath;      // a 0600 file instead of the user's protected store
  QString programPath;      // the running program, for the order-file association
  QString desktopDataHome;  // where the association goes; "-" leaves it alone
  std::optional<QLocale::Language> desktopLanguage;  // the desktop's interface language
};

// The running program as the subsystems see it: settings, texts, the order
// database, the user's stores, the commands, and the hooks through which they
// join the stages of start-up and close. The stages themselves belong to the
// program, which derives from this and runs them.
class Shell {
 public:
  explicit Shell(ShellOptions options = {});
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  MainState State;
  CommandRegistry Commands;
  std::unique_ptr<Database> ADOConnection;  // the order database ("orders")
  std::unique_ptr<SettingsStore> Store;     // the user's stored options
  std::unique_ptr<SecretStore> Secrets;     // the user's protected store

  // Whether the order database is there and open; asked by the windows and
  // commands that need it, without the connection's header.
  bool DatabaseOpen() const;

  // Where subsystems join the stages; each list runs in registration order.
  QList<std::function<void()>> SessionSetUp;  // after the login: caches, lists, data sets
  // The tab pages are filled, before the main window's language pass: controls
  // one subsystem adds to another's page get their texts and dealer layout
  // with the rest. Runs again each time a page waiting for its first showing
  // is filled, so a join adds its controls once, when their page exists.
  QList<std::function<void()>> PagesFilled;
  QList<std::function<void()>> MainBlock;           // end of start-up, before StartupComplete
  QList<std::function<void(int page)>> TabChanged;  // the tab refresh of the tab control (page index)
  QList<std::function<void()>> SaveLayouts;         // close: put grid widths into State.Settings
  QList<std::function<void()>> CloseRequested;      // close asked for: clear working flags (also when refused)
  QList<std::function<bool()>> MayClose;            // close agreed to so far: false keeps the program open
  // The program ends whatever runs (the desktop's session ends): what runs
  // is stopped and waited for, so that the exit backup copies a file no
  // work writes any more.
  QList<std::function<void()>> Ending;
  // The link to the database server came back after a loss: the lists that
  // a failed read left empty read again.
  QList<std::function<void()>> LinkRestored;
  // Edits the user made that did not reach the database, by a key of the
  // writer's, as the user knows them ("изменения заказа 15"); the close warns
  // of them. A writer adds an edit it could not store and removes it once stored.
  QMap<QString, QString> EditsNotSaved;
  // The dealer layout of the subsystems' own controls (local or networked
  // mode, the widening of ini key wide_val); run after the main window's
  // texts and layout, each time they are applied.
  QList<std::function<void()>> DealerLayout;
  // After each language pass of the main window, which puts the design
  // captions back: the views show what they had filled in again.
  QList<std::function<void()>> TextsApplied;
  // The settings dialog switched the drawing grid (on: shown): the views'
  // grid buttons follow.
  QList<std::function<void(bool on)>> GridChosen;
  OrderFileOpener LoadOrderFile;  // the file import, once it exists
  // Shows the materials below their critical stock (the stock subsystem's
  // dialog); the start-up calls it when the setting fl_krit is on and the
  // check of the user's store finds any.
  std::function<void(const QList<CriticalStockRow>&)> ShowCriticalStock;

  // Texts that ini keys replaced in the current slot (their list items follow them).
  QList<int> IniTextsReplaced;

  QString text(TextId id) const { return State.TextTable.text(id); }
  // Text `number` with `args` in its %1, %2, ...
  QString text(TextId id, const QStringList& args) const;
  const ShellOptions& options() const { return m_options; }

  // Opens a connection of its own to the order database, on the thread that
  // calls it, for long work off the main thread (which then never stands
  // inside that work's transaction). Made on the main thread, which reads
  // where the main connection goes, with the password of its open link (see
  // FurtherConnectionTarget; no stored password is read); opens once, then
  // the password is overwritten. Null with a reason when the connection
  // fails, the reason telling no password. Its writes reach the lists that
  // follow the main connection, which outlives it.
  using ConnectionOpener = std::function<std::unique_ptr<Database>(QString* error)>;
  ConnectionOpener WorkerConnection(const QString& name) const;

 protected:
  ShellOptions m_options;
};

// Host and port of the server setting: "host" or "host:port" (port 5432 when none).
std::pair<QString, int> SplitServerAddress(const QString& server);

// The server database the settings name: host and catalogue from the ini keys
// (ms_server1 and ms_database1 overriding server and database), the user from
// the stored options, the TLS mode from the ini key db_sslmode.
struct ServerTarget {
  QString host;
  int port = 5432;
  QString database;
  QString user;
  QString sslMode;
  friend bool operator==(const ServerTarget&, const ServerTarget&) = default;
};
ServerTarget ServerTargetOf(const Settings& settings, const QString& user);
// The server database as the user knows it: "host:port/database".
QString ServerNameOf(const Settings& settings);
// What a connection to `target` is opened with.
PgConnectParams ConnectParamsOf(const ServerTarget& target, const QString& password);

// The protected-store key of the server database password: bound to host,
// port, database and user, so a password is never sent to another server than
// the one it was stored for.
QString ServerPasswordKey(const ServerTarget& target);

}  // namespace vls::shell
