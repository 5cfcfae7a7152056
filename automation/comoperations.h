#pragma once
// The operations behind the automation service's methods that read clients
// and create orders: the clients XML and a new numbered order for a client.
// Both do nothing before the program's start-up is complete.

#include <QString>
#include <QStringList>

#include <stdexcept>

#include "texts/textid.h"

namespace vls {
class Database;
}

namespace vls::orders {
struct OrdersContext;
}

namespace vls::automation {

// The live clients, by server identifier, as UTF-16 XML text lines joined
// with CR LF; empty before start-up is complete. Throws vls::DatabaseError.
QString ClientsToXml(vls::Database& db, bool startupComplete);

// What a new order takes from the running program besides the orders
// context: the order card's lists in the interface language of the call
// (their entries name the payment form and the delivery kind) and the
// logged-in user's factory.
struct ComOrderSetup {
  QStringList paymentForms;   // texts 625 to 627
  QStringList deliveryKinds;  // texts 539 to 545
  int factoryId = 0;
};

// The payment-form and delivery lists of a text source (a text by number).
template <typename TextOf>
ComOrderSetup ComOrderListsOf(const TextOf& text) {
  ComOrderSetup lists;
  for (int n = 625; n <= 627; ++n) lists.paymentForms << text(vls::TextId::FromNumber(n));
  for (int n = 539; n <= 545; ++n) lists.deliveryKinds << text(vls::TextId::FromNumber(n));
  return lists;
}

struct ComOrderResult {
  int result = 0;   // the caller's answer: the new id_server on the server database, else 0
  int orderId = 0;  // the new row's id_zakaz; 0 when no order was made
};

// NewOrder for an identifier that no client carries (or 0, which names no
// client): nothing is made, and the caller is told so rather than answered 0,
// which is also the answer of an order made in the local mode.
class UnknownClient : public std::runtime_error {
 public:
  explicit UnknownClient(int clientServerId);
  int clientServerId() const { return m_id; }

 private:
  int m_id;
};

// A new order for the client whose id_server is `clientServerId` (a client
// still waiting for its server number has a negative one), numbered by the
// orders tab's numbering, in one transaction (nothing written on a failure:
// vls::DatabaseError). UnknownClient for a client no row has; no order and
// the answer 0 before start-up is complete.
ComOrderResult CreateOrderFromCom(vls::orders::OrdersContext& ctx, const ComOrderSetup& setup, int clientServerId,
                                  bool startupComplete);

}  // namespace vls::automation
