#pragma once
// A table that refuses new rows, on either backend, as a rule of the database
// or another workstation's lock would: for the tests of what the program does
// when the database says no in the middle of its work.

#include "platform/database.h"

#include <QString>

namespace vls::test {

// Makes `table` refuse a new row with the error `message`: every row, or only
// the rows for which `condition` holds ("new.id_server = 2").
inline void RefuseInserts(Database& db, const QString& table, const QString& message,
                          const QString& condition = QString()) {
  const QString name = QStringLiteral("refuse_") + table;
  if (db.dialect().isPostgres()) {
    const QString raise = QStringLiteral("raise exception '%1';").arg(message);
    db.exec(
        QStringLiteral("create or replace function %1() returns trigger language plpgsql as "
                       "$$ begin %2 return new; end $$")
            .arg(name, condition.isEmpty() ? raise : QStringLiteral("if %1 then %2 end if;").arg(condition, raise)));
    db.exec(
        QStringLiteral("create trigger %1 before insert on %2 for each row execute function %1()").arg(name, table));
  } else {
    db.exec(
        QStringLiteral("create trigger %1 before insert on %2 %3begin select raise(abort, '%4'); end")
            .arg(name, table, condition.isEmpty() ? QString() : QStringLiteral("when %1 ").arg(condition), message));
  }
}

// Makes the database answer as on a full disk when `table` gets new rows:
// on PostgreSQL every connection is refused with its SQLSTATE disk_full
// (53100); SQLite, on the connection `db`, may grow its file by no page (its
// SQLITE_FULL, "database or disk is full"), which only a write needing more
// room than the file's free pages meets.
inline void FillDiskForInserts(Database& db, const QString& table) {
  if (db.dialect().isPostgres()) {
    const QString name = QStringLiteral("refuse_") + table;
    db.exec(QStringLiteral("create or replace function %1() returns trigger language plpgsql as "
                           "$$ begin raise exception 'could not extend file: No space left on device' "
                           "using errcode = 'disk_full'; return new; end $$")
                .arg(name));
    db.exec(
        QStringLiteral("create trigger %1 before insert on %2 for each row execute function %1()").arg(name, table));
  } else {
    const int pages = db.scalar(QStringLiteral("PRAGMA page_count")).toInt();
    db.scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
  }
}

// Takes back RefuseInserts on `table`: its new rows are written again.
inline void AllowInserts(Database& db, const QString& table) {
  const QString name = QStringLiteral("refuse_") + table;
  db.exec(db.dialect().isPostgres() ? QStringLiteral("drop trigger %1 on %2").arg(name, table)
                                    : QStringLiteral("drop trigger %1").arg(name));
}

}  // namespace vls::test
