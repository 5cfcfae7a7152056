#include "tests/orders/ordertestutil.h"

#include "platform/sqldialect.h"
#include "tests/support/upgradedschema.h"

#include <QStringList>

namespace orderstest {

void OrdersDbTest::SetUp() {
  vls::test::UseTemplateDatabase(vls::test::UpgradedSchemaKey(), vls::test::RunUpgradeOnEmptyDatabase);
  vls::test::BackendTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  ctx = std::make_unique<vls::orders::OrdersContext>(db(), settings);
  ctx->session.UserId = 12;
  ctx->session.UserGroup = 3;
  ctx->session.DealerCode = 77;
  ctx->now = [this] { return clock; };
}

int Insert(vls::Database& db, const QString& table, const QString& key, const QMap<QString, QVariant>& columns) {
  QStringList names, marks;
  QVariantList params;
  for (auto it = columns.begin(); it != columns.end(); ++it) {
    names << vls::SqlDialect::identifier(it.key());
    marks << QStringLiteral("?");
    params << it.value();
  }
  return int(db.insertReturningKey(QStringLiteral("insert into %1(%2) values(%3)")
                                       .arg(vls::SqlDialect::identifier(table), names.join(','), marks.join(',')),
                                   params, key));
}

int OrdersDbTest::AddOrder(const QMap<QString, QVariant>& columns) {
  QMap<QString, QVariant> c = columns;
  if (!c.contains("nsatzak")) c["nsatzak"] = 1;
  if (!c.contains("status")) c["status"] = 0;
  if (!c.contains("id_man")) c["id_man"] = ctx->session.UserId;
  if (!c.contains("zakdate")) c["zakdate"] = clock;
  return Insert(db(), "zakaz", "id_zakaz", c);
}

int OrdersDbTest::AddClient(const QMap<QString, QVariant>& columns) {
  QMap<QString, QVariant> c = columns;
  if (!c.contains("status")) c["status"] = 0;
  if (!c.contains("typeclient")) c["typeclient"] = 0;
  const int id = Insert(db(), "client", "id_client", c);
  if (!columns.contains("id_server")) db().exec("update client set id_server=id_client where id_client=?", {id});
  return id;
}

QString OrdersDbTest::Text(const QString& sql, const QVariantList& params) {
  return vls::variantToString(db().scalar(sql, params));
}

int OrdersDbTest::Int(const QString& sql, const QVariantList& params) {
  return vls::variantToInt(db().scalar(sql, params));
}

bool OrdersDbTest::IsNull(const QString& sql, const QVariantList& params) { return db().scalar(sql, params).isNull(); }

QVariant OrdersDbTest::OrderValue(int orderId, const QString& column) {
  return db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(vls::SqlDialect::identifier(column)),
                     {orderId});
}

}  // namespace orderstest
