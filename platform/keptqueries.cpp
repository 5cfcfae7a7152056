#include "platform/keptqueries.h"

#include "platform/database.h"

#include <QSqlDatabase>

namespace vls {

KeptQueries::KeptQueries(std::size_t capacity) : m_capacity(capacity) {}

KeptQueries::~KeptQueries() = default;

void KeptQueries::clear() {
  m_kept.clear();
  m_seen.clear();
}

RowSet KeptQueries::query(Database& db, const QString& sql, const QVariantList& params) {
  if (!db.isOpen() || !db.dialect().isPostgres() || db.inTransaction()) return db.query(sql, params);
  QSqlDriver* driver = db.connection().driver();
  if (m_driver != driver) {
    clear();
    m_driver = driver;
  }
  auto it = m_kept.find(sql);
  if (it != m_kept.end()) {
    try {
      return it->second->query(params);
    } catch (const DatabaseError&) {
      // On a link that is gone the statement stays until the link is opened
      // anew, and goes with it unasked; the read finds the loss and tells it.
      if (!db.checkLink()) return db.query(sql, params);
      m_kept.erase(it);
    }
  }
  // A statement's first run goes in one trip, as any read does; it is kept
  // prepared from its second run on, when the prepare has a run to pay for.
  // (A read run once, like the order row at the start, saves the prepare.)
  if (m_seen.size() >= 4 * m_capacity) m_seen.clear();  // texts run once are not kept for long
  if (m_seen.insert(sql).second) return db.query(sql, params);
  if (m_kept.size() >= m_capacity) clear();
  it = m_kept.emplace(sql, std::make_unique<PreparedQuery>(db.prepare(sql))).first;
  return it->second->query(params);
}

}  // namespace vls
