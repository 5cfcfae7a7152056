#include "orders/ordernumbercounters.h"

#include "platform/database.h"
#include "platform/transaction.h"
#include "texts/textedfailure.h"
#include "texts/textids.h"

#include <limits>

namespace vls::orders {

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

void OrderCounterAtEnd(qint64 counter, bool clientsOwn) {
  // The counter as it stands; one stored past the end by an older version
  // reads as the end.
  const QString at = QString::number(std::min<qint64>(counter, std::numeric_limits<int>::max()));
  throw vls::TextedFailure(clientsOwn ? vls::txt::ClientOrderNumbersRunOut : vls::txt::OrderNumbersRunOut, {at},
                           QStringLiteral("The %1 order number counter stands at %2, the end of the numbers: no "
                                          "order number was given")
                               .arg(clientsOwn ? QStringLiteral("client's") : QStringLiteral("shared"), at));
}

}  // namespace vls::orders
