#pragma once
// Long work over the database (a report, the export of a whole history)
// under a progress window with Cancel. On the program's database file the
// work runs on a worker thread with a connection of its own, so the window
// stays responsive and Cancel stops even the statement running now; on the
// server database, whose password is not kept once the program connected,
// it runs on the calling thread and the window answers whenever the work
// reports progress or asks whether it was cancelled (between statements and
// every few rows).

#include <functional>
#include <memory>

class QProgressDialog;
class QString;

namespace vls {
class Database;
}

namespace vls::ui {

// What the work is handed.
struct ProgressRunControl {
  vls::Database& connection;  // the worker's own, or the program's
  bool onWorker = false;
  std::function<void(int percent)> progress;  // 0..100
  std::function<bool()> cancelled;
  // True once Cancel stopped the statement running on the worker's
  // connection: the database error that ended it is the Cancel, not a fault.
  std::function<bool()> interrupted;
};

// Opens the worker's connection to the program's database file; none (and
// no error) for the server database or a database held in memory.
std::unique_ptr<vls::Database> OpenWorkerConnection(const vls::Database& db, QString* error);

// Whether the worker's connection can be opened: asked before the progress
// window shows, which would otherwise cover the warning or block it.
bool WorkerConnectionOpens(const vls::Database& db, QString* error);

enum class ProgressRunEnd {
  Finished,  // the work ran to its end or stopped on Cancel
  Closing,   // the program was told to end: the work was stopped at once
};

// Runs `work` under `progress` (set up by the caller: texts, modality,
// minimum duration). The work tells its own outcome through what it
// captures. When the worker could not open its connection the work does not
// run and `error` gets the reason.
ProgressRunEnd RunUnderProgress(vls::Database& db, QProgressDialog& progress,
                                const std::function<void(const ProgressRunControl&)>& work, QString* error);

}  // namespace vls::ui
