#pragma once

// The names of the five production statuses and of the six standard client
// groups live in the order database; lists filled from those tables show them.
// They are written in the current interface language at every start and
// whenever the language changes, in one transaction; names already written
// in that language are not written again. A status or group that the
// database lacks is skipped; no other column and no upload mark changes.
// Database errors throw vls::DatabaseError.

namespace vls {
class Database;
class TextTable;
}  // namespace vls

namespace vls::settings {

void WriteLanguageNames(vls::Database& db, const vls::TextTable& texts);

}  // namespace vls::settings
