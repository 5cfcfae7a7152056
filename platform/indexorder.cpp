#include "platform/indexorder.h"

#include "platform/database.h"
#include "platform/transaction.h"

namespace vls {

void ReadInIndexOrder(Database& db, const QString& sql, const QVariantList& params,
                      const std::function<void(RowReader&)>& rows) {
  if (!db.dialect().isPostgres()) {
    RowReader r = db.read(sql, params);
    rows(r);
    return;
  }
  // The setting ends with the transaction, or is put back at once where the
  // read is part of a longer one.
  Transaction tx(db);
  db.exec(QStringLiteral("set local enable_sort = off"));
  {
    RowReader r = db.read(sql, params);
    rows(r);
  }
  db.exec(QStringLiteral("set local enable_sort to default"));
  tx.commit();
}

void ReadWithoutWorkers(Database& db, const QString& sql, const QVariantList& params,
                        const std::function<void(RowReader&)>& rows) {
  if (!db.dialect().isPostgres()) {
    RowReader r = db.stream(sql, params);
    rows(r);
    return;
  }
  // As ReadInIndexOrder: the setting ends with the transaction, or is put
  // back at once where the read is part of a longer one.
  Transaction tx(db);
  db.exec(QStringLiteral("set local max_parallel_workers_per_gather = 0"));
  {
    RowReader r = db.stream(sql, params);
    rows(r);
  }
  db.exec(QStringLiteral("set local max_parallel_workers_per_gather to default"));
  tx.commit();
}

}  // namespace vls
