/*
 * Tells from a statement's first words what kind it is and which table it writes, and keeps a
 * write count for each table. Touch raises the counts under the lock and queues a single deliver,
 * which runs from the event loop of this object's thread and emits the gathered names as one
 * sorted list.
 */
#include "platform/tablechanges.h"

#include <QMetaObject>

#include <algorithm>

namespace vls {

namespace {

bool IsSpace(QChar c) { return c.isSpace(); }

// The next word from `at` on: letters, digits, "_" and "."; a quoted name
// ("x" or [x] or `x`) without its quotes.
QStringView NextWord(QStringView sql, qsizetype& at) {
  while (at < sql.size() && IsSpace(sql[at])) ++at;
  if (at >= sql.size()) return {};
  const QChar open = sql[at];
  if (open == u'"' || open == u'[' || open == u'`') {
    const QChar close = open == u'[' ? u']' : open;
    const qsizetype start = ++at;
    while (at < sql.size() && sql[at] != close) ++at;
    const QStringView word = sql.mid(start, at - start);
    // Steps past the closing quote; a name that is never closed runs to the end of the text, where
    // there is nothing to step past.
    if (at < sql.size()) ++at;
    return word;
  }
  // Stops at the first other character, so "orders(id)" gives "orders". A text that starts with
  // such a character gives an empty word and leaves `at` on it.
  const qsizetype start = at;
  while (at < sql.size() && (sql[at].isLetterOrNumber() || sql[at] == u'_' || sql[at] == u'.')) ++at;
  return sql.mid(start, at - start);
}

bool Is(QStringView word, QLatin1StringView keyword) { return word.compare(keyword, Qt::CaseInsensitive) == 0; }

}  // namespace

TableChanges::TableChanges(QObject* parent) : QObject(parent) {}

quint64 TableChanges::Generation(const QString& table) const {
  const QMutexLocker locker(&m_lock);
  // An unknown table reads as 0 and gets no entry.
  return m_generation.value(table.toLower());
}

void TableChanges::Touch(const QSet<QString>& tables) {
  if (tables.isEmpty()) return;
  {
    const QMutexLocker locker(&m_lock);
    for (const QString& t : tables) {
      // The names are taken as they come, while Generation looks up in lower case, so callers must
      // pass them in lower case, as Classify returns them.
      ++m_generation[t];
      m_pending.insert(t);
    }
    // The deliver already queued will take these names along too.
    if (m_scheduled) return;
    m_scheduled = true;
  }
  QMetaObject::invokeMethod(this, &TableChanges::deliver, Qt::QueuedConnection);
}

void TableChanges::deliver() {
  QStringList tables;
  {
    const QMutexLocker locker(&m_lock);
    // Cleared in the same locked step as the pending names, so a Touch that comes later queues a
    // new notice and no name is left behind.
    m_scheduled = false;
    tables = QStringList(m_pending.begin(), m_pending.end());
    m_pending.clear();
  }
  if (tables.isEmpty()) return;
  std::sort(tables.begin(), tables.end());
  // Emitted with the lock released: the mutex is not recursive, and a listener that calls
  // Generation would otherwise block forever.
  emit Changed(tables);
}

TableChanges::Statement TableChanges::Classify(QStringView sql, QString* table) {
  qsizetype at = 0;
  const QStringView first = NextWord(sql, at);
  if (Is(first, QLatin1StringView("begin")) || Is(first, QLatin1StringView("start"))) return Statement::Begin;
  if (Is(first, QLatin1StringView("commit")) || Is(first, QLatin1StringView("end"))) return Statement::Commit;
  if (Is(first, QLatin1StringView("rollback"))) {
    // "ROLLBACK TO SAVEPOINT" undoes one statement, not the transaction.
    qsizetype next = at;
    const QStringView second = NextWord(sql, next);
    if (Is(second, QLatin1StringView("to"))) return Statement::Other;
    if (Is(second, QLatin1StringView("transaction")) || Is(second, QLatin1StringView("work"))) {
      // The optional word shifts TO by one place, as in "ROLLBACK TRANSACTION TO s1".
      const QStringView third = NextWord(sql, next);
      if (Is(third, QLatin1StringView("to"))) return Statement::Other;
    }
    return Statement::Rollback;
  }
  QStringView name;
  if (Is(first, QLatin1StringView("insert")) || Is(first, QLatin1StringView("replace"))) {
    QStringView word = NextWord(sql, at);
    if (Is(word, QLatin1StringView("or"))) {  // INSERT OR REPLACE INTO
      NextWord(sql, at);
      word = NextWord(sql, at);
    }
    if (!Is(word, QLatin1StringView("into"))) return Statement::Other;
    name = NextWord(sql, at);
  } else if (Is(first, QLatin1StringView("update"))) {
    name = NextWord(sql, at);
    if (Is(name, QLatin1StringView("or"))) {  // UPDATE OR IGNORE
      NextWord(sql, at);
      name = NextWord(sql, at);
    }
  } else if (Is(first, QLatin1StringView("delete"))) {
    if (!Is(NextWord(sql, at), QLatin1StringView("from"))) return Statement::Other;
    name = NextWord(sql, at);
  } else {
    return Statement::Other;
  }
  if (name.isEmpty()) return Statement::Other;
  // A schema-qualified name counts by its table.
  const qsizetype dot = name.lastIndexOf(u'.');
  // "main.orders" becomes "orders".
  if (dot >= 0) name = name.mid(dot + 1);
  if (table) *table = name.toString().toLower();
  return Statement::Write;
}

}  // namespace vls

#include "moc_tablechanges.cpp"
