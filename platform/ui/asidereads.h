#pragma once
// Reads that must not hold up a window while the user types: each runs on a
// worker thread with a connection of its own to the program's database (the
// same file, or the same server as the program's connection), and its answer
// comes back on the window's thread. The newest read wins: asking for another
// one stops the statement running for the one before, whose answer is never
// delivered. Where no worker connection can serve (a database held in
// memory, a server that refuses a second connection) `Opened` is false and
// the window reads on its own connection as before.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vls {
class Database;
class DatabaseError;
}  // namespace vls

namespace vls::ui {

class AsideReads : public QObject {
 public:
  // `db` is the program's connection, on the thread it belongs to.
  AsideReads(const vls::Database& db, QObject* parent);
  ~AsideReads() override;
  AsideReads(const AsideReads&) = delete;
  AsideReads& operator=(const AsideReads&) = delete;

  // Opens the worker's connection, once, and waits for it: true when the
  // reads can run aside. After a failure it is not tried again until Close.
  bool Opened();
  // Runs `read` on the worker's connection; `done` gets what it returned and
  // `failed` the database's error, on this object's thread, unless another
  // Read or Close came first. `read` runs off this thread: it may touch
  // nothing but the connection it is handed and what it captured by value.
  void Read(std::function<std::function<void()>(vls::Database&)> read,
            std::function<void(const vls::DatabaseError&)> failed);
  // Drops the answer still to come (a read done on the window's connection
  // takes its place).
  void Drop() {
    ++m_serial;
    m_waiting = false;
  }
  // Whether an answer is still to come.
  bool Waiting() const { return m_waiting; }
  // Stops what runs, drops its answer and lets the connection go (the window
  // closed); the next Opened opens it again.
  void Close();

 private:
  struct Worker;
  void Deliver(quint64 serial, const std::function<void()>& answer);

  const vls::Database& m_db;
  std::shared_ptr<Worker> m_worker;
  quint64 m_serial = 0;  // of the newest read asked for
  bool m_waiting = false;
  bool m_refused = false;  // the connection did not open
};

}  // namespace vls::ui
