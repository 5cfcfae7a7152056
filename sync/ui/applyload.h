#pragma once
// The Apply picture synchronisation of the running program: once per login
// the apply timer's first tick, while the order database is open, starts one
// run on a worker thread with a database connection and an HTTP client of
// its own. Nothing is asked while no address of the picture service is
// set ("apply_address"). The end always comes back to the main thread, which
// tells the picture caches and an open Apply window to read the catalogue
// anew (its current picture stays current) and leaves the timer stopped; a
// run that a refused reply, a failed transfer or the database ended tells
// the user why the catalogue is not complete.

#include "sync/applysync.h"
#include "sync/ui/clouddownload.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace vls {
class Prompt;
}
namespace vls::shell {
class Shell;
}

namespace vls::sync::ui {

inline constexpr const char* ApplyAddressKey = "apply_address";

// What a run asks of the running program.
class ApplyLoadHost {
 public:
  virtual ~ApplyLoadHost() = default;
  // Opens the run's own connection to the order database.
  virtual DatabaseOpener opener() = 0;
  virtual vls::Prompt& prompt() = 0;
};

class ApplyLoad : public QObject {
  Q_OBJECT
 public:
  ApplyLoad(vls::shell::Shell& shell, QWidget* mainWindow, std::unique_ptr<ApplyLoadHost> host);
  ~ApplyLoad() override;

  // The run's settings from the stored options and the ini file.
  ApplySyncConfig Config() const;
  bool running() const { return m_worker && !m_worker->isFinished(); }
  // Waits for a run to end (program exit, tests).
  void wait();

  QTimer TimerApply;

 signals:
  // The hand-back ran (on the main thread).
  void finished(const vls::sync::ApplySyncReport& report);

 private:
  void TimerApplyTimer();
  void OnSyncFinished(const ApplySyncReport& report);

  vls::shell::Shell& m_shell;
  std::unique_ptr<ApplyLoadHost> m_host;
  QPointer<QThread> m_worker;
  std::atomic_bool m_cancel{false};
};

}  // namespace vls::sync::ui

Q_DECLARE_METATYPE(vls::sync::ApplySyncReport)
