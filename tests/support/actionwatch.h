#pragma once
// What one user action asked of the database and told the windows while it
// watches: the transactions it wrote in, the writes it made outside them, its
// writes of the order row and the current order's notices. The tests hold an
// action to "one transaction, no write outside it, one notice" with it.

#include "orders/currentorder.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vls::test {

class ActionWatch {
 public:
  ActionWatch(vls::Database& db, vls::orders::CurrentOrder& current) : m_db(db) {
    m_db.setStatementObserver([this](const QString& sql, const QVariantList&) { Count(sql); });
    m_seen = QObject::connect(&current, &vls::orders::CurrentOrder::changed, [this] { ++notices; });
  }
  ~ActionWatch() { Stop(); }
  ActionWatch(const ActionWatch&) = delete;
  ActionWatch& operator=(const ActionWatch&) = delete;

  // Ends the watch; what waits for the next turn of the event loop belongs to the action.
  void Stop() {
    if (m_stopped) return;
    m_stopped = true;
    QCoreApplication::processEvents();
    m_db.setStatementObserver({});
    QObject::disconnect(m_seen);
  }

  // What the tests hold an action to: one transaction that wrote, no write
  // outside it, one notice; the statements seen when it is not so.
  ::testing::AssertionResult OneAction() const {
    if (writingTransactions == 1 && writesOutside == 0 && notices == 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << writingTransactions << " writing transactions, " << writesOutside
                                         << " writes outside them, " << notices << " notices:\n"
                                         << seen.join(u'\n').toStdString();
  }

  // Transactions that wrote (a drawing reload of its own, after the notice,
  // opens one to store its figures when they differ).
  int writingTransactions = 0;
  int writesOutside = 0;                      // insert, update or delete outside a transaction
  int orderWrites = 0;                        // update zakaz
  int notices = 0;                            // CurrentOrder::changed
  QStringList seen;                           // every statement, simplified
  QStringList writtenInside, writtenOutside;  // the writes, by where they ran

 private:
  void Count(const QString& sql) {
    const QString s = sql.simplified().toLower();
    seen << s;
    if (s.startsWith(QLatin1String("begin"))) {
      m_open = true;
      m_wrote = false;
      return;
    }
    if (s == QLatin1String("commit") || s == QLatin1String("rollback")) {
      if (m_wrote) ++writingTransactions;
      m_open = false;
      return;
    }
    const bool write = s.startsWith(QLatin1String("insert")) || s.startsWith(QLatin1String("update")) ||
                       s.startsWith(QLatin1String("delete"));
    if (write && !m_open) {
      ++writesOutside;
      writtenOutside << s;
    }
    if (write && m_open) {
      m_wrote = true;
      writtenInside << s;
    }
    if (s.startsWith(QLatin1String("update zakaz "))) ++orderWrites;
  }

  vls::Database& m_db;
  QMetaObject::Connection m_seen;
  bool m_open = false;
  bool m_wrote = false;
  bool m_stopped = false;
};

}  // namespace vls::test
