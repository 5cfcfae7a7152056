#pragma once

// The new-order command after its dialog: numbers the order, writes the order
// row and, when asked, a new client row, in one transaction. Four paths: the
// networked dealer mode or the local mode, each with a client chosen from the
// client base or a new client typed in.

#include "platform/databaseerror.h"
#include "platform/togetherread.h"
#include "platform/rowset.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
}  // namespace vls

namespace vls::orders {

struct OrdersContext;

// The client columns an order copies from a client of the base.
struct ClientRecord {
  int id_client = 0;
  int id_server = 0;
  QVariant cod;  // kept as read; an empty value gives a null code
  QString nik;
  QString name, company, ulica, dom, gorod, strana, email, tel, telmob, faks, prim;

  // The current row of a client query with these columns.
  static ClientRecord FromRow(const vls::RowSet& row);
};

// The texts typed on the dialog's page "Новый Клиент".
struct NewClientTexts {
  QString name;     // Editfio
  QString company;  // Editcomp
  QString city;     // Editgorod
  QString street;   // Editulica
  QString phone;    // Edittel
  QString email;    // Editemail
  // Every field empty or blank: nothing to keep in the client base.
  bool isBlank() const;
};

// The order card's texts when the command began (copied into the new order
// of a local order for a client of the base when `copy_montdata` is 1).
struct CardCopyTexts {
  QString zakulica;  // DBEdit5
  QString name;      // Edit17
  QString tel;       // Edit18
  QString prim;      // DBMemoPrim
};

struct NewOrderRequest {
  enum class Page { NewClient, FromBase };
  Page page = Page::FromBase;
  NewClientTexts newClient;
  bool addToBase = false;                    // "Добавить в базу клиентов"
  std::optional<ClientRecord> chosenClient;  // the client list's current row
  CardCopyTexts card;
  bool componentsMode = false;  // the list's "Комплектующие" is ticked
};

struct NewOrderResult {
  int orderId = 0;
  int numzak = 0;
  QString numzaks;       // empty for null
  int newClientId = 0;   // id_client of a client added to the base, else 0
  int newClientKey = 0;  // its id_server, which the order names it by
  bool clientAdded = false;
};

// The drawing text of a new order: "Last=" and the corner count (`DefAng`).
QString InitialDrawingText(int cornerCount);

// Writes the new order (and client) of `request`; everything or nothing.
// In the local mode `settings.id_client` becomes the chosen client's key or
// the new client's; nothing else of the context changes. Throws
// vls::DatabaseError on a database failure, with nothing written.
NewOrderResult CreateNewOrder(OrdersContext& ctx, const NewOrderRequest& request);

// On a server database without the cloud replication, every client and order
// still without a server identifier (written before they got one at once) is
// given its own key. Such rows are rare: the start asks whether there is one
// in the trip of its other reads, and opens the transaction only when there is.
class OwnServerIdRepair {
 public:
  explicit OwnServerIdRepair(OrdersContext& ctx) : m_ctx(ctx) {}
  // The check's taker writes into this object.
  OwnServerIdRepair(const OwnServerIdRepair&) = delete;
  OwnServerIdRepair& operator=(const OwnServerIdRepair&) = delete;
  // The read that asks, for Database::readTogether; none where the
  // installation does not number its own rows.
  std::optional<vls::TogetherRead> check();
  // After the check's read: gives each such row its key, in one transaction;
  // nothing when the check found none (or was not read).
  void finish();

 private:
  OrdersContext& m_ctx;
  bool m_found = false;
};

}  // namespace vls::orders
