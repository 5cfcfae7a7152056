#pragma once
// The name by which every picker, list, act and report shows and finds a
// client: its nick, else its name (the ФИО a new order's client carries),
// else its company. A part of blanks only counts as none, so a client made
// with a name alone is never an empty row.

#include <QString>

namespace catalog {

QString ClientDisplayName(const QString& nik, const QString& name, const QString& company);

// The client as a document or a file name names it: its company, else its
// display name.
QString ClientDocumentName(const QString& nik, const QString& name, const QString& company);

// The buyer as the documents of a sale name him: the company, else the full
// name, else the nick (a client made with any one of them is named).
QString ClientBuyerName(const QString& nik, const QString& name, const QString& company);

// The buyer's address as the documents print it after his name: the city
// and the street, ", " between them; the city is left out where the street
// already names it. Empty when neither is given.
QString ClientAddress(const QString& city, const QString& street);

// The buyer's line of a document: the name, ", " and the address (either
// alone when the other is empty).
QString BuyerLine(const QString& buyer, const QString& address);

// The dealer's own client row, which every database has: it carries the
// dealer's own details, and a networked dealer's orders are booked to it,
// each order's own copy of the client's fields naming its customer.
inline constexpr int DealersOwnClient = 1;

// Whether an order booked to the client `clientServerId`, whose row shows
// `nik`, `name` and `company` (all empty without a row), names its customer
// by its own copy of the client's fields: booked to the dealer's own row, or
// to a row that names no one.
bool OrderNamesItsOwnCustomer(int clientServerId, const QString& nik, const QString& name, const QString& company);

// The same display name as an SQL expression over the client columns `nik`, `name`
// and `company`, each written with `prefix` before it ("c." for a joined
// client table): for searching and ordering by it in a statement. Never
// null: a client without any of the three gives ''.
QString ClientDisplayNameSql(const QString& prefix = QString());

}  // namespace catalog
