#include "finance/invoicerecords.h"

#include "catalog/clientname.h"
#include "files/ordernumbertext.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"
#include "platform/records/pricedata.h"
#include "platform/records/schetdata.h"

namespace vls::finance {

namespace pricedata = vls::records::pricedata;
namespace schetdata = vls::records::schetdata;
namespace zakaz = vls::records::zakaz;

namespace {

// "nik" is the client as every list shows it (nick, else name, else company).
// An invoice booked to the dealer's own client row (a networked dealer's
// orders are), or to a row that names no one, is named by its orders' own
// copy of the client's fields.
const QString kOwnCustomer = QStringLiteral("(s.id_client=%1 or %2='')")
                                 .arg(catalog::DealersOwnClient)
                                 .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")));
const QString kOrdersCopy = QStringLiteral(
    "(select min(%1) from pricedata p inner join zakaz z on z.id_server=p.id_zakaz where p.schindex=s.id_index and "
    "p.status=0)");
const QString kListSelect =
    QStringLiteral(
        "select s.id_index,s.id_server,s.numschet,s.schetdate,s.allprice,s.id_client,s.stateopl,s.dateopl,"
        "s.testprice,case when %2 then %3 else %1 end as nik,case when %2 then %4 else c.company end as company "
        "from schetdata s%5where s.status=0")
        .arg(catalog::ClientDisplayNameSql(QStringLiteral("c.")), kOwnCustomer,
             // The order's nick is the dealer's: its customer is its name, else its company.
             kOrdersCopy.arg(QStringLiteral("coalesce(nullif(trim(z.name),''),nullif(trim(z.company),''))")),
             kOrdersCopy.arg(QStringLiteral("nullif(trim(z.company),'')")),
             ListedClientJoin(QStringLiteral("s.id_client"), true));
// Newest first; an invoice downloaded without its date last on both
// backends, as SQLite sorts it.
const QString kListOrder = QStringLiteral(" order by s.schetdate desc nulls last,s.numschet desc,s.id_index desc");

QVariant NullDouble() { return QVariant(QMetaType::fromType<double>()); }

}  // namespace

InvoiceRecords::InvoiceRecords(vls::Database& db, FinanceSession session) : m_db(db), m_session(session) {}

std::optional<vls::RowSet> InvoiceRecords::List(const InvoiceListFilter& filter) {
  QString sql = kListSelect;
  QVariantList params;
  if (!filter.searchText.isEmpty()) {
    const QString pattern = filter.searchText + QLatin1Char('%');
    switch (filter.searchKind) {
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
    params << pattern;
  } else {
    if (filter.from) {
      sql += QStringLiteral(" and s.schetdate>=?");
      params << vls::toDayNumber(*filter.from);
    }
    if (filter.to) {
      sql += QStringLiteral(" and s.schetdate<?");
      params << vls::toDayNumber(*filter.to) + 1;
    }
  }
  return m_db.query(sql + kListOrder, params);
}

int InvoiceRecords::NewInvoice(const QDate& today) {
  vls::Transaction tx(m_db);
  const QString number = TakeCounterNumber(m_db, vls::orders::SdparamCounter::InvoiceNumber);
  const int key = int(m_db.insertReturningKey(
      QStringLiteral("insert into schetdata(id_server,canupdate,numschet,schetdate,status,priceopl,id_man,"
                     "id_group,priceost) values(0,0,?,?,0,0,?,?,0)"),
      {TextOrNull(number), vls::toDayNumber(today), m_session.userId, m_session.userGroup},
      QStringLiteral("id_index")));
  if (m_session.AssignsOwnKeys())
    m_db.exec(QStringLiteral("update schetdata set id_server=id_index where id_index=?"), {key});
  tx.commit();
  return key;
}

void InvoiceRecords::DeleteInvoice(int invoiceIndex) {
  vls::Transaction tx(m_db);
  m_db.exec(QStringLiteral("update schetdata set status=1,canupdate=1 where id_index=?"), {invoiceIndex});
  vls::orders::OrderStore(m_db).SetInvoiceNumberOfInvoiceOrders(invoiceIndex, TextOrNull(QString()));
  m_db.exec(QStringLiteral("update pricedata set status=1,canupdate=1 where status=0 and schindex=?"), {invoiceIndex});
  tx.commit();
}

void InvoiceRecords::ChangeClient(int invoiceIndex, int clientServerId) {
  // Marked changed: a new client must reach the other workstations too.
  m_db.exec(QStringLiteral("update schetdata set id_client=?,canupdate=1 where id_index=?"),
            {clientServerId, invoiceIndex});
}

vls::RowSet InvoiceRecords::Invoice(int invoiceIndex) {
  return m_db.query(QStringLiteral("select id_index,id_server,numschet,schetdate,id_client from schetdata where "
                                   "id_index=?"),
                    {invoiceIndex});
}

bool InvoiceRecords::AddOrder(int orderServerId, int invoiceIndex, const QString& number, int invoiceServerId) {
  if (vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from pricedata where status=0 and id_zakaz=?"),
                                    {orderServerId})) > 0)
    return false;
  m_db.exec(QStringLiteral("insert into pricedata(id_zakaz,schindex,id_schet,status,canupdate) values(?,?,?,0,0)"),
            {orderServerId, invoiceIndex, invoiceServerId});
  vls::orders::OrderStore(m_db).SetInvoiceNumberByServerId(orderServerId, TextOrNull(number));
  return true;
}

int InvoiceRecords::AddOrders(int invoiceIndex, const QList<int>& orderServerIds, int parentServerId, int orderClient,
                              ContentsBuilder& contents) {
  vls::Transaction tx(m_db);
  const vls::RowSet invoice = Invoice(invoiceIndex);
  if (invoice.isEmpty()) return 0;
  const QString number = schetdata::numschet.in(invoice);
  const int invoiceServer = schetdata::id_server.in(invoice);
  int added = 0;
  bool stopped = false;
  for (int order : orderServerIds) {
    if (order < 1) {
      stopped = true;
      break;
    }
    if (AddOrder(order, invoiceIndex, number, invoiceServer)) ++added;
  }
  if (!stopped && parentServerId > 0 && invoiceServer > 0) {
    const vls::RowSet children = m_db.query(
        QStringLiteral("select id_server from zakaz where status=0 and parent=? and id_server>0 order by id_zakaz"),
        {parentServerId});
    for (int i = 0; i < children.recordCount(); ++i)
      if (AddOrder(vls::variantToInt(zakaz::id_server.valueAt(children, i)), invoiceIndex, number, invoiceServer))
        ++added;
  }
  const double total = Cents(contents.Invoice(invoiceIndex, number, QDateTime()).total);
  // An invoice without a client takes the order's; one whose order has no
  // client in the base either still gets its total and its unpaid state, so
  // it can be paid once its client is chosen ("...").
  if (schetdata::id_client.in(invoice) == 0 && orderClient != 0)
    m_db.exec(QStringLiteral("update schetdata set id_client=?,stateopl=0,allprice=? where id_index=?"),
              {orderClient, total, invoiceIndex});
  else
    m_db.exec(QStringLiteral("update schetdata set stateopl=0,allprice=? where id_index=?"), {total, invoiceIndex});
  m_db.exec(QStringLiteral("update schetdata set canupdate=1 where id_index=?"), {invoiceIndex});
  tx.commit();
  return added;
}

bool InvoiceRecords::RemoveLine(int lineIndex, ContentsBuilder& contents) {
  vls::Transaction tx(m_db);
  const vls::RowSet line =
      m_db.query(QStringLiteral("select id_zakaz,schindex from pricedata where id_index=? and status=0"), {lineIndex});
  if (line.isEmpty()) return false;
  const int invoiceIndex = pricedata::schindex.in(line);
  m_db.exec(QStringLiteral("update pricedata set status=1,canupdate=1 where id_index=?"), {lineIndex});
  if (pricedata::id_zakaz.in(line) > 0)
    vls::orders::OrderStore(m_db).SetInvoiceNumberByServerId(pricedata::id_zakaz.in(line), TextOrNull(QString()));
  // The stored total follows the lines left, so a payment never bills a removed order.
  const double total = Cents(contents.Invoice(invoiceIndex, QString(), QDateTime()).total);
  m_db.exec(QStringLiteral("update schetdata set allprice=?,canupdate=1 where id_index=?"), {total, invoiceIndex});
  tx.commit();
  return true;
}

void InvoiceRecords::Accept(int invoiceIndex, const InvoiceFields& fields) {
  vls::Transaction tx(m_db);
  const QVariant paidDate = fields.paid ? QVariant(vls::toDayNumber(fields.paidDate)) : NullDouble();
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,allprice=?,numschet=?,schetdate=?,dateopl=? where "
                           "id_index=?"),
            {Cents(fields.total), TextOrNull(fields.number), vls::toDayNumber(fields.date), paidDate, invoiceIndex});
  m_db.exec(QStringLiteral("update pricedata set canupdate=1 where status=0 and schindex=?"), {invoiceIndex});
  vls::orders::OrderStore(m_db).SetInvoiceNumberOfInvoiceOrders(invoiceIndex, TextOrNull(fields.number));
  tx.commit();
}

void InvoiceRecords::Ready(int invoiceIndex, bool withPaidState) {
  const vls::RowSet invoice =
      m_db.query(QStringLiteral("select numschet,stateopl from schetdata where id_index=?"), {invoiceIndex});
  if (invoice.isEmpty()) return;
  vls::orders::OrderStore(m_db).SetInvoiceOfInvoiceOrders(
      invoiceIndex, TextOrNull(schetdata::numschet.in(invoice)),
      withPaidState ? std::optional<int>(schetdata::stateopl.in(invoice)) : std::nullopt);
}

int InvoiceRecords::InvoiceOfOrder(int orderServerId) {
  if (orderServerId < 1) return 0;
  return vls::variantToInt(m_db.scalar(
      QStringLiteral("select max(p.schindex) from pricedata p inner join schetdata s on s.id_index=p.schindex "
                     "where p.status=0 and s.status=0 and p.id_zakaz=?"),
      {orderServerId}));
}

QList<QStringList> InvoiceRecords::OrdersOf(int invoiceIndex, const QString& multiPrefix, const QString& currency) {
  const vls::RowSet lines = m_db.query(
      QStringLiteral("select id_zakaz from pricedata where status=0 and schindex=? order by id_index"), {invoiceIndex});
  QList<QStringList> out;
  for (int i = 0; i < lines.recordCount(); ++i) {
    const vls::RowSet order = m_db.query(
        QStringLiteral("select fmultfakt,nik,numzaks,dvers,allprice from zakaz where id_server=? order by id_zakaz"),
        {pricedata::id_zakaz.valueAt(lines, i)});
    if (order.isEmpty()) {
      out << QStringList{QString(), QString()};
      continue;
    }
    const QString number =
        vls::files::OrderLabel(variantToInt(zakaz::fmultfakt.value(order)) != 0 ? multiPrefix : QString(),
                               zakaz::nik.in(order), zakaz::numzaks.in(order), zakaz::dvers.in(order));
    out << QStringList{number, vls::FloatToSqlText(zakaz::allprice.in(order)) + currency};
  }
  return out;
}

}  // namespace vls::finance
