#pragma once
// The error of a failed statement or of a programming mistake in reading a
// result. On its own so that the row set, which throws it, needs nothing of
// the connection.

#include <QString>

#include <stdexcept>

namespace vls {

// `message` without the line "Statement: ..." a database failure ends with.
QString WithoutStatement(const QString& message);

// A failed statement or a programming error in reading a result. The text
// is the database's own (or ours, in English) followed, for a statement, by
// a line "Statement: ..." with the statement's text (never its values): for
// the program's log. What the user is told is made from it in the interface
// language (shell/failuretext.h).
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message, QString sqlState = QString());
  QString message() const { return QString::fromUtf8(what()); }
  // The failure without the statement's line: what the database said.
  QString reason() const;
  // The server's five-character code of the failure (SQLSTATE), when it gave
  // one; SQLite's result code in decimal.
  QString sqlState() const { return m_sqlState; }
  // The disk that holds the database is full (SQLite's SQLITE_FULL,
  // PostgreSQL's disk_full): nothing of the statement was stored.
  bool diskFull() const;
  // The failure comes with a database server's SQLSTATE, not SQLite's
  // result code: a full disk is then the server's, not this computer's.
  bool fromServer() const { return m_sqlState.size() == 5; }

 private:
  QString m_sqlState;
};

// The link to the database server was lost: the server stopped, restarted
// or cannot be reached. The connection comes back by itself once the server
// answers again (Database::restoreLink); until then every statement throws
// this at once, without waiting for the network.
class LinkLost : public DatabaseError {
 public:
  // What became of the statement (and of the transaction it was part of).
  enum class Outcome {
    NothingStored,  // it never ran, or the server ended it before it was stored
    MayBeStored,    // the link broke while the server worked on a write: it may have been stored
  };
  LinkLost(const QString& message, Outcome outcome) : DatabaseError(message), m_outcome(outcome) {}
  Outcome outcome() const { return m_outcome; }

 private:
  Outcome m_outcome;
};

}  // namespace vls
