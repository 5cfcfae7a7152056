#include "sync/replicationcode.h"

#include "platform/database.h"
#include "platform/transaction.h"

namespace vls::sync {

std::optional<qint64> ReadReplicationCode(Database& db) {
  const QVariant code = db.scalar(QStringLiteral("select repcode from regpar"));
  if (code.isNull()) return std::nullopt;
  return code.toLongLong();
}

void WriteReplicationCode(Database& db, qint64 code) {
  Transaction tx(db);
  if (db.scalar(QStringLiteral("select count(*) from regpar")).toInt() == 0)
    db.exec(QStringLiteral("insert into regpar (repcode) values (?)"), {code});
  else
    db.exec(QStringLiteral("update regpar set repcode=?"), {code});
  tx.commit();
}

}  // namespace vls::sync
