#pragma once
// What the user is told of a failure, in the interface language: what
// happened and what the user can do. The database's own words stay in the
// message as the reason; the statement and the rest of the technical words
// go to the program's log (platform/programlog.h), which the message names.

#include "shell/textids.h"

#include <QString>

#include <exception>

namespace vls {
class TextTable;
}

namespace vls::shell {

// Texts of the failures and of the link to the database server.
constexpr TextId TextLinkLostNothingStored = txt::NoConnectionDatabaseServer;
constexpr TextId TextLinkLostMayBeStored = txt::ConnectionDatabaseServerBroke;
constexpr TextId TextDatabaseFailedWithLog = txt::DatabaseDidNotCarry;    // %1 the database's words, %2 the log file
constexpr TextId TextDatabaseFailed = txt::DatabaseDidNotCarryOut;        // %1 the database's words
constexpr TextId TextLinkLostNotice = txt::ConnectionDatabaseServerLost;  // %1 the server
constexpr TextId TextLinkBackNotice = txt::ConnectionDatabaseServerBack;  // %1 the server
constexpr TextId TextLinkLostStatus = txt::NoConnectionToTheDatabase;
constexpr TextId TextActionNotDoneNoLink = txt::ActionNotCarriedOut;
constexpr TextId TextCloseWithoutLink = txt::NoConnectionDatabaseServerChanges;  // %1 the server
constexpr TextId TextCloseWithEditsLost = txt::NotSavedDatabaseIf;               // %1 the edits
constexpr TextId TextLinkNoticeTitle = txt::ConnectionDatabaseServer;
constexpr TextId TextDetailsInLog = txt::DetailsProgramLog;     // %1 the log file
constexpr TextId TextCommandFailed = txt::CommandNotCompleted;  // %1 the failure
constexpr TextId TextOutOfMemory = txt::OutMemoryCommandStopped;
constexpr TextId TextDiskFull = txt::DiskFullNothingStored;
constexpr TextId TextServerDiskFull = txt::ServerDiskFullNothingStored;
constexpr TextId TextStoredWhenLinkBack =
    txt::WhatTypedWithoutConnection;  // %1 the edits stored once the link was back

// The message of `error` (null: a failure that is no std::exception):
// - the link to the database server lost: nothing stored, or a write that
//   may have been stored;
// - the disk that holds the database full: that, what to do (on a database
//   server's disk: ask its administrator), and where the log is;
// - any other failure of the database: its reason, and where the log is;
// - a failure the program words itself (texts/textedfailure.h): its text;
// - memory exhausted;
// - any other failure: its own text (the program's own failures are worded
//   in the interface language where they are raised); a command that failed
//   without saying why (null) says so.
QString FailureText(const TextTable& texts, const std::exception* error);

// Writes the whole of `error` to the program's log (with a statement's text).
void LogFailure(const std::exception* error, const char* where = nullptr);

// "Details are in the program's log: <file>", or empty while no log is written.
QString DetailsInLogText(const TextTable& texts);

}  // namespace vls::shell
