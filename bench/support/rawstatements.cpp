/*
 * Records the SQL that a piece of work sends through a Database, replays it through QSqlQuery on
 * the same connection and prints both times with their ratio. The recorded list can hold writes as
 * well as reads, so a caller puts the tables back as they were before a replay. Both replays fetch
 * every column of the rows returned, which makes reading part of the time.
 */
#include "bench/support/rawstatements.h"

#include "bench/support/figures.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QHash>

#include <cstdio>
#include <memory>
#include <vector>

namespace vls::bench {

QList<RecordedStatement> RecordStatements(vls::Database& db, const std::function<void()>& work) {
  QList<RecordedStatement> statements;
  db.setStatementObserver([&statements](const QString& sql, const QVariantList& params) {
    statements.append({sql, params});
  });
  work();
  // Removed before returning, because the observer appends to this function's local list.
  db.setStatementObserver({});
  return statements;
}

double RunBare(vls::Database& db, const QList<RecordedStatement>& statements) {
  QElapsedTimer clock;
  clock.start();
  for (const RecordedStatement& s : statements) {
    QSqlQuery q(db.connection());
    // Set before execution, so the driver need not cache rows that are read only once.
    q.setForwardOnly(true);
    bool ok;
    if (s.params.isEmpty()) {
      ok = q.exec(s.sql);
    } else {
      ok = q.prepare(s.sql);
      for (int i = 0; ok && i < s.params.size(); ++i) q.bindValue(i, s.params[i]);
      ok = ok && q.exec();
    }
    if (!ok) {
      std::fprintf(stderr, "bare statement failed: %s\n%s\n", qPrintable(q.lastError().text()),
                   qPrintable(s.sql.left(300)));
      continue;
    }
    if (q.isSelect()) {
      const int columns = q.record().count();
      while (q.next())
        for (int c = 0; c < columns; ++c) (void)q.value(c);
    }
  }
  return double(clock.nsecsElapsed()) / 1e6;
}

double RunBarePrepared(vls::Database& db, const QList<RecordedStatement>& statements) {
  // Points into `owned`, whose queries sit on the heap and stay put when the vector grows.
  QHash<QString, QSqlQuery*> prepared;
  std::vector<std::unique_ptr<QSqlQuery>> owned;
  QElapsedTimer clock;
  clock.start();
  for (const RecordedStatement& s : statements) {
    bool ok;
    QSqlQuery* q = nullptr;
    if (s.params.isEmpty()) {
      owned.push_back(std::make_unique<QSqlQuery>(db.connection()));
      q = owned.back().get();
      q->setForwardOnly(true);
      ok = q->exec(s.sql);
    } else {
      // Null for a text not seen yet: 10,000 inserts with one text are prepared once and executed
      // 10,000 times.
      q = prepared.value(s.sql);
      ok = true;
      if (!q) {
        owned.push_back(std::make_unique<QSqlQuery>(db.connection()));
        q = owned.back().get();
        q->setForwardOnly(true);
        ok = q->prepare(s.sql);
        prepared.insert(s.sql, q);
      }
      for (int i = 0; ok && i < s.params.size(); ++i) q->bindValue(i, s.params[i]);
      ok = ok && q->exec();
    }
    if (!ok) {
      std::fprintf(stderr, "bare statement failed: %s\n%s\n", qPrintable(q->lastError().text()),
                   qPrintable(s.sql.left(300)));
      continue;
    }
    if (q->isSelect()) {
      const int columns = q->record().count();
      while (q->next())
        for (int c = 0; c < columns; ++c) (void)q->value(c);
    }
    // The query outlives this pass, so its result is released here rather than left open while
    // later statements run.
    q->finish();
  }
  const double ms = double(clock.nsecsElapsed()) / 1e6;
  return ms;
}

void PrintWithRaw(const std::string& name, double programMs, double rawMs, const std::string& note) {
  PrintFigure(name, programMs, "ms", 1, note);
  PrintFigure(name + "_raw", rawMs, "ms", 1);
  // 130 ms against 100 ms prints 1.30 x; a raw time of zero prints 0.00 x instead of dividing.
  PrintFigure(name + "_ratio", rawMs > 0 ? programMs / rawMs : 0.0, "x", 2);
}

}  // namespace vls::bench
