#pragma once
// Stops the statement a connection runs now, from another thread: the
// Cancel of a report that reads on a worker's connection. Made on the
// connection's own thread while it is open, and used while it stays open.
// On SQLite the running statement ends at once with an error (a
// vls::DatabaseError from the call that ran it); on PostgreSQL the server is
// asked to cancel it, with the same effect. With no statement running,
// nothing happens.

#include <memory>

namespace vls {

class Database;

class StatementInterrupt {
 public:
  explicit StatementInterrupt(Database& db);
  ~StatementInterrupt();
  StatementInterrupt(const StatementInterrupt&) = delete;
  StatementInterrupt& operator=(const StatementInterrupt&) = delete;

  // Safe from any thread.
  void operator()() const noexcept;

 private:
  struct Handles;
  std::unique_ptr<Handles> d;
};

}  // namespace vls
