#pragma once

#include "app/shell/commandregistry.h"
#include "app/shell/criticalstock.h"
#include "app/shell/exitbackup.h"
#include "app/shell/loginflow.h"
#include "app/shell/mainstate.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vls {
class Database;
class Prompt;
class SecretStore;
class SettingsStore;
} // namespace vls

namespace vls::shell {

// Where the program finds and keeps its things. Every empty field means the
// user's own place; tests and the benchmark give folders of their own.
struct ShellOptions
{
    QString dataFolder;      // everything written: databases, pictures, backups
    QString iniPath;         // the installation's ini file (empty: found in the configuration folders)
    QString settingsPath;    // the user's stored options (an ini-format file of its own)
    QString secretsPath;     // a 0600 file instead of the user's protected store
    QString programPath;     // the running program, for the order-file association
    QString desktopDataHome; // where the association goes; "-" leaves it alone
    std::optional<QLocale::Language> desktopLanguage; // the desktop's interface language
};

// What the start-up needs of the windows (the main window implements it; tests
// and the benchmark give a headless one).
class ShellUi
{
public:
    virtual ~ShellUi() = default;
    virtual Prompt &prompt() = 0;
    virtual LoginPort &loginPort() = 0;
    virtual void showSplash() = 0;
    // Moves the splash progress; a null status keeps the status line.
    virtual void splashProgress(int percent, const QString &status = QString()) = 0;
    virtual void hideSplash() = 0;
    // The interface texts and the dealer layout onto the main window.
    virtual void applyMainWindowTexts() = 0;
    // What the settings stage sets on the window (the order-list width, ...).
    virtual void applySettings() = 0;
    // Creates the secondary windows and fills the tab pages; the first failure's message.
    virtual QString createWindows() = 0;
    // The menu, the tabs and the order list become usable.
    virtual void enableMainWindow() = 0;
};

// The running program without its windows: settings, texts, the order
// database, the session, the commands, and the stages of start-up and close.
//
// Start-up: Construct() (folders, ini file, language, stored options, local
// database), then TimerStartTimer() (server database, schema upgrade,
// settings stage with login and session, windows, main block). A condition
// under which the program cannot work (a data folder that cannot be made,
// unreadable stored options, a damaged database, one that cannot be opened or
// upgraded or that belongs to a newer version, a server that does not answer)
// is told to the user; the stage returns failure and the program ends without
// touching the data further.
class Shell
{
public:
    explicit Shell(ShellOptions options = {});
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    MainState State;
    CommandRegistry Commands;
    std::unique_ptr<Database> ADOConnection; // the order database ("orders")
    std::unique_ptr<SettingsStore> Store;    // the user's stored options
    std::unique_ptr<SecretStore> Secrets;    // the user's protected store

    // Where subsystems join the stages; each list runs in registration order.
    QList<std::function<void()>> SessionSetUp; // after the login: caches, lists, data sets
    QList<std::function<void()>> MainBlock;    // end of start-up, before StartupComplete
    QList<std::function<void(int page)>> TabChanged; // the tab refresh of PageControl1 (page index)
    QList<std::function<void()>> SaveLayouts;  // close: put grid widths into State.Settings
    QList<std::function<void()>> CloseRequested; // close asked for: clear working flags (also when refused)
    QList<std::function<bool()>> MayClose;     // close agreed to so far: false keeps the program open
    // The dealer layout of the subsystems' own controls (local or networked
    // mode, the widening of ini key wide_val); run after the main window's
    // texts and layout, each time they are applied.
    QList<std::function<void()>> DealerLayout;
    // After each language pass of the main window, which puts the design
    // captions back: the views show what they had filled in again.
    QList<std::function<void()>> TextsApplied;
    OrderFileOpener LoadOrderFile;             // the file import, once it exists
    // Shows the materials below their critical stock (the stock subsystem's
    // dialog); the start-up calls it when the setting fl_krit is on and the
    // check of the user's store finds any.
    std::function<void(const QList<CriticalStockRow> &)> ShowCriticalStock;

    // Texts that ini keys replaced in the current slot (their list items follow them).
    QList<int> IniTextsReplaced;

    QString text(int number) const { return State.TextTable.text(number); }
    // Text `number` with `args` in its %1, %2, ...
    QString text(int number, const QStringList &args) const;
    const ShellOptions &options() const { return m_options; }

    // --- stages
    bool Construct(ShellUi &ui);
    enum class StartupResult { Complete, LoginFailed, Failed };
    StartupResult TimerStartTimer(ShellUi &ui);
    // The close request; false when the user keeps the program open. Without
    // `mayAsk` (the session ends) the exit question is not asked.
    bool FormClose(ShellUi &ui, bool mayAsk = true);
    // Program end: the backup of the local database; closes the connection.
    ExitBackup::Result FormDestroy(const QDateTime &now = QDateTime::currentDateTime());
    // Tells of a backup that failed: at once when `interactive`, otherwise (the
    // session is ending) it is kept in the stored options and told at the next start.
    void ReportExitBackup(ShellUi &ui, const ExitBackup::Result &result, bool interactive);

    // Opens an order file handed to the program (at start or by a later start):
    // through the file import, or, while there is none, by telling the user
    // that the file cannot be opened yet.
    OrderFileOpener FileOpener(ShellUi &ui);

    // Keeps the password of the server database in the protected store, bound
    // to the server, database and user that the ini file and the stored options
    // name now. `where` receives that binding's text; false with a reason.
    bool StoreServerPassword(const QString &password, QString *where, QString *error);

    // Opens a connection of its own to the order database, on the thread that
    // calls it, for long work off the main thread (which then never stands
    // inside that work's transaction). Made on the main thread, which reads
    // the stored password; null with a reason when the connection fails. Its
    // writes reach the lists that follow the main connection, which outlives it.
    using ConnectionOpener = std::function<std::unique_ptr<Database>(QString *error)>;
    ConnectionOpener WorkerConnection(const QString &name) const;

    // --- steps of the stages
    bool OpenServerDatabase(ShellUi &ui);
    void LoadManagerList();
    bool UpgradeDatabaseAndLoadSettings(ShellUi &ui);
    // False when the login failed or was cancelled: the program ends.
    bool LoginAndStartSession(ShellUi &ui);
    QList<LoginAccount> LoginAccounts();
    // Whether the database ever had a login account (live or deleted).
    bool HadAnyAccount();
    // The first account, only while the database never had one (empty otherwise).
    std::optional<LoginAccount> CreateFirstAccount(const QString &login, const QString &hash);
    // From the command line (--create-admin): opens the installation as the
    // start-up does and adds an administrator account, when the user running
    // it owns the data folder and the database has no account that can log
    // in. False with a reason otherwise; nothing is written then.
    bool CreateAdministrator(ShellUi &ui, const QString &login, const QString &password, QString *error);
    void TakeUser(const LoginAccount &account);
    void RunMainBlock(ShellUi &ui);

private:
    bool fail(ShellUi &ui, const QString &detail);
    void loadStores();
    void readIniFile();
    bool openLocalDatabase(ShellUi &ui);
    void askAboutSchemaLevel(ShellUi &ui, const QString &storedText);
    void tellSecretStoreFailure(ShellUi &ui);
    bool upgradePassword(const LoginAccount &account, const QString &hash, QString *error);

    ShellOptions m_options;
    bool m_upgraded = false;     // the database passed its upgrade: it may be backed up at the end
    bool m_settingsRead = false; // the stored options were read: the close may write them back
};

// Host and port of the server setting: "host" or "host:port" (port 5432 when none).
std::pair<QString, int> SplitServerAddress(const QString &server);

// The server database the settings name: host and catalogue from the ini keys
// (ms_server1 and ms_database1 overriding server and database), the user from
// the stored options, the TLS mode from the ini key db_sslmode.
struct ServerTarget
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString sslMode;
};
ServerTarget ServerTargetOf(const Settings &settings, const QString &user);

// The protected-store key of the server database password: bound to host,
// port, database and user, so a password is never sent to another server than
// the one it was stored for.
QString ServerPasswordKey(const ServerTarget &target);

} // namespace vls::shell
