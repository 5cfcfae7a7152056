#pragma once
// Runs the server data download on a worker thread with a database
// connection of its own, and hands its progress and its end to the main
// thread by signals. The progress window's Cancel flag stops the run, the
// transfer under way included.

#include "sync/download.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace vls::sync::ui {

// Opens a new connection to the order database; called on the worker thread.
// Null with *error set when it cannot.
using DatabaseOpener = std::function<std::unique_ptr<vls::Database>(QString* error)>;

class CloudDownload : public QObject {
  Q_OBJECT
 public:
  explicit CloudDownload(QObject* parent = nullptr);
  ~CloudDownload() override;

  bool running() const { return m_thread && !m_thread->isFinished(); }
  // Starts a run; false when one runs already.
  bool start(const CloudConfig& config, const ApplyContext& context, DatabaseOpener open,
             const std::atomic_bool* cancel);
  // Waits for the run to end (program exit, tests).
  void wait();
  // The reply on its way: bytes received, and the bytes it announced (0
  // while not known).
  qint64 received() const { return m_received.load(); }
  qint64 expected() const { return m_expected.load(); }

 signals:
  // The step's text by its number: a plain int crosses the thread.
  void progress(int percent, int stepText);
  void finished(const vls::sync::DownloadReport& report);

 private:
  QThread* m_thread = nullptr;
  std::atomic<qint64> m_received{0};
  std::atomic<qint64> m_expected{0};
};

}  // namespace vls::sync::ui

Q_DECLARE_METATYPE(vls::sync::DownloadReport)
