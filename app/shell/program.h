#pragma once

#include "app/shell/exitbackup.h"
#include "app/shell/loginflow.h"
#include "app/upgrade/startupupgrade.h"
#include "shell/shell.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <future>
#include <optional>

namespace vls {
class Prompt;
}

namespace vls::shell {

// What the start-up needs of the windows (the main window implements it; tests
// and the benchmark give a headless one).
class ShellUi {
 public:
  virtual ~ShellUi() = default;
  virtual Prompt& prompt() = 0;
  virtual LoginPort& loginPort() = 0;
  virtual void showSplash() = 0;
  // Moves the splash progress; a null status keeps the status line.
  virtual void splashProgress(int percent, const QString& status = QString()) = 0;
  virtual void hideSplash() = 0;
  // The interface texts and the dealer layout onto the main window.
  virtual void applyMainWindowTexts() = 0;
  // What the settings stage sets on the window (the order-list width, ...).
  virtual void applySettings() = 0;
  // Fills the tab pages (the secondary windows are made when first asked
  // for); the first failure's message.
  virtual QString createWindows() = 0;
  // The menu, the tabs and the order list become usable.
  virtual void enableMainWindow() = 0;
};

// The running program without its windows: the shell the subsystems join,
// and the stages of start-up and close.
//
// Start-up: Construct() (folders, ini file, language, stored options, local
// database), then TimerStartTimer() (server database, schema upgrade,
// settings stage with login and session, windows, main block). A condition
// under which the program cannot work (a data folder that cannot be made,
// unreadable stored options, a damaged database, one that cannot be opened or
// upgraded or that belongs to a newer version, a server that does not answer)
// is told to the user; the stage returns failure and the program ends without
// touching the data further.
class Program final : public Shell {
 public:
  explicit Program(ShellOptions options = {});
  ~Program();

  // --- stages
  // Server mode: begins the connection to the server database on a thread of
  // its own, from the ini file and the stored options, and the database's
  // upgrade on that connection, so that both are done while the windows are
  // built and shown. Called before the windows are built; Construct, which
  // reads the options again, keeps what was begun for the server they name
  // and begins it otherwise, and the start-up stage takes both over.
  // Nothing is begun in the local mode, or when the server is not set (the
  // stage tells it).
  void BeginServerConnection();
  // With a server connection begun: fills the interface texts from the
  // options at once, so that the upgrade on the connection need not wait for
  // Construct. Nothing in the local mode.
  void FillTextsAhead();
  bool Construct(ShellUi& ui);
  enum class StartupResult { Complete, LoginFailed, Failed };
  StartupResult TimerStartTimer(ShellUi& ui);
  // The close request; false when the user keeps the program open. Without
  // `mayAsk` (the session ends) the exit question is not asked.
  bool FormClose(ShellUi& ui, bool mayAsk = true);
  // Program end: the backup of the local database; closes the connection.
  // With `ui` the splash tells the user of the backup and how far its copy
  // got while it is written (seconds for a large file), and goes after it.
  ExitBackup::Result FormDestroy(ShellUi* ui = nullptr, const QDateTime& now = QDateTime::currentDateTime());
  // Tells of a backup that failed: at once when `interactive`, otherwise (the
  // session is ending) it is kept in the stored options and told at the next start.
  void ReportExitBackup(ShellUi& ui, const ExitBackup::Result& result, bool interactive);

  // Opens an order file handed to the program (at start or by a later start):
  // through the file import, or, while there is none, by telling the user
  // that the file cannot be opened yet.
  OrderFileOpener FileOpener(ShellUi& ui);

  // Keeps the password of the server database in the protected store, bound
  // to the server, database and user that the ini file and the stored options
  // name now. `where` receives that binding's text; false with a reason.
  bool StoreServerPassword(const QString& password, QString* where, QString* error);

  // --- steps of the stages
  bool OpenServerDatabase(ShellUi& ui);
  bool UpgradeDatabaseAndLoadSettings(ShellUi& ui);
  // False when the login failed or was cancelled: the program ends.
  bool LoginAndStartSession(ShellUi& ui);
  QList<LoginAccount> LoginAccounts();
  // Why `login` and `password` cannot log in although they are those of a
  // live account: its role is not the one that logs in. Empty otherwise.
  QString WhyNotLoginAccount(const QString& login, const QString& password);
  // Whether the database ever had a login account (live or deleted).
  bool HadAnyAccount();
  // The first account, only while the database never had one (empty otherwise).
  std::optional<LoginAccount> CreateFirstAccount(const QString& login, const QString& hash);
  // From the command line (--create-admin): opens the installation as the
  // start-up does and adds an administrator account, when the user running
  // it owns the data folder and the database has no account that can log
  // in. False with a reason otherwise; nothing is written then.
  bool CreateAdministrator(ShellUi& ui, const QString& login, const QString& password, QString* error);
  void TakeUser(const LoginAccount& account);
  void RunMainBlock(ShellUi& ui);

 private:
  bool fail(ShellUi& ui, const QString& detail);
  // After the upgrade and the login: the live stores, the nick of the own
  // dealer (the client with server identifier 1) for the main block, and the
  // managers after a blank line (a failure of their read is swallowed).
  void loadSessionLists();
  // The folders, the stored options and the ini file; `quiet` keeps what
  // the ini file lacks untold.
  void readStartupOptions(bool quiet = false);
  void openSecretStore();  // when not open yet
  // The private data folder with its folder of page pictures; false when it cannot be made.
  bool makeDataFolder();
  void readIniFile(bool quiet = false);
  bool openLocalDatabase(ShellUi& ui);
  void awaitCleanMarkCleared();
  void askAboutSchemaLevel(ShellUi& ui, const QString& storedText);
  void tellSecretStoreFailure(ShellUi& ui);
  bool upgradePassword(const LoginAccount& account, const QString& hash, QString* error);

  bool m_upgraded = false;      // the database passed its upgrade: it may be backed up at the end
  bool m_settingsRead = false;  // the stored options were read: the close may write them back
  std::optional<QString> m_ownNick;
  std::optional<QString> m_ownNickFailure;  // why the nick could not be read: the main block ends there
  // The clean-close mark of the local database, being taken off the disk.
  std::future<bool> m_cleanMarkCleared;
  // The server connection and its upgrade under way, until the stage takes them over.
  struct ServerConnection;
  std::unique_ptr<ServerConnection> m_server;
  // The server connection, and the upgrade on it, are begun ahead of the stage.
  bool m_serverAhead = true;
  // What the interface texts are filled from.
  struct TextSources {
    int slot = 0;
    int qwcRead = 0;
    int kqaRead = 0;
    QHash<QString, QString> iniTexts;
    bool operator==(const TextSources&) const = default;
  };
  // Chooses the language slot and fills the interface texts from the
  // options just read, unless FillTextsAhead filled them from the same ones.
  TextSources fillTexts();
  std::optional<TextSources> m_textsAhead;  // filled by FillTextsAhead, not yet taken by Construct
  // The upgrade's options: the data folder, the build and the interface texts.
  StartupUpgradeOptions upgradeOptions() const;
  // The upgrade's result: the one run with the server connection, or one run
  // now (a local file's aside, told on the splash).
  StartupUpgradeResult upgradeDatabase(ShellUi& ui, const StartupUpgradeOptions& options);
  // Tells the upgrade's progress on the splash, once it has work, until
  // `ended` (which waits a little for the upgrade) says it is over.
  void showUpgradeUntil(ShellUi& ui, const schema::UpgradeProgress& progress, const std::function<bool()>& ended);
};

}  // namespace vls::shell
