/*
 * Runs one DataDownload on a worker thread and reports through signals emitted on that thread,
 * which Qt queues for receivers living on another one. m_thread marks the object as busy until the
 * finished handler, run by the event loop of this object, clears it.
 */
#include "sync/ui/clouddownload.h"

#include "platform/database.h"

namespace vls::sync::ui {

CloudDownload::CloudDownload(QObject* parent) : QObject(parent) { qRegisterMetaType<vls::sync::DownloadReport>(); }

CloudDownload::~CloudDownload() { wait(); }

bool CloudDownload::start(const CloudConfig& config, const ApplyContext& context, DatabaseOpener open,
                          const std::atomic_bool* cancel) {
  if (m_thread || DownloadRunning()) return false;
  // Reset before the thread exists, so the counters never show the previous run's bytes.
  m_received = 0;
  m_expected = 0;
  // The caller's cancel flag is captured as a bare pointer and must outlive the run.
  m_thread = QThread::create([this, config, context, open = std::move(open), cancel] {
    DownloadReport report;
    QString error;
    std::unique_ptr<vls::Database> db = open(&error);
    if (!db) {
      report.outcome = DownloadReport::Outcome::NoDatabase;
      report.error = error;
    } else {
      DataDownload download(*db, config, context);
      download.setCancelFlag(cancel);
      download.setProgress([this](int percent, vls::TextId step) { emit progress(percent, step.number()); });
      download.setTransferCounters(&m_received, &m_expected);
      report = download.run();
      db.reset();  // the connection ends on the thread that opened it
    }
    emit finished(report);
  });
  connect(m_thread, &QThread::finished, this, [this] {
    m_thread->deleteLater();
    m_thread = nullptr;
  });
  m_thread->start();
  return true;
}

void CloudDownload::wait() {
  if (m_thread) m_thread->wait();
}

}  // namespace vls::sync::ui

#include "moc_clouddownload.cpp"
