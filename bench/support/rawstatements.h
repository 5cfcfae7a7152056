#pragma once

// The program's own statements run bare: a piece of the program's work is run
// once with every statement it sends recorded (with its values), and the
// recorded statements are then run again straight through QSqlQuery, every
// value of every row read and nothing done with it. The time of that bare
// run is what the database itself needs for the work; the program's time
// beside it shows what the program adds.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <string>

namespace vls::bench {

struct RecordedStatement {
  QString sql;
  QVariantList params;
};

// Runs `work` once and returns the statements it ran on `db`, in order.
QList<RecordedStatement> RecordStatements(vls::Database& db, const std::function<void()>& work);

// Runs the statements bare once; milliseconds. A statement that fails is
// reported on standard error.
double RunBare(vls::Database& db, const QList<RecordedStatement>& statements);

// The same, each distinct statement prepared once and run again with each
// recorded set of values: the database's time for a stream of like rows.
double RunBarePrepared(vls::Database& db, const QList<RecordedStatement>& statements);

// Prints `name` (the program's time), `name_raw` and `name_ratio`.
void PrintWithRaw(const std::string& name, double programMs, double rawMs, const std::string& note = {});

}  // namespace vls::bench
