#pragma once
// The program's log: every message of the program (Qt's messages of every
// category: warnings, the server's notices, why a command failed with the
// database's own words and the statement) as lines of text in a file of the
// data folder, "vlsdealer.log", which the user's messages can name. A file
// grown beyond its size is moved aside as vlsdealer.log.1 (the older ones
// to .2 ... .4, the oldest dropped), so the log never fills the disk.
// Warnings and worse still go to the standard error too; the notices and
// lesser messages only to the file.
//
// Nothing secret is written: no message of the program holds a password,
// and a "password=..." a message might carry is written as "password=***".
//
// One log per process (Qt has one message handler); written from any thread.

#include <QString>

namespace vls {

class ProgramLog {
 public:
  // Writes from now on into `folder`/vlsdealer.log (made when missing);
  // false with the reason when the file cannot be opened (messages then go
  // to the standard error only, as before).
  static bool Start(const QString& folder, QString* error = nullptr);
  // The file written; empty while no log is written.
  static QString Path();
  // Stops writing; messages go to the standard error alone again.
  static void Stop();

  // The largest file before it is moved aside, and how many old ones are kept.
  static constexpr qint64 MaxFileBytes = 1024 * 1024;
  static constexpr int KeptOldFiles = 4;
  static QString FileName() { return QStringLiteral("vlsdealer.log"); }
};

}  // namespace vls
