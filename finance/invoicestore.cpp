#include "finance/invoicestore.h"

#include "catalog/clientname.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/records/zakaz.h"

namespace vls::finance {

namespace zakaz = vls::records::zakaz;

QString ListedClientJoin(const QString& clientKey, bool ordinaryOnly) {
  return QStringLiteral(
             " left join client c on c.id_client=(select min(k.id_client) from client k where k.id_server=%1 and "
             "k.id_server<>0 and k.status=0%2) ")
      .arg(clientKey, ordinaryOnly ? QStringLiteral(" and (k.typeclient is null or k.typeclient<>1)") : QString());
}

bool InvoiceStore::HasNumberCounters() {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from sdparam"))) > 0;
}

std::optional<RowSet> InvoiceStore::List(const QString& search, int searchKind, std::optional<QDate> from,
                                         std::optional<QDate> to) {
  // "nik" is the client as every list shows it (nick, else name, else
  // company); "name" his full name, for the buyer's name. An invoice booked
  // to the dealer's own client row (a networked dealer's orders are), or to
  // a row that names no one, is named by its orders' own copy of the
  // client's fields (no full name: the nick holds the order's name).
  const QString ownCustomer = QStringLiteral("(s.id_client=%1 or %2='')")
                                  .arg(catalog::DealersOwnClient)
                                  .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")));
  const QString ordersCopy = QStringLiteral(
      "(select min(%1) from pricedata p inner join zakaz z on z.id_server=p.id_zakaz where p.schindex=s.id_index and "
      "p.status=0)");
  QString sql = QStringLiteral(
                    "select s.id_index,s.id_server,s.numschet,s.schetdate,s.allprice,s.id_client,s.stateopl,s.dateopl,"
                    "s.testprice,case when %2 then %3 else %1 end as nik,case when %2 then '' else c.name end as name,"
                    "case when %2 then %4 else c.company end as company from schetdata s%5where s.status=0")
                    .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")), ownCustomer,
                         // The order's nick is the dealer's: its customer is its name, else its company.
                         ordersCopy.arg(QStringLiteral("coalesce(nullif(trim(z.name),''),nullif(trim(z.company),''))")),
                         ordersCopy.arg(QStringLiteral("nullif(trim(z.company),'')")),
                         ListedClientJoin(QStringLiteral("s.id_client"), true));
  QVariantList params;
  if (!search.isEmpty()) {
    switch (searchKind) {
      case 0:
        sql += QStringLiteral(" and s.numschet like ?");
        break;
      case 1:
        sql += QStringLiteral(" and s.id_client in (select id_server from client where status=0 and %1 like ?)")
                   .arg(catalog::ClientDisplayNameSql());
        break;
      case 2:
        sql += QStringLiteral(" and s.id_client in (select id_server from client where status=0 and company like ?)");
        break;
      default:
        return std::nullopt;
    }
    params << search + QLatin1Char('%');
  } else {
    if (from) {
      sql += QStringLiteral(" and s.schetdate>=?");
      params << vls::toDayNumber(*from);
    }
    if (to) {
      sql += QStringLiteral(" and s.schetdate<?");
      params << vls::toDayNumber(*to) + 1;
    }
  }
  // Newest first; an invoice downloaded without its date last on both
  // backends, as SQLite sorts it.
  return m_db.query(sql + QStringLiteral(" order by s.schetdate desc nulls last,s.numschet desc,s.id_index desc"),
                    params);
}

RowSet InvoiceStore::Invoice(int invoiceIndex) {
  return m_db.query(QStringLiteral("select id_index,id_server,numschet,schetdate,id_client from schetdata where "
                                   "id_index=?"),
                    {invoiceIndex});
}

RowSet InvoiceStore::NumberAndState(int invoiceIndex) {
  return m_db.query(QStringLiteral("select numschet,stateopl from schetdata where id_index=?"), {invoiceIndex});
}

int InvoiceStore::InvoiceOfOrder(int orderServerId) {
  return vls::variantToInt(m_db.scalar(
      QStringLiteral("select max(p.schindex) from pricedata p inner join schetdata s on s.id_index=p.schindex "
                     "where p.status=0 and s.status=0 and p.id_zakaz=?"),
      {orderServerId}));
}

bool InvoiceStore::OrderBilled(int orderServerId) {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from pricedata where status=0 and id_zakaz=?"),
                                       {orderServerId})) > 0;
}

RowSet InvoiceStore::Lines(int invoiceIndex) {
  return m_db.query(QStringLiteral("select id_index,id_zakaz from pricedata where status=0 and schindex=? "
                                   "order by id_index"),
                    {invoiceIndex});
}

RowSet InvoiceStore::LiveLine(int lineIndex) {
  return m_db.query(QStringLiteral("select id_zakaz,schindex from pricedata where id_index=? and status=0"),
                    {lineIndex});
}

QList<int> InvoiceStore::ChildOrderServerIds(int parent) {
  const RowSet children = m_db.query(
      QStringLiteral("select id_server from zakaz where status=0 and parent=? and id_server>0 order by id_zakaz"),
      {parent});
  QList<int> ids;
  for (int i = 0; i < children.recordCount(); ++i) ids << vls::variantToInt(zakaz::id_server.valueAt(children, i));
  return ids;
}

RowSet InvoiceStore::BilledOrder(int orderServerId) {
  return m_db.query(
      QStringLiteral("select fmultfakt,nik,numzaks,dvers,allprice from zakaz where id_server=? order by id_zakaz"),
      {orderServerId});
}

RowSet InvoiceStore::DocumentOrder(int orderServerId) {
  return m_db.query(QStringLiteral("select id_server,fmultfakt,nik,numzak,dvers,id_zakaz,allprice,status,pform,pusad,"
                                   "splen,sopl,numzaks,zakulica from zakaz where id_server=?"),
                    {orderServerId});
}

RowSet InvoiceStore::DocumentPositions(int orderId, bool withHarpoon) {
  QString sql = QStringLiteral(
      "select sopl,id_spec,Lprezerv,typecomp,sprice,id_compnm,id_col,id_fakt,id_index,id_comp,id_sclad,"
      "Lisp,Lspisan,status from speccomp where id_zakaz=? and (status=0 or status=3)");
  if (!withHarpoon) sql += QStringLiteral(" and id_spec<>2");
  sql += QStringLiteral(" order by typecomp,id_spec,id_index");
  return m_db.query(sql, {orderId});
}

RowSet InvoiceStore::PositionsToReprice(int orderId) {
  return m_db.query(QStringLiteral("select id_index,typecomp,id_fakt,id_compnm,id_comp,status from speccomp where "
                                   "id_zakaz=? order by id_spec,id_index"),
                    {orderId});
}

QList<int> InvoiceStore::OrderServerIds(const QList<int>& orderKeys) {
  QList<int> ids;
  for (const int key : orderKeys)
    ids << vls::variantToInt(m_db.scalar(QStringLiteral("select id_server from zakaz where id_zakaz=?"), {key}));
  return ids;
}

}  // namespace vls::finance
