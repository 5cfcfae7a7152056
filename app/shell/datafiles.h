#pragma once

#include "platform/privatefiles.h"

#include <QString>

#include <functional>

namespace vls::shell {

// The files of the user's data are the user's alone: folders the program
// makes are 0700 (MakePrivateFolder), the database, its journals and the
// backups 0600.

// Before the database file is opened: a missing file is created empty with
// mode 0600 (so SQLite's journals, which take the database's mode, are 0600
// too), an existing one and its journals lose the rights of group and others.
// False with the system's reason when a missing file could not be created.
bool PrepareDatabaseFile(const QString& path, QString* error);

// PRAGMA quick_check on the SQLite file at `path`, opened read-only so that a
// damaged file is not written to: empty when the file is sound (or does not
// exist yet), otherwise what is damaged (a few of the reported problems).
// The check reads the whole file (seconds for a large office's): `shown`, when
// given, is told how far it got, from 0 to 99, each time that grows.
QString DatabaseFileDamage(const QString& path, const std::function<void(int percent)>& shown = {});

// What a database file looks like from outside: its path, size and the time
// of its last change (empty when it does not exist). A session that closes
// the file keeps it; when the next start finds the same, nothing has touched
// the file since it was closed in good order.
QString DatabaseFileStamp(const QString& path);

}  // namespace vls::shell
