#include "documents/orderbuyer.h"

#include "catalog/clientname.h"
#include "documents/documentstore.h"
#include "files/ordernumbertext.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

namespace vls::documents {

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

QString DocumentBuyer::Line() const { return catalog::BuyerLine(name, address); }

DocumentBuyer OrderBuyer(Database& db, int clientServerId, const OrderCustomer& order) {
  // 0 names no client, whatever row an older version left without its server
  // key; an order booked to the dealer's own row names its customer by its
  // own copy of the client's fields, never by the dealer's details.
  if (clientServerId != 0 && clientServerId != catalog::DealersOwnClient) {
    const RowSet found = DocumentStore(db).ClientBuyer(clientServerId);
    if (!found.isEmpty()) {
      const DocumentBuyer buyer{
          catalog::ClientBuyerName(client::nik.in(found), client::name.in(found), client::company.in(found)),
          catalog::ClientAddress(client::gorod.in(found), client::ulica.in(found))};
      // A client row holding nothing of him leaves the order's own words.
      if (!buyer.name.isEmpty()) return buyer;
    }
  }
  return {catalog::ClientBuyerName(QString(), order.name, order.company),
          catalog::ClientAddress(order.city, order.street)};
}

QString DocumentOrderNumber(const RowSet& order, const QString& prefix) {
  return DocumentOrderNumber(variantToInt(zakaz::fmultfakt.value(order)) != 0 ? prefix : QString(),
                             zakaz::nik.in(order), zakaz::numzaks.in(order),
                             variantToString(zakaz::numzak.value(order)), zakaz::dvers.in(order));
}

QString DocumentOrderNumber(const QString& kindPrefix, const QString& nick, const QString& numberText,
                            const QString& number, const QString& version) {
  return vls::files::OrderLabel(kindPrefix, nick, numberText.trimmed().isEmpty() ? number : numberText, version);
}

}  // namespace vls::documents
