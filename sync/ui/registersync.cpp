#include "sync/ui/registersync.h"

#include "files/orderfile.h"
#include "files/ordersave.h"
#include "files/ui/registerfiles.h"
#include "orders/currentorder.h"
#include "orders/orderlistrows.h"
#include "orders/orderscontroller.h"
#include "orders/ordertabservices.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/secrets.h"
#include "platform/settingsstore.h"
#include "platform/ui/toolicon.h"
#include "shell/failuretext.h"
#include "shell/places.h"
#include "shell/commandtable.h"
#include "shell/shell.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "sync/publication.h"
#include "sync/ui/applyload.h"
#include "sync/ui/clouddownload.h"
#include "sync/ui/exchangemessages.h"
#include "sync/ui/cloudsettings.h"
#include "sync/ui/infowindow.h"
#include "sync/ui/offthread.h"
#include "sync/ui/tformmailsender.h"
#include "sync/ui/tformupload.h"
#include "sync/ui/updatewindow.h"
#include "sync/update.h"
#include "sync/replicationcode.h"
#include "sync/upload.h"
#include "construct/textids.h"
#include "files/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "sync/textids.h"

#include <QApplication>
#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QToolButton>
#include <QLoggingCategory>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <QTimer>

#include <algorithm>

#include <tuple>

Q_LOGGING_CATEGORY(lcSyncUi, "vls.sync.ui")

namespace vls::sync::ui {

namespace {

constexpr TextId TextConnectionError = txt::ErrorConnectionServer;  // "Ошибка соединения с сервером"
constexpr TextId TextLoading = txt::DownloadData;                   // "Загрузка данных"
constexpr TextId TextLoadingFromServer = txt::DownloadDataServer;
constexpr TextId TextKept = txt::ChangesWaitingUploadNot;  // "Не перезаписаны изменения, ожидающие отправки: %1"
constexpr TextId TextKeptOrder = txt::OrderSync;  // "заказ %1"
// "Записей не принято: %1 ..." and how they come again; the log that has them follows.
constexpr TextId TextRefused = txt::RecordsNotAcceptedTheir;
constexpr TextId TextCheckingUpdates = txt::CheckingUpdates;  // "Проверка обновлений"
constexpr TextId TextNoUpdates = txt::UpdatesNotFound;        // "Обновления не найдены"
constexpr TextId TextCloudPage = txt::CloudService;           // "Облачный сервис"
constexpr TextId TextMailOrder = txt::SendOrdersEmail;  // "Отправить email с заказом", as the mail window is named

const QString kCommandHolder = QStringLiteral("SyncLoadCommand");

// The load command of one main window.
class LoadCommand : public QObject {
 public:
  explicit LoadCommand(vls::shell::ShellParts& parts)
      : QObject(parts.mainWindow),
        m_shell(parts.shell),
        m_windows(parts.windows),
        m_main(parts.mainWindow),
        m_prompt(parts.prompt),
        m_current(*parts.currentOrder),
        m_lists(parts.hooks.of<orders::OrderTabServices>()) {
    setObjectName(kCommandHolder);
    connect(&m_download, &CloudDownload::progress, this, [this](int percent, int stepText) {
      const vls::TextId step = vls::TextId::FromNumber(stepText);
      // While a reply is on its way the window counts its bytes; while one
      // is applied, its share.
      if (step == TextLoadingFromServer)
        m_receiving.start();
      else
        m_receiving.stop();
      if (TFormUpLoad* form = Form()) {
        if (!form->Cancelled) form->Label->setText(m_shell.text(step));
        form->SetProgress(percent);
      }
    });
    m_receiving.setInterval(250);
    connect(&m_receiving, &QTimer::timeout, this, [this] { ShowReceiving(); });
    connect(&m_download, &CloudDownload::finished, this, [this](const DownloadReport& report) { Finish(report); });
  }
  ~LoadCommand() override { Stop(); }
  // A download or upload under way stops at its next transfer, and the
  // download is waited for (the program is ending).
  void Stop() {
    if (auto* form = qobject_cast<TFormUpLoad*>(m_windows.existingWindow(QStringLiteral("TFormUpLoad"))))
      form->Cancelled = true;
    m_download.wait();
  }

  bool Enabled() const {
    return m_shell.State.Settings.NetDealerMode == 1 && m_shell.DatabaseOpen() && !m_download.running() &&
           !DownloadRunning();
  }
  void Run();
  // A new connection of the worker named `name` (unique among those open at once).
  DatabaseOpener Opener(const QString& name = QStringLiteral("cloud-download")) const;

 private:
  TFormUpLoad* Form() { return qobject_cast<TFormUpLoad*>(m_windows.window(QStringLiteral("TFormUpLoad"), m_main)); }
  void Finish(const DownloadReport& report);
  void ShowReceiving() {
    TFormUpLoad* form = Form();
    if (!form || !m_download.running()) return;
    const qint64 received = m_download.received(), expected = m_download.expected();
    if (received <= 0 && expected <= 0) {
      form->ShowReceiving(m_shell.text(TextLoadingFromServer), -1);
      return;
    }
    const QString sizes = ReceivedText(received, expected, m_shell.State.TextTable);
    form->ShowReceiving(m_shell.text(TextLoadingFromServer) + (sizes.isEmpty() ? QString() : u'\n' + sizes),
                        expected > 0 ? int(std::min<qint64>(received * 100 / expected, 100)) : -1);
  }

  vls::shell::Shell& m_shell;
  vls::shell::WindowRegistry& m_windows;
  QWidget* m_main;
  std::function<vls::Prompt&()> m_prompt;
  orders::CurrentOrder& m_current;
  const orders::OrderTabServices& m_lists;
  CloudDownload m_download;
  QTimer m_receiving;
  int m_rememberedOrder = 0;
};

DatabaseOpener LoadCommand::Opener(const QString& name) const {
  // The shell's worker connection: the program's own link and password, and
  // the download's writes counted with the main connection's, so the lists
  // that follow their tables show what came.
  return m_shell.WorkerConnection(name);
}

void LoadCommand::Run() {
  if (!Enabled()) return;
  // A field of the order card being edited is stored first, as moving to
  // another order stores it.
  if (QWidget* focus = QApplication::focusWidget(); focus && m_main->isAncestorOf(focus)) focus->clearFocus();

  const CloudConfig config =
      ReadCloudConfig(m_shell.State.Settings, *m_shell.Store, m_shell.Secrets.get(), m_shell.options().iniPath);
  if (const QString missing = MissingCloudSetting(config, m_shell.State.TextTable); !missing.isEmpty()) {
    m_prompt().warning(QString(), missing);
    return;
  }
  m_rememberedOrder = m_current.Id();

  TFormUpLoad* form = Form();
  if (!form) return;
  form->Cancelled = false;
  form->ShowStep(m_shell.text(TextLoading), m_shell.text(TextLoadingFromServer));
  form->SetProgress(0);
  form->SetBusy(true);
  form->show();
  form->raise();

  ApplyContext context;
  context.userId = m_shell.State.Settings.UserId;
  context.userGroup = m_shell.State.UserGroup;
  if (!m_download.start(config, context, Opener(), &form->Cancelled)) {
    form->SetBusy(false);
    form->hide();
    return;
  }
  m_shell.Commands.refresh();
}

void LoadCommand::Finish(const DownloadReport& report) {
  m_receiving.stop();
  m_download.wait();  // the worker has nothing left to do but end
  if (TFormUpLoad* form = Form()) {
    form->SetBusy(false);
    form->hide();
  }
  m_shell.Commands.refresh();
  using Outcome = DownloadReport::Outcome;
  if (!report.error.isEmpty()) qCWarning(lcSyncUi).noquote() << "cloud download:" << report.error;
  if (report.outcome == Outcome::Busy) return;
  const QString failed = DownloadFailureText(report, m_shell.State.TextTable);
  // The card's lists and the order list show what the download stored, on
  // the order that was current before it; a run that broke off after some
  // passes keeps what they brought, shown before the user is told why the
  // rest did not come.
  if (failed.isEmpty() || report.passes > 0) {
    if (m_lists.tab) m_lists.tab->ReloadLists();
    if (m_current.Follow(orders::OrderChange::ListRows()) && m_rememberedOrder > 0 &&
        m_current.Id() != m_rememberedOrder)
      m_current.Open(m_rememberedOrder);
  }
  if (!failed.isEmpty()) {
    m_prompt().error(QString(), failed);
    return;
  }
  if (report.mismatches >= 5) m_prompt().error(QString(), m_shell.text(TextConnectionError));
  QStringList notes;
  if (!report.applied.kept.isEmpty()) {
    QStringList rows;
    for (const KeptRow& k : report.applied.kept) rows << m_shell.text(TextKeptOrder, {k.label});
    notes << m_shell.text(TextKept, {NameList(rows, m_shell.State.TextTable)});
  }
  if (report.applied.refused > 0) {
    // Each refused record is in the program's log, which the note names.
    const QString log = vls::shell::DetailsInLogText(m_shell.State.TextTable);
    notes << m_shell.text(TextRefused, {QString::number(report.applied.refused)}) +
                 (log.isEmpty() ? QString() : u' ' + log);
  }
  if (!notes.isEmpty()) m_prompt().information(QString(), notes.join(QLatin1Char('\n')));
}

// The server buttons beside the order list's tools: "загрузить данные с
// сервера" and "сохранить заказы на сервере" (its command stays disabled
// until the upload exists). The local dealer's buttons save and load order
// files instead, as their hints say.
void PlaceServerButtons(vls::shell::Shell& shell) {
  const auto networked = [&shell] { return shell.State.Settings.NetDealerMode == 1; };
  QString after = QStringLiteral("Tool_add_polotno");
  for (const auto& [name, hint, picture, file, fileHint] :
       {std::tuple{cmd::LoadOrderFromServer, vls::txt::DownloadDataServer2, "server-load", cmd::LoadOrderFile,
                   vls::txt::LoadOrderFile},
        std::tuple{cmd::SaveOrderToServer, vls::txt::UploadDataServer, "server-save", cmd::SaveOrderFile,
                   vls::txt::SaveOrderFile}}) {
    const vls::shell::CommandId own = name;
    const vls::shell::CommandId fileCommand = file;
    shell.Commands.place({.place = vls::shell::places::OrderListTools,
                          .command = own,
                          .text = hint,
                          .icon = QString::fromLatin1(picture),
                          .after = after,
                          .hint = [&shell, networked, hint = hint,
                                   fileHint = fileHint] { return shell.text(networked() ? hint : fileHint); },
                          .route = [networked, own, fileCommand] { return networked() ? own : fileCommand; }});
    after = own.toString();
  }
}

// "Послать email с заказом": the current order's file mailed with the
// remembered settings.
void MailCurrentOrder(vls::shell::Shell& shell, vls::Prompt& prompt, QWidget* main,
                      const orders::CurrentOrder& current) {
  if (!current.Attached() || !shell.ADOConnection || !shell.Store) return;
  const int orderId = current.Id();
  if (orderId <= 0) return;
  const QString number = current.ListRow().Verszak;
  // Named as "Сохранить заказ в файл" proposes it: the client as the list
  // names the order's, then the number.
  const QString fileName = files::OrderFileName(orders::ListedClient(current.ListRow()), number);
  vls::Database& db = *shell.ADOConnection;
  const files::OrderFileOptions options = files::ui::OrderFileOptionsOf(shell);
  TFormMailSender::Env env{shell.State.TextTable,
                           prompt,
                           *shell.Store,
                           shell.Secrets.get(),
                           shell.State.DataFolder,
                           [&db, options, orderId, fileName]() -> QPair<QString, QByteArray> {
                             QByteArray text;
                             try {
                               text = files::OrderFileWriter(db, options).OrderText(orderId, QStringLiteral("0"));
                             } catch (const vls::DatabaseError& e) {
                               qCWarning(lcSyncUi).noquote() << "order file for the mail not made:" << e.message();
                             }
                             return {fileName, text};
                           }};
  TFormMailSender window(env, main);
  window.Fill(LoadMailSettings(*shell.Store, shell.Secrets.get()),
              shell.text(txt::OrderStock) + QLatin1Char(' ') + number);
  window.exec();
}

// The update check: the timer after start-up and every three minutes, and
// "Проверить наличие обновлений"; one check at a time, a menu check joins a
// running one.
class UpdateCommand : public QObject {
 public:
  explicit UpdateCommand(vls::shell::ShellParts& parts)
      : QObject(parts.mainWindow),
        m_shell(parts.shell),
        m_windows(parts.windows),
        m_main(parts.mainWindow),
        m_prompt(parts.prompt) {
    // The program never writes the ini file: one reading serves every check
    // and every refresh of the menu command.
    ReadCloudIni(m_shell.options().iniPath, m_ini);
    TimerUpdater.setObjectName(QStringLiteral("TimerUpdater"));
    TimerUpdater.setSingleShot(true);
    connect(&TimerUpdater, &QTimer::timeout, this, [this] {
      if (m_schedule.tick()) StartCheck();
    });
    TimerProgress.setObjectName(QStringLiteral("Timer3"));
    TimerProgress.setInterval(200);
    connect(&TimerProgress, &QTimer::timeout, this, [this] { Step(); });
  }
  ~UpdateCommand() override {
    // A check under way is stopped, then ends before the window it reports to
    // goes: a server that trickles its reply must not hold up the exit.
    m_cancel = true;
    if (m_worker) m_worker->wait();
  }
  void Started() {
    if (const int delay = m_schedule.start(); delay >= 0) TimerUpdater.start(delay);
  }
  void Manual() {
    ShowChecking();
    TimerUpdater.stop();
    if (m_schedule.manual()) StartCheck();
  }
  // Without the update service's address or the check value there is no
  // service to ask: the menu command is off rather than answering that no
  // update exists.
  bool Configured() const { return !m_ini.checkValue.isEmpty() && !Address().isEmpty(); }

  QTimer TimerUpdater;
  // Moves the bar of the progress window while a menu check waits.
  QTimer TimerProgress;

 private:
  QString Address() const {
    QString address = ServiceUrl(m_shell.Store ? m_shell.Store->text(QStringLiteral("update_address")) : QString());
    while (address.endsWith(QLatin1Char('/'))) address.chop(1);
    return address;
  }
  void ShowChecking() {
    const QString checking = m_shell.text(TextCheckingUpdates);
    if (!m_info) {
      m_info = new QProgressDialog(m_main);
      SetUpInfoWindow(*m_info, checking);
      // The bar only shows that the check goes on: no share to print on it.
      auto* bar = new QProgressBar(m_info);
      bar->setTextVisible(false);
      m_info->setBar(bar);
      m_info->setMinimumWidth(m_info->fontMetrics().horizontalAdvance(checking) * 2 + 80);
      // A service that is slow to answer need not be waited for: "Отмена"
      // stops the check, which then tells nothing.
      m_info->setCancelButtonText(m_shell.text(txt::Cancel));
      connect(m_info, &QProgressDialog::canceled, this, [this] {
        m_cancel = true;
        TimerProgress.stop();
        if (m_info) m_info->hide();
      });
    } else {
      // The language may have changed since the window was made.
      m_info->setWindowTitle(checking);
      m_info->setLabelText(checking);
      m_info->setCancelButtonText(m_shell.text(txt::Cancel));
    }
    m_info->setValue(0);
    m_info->show();
    TimerProgress.start();
  }
  void Step() {
    if (!m_info || !m_info->isVisible()) {
      TimerProgress.stop();
      return;
    }
    const int next = m_info->value() + 5;
    m_info->setValue(next >= 100 ? 0 : next);
  }
  void StartCheck() {
    UpdateRequestValues values{m_ini.loginNumber, m_ini.checkValue, m_shell.State.BuildNumber,
                               m_shell.State.TextTable.slot(), m_shell.State.Settings.UserId};
    const QString address = Address();
    HttpOptions options;
    options.maxReplyBytes = 1024 * 1024;
    options.connectTimeoutSeconds = 10;
    options.stallSeconds = 20;
    options.totalSeconds = 60;
    if (m_shell.Store) options.caFile = m_shell.Store->text(QLatin1String(CloudCaFileKey));
    const QString check = m_ini.checkValue;
    m_cancel = false;
    QThread* worker = QThread::create([this, values, address, options, check] {
      UpdateReply reply;
      if (!address.isEmpty() && !check.isEmpty()) {
        HttpClient http(options);
        http.setCancelFlag(&m_cancel);
        const HttpResult r = http.postForm(address + QLatin1String(UpdateScript), UpdateRequest(values));
        if (r.ok) reply = ReadUpdateReply(r.body, check);
      }
      QMetaObject::invokeMethod(
          this, [this, reply] { Finished(reply); }, Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    worker->start();
  }
  void Finished(const UpdateReply& reply) {
    const bool offered = reply.valid && reply.version > m_shell.State.BuildNumber;
    const UpdateSchedule::End end = m_schedule.finished(offered);
    // A check from the menu is answered only while its progress window is
    // still up; the window also goes when an update is offered, so that no
    // bar keeps moving beside the offer.
    const bool waiting = m_info && m_info->isVisible();
    if (waiting) m_info->close();
    if (offered) ShowUpdateOffer(reply);
    if (end.nextDelayMs >= 0) TimerUpdater.start(end.nextDelayMs);
    if (end.tellNoUpdate && waiting) m_prompt().information(QString(), m_shell.text(TextNoUpdates));
  }
  void ShowUpdateOffer(const UpdateReply& reply) {
    auto* window = qobject_cast<TFormDownLoadUpdate*>(m_windows.window(QStringLiteral("TFormDownLoadUpdate"), m_main));
    if (!window) return;
    vls::SettingsStore& store = *m_shell.Store;
    QString page = ServiceUrl(store.text(QStringLiteral("setup_address")));
    if (!page.isEmpty() && !page.endsWith(QLatin1Char('/'))) page += QLatin1Char('/');
    window->Setup.fileName = store.text(QStringLiteral("setup_file"), QStringLiteral("VelunarisSetup_Dealer.exe"));
    window->Setup.url = page + window->Setup.fileName;
    window->Setup.folder = QDir(m_shell.State.DataFolder).filePath(QStringLiteral("update"));
    window->Setup.publicKey = QByteArray::fromBase64(store.text(QStringLiteral("update_public_key")).toLatin1());
    window->Http.maxReplyBytes = qint64(1024) * 1024 * 1024;
    window->Http.totalSeconds = 3600;
    window->Http.caFile = store.text(QLatin1String(CloudCaFileKey));
    window->ShowUpdateOffer(reply.digest, reply.notes);
  }

  vls::shell::Shell& m_shell;
  vls::shell::WindowRegistry& m_windows;
  QWidget* m_main;
  std::function<vls::Prompt&()> m_prompt;
  UpdateSchedule m_schedule;
  CloudConfig m_ini;
  QPointer<QProgressDialog> m_info;
  QPointer<QThread> m_worker;
  std::atomic_bool m_cancel{false};
};

// "Обновить базу Android": the catalogue published for the mobile
// application, built and posted off the main thread.
void PublishCatalogue(vls::shell::Shell& shell, vls::Prompt& prompt, const DatabaseOpener& open) {
  vls::SettingsStore& store = *shell.Store;
  CloudConfig ini;
  ReadCloudIni(shell.options().iniPath, ini);
  PublicationAccount account{
      ini.loginNumber, ini.checkValue, store.text(QStringLiteral("publication_user")),
      shell.Secrets ? shell.Secrets->read(QStringLiteral("publication_pass")).value_or(QString()) : QString()};
  QString address = ServiceUrl(store.text(QStringLiteral("publication_address")));
  while (address.endsWith(QLatin1Char('/'))) address.chop(1);
  // Without its address there is no service to send to: the user is told
  // which setting to fill in, not that the connection failed.
  if (const QString missing = MissingPublicationSetting(address, shell.State.TextTable); !missing.isEmpty()) {
    qCWarning(lcSyncUi).noquote() << "catalogue publication not sent:" << missing;
    prompt.error(QString(), missing);
    return;
  }
  PublicationInputs inputs{shell.State.Settings.SObr, shell.State.Settings.KSObr,
                           ServiceUrl(store.text(QLatin1String(CloudAddressKey)))};
  HttpOptions options;
  options.caFile = store.text(QLatin1String(CloudCaFileKey));
  bool stored = false;
  int replaced = 0;
  QString error;
  std::atomic_bool quitting{false};
  RunOffMainThread(
      [&] {
        std::unique_ptr<vls::Database> db = open(&error);
        if (!db) return;
        try {
          const PublicationText text = BuildPublication(*db, inputs);
          replaced = text.semicolonsReplaced;
          db.reset();
          HttpClient http(options);
          http.setCancelFlag(&quitting);
          const HttpResult r =
              http.postForm(address + QLatin1String(PublicationScript), PublicationRequest(account, text.text));
          if (!r.ok) error = r.error;
          stored = r.ok && PublicationStored(r.body);
        } catch (const vls::DatabaseError& e) {
          error = e.message();
        }
      },
      QEventLoop::ExcludeUserInputEvents, &quitting);
  if (!error.isEmpty()) qCWarning(lcSyncUi).noquote() << "catalogue publication:" << error;
  QString message = shell.text(stored ? txt::UploadingSuccess : txt::ConnectionsError);
  if (replaced > 0) message += QLatin1Char('\n') + shell.text(txt::TextReplaced, {QString::number(replaced)});
  if (stored)
    prompt.information(QString(), message);
  else
    prompt.error(QString(), message);
}

// "Сохранить заказы на сервере": the current order queued, then every queued
// order sent under the progress window; the orders tab's own queue command
// sends through the same upload.
class SaveCommand : public QObject {
 public:
  SaveCommand(vls::shell::ShellParts& parts, LoadCommand* load)
      : QObject(parts.mainWindow),
        m_shell(parts.shell),
        m_windows(parts.windows),
        m_main(parts.mainWindow),
        m_prompt(parts.prompt),
        m_current(*parts.currentOrder),
        m_load(load) {}

  bool Enabled() const {
    return m_shell.State.Settings.NetDealerMode == 1 && m_shell.DatabaseOpen() && !m_running && !DownloadRunning();
  }
  void SaveCurrent() {
    if (!Enabled() || m_current.Id() <= 0) return;
    const int code = ReplicationCode();
    if (code <= 0) return;
    if (!m_current.Run(m_shell.text(txt::UploadDataServer), [&](int orderId) {
          QueueOrder(*m_shell.ADOConnection, orderId, code);
          return orders::OrderChange::OrderRow(orderId);
        }))
      return;
    Upload();
    m_current.FollowList();
  }
  // Sends every queued order (the orders tab's hook).
  void Upload() {
    if (m_running || m_shell.State.Settings.NetDealerMode != 1) return;
    const int code = ReplicationCode();
    if (code <= 0) return;
    const CloudConfig cloud =
        ReadCloudConfig(m_shell.State.Settings, *m_shell.Store, m_shell.Secrets.get(), m_shell.options().iniPath);
    if (const QString missing = MissingCloudSetting(cloud, m_shell.State.TextTable); !missing.isEmpty()) {
      m_prompt().warning(QString(), missing);
      return;
    }
    UploadConfig config;
    config.serviceUrl = cloud.serviceUrl;
    config.checkValue = cloud.checkValue;
    config.loginNumber = cloud.loginNumber;
    config.login = cloud.login;
    config.password = cloud.password;
    config.dealerServerId = cloud.dealerServerId;
    config.userId = m_shell.State.Settings.UserId;
    config.userFactory = m_shell.State.FactoryId;
    config.userClientId = LeadingInt(m_shell.State.Settings.id_client);
    config.http = cloud.http;
    // The queued orders take the replication code and their original where
    // they have none, one action of the runner; the upload's own writes go
    // on its connection and the list follows them once it ends.
    const auto stamp = [&](int) {
      StampQueuedOrders(*m_shell.ADOConnection, code);
      return orders::OrderChange();
    };
    if (m_current.Attached()) {
      if (!m_current.RunOnList(m_shell.text(txt::UploadDataServer), stamp)) return;
    } else {
      stamp(0);
    }

    auto* form = qobject_cast<TFormUpLoad*>(m_windows.window(QStringLiteral("TFormUpLoad"), m_main));
    if (!form) return;
    form->Cancelled = false;
    form->ShowStep(m_shell.text(txt::UpdateServerData), m_shell.text(txt::UploadDataOnServer));
    form->SetProgress(0);
    form->SetBusy(true);
    form->show();
    m_running = true;
    m_shell.Commands.refresh();
    UploadReport report;
    QString error;    // the connection that could not be opened
    QString failure;  // what stopped the upload, for the user
    const DatabaseOpener open = m_load->Opener();
    RunOffMainThread(
        [&] {
          std::unique_ptr<vls::Database> db = open(&error);
          if (!db) return;
          try {
            report = UploadQueuedOrders(*db, config, &form->Cancelled, [&](int batch, int batches) {
              QMetaObject::invokeMethod(form, [this, form, batch, batches] {
                form->Label->setText(m_shell.text(txt::UploadPart) + QString::number(batch + 1));
                form->SetProgress(batch * 100 / batches);
              });
            });
          } catch (const vls::DatabaseError& e) {
            vls::shell::LogFailure(&e, "upload");
            failure = vls::shell::FailureText(m_shell.State.TextTable, &e);
          }
        },
        QEventLoop::ExcludeUserInputEvents, &form->Cancelled);
    form->SetBusy(false);
    form->hide();
    m_running = false;
    m_shell.Commands.refresh();
    if (!error.isEmpty()) {
      qCWarning(lcSyncUi).noquote() << "upload: no database connection:" << error;
      failure = OwnConnectionFailureText(m_shell.State.TextTable);
    }
    if (!report.error.isEmpty()) qCWarning(lcSyncUi).noquote() << "upload:" << report.error;
    // Every upload ends with what went, what did not and why; told once the
    // caller has shown the order list as the upload left it.
    const ExchangeMessage told = UploadMessage(report, failure, m_shell.State.TextTable);
    QTimer::singleShot(0, this, [this, told] {
      if (told.problem)
        m_prompt().warning(m_shell.text(txt::UploadDataServer), told.text);
      else
        m_prompt().information(m_shell.text(txt::UploadDataServer), told.text);
    });
  }

 private:
  // The database's replication code; a code that is not positive stops the
  // command with a message naming the setting.
  int ReplicationCode() {
    int code = 0;
    try {
      code = int(vls::sync::ReadReplicationCode(*m_shell.ADOConnection).value_or(0));
    } catch (const vls::DatabaseError&) {
    }
    if (code <= 0) m_prompt().warning(QString(), m_shell.text(txt::DatabaseReplicationCodeNot));
    return code;
  }

  vls::shell::Shell& m_shell;
  vls::shell::WindowRegistry& m_windows;
  QWidget* m_main;
  std::function<vls::Prompt&()> m_prompt;
  orders::CurrentOrder& m_current;
  LoadCommand* m_load;
  bool m_running = false;
};

CloudSettingsPage* CloudPage(QWidget* page) { return static_cast<CloudSettingsPage*>(page); }

vls::Database* OpenDatabase(vls::shell::Shell& shell) {
  return shell.DatabaseOpen() ? shell.ADOConnection.get() : nullptr;
}

// The service's address, account and certificate on a page of the settings dialog.
void RegisterCloudSettings(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  parts.windows.registerSettingsPage(
      {TextCloudPage,
       [&shell, prompt = parts.prompt](QWidget* parent) -> QWidget* {
         return new CloudSettingsPage(shell.State.TextTable, prompt, parent);
       },
       [&shell](QWidget* page) { CloudPage(page)->Load(*shell.Store, OpenDatabase(shell)); },
       [&shell](QWidget* page) -> QString {
         QString error;
         try {
           if (!CloudPage(page)->Save(*shell.Store, shell.Secrets.get(), OpenDatabase(shell), shell.State.Settings,
                                      &error))
             return error;
         } catch (const vls::DatabaseError& e) {
           return e.message();
         }
         shell.State.CloudAddress = shell.Store->text(QLatin1String(CloudAddressKey));
         return QString();
       }});
}

// The progress and update windows, made hidden at their first use.
void RegisterSyncWindows(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  parts.windows.registerWindow(QStringLiteral("TFormUpLoad"), [&shell](QWidget* owner) -> QWidget* {
    auto* form = new TFormUpLoad(&shell.State.TextTable, owner);
    form->hide();
    return form;
  });
  parts.windows.registerWindow(QStringLiteral("TFormDownLoadUpdate"),
                               [&shell, prompt = parts.prompt](QWidget* owner) -> QWidget* {
                                 auto* window = new TFormDownLoadUpdate(&shell.State.TextTable, prompt(), owner);
                                 window->hide();
                                 return window;
                               });
}

// What the exchange commands need of the running program, made once by the
// registration: the commands' own objects live under the main window.
// The Apply run's connection, opened as the cloud download opens its own.
class ProgramApplyHost final : public ApplyLoadHost {
 public:
  ProgramApplyHost(const vls::shell::ShellParts& parts, LoadCommand& load) : m_parts(parts), m_load(load) {}
  DatabaseOpener opener() override { return m_load.Opener(QStringLiteral("apply-pictures")); }
  vls::Prompt& prompt() override { return m_parts.prompt(); }

 private:
  const vls::shell::ShellParts& m_parts;
  LoadCommand& m_load;
};

struct SyncWiring {
  vls::shell::Shell& shell;
  QWidget* main;
  std::function<vls::Prompt&()> prompt;
  const orders::CurrentOrder& current;
  QPointer<UpdateCommand> updates;
  QPointer<LoadCommand> load;
  QPointer<SaveCommand> save;
};

// "Послать email с заказом"
void MailOrder(SyncWiring& w) { MailCurrentOrder(w.shell, w.prompt(), w.main, w.current); }
bool HasOrder(SyncWiring& w) { return w.current.Id() > 0; }

// "Проверить наличие обновлений"
void CheckUpdates(SyncWiring& w) {
  if (w.updates) w.updates->Manual();
}
bool UpdatesConfigured(SyncWiring& w) { return w.updates && w.updates->Configured(); }

// "сохранить заказы на сервере"
void SaveToServer(SyncWiring& w) {
  if (w.save) w.save->SaveCurrent();
}
bool CanSave(SyncWiring& w) { return w.save && w.save->Enabled(); }

// "Обновить базу Android": the catalogue published for the mobile application.
void PublishToServer(SyncWiring& w) {
  if (w.load) PublishCatalogue(w.shell, w.prompt(), w.load->Opener());
}
bool CanPublish(SyncWiring& w) { return w.load && OpenDatabase(w.shell) && w.shell.Store; }

// "загрузить данные с сервера"
void LoadFromServer(SyncWiring& w) {
  if (w.load) w.load->Run();
}
bool CanLoad(SyncWiring& w) { return w.load && w.load->Enabled(); }

const vls::shell::CommandRow<SyncWiring> SyncCommands[] = {
    {cmd::MailOrder, &MailOrder, &HasOrder},
    {cmd::CheckUpdates, &CheckUpdates, &UpdatesConfigured},
    {cmd::SaveOrderToServer, &SaveToServer, &CanSave},
    {cmd::SaveOrderToServerAlias, &SaveToServer, &CanSave},
    {cmd::PublishCatalogue, &PublishToServer, &CanPublish},
    {cmd::LoadOrderFromServer, &LoadFromServer, &CanLoad},
    {cmd::LoadOrderFromServerAlias, &LoadFromServer, &CanLoad},
};

}  // namespace

void RegisterSync(vls::shell::ShellParts& parts) {
  vls::shell::Shell& shell = parts.shell;
  QWidget* main = parts.mainWindow;
  RegisterSyncWindows(parts);
  RegisterCloudSettings(parts);
  // The server buttons come with the order list's tools, and the mail
  // command with its pop-up menu.
  PlaceServerButtons(shell);
  shell.Commands.place({.place = vls::shell::places::OrderListMenu, .command = cmd::MailOrder, .text = TextMailOrder});
  auto* updates = new UpdateCommand(parts);
  updates->setObjectName(QStringLiteral("SyncUpdateCommand"));
  shell.MainBlock.append([updates] { updates->Started(); });
  auto* load = new LoadCommand(parts);
  // The end of the session stops an exchange under way before the backup.
  shell.Ending.append([load = QPointer<LoadCommand>(load)] {
    if (load) load->Stop();
  });
  // The Apply picture catalogue follows the picture service once per login.
  auto* apply = new ApplyLoad(shell, main, std::make_unique<ProgramApplyHost>(parts, *load));
  apply->setObjectName(QStringLiteral("SyncApplyLoad"));
  shell.SessionSetUp.append([apply] { apply->TimerApply.start(); });
  auto* save = new SaveCommand(parts, load);
  parts.hooks.of<orders::OrderTabHooks>().UploadOrdersToServer = [save = QPointer<SaveCommand>(save)] {
    if (save) save->Upload();
  };
  auto w =
      std::shared_ptr<SyncWiring>(new SyncWiring{shell, main, parts.prompt, *parts.currentOrder, updates, load, save});
  vls::shell::AttachCommands(shell.Commands, w, SyncCommands);
}

}  // namespace vls::sync::ui
