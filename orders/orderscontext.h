#pragma once

// What the orders tab needs of the running program: the order database, the
// settings (numbering, list, scanner and the dealer's nick and client, which
// the new-order command rewrites), the logged-in user and a clock. The main
// window fills one and hands it to the orders tab; tests fill their own.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace vls {
class Database;
struct Settings;
}  // namespace vls

namespace vls::orders {

// The logged-in user, set once the login has run.
struct OrderSession {
  int UserId = 1;
  int UserGroup = 0;
  int DealerCode = 0;  // replication code written into `repcode` of new rows
};

struct OrdersContext {
  OrdersContext(vls::Database& database, vls::Settings& runningSettings) : db(database), settings(runningSettings) {}

  vls::Database& db;
  vls::Settings& settings;
  OrderSession session;
  // The local date and time; tests fix it.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

  QDate today() const { return now().date(); }
  bool networked() const;  // settings.NetDealerMode == 1
  // The server database without the cloud replication (mssql_conn 1,
  // mssql_replication not 1): no upload hands out server identifiers, so a
  // new order or client takes its own key as `id_server` at once.
  bool ownServerIds() const;
  // A new order or client takes its own key as `id_server` at once: the server
  // database without the cloud replication, and the local database outside
  // the networked dealer mode (no exchange would ever give it one, and an
  // order without it could not be invoiced, paid or read by its identifier).
  // Elsewhere the upload hands the identifiers out.
  bool numbersOwnRows() const;

  // The order-number prefix (sdparam.forenumzak, null read as ""), read once
  // and again only after this program wrote the parameter row (the settings
  // dialog's change of it, a counter): a client's number takes it without a
  // read of its own. Throws vls::DatabaseError when it must be read and cannot.
  QString numberPrefix() const;

 private:
  mutable quint64 m_prefixGeneration = 0;
  mutable std::optional<QString> m_prefix;
};

}  // namespace vls::orders
