/*
 * Starts one background synchronisation from a timer tick and brings its report back to the thread
 * this object lives on. The tick reads the settings there, then a worker opens its own connection,
 * runs ApplySync and queues OnSyncFinished. The worker uses the cancel flag and the address of
 * this object, so the destructor must raise the flag and wait before any member goes.
 */
#include "sync/ui/applyload.h"

#include "images/picturestore.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "shell/shell.h"
#include "sync/ui/cloudsettings.h"
#include "sync/ui/exchangemessages.h"
#include "platform/prompt.h"

#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcApplyLoad, "vls.sync.apply")

namespace vls::sync::ui {

ApplyLoad::ApplyLoad(vls::shell::Shell& shell, QWidget* mainWindow, std::unique_ptr<ApplyLoadHost> host)
    : QObject(mainWindow), m_shell(shell), m_host(std::move(host)) {
  // The report is an argument of the finished signal, and a queued connection needs its type
  // registered.
  qRegisterMetaType<vls::sync::ApplySyncReport>();
  TimerApply.setObjectName(QStringLiteral("TimerApply"));
  // 300000 ms: while the database is closed the check repeats every five minutes.
  TimerApply.setInterval(300000);
  connect(&TimerApply, &QTimer::timeout, this, [this] { TimerApplyTimer(); });
}

ApplyLoad::~ApplyLoad() {
  // A run under way stops at its next transfer and ends before the window goes.
  m_cancel = true;
  wait();
}

void ApplyLoad::wait() {
  // The QPointer turns null once the ended thread object is deleted, so a late call waits for
  // nothing.
  if (m_worker) m_worker->wait();
}

ApplySyncConfig ApplyLoad::Config() const {
  ApplySyncConfig config;
  CloudConfig ini;
  ReadCloudIni(m_shell.options().iniPath, ini);
  config.checkValue = ini.checkValue;
  config.loginNumber = ini.loginNumber;
  if (m_shell.Store) {
    config.serviceUrl = ServiceUrl(m_shell.Store->text(QLatin1String(ApplyAddressKey)));
    config.http.caFile = m_shell.Store->text(QLatin1String(CloudCaFileKey));
  }
  config.http.connectTimeoutSeconds = 10;
  config.http.stallSeconds = 30;
  return config;
}

void ApplyLoad::TimerApplyTimer() {
  if (!m_shell.DatabaseOpen()) return;  // ticks again later
  // Stopped before the address is checked, so a missing address ends the ticking as well.
  TimerApply.stop();
  if (running()) return;
  const ApplySyncConfig config = Config();
  if (config.serviceUrl.isEmpty()) {
    qCInfo(lcApplyLoad) << "no address of the Apply picture service is set: the catalogue is not synchronised";
    return;
  }
  const DatabaseOpener open = m_host->opener();
  m_cancel = false;
  QThread* worker = QThread::create([this, config, open] {
    ApplySyncReport report;
    QString error;
    if (std::unique_ptr<vls::Database> db = open(&error)) {
      ApplySync sync(*db, config);
      sync.setCancelFlag(&m_cancel);
      report = sync.run();
    } else {
      report.outcome = ApplySyncReport::Outcome::NoDatabase;
      report.error = error;
      qCWarning(lcApplyLoad).noquote() << "apply-picture synchronisation: no database connection:" << error;
    }
    // The connection is already closed here, because db ends with the if statement. Qt drops the
    // queued call if this object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, report] { OnSyncFinished(report); }, Qt::QueuedConnection);
  });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  m_worker = worker;
  worker->start();
}

void ApplyLoad::OnSyncFinished(const ApplySyncReport& report) {
  images::PictureTablesChanged();
  // The worker wrote on a connection of its own: an open Apply window, which
  // follows the program's connection, reads the catalogue anew.
  if (m_shell.ADOConnection) m_shell.ADOConnection->changes().Touch({QStringLiteral("applyimage")});
  TimerApply.stop();
  if (const QString told = ApplySyncMessage(report, m_shell.State.TextTable); !told.isEmpty())
    m_host->prompt().warning(QString(), told);
  emit finished(report);
}

}  // namespace vls::sync::ui

#include "moc_applyload.cpp"
