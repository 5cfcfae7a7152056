#pragma once

// A client's money: the one rule by which the payments tab, the debtors'
// recomputation, the reconciliation acts and the payments report count what a
// client was invoiced, paid and given back.
//
//   invoiced I  live invoices (`schetdata`) with a positive amount; a return
//               invoice is settled by money received, so it never counts twice
//   received P  live payment rows (`opldata`) of kinds 1 and 2
//   refunded R  live kind-0 rows drawn on no invoice (id_schet 0)
//   applied  X  live kind-0 rows applied to an invoice: money moved from a
//               payment onto an invoice, which changes no balance
//   opening  S  the typed balance `saldo`, moved to the start of the period by
//               P - I - R of the days before it
//   balance  B  S + P - I - R of the period: what the client has in hand
//               (negative: what the client owes)
//
// A payment row of another kind counts nowhere. Without a period every date
// counts and the opening balance is `saldo`.
// Its statements are in clients/clientstore.cpp with the subsystem's others.

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::clients {

// The period of the figures, both days included.
struct MoneyPeriod {
  QDate from, to;
};

struct ClientMoney {
  double saldo = 0;
  double opening = 0;
  double invoiced = 0;
  double received = 0;
  double refunded = 0;
  double applied = 0;
  double balance() const { return opening + received - invoiced - refunded; }
  // The money the client paid in the period, net of what was given back.
  double paid() const { return received - refunded; }
};

// Conditions on a live `opldata` row, for lists and sums that pick the rows
// the rule counts.
inline const QString kReceivedCondition = QStringLiteral("(typeopl=1 or typeopl=2)");
inline const QString kRefundCondition = QStringLiteral("(typeopl=0 and id_schet=0)");
inline const QString kAppliedCondition = QStringLiteral("(typeopl=0 and id_schet>0)");
// ... and on a live `schetdata` row.
inline const QString kInvoicedCondition = QStringLiteral("(allprice>0)");

// The figures of one client (`clientServerId`, the client's id_server that
// invoices and payments name it by), or of every client together when it
// is nothing; the saldo of every live client is then summed.
ClientMoney ComputeClientMoney(vls::Database& db, std::optional<int> clientServerId,
                               const std::optional<MoneyPeriod>& period);

// The figures of every live client at once, by id_server: a few grouped
// statements whatever the number of clients. A client without a row here
// has no saldo, invoice or payment.
QHash<int, ClientMoney> ClientMoneyOfEach(vls::Database& db, const std::optional<MoneyPeriod>& period);

}  // namespace vls::clients
