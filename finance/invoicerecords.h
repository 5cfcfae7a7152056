#pragma once

// Invoice records: one schetdata row per invoice, one pricedata line per order
// in it. Every command that writes several rows runs in one transaction; a new
// invoice takes its number from the counter sdparam.schetcount inside it.
// Database errors throw vls::DatabaseError (nothing of the command stays).

#include "finance/contents.h"
#include "finance/financesession.h"
#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vls::finance {

using InvoiceListFilter = ListFilter;

// What "Принять" stores.
struct InvoiceFields {
  QString number;
  QDateTime date;
  bool paid = false;  // "оплачен" chosen: the paid date is stored
  QDateTime paidDate;
  double total = 0;
};

class InvoiceRecords {
 public:
  InvoiceRecords(vls::Database& db, FinanceSession session);

  // The list rows (id_index, id_server, numschet, schetdate, allprice,
  // id_client, stateopl, dateopl, testprice, and the client's nik
  // (kListedNik), full name and company), newest first. Nothing (the list
  // stays as it is) for a search text without a search kind.
  std::optional<vls::RowSet> List(const InvoiceListFilter& filter);
  // The client's name as List shows it.
  static constexpr vls::records::Column<QString> kListedNik{u"nik"};
  // The client of row `row` of List as the documents name the buyer: the
  // company, else the full name, else the nick (catalog::ClientBuyerName).
  static QString ListedBuyer(const vls::RowSet& rows, int row);

  // A new invoice dated `today`; returns its id_index.
  int NewInvoice(const QDate& today);
  // Marks the invoice and its lines deleted and frees its orders; payments stay.
  void DeleteInvoice(int invoiceIndex);
  // The invoice's client; the invoice is marked changed.
  void ChangeClient(int invoiceIndex, int clientServerId);

  // Adds orders (by id_server) to the invoice: an order already in a live
  // line of any invoice is skipped; the first order below 1 stops the adding
  // (orders before it stay added). `parentServerId` > 0 adds that order's live
  // child orders too. Then the invoice takes the new total, stateopl 0 and,
  // when it has none, `orderClient`; it is marked changed. Returns the number
  // of lines added.
  int AddOrders(int invoiceIndex, const QList<int>& orderServerIds, int parentServerId, int orderClient,
                ContentsBuilder& contents);
  // The same for the orders chosen in the list, by their keys (id_zakaz).
  int AddChosenOrders(int invoiceIndex, const QList<int>& orderKeys, int parentServerId, int orderClient,
                      ContentsBuilder& contents);
  // Removes one line (by pricedata.id_index): the order is freed, the invoice
  // total recomputed and the invoice marked changed. False when no such line.
  bool RemoveLine(int lineIndex, ContentsBuilder& contents);
  // "Принять": number, date, paid date and total; the lines and orders take the number.
  void Accept(int invoiceIndex, const InvoiceFields& fields);
  // "Готово": the orders take the invoice number (and with `withPaidState`
  // its paid state).
  void Ready(int invoiceIndex, bool withPaidState);

  // The invoice holding the order with this id_server in a live line; 0 when none.
  int InvoiceOfOrder(int orderServerId);

  // The orders of the invoice's live lines, in the order they were added:
  // the order's number text (`multiPrefix` first for a multi-texture order,
  // then nick-number and -version when it has one) and its total with the
  // currency. A line whose order is gone gives two empty texts.
  QList<QStringList> OrdersOf(int invoiceIndex, const QString& multiPrefix, const QString& currency);

 private:
  bool AddOrder(int orderServerId, int invoiceIndex, const QString& number, int invoiceServerId);

  vls::Database& m_db;
  FinanceSession m_session;
};

}  // namespace vls::finance
