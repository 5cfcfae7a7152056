#pragma once

// The money side of the clients: the balance over a period for one client or
// all of them, the lists of invoices, money received and money applied, the
// opening balance, and the debtors' balances.
//
// The figures follow the one rule of clients/clientmoneystore.h: balance
// B = S + P - I - R, the opening balance S (the clients' saldo moved to the
// start of the period by what was received, invoiced and refunded before
// it), the money received P (kinds 1 and 2), the invoices issued I and the
// refunds R, each in the period when there is one.

#include "finance/paymentstore.h"
#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace vls {
class Database;
}

namespace vls::finance {

struct BalanceView {
  bool allClients = false;
  int client = 0;  // the client's id_server (one-client view)
  bool period = true;
  QDate from, to;
  int formId = 0;     // 0: no form figure
  int managerId = 0;  // 0: no manager figure
  bool unpaidOnly = false;

  // Whose money and which days the view's figures and lists count.
  MoneyScope Scope() const;
};

struct BalanceFigures {
  double saldo = 0;       // the typed opening balance (sum of all in the all-clients view)
  double opening = 0;     // S
  double prepayment = 0;  // open remainder of kind-1 rows, any date
  double received = 0;    // P
  double invoiced = 0;    // I
  double applied = 0;     // X (changes no balance)
  double refunded = 0;    // R
  double rest = 0;        // unallocated remainder of the money received
  double byForm = 0;
  double byManager = 0;
  double balance = 0;  // B
};

class Balances {
 public:
  explicit Balances(vls::Database& db);

  // Every figure of the view; in the one-client view the client's balance is stored.
  BalanceFigures Compute(const BalanceView& view);
  // The invoice list (with nik, clientname, ost_sol), ordered by `orderBy`
  // ("numschet desc" and the like, from the tab's fixed table).
  vls::RowSet Invoices(const BalanceView& view, const QString& orderBy);
  // What Invoices computes: the client's nik and company, what is left to pay.
  static constexpr vls::records::Column<QString> kInvoiceNik{u"nik"};
  static constexpr vls::records::Column<QString> kInvoiceClientName{u"clientname"};
  static constexpr vls::records::Column<double> kInvoiceLeft{u"ost_sol"};
  // Money received (kinds 1 and 2) and money applied or refunded (kind 0).
  vls::RowSet Incoming(const BalanceView& view, const QString& orderBy);
  vls::RowSet Outgoing(const BalanceView& view, const QString& orderBy);

  // Recomputes `balance` of every live client with a server key over all
  // dates; `progress` hears (done, total) before each client.
  void RecomputeAll(const std::function<void(int done, int total)>& progress = {});

  // The client search of the payments tab: the first live client outside
  // group 4, by its display name (catalog/clientname.h), whose display name
  // is LIKE the pattern of `text` (mode 0 "%text%", 1 "text%", 2 the text as
  // typed, wildcards and all; compared without regard to case). Its
  // id_client, 0 when none; an empty text finds the first client.
  int FindClient(const QString& text, int searchMode);
  // The payments tab's client list (id_client, id_server, nik, name, company,
  // saldo, balance, and `shown`, the display name): live clients outside
  // groups 4 and 7 that are not of type 1, by display name; with `debtors`
  // only those whose balance is below -0.01, by id_server.
  vls::RowSet PaymentClients(bool debtors);
  // The display name PaymentClients and FindClient compute.
  static constexpr vls::records::Column<QString> kShownClient{u"shown"};
  // The display name of the client with this server key (the first by
  // id_client), empty when none has it.
  QString ClientNik(int serverId);
  // Whether `value` is LIKE `pattern` ("%" any run, "_" one character),
  // case aside.
  static bool LikeMatches(const QString& value, const QString& pattern);

  // The opening balance as typed: a number, optionally followed by the
  // currency symbol; nothing for a text that is no number (never stored as 0).
  static std::optional<double> ParseOpeningBalance(const QString& text, const QString& currency);
  void StoreOpeningBalance(int clientServerId, double saldo);

 private:
  vls::Database& m_db;
};

}  // namespace vls::finance
