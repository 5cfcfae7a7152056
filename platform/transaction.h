#pragma once
// A database transaction as a scope:
//
//     vls::Transaction tx(db);
//     db.exec(...);  db.exec(...);
//     tx.commit();          // everything or nothing
//
// Leaving the scope any other way (exception, early return) rolls back. Scopes
// nest: a scope opened while another is open on the same Database starts no
// transaction of its own; its commit() only says its part is done. An inner
// scope left without commit() dooms the whole transaction: the outer commit()
// then rolls back and throws vls::DatabaseError, so a half-done inner step is
// never committed.
// It is made in platform/database.cpp beside the connection whose transaction it keeps.

namespace vls {

class Database;

class Transaction {
 public:
  explicit Transaction(Database& db);  // throws vls::DatabaseError when BEGIN fails
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Commits (outermost scope) or marks this part done (inner scope). Throws
  // vls::DatabaseError when the commit fails or an inner scope was abandoned;
  // the transaction is rolled back in that case.
  void commit();
  // Rolls back now (outermost scope) or dooms the transaction (inner scope).
  void rollback() noexcept;

  bool isOutermost() const { return m_outermost; }

 private:
  Database& m_db;
  bool m_outermost = false;
  bool m_done = false;
};

}  // namespace vls
