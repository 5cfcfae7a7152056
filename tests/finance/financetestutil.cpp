/*
 * Puts a client, orders, positions and invoices straight into the test database, filling in
 * columns a test leaves out. SetUp() must run first, since it sets the session and the client that
 * tests build on; Position() then takes the key Order() returned. Builder() reads the same
 * database but gets its component and texts from fixed tables.
 */
#include "tests/finance/financetestutil.h"
#include "orders/textids.h"
#include "finance/textids.h"

namespace financetest {

void FinanceDbTest::SetUp() {
  OrdersDbTest::SetUp();
  // A return or skip in the base SetUp() ends only that function, so it is checked here before
  // AddClient() uses the database.
  if (IsSkipped() || HasFatalFailure()) return;
  session.userId = 12;
  session.userGroup = 3;
  client = AddClient({{"nik", "Иванов"}, {"company", "ООО Свет"}});
}

int FinanceDbTest::Order(int orderClient, double total, QMap<QString, QVariant> more) {
  more.insert("id_client", orderClient);
  more.insert("allprice", total);
  if (!more.contains("nsatzak")) more.insert("nsatzak", 3);
  if (!more.contains("nik")) more.insert("nik", "Иванов");
  const int id = AddOrder(more);
  // The key is known only after the insert. A caller's own id_server is kept, and the returned id
  // is still id_zakaz.
  if (!more.contains("id_server")) db().exec("update zakaz set id_server=id_zakaz where id_zakaz=?", {id});
  if (!more.contains("numzaks")) db().exec("update zakaz set numzaks=cast(id_zakaz as text) where id_zakaz=?", {id});
  return id;
}

void FinanceDbTest::Position(int orderId, int kind, double quantity, double price, QMap<QString, QVariant> more) {
  more.insert("id_zakaz", orderId);
  more.insert("typecomp", kind);
  // Kind 1 keeps its quantity in sopl, other kinds in Lprezerv.
  more.insert(kind == 1 ? "sopl" : "Lprezerv", quantity);
  more.insert("sprice", price);
  if (!more.contains("status")) more.insert("status", 0);
  if (!more.contains("id_spec")) more.insert("id_spec", 10);
  orderstest::Insert(db(), "speccomp", "id_index", more);
}

int FinanceDbTest::Invoice(int invoiceClient, double total, const QString& number) {
  const int id = orderstest::Insert(db(), "schetdata", "id_index",
                                    {{"numschet", number},
                                     {"schetdate", 45000},
                                     {"allprice", total},
                                     {"status", 0},
                                     {"id_client", invoiceClient},
                                     {"stateopl", 0},
                                     {"priceopl", 0},
                                     {"priceost", 0},
                                     {"id_server", 0}});
  db().exec("update schetdata set id_server=id_index where id_index=?", {id});
  return id;
}

vls::finance::ContentsBuilder FinanceDbTest::Builder(vls::finance::ContentsOptions options) {
  // Static because the lookup returns its address, which must outlive this call.
  static const comp_data harpoon{"Гарпун", "м", 2, 7, 0, 0, 0, 0, 0, 0, 0, 0};
  return vls::finance::ContentsBuilder(
      db(), options,
      [](int id, int, int kind) -> const comp_data* { return kind == 2 && id == 7 ? &harpoon : nullptr; },
      TextsOrNumbers({{vls::txt::Subtotal, "Всего по заказу"}, {vls::txt::GrandTotal, "Итого"}, {vls::txt::C, "К-"}}),
      QStringLiteral("р."));
}

}  // namespace financetest
