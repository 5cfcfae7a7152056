#pragma once
// What the user is told of a failure, in the interface language: what
// happened and what the user can do. The database's own words stay in the
// message as the reason; the statement and the rest of the technical words
// go to the program's log (platform/programlog.h), which the message names.

#include <QString>

#include <exception>

namespace vls {
class TextTable;
}

namespace vls::shell {

// Texts of the failures and of the link to the database server.
enum FailureTextNumber : int {
  TextLinkLostNothingStored = 2350,
  TextLinkLostMayBeStored = 2351,
  TextDatabaseFailedWithLog = 2352,  // %1 the database's words, %2 the log file
  TextDatabaseFailed = 2353,         // %1 the database's words
  TextLinkLostNotice = 2354,         // %1 the server
  TextLinkBackNotice = 2355,         // %1 the server
  TextLinkLostStatus = 2356,
  TextActionNotDoneNoLink = 2357,
  TextCloseWithoutLink = 2358,    // %1 the server
  TextCloseWithEditsLost = 2359,  // %1 the edits
  TextLinkNoticeTitle = 2360,
  TextDetailsInLog = 2361,   // %1 the log file
  TextCommandFailed = 2402,  // %1 the failure
  TextOutOfMemory = 2403,
  TextStoredWhenLinkBack = 3406,  // %1 the edits stored once the link was back
};

// The message of `error` (null: a failure that is no std::exception):
// - the link to the database server lost: nothing stored, or a write that
//   may have been stored;
// - any other failure of the database: its reason, and where the log is;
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
