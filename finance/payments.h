#pragma once

// Payment rows (opldata) and what they do to invoices: money received from a
// client (kind 1), its use on invoices and its refunds (kind 0, drawn on an
// incoming row by id_opl). An incoming row's priceopl is always the sum of
// its live kind-0 rows, and never more than its amount: a distribution uses
// at most what the row still holds. Every command is one transaction;
// database errors throw vls::DatabaseError.

#include "finance/financesession.h"
#include "platform/records/opldata.h"
#include "platform/schema/rowwrite.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vls::finance {

// The values of one payment as the payment dialogs give them.
struct PaymentEntry {
  double amount = 0;
  int formId = 1;
  QString formName;  // stored with the paid orders
  QDate day;
  QString note;  // prim2 of the rows written
};

// The chosen invoices as the payment command sees them.
struct InvoiceChoice {
  QList<int> invoices;  // id_index of the located invoices, in list order
  QStringList numbers;
  double due = 0;  // sum of allprice - priceopl
  int client = 0;  // client of the first invoice
  bool mixedClients = false;
  int returnInvoices = 0;  // chosen invoices with a negative total
};

// The question the payment of `typed` against the amount due asks, after the
// prepayment `prepayment` was used.
enum class PaymentQuestion { None, MoreThanDue, LessThanDue };

class PaymentBook {
 public:
  // `billsText` is the caption of the allocation notes ("Счета"), `returnText`
  // the note of a posted return invoice and of refunds ("Возврат").
  PaymentBook(vls::Database& db, FinanceSession session, QString billsText = QStringLiteral("Счета"),
              QString returnText = QStringLiteral("Возврат"));

  InvoiceChoice Examine(const QList<int>& invoiceIndexes);
  // The client's unallocated money received in this form (incoming rows with
  // a server key).
  double PrepaymentAvailable(int client, int formId);
  // Whether the client has a live invoice that is unpaid or part-paid.
  bool HasOpenInvoices(int client);

  // The question to ask before recording a typed payment; the prepayment
  // is not used when the typed amount exceeds what is due.
  static PaymentQuestion QuestionFor(double due, double typed, double prepayment);

  struct PayResult {
    double fromPrepayment = 0;  // used of earlier incoming rows
    int incomingRow = 0;        // id_index of the new incoming row (0: none written)
    double allocated = 0;       // of the new row
    // The new money needed a server key this database cannot give now (the
    // server replicates with the cloud): no incoming row was written.
    bool noServerKey = false;
  };
  // Pays the chosen invoices (in their order) from the client's earlier
  // money of the entry's form when `usePrepayment`, then from a new incoming
  // row of the typed amount. The new row is only written where it gets its
  // server key at once: a row without one could pay no invoice.
  PayResult PayInvoices(const InvoiceChoice& choice, const PaymentEntry& entry, bool usePrepayment);
  // Distributes up to `amount` of the incoming row (by id_server) over the
  // invoices; returns the amount used.
  double Distribute(int incomingServerId, double amount, const QList<int>& invoiceIndexes, const PaymentEntry& entry);
  // A chosen return invoice: an incoming row of its absolute total in cash,
  // and the invoice marked paid. Returns the new row's id_index.
  int PostReturnInvoice(int invoiceIndex, const QDate& today, int cashFormId);

  // Money received in advance from `client` (its id_server, negative for a
  // client still waiting for its server number; 0 names no client and takes
  // nothing); nothing for an amount not above 0. `note` is the first note
  // ("Оплата 1500 р."). Returns the row's id_index or 0.
  int AddPrepayment(int client, const PaymentEntry& entry, const QString& note);
  // Pays back up to |amount| of the client's unallocated money of the form,
  // oldest first; returns the amount refunded.
  double Refund(int client, const PaymentEntry& entry);
  // An incoming row and every row drawn on it; the invoices it paid fall
  // back to what other payments still cover.
  void DeleteIncoming(int rowIndex);
  // A settlement or refund row; its incoming row and invoice are repaired.
  void DeleteOutgoing(int rowIndex);
  // The paid mark set or cleared by hand (no payment row changes).
  void SetPaidMark(int invoiceIndex, bool paid, const QDate& today);

  // "Сверка": the stored used and paid sums of the listed incoming rows and
  // invoices (by id_server) set to what their live kind-0 rows add up to,
  // where they differ; returns the number of rows corrected.
  int ReconcileSums(const QList<int>& incomingServerIds, const QList<int>& invoiceServerIds);
  // The paid sum of one invoice, or the used sum of one incoming row, written anew.
  void RecountInvoicePaid(int invoiceServerId);
  void RecountIncomingUsed(int incomingServerId);

 private:
  // A new payment row; its own key becomes its server key where the
  // session numbers them.
  int InsertRow(const vls::records::Assignments<vls::records::opldata::Table>& values);
  void RecountUsed(int incomingServerId);
  void RepairInvoice(int invoiceServerId);
  void MarkOrders(int invoiceIndex, int state, const PaymentEntry& entry);

  vls::Database& m_db;
  FinanceSession m_session;
  QString m_billsText;
  QString m_returnText;
};

}  // namespace vls::finance
