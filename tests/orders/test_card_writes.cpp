// What the order card's controls write: text fields (quotes kept), material,
// dates with the children of a base order, payment, staff and the client.

#include "orders/ordernumbercounters.h"
#include "catalog/datacatalog.h"
#include "orders/cardfields.h"
#include "orders/cardwrites.h"
#include "tests/orders/ordertestutil.h"

#include <tuple>

using namespace vls::orders;
using orderstest::OrdersDbTest;

using CardWritesTest = OrdersDbTest;

// A name with an apostrophe round-trips through every text field.
TEST_P(CardWritesTest, TextFieldsStoreTextAsTyped) {
  const int id = AddOrder({{"numzak", 3}, {"canupdate", 0}});
  settings.NetDealerMode = 1;
  struct Case {
    CardText field;
    const char* column;
  };
  const Case cases[] = {{CardText::Version, "dvers"},    {CardText::Contract, "ndogovor"},
                        {CardText::Note, "prim"},        {CardText::MountAddress, "zakulica"},
                        {CardText::MountName, "name"},   {CardText::MountPhone, "tel"},
                        {CardText::Company, "company"},  {CardText::Name, "name"},
                        {CardText::City, "gorod"},       {CardText::Street, "ulica"},
                        {CardText::Invoice, "numschet"}, {CardText::Phone, "tel"},
                        {CardText::Email, "email"},      {CardText::DefectReason, "primbrak"},
                        {CardText::DefectBy, "brakman"}};
  const QString typed = "O'Brien 50% _x";
  for (const Case& c : cases) {
    db().exec("update zakaz set canupdate=0 where id_zakaz=?", {id});
    EXPECT_TRUE(WriteCardText(*ctx, id, c.field, typed));
    EXPECT_EQ(OrderValue(id, c.column).toString(), typed) << c.column;
    EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1) << c.column;
    WriteCardText(*ctx, id, c.field, "");
    EXPECT_TRUE(OrderValue(id, c.column).isNull()) << c.column;
  }
  // The client's fields are the order's own copy only in the networked mode;
  // in the local mode they show the client base and write nothing.
  settings.NetDealerMode = 0;
  for (CardText f :
       {CardText::Company, CardText::Name, CardText::City, CardText::Street, CardText::Phone, CardText::Email}) {
    EXPECT_FALSE(CardTextStored(*ctx, f));
    EXPECT_FALSE(WriteCardText(*ctx, id, f, "Ко"));
  }
  EXPECT_TRUE(OrderValue(id, "company").isNull());
  EXPECT_TRUE(CardTextStored(*ctx, CardText::Invoice));

  // The number: its text, and the number from its leading digits; clearing it keeps the number.
  const std::pair<const char*, int> numbers[] = {{"1", 1}, {"15", 15}, {"12a", 12}, {"a12", 0}};
  for (const auto& [text, number] : numbers) {
    WriteCardText(*ctx, id, CardText::Number, text);
    EXPECT_EQ(OrderValue(id, "numzaks").toString(), text);
    EXPECT_EQ(OrderValue(id, "numzak").toInt(), number);
  }
  WriteCardText(*ctx, id, CardText::Number, "");
  EXPECT_TRUE(OrderValue(id, "numzaks").isNull());
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 0);

  // The amount: the number its text begins with, a decimal comma (pasted
  // as the desktop writes it) read as its point.
  for (const char* amount : {"1234.5 руб", "1234,5 руб"}) {
    WriteCardText(*ctx, id, CardText::Amount, QString::fromUtf8(amount));
    EXPECT_DOUBLE_EQ(OrderValue(id, "allprice").toDouble(), 1234.5) << amount;
  }
  WriteCardText(*ctx, id, CardText::Amount, "");
  EXPECT_TRUE(OrderValue(id, "allprice").isNull());

  settings.copy_montprim = 1;
  WriteCardText(*ctx, id, CardText::MountAddress, "Мира 5");
  EXPECT_EQ(OrderValue(id, "prim").toString(), "Мира 5");
}

// A text longer than its column is cut to the column (the server refuses
// longer texts; the card limits typing to the same sizes).
TEST_P(CardWritesTest, TextsAreCutToTheirColumn) {
  const int id = AddOrder({{"numzak", 3}});
  const std::tuple<CardText, const char*, int> cases[] = {
      {CardText::Note, "prim", 150},       {CardText::Contract, "ndogovor", 30},
      {CardText::Version, "dvers", 50},    {CardText::DefectReason, "primbrak", 250},
      {CardText::DefectBy, "brakman", 50}, {CardText::MountAddress, "zakulica", 50}};
  for (const auto& [field, column, size] : cases) {
    EXPECT_EQ(CardTextLimit(field), size) << column;
    EXPECT_TRUE(WriteCardText(*ctx, id, field, QString(size + 20, QChar(u'ж'))));
    EXPECT_EQ(OrderValue(id, column).toString(), QString(size, QChar(u'ж'))) << column;
  }
}

// The order number is stored as typed, the usual marks of an unnumbered
// order included; `numzak` is its leading integer, 0 when it begins with no
// number. Only a leading integer the column cannot hold is refused, and then
// nothing is written.
TEST_P(CardWritesTest, OrderNumberTextsAreStoredWithTheirLeadingInteger) {
  const int id = AddOrder({{"numzak", 3}, {"numzaks", "3"}});
  struct Case {
    const char* text;
    bool stored;
    int numzak;
  };
  const Case cases[] = {{"15", true, 15},
                        {"б/н", true, 0},
                        {"-5", true, -5},
                        {" -5", true, -5},
                        {"a12", true, 0},
                        {"К-15", true, 0},
                        {"12a", true, 12},
                        {"abc", true, 0},
                        {"2147483647", true, 2147483647},
                        {"2147483648", false, 3},
                        {"-2147483649", false, 3},
                        {"99999999999999999999999", false, 3},
                        {"99999999999999999999999 шт", false, 3}};
  for (const Case& c : cases) {
    db().exec("update zakaz set numzak=3,numzaks='3' where id_zakaz=?", {id});
    EXPECT_EQ(CheckOrderNumberText(c.text) == OrderNumberCheck::Ok, c.stored) << c.text;
    EXPECT_EQ(WriteCardText(*ctx, id, CardText::Number, c.text), c.stored) << c.text;
    EXPECT_EQ(OrderValue(id, "numzaks").toString(), c.stored ? QString::fromUtf8(c.text) : QStringLiteral("3"))
        << c.text;
    EXPECT_EQ(OrderValue(id, "numzak").toInt(), c.numzak) << c.text;
  }
  // Clearing the field empties the text and keeps the number.
  EXPECT_TRUE(WriteCardText(*ctx, id, CardText::Number, ""));
  EXPECT_TRUE(OrderValue(id, "numzaks").isNull());
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 3);
}

TEST_P(CardWritesTest, ContractWarningOncePerOrder) {
  settings.test_dogovor = 1;
  settings.test_extdnum = 1;
  bool armed = true;
  EXPECT_EQ(ContractWarning(*ctx, " ", "", armed), ContractNumberMissingText);
  EXPECT_EQ(ContractWarning(*ctx, " ", "", armed), 0);
  armed = true;
  EXPECT_EQ(ContractWarning(*ctx, "Д-1", "", armed), ExtendedNumberMissingText);
  armed = true;
  EXPECT_EQ(ContractWarning(*ctx, "Д-1", "2", armed), 0);
  EXPECT_TRUE(armed);
}

TEST_P(CardWritesTest, MaterialChoices) {
  CDataCatalog catalog;
  catalog.AddFactura(1, 11, 0, 320, 0.08, 0, 0, 2, "Фактура");
  const int client = AddClient({{"name", "К"}, {"sobr", 2.5}, {"id_server", 70}});
  Q_UNUSED(client);
  const int id = AddOrder({{"id_garpun", 2}, {"id_client", 70}, {"shovshift", 4}, {"steps", 2}});
  settings.SObr = 1.5;
  settings.KSObr = 0.5;
  EXPECT_EQ(ChooseTexture(*ctx, id, 11, {21, 22}, catalog), 21);
  EXPECT_EQ(OrderValue(id, "id_faktura").toInt(), 11);
  EXPECT_EQ(OrderValue(id, "id_color").toInt(), 21);
  EXPECT_DOUBLE_EQ(OrderValue(id, "kusad").toDouble(), 0.08);
  EXPECT_DOUBLE_EQ(OrderValue(id, "kusady").toDouble(), 0.08);
  EXPECT_DOUBLE_EQ(OrderValue(id, "shovshift").toDouble(), 0);
  EXPECT_DOUBLE_EQ(OrderValue(id, "sobr").toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(OrderValue(id, "ksobr").toDouble(), 50);

  settings.set_color = 0;
  settings.client_obrez = 1;  // the client's own trimming values where it has them
  ChooseTexture(*ctx, id, 11, {21}, catalog);
  EXPECT_EQ(OrderValue(id, "id_color").toInt(), 0);
  EXPECT_DOUBLE_EQ(OrderValue(id, "sobr").toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(OrderValue(id, "ksobr").toDouble(), 50);
  EXPECT_FALSE(ChooseTexture(*ctx, id, 99, {}, catalog).has_value());  // not in the catalogue
  EXPECT_EQ(OrderValue(id, "id_faktura").toInt(), 11);

  ChooseHarpoon(*ctx, id, 2);
  EXPECT_EQ(OrderValue(id, "id_garpun").toInt(), 3);
  EXPECT_DOUBLE_EQ(OrderValue(id, "kusad").toDouble(), 0);
  ChooseTexture(*ctx, id, 99, {}, catalog);  // without harpoon no catalogue lookup: shrink 0
  EXPECT_EQ(OrderValue(id, "id_faktura").toInt(), 99);
  ChooseHarpoon(*ctx, id, 0);
  EXPECT_EQ(OrderValue(id, "id_garpun").toInt(), 1);
  EXPECT_DOUBLE_EQ(OrderValue(id, "kusad").toDouble(), 0);  // the shrink does not come back
  ChooseHarpoon(*ctx, id, -1);
  EXPECT_EQ(OrderValue(id, "id_garpun").toInt(), 0);

  ChooseColor(*ctx, id, 23);
  EXPECT_EQ(OrderValue(id, "id_color").toInt(), 23);
  ChooseCatalog(*ctx, id, 0);
  EXPECT_EQ(OrderValue(id, "id_faktura").toInt(), 99);
  ChooseCatalog(*ctx, id, 2);
  EXPECT_EQ(OrderValue(id, "id_faktura").toInt(), 0);
  EXPECT_EQ(OrderValue(id, "id_color").toInt(), 0);
  EXPECT_EQ(OrderValue(id, "id_catalog").toInt(), 2);
  ClearMaterial(*ctx, id, MaterialList::Catalog);
  EXPECT_EQ(OrderValue(id, "id_catalog").toInt(), 0);

  ToggleMultiTexture(*ctx, id, false);
  EXPECT_EQ(OrderValue(id, "spayk").toInt(), 1);
  EXPECT_EQ(OrderValue(id, "fmirror").toInt(), 1);
  ToggleMultiTexture(*ctx, id, true);
  EXPECT_EQ(OrderValue(id, "spayk").toInt(), 0);
  EXPECT_EQ(OrderValue(id, "fmirror").toInt(), 1);

  // The material stage: only with pre_const_dis, once, without the upload flag.
  db().exec("update zakaz set canupdate=0 where id_zakaz=?", {id});
  EXPECT_FALSE(MarkMaterialStage(*ctx, id, false, false, true, true));
  settings.pre_const_dis = 1;
  EXPECT_FALSE(MarkMaterialStage(*ctx, id, false, false, true, false));
  EXPECT_TRUE(MarkMaterialStage(*ctx, id, false, false, true, true));
  EXPECT_EQ(OrderValue(id, "steps").toInt(), 3);
  EXPECT_FALSE(MarkMaterialStage(*ctx, id, true, false, false, false));
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 0);
}

TEST_P(CardWritesTest, PlanDatesAndPaymentFollowToChildren) {
  clock = QDateTime(QDate(2025, 12, 30), QTime(10, 0));
  const int base = AddOrder({{"id_server", 900}});
  const int child = AddOrder({{"id_server", 901}, {"parent", 900}});
  const int deletedChild = AddOrder({{"id_server", 902}, {"parent", 900}, {"status", 1}});
  const int unsent = AddOrder({{"id_server", 0}, {"parent", 900}});
  const double plan = vls::toDayNumber(QDateTime(QDate(2025, 12, 31), QTime(8, 30)));
  SetPlanDate(*ctx, base, PlanColumn::Workshop, QDate(2025, 12, 31), "08:30", true);
  EXPECT_NEAR(OrderValue(base, "dateplan").toDouble(), 46022.3541666667, 1e-9);
  EXPECT_NEAR(OrderValue(child, "dateplan").toDouble(), plan, 1e-9);
  EXPECT_TRUE(OrderValue(deletedChild, "dateplan").isNull());
  // Yesterday from the picker is today; the time alone keeps the day.
  SetPlanDate(*ctx, base, PlanColumn::Workshop, QDate(2025, 12, 29), "", true);
  EXPECT_NEAR(OrderValue(base, "dateplan").toDouble(), vls::toDayNumber(QDateTime(QDate(2025, 12, 30), QTime(18, 0))),
              1e-9);
  SetPlanDate(*ctx, base, PlanColumn::Workshop, QDate(2025, 12, 29), "21:00", false);
  EXPECT_NEAR(OrderValue(base, "dateplan").toDouble(), vls::toDayNumber(QDateTime(QDate(2025, 12, 29), QTime(21, 0))),
              1e-9);
  // A child does not move its siblings.
  SetPlanDate(*ctx, child, PlanColumn::Delivery, QDate(2026, 1, 5), "06:00", true);
  EXPECT_TRUE(OrderValue(base, "datedost").isNull());
  EXPECT_FALSE(OrderValue(child, "datedost").isNull());

  SetPaymentState(*ctx, base, 1);
  EXPECT_EQ(OrderValue(child, "stateopl").toInt(), 1);
  EXPECT_EQ(OrderValue(unsent, "stateopl").toInt(), 1);
  EXPECT_DOUBLE_EQ(OrderValue(base, "schetdate").toDouble(), vls::toDayNumber(QDate(2025, 12, 30)));
  SetPaymentState(*ctx, base, 0);
  EXPECT_DOUBLE_EQ(OrderValue(base, "schetdate").toDouble(), vls::toDayNumber(QDate(2025, 12, 30)));
  SetPaymentDate(*ctx, base, QDateTime(QDate(2025, 11, 1), QTime(0, 0)));
  EXPECT_DOUBLE_EQ(OrderValue(child, "schetdate").toDouble(), vls::toDayNumber(QDate(2025, 11, 1)));
  EXPECT_DOUBLE_EQ(OrderValue(unsent, "schetdate").toDouble(), vls::toDayNumber(QDate(2025, 12, 30)));
  SetPaymentForm(*ctx, base, "безналичные");
  SetShipWay(*ctx, base, "транспортная компания");
  EXPECT_EQ(OrderValue(base, "formopl").toString(), "безналичные");
  EXPECT_EQ(OrderValue(base, "dost").toString(), "транспортная компания");
  SetContractDate(*ctx, base, QDateTime(QDate(2025, 1, 2), QTime(0, 0)));
  SetShipDate(*ctx, base, QDateTime(QDate(2025, 1, 3), QTime(0, 0)));
  EXPECT_DOUBLE_EQ(OrderValue(base, "datedogovor").toDouble(), vls::toDayNumber(QDate(2025, 1, 2)));
  EXPECT_DOUBLE_EQ(OrderValue(base, "dateotgr").toDouble(), vls::toDayNumber(QDate(2025, 1, 3)));
}

// An order the server has not numbered yet (key 0) has no part orders: the
// orders that stand on their own, whose parent is 0 as well, keep their payment.
TEST_P(CardWritesTest, PaymentOfAnUnsentOrderStaysItsOwn) {
  clock = QDateTime(QDate(2025, 12, 30), QTime(10, 0));
  const int unsent = AddOrder({{"id_server", 0}, {"parent", 0}});
  const int other = AddOrder({{"id_server", 905}, {"parent", 0}, {"stateopl", 0}});
  SetPaymentState(*ctx, unsent, 1);
  EXPECT_EQ(OrderValue(unsent, "stateopl").toInt(), 1);
  EXPECT_EQ(OrderValue(other, "stateopl").toInt(), 0);
  SetPaymentDate(*ctx, unsent, QDateTime(QDate(2025, 11, 1), QTime(0, 0)));
  EXPECT_DOUBLE_EQ(OrderValue(unsent, "schetdate").toDouble(), vls::toDayNumber(QDate(2025, 11, 1)));
  EXPECT_TRUE(OrderValue(other, "schetdate").isNull());
}

TEST_P(CardWritesTest, StaffListsAndMounter) {
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(5,'Монтажник',0,3,9)");
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(6,'Уволен',1,3,9)");
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(7,'Яков',0,3,10)");
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(8,'Андрей',0,3,10)");
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(9,'Шовник',0,0,13)");
  const QList<StaffMember> mounters = LoadStaff(*ctx, StaffProfile::Mounter);
  ASSERT_EQ(mounters.size(), 1);
  EXPECT_EQ(mounters[0].id_man, 5);
  const QList<StaffMember> measurers = LoadStaff(*ctx, StaffProfile::Measurer);
  ASSERT_EQ(measurers.size(), 2);
  EXPECT_EQ(measurers[0].name, "Андрей");
  EXPECT_EQ(LoadStaff(*ctx, StaffProfile::SeamWelder).size(), 1);
  db().exec("insert into zakaz_sostav(id_zakaz,id_man,btype,status) values(300,5,1,0)");
  db().exec("insert into zakaz_sostav(id_zakaz,id_man,btype,status) values(300,9,0,0)");
  db().exec("insert into zakaz_sostav(id_zakaz,id_man,btype,status) values(300,7,1,1)");
  EXPECT_EQ(LoadOrderCrew(*ctx, 300, 1), QStringList({"Монтажник"}));
  EXPECT_EQ(LoadOrderCrew(*ctx, 300, 0), QStringList({"Шовник"}));
  EXPECT_TRUE(LoadOrderCrew(*ctx, 0, 1).isEmpty());
  const int id = AddOrder({{"canupdate", 0}});
  ChooseMounter(*ctx, id, 5);
  EXPECT_EQ(OrderValue(id, "id_manmont").toInt(), 5);
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
}

TEST_P(CardWritesTest, ClientOfTheOrder) {
  AddClient({{"id_server", 40},
             {"nik", "Ник'с"},
             {"name", "O'Hara"},
             {"company", "Ко"},
             {"tel", "+7"},
             {"ulica", "Ленина"},
             {"gorod", "Пермь"},
             {"email", "a@b"},
             {"numzak", 7}});
  settings.type_k = 0;
  OrderNumberCounters(db()).SetOrderNumberPrefix("");
  const int id = AddOrder({{"id_client", 0}, {"tel", "свой"}, {"numzak", 1}});
  EXPECT_TRUE(ChooseClient(*ctx, id, 40, ClientChoice::List));
  EXPECT_EQ(OrderValue(id, "id_client").toInt(), 40);
  EXPECT_EQ(OrderValue(id, "nik").toString(), "Ник'с");
  EXPECT_EQ(OrderValue(id, "name").toString(), "O'Hara");
  EXPECT_EQ(OrderValue(id, "tel").toString(), "+7");
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 7);
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "Ник'с-7");
  EXPECT_EQ(Int("select numzak from client where id_server=40"), 8);
  // The same client again: nothing, not even a number.
  for (ClientChoice how : {ClientChoice::List, ClientChoice::Picker}) {
    EXPECT_FALSE(ChooseClient(*ctx, id, 40, how));
    EXPECT_EQ(Int("select numzak from client where id_server=40"), 8);
    EXPECT_EQ(OrderValue(id, "numzaks").toString(), "Ник'с-7");
  }

  // Keeping the number and the telephone.
  settings.dis_autonumber = 1;
  settings.show_client_tel = 1;
  const int other = AddOrder({{"tel", "свой"}, {"numzak", 3}});
  ChooseClient(*ctx, other, 40, ClientChoice::Picker);
  EXPECT_EQ(OrderValue(other, "numzak").toInt(), 3);
  EXPECT_EQ(OrderValue(other, "tel").toString(), "свой");
  EXPECT_EQ(OrderValue(other, "company").toString(), "Ко");

  ClearClient(*ctx, other);
  EXPECT_EQ(OrderValue(other, "id_client").toInt(), 0);
  EXPECT_EQ(OrderValue(other, "company").toString(), "Ко");  // the copies stay
  ChooseClient(*ctx, id, 0, ClientChoice::List);
  EXPECT_EQ(OrderValue(id, "id_client").toInt(), 0);
  EXPECT_TRUE(OrderValue(id, "company").isNull());
  EXPECT_TRUE(OrderValue(id, "nik").isNull());

  // A client that came without a counter of its own (from the server, an
  // old base): its first order is its number 1, never 0.
  settings.dis_autonumber = 0;
  int server = 50;
  for (const QVariant& counter : {QVariant(), QVariant(0)}) {
    const QString nick = counter.isNull() ? QStringLiteral("Дуб") : QStringLiteral("Вяз");
    AddClient({{"id_server", ++server}, {"nik", nick}, {"numzak", counter}});
    const int order = AddOrder({{"id_client", 0}, {"numzak", 1}});
    EXPECT_TRUE(ChooseClient(*ctx, order, server, ClientChoice::List));
    EXPECT_EQ(OrderValue(order, "numzak").toInt(), 1) << vls::variantToString(counter).toStdString();
    EXPECT_EQ(OrderValue(order, "numzaks").toString(), nick + "-1");
    EXPECT_EQ(Int("select numzak from client where id_server=?", {server}), 2);
  }
}

// How a control's value becomes its column's value, without a window: a
// blank day stays blank, a plan day picked in the past is today (the shipment
// plan keeps it), a time beside a blank plan date plans today, a list item
// counts from 1 where the column does.
TEST_P(CardWritesTest, ControlValuesBecomeColumnValues) {
  clock = QDateTime(QDate(2025, 12, 30), QTime(10, 0));
  const QDate past(2025, 12, 1);
  const auto at = [](QDate d, int h, int m) { return QVariant(vls::toDayNumber(QDateTime(d, QTime(h, m)))); };
  const auto value = [](QString text, QDate day, int index, QList<CardValue> beside = {}) {
    CardValue v;
    v.text = std::move(text);
    v.day = day;
    v.index = index;
    v.beside = std::move(beside);
    return v;
  };
  const struct {
    const char* control;
    CardControl signal;
    CardValue given;
    QVariant column;
  } cases[] = {
      {card::ContractDay, CardControl::Day, value({}, past, -1), vls::toDayNumber(past)},
      {card::ContractDay, CardControl::Day, value({}, {}, -1), QVariant()},
      {card::PlanDay, CardControl::Day, value({}, past, -1, {value("08:30", {}, 5)}), at(QDate(2025, 12, 30), 8, 30)},
      {card::PlanDay, CardControl::Day, value({}, {}, -1, {value("08:30", {}, 5)}), QVariant()},
      {card::DeliveryDay, CardControl::Day, value({}, past, -1, {value("", {}, 0)}), at(past, 18, 0)},
      {card::PlanTime, CardControl::List, value("21:00", {}, 31, {value({}, past, -1)}), at(past, 21, 0)},
      {card::DeliveryTime, CardControl::List, value("06:00", {}, 1, {value({}, {}, -1)}),
       at(QDate(2025, 12, 30), 6, 0)},
      {card::Harpoon, CardControl::List, value({}, {}, 2), 3},
      {card::Harpoon, CardControl::List, value({}, {}, -1), 0},
      {card::ContractNumber, CardControl::Text, value(QString(40, u'x'), {}, -1), QString(30, u'x')},
      {card::ContractNumber, CardControl::Text, value("", {}, -1), QVariant()},
      {card::Amount, CardControl::Text, value("12.5 руб", {}, -1), 12.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const CardField* row = CardFieldOf(c.control, c.signal);
    ASSERT_NE(row, nullptr);
    orderstest::ExpectColumnValue(CardColumnValue(*ctx, *row, c.given), c.column, 1e-9);
  }
  // A client that is not on the server yet is refused; "no client" is not.
  const CardField& client = *CardFieldOf(card::Client, CardControl::List);
  EXPECT_EQ(CardFieldRefusal(client, value({}, {}, 3)), 1615);
  EXPECT_EQ(CardFieldRefusal(client, value({}, {}, 0)), 0);
}

VLS_INSTANTIATE_BACKEND_TEST(CardWritesTest);
