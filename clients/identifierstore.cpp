/*
 * Numbers a freshly inserted row, from its own key or from the highest number in its table, and
 * writes the number back by that key.
 */
#include "clients/identifierstore.h"

#include "platform/database.h"
#include "platform/sqldialect.h"

#include <QByteArray>
#include <QHash>

namespace vls::clients {

int AssignIdentifier(const AdminContext& ctx, const char* table, const char* idColumn, const char* keyColumn,
                     qint64 key) {
  Database& db = ctx.db;
  const QString t = SqlDialect::identifier(QString::fromLatin1(table));
  const QString id = SqlDialect::identifier(QString::fromLatin1(idColumn));
  const QString k = SqlDialect::identifier(QString::fromLatin1(keyColumn));
  int value = int(key);
  if (ctx.numbersItself()) {
    if (db.dialect().isPostgres()) {
      // One lock per table, released with the transaction.
      const qint64 lockKey = 0x564c5300LL + qHash(QByteArray(table)) % 100000;
      // The lock has to come before the maximum is read, or two transactions could read the same
      // one.
      db.query(QStringLiteral("select pg_advisory_xact_lock(?)"), {lockKey});
    }
    // The new row is left out of the maximum: if the others reach 41, it gets 42.
    value = variantToInt(db.scalar(QStringLiteral("select max(%1) from %2 where %3<>?").arg(id, t, k), {key})) + 1;
  }
  db.exec(QStringLiteral("update %1 set %2=? where %3=?").arg(t, id, k), {value, key});
  return value;
}

}  // namespace vls::clients
