#pragma once

// The finance tests' database: the orders fixture (whole schema, seed rows)
// with a client, orders and invoices put in by small helpers.

#include "finance/contents.h"
#include "finance/financesession.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/numbertext.h"
#include "texts/textid.h"

#include <QMap>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

namespace financetest {

// A text table of these texts; any other number stands for itself, so that
// a test sees which text was asked for.
inline std::function<QString(vls::TextId)> TextsOrNumbers(
    std::initializer_list<std::pair<vls::TextId, const char*>> texts) {
  QMap<int, QString> table;
  for (const auto& [id, text] : texts) table.insert(id.number(), QString::fromUtf8(text));
  return [table](vls::TextId id) { return table.value(id.number(), vls::test::NumberText(id)); };
}

class FinanceDbTest : public orderstest::OrdersDbTest {
 protected:
  void SetUp() override;

  // A finished order (production step 3) of `client` with this total;
  // returns its id_server (= id_zakaz).
  int Order(int client, double total, QMap<QString, QVariant> more = {});
  // A position of the order (local key) of `kind` with quantity and price.
  void Position(int orderId, int kind, double quantity, double price, QMap<QString, QVariant> more = {});
  // An invoice of `client` with total `total` and its server key = id_index.
  int Invoice(int client, double total, const QString& number = "1");
  vls::finance::ContentsBuilder Builder(vls::finance::ContentsOptions options = {});

  vls::finance::FinanceSession session;
  int client = 0;  // a live client (id_server)
};

}  // namespace financetest
