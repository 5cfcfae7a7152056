// A networked dealer's new order, for a client of the base or one typed in,
// is booked to the dealer's own client row, and every file that names the
// order's client names the customer by the order's own copy: the order XML
// the automation service answers (GetData), the per-order 1C order XML and
// the 1C exchange's zakaz.xml; never the blank own row, nor the provisional
// identifier of a client made for the order. On SQLite and PostgreSQL.

#include "catalog/datacatalog.h"
#include "files/accounting/exchangefiles.h"
#include "files/accounting/orderxml.h"
#include "orders/neworder.h"
#include "platform/daynumber.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/numbertext.h"
#include "tests/support/qstring_print.h"

using namespace vls::orders;
using orderstest::OrdersDbTest;

namespace {

class DealerCustomerTest : public OrdersDbTest {};

}  // namespace

TEST_P(DealerCustomerTest, AnOrderBookedToTheDealersOwnRowIsNamedByItsOwnCopy) {
  settings.NetDealerMode = 1;
  settings.id_client = "0";  // an account that names no client of its own
  settings.nikdealer = "Дилер";
  // The dealer's own row of a fresh database names no one.
  db().exec("update client set nik=null,name=null,company=null,codinn=null where id_server=1");
  const int sidorov = AddClient({{"name", "Сидоров"}, {"company", "Сидоров и К"}, {"codinn", "7701"}});
  const struct {
    const char* page;
    NewOrderRequest::Page kind;
    const char* company;  // what names the customer
  } cases[] = {
      {"«Клиент из базы»", NewOrderRequest::Page::FromBase, "Сидоров и К"},
      {"«Новый клиент», kept in the base", NewOrderRequest::Page::NewClient, "Кузнецов"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    NewOrderRequest request;
    request.page = c.kind;
    if (c.kind == NewOrderRequest::Page::FromBase)
      request.chosenClient = ClientRecord::FromRow(db().query("select * from client where id_client=?", {sidorov}));
    request.newClient.name = "Кузнецов";
    request.addToBase = true;
    const NewOrderResult made = CreateNewOrder(*ctx, request);
    EXPECT_EQ(OrderValue(made.orderId, "id_client").toInt(), 1) << "the dealer's own client, as every networked order";
    // The order as the service and the 1C see it (uploaded, in production).
    db().exec("update zakaz set id_server=?,nsatzak=3,dateproiz=? where id_zakaz=?",
              {made.orderId, vls::toDayNumber(QDate(2024, 3, 15)), made.orderId});

    vls::files::accounting::OrderXmlOptions options;
    options.text = vls::test::NumberText;
    const QString getData = vls::files::accounting::OrderToXml(db(), made.orderId, options, true);
    const QString orderFile = vls::files::accounting::OrderXmlFileLines(db(), made.orderId, options).text();
    CDataCatalog catalog;
    const QString exchange =
        vls::files::accounting::OrdersFile(db(), catalog, {QDate(2024, 3, 1), QDate(2024, 3, 31)}).text();
    const QString named = QStringLiteral("<company>%1</company>\r\n<inncompany></inncompany>").arg(c.company);
    for (const QString* text : {&getData, &orderFile, &exchange}) {
      EXPECT_TRUE(text->contains(named)) << text->toStdString();
      EXPECT_FALSE(text->contains("7701")) << "no tax number but the customer's own";
    }
    if (made.clientAdded) {
      for (const QString* text : {&getData, &orderFile, &exchange})
        EXPECT_FALSE(text->contains(QStringLiteral("<id_client>%1</id_client>").arg(made.newClientKey)))
            << "the provisional identifier of the client made for it";
    }
    db().exec("update zakaz set status=1");
  }
  // A client of the base booked as such (the local mode) keeps its own row's names.
  const int order = AddOrder({{"id_client", sidorov}, {"id_server", 900}, {"company", "копия"}});
  vls::files::accounting::OrderXmlOptions options;
  options.text = vls::test::NumberText;
  const QString booked = vls::files::accounting::OrderToXml(db(), 900, options, true);
  EXPECT_TRUE(booked.contains("<company>Сидоров и К</company>\r\n<inncompany>7701</inncompany>"))
      << booked.toStdString() << order;
}

VLS_INSTANTIATE_BACKEND_TEST(DealerCustomerTest);
