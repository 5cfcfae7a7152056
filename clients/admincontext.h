#pragma once

// What the administration commands of the clients and users windows share:
// the database, how new rows get their identifiers, who asks, and the answer
// of a command that refuses (a text number of the interface texts).

#include "platform/secrets.h"
#include "texts/textid.h"

#include <QAnyStringView>
#include <QString>

#include <optional>

namespace vls {
class Database;
class TextTable;
}  // namespace vls

namespace vls::clients {

struct AdminContext {
  Database& db;
  bool serverMode = false;  // the order database is the server database
  int replication = 0;      // ini mssql_replication
  bool networked = false;   // the networked dealer mode: users log in
  int userId = 1;           // id_man of the user at the keyboard
  PasswordCost cost = PasswordCost::Interactive;

  // The server database without replication numbers new rows itself (the
  // highest identifier plus 1); everywhere else a new row takes its own key.
  bool numbersItself() const { return serverMode && replication != 1; }
};

// Why a command changed nothing: a text of the interface texts.
struct Refusal {
  int text = 0;
  const char* russian = "";
  friend bool operator==(const Refusal& a, const Refusal& b) { return a.text == b.text; }
};
using Outcome = std::optional<Refusal>;  // nothing: done

// The text of a refusal in the current language.
QString RefusalText(const Refusal& r, const TextTable* texts);
// Text `number` of `texts`, `russian` when the table has none.
QString TextOr(const TextTable* texts, TextId id, const char* russian);

// `text` as the text column `column` of `table` holds it: cut to its length
// (schema::TextColumnLength). PostgreSQL refuses a
// longer text and SQLite keeps it whole, so without the cut the same typed
// text would fail on one database and come back longer than its field on
// the other.
QString WithinColumn(QAnyStringView table, QAnyStringView column, const QString& text);

// A number typed into a field: "12,5" and "12.5" both read 12.5; leading
// blanks and a sign are taken, reading stops at the first other character;
// no digits read 0.
double ReadTypedNumber(const QString& text);

}  // namespace vls::clients
