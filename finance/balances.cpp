#include "finance/balances.h"

#include "catalog/clientname.h"
#include "clients/clientmoney.h"
#include "finance/financesession.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/transaction.h"
#include "platform/records/client.h"

#include <QRegularExpression>

namespace client = vls::records::client;

namespace vls::finance {

namespace {

const QString& kReceived = clients::kReceivedCondition;

// Stores a client's computed balance where it differs from the stored one: an
// unchanged balance is no change of the client rows, which every client list
// would reload for. `keyColumn` is "id_server" or "id_client".
void StoreBalance(vls::Database& db, QLatin1String keyColumn, const QVariant& key, double balance) {
  db.exec(QStringLiteral("update client set balance=? where %1=? and (balance is null or balance<>?)").arg(keyColumn),
          {balance, key, balance});
}

}  // namespace

Balances::Balances(vls::Database& db) : m_db(db) {}

Balances::Where Balances::Conditions(const BalanceView& view, const QString& dateColumn, bool inPeriod) const {
  Where w{QStringLiteral("status=0"), {}};
  if (!view.allClients) {
    w.sql += QStringLiteral(" and id_client=?");
    w.params << view.client;
  }
  if (inPeriod && view.period) {
    w.sql += QStringLiteral(" and %1>=? and %1<?").arg(dateColumn);
    w.params << vls::toDayNumber(view.from) << vls::toDayNumber(view.to) + 1;
  }
  return w;
}

double Balances::Sum(const QString& expression, const QString& table, const QString& dateColumn, const QString& extra,
                     const BalanceView& view, bool inPeriod, const QVariantList& extraParams) {
  Where w = Conditions(view, dateColumn, inPeriod);
  QString sql = QStringLiteral("select sum(%1) from %2 where %3").arg(expression, table, w.sql);
  if (!extra.isEmpty()) sql += QStringLiteral(" and ") + extra;
  return vls::variantToDouble(m_db.scalar(sql, w.params + extraParams));
}

BalanceFigures Balances::Compute(const BalanceView& view) {
  BalanceFigures f;
  const QString opl = QStringLiteral("opldata");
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
  f.prepayment = Sum(QStringLiteral("allprice-coalesce(priceopl,0)"), opl, QStringLiteral("opldate"),
                     QStringLiteral("typeopl=1 and allprice-coalesce(priceopl,0)>0"), view, false);
  if (view.managerId > 0) {
    QString extra = kReceived + QStringLiteral(" and id_man=?");
    QVariantList params{view.managerId};
    if (view.formId > 0) {
      extra += QStringLiteral(" and id_formopl=?");
      params << view.formId;
    }
    f.byManager = Sum(QStringLiteral("allprice"), opl, QStringLiteral("opldate"), extra, view, true, params);
  }
  if (view.formId > 0)
    f.byForm = Sum(QStringLiteral("allprice"), opl, QStringLiteral("opldate"),
                   kReceived + QStringLiteral(" and id_formopl=?"), view, true, {view.formId});
  f.rest = Sum(QStringLiteral("allprice-coalesce(priceopl,0)"), opl, QStringLiteral("opldate"), kReceived, view, true);
  if (!view.allClients) StoreBalance(m_db, QLatin1String("id_server"), view.client, Cents(f.balance));
  return f;
}

vls::RowSet Balances::Invoices(const BalanceView& view, const QString& orderBy) {
  Where w = Conditions(view, QStringLiteral("s.schetdate"), true);
  w.sql.replace(QStringLiteral("status=0"), QStringLiteral("s.status=0"));
  w.sql.replace(QStringLiteral("and id_client=?"), QStringLiteral("and s.id_client=?"));
  // "Клиент" shows the client by its display name, "Компания" its company.
  QString sql = QStringLiteral(
                    "select s.id_index,s.numschet,s.schetdate,s.allprice,s.id_client,s.stateopl,s.dateopl,s.priceost,"
                    "s.priceopl,s.id_server,%1 as nik,c.company as clientname,"
                    "s.allprice-coalesce(s.priceopl,0) as ost_sol "
                    "from schetdata s%2where ")
                    .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")),
                         ListedClientJoin(QStringLiteral("s.id_client"), true)) +
                w.sql;
  if (view.unpaidOnly) sql += QStringLiteral(" and not (s.stateopl=1)");
  return m_db.query(sql + QStringLiteral(" order by s.") + orderBy + QStringLiteral(",s.id_index"), w.params);
}

vls::RowSet Balances::Incoming(const BalanceView& view, const QString& orderBy) {
  const Where w = Conditions(view, QStringLiteral("opldate"), true);
  return m_db.query(QStringLiteral("select id_index,id_client,opldate,allprice,status,prim,prim2,id_server,id_opl,"
                                   "priceopl,id_formopl,id_man from opldata where ") +
                        w.sql + QStringLiteral(" and ") + kReceived + QStringLiteral(" order by ") + orderBy +
                        QStringLiteral(",id_index"),
                    w.params);
}

vls::RowSet Balances::Outgoing(const BalanceView& view, const QString& orderBy) {
  const Where w = Conditions(view, QStringLiteral("opldate"), true);
  return m_db.query(QStringLiteral("select id_index,id_client,opldate,allprice,status,prim,prim2,id_server,id_opl,"
                                   "id_schet,id_formopl,id_man from opldata where ") +
                        w.sql + QStringLiteral(" and typeopl=0 order by ") + orderBy + QStringLiteral(",id_index"),
                    w.params);
}

void Balances::RecomputeAll(const std::function<void(int done, int total)>& progress) {
  vls::Transaction tx(m_db);
  const vls::RowSet rows = m_db.query(
      QStringLiteral("select id_client,id_server from client where status=0 and id_server<>0 order by id_server"));
  const QHash<int, clients::ClientMoney> money = clients::ClientMoneyOfEach(m_db, std::nullopt);
  for (int i = 0; i < rows.recordCount(); ++i) {
    if (progress) progress(i, rows.recordCount());
    const clients::ClientMoney m = money.value(vls::variantToInt(client::id_server.valueAt(rows, i)));
    // Each figure to the cent, as the stored balance is.
    StoreBalance(m_db, QLatin1String("id_client"), client::id_client.valueAt(rows, i),
                 Cents(Cents(m.saldo) + Cents(m.received) - Cents(m.invoiced) - Cents(m.refunded)));
  }
  tx.commit();
}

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

RowSet Balances::PaymentClients(bool debtors) {
  const QString shown = catalog::ClientDisplayNameSql();
  const QString select =
      QStringLiteral(
          "select id_client,id_server,nik,name,company,saldo,balance,%1 as shown from client where status=0 "
          "and (id_clgroup is null or id_clgroup not in (4,7)) and (typeclient is null or "
          "typeclient<>1)")
          .arg(shown);
  return m_db.query(debtors ? select + QStringLiteral(" and balance<-0.01 order by id_server")
                            : select + QStringLiteral(" order by %1,id_client").arg(shown));
}

QString Balances::ClientNik(int serverId) {
  return variantToString(m_db.scalar(
      QStringLiteral("select %1 from client where id_server=? order by id_client").arg(catalog::ClientDisplayNameSql()),
      {serverId}));
}

int Balances::FindClient(const QString& text, int searchMode) {
  const QString shown = catalog::ClientDisplayNameSql();
  const vls::RowSet clients = m_db.query(QStringLiteral("select id_client,%1 as shown from client where status=0 and "
                                                        "(id_clgroup is null or id_clgroup<>4) order by %1,id_client")
                                             .arg(shown));
  if (clients.isEmpty()) return 0;
  if (text.isEmpty()) return vls::variantToInt(client::id_client.valueAt(clients, 0));
  const QString pattern = searchMode == 1 ? text + u'%' : searchMode == 2 ? text : u'%' + text + u'%';
  for (int i = 0; i < clients.recordCount(); ++i)
    if (LikeMatches(vls::variantToString(kShownClient.valueAt(clients, i)), pattern))
      return vls::variantToInt(client::id_client.valueAt(clients, i));
  return 0;
}

std::optional<double> Balances::ParseOpeningBalance(const QString& text, const QString& currency) {
  QString t = text.trimmed();
  if (!currency.isEmpty() && t.endsWith(currency)) t.chop(currency.size());
  return vls::ParseNumberText(t);
}

void Balances::StoreOpeningBalance(int clientServerId, double saldo) {
  m_db.exec(QStringLiteral("update client set canupdate=1,saldo=? where id_server=? and status=0"),
            {saldo, clientServerId});
}

}  // namespace vls::finance
