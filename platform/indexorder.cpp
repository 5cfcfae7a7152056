#include "platform/indexorder.h"

#include "platform/database.h"
#include "platform/transaction.h"

namespace vls {

namespace {

enum class Reading { Whole, Streamed };

// Reads `sql` on PostgreSQL with one planner setting of a fixed list for its
// time alone: the setting ends with the transaction, or is put back at once
// where the read is part of a longer one. SQLite reads it as it is.
void ReadWithSetting(Database& db, const QString& setting, Reading reading, const QString& sql,
                     const QVariantList& params, const std::function<void(RowReader&)>& rows) {
  const auto read = [&] {
    RowReader r = reading == Reading::Streamed ? db.stream(sql, params) : db.read(sql, params);
    rows(r);
  };
  if (!db.dialect().isPostgres()) {
    read();
    return;
  }
  const QString name = setting.section(QLatin1Char(' '), 0, 0);
  Transaction tx(db);
  db.exec(QStringLiteral("set local ") + setting);
  read();
  db.exec(QStringLiteral("set local %1 to default").arg(name));
  tx.commit();
}

}  // namespace

void ReadInIndexOrder(Database& db, const QString& sql, const QVariantList& params,
                      const std::function<void(RowReader&)>& rows) {
  ReadWithSetting(db, QStringLiteral("enable_sort = off"), Reading::Whole, sql, params, rows);
}

void ReadWithoutWorkers(Database& db, const QString& sql, const QVariantList& params,
                        const std::function<void(RowReader&)>& rows) {
  ReadWithSetting(db, QStringLiteral("max_parallel_workers_per_gather = 0"), Reading::Streamed, sql, params, rows);
}

QList<int> SearchKeys::Read(Database& db, const QString& sql, const QVariantList& params, bool whole, int head) {
  QList<int> keys;
  const auto take = [&](RowReader& r) {
    while (r.next()) keys.append(r.intAt(0));
  };
  Clear();
  if (whole) {
    ReadInIndexOrder(db, sql, params, take);
    return keys;
  }
  ReadInIndexOrder(db, sql + QStringLiteral(" limit ?"), QVariantList(params) << head, take);
  if (keys.size() >= head) {
    m_rest = sql;
    m_params = params;
  }
  return keys;
}

QList<int> SearchKeys::Rest(Database& db) const {
  QList<int> keys;
  ReadInIndexOrder(db, m_rest, m_params, [&](RowReader& r) {
    while (r.next()) keys.append(r.intAt(0));
  });
  return keys;
}

}  // namespace vls
