#pragma once
// Long work over the database (a report, the export of a whole history)
// under a progress window with Cancel. The work runs on a worker thread with
// a connection of its own to the same database (the program's file, or the
// server it is connected to), so the window stays responsive and Cancel
// stops even the statement running now. Where the worker's connection to the
// server cannot be opened, the work runs on the calling thread instead, and
// the window answers whenever the work reports progress or asks whether it
// was cancelled (between statements and every few rows).

#include <functional>
#include <memory>

class QProgressDialog;
class QString;

namespace vls {
class Database;
}

namespace vls::ui {

// What the work is handed.
class ProgressRunControl {
 public:
  virtual ~ProgressRunControl() = default;
  virtual vls::Database& connection() const = 0;  // the worker's own, or the program's
  virtual bool onWorker() const = 0;
  virtual void progress(int percent) const = 0;  // 0..100
  virtual bool cancelled() const = 0;
  // True once Cancel stopped the statement running on the worker's
  // connection: the database error that ended it (on the server, the
  // cancel's own, SQLSTATE 57014) is the Cancel, not a fault.
  virtual bool interrupted() const = 0;
};

// Opens a worker's connection to the program's database: the same file, or
// the same server, database and user with the TLS mode, time-out and
// password of the program's open connection (no stored password is read).
// None (and no error) for a database held in memory. Call on the thread the
// program's connection belongs to; the connection returned belongs to it too.
std::unique_ptr<vls::Database> OpenWorkerConnection(const vls::Database& db, QString* error);

// Whether the work can run: asked before the progress window shows, which
// would otherwise cover the warning or block it. False with the reason when
// the worker cannot open its connection to the program's database file; on
// the server the work runs on the calling thread instead, so always true.
bool WorkerConnectionOpens(const vls::Database& db, QString* error);

enum class ProgressRunEnd {
  Finished,  // the work ran to its end or stopped on Cancel
  Closing,   // the program was told to end: the work was stopped at once
};

// Runs `work` under `progress` (set up by the caller: texts, modality,
// minimum duration). The work tells its own outcome through what it
// captures. When the worker could not open its connection to the database
// file the work does not run and `error` gets the reason.
ProgressRunEnd RunUnderProgress(vls::Database& db, QProgressDialog& progress,
                                const std::function<void(const ProgressRunControl&)>& work, QString* error);

}  // namespace vls::ui
