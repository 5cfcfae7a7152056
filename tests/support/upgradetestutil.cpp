/*
 * Turns a database into comparable text, reads single values, and runs work on two connections at
 * once. The dump and the value helpers use the caller's connection, while OnTwoConnections opens
 * its own and hands failures back as text.
 */
#include "tests/support/upgradetestutil.h"

#include <QStringList>

#include <exception>
#include <thread>

namespace upgradetest {

QString DumpDatabase(vls::Database& db) {
  QStringList out;
  QStringList tables = db.tables();
  tables.sort();
  for (const QString& table : tables) {
    const QStringList columns = db.columns(table);
    out << table + QLatin1Char(':') + columns.join(QLatin1Char(','));
    QStringList order;
    // Sorting by every column position ("order by 1,2,3" for three columns) keeps the dump from
    // depending on the order in which rows are stored.
    for (int i = 1; i <= columns.size(); ++i) order << QString::number(i);
    const vls::RowSet rows = db.query(QStringLiteral("select * from ") + vls::SqlDialect::identifier(table) +
                                      QStringLiteral(" order by ") + order.join(QLatin1Char(',')));
    for (int r = 0; r < rows.recordCount(); ++r) {
      QStringList values;
      // The marker keeps a null apart from an empty string.
      for (const QVariant& v : rows.row(r)) values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      out << QStringLiteral("  ") + values.join(QLatin1Char('|'));
    }
  }
  return out.join(QLatin1Char('\n'));
}

QString Text(vls::Database& db, const QString& sql, const QVariantList& params) {
  return vls::variantToString(db.scalar(sql, params));
}

int Int(vls::Database& db, const QString& sql, const QVariantList& params) {
  return vls::variantToInt(db.scalar(sql, params));
}

std::array<QString, 2> OnTwoConnections(const vls::test::TestDatabaseTarget& target,
                                        const std::function<void(vls::Database&, int)>& work) {
  // Each worker writes just its own element, and the array is returned after both joins, so it
  // needs no lock.
  std::array<QString, 2> errors;
  std::thread workers[2];
  for (int i = 0; i < 2; ++i) {
    workers[i] = std::thread([&, i] {
      vls::Database conn(vls::test::uniqueConnectionName(QStringLiteral("worker")));
      if (!vls::test::openTarget(conn, target)) {
        errors[i] = conn.errorText();
        return;
      }
      // An exception leaving a thread's function would end the whole program, so it becomes this
      // worker's error text.
      try {
        work(conn, i);
      } catch (const std::exception& e) {
        errors[i] = QString::fromUtf8(e.what());
      }
    });
  }
  for (std::thread& w : workers) w.join();
  return errors;
}

}  // namespace upgradetest
