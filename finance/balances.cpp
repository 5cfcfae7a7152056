/*
 * Works out what clients owe and have paid, and keeps the stored client balances up to date. A
 * BalanceView says whose money and which days count; Compute combines the sums of
 * clients::ComputeClientMoney with those of PaymentStore, while the list methods pass the same
 * scope straight to the store. Compute writes the balance of the one client in view, RecomputeAll
 * those of all live clients. Client search and the reading of a typed opening balance are here as
 * well.
 */
#include "finance/balances.h"

#include "clients/clientmoneystore.h"
#include "finance/financesession.h"
#include "finance/paymentstore.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/transaction.h"
#include "platform/records/client.h"
#include "platform/schema/rowwrite.h"

#include <QRegularExpression>

namespace client = vls::records::client;

namespace vls::finance {

MoneyScope BalanceView::Scope() const {
  MoneyScope scope;
  // `client` is the view's own member here, which hides the namespace alias of that name. For all
  // clients the scope's client is left unset.
  if (!allClients) scope.client = client;
  scope.period = period;
  scope.from = from;
  scope.to = to;
  return scope;
}

Balances::Balances(vls::Database& db) : m_db(db) {}

// Not a pure read: outside the all-clients view it also stores the balance. The manager and form
// figures stay 0 unless their ids are above 0; with both set, byManager counts only that form.
BalanceFigures Balances::Compute(const BalanceView& view) {
  BalanceFigures f;
  std::optional<clients::MoneyPeriod> period;
  if (view.period) period = clients::MoneyPeriod{view.from, view.to};
  const clients::ClientMoney money =
      clients::ComputeClientMoney(m_db, view.allClients ? std::nullopt : std::optional<int>(view.client), period);
  f.saldo = money.saldo;
  f.opening = money.opening;
  f.invoiced = money.invoiced;
  f.received = money.received;
  f.applied = money.applied;
  f.refunded = money.refunded;
  f.balance = money.balance();
  PaymentStore store(m_db);
  const MoneyScope scope = view.Scope();
  f.prepayment = store.Prepayment(scope);
  if (view.managerId > 0)
    f.byManager = store.ReceivedByManager(scope, view.managerId,
                                          view.formId > 0 ? std::optional<int>(view.formId) : std::nullopt);
  if (view.formId > 0) f.byForm = store.ReceivedInForm(scope, view.formId);
  f.rest = store.Unallocated(scope);
  if (!view.allClients) store.StoreBalance(view.client, Cents(f.balance));
  return f;
}

vls::RowSet Balances::Invoices(const BalanceView& view, const QString& orderBy) {
  return PaymentStore(m_db).Invoices(view.Scope(), orderBy, view.unpaidOnly);
}

vls::RowSet Balances::Incoming(const BalanceView& view, const QString& orderBy) {
  return PaymentStore(m_db).Incoming(view.Scope(), orderBy);
}

vls::RowSet Balances::Outgoing(const BalanceView& view, const QString& orderBy) {
  return PaymentStore(m_db).Outgoing(view.Scope(), orderBy);
}

// All balances are written in one transaction, committed after the last client. The last progress
// call is (total - 1, total), so a caller that shows progress has to finish its display itself.
void Balances::RecomputeAll(const std::function<void(int done, int total)>& progress) {
  vls::Transaction tx(m_db);
  PaymentStore store(m_db);
  const vls::RowSet rows = store.LiveClientKeys();
  // The sums of all clients are fetched once, over all dates, and then looked up by server key;
  // the rows are written by id_client. A key without an entry gets a default ClientMoney.
  const QHash<int, clients::ClientMoney> money = clients::ClientMoneyOfEach(m_db, std::nullopt);
  for (int i = 0; i < rows.recordCount(); ++i) {
    if (progress) progress(i, rows.recordCount());
    const clients::ClientMoney m = money.value(vls::variantToInt(client::id_server.valueAt(rows, i)));
    // Each figure to the cent, as the stored balance is.
    store.StoreBalanceOfKey(client::id_client.valueAt(rows, i),
                            Cents(Cents(m.saldo) + Cents(m.received) - Cents(m.invoiced) - Cents(m.refunded)));
  }
  tx.commit();
}

// Translates the pattern character by character into a regular expression that must cover the
// whole value. "a_c%" becomes "a.c.*", which matches "ABCdef" but not "xabc"; a typed dot is
// escaped and stands for itself.
bool Balances::LikeMatches(const QString& value, const QString& pattern) {
  QString rx;
  for (QChar c : pattern) {
    if (c == u'%')
      rx += QStringLiteral(".*");
    else if (c == u'_')
      rx += u'.';
    else
      rx += QRegularExpression::escape(QString(c));
  }
  const QRegularExpression re(
      QRegularExpression::anchoredPattern(rx),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return re.match(value).hasMatch();
}

RowSet Balances::PaymentClients(bool debtors) { return PaymentStore(m_db).PaymentClients(debtors); }

QString Balances::ClientNik(int serverId) { return PaymentStore(m_db).ClientNik(serverId); }

// Returns id_client, whereas ClientNik takes a server key; the two must not be mixed up.
int Balances::FindClient(const QString& text, int searchMode) {
  const vls::RowSet clients = PaymentStore(m_db).ClientsByShownName();
  if (clients.isEmpty()) return 0;
  if (text.isEmpty()) return vls::variantToInt(client::id_client.valueAt(clients, 0));
  // Wildcards typed by the user stay active in every mode: "a_c" in mode 1 becomes "a_c%".
  const QString pattern = searchMode == 1 ? text + u'%' : searchMode == 2 ? text : u'%' + text + u'%';
  for (int i = 0; i < clients.recordCount(); ++i)
    if (LikeMatches(vls::variantToString(kShownClient.valueAt(clients, i)), pattern))
      return vls::variantToInt(client::id_client.valueAt(clients, i));
  return 0;
}

std::optional<double> Balances::ParseOpeningBalance(const QString& text, const QString& currency) {
  QString t = text.trimmed();
  // Only a currency at the very end is taken off, which is why the text is trimmed first.
  if (!currency.isEmpty() && t.endsWith(currency)) t.chop(currency.size());
  return vls::ParseNumberText(t);
}

// Changes a row only while its status is 0. The stored balance is not touched here; Compute or
// RecomputeAll brings it up to date.
void Balances::StoreOpeningBalance(int clientServerId, double saldo) {
  vls::records::Update(m_db, client::id_server, clientServerId,
                       {vls::records::Set(client::canupdate, true), vls::records::Set(client::saldo, saldo)},
                       vls::records::Holds(client::status, 0));
}

}  // namespace vls::finance
