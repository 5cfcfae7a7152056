#include "finance/payments.h"

#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/transaction.h"
#include "platform/records/schetdata.h"
#include "platform/records/opldata.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace schetdata = vls::records::schetdata;
namespace opldata = vls::records::opldata;

namespace vls::finance {

namespace {

constexpr double kTiny = 0.001;

// The open money of a form and client, oldest first; a row downloaded
// without its date first on both backends, as SQLite sorts it.
const QString kOpenIncoming = QStringLiteral(
    "select id_index,id_server,allprice,priceopl from opldata where id_formopl=? and status=0 and id_client=? and "
    "(typeopl=1 or typeopl=2) and (allprice-coalesce(priceopl,0))>0 and id_server>0 "
    "order by opldate nulls first,id_index");

double Remainder(const vls::RowSet& rows, int i) {
  return opldata::allprice.valueAt(rows, i).toDouble() - opldata::priceopl.valueAt(rows, i).toDouble();
}

}  // namespace

PaymentBook::PaymentBook(vls::Database& db, FinanceSession session, QString billsText, QString returnText)
    : m_db(db), m_session(session), m_billsText(std::move(billsText)), m_returnText(std::move(returnText)) {}

InvoiceChoice PaymentBook::Examine(const QList<int>& invoiceIndexes) {
  InvoiceChoice choice;
  for (int index : invoiceIndexes) {
    const vls::RowSet inv = m_db.query(
        QStringLiteral("select numschet,allprice,priceopl,id_client from schetdata where id_index=? and status=0"),
        {index});
    if (inv.isEmpty()) continue;
    const int client = schetdata::id_client.in(inv);
    if (choice.invoices.isEmpty())
      choice.client = client;
    else if (client != choice.client)
      choice.mixedClients = true;
    choice.invoices.append(index);
    choice.numbers.append(schetdata::numschet.in(inv));
    const double total = schetdata::allprice.in(inv);
    if (total < 0) ++choice.returnInvoices;
    choice.due += total - schetdata::priceopl.in(inv);
  }
  return choice;
}

double PaymentBook::PrepaymentAvailable(int client, int formId) {
  const vls::RowSet rows = m_db.query(kOpenIncoming, {formId, client});
  double sum = 0;
  for (int i = 0; i < rows.recordCount(); ++i) sum += Remainder(rows, i);
  return sum;
}

bool PaymentBook::HasOpenInvoices(int client) {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select count(*) from schetdata where status=0 and "
                                                      "(stateopl=0 or stateopl=2) and id_client=?"),
                                       {client})) > 0;
}

PaymentQuestion PaymentBook::QuestionFor(double due, double typed, double prepayment) {
  if (typed > due) prepayment = 0;
  const double left = due - std::min(std::max(prepayment, 0.0), due);
  if (left <= kTiny || typed <= kTiny) return PaymentQuestion::None;
  const double r = left / typed;
  if (r < 0.7) return PaymentQuestion::MoreThanDue;
  if (r > 1.0001) return PaymentQuestion::LessThanDue;
  return PaymentQuestion::None;
}

int PaymentBook::InsertRow(const QString& columns, const QVariantList& values) {
  QStringList marks;
  for (int i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
  const int key = int(m_db.insertReturningKey(
      QStringLiteral("insert into opldata(%1) values(%2)").arg(columns, marks.join(QLatin1Char(','))), values,
      QStringLiteral("id_index")));
  if (m_session.AssignsOwnKeys())
    m_db.exec(QStringLiteral("update opldata set id_server=id_index,canupdate=? where id_index=?"),
              {m_session.OwnKeyServer() ? 0 : 1, key});
  return key;
}

void PaymentBook::RecountUsed(int incomingServerId) {
  const double used = vls::variantToDouble(
      m_db.scalar(QStringLiteral("select sum(allprice) from opldata where typeopl=0 and status=0 and id_opl=?"),
                  {incomingServerId}));
  m_db.exec(QStringLiteral("update opldata set canupdate=1,priceopl=? where id_server=? and typeopl<>0"),
            {Cents(used), incomingServerId});
}

void PaymentBook::MarkOrders(int invoiceIndex, int state, const PaymentEntry& entry) {
  vls::orders::OrderStore(m_db).SetInvoiceOrdersPayment(invoiceIndex, state, vls::toDayNumber(entry.day),
                                                        TextOrNull(entry.formName));
}

double PaymentBook::Distribute(int incomingServerId, double amount, const QList<int>& invoiceIndexes,
                               const PaymentEntry& entry) {
  vls::Transaction tx(m_db);
  // Never more than the incoming row still holds.
  const vls::RowSet incoming = m_db.query(
      QStringLiteral("select allprice,priceopl,id_client from opldata where id_server=? and status=0 and typeopl<>0"),
      {incomingServerId});
  if (incoming.isEmpty()) return 0;
  double x = std::min(amount, Remainder(incoming, 0));
  const int client = opldata::id_client.in(incoming);
  const double day = vls::toDayNumber(entry.day);
  double used = 0;
  for (int index : invoiceIndexes) {
    // Past a part payment nothing is left; a remainder too small for a part
    // payment still pays an invoice it covers in full.
    if (x <= 0) break;
    const vls::RowSet inv = m_db.query(
        QStringLiteral("select id_server,numschet,allprice,priceopl,id_client from schetdata where id_index=? and "
                       "status=0 and (stateopl is null or stateopl<>1) and id_client=?"),
        {index, client});
    if (inv.isEmpty() || schetdata::id_server.in(inv) <= 0) continue;
    const double due = schetdata::allprice.in(inv)-schetdata::priceopl.in(inv);
    if (due <= kTiny) continue;
    const bool full = due < x + kTiny;
    if (!full && x <= 0.01) continue;
    const double part = Cents(full ? due : x);
    if (full)
      m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=allprice,priceost=0,stateopl=1,dateopl=? "
                               "where id_index=?"),
                {day, index});
    else
      m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=coalesce(priceopl,0)+?,priceost=?,"
                               "stateopl=2,dateopl=? where id_index=?"),
                {part, Cents(due - part), day, index});
    InsertRow(QStringLiteral("id_server,id_client,allprice,id_formopl,opldate,prim,prim2,status,canupdate,typeopl,"
                             "id_opl,id_schet,id_man,id_group"),
              {0, client, part, entry.formId, day, m_billsText + QStringLiteral(": ") + schetdata::numschet.in(inv),
               TextOrNull(entry.note), 0, 1, 0, incomingServerId, schetdata::id_server.in(inv), m_session.userId,
               m_session.userGroup});
    MarkOrders(index, full ? 1 : 2, entry);
    used += part;
    x -= part;
    if (!full) break;
  }
  RecountUsed(incomingServerId);
  tx.commit();
  return used;
}

PaymentBook::PayResult PaymentBook::PayInvoices(const InvoiceChoice& choice, const PaymentEntry& entry,
                                                bool usePrepayment) {
  PayResult result;
  vls::Transaction tx(m_db);
  double due = choice.due;
  if (usePrepayment && entry.amount <= due) {
    const vls::RowSet rows = m_db.query(kOpenIncoming, {entry.formId, choice.client});
    for (int i = 0; i < rows.recordCount(); ++i) {
      const double got = Distribute(vls::variantToInt(opldata::id_server.valueAt(rows, i)), Remainder(rows, i),
                                    choice.invoices, entry);
      if (got == 0) break;
      result.fromPrepayment += got;
    }
    if (result.fromPrepayment > kTiny) due -= result.fromPrepayment;
  }
  if (due > kTiny && entry.amount > kTiny && !m_session.AssignsOwnKeys()) {
    result.noServerKey = true;
  } else if (due > kTiny && entry.amount > kTiny) {
    result.incomingRow =
        InsertRow(QStringLiteral("id_server,id_client,allprice,id_formopl,opldate,prim,status,canupdate,typeopl,id_man,"
                                 "id_group,priceopl,prim2"),
                  {0, choice.client, Cents(entry.amount), entry.formId, vls::toDayNumber(entry.day),
                   TextOrNull(entry.note), 0, 1, 1, m_session.userId, m_session.userGroup, 0, TextOrNull(entry.note)});
    const int serverId = vls::variantToInt(
        m_db.scalar(QStringLiteral("select id_server from opldata where id_index=?"), {result.incomingRow}));
    if (serverId > 0) result.allocated = Distribute(serverId, Cents(entry.amount), choice.invoices, entry);
  }
  tx.commit();
  return result;
}

int PaymentBook::PostReturnInvoice(int invoiceIndex, const QDate& today, int cashFormId) {
  vls::Transaction tx(m_db);
  const vls::RowSet inv = m_db.query(
      QStringLiteral("select allprice,id_client from schetdata where id_index=? and status=0"), {invoiceIndex});
  if (inv.isEmpty()) return 0;
  const double total = Cents(schetdata::allprice.in(inv));
  const double day = vls::toDayNumber(today);
  const int row = InsertRow(QStringLiteral("id_server,canupdate,id_client,allprice,id_formopl,opldate,prim,status,"
                                           "typeopl,priceopl,id_opl,id_man,id_group"),
                            {0, 1, schetdata::id_client.in(inv), std::fabs(total), cashFormId, day, m_returnText, 0, 1,
                             0, 0, m_session.userId, m_session.userGroup});
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=coalesce(priceopl,0)+?,priceost=0,stateopl=1,"
                           "dateopl=? where id_index=?"),
            {total, day, invoiceIndex});
  tx.commit();
  return row;
}

int PaymentBook::AddPrepayment(int client, const PaymentEntry& entry, const QString& note) {
  if (entry.amount <= 0 || client == 0) return 0;
  vls::Transaction tx(m_db);
  const int row = InsertRow(QStringLiteral("id_server,canupdate,id_client,allprice,id_formopl,opldate,prim,status,"
                                           "typeopl,priceopl,id_opl,id_man,id_group,prim2"),
                            {0, 1, client, entry.amount, entry.formId, vls::toDayNumber(entry.day), TextOrNull(note), 0,
                             1, 0, 0, m_session.userId, m_session.userGroup, TextOrNull(entry.note)});
  tx.commit();
  return row;
}

double PaymentBook::Refund(int client, const PaymentEntry& entry) {
  const double asked = std::fabs(entry.amount);
  if (asked <= 0 || client == 0) return 0;
  vls::Transaction tx(m_db);
  const vls::RowSet rows = m_db.query(kOpenIncoming, {entry.formId, client});
  double left = asked;
  double refunded = 0;
  for (int i = 0; i < rows.recordCount() && left > 0.01; ++i) {
    const double r = Remainder(rows, i);
    const double part = Cents(std::min(r, left));
    const int incoming = vls::variantToInt(opldata::id_server.valueAt(rows, i));
    InsertRow(QStringLiteral("canupdate,id_client,allprice,id_formopl,opldate,prim,prim2,status,typeopl,id_opl,"
                             "id_schet,id_man,id_group,id_server"),
              {1, client, part, entry.formId, vls::toDayNumber(entry.day), m_returnText, TextOrNull(entry.note), 0, 0,
               incoming, 0, m_session.userId, m_session.userGroup, 0});
    RecountUsed(incoming);
    refunded += part;
    left -= part;
  }
  tx.commit();
  return refunded;
}

void PaymentBook::RepairInvoice(int invoiceServerId) {
  if (invoiceServerId == 0) return;
  const double paid = vls::variantToDouble(
      m_db.scalar(QStringLiteral("select sum(allprice) from opldata where status=0 and typeopl=0 and id_schet=?"),
                  {invoiceServerId}));
  if (paid > 0)
    m_db.exec(QStringLiteral("update schetdata set canupdate=1,stateopl=2,priceost=allprice-?,priceopl=? where "
                             "id_server=?"),
              {paid, paid, invoiceServerId});
  else
    m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceost=allprice,priceopl=0,stateopl=0,dateopl=null "
                             "where id_server=?"),
              {invoiceServerId});
}

void PaymentBook::DeleteIncoming(int rowIndex) {
  vls::Transaction tx(m_db);
  const vls::RowSet row = m_db.query(QStringLiteral("select id_server from opldata where id_index=?"), {rowIndex});
  if (row.isEmpty()) return;
  m_db.exec(QStringLiteral("update opldata set canupdate=1,status=1 where id_index=?"), {rowIndex});
  const int serverId = opldata::id_server.in(row);
  if (serverId > 0) {
    const vls::RowSet drawn =
        m_db.query(QStringLiteral("select distinct id_schet from opldata where id_opl=? and typeopl=0"), {serverId});
    m_db.exec(QStringLiteral("update opldata set canupdate=1,status=1 where id_opl=? and typeopl=0"), {serverId});
    for (int i = 0; i < drawn.recordCount(); ++i) RepairInvoice(vls::variantToInt(opldata::id_schet.valueAt(drawn, i)));
  }
  tx.commit();
}

void PaymentBook::DeleteOutgoing(int rowIndex) {
  vls::Transaction tx(m_db);
  const vls::RowSet row =
      m_db.query(QStringLiteral("select id_opl,id_schet from opldata where id_index=? and typeopl=0"), {rowIndex});
  if (row.isEmpty()) return;
  m_db.exec(QStringLiteral("update opldata set status=1,canupdate=1 where id_index=?"), {rowIndex});
  if (opldata::id_opl.in(row) > 0) {
    RecountUsed(opldata::id_opl.in(row));
    RepairInvoice(opldata::id_schet.in(row));
  }
  tx.commit();
}

void PaymentBook::SetPaidMark(int invoiceIndex, bool paid, const QDate& today) {
  vls::Transaction tx(m_db);
  if (paid) {
    m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceost=null,priceopl=allprice,stateopl=1,dateopl=? "
                             "where id_index=?"),
              {vls::toDayNumber(today), invoiceIndex});
    vls::orders::OrderStore(m_db).SetInvoiceOrdersPaid(invoiceIndex);
  } else {
    m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=0,priceost=null,stateopl=0,dateopl=null "
                             "where id_index=?"),
              {invoiceIndex});
    vls::orders::OrderStore(m_db).ClearInvoiceOrdersPayment(invoiceIndex);
  }
  tx.commit();
}

int PaymentBook::ReconcileSums(const QList<int>& incomingServerIds, const QList<int>& invoiceServerIds) {
  vls::Transaction tx(m_db);
  int corrected = 0;
  auto reconcile = [&](const QString& table, const QString& key, int id) {
    if (id <= 0) return;
    const double sum = Cents(vls::variantToDouble(m_db.scalar(
        QStringLiteral("select sum(allprice) from opldata where typeopl=0 and status=0 and %1=?").arg(key), {id})));
    const double stored = Cents(vls::variantToDouble(
        m_db.scalar(QStringLiteral("select max(priceopl) from %1 where id_server=?").arg(table), {id})));
    if (sum == stored) return;
    m_db.exec(QStringLiteral("update %1 set canupdate=1,priceopl=? where id_server=?").arg(table), {sum, id});
    ++corrected;
  };
  for (int id : incomingServerIds) reconcile(QStringLiteral("opldata"), QStringLiteral("id_opl"), id);
  for (int id : invoiceServerIds) reconcile(QStringLiteral("schetdata"), QStringLiteral("id_schet"), id);
  tx.commit();
  return corrected;
}

void PaymentBook::RecountInvoicePaid(int invoiceServerId) {
  if (invoiceServerId <= 0) return;
  const double sum = vls::variantToDouble(m_db.scalar(
      QStringLiteral("select sum(allprice) from opldata where status=0 and id_schet=?"), {invoiceServerId}));
  m_db.exec(QStringLiteral("update schetdata set canupdate=1,priceopl=? where id_server=?"),
            {Cents(sum), invoiceServerId});
}

void PaymentBook::RecountIncomingUsed(int incomingServerId) {
  if (incomingServerId <= 0) return;
  const double sum = vls::variantToDouble(
      m_db.scalar(QStringLiteral("select sum(allprice) from opldata where status=0 and id_opl=?"), {incomingServerId}));
  m_db.exec(QStringLiteral("update opldata set canupdate=1,priceopl=? where id_server=? and typeopl<>0"),
            {Cents(sum), incomingServerId});
}

}  // namespace vls::finance
