#pragma once

// The database fixture of the orders tests: a fresh database on each backend
// with the whole schema and its seed rows, running settings, the logged-in
// user and a fixed clock, and small helpers to put orders and clients in it.

#include "orders/orderscontext.h"
#include "platform/daynumber.h"
#include "platform/database.h"
#include "platform/settings.h"
#include "tests/support/dbtest.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace orderstest {

// `got` is the column value `want` stands for: null as null, a number within
// `tolerance`, anything else as the same text.
inline void ExpectColumnValue(const QVariant& got, const QVariant& want, double tolerance) {
  if (want.isNull())
    EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
  else if (want.typeId() == QMetaType::Double)
    EXPECT_NEAR(got.toDouble(), want.toDouble(), tolerance);
  else
    EXPECT_EQ(got.toString(), want.toString());
}

class OrdersDbTest : public vls::test::BackendTest {
 protected:
  void SetUp() override;

  // 2024-03-15 10:30 unless a test moves it.
  QDateTime clock = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
  vls::Settings settings;
  std::unique_ptr<vls::orders::OrdersContext> ctx;

  // A row of zakaz with these columns (anything else left to its default);
  // returns its id_zakaz.
  int AddOrder(const QMap<QString, QVariant>& columns);
  // A live client with these columns and id_server = id_client unless given.
  int AddClient(const QMap<QString, QVariant>& columns);

  QString Text(const QString& sql, const QVariantList& params = {});
  int Int(const QString& sql, const QVariantList& params = {});
  bool IsNull(const QString& sql, const QVariantList& params = {});
  // One column of one order.
  QVariant OrderValue(int orderId, const QString& column);
};

// Inserts a row of `columns` into `table` and returns the new key.
int Insert(vls::Database& db, const QString& table, const QString& key, const QMap<QString, QVariant>& columns);

}  // namespace orderstest
