#include "app/shell/program.h"

#include "app/shell/datafiles.h"
#include "app/shell/desktopintegration.h"
#include "app/shell/registrysettings.h"
#include "app/shell/startupstore.h"
#include "app/upgrade/startupupgrade.h"
#include "platform/aside.h"
#include "platform/database.h"
#include "platform/inifile.h"
#include "platform/programlog.h"
#include "platform/prompt.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "platform/transaction.h"
#include "shell/failuretext.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "images/textids.h"
#include "clients/textids.h"
#include "files/import/textids.h"
#include "stock/textids.h"
#include "app/textids.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <utility>

#include <unistd.h>

namespace vls::shell {

namespace {

constexpr TextId TextLoadError = txt::ErrorsDatabasesLoading;  // "Ошибка загрузки приложения"
constexpr TextId TextRegistering = txt::Registration;          // "Регистрация библиотек"
constexpr TextId TextLoadingSettings = txt::DatabasesLoading;  // "Загрузка параметров"
constexpr TextId TextLoadingDatabase = txt::DatabasesLoadingShell;  // "Загрузка базы данных"
constexpr TextId TextInformation = txt::Information;                // "Информация"
constexpr TextId TextQuit = txt::Exit;                              // "Выйти"
constexpr int TextPaymentForms[] = {625, 626, 627};
constexpr TextId TextUnableToOpenFile = txt::UnableOpenFile;  // "Невозможно открыть файл"
constexpr TextId TextOptionsUnreadable = txt::StoredOptionsCannotRead;
constexpr TextId TextDataFolderNotMade = txt::DataFolderCannotCreated;
constexpr TextId TextLastExitBackupFailed = txt::BackupDatabaseEndLast;
constexpr TextId TextDatabaseFileDamaged = txt::DatabaseFileDamagedNothing;
constexpr TextId TextDatabaseFileNotMade = txt::DatabaseFileCannotCreated;
constexpr TextId TextServerNotSet = txt::ServerDatabaseUserServer;
constexpr TextId TextWithoutStoredPassword = txt::ServerDatabaseOpenedWithout;
constexpr TextId TextNoStoredPassword = txt::NoPasswordStoredStore;
constexpr TextId TextSchemaLevelQuestion = txt::SchemaLevelDatabaseRegpar;
constexpr TextId TextSchemaLevelNotRecorded = txt::SchemaLevelCouldNot;
constexpr TextId TextRememberedPasswordsUnused = txt::RememberedPasswordsNotUsed;
constexpr TextId TextLoginIncomplete = txt::LoginCannotCompleted;
constexpr TextId TextNoOrderFileImport = txt::OrderFilesCannotOpened;
constexpr TextId TextBackupFailed = txt::BackupDatabaseFailedData;
constexpr TextId TextSavingBackup = txt::SavingBackupCopyDatabase;
constexpr TextId TextEnding = txt::ProgramClosing;  // the splash after the backup, until the process ends
constexpr TextId TextCheckingDatabaseFile = txt::CheckingDatabaseFile;
constexpr TextId TextUpgradingDatabase = txt::UpgradingDatabase;
constexpr TextId TextAccountChanged = txt::AccountChangedMeanwhile;
constexpr TextId TextNoAccountLeft = txt::DatabaseNoAccountCan;
constexpr TextId TextNotALoginRole = txt::AccountCannotLogProgram;  // the account of another role: why it cannot log in
constexpr TextId TextLoginAccountsWindow =
    txt::AdministrationLoginAccounts;  // the title of the window that gives logins  // no account can log in:
                                       // the owner makes one from the command line

// A failed exit backup of a session that ended without the user (kept in the
// stored options until the next start tells it).
const QString BackupFailureKey = QStringLiteral("exit_backup_failed");

// The database file as the last session left it when it closed the file in
// good order (DatabaseFileStamp); missing after a session that did not.
const QString CleanCloseKey = QStringLiteral("db_closed_cleanly");

// The name of the order database's connection.
const QString OrderConnectionName = QStringLiteral("orders");

QString userDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

}  // namespace

bool Program::fail(ShellUi& ui, const QString& detail) {
  ui.hideSplash();
  ui.prompt().error(QString(), text(TextLoadError) + QStringLiteral("\n\n") + detail);
  return false;
}

// The server connection and the upgrade begun on it, on a thread of their
// own. The upgrade begins once the interface texts are filled from the
// options that name this server.
struct Program::ServerConnection {
  ~ServerConnection() {
    tellTexts(false);
    // A thread under way ends before the connection goes; a connection that
    // never got a thread is not opened now.
    if (opened.valid() && opened.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) opened.wait();
  }
  // Whether the texts are filled (false: they will not be).
  void tellTexts(bool filled) {
    if (textsTold) return;
    textsTold = true;
    textsFilled.set_value(filled);
  }

  std::unique_ptr<Database> connection;
  std::promise<bool> textsFilled;
  std::shared_future<bool> texts = textsFilled.get_future().share();
  bool textsTold = false;
  std::optional<StartupUpgradeResult> upgrade;  // set on the connection's thread before `opened` is ready
  schema::UpgradeProgress progress;             // told on the connection's thread, read by the start
  std::future<bool> opened;
  ServerTarget target;
  bool passwordStored = false;
  QString secretsError;  // why the stored password could not be read
};

Program::Program(ShellOptions options) : Shell(std::move(options)) {}

Program::~Program() = default;

void Program::readStartupOptions(bool quiet) {
  Settings& s = State.Settings;
  State.ProgramPath = m_options.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_options.programPath;
  State.ProgramFolder = QFileInfo(State.ProgramPath).absolutePath();
  State.DataFolder = m_options.dataFolder.isEmpty() ? userDataFolder() : m_options.dataFolder;

  Store = m_options.settingsPath.isEmpty() ? std::make_unique<SettingsStore>()
                                           : std::make_unique<SettingsStore>(m_options.settingsPath);

  // The ini file; whether it names a language slot shows in the sentinel.
  s.LangIndex = -1;
  s.DefaultComponents.clear();
  readIniFile(quiet);
}

bool Program::makeDataFolder() {
  if (!MakePrivateFolder(State.DataFolder)) return false;
  MakePrivateFolder(
      QDir(State.DataFolder).filePath(QStringLiteral("images/img")));  // page pictures; a failure shows later
  return true;
}

void Program::openSecretStore() {
  if (!Secrets)
    Secrets = m_options.secretsPath.isEmpty() ? OpenUserSecretStore()
                                              : std::make_unique<FileSecretStore>(m_options.secretsPath);
}

void Program::BeginServerConnection() {
  if (!Store) readStartupOptions(true);  // Construct reads them again, and tells what they lack
  const QString user = Store->text(QStringLiteral("db_user"), QStringLiteral("vls_db30"));
  const ServerTarget target = ServerTargetOf(State.Settings, user);
  if (m_server && m_server->target == target && State.Settings.SqlServerMode == 1) return;
  m_server.reset();  // begun for other options
  if (State.Settings.SqlServerMode != 1 || !Store->isReadable()) return;
  State.DbUser = user;
  if (target.host.size() < 2 || target.database.size() < 2 || State.DbUser.size() < 2) return;
  // The upgrade makes its picture folders in the data folder, which is made
  // as Construct makes it first (Construct tells when it cannot be made).
  if (!makeDataFolder()) return;
  openSecretStore();

  // Only the password stored for exactly this server, database and user is sent.
  auto server = std::make_unique<ServerConnection>();
  server->target = target;
  const std::optional<QString> stored = Secrets->read(ServerPasswordKey(target));
  server->passwordStored = stored.has_value();
  if (!stored) server->secretsError = Secrets->errorText();
  PgConnectParams params = ConnectParamsOf(target, stored.value_or(QString()));
  server->connection = std::make_unique<Database>(OrderConnectionName);
  // What the upgrade writes is announced to those who follow the order database.
  if (ADOConnection) server->connection->shareChangesWith(*ADOConnection);

  std::function<void(Database&)> then;
  if (m_serverAhead) {
    const StartupUpgradeOptions upgrade = upgradeOptions();
    // The upgrade names the rows it adds in the interface language: it waits
    // for the texts before its transaction begins (its locks would keep other
    // workstations' starts waiting meanwhile). A start that ends before they
    // are filled upgrades nothing.
    then = [pending = server.get(), upgrade](Database& db) {
      if (!pending->texts.get()) return;
      StartupUpgradeOptions told = upgrade;
      told.progress = &pending->progress;
      pending->upgrade = RunStartupUpgrade(db, told);
    };
  }
  server->opened = server->connection->openPostgresAside(std::move(params), std::move(then));
  m_server = std::move(server);
}

StartupUpgradeOptions Program::upgradeOptions() const {
  StartupUpgradeOptions options;
  options.dataFolder = State.DataFolder;
  options.buildNumber = State.BuildNumber;
  options.texts = &State.TextTable;
  return options;
}

StartupUpgradeResult Program::upgradeDatabase(ShellUi& ui, const StartupUpgradeOptions& options) {
  std::optional<StartupUpgradeResult> ahead;
  if (m_server) ahead = std::move(m_server->upgrade);
  m_server.reset();
  if (ahead) return *std::move(ahead);
  const QString file = ADOConnection->filePath();
  if (ADOConnection->backend() != Backend::Sqlite || file.isEmpty()) return RunStartupUpgrade(*ADOConnection, options);

  // An older file of a large office takes tens of seconds to upgrade (new
  // indexes over millions of rows, the search index rebuilt): the upgrade
  // runs on a connection of its own, on a thread of its own, while the
  // splash tells how far it got. Its writes reach the lists that follow the
  // order connection as the connection's own would.
  static std::atomic<int> serial{0};
  const QString name = QStringLiteral("upgrade-%1").arg(++serial);
  auto progress = std::make_shared<schema::UpgradeProgress>();
  StartupUpgradeOptions aside = options;
  aside.progress = progress.get();
  const Database* changesOf = ADOConnection.get();
  std::future<StartupUpgradeResult> upgrade = RunAside([file, name, aside, progress, changesOf] {
    Database own(name);
    own.shareChangesWith(*changesOf);
    if (!own.openSqlite(file)) {
      StartupUpgradeResult refused;
      refused.errorNumber = TextUpgradeFailed;
      refused.errorText = own.errorText();
      refused.errorArgs = {refused.errorText};
      return refused;
    }
    return RunStartupUpgrade(own, aside);
  });
  showUpgradeUntil(ui, *progress, [&upgrade] {
    return upgrade.wait_for(std::chrono::milliseconds(25)) != std::future_status::timeout;
  });
  return upgrade.get();
}

void Program::showUpgradeUntil(ShellUi& ui, const schema::UpgradeProgress& progress,
                               const std::function<bool()>& ended) {
  // Nothing is told until the upgrade finds work: an up-to-date database
  // starts as before. Meanwhile the events that keep the window alive on
  // the desktop pass now and then; the user's clicks and keys wait.
  int shown = -1;
  QElapsedTimer passed;
  passed.start();
  const auto tell = [&] {
    const int percent = progress.percent();
    if (percent <= shown) return;
    if (shown < 0) {
      ui.showSplash();
      ui.splashProgress(percent, text(TextUpgradingDatabase));
    } else {
      ui.splashProgress(percent);
    }
    shown = percent;
  };
  QElapsedTimer waited;
  waited.start();
  while (!ended()) {
    tell();
    if (shown >= 0 && passed.elapsed() >= 1000) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      passed.restart();
    }
  }
  tell();
  // How long a large database kept the start waiting, for whoever looks
  // into a slow start.
  if (shown >= 0) qInfo("the start waited %lld ms for the database upgrade", qint64(waited.elapsed()));
}

Program::TextSources Program::fillTexts() {
  // Right after the options are read: the ini file's language slot is still in LangIndex.
  Settings& s = State.Settings;
  const QString iniLanguage = s.LangIndex < 0 ? QString() : QString::number(s.LangIndex);
  const QString storedLanguage = Store->isReadable() ? Store->text(QStringLiteral("interface_lang")) : QString();
  s.LangIndex =
      ChooseLanguageSlot(m_options.desktopLanguage.value_or(QLocale::system().language()), storedLanguage, iniLanguage);
  const TextSources sources{s.LangIndex, s.qwc_read, s.kqa_read, s.IniTexts};
  const std::optional<TextSources> ahead = std::exchange(m_textsAhead, std::nullopt);
  if (ahead == sources) return sources;  // filled a moment ago from the same options
  // The texts are filled anew: an upgrade that may be reading them goes first.
  if (m_server && m_server->textsTold) m_server.reset();
  FillLanguageTable(State.TextTable, BuiltInTexts::Embedded(), {s.qwc_read, s.kqa_read});
  State.TextTable.setSlot(s.LangIndex);
  IniTextsReplaced =
      ApplyStartupIniTexts(State.TextTable, BuiltInTexts::Embedded(), {s.qwc_read, s.kqa_read}, s.IniTexts);
  return sources;
}

void Program::FillTextsAhead() {
  if (!m_server) return;
  // The upgrade on the connection names its rows in the interface language:
  // with the texts filled now it begins as soon as the server answers, while
  // the window is made. Construct fills them again only when the options it
  // reads give other texts.
  m_textsAhead = fillTexts();
  // A fill anew ends a connection whose upgrade may have been reading the
  // texts (one told before): it is begun again for them.
  if (!m_server) BeginServerConnection();
  if (m_server) m_server->tellTexts(true);
}

bool Program::Construct(ShellUi& ui) {
  StartupComplete = false;
  Settings& s = State.Settings;
  readStartupOptions();
  fillTexts();
  ui.applyMainWindowTexts();

  if (!Store->isReadable()) return fail(ui, text(TextOptionsUnreadable, {Store->location()}));
  openSecretStore();

  if (!makeDataFolder()) return fail(ui, text(TextDataFolderNotMade, {State.DataFolder}));
  // The program's own run writes its log in its data folder, where the
  // messages name it (an installation of a test's own keeps its messages).
  if (m_options.dataFolder.isEmpty()) {
    QString why;
    if (!ProgramLog::Start(State.DataFolder, &why)) qWarning("the program log is not written: %s", qPrintable(why));
  }

  if (const std::optional<QString> failed = Store->value(BackupFailureKey)) {
    ui.prompt().warning(QString(), text(TextLastExitBackupFailed, {*failed, ExitBackup::folder(State.DataFolder)}));
    Store->remove(BackupFailureKey);
    Store->sync();
  }

  State.SiteAddress = Store->text(QStringLiteral("url_site"));
  State.HelpAddress = Store->text(QStringLiteral("url_help"));
  State.VideoAddress = Store->text(QStringLiteral("url_video"));
  State.SupportMail = Store->text(QStringLiteral("support_mail"));
  if (s.NetDealerMode == 1) State.CloudAddress = Store->text(QStringLiteral("cloud_address"));

  ADOConnection = std::make_unique<Database>(OrderConnectionName);
  // The connection begun goes on if the options still name its server; its
  // upgrade may begin now that the texts are filled.
  if (m_serverAhead) BeginServerConnection();
  if (m_server) {
    ADOConnection->shareChangesWith(*m_server->connection);
    m_server->tellTexts(true);
  } else if (s.SqlServerMode != 1 && !openLocalDatabase(ui)) {
    return false;
  }

  if (m_options.desktopDataHome != QLatin1String("-")) {
    const QString home = m_options.desktopDataHome.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             : m_options.desktopDataHome;
    const DesktopIntegration::Result association =
        DesktopIntegration::install(home, DesktopIntegration::installedProgram(State.ProgramPath));
    if (association.ok && association.changed) DesktopIntegration::refreshDesktopCaches(home);
  }
  return true;
}

void Program::readIniFile(bool quiet) {
  const QString path = m_options.iniPath.isEmpty() ? FindIniFile() : m_options.iniPath;
  LoadIniSettings(State.Settings, path);
  // An ini file of the working folder was read by older versions; say why it no longer counts.
  const QFileInfo working(QDir::current().filePath(QLatin1String(IniFileName)));
  if (!quiet && m_options.iniPath.isEmpty() && working.isFile() && working.absoluteFilePath() != path)
    qWarning("%s is not read: the ini file is read only from %s", qPrintable(working.absoluteFilePath()),
             qPrintable(IniFileFolders().join(QLatin1String(", "))));
}

bool Program::openLocalDatabase(ShellUi& ui) {
  const QString file = QDir(State.DataFolder).filePath(QStringLiteral("vqrm.db"));
  // A damaged file is found before anything is written to it. The check
  // reads the whole file, so it runs when the file may have come to harm:
  // after a session that did not close it (a crash, a power cut) or when it
  // changed since (copied in, restored, written by something else).
  const QString stamp = DatabaseFileStamp(file);
  const bool closedCleanly = !stamp.isEmpty() && Store->value(CleanCloseKey) == stamp;
  if (!closedCleanly) {
    // A large office's file takes seconds: the splash tells what the start
    // waits for and how far the check got.
    ui.showSplash();
    ui.splashProgress(0, text(TextCheckingDatabaseFile));
    const QString damage = DatabaseFileDamage(file, [&ui](int percent) { ui.splashProgress(percent); });
    ui.hideSplash();
    if (!damage.isEmpty())
      return fail(ui, text(TextDatabaseFileDamaged, {file, damage, ExitBackup::folder(State.DataFolder)}));
  }
  // From here on the file is in use: only a clean close marks it again. The
  // mark must be off the disk before this session first writes to the file,
  // which the start stage does first: the store is written out aside,
  // waiting for the disk while the window is shown and painted. (Opening
  // writes the header of a new or older-mode file; that changes the file's
  // stamp, so a mark left on the disk would not match it.)
  if (Store->contains(CleanCloseKey)) m_cleanMarkCleared = Store->removeAndWriteAside(CleanCloseKey);
  QString error;
  if (!PrepareDatabaseFile(file, &error)) return fail(ui, text(TextDatabaseFileNotMade, {file, error}));
  if (!ADOConnection->openSqlite(file)) return fail(ui, ADOConnection->errorText());
  return true;
}

void Program::awaitCleanMarkCleared() {
  if (!m_cleanMarkCleared.valid()) return;
  if (!m_cleanMarkCleared.get())
    qWarning("the stored options in %s could not be written", qPrintable(Store ? Store->location() : QString()));
}

bool Program::OpenServerDatabase(ShellUi& ui) {
  if (DatabaseOpen()) return true;
  BeginServerConnection();
  if (!m_server) return fail(ui, text(TextServerNotSet));
  ServerConnection& server = *m_server;
  if (!server.passwordStored && !server.secretsError.isEmpty())
    ui.prompt().warning(QString(), server.secretsError + u'\n' + text(TextWithoutStoredPassword));
  server.tellTexts(true);  // Construct filled them
  // The upgrade on the connection's thread may take long on a large
  // database: the splash tells it while the start waits.
  showUpgradeUntil(ui, server.progress, [&server] {
    return server.opened.wait_for(std::chrono::milliseconds(25)) != std::future_status::timeout;
  });
  server.opened.get();
  if (!ADOConnection->adopt(*server.connection)) {
    QString reason = ADOConnection->errorText();
    if (!server.passwordStored)
      reason += QStringLiteral("\n\n") +
                text(TextNoStoredPassword, {ServerPasswordKey(server.target).section(QLatin1Char('/'), 1)});
    m_server.reset();
    return fail(ui, reason);
  }
  // A link lost later is opened anew with the password stored for this server, read at that moment.
  ADOConnection->setPasswordSource([this, target = server.target] {
    const std::optional<QString> stored = Secrets ? Secrets->read(ServerPasswordKey(target)) : std::nullopt;
    return stored.value_or(QString());
  });
  return true;
}

bool Program::StoreServerPassword(const QString& password, QString* where, QString* error) {
  readIniFile();
  Store = m_options.settingsPath.isEmpty() ? std::make_unique<SettingsStore>()
                                           : std::make_unique<SettingsStore>(m_options.settingsPath);
  if (!Store->isReadable()) {
    *error = QStringLiteral("The stored options in %1 cannot be read.").arg(Store->location());
    return false;
  }
  Secrets = m_options.secretsPath.isEmpty() ? OpenUserSecretStore()
                                            : std::make_unique<FileSecretStore>(m_options.secretsPath);
  const ServerTarget target =
      ServerTargetOf(State.Settings, Store->text(QStringLiteral("db_user"), QStringLiteral("vls_db30")));
  const QString key = ServerPasswordKey(target);
  *where = key.section(QLatin1Char('/'), 1);
  if (!Secrets->write(key, password)) {
    *error = Secrets->errorText();
    return false;
  }
  return true;
}

Program::StartupResult Program::TimerStartTimer(ShellUi& ui) {
  awaitCleanMarkCleared();
  ui.showSplash();
  if (State.Settings.SqlServerMode == 1 && !OpenServerDatabase(ui)) return StartupResult::Failed;
  ui.splashProgress(5, text(TextRegistering));

  const StartupUpgradeResult upgrade = upgradeDatabase(ui, upgradeOptions());
  if (!upgrade.ok) {
    qWarning("the start-up upgrade failed: %s", qPrintable(upgrade.errorText));
    fail(ui, text(upgrade.errorNumber, upgrade.errorArgs));
    return StartupResult::Failed;
  }
  State.DealerCode = upgrade.dealerCode;
  m_upgraded = true;
  if (upgrade.schemaLevelUnknown) askAboutSchemaLevel(ui, upgrade.schemaLevelText);

  try {
    if (!UpgradeDatabaseAndLoadSettings(ui)) return StartupResult::LoginFailed;
  } catch (const std::exception& e) {
    fail(ui, QString::fromUtf8(e.what()));
    return StartupResult::Failed;
  }

  // What the upgrade and the login wrote is announced before the pages that
  // follow those tables exist: they read it when they are made.
  QCoreApplication::sendPostedEvents(&ADOConnection->changes(), QEvent::MetaCall);
  const QString windowError = ui.createWindows();
  if (!windowError.isEmpty()) ui.prompt().error(QString(), windowError);
  if (ADOConnection->isOpen()) ui.enableMainWindow();
  RunMainBlock(ui);
  ui.hideSplash();
  return StartupResult::Complete;
}

void Program::askAboutSchemaLevel(ShellUi& ui, const QString& storedText) {
  ui.hideSplash();
  const QString question = text(TextSchemaLevelQuestion, {storedText, QString::number(State.BuildNumber)});
  if (ui.prompt().question(text(TextInformation), question, PromptButtons::YesNo) != PromptAnswer::Yes) return;
  QString error;
  if (!RecordSchemaLevel(*ADOConnection, State.BuildNumber, &error))
    ui.prompt().error(QString(), text(TextSchemaLevelNotRecorded, {error}));
}

void Program::tellSecretStoreFailure(ShellUi& ui) {
  if (Secrets && !Secrets->errorText().isEmpty())
    ui.prompt().warning(QString(), Secrets->errorText() + u'\n' + text(TextRememberedPasswordsUnused));
}

bool Program::UpgradeDatabaseAndLoadSettings(ShellUi& ui) {
  ui.showSplash();
  ui.splashProgress(5);
  ui.splashProgress(7, text(TextLoadingSettings));
  ReadRegistrySettings(*Store, State.Settings, State.Settings.NetDealerMode, Secrets.get());
  tellSecretStoreFailure(ui);
  m_settingsRead = true;
  State.DimensionPrecision = 16;
  ui.applySettings();
  ui.splashProgress(10, text(TextLoadingDatabase));
  return LoginAndStartSession(ui);
}

QList<LoginAccount> Program::LoginAccounts() { return StartupStore(*ADOConnection).LoginAccounts(); }

QString Program::WhyNotLoginAccount(const QString& login, const QString& password) {
  // The roles as the administration window names them.
  const int roleTexts[] = {1787, 1788, 1789, 1063, 677};
  for (const StartupStore::OtherRoleAccount& other : StartupStore(*ADOConnection).OtherRoleAccountsNamed(login)) {
    LoginAccount account;
    account.uspass = other.uspass;
    if (LoginFlow::matchPassword(account, password) == LoginFlow::Match::No) continue;
    const int role = other.role;
    const QString roleName =
        role >= 0 && role < 5 ? text(vls::TextId::FromNumber(roleTexts[role])) : QString::number(role);
    return text(TextNotALoginRole, {login, roleName, text(txt::Dealer), text(TextLoginAccountsWindow)});
  }
  return {};
}

bool Program::HadAnyAccount() { return StartupStore(*ADOConnection).HadAnyAccount(); }

std::optional<LoginAccount> Program::CreateFirstAccount(const QString& login, const QString& hash) {
  try {
    Database& db = *ADOConnection;
    Transaction tx(db);
    // Only a database that never had an account: one whose accounts were
    // all deleted or disabled is not anyone's to take over at the login
    // screen. Someone else may also have made the first account meanwhile
    // (server database).
    StartupStore store(db);
    if (store.HadAnyAccount()) return std::nullopt;
    const LoginAccount account = store.InsertAdministrator(login, hash);
    tx.commit();
    return account;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Program::CreateAdministrator(ShellUi& ui, const QString& login, const QString& password, QString* error) {
  auto refuse = [error](const QString& why) {
    *error = why;
    return false;
  };
  const QString name = login.trimmed();
  if (name.isEmpty() || password.isEmpty())
    return refuse(QStringLiteral("An administrator needs a login and a password."));
  // The server is reached, and its database upgraded, only after the checks below.
  m_serverAhead = false;
  if (!Construct(ui)) return refuse(QStringLiteral("The program's data could not be opened."));
  awaitCleanMarkCleared();
  // The data folder holds the local database and the user's files: whoever
  // owns it owns the installation. Anyone else is refused, root included.
  const QFileInfo folder(State.DataFolder);
  if (folder.ownerId() != uint(::getuid()))
    return refuse(QStringLiteral("Only the owner of the data folder %1 may create an administrator.")
                      .arg(QDir::toNativeSeparators(State.DataFolder)));
  if (State.Settings.SqlServerMode == 1 && !OpenServerDatabase(ui))
    return refuse(QStringLiteral("The server database could not be opened."));
  StartupUpgradeOptions unnamed = upgradeOptions();
  unnamed.texts = nullptr;  // the command line seeds the rows with their built-in names, as it always has
  const StartupUpgradeResult upgrade = upgradeDatabase(ui, unnamed);
  if (!upgrade.ok) return refuse(text(upgrade.errorNumber, upgrade.errorArgs));
  m_upgraded = true;
  const QString hash = HashPassword(password, PasswordCost::Interactive);
  if (hash.isEmpty()) return refuse(QStringLiteral("The password could not be hashed."));
  try {
    Database& db = *ADOConnection;
    Transaction tx(db);
    StartupStore store(db);
    if (store.HasLiveAccount())
      return refuse(
          QStringLiteral("The database has an account that can log in; further accounts are made by an "
                         "administrator in the program."));
    if (store.HasLiveAccountNamed(name)) return refuse(QStringLiteral("The login %1 is taken.").arg(name));
    store.InsertAdministrator(name, hash);
    tx.commit();
  } catch (const std::exception& e) {
    return refuse(QString::fromUtf8(e.what()));
  }
  return true;
}

bool Program::upgradePassword(const LoginAccount& account, const QString& hash, QString* error) {
  try {
    Database& db = *ADOConnection;
    Transaction tx(db);
    // Only the row as it was read: a password changed meanwhile stays.
    if (!StartupStore(db).SetPasswordIfUnchanged(account.id_index, account.uspass, hash)) {
      *error = text(TextAccountChanged, {account.uslog});
      return false;
    }
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    *error = QString::fromUtf8(e.what());
    return false;
  }
}

void Program::TakeUser(const LoginAccount& account) {
  Settings& s = State.Settings;
  s.UserId = account.id_man;
  s.id_man_cl = account.id_manager;
  s.id_client = account.id_client;
  s.nikdealer = account.nikdealer;
  State.UserName = account.name;
  State.UserLogin = account.uslog;
  State.UserGroup = account.id_group;
  State.FactoryId = account.id_fabrik;
  State.StoreId = account.id_sclad;
}

void Program::loadSessionLists() {
  // One trip for the three: the start waits for each.
  StartupStore::SessionLists lists;
  State.ManagerList = {Clientdata{}};
  m_ownNick.reset();
  m_ownNickFailure.reset();
  try {
    StartupStore(*ADOConnection).ReadSessionLists(lists);
  } catch (const Database::ReadFailed& e) {
    // The stores' failure fails the start; the nick's ends the main block,
    // where the nick was read on its own; the managers' list (read last)
    // keeps what it has.
    if (e.failedAt == 0) throw;
    if (e.failedAt == 1) m_ownNickFailure = e.message();
  }
  m_ownNick = lists.ownNick;
  State.ManagerList.append(lists.managers);
  if (!lists.stores.isEmpty()) State.StoreIds = lists.stores;
}

bool Program::LoginAndStartSession(ShellUi& ui) {
  Settings& s = State.Settings;
  if (s.NetDealerMode == 1) {
    // The login's dialogs are not hidden behind the splash; without a login
    // the splash stays on.
    ui.hideSplash();
    const QList<LoginAccount> accounts = LoginAccounts();
    // The first account is offered only on a database that never had
    // one; a database whose accounts are all gone gets its administrator
    // from the command line, by the owner of the data folder.
    const bool neverHadAccount = !HadAnyAccount();
    if (accounts.isEmpty() && !neverHadAccount) {
      ui.prompt().error(QString(), text(TextNoAccountLeft));
      return false;
    }
    // The accounts are read again at each attempt: one another workstation
    // made meanwhile logs in at once.
    const LoginFlow flow(
        [this] { return LoginAccounts(); },
        [this](const QString& login, const QString& password) { return WhyNotLoginAccount(login, password); },
        PasswordCost::Interactive,
        [this](const LoginAccount& account, const QString& hash, QString* error) {
          return upgradePassword(account, hash, error);
        });
    LoginFlow::CreateAccount create;
    if (neverHadAccount)
      create = [this](const QString& login, const QString& hash) { return CreateFirstAccount(login, hash); };
    const LoginFlow::Result result = flow.run(s.luser, s.user_pass, ui.loginPort(), create);
    if (!result.error.isEmpty()) ui.prompt().error(QString(), text(TextLoginIncomplete, {result.error}));
    if (result.outcome != LoginFlow::Outcome::LoggedIn) return false;
    TakeUser(result.account);
    if (result.storeLastLogin) {
      s.luser = result.login;
      Store->setValue(QStringLiteral("luser"), s.luser);
      Store->sync();
    }
  }

  loadSessionLists();
  ui.showSplash();
  State.PaymentForms.clear();
  for (int i = 0; i < 3; ++i) State.PaymentForms.append({text(vls::TextId::FromNumber(TextPaymentForms[i])), i + 1});
  ui.splashProgress(20);
  ui.splashProgress(40);
  for (const auto& setUp : SessionSetUp) setUp();
  for (int percent : {60, 70, 80, 90}) ui.splashProgress(percent);
  return true;
}

void Program::RunMainBlock(ShellUi& ui) {
  try {
    ui.splashProgress(90);
    // The own dealer's nick, read with the session's lists, names the dealer from here on.
    if (m_ownNickFailure) throw DatabaseError(*m_ownNickFailure);
    if (m_ownNick) State.Settings.nikdealer = *m_ownNick;
    int percent = 90;
    for (const auto& step : MainBlock) {
      step();
      percent = qMin(percent + 2, 98);
      ui.splashProgress(percent);
    }
    ui.splashProgress(100);
    if (State.Settings.fl_krit) {
      const QList<CriticalStockRow> low = FindStockBelowCritical(*ADOConnection, State.StoreId, text(txt::Harpoon),
                                                                 CaptionColon(State.TextTable.slot()));
      ui.hideSplash();
      if (!low.isEmpty() && ShowCriticalStock) ShowCriticalStock(low);
    }
    ui.hideSplash();
    OpenPendingFile(State, FileOpener(ui));
    StartupComplete = true;
  } catch (const std::exception& e) {
    // The block ends; the program runs on without StartupComplete.
    qWarning("start-up main block stopped: %s", e.what());
  }
}

OrderFileOpener Program::FileOpener(ShellUi& ui) {
  return [this, &ui](const QString& path) {
    if (LoadOrderFile) {
      LoadOrderFile(path);
      return;
    }
    ui.prompt().information(QString(), text(TextUnableToOpenFile) + CaptionColon(State.TextTable.slot()) + u' ' + path +
                                           QStringLiteral("\n\n") + text(TextNoOrderFileImport));
  };
}

bool Program::FormClose(ShellUi& ui, bool mayAsk) {
  for (const auto& clear : CloseRequested) clear();
  for (const auto& save : SaveLayouts) save();
  // Before the stored options were read the running widths are no layouts of the user's.
  if (m_settingsRead && Store->isReadable()) WriteGridLayouts(*Store, State.Settings);

  bool closes = true;
  if (State.Settings.Quit && mayAsk)
    closes = ui.prompt().question(text(TextInformation), text(TextQuit), PromptButtons::YesNo) == PromptAnswer::Yes;
  // What did not reach the database is named before it is lost with the program.
  if (closes && mayAsk && !EditsNotSaved.isEmpty())
    closes = ui.prompt().question(text(TextInformation),
                                  text(TextCloseWithEditsLost, {EditsNotSaved.values().join(QStringLiteral("; "))}),
                                  PromptButtons::YesNoNoFirst) == PromptAnswer::Yes;
  else if (closes && mayAsk && ADOConnection && ADOConnection->linkLost())
    closes = ui.prompt().question(text(TextInformation), text(TextCloseWithoutLink, {ServerNameOf(State.Settings)}),
                                  PromptButtons::YesNoNoFirst) == PromptAnswer::Yes;
  for (int i = 0; closes && mayAsk && i < MayClose.size(); ++i) closes = MayClose[i]();

  // Page pictures of the print tab go in any case.
  QDir pictures(QDir(State.DataFolder).filePath(QStringLiteral("images/img")));
  if (pictures.exists())
    for (const QString& name : pictures.entryList({QStringLiteral("*.png")}, QDir::Files | QDir::Hidden | QDir::System))
      pictures.remove(name);
  return closes;
}

ExitBackup::Result Program::FormDestroy(ShellUi* ui, const QDateTime& now) {
  // The close may mark the file again, after the start's removal and never
  // before it (a start that ended before its stage did not wait for it).
  awaitCleanMarkCleared();
  // A start that ended before its stage leaves the server connection it
  // began: its thread is waited for and the connection closed.
  m_server.reset();
  ExitBackup::Result result;
  if (!DatabaseOpen()) return result;
  const bool localFile = State.Settings.SqlServerMode != 1 && ADOConnection->backend() == Backend::Sqlite;
  const QString file = ADOConnection->filePath();
  if (m_upgraded && localFile) {
    Database& db = *ADOConnection;
    if (ui) {
      ui->showSplash();
      ui->splashProgress(0, text(TextSavingBackup));
    }
    result = ExitBackup::run(State.DataFolder, db.filePath(), now, [&db, ui](const QString& target, QString* error) {
      const bool made = ExitBackup::copyDatabase(db.filePath(), target, error, [ui](int percent) {
        if (ui) ui->splashProgress(percent);
      });
      if (!made && error) {
        qWarning("the backup copy failed: %s", qPrintable(*error));
        *error = WithoutStatement(*error);
      }
      return made;
    });
    // The splash stays until the process ends: what follows (the
    // connection's close, the windows let go) takes its moments too, and a
    // screen with nothing on it looks as if the program had ended.
    if (ui) ui->splashProgress(100, text(TextEnding));
  }
  ADOConnection->close();
  // A backup that failed may have met a damaged file: the next start checks it.
  if (localFile && result.error.isEmpty() && Store && Store->isReadable()) {
    Store->setValue(CleanCloseKey, DatabaseFileStamp(file));
    Store->sync();
  }
  return result;
}

void Program::ReportExitBackup(ShellUi& ui, const ExitBackup::Result& result, bool interactive) {
  if (result.made || result.error.isEmpty()) return;
  qWarning("the backup of the database failed: %s", qPrintable(result.error));
  if (interactive) {
    // The splash of the end stays on top of every window: the message
    // would be hidden under it.
    ui.hideSplash();
    ui.prompt().error(QString(), text(TextBackupFailed, {result.error, ExitBackup::folder(State.DataFolder)}));
    return;
  }
  if (Store && Store->isReadable()) {
    Store->setValue(BackupFailureKey, result.error);
    Store->sync();
  }
}

}  // namespace vls::shell
