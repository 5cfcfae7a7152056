#include "finance/balances.h"

#include "finance/financesession.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/transaction.h"

#include <QRegularExpression>

namespace vls::finance {

namespace {

const QString kReceived = QStringLiteral("(typeopl=1 or typeopl=2)");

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
  const QString sch = QStringLiteral("schetdata");
  if (view.allClients)
    f.saldo = vls::variantToDouble(m_db.scalar(QStringLiteral("select sum(saldo) from client where status=0")));
  else
    f.saldo = vls::variantToDouble(m_db.scalar(
        QStringLiteral("select saldo from client where id_server=? and status=0 order by id_client"), {view.client}));
  f.opening = f.saldo;
  f.prepayment = Sum(QStringLiteral("allprice-coalesce(priceopl,0)"), opl, QStringLiteral("opldate"),
                     QStringLiteral("typeopl=1 and allprice-coalesce(priceopl,0)>0"), view, false);
  if (view.period) {
    BalanceView before = view;
    before.period = false;
    const double day = vls::toDayNumber(view.from);
    const double invoicedBefore = Sum(QStringLiteral("allprice"), sch, QStringLiteral("schetdate"),
                                      QStringLiteral("allprice>0 and schetdate<?"), before, false, {day});
    const double receivedBefore = Sum(QStringLiteral("allprice"), opl, QStringLiteral("opldate"),
                                      kReceived + QStringLiteral(" and opldate<?"), before, false, {day});
    f.opening = f.saldo + receivedBefore - invoicedBefore;
  }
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
  f.invoiced =
      Sum(QStringLiteral("allprice"), sch, QStringLiteral("schetdate"), QStringLiteral("allprice>0"), view, true);
  f.received = Sum(QStringLiteral("allprice"), opl, QStringLiteral("opldate"), kReceived, view, true);
  f.applied = Sum(QStringLiteral("allprice"), opl, QStringLiteral("opldate"),
                  QStringLiteral("typeopl=0 and id_schet>0"), view, true);
  f.refunded = Sum(QStringLiteral("allprice"), opl, QStringLiteral("opldate"),
                   QStringLiteral("typeopl=0 and id_schet=0"), view, true);
  f.rest = Sum(QStringLiteral("allprice-coalesce(priceopl,0)"), opl, QStringLiteral("opldate"), kReceived, view, true);
  f.balance = f.opening + f.received - f.invoiced - f.refunded;
  if (!view.allClients) StoreBalance(m_db, QLatin1String("id_server"), view.client, Cents(f.balance));
  return f;
}

vls::RowSet Balances::Invoices(const BalanceView& view, const QString& orderBy) {
  Where w = Conditions(view, QStringLiteral("s.schetdate"), true);
  w.sql.replace(QStringLiteral("status=0"), QStringLiteral("s.status=0"));
  w.sql.replace(QStringLiteral("and id_client=?"), QStringLiteral("and s.id_client=?"));
  QString sql = QStringLiteral(
                    "select s.id_index,s.numschet,s.schetdate,s.allprice,s.id_client,s.stateopl,s.dateopl,s.priceost,"
                    "s.priceopl,s.id_server,c.nik,c.company as clientname,s.allprice-coalesce(s.priceopl,0) as ost_sol "
                    "from schetdata s left join client c on c.id_server=s.id_client and c.id_server>0 and "
                    "(c.typeclient is null or c.typeclient<>1) and c.status=0 where ") +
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
  const vls::RowSet clients = m_db.query(
      QStringLiteral("select id_client,id_server,saldo from client where status=0 and id_server>0 order by id_server"));
  for (int i = 0; i < clients.recordCount(); ++i) {
    if (progress) progress(i, clients.recordCount());
    const int server = vls::variantToInt(clients.valueAt(i, QStringLiteral("id_server")));
    auto sum = [&](const QString& sql) { return Cents(vls::variantToDouble(m_db.scalar(sql, {server}))); };
    const double received = sum(QStringLiteral(
        "select sum(allprice) from opldata where status=0 and (typeopl=1 or typeopl=2) and id_client=?"));
    const double invoiced = sum(QStringLiteral("select sum(allprice) from schetdata where status=0 and id_client=?"));
    const double refunded = sum(QStringLiteral(
        "select sum(allprice) from opldata where status=0 and typeopl=0 and id_schet=0 and id_client=?"));
    const double saldo = Cents(vls::variantToDouble(clients.valueAt(i, QStringLiteral("saldo"))));
    StoreBalance(m_db, QLatin1String("id_client"), clients.valueAt(i, QStringLiteral("id_client")),
                 Cents(saldo + received - invoiced - refunded));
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
  return m_db.query(
      debtors ? QStringLiteral("select id_client,id_server,nik,company,saldo,balance from client where status=0 "
                               "and (id_clgroup is null or id_clgroup not in (4,7)) and (typeclient is null or "
                               "typeclient<>1) and balance<-0.01 order by id_server")
              : QStringLiteral("select id_client,id_server,nik,company,saldo,balance from client where status=0 "
                               "and (id_clgroup is null or id_clgroup not in (4,7)) and (typeclient is null or "
                               "typeclient<>1) order by nik,id_client"));
}

QString Balances::ClientNik(int serverId) {
  return variantToString(
      m_db.scalar(QStringLiteral("select nik from client where id_server=? order by id_client"), {serverId}));
}

int Balances::FindClient(const QString& text, int searchMode) {
  const vls::RowSet clients =
      m_db.query(QStringLiteral("select id_client,nik from client where status=0 and (id_clgroup is null or "
                                "id_clgroup<>4) order by nik,id_client"));
  if (clients.isEmpty()) return 0;
  if (text.isEmpty()) return vls::variantToInt(clients.valueAt(0, QStringLiteral("id_client")));
  const QString pattern = searchMode == 1 ? text + u'%' : searchMode == 2 ? text : u'%' + text + u'%';
  for (int i = 0; i < clients.recordCount(); ++i)
    if (LikeMatches(vls::variantToString(clients.valueAt(i, QStringLiteral("nik"))), pattern))
      return vls::variantToInt(clients.valueAt(i, QStringLiteral("id_client")));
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
