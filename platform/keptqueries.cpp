#include "platform/keptqueries.h"

#include <QSqlDatabase>

namespace vls {

RowSet KeptQueries::query(Database& db, const QString& sql, const QVariantList& params) {
  if (!db.isOpen() || !db.dialect().isPostgres() || db.inTransaction()) return db.query(sql, params);
  QSqlDriver* driver = db.connection().driver();
  if (m_driver != driver) {
    m_kept.clear();
    m_driver = driver;
  }
  auto it = m_kept.find(sql);
  if (it != m_kept.end()) {
    try {
      return it->second.query(params);
    } catch (const DatabaseError&) {
      m_kept.erase(it);
    }
  }
  if (m_kept.size() >= m_capacity) m_kept.clear();
  it = m_kept.emplace(sql, db.prepare(sql)).first;
  return it->second.query(params);
}

}  // namespace vls
