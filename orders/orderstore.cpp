#include "orders/orderstore.h"

#include "platform/database.h"
#include "platform/rowset.h"

namespace vls::orders {

namespace {

const QString RecordColumns = QStringLiteral(
    "id_zakaz,id_server,parent,status,numzaks,bform,steps,primmont,id_faktura,id_color,spayk,fpoint,"
    "pusad,pdug,pcut,dang,pform");

OrderRecord RecordOf(const RowSet& row) {
  OrderRecord r;
  r.id_zakaz = row.asInt64(QStringLiteral("id_zakaz"));
  r.id_server = row.asInt(QStringLiteral("id_server"));
  r.parent = row.asInt(QStringLiteral("parent"));
  r.status = row.asInt(QStringLiteral("status"));
  r.numzaks = row.asString(QStringLiteral("numzaks"));
  r.bform = row.asString(QStringLiteral("bform"));
  r.steps = row.asString(QStringLiteral("steps"));
  r.primmont = row.asString(QStringLiteral("primmont"));
  if (!row.isNull(QStringLiteral("id_faktura"))) r.id_faktura = row.asInt64(QStringLiteral("id_faktura"));
  r.id_color = row.asInt(QStringLiteral("id_color"));
  r.spayk = row.asBool(QStringLiteral("spayk"));
  r.fpoint = row.asString(QStringLiteral("fpoint"));
  r.pusad = row.asDouble(QStringLiteral("pusad"));
  r.pdug = row.asDouble(QStringLiteral("pdug"));
  r.pcut = row.asDouble(QStringLiteral("pcut"));
  r.dang = row.asDouble(QStringLiteral("dang"));
  r.pform = row.asDouble(QStringLiteral("pform"));
  return r;
}

}  // namespace

std::optional<OrderRecord> OrderStore::Read(qint64 id) const {
  const RowSet row =
      m_db.query(QStringLiteral("select ") + RecordColumns + QStringLiteral(" from zakaz where id_zakaz=?"), {id});
  if (row.isEmpty()) return std::nullopt;
  return RecordOf(row);
}

OrderRecord OrderStore::ReadOrEmpty(qint64 id) const { return Read(id).value_or(OrderRecord{}); }

QList<qint64> OrderStore::LiveChildren(int parentServerId) const {
  const RowSet rows = m_db.query(
      QStringLiteral("select id_zakaz from zakaz where status=0 and parent=? order by id_zakaz"), {parentServerId});
  QList<qint64> out;
  for (int r = 0; r < rows.recordCount(); ++r) out << rows.valueAt(r, QStringLiteral("id_zakaz")).toLongLong();
  return out;
}

std::optional<zakaz_lstate> OrderStore::PendingStatus(qint64 id, int target) const {
  const RowSet row = m_db.query(
      QStringLiteral("select ") + PendingStatusColumns + QStringLiteral(" from zakaz where id_zakaz=?"), {id});
  if (row.isEmpty()) return std::nullopt;
  return PendingStatusEntry(row, target);
}

bool OrderStore::SetCoordinates(qint64 id, const QString& coordinates) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, dkoord=? where id_zakaz=?"), {coordinates, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetMirror(qint64 id, bool mirrored) {
  m_db.exec(QStringLiteral("update zakaz set fmirror=?,canupdate=1 where id_zakaz=?"), {mirrored ? 1 : 0, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetContractDate(qint64 id, const QVariant& day) {
  m_db.exec(QStringLiteral("update zakaz set datedogovor=?,canupdate=1 where id_zakaz=?"), {day, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetStepsForUpload(qint64 id, int steps) {
  m_db.exec(QStringLiteral("update zakaz set steps=?,canupdate=1 where id_zakaz=?"), {steps, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetSteps(qint64 id, int steps) {
  m_db.exec(QStringLiteral("update zakaz set steps=? where id_zakaz=?"), {steps, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetProcessingState(qint64 id, int state) {
  m_db.exec(QStringLiteral("update zakaz set nsatzak=? where id_zakaz=?"), {state, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetStatus(qint64 id, int status) {
  m_db.exec(QStringLiteral("update zakaz set status=? where id_zakaz=?"), {status, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::ClearUploadMark(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=0 where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

}  // namespace vls::orders
