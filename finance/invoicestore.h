#pragma once
// Every statement the invoices read with (`schetdata`, its lines
// `pricedata`) and what an invoice or a shipping specification shows of the
// orders it holds: the order rows by their cloud identifier, their live
// child orders, the positions the contents list and the price refresh
// reprices. The rows of these tables are written through the typed columns
// (platform/schema/rowwrite.h) by the records that decide them; the order
// rows' writes are the order store's. Every value is bound, a search text
// only as a bound pattern. Failures throw vls::DatabaseError.

#include "platform/rowset.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::finance {

class InvoiceStore {
 public:
  explicit InvoiceStore(vls::Database& db) : m_db(db) {}

  // Whether the numbering counters' row (sdparam) is there.
  bool HasNumberCounters();

  // The live invoices of the list, with their client's shown name ("nik"),
  // full name ("name") and company, newest first: those whose number (search kind 0), client's
  // shown name (1) or company (2) begins with `search` when it is not
  // empty (nothing for another kind), else those dated from `from` through
  // `to` where given.
  std::optional<RowSet> List(const QString& search, int searchKind, std::optional<QDate> from, std::optional<QDate> to);
  // The invoice's id_index, id_server, numschet, schetdate and id_client.
  RowSet Invoice(int invoiceIndex);
  // The invoice's number and paid state (numschet, stateopl).
  RowSet NumberAndState(int invoiceIndex);
  // The invoice holding the order (its cloud identifier) in a live line; 0 for none.
  int InvoiceOfOrder(int orderServerId);
  // Whether the order (its cloud identifier) is in a live line of any invoice.
  bool OrderBilled(int orderServerId);
  // The live lines of the invoice (id_index, id_zakaz the order's cloud
  // identifier) in the order they were added; one line by its key (id_zakaz, schindex).
  RowSet Lines(int invoiceIndex);
  RowSet LiveLine(int lineIndex);

  // ---- the orders of an invoice or specification
  // The cloud identifiers of the live child orders of `parent`, in key order.
  QList<int> ChildOrderServerIds(int parent);
  // An order by its cloud identifier as the list of an invoice's orders
  // names it (fmultfakt, nik, numzaks, dvers, allprice), and as its contents
  // show it (with id_server, numzak, id_zakaz, status, pform, pusad, splen,
  // sopl, zakulica).
  RowSet BilledOrder(int orderServerId);
  RowSet DocumentOrder(int orderServerId);
  // The live and returned positions of the order the contents list, by
  // kind and number; without the harpoon line (id_spec 2) unless `withHarpoon`.
  RowSet DocumentPositions(int orderId, bool withHarpoon);
  // Every position of the order as the price refresh reprices it
  // (id_index, typecomp, id_fakt, id_compnm, id_comp, status), by number.
  RowSet PositionsToReprice(int orderId);
  // The cloud identifiers of the orders with these keys, in their order (0
  // where the order is gone).
  QList<int> OrderServerIds(const QList<int>& orderKeys);

 private:
  vls::Database& m_db;
};

// The join that names a record by its client ("left join client c on …"):
// the first live row (by id_client) of the client whose server key is
// `clientKey` (an SQL column such as "s.id_client"), a store client
// (typeclient 1) left out with `ordinaryOnly`. A base may hold one client in
// several rows with one server key (an exchange, an import): a join on the
// key alone listed the record once per row.
QString ListedClientJoin(const QString& clientKey, bool ordinaryOnly);

}  // namespace vls::finance
