#include "orders/orderchangestore.h"

#include "orders/ordercolumns.h"
#include "orders/ordernumbercounters.h"
#include "orders/pendingstatus.h"
#include "platform/database.h"
#include "platform/sqldialect.h"
#include "platform/transaction.h"

#include <limits>

namespace zakaz = vls::records::zakaz;

namespace vls::orders {

int OrderChangeStore::OrderInt(int orderId, const records::TableColumn<zakaz::Table, int>& column) {
  return variantToInt(
      m_db.scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(OrderColumn(column.name())), {orderId}));
}

QVariant OrderChangeStore::OrderNick(int orderId) {
  return m_db.scalar(QStringLiteral("select nik from zakaz where id_zakaz=?"), {orderId});
}

QVariant OrderChangeStore::PaymentDay(int orderId) {
  return m_db.scalar(QStringLiteral("select schetdate from zakaz where id_zakaz=?"), {orderId});
}

QVariant OrderChangeStore::DefectDay(int orderId) {
  return m_db.scalar(QStringLiteral("select brakdate from zakaz where id_zakaz=?"), {orderId});
}

QVariant OrderChangeStore::Note(int orderId) {
  return m_db.scalar(QStringLiteral("select prim from zakaz where id_zakaz=?"), {orderId});
}

int OrderChangeStore::ProductionStep(int orderId) {
  return variantToInt(m_db.scalar(QStringLiteral("select nsatzak from zakaz where id_zakaz=?"), {orderId}));
}

RowSet OrderChangeStore::LivePendingStatus(int serverId, bool children) {
  const QString select =
      QStringLiteral("select ") + PendingStatusColumns + QStringLiteral(" from zakaz where (status=0)and");
  return m_db.query(select + (children ? QStringLiteral("(parent=?)") : QStringLiteral("(id_server=?)")), {serverId});
}

QList<int> OrderChangeStore::LiveChildren(int serverId) {
  QList<int> out;
  if (serverId <= 0) return out;
  RowSet rows =
      m_db.query(QStringLiteral("select id_zakaz,id_server from zakaz where (status=0)and(parent=?)"), {serverId});
  for (rows.first(); !rows.eof(); rows.next()) out << variantToInt(zakaz::id_zakaz.value(rows));
  return out;
}

RowSet OrderChangeStore::ClientTrimming(int clientServerId) {
  return m_db.query(QStringLiteral("select sobr,ksobr from client where id_server=? order by id_client"),
                    {clientServerId});
}

bool OrderChangeStore::SetFieldsWhileStatus(int orderId, const records::Assignments<zakaz::Table>& sets, int status) {
  records::Assignments<zakaz::Table> marked = sets;
  marked.push_back(records::Set(zakaz::canupdate, true));
  return records::Update(m_db, zakaz::id_zakaz, orderId, marked, records::Holds(zakaz::status, status));
}

void OrderChangeStore::KeyClient(qint64 idClient, int key) {
  m_db.exec(QStringLiteral("update client set id_server=?,typeclient=0,canupdate=1 where id_client=?"),
            {key, idClient});
}

// ---- the numbering counters of sdparam (orders/ordernumbercounters.h)

namespace {

QString CounterColumn(SdparamCounter counter) {
  switch (counter) {
    case SdparamCounter::OrderNumber:
      return QStringLiteral("numzak");
    case SdparamCounter::ProductionNumber:
      return QStringLiteral("zakcount");
    case SdparamCounter::InvoiceNumber:
      return QStringLiteral("schetcount");
    case SdparamCounter::SpecificationNumber:
      return QStringLiteral("techcount");
    case SdparamCounter::TransferNumber:
      return QStringLiteral("techup");
  }
  throw vls::DatabaseError(QStringLiteral("Unknown numbering counter"));
}

}  // namespace

OrderNumberCounters::OrderNumberCounters(vls::Database& db) : m_db(db) {}

int OrderNumberCounters::GetOrderNumberCounter() {
  return vls::variantToInt(m_db.scalar(QStringLiteral("select numzak from sdparam")));
}

void OrderNumberCounters::SetOrderNumberCounter(int number) {
  m_db.exec(QStringLiteral("update sdparam set numzak=?"), {number});
}

QString OrderNumberCounters::GetOrderNumberPrefix() {
  return vls::variantToString(m_db.scalar(QStringLiteral("select forenumzak from sdparam")));
}

void OrderNumberCounters::SetOrderNumberPrefix(const QString& prefix) {
  if (prefix.isEmpty())
    m_db.exec(QStringLiteral("update sdparam set forenumzak=null"));
  else
    m_db.exec(QStringLiteral("update sdparam set forenumzak=?"), {prefix});
}

int OrderNumberCounters::Next(SdparamCounter counter) {
  const QString column = vls::SqlDialect::identifier(CounterColumn(counter));
  return vls::variantToInt(m_db.scalar(QStringLiteral("select coalesce(%1,0) from sdparam").arg(column)));
}

void OrderNumberCounters::SetNext(SdparamCounter counter, int number) {
  const QString column = vls::SqlDialect::identifier(CounterColumn(counter));
  m_db.exec(QStringLiteral("update sdparam set %1=?").arg(column), {number});
}

bool OrderNumberCounters::SetNextNotBelow(SdparamCounter counter, int number) {
  const QString column = vls::SqlDialect::identifier(CounterColumn(counter));
  m_db.exec(QStringLiteral("update sdparam set %1=? where coalesce(%1,0)<=?").arg(column), {number, number});
  return m_db.rowsAffected() > 0;
}

int OrderNumberCounters::Take(SdparamCounter counter, bool peek, QString* orderPrefix) {
  const QString column = vls::SqlDialect::identifier(CounterColumn(counter));
  const QString prefix = orderPrefix ? QStringLiteral(",forenumzak") : QString();
  // The order counter hands out numbers up to the one below the largest its
  // column holds: raised past that, it would wrap to a negative number.
  const bool bounded = counter == SdparamCounter::OrderNumber;
  const QVariantList end{qint64(std::numeric_limits<int>::max())};
  vls::Transaction tx(m_db);
  // One statement reads and raises the counter: a second workstation's update
  // of the same row waits for this one and then sees the raised value.
  const vls::RowSet rows =
      peek ? m_db.query(QStringLiteral("select coalesce(%1,0)%2 from sdparam").arg(column, prefix))
      : bounded
          ? m_db.query(QStringLiteral("update sdparam set %1=coalesce(%1,0)+1 where coalesce(%1,0)<? returning %1-1%2")
                           .arg(column, prefix),
                       end)
          : m_db.query(QStringLiteral("update sdparam set %1=coalesce(%1,0)+1 returning %1-1%2").arg(column, prefix));
  if (rows.isEmpty() && bounded && !peek) {
    const QVariant at = m_db.scalar(QStringLiteral("select coalesce(%1,0) from sdparam").arg(column));
    if (at.isValid()) OrderCounterAtEnd(at.toLongLong(), false);
  }
  if (rows.isEmpty())
    throw vls::DatabaseError(QStringLiteral("The parameter table sdparam has no row: no number can be handed out."));
  if (bounded && peek && rows.value(0).toLongLong() >= end.first().toLongLong())
    OrderCounterAtEnd(rows.value(0).toLongLong(), false);
  const int number = vls::variantToInt(rows.value(0));
  if (orderPrefix) *orderPrefix = vls::variantToString(rows.value(1));
  tx.commit();
  return number;
}

}  // namespace vls::orders
