#pragma once
// What this program wrote to one database connection, table by table, for the
// lists that keep rows in memory (clients, orders, pictures, the catalogue).
//
// The connection counts the table of every write statement that succeeds
// and changes a row (insert, update, delete); inside a transaction the count waits for the
// commit, and a rollback drops it, so a list never reloads rows that were
// never stored. A list either compares a table's generation before it uses
// its rows, or listens to Changed, which comes once per turn of the event
// loop with every table written since the last one - a bulk import of
// thousands of rows is one notice, and no listener runs in the middle of the
// writer's work.
//
// Changes made by other programs or other workstations are not seen here.

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vls {

class TableChanges : public QObject {
  Q_OBJECT
 public:
  explicit TableChanges(QObject* parent = nullptr);

  // Counts the writes of `table` (lower case); 0 before the first one.
  quint64 Generation(const QString& table) const;
  // Counts the tables now and tells the listeners on the next turn of the
  // event loop (once, whatever is touched until then).
  void Touch(const QSet<QString>& tables);

  // The statement's kind and, for a write, its table (lower case, quotes
  // dropped). A statement that begins otherwise is Other.
  enum class Statement { Other, Write, Begin, Commit, Rollback };
  static Statement Classify(QStringView sql, QString* table = nullptr);

 signals:
  // The tables written since the last notice, sorted.
  void Changed(const QStringList& tables);

 private:
  void deliver();

  // A worker's connection may be made on one thread and written on
  // another: the counts and the notice are guarded.
  mutable QMutex m_lock;
  QHash<QString, quint64> m_generation;
  QSet<QString> m_pending;
  bool m_scheduled = false;
};

class Database;

// The changes of a connection's tables, for code that follows them (a list
// read again, a generation compared) without running a statement itself,
// and so without the connection's header.
TableChanges& ChangesOf(Database& db);

}  // namespace vls
