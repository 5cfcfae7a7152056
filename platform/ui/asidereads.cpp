#include "platform/ui/asidereads.h"

#include "platform/database.h"
#include "platform/databaseerror.h"
#include "platform/statementinterrupt.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vls::ui {

namespace {
Q_LOGGING_CATEGORY(lcAsideReads, "vls.aside")
}  // namespace

// The worker's side: its thread, its connection and the one read waiting for
// it. A read asked for while another runs waits in `next`, replacing any read
// that waited before it; the running one finishes on its own (stopping it
// from here could stop the next one's statement instead, on a server that
// takes the cancel late) and its answer is dropped by its serial.
struct AsideReads::Worker {
  std::mutex lock;
  std::condition_variable wake;
  std::function<void(vls::Database&)> next;
  bool quit = false;
  bool openDone = false;
  bool opened = false;
  QString why;
  std::unique_ptr<vls::StatementInterrupt> interrupt;  // while the connection is open
  std::thread thread;

  void Run(FurtherConnectionTarget& target, const QString& name) {
    std::unique_ptr<vls::Database> own = target.open(name, &why);
    {
      const std::lock_guard guard(lock);
      opened = own != nullptr;
      if (own) interrupt = std::make_unique<vls::StatementInterrupt>(*own);
      openDone = true;
    }
    wake.notify_all();
    if (!own) return;
    for (;;) {
      std::function<void(vls::Database&)> read;
      {
        std::unique_lock guard(lock);
        wake.wait(guard, [this] { return quit || next; });
        if (quit) break;
        read = std::move(next);
        next = {};
      }
      read(*own);
    }
    {
      const std::lock_guard guard(lock);
      interrupt.reset();
    }
    own.reset();  // closed on the thread it belongs to
  }
};

AsideReads::AsideReads(const vls::Database& db, QObject* parent) : QObject(parent), m_db(db) {}

AsideReads::~AsideReads() { Close(); }

bool AsideReads::Opened() {
  if (m_worker) return true;
  if (m_refused) return false;
  auto target = std::make_shared<FurtherConnectionTarget>(m_db);
  if (!target->known()) {
    m_refused = true;
    return false;
  }
  static std::atomic<int> serial{0};
  const QString name = QStringLiteral("aside-reads-%1").arg(++serial);
  auto worker = std::make_shared<Worker>();
  worker->thread = std::thread([worker = worker.get(), target, name] { worker->Run(*target, name); });
  {
    std::unique_lock guard(worker->lock);
    worker->wake.wait(guard, [&] { return worker->openDone; });
  }
  if (!worker->opened) {
    worker->thread.join();
    // The server's or the file's words; no password is in them.
    qCInfo(lcAsideReads).noquote() << "the reads stay on the window's connection:" << worker->why;
    m_refused = true;
    return false;
  }
  m_worker = std::move(worker);
  return true;
}

void AsideReads::Read(std::function<std::function<void()>(vls::Database&)> read,
                      std::function<void(const vls::DatabaseError&)> failed) {
  if (!m_worker) return;
  const quint64 serial = ++m_serial;
  m_waiting = true;
  {
    const std::lock_guard guard(m_worker->lock);
    m_worker->next = [this, serial, read = std::move(read), failed = std::move(failed)](vls::Database& own) {
      std::function<void()> answer;
      try {
        answer = read(own);
      } catch (const vls::DatabaseError& e) {
        answer = [failed, e] {
          if (failed) failed(e);
        };
      } catch (const std::exception& e) {
        answer = [failed, what = QString::fromUtf8(e.what())] {
          if (failed) failed(vls::DatabaseError(what));
        };
      }
      // Close waits for this thread before the object goes, so `this` is
      // there to take the call; the call itself runs on the object's thread.
      QMetaObject::invokeMethod(
          this, [this, serial, answer = std::move(answer)] { Deliver(serial, answer); }, Qt::QueuedConnection);
    };
  }
  m_worker->wake.notify_all();
}

void AsideReads::Deliver(quint64 serial, const std::function<void()>& answer) {
  if (serial != m_serial) return;  // a later read or a Close came since
  m_waiting = false;
  if (answer) answer();
}

void AsideReads::Close() {
  ++m_serial;
  m_waiting = false;
  m_refused = false;
  if (!m_worker) return;
  {
    const std::lock_guard guard(m_worker->lock);
    m_worker->quit = true;
    m_worker->next = {};
    if (m_worker->interrupt) (*m_worker->interrupt)();
  }
  m_worker->wake.notify_all();
  m_worker->thread.join();
  m_worker.reset();
}

}  // namespace vls::ui
