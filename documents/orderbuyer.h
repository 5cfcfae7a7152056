#pragma once
// The buyer an order document names: who the order is sold to, with his
// address, as every template of a sale shows him (the invoice, the
// specification, the acts, the delivery notes, the work order). Every order
// document's data column carries him in two rows of its own below the rows
// of the document, so a template shows him whatever kind of client the
// order has: a company, a person with a full name only, a nick only. Also
// the order's number as those documents show it.

#include <QString>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::documents {

// The rows of the data column (second sheet, column A) that hold the buyer
// and his address in every order document.
inline constexpr int kBuyerRow = 40;
inline constexpr int kBuyerAddressRow = 41;

struct DocumentBuyer {
  QString name;     // the company, else the full name, else the nick
  QString address;  // the city and the street
  // The name with the address after it, as one line.
  QString Line() const;
};

// What the order row itself records of its customer (his name, company,
// city and street as the order card shows them).
struct OrderCustomer {
  QString name, company, city, street;
};

// The buyer of an order whose client is `clientServerId`: that client of the
// client base, else (no client, or one the base no longer holds) the
// customer the order itself records. Database errors raise vls::DatabaseError.
DocumentBuyer OrderBuyer(Database& db, int clientServerId, const OrderCustomer& order);

// An order's number as the documents show it, the number the order list,
// the card, the sheets and the stock windows show: `prefix` (text 1217) for a multi-texture
// order, the nick, the number text numzaks (the number numzak where the
// order has no number text) and "-" with dvers when it has one (see
// files::OrderLabel). `order` holds the columns fmultfakt, nik, numzak,
// numzaks and dvers.
QString DocumentOrderNumber(const RowSet& order, const QString& prefix);
// The same from the columns' values, for a reader that keeps them apart:
// `kindPrefix` in front as given (the multi-texture prefix, a return's
// "B-"), the number text `numberText`, else the number `number`.
QString DocumentOrderNumber(const QString& kindPrefix, const QString& nick, const QString& numberText,
                            const QString& number, const QString& version);

}  // namespace vls::documents
