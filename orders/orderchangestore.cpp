#include "orders/orderchangestore.h"

#include "orders/ordercolumns.h"
#include "platform/database.h"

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

}  // namespace vls::orders
