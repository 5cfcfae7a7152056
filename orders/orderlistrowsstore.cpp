#include "orders/orderlistrows.h"

#include "platform/database.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

// The order list's row statements and the reads of its keys and rows.

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

namespace {

// The client of a row as the client base's cache holds it. A client still
// waiting for its server number (a negative provisional one) is the client
// all the same.
const QString kCachedClient = QStringLiteral(
    "from client c where c.id_server=zakaz.id_client and c.status=0 and c.id_server<>0 "
    "and c.typeclient<>1");

// The client's name as the list shows it: its full name, else its nick, else
// its company (a client made with a nick alone is never a blank row).
const QString kListedClientName =
    QStringLiteral("coalesce(nullif(trim(c.name),''),nullif(trim(c.nik),''),trim(c.company))");

}  // namespace
QString OrderListRows::RowColumns() {
  return OrderListColumns + QStringLiteral(
                                ",(select min(%2) %1) as clientname,(select min(c.ulica) %1) as clientstreet,"
                                "(select count(*) %1) as clientfound")
                                .arg(kCachedClient, kListedClientName);
}

QString OrderListRows::RowsSql(int keyCount) {
  QStringList marks;
  for (int i = 0; i < keyCount; ++i) marks << QStringLiteral("?");
  return QStringLiteral("SELECT ") + RowColumns() + OrderListFrom + QStringLiteral(" where zakaz.id_zakaz in (") +
         marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

void OrderListRows::Open(const SqlStatement& keys) {
  Close();
  // The statement ends with its ordering, so a limit after it gives its first
  // rows in the same order on both databases.
  SqlStatement head = keys.headSql.isEmpty() ? keys : SqlStatement{keys.headSql, keys.headParams};
  head.sql += QStringLiteral(" limit ?");
  head.params << m_headSize;
  m_keys = LoadOrderKeys(m_db, head);
  m_statement = keys;
  m_complete = m_keys.size() < m_headSize;
  m_open = true;
}

OrderListRow OrderListRows::ReadRow(int id_zakaz) {
  const RowSet rows = m_db.query(RowsSql(1), {id_zakaz});
  if (rows.isEmpty()) {
    OrderListRow gone;
    gone.id_zakaz = id_zakaz;
    return gone;
  }
  return Calculate(rows);
}

void OrderListRows::LoadBlock(int block) {
  const int first = block * m_blockSize;
  const int n = qMin(m_blockSize, Count() - first);
  QVariantList params;
  params.reserve(n);
  for (int i = 0; i < n; ++i) params << m_keys[first + i];
  RowSet rows = m_db.query(RowsSql(n), params);

  QHash<int, int> byKey;
  for (rows.first(); !rows.eof(); rows.next()) byKey.insert(int(zakaz::id_zakaz.in(rows)), rows.currentRow());
  QVector<OrderListRow> out(n);
  for (int i = 0; i < n; ++i) {
    const int key = m_keys[first + i];
    const int at = byKey.value(key, -1);
    if (at < 0) {
      out[i].id_zakaz = key;
      continue;
    }
    rows.setCurrentRow(at);
    out[i] = Calculate(rows);
  }
  if (m_blockOrder.size() >= m_maxBlocks) m_blocks.remove(m_blockOrder.takeFirst());
  m_blocks.insert(block, out);
  m_blockOrder.append(block);
}

}  // namespace vls::orders
