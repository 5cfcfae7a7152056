/*
 * Scopes on one Database share its depth count and its rollback-only flag; the scope that finds
 * the depth at zero begins and ends the real transaction, the inner ones just adjust these two.
 */
#include "platform/transaction.h"

#include "platform/database.h"

namespace vls {

Transaction::Transaction(Database& db) : m_db(db) {
  m_outermost = db.m_txDepth == 0;
  if (m_outermost) {
    db.beginTransaction();  // throws: nothing to undo yet
    db.m_txRollbackOnly = false;
  }
  // Raised after BEGIN, so a throw there leaves the depth unchanged.
  ++db.m_txDepth;
}

Transaction::~Transaction() {
  if (!m_done) rollback();
}

void Transaction::commit() {
  if (m_done) return;
  // Set before anything can throw, so the destructor does not roll back again.
  m_done = true;
  if (m_db.m_txDepth > 0)  // close() may have ended the transaction already
    --m_db.m_txDepth;
  if (!m_outermost) return;
  if (m_db.m_txRollbackOnly) {
    m_db.m_txRollbackOnly = false;
    m_db.rollbackTransaction();
    throw DatabaseError(QStringLiteral("The transaction was rolled back: an inner step did not finish."));
  }
  try {
    m_db.commitTransaction();
  } catch (...) {
    m_db.rollbackTransaction();
    throw;
  }
}

void Transaction::rollback() noexcept {
  if (m_done) return;
  m_done = true;
  if (m_db.m_txDepth > 0) --m_db.m_txDepth;
  if (m_outermost) {
    m_db.m_txRollbackOnly = false;
    m_db.rollbackTransaction();
  } else {
    m_db.m_txRollbackOnly = true;
  }
}

}  // namespace vls
