#pragma once

// A page-for-page copy of an SQLite database file, made through SQLite's
// online backup: it reads one consistent state of the database (the pages
// still in its write-ahead log included) while other connections keep it
// open, and writes the copy in large runs of pages with no journal of its
// own. Many times faster than VACUUM INTO, which rebuilds every table and
// index: a copy of a 2.8 GB file takes about as long as reading it.

#include <QString>
#include <QStringList>

#include <functional>

namespace vls {

// Copies `source` into `target` (a file that is empty or does not exist yet)
// and flushes it to the disk. `progress` is told the share copied so far,
// 0 to 100, after each run of pages. False with the reason in `error` when
// the copy failed; `target` may then hold a part of the copy, which the
// caller removes.
bool CopySqliteDatabase(const QString& source, const QString& target, QString* error,
                        const std::function<void(int percent)>& progress = {});

// The problems SQLite's quick_check finds in the file at `path`, each line of
// its report one, read on a read-only connection of its own named
// `connectionName` (removed again). Empty when the file is sound, and when
// it cannot be opened at all (the opening tells that in its own words).
QStringList SqliteQuickCheckProblems(const QString& path, const QString& connectionName);

}  // namespace vls
