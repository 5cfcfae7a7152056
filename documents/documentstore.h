#pragma once

// The reads of the order documents (cash orders, sales receipts, the sale
// documents, work orders, the materials statement and the order header of
// the document engine): what each document takes of its order, invoice,
// client and catalogue rows. Rows come back as read; the documents read
// them through the typed columns of platform/records.
// Its statements are in documents/sheetstore.cpp with the subsystem's others.

#include "platform/rowset.h"

namespace vls {
class Database;
}

namespace vls::documents {

class DocumentStore {
 public:
  explicit DocumentStore(vls::Database& db) : m_db(db) {}

  // The invoice's live lines (the order's server key in id_zakaz), first line first.
  RowSet InvoiceLines(int invoiceIndex);
  // The key of the order of the invoice's first live line; none when that
  // line's order is gone.
  RowSet InvoiceFirstLineOrder(int invoiceIndex);
  // The key of the first order of the invoice's live lines that exists.
  RowSet InvoiceFirstListedOrder(int invoiceIndex);
  // The numbers and clients of the orders of the invoice's live lines, by line.
  RowSet InvoiceOrderNumbers(int invoiceIndex);

  // What a cash order or sales receipt shows of its order, by key or server key.
  RowSet CashDocumentOrder(int orderId);
  RowSet CashDocumentOrderOfServerId(int orderServerId);
  // What the act, warranty, contract and a work order's data sheet show of
  // their order.
  RowSet OrderRequisites(int orderId);
  // The order header the document engine fills, by server key.
  RowSet OrderHeader(int orderServerId);
  // An order's number and client, for the materials statement.
  RowSet StatementOrder(int orderId);
  // The order's live priced positions past the film, with their article names.
  RowSet StatementPositions(int orderId);

  // The payment the payments tab chose, while live.
  RowSet LivePayment(int paymentIndex);

  // A client's requisites: nick, company, name, address, contacts and bank details.
  RowSet ClientRequisites(int clientServerId);
  // A client's name and address for a document's buyer (first row by key).
  RowSet ClientBuyer(int clientServerId);

  // The head row of the links of an article (kind, head status), and its members.
  RowSet LinkHead(int kind, int headStatus, int article);
  RowSet LinkMembers(int kind, int memberStatus, int head);
  // A catalogue article's name, kind and unit.
  RowSet Article(int articleId);

 private:
  vls::Database& m_db;
};

}  // namespace vls::documents
