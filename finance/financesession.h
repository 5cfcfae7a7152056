#pragma once

// What the invoice, shipping and payment records need to know of the running
// program: the user who writes, the database mode, and the few shared helpers
// of their statements.

#include "orders/ordernumbercounters.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
}

namespace vls::finance {

struct FinanceSession {
  int userId = 0;
  int userGroup = 1;
  bool sqlServerMode = false;  // the order database is the shared server database
  bool replication = false;    // server mode with the cloud replication on

  // A new invoice, specification or payment row takes its own key as its
  // server key at once, unless the server replicates with the cloud (then
  // the upload writes the key back). A local row without a server key could
  // never be paid nor referred to by a payment row.
  bool AssignsOwnKeys() const { return !(sqlServerMode && replication); }
  // The server database without replication: the rows need no upload.
  bool OwnKeyServer() const { return sqlServerMode && !replication; }
};

// How the invoice and shipping lists are narrowed: a search text by kind
// (invoices: 0 number, 1 client nick, 2 client company; specifications:
// 0 number, 1 client company), or else the period of the checked ends.
struct ListFilter {
  QString searchText;
  int searchKind = -1;
  std::optional<QDate> from;
  std::optional<QDate> to;
};

// Money rounded to cents, an exact half going to the even cent.
double Cents(double value);

// A text column's value: null for the empty text.
QVariant TextOrNull(const QString& text);

// The next number of an sdparam counter, taken inside the caller's
// transaction by one statement that reads and raises it (the row stays locked
// until the transaction ends, so two workstations never share a number). No
// sdparam row: the empty text, nothing raised.
QString TakeCounterNumber(vls::Database& db, vls::orders::SdparamCounter counter);

// The join that names a record by its client ("left join client c on …"):
// the first live row (by id_client) of the client whose server key is
// `clientKey` (an SQL column such as "s.id_client"), a store client
// (typeclient 1) left out with `ordinaryOnly`. A base may hold one client in
// several rows with one server key (an exchange, an import): a join on the
// key alone listed the record once per row.
QString ListedClientJoin(const QString& clientKey, bool ordinaryOnly);

}  // namespace vls::finance
