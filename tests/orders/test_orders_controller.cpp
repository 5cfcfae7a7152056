// The orders tab without windows: the list's current row and the order it
// loads, the reload that keeps the position, new orders, deletion and the
// card's save, and the guards that failing commands give back.

#include "orders/cardfields.h"
#include "orders/orderarchive.h"
#include "orders/orderscontroller.h"
#include "platform/prompt.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/actionwatch.h"

#include <QSignalSpy>

#include <functional>

using namespace vls::orders;
using orderstest::OrdersDbTest;

class ControllerTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    tab = std::make_unique<OrdersController>(*ctx, prompt, nullptr);
  }
  int Day(int d) { return AddOrder({{"zakdate", QDateTime(QDate(2024, 3, d), QTime(12, 0))}}); }
  vls::ScriptedPrompt prompt;
  std::unique_ptr<OrdersController> tab;
};

TEST_P(ControllerTest, RowChangeLoadsTheOrderAndItsCaption) {
  const int older = AddOrder(
      {{"nik", "Ник"}, {"numzaks", "125"}, {"dvers", "2"}, {"zakdate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
  const int newer = AddOrder({{"nik", ""}, {"numzaks", "7"}, {"nsatzak", 3}});
  QSignalSpy loaded(&tab->Order(), &CurrentOrder::changed);
  tab->ApplyOrderListMode();
  EXPECT_EQ(tab->Rows().Count(), 2);
  EXPECT_EQ(tab->CurrentOrderId(), newer);
  EXPECT_EQ(tab->TableZakaz().asInt("id_zakaz"), newer);
  EXPECT_EQ(tab->Order().Caption(), "Клиент:  Номер: 7");  // an empty nick leaves two blanks
  EXPECT_FALSE(tab->Order().Editable());                   // in production
  EXPECT_TRUE(tab->Order().Loaded());

  tab->SetCurrentRow(1);
  EXPECT_EQ(tab->TableZakaz().asInt("id_zakaz"), older);
  EXPECT_EQ(tab->Order().Caption(), "Клиент: Ник Номер: 125-2");
  EXPECT_TRUE(tab->Order().Editable());
  EXPECT_EQ(loaded.count(), 2);

  // Components mode: the number carries its prefix; nothing to show.
  tab->Query().ComponentsMode = true;
  tab->ApplyOrderListMode();
  EXPECT_EQ(tab->Rows().Count(), 0);
  EXPECT_EQ(tab->CurrentRow(), -1);
  EXPECT_TRUE(tab->TableZakaz().isEmpty());
  EXPECT_FALSE(tab->Order().Editable());
  EXPECT_EQ(tab->NumberPrefix(), "К-");
}

// What an action defers (a box for the user) runs once the action is
// through: after its notice, or after its failure was told, and at once
// when no action runs.
TEST_P(ControllerTest, WorkDeferredByAnActionRunsWhenTheActionIsThrough) {
  const int id = AddOrder({{"prim", "п"}});
  tab->ApplyOrderListMode();
  ASSERT_EQ(tab->CurrentOrderId(), id);
  CurrentOrder& current = tab->Order();
  QStringList seen;
  const QMetaObject::Connection notices =
      QObject::connect(&current, &CurrentOrder::changed, [&] { seen << QStringLiteral("notice"); });
  qsizetype before = 0;
  const auto box = [&] { seen << QStringLiteral("box after %1 told").arg(prompt.asked().size() - before); };
  const struct {
    const char* what;
    bool fails;
    QStringList expected;
  } cases[] = {
      {"stored", false, {"notice", "box after 0 told"}},
      // The failure puts the displays back (a notice) and is told first.
      {"refused", true, {"notice", "box after 1 told"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    before = prompt.asked().size();
    const bool ran = current.Run([&](int order) {
      EXPECT_TRUE(current.Running());
      current.AfterAction(box);
      EXPECT_TRUE(seen.isEmpty()) << "nothing waits for the user inside the action";
      if (c.fails) throw vls::DatabaseError(QStringLiteral("refused"));
      return OrderChange::OrderRow(order);
    });
    EXPECT_EQ(ran, !c.fails);
    EXPECT_FALSE(current.Running());
    EXPECT_EQ(seen, c.expected);
  }
  seen.clear();
  before = prompt.asked().size();
  current.AfterAction(box);
  EXPECT_EQ(seen, QStringList{"box after 0 told"});
  QObject::disconnect(notices);
}

TEST_P(ControllerTest, ReloadKeepsThePositionExceptWhileACommandRuns) {
  const int a = Day(1), b = Day(2), c = Day(3);
  Q_UNUSED(a);
  Q_UNUSED(c);
  tab->ApplyOrderListMode();
  tab->SetCurrentRow(tab->Rows().RowOf(b));
  const int d = Day(4);  // another workstation's order appears on reload
  QSignalSpy reopened(tab.get(), &OrdersController::reopened);
  tab->OrderCommandBusy = true;
  tab->ReloadOrderListKeepPosition();
  EXPECT_EQ(reopened.count(), 0);
  tab->OrderCommandBusy = false;
  tab->ReloadOrderListKeepPosition();
  EXPECT_EQ(reopened.count(), 1);
  EXPECT_EQ(tab->Rows().Count(), 4);
  EXPECT_EQ(tab->CurrentOrderId(), b);
  EXPECT_EQ(tab->Rows().KeyAt(0), d);
}

TEST_P(ControllerTest, NewOrderKeepsTheChosenSortAndBecomesCurrent) {
  settings.type_k = 6;
  AddOrder({{"nik", "Б"}});
  AddOrder({{"nik", "Я"}});
  tab->ApplyOrderListMode();
  tab->TitleClick("Nik");  // nick, descending
  settings.nikdealer = "М";
  NewOrderRequest r;
  r.page = NewOrderRequest::Page::NewClient;
  r.newClient.name = "Клиент";
  const int id = tab->CreateOrder(r);
  EXPECT_EQ(tab->CurrentOrderId(), id);
  ASSERT_EQ(tab->Rows().Count(), 3);
  EXPECT_EQ(tab->Rows().At(0).nik, "Я");
  EXPECT_EQ(tab->Rows().At(1).nik, "М");
  EXPECT_EQ(tab->Rows().At(2).nik, "Б");
  EXPECT_FALSE(tab->OrderCommandBusy);

  // A list narrowed to production step 3 does not hold the new order: first row.
  OrderFilterChoice third;
  third.steps[2] = true;
  const int inProduction = AddOrder({{"nsatzak", 3}});
  tab->ApplyFilterChoice(third);
  tab->CreateOrder(r);
  EXPECT_EQ(tab->CurrentOrderId(), inProduction);
}

// A new order joins the list in memory: it takes the row a fresh reading of
// the list would give it, under each ordering, with NULLs sorted the way each
// backend sorts them, and becomes the current order.
TEST_P(ControllerTest, NewOrderTakesTheRowAFreshListGivesIt) {
  settings.type_k = 6;
  settings.nikdealer = "М";
  const QDateTime now = clock;
  // New orders are numbered 1, 2, ... and dated `now`, with no parent.
  AddOrder({{"nik", "Б"}, {"numzaks", "50"}, {"zakdate", now.addDays(1)}});   // later than the new order
  AddOrder({{"nik", "Я"}, {"numzaks", "70"}, {"zakdate", now.addDays(-1)}});  // earlier
  AddOrder({{"nik", QVariant()}, {"numzaks", QVariant()}, {"zakdate", now}, {"parent", 5}});
  AddOrder({{"nik", "А"}, {"numzaks", "10"}, {"zakdate", now}, {"nsatzak", 3}});
  AddOrder({{"nik", "Ю"}, {"numzaks", "90"}, {"zakdate", QVariant()}});
  const char* clicks[] = {nullptr, "ZakDate", "ZakDate", "Nik", "Nik", "Verszak", "Verszak"};
  for (const char* click : clicks) {
    tab->ApplyOrderListMode();
    if (click) tab->TitleClick(click);
    NewOrderRequest r;
    r.page = NewOrderRequest::Page::NewClient;
    const int id = tab->CreateOrder(r);
    const QVector<int> fresh = LoadOrderKeys(db(), tab->Query().ListStatement(OrderListQuery::Select::Keys));
    QVector<int> joined;
    for (int row = 0; row < tab->Rows().Count(); ++row) joined << tab->Rows().KeyAt(row);
    // Orders made by the earlier rounds may tie with each other; only the
    // new one's place is compared.
    EXPECT_EQ(joined.size(), fresh.size()) << (click ? click : "default");
    EXPECT_EQ(joined.indexOf(id), fresh.indexOf(id)) << (click ? click : "default");
    EXPECT_EQ(tab->CurrentOrderId(), id);
    // Its row as a fresh reading of the list shows it.
    OrderListRows freshRows(db());
    freshRows.Open(tab->Query().ListStatement(OrderListQuery::Select::Keys));
    const OrderListRow want = freshRows.At(freshRows.RowOf(id));
    const OrderListRow& got = tab->Rows().At(tab->CurrentRow());
    EXPECT_EQ(got.id_zakaz, id);
    EXPECT_EQ(got.Verszak, want.Verszak);
    EXPECT_EQ(got.nik, want.nik);
    EXPECT_EQ(got.statuszak, want.statuszak);
    EXPECT_EQ(got.ZakTime, want.ZakTime);
    EXPECT_EQ(got.clientFound, want.clientFound);
    // Move it away so that the next round's new order has no twin.
    db().exec("update zakaz set zakdate=zakdate-100, nik=? where id_zakaz=?", {QString("Ж%1").arg(id), id});
  }

  // A search in force gives way to the plain list, read afresh.
  tab->SearchItem = SearchField::Name;
  tab->SearchText = "нет такого";
  tab->Search();
  EXPECT_EQ(tab->Rows().Count(), 0);
  const int id = tab->CreateOrder(NewOrderRequest{});
  EXPECT_EQ(tab->CurrentOrderId(), id);
  EXPECT_EQ(tab->Rows().Count(), 5 + 7 + 1);
}

// In a list longer than the rows asked at a time, a new order is placed by
// several rounds of look-ups, the later ones asking fewer rows than the first:
// it still takes the row a fresh reading gives it, at the top, in the middle
// among orders of its own date, and at the bottom.
TEST_P(ControllerTest, NewOrderTakesItsRowInAListOfManyRounds) {
  settings.type_k = 6;
  const QDateTime now = clock;
  for (int k = 1; k <= 160; ++k) {
    AddOrder({{"zakdate", now.addDays(k)}});
    AddOrder({{"zakdate", now.addDays(-k)}});
  }
  // Orders of its own date, set apart from it by the parent or the stage.
  for (int k = 0; k < 6; ++k) AddOrder({{"zakdate", now}, {"parent", k % 3}, {"nsatzak", 2 + k % 4}});
  const QDateTime dates[] = {now, now.addYears(2), now.addYears(-2), now.addDays(40).addSecs(-3600)};
  for (const QDateTime& when : dates) {
    clock = when;  // the new order's date
    tab->ApplyOrderListMode();
    tab->FetchMore();
    const int id = tab->CreateOrder(NewOrderRequest{});
    const QVector<int> fresh = LoadOrderKeys(db(), tab->Query().ListStatement(OrderListQuery::Select::Keys));
    QVector<int> joined;
    for (int row = 0; row < tab->Rows().Count(); ++row) joined << tab->Rows().KeyAt(row);
    EXPECT_EQ(joined.size(), fresh.size()) << when.toString().toStdString();
    EXPECT_EQ(joined.indexOf(id), fresh.indexOf(id)) << when.toString().toStdString();
    EXPECT_EQ(tab->CurrentOrderId(), id);
    // Moved out of the way of the next new order.
    db().exec("update zakaz set status=1 where id_zakaz=?", {id});
  }
}

// Regression guard: a command that failed left the suspension flag set and the
// list never reloaded again.
TEST_P(ControllerTest, AFailingCommandGivesTheGuardsBack) {
  tab->ApplyOrderListMode();
  settings.type_k = 6;
  db().exec("delete from sdparam");
  NewOrderRequest r;
  EXPECT_THROW(tab->CreateOrder(r), vls::DatabaseError);
  EXPECT_FALSE(tab->OrderCommandBusy);
  EXPECT_TRUE(tab->OrderListReady);

  tab->SearchText = "x";
  db().exec("alter table statuszak rename to statuszak_gone");
  EXPECT_THROW(tab->Search(), vls::DatabaseError);
  EXPECT_TRUE(tab->OrderListReady);
  EXPECT_EQ(tab->Rows().Count(), 0);
  db().exec("alter table statuszak_gone rename to statuszak");
  tab->SearchText.clear();
  tab->ApplyOrderListMode();  // the list works again
  EXPECT_TRUE(tab->Rows().IsOpen());
}

TEST_P(ControllerTest, DeletionAsksThenMarksAndShowsTheFirstRow) {
  const int a = Day(1), b = Day(2), c = Day(3);
  tab->ApplyOrderListMode();
  tab->SetCurrentRow(tab->Rows().RowOf(b));
  QSignalSpy reopened(tab.get(), &OrdersController::reopened);
  prompt.answer(vls::PromptAnswer::No);
  tab->DeleteCurrentOrder();
  EXPECT_EQ(OrderValue(b, "status").toInt(), 0);
  EXPECT_EQ(reopened.count(), 0);
  EXPECT_EQ(prompt.texts(), QList<QString>({"Удалить заказ?"}));

  prompt.answer(vls::PromptAnswer::Yes);
  tab->DeleteCurrentOrder();
  EXPECT_EQ(OrderValue(b, "status").toInt(), 1);
  EXPECT_EQ(tab->Rows().Count(), 2);
  EXPECT_EQ(tab->CurrentOrderId(), c);  // the first row, not a neighbour
  EXPECT_EQ(tab->Rows().RowOf(b), -1);
  EXPECT_EQ(OrderValue(a, "status").toInt(), 0);
  EXPECT_FALSE(tab->OrderCommandBusy);
}

TEST_P(ControllerTest, CardSaveWritesWhatChanged) {
  prompt.answer(vls::PromptAnswer::Ok);
  tab->SaveCard({});
  EXPECT_EQ(prompt.texts(), QList<QString>({"Создайте заказ"}));

  const int id = AddOrder(
      {{"steps", 1}, {"numzak", 5}, {"nik", "Старый"}, {"prim", "п"}, {"company", "O'Hara"}, {"canupdate", 0}});
  tab->ApplyOrderListMode();
  OrderCardValues card;
  card.number = "12a";
  card.productionNumber = "a12";
  card.nik = "Д'Артаньян";
  card.prim = "п";
  card.company = "O'Hara";
  card.multiTexture = true;
  {
    // One action on the order: the fields written in one transaction, none
    // outside it, and one notice as the list is read again on the order.
    vls::test::ActionWatch watch(db(), tab->Order());
    tab->SaveCard(card);
    watch.Stop();
    EXPECT_EQ(watch.writingTransactions, 1) << watch.seen.join(u'\n').toStdString();
    EXPECT_EQ(watch.writesOutside, 0) << watch.seen.join(u'\n').toStdString();
    EXPECT_EQ(watch.notices, 1);
  }
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 12);
  EXPECT_EQ(OrderValue(id, "proizvnum").toInt(), 0);
  EXPECT_EQ(OrderValue(id, "steps").toInt(), 3);
  EXPECT_EQ(OrderValue(id, "spayk").toInt(), 1);
  EXPECT_EQ(OrderValue(id, "fmirror").toInt(), 1);
  EXPECT_EQ(OrderValue(id, "nik").toString(), "Д'Артаньян");
  EXPECT_EQ(OrderValue(id, "company").toString(), "O'Hara");
  EXPECT_EQ(OrderValue(id, "ndogovor").toString(), "");  // an empty text, not null
  EXPECT_NEAR(OrderValue(id, "datenew").toDouble(), vls::toDayNumber(clock), 1e-6);
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
  EXPECT_EQ(settings.nikdealer, "Д'Артаньян");
  EXPECT_EQ(tab->CurrentOrderId(), id);
  EXPECT_EQ(tab->TableZakaz().asString("nik"), "Д'Артаньян");

  // Nothing changed: still the flag and canupdate; an empty nick keeps "nikdealer".
  db().exec("update zakaz set canupdate=0, datenew=? where id_zakaz=?", {45000.5, id});
  OrderCardValues same = card;
  same.multiTexture = false;
  same.nik = " ";
  same.productionNumber = "0";
  db().exec("update zakaz set nik=' ' where id_zakaz=?", {id});
  settings.nikdealer = "прежний";
  tab->SaveCard(same);
  EXPECT_EQ(OrderValue(id, "spayk").toInt(), 0);
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
  EXPECT_DOUBLE_EQ(OrderValue(id, "datenew").toDouble(), 45000.5);
  EXPECT_EQ(settings.nikdealer, "прежний");
}

// A long list opens with its head only; the rest of the keys arrives when the
// grid scrolls to the end of what it has, when an order beyond the head is
// looked up, or when a new order belongs beyond it, and the keys are always
// those a whole reading gives.
TEST_P(ControllerTest, TheListOpensWithItsHeadAndReadsTheRestWhenNeeded) {
  for (int d = 1; d <= 7; ++d) Day(d);
  tab->Rows().SetHeadSize(3);
  QSignalSpy before(tab.get(), &OrdersController::rowsAboutToBeAppended);
  QSignalSpy reset(tab.get(), &OrdersController::aboutToReopen);
  auto whole = [&] { return LoadOrderKeys(db(), tab->Query().ListStatement(OrderListQuery::Select::Keys)); };
  auto keys = [&] {
    QVector<int> k;
    for (int row = 0; row < tab->Rows().Count(); ++row) k << tab->Rows().KeyAt(row);
    return k;
  };

  struct Case {
    const char* how;
    std::function<void()> need;
  };
  const Case cases[] = {
      {"the grid asks for more", [&] { tab->FetchMore(); }},
      {"an order beyond the head is looked up", [&] { EXPECT_EQ(tab->Rows().RowOf(whole().last()), 6); }},
  };
  for (const Case& c : cases) {
    tab->ApplyOrderListMode();
    before.clear();
    EXPECT_EQ(keys(), whole().mid(0, 3)) << c.how;
    EXPECT_TRUE(tab->CanFetchMore()) << c.how;
    EXPECT_EQ(tab->Rows().KeyAt(5), 0) << c.how;  // not read yet
    reset.clear();
    c.need();
    EXPECT_EQ(keys(), whole()) << c.how;
    EXPECT_FALSE(tab->CanFetchMore()) << c.how;
    ASSERT_EQ(before.count(), 1) << c.how;
    EXPECT_EQ(before.at(0).at(0).toInt(), 3);
    EXPECT_EQ(before.at(0).at(1).toInt(), 6);
    EXPECT_EQ(reset.count(), 0) << c.how;  // the head's rows stay as they are
  }

  // An order written after the head was read comes first: the rest replaces
  // every key, and the order that was current stays current.
  tab->ApplyOrderListMode();
  tab->SetCurrentRow(2);
  const int current = tab->CurrentOrderId();
  const int newest = Day(20);
  reset.clear();
  before.clear();
  tab->FetchMore();
  EXPECT_EQ(keys(), whole());
  EXPECT_EQ(keys().first(), newest);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(before.count(), 0);
  EXPECT_EQ(tab->CurrentOrderId(), current);
  EXPECT_EQ(tab->CurrentRow(), 3);

  // A list with no more rows than its head is whole at once.
  tab->Rows().SetHeadSize(100);
  tab->ApplyOrderListMode();
  EXPECT_FALSE(tab->CanFetchMore());
  EXPECT_EQ(keys(), whole());

  // New orders join a list that has only its head: before its end, and
  // beyond it (the oldest date), each once, where a whole reading puts it.
  for (const QDateTime& when : {clock.addYears(1), QDateTime(QDate(2020, 1, 1), QTime(8, 0))}) {
    tab->Rows().SetHeadSize(3);
    tab->ApplyOrderListMode();
    ASSERT_TRUE(tab->CanFetchMore());
    clock = when;  // the new order's date
    const int id = tab->CreateOrder(NewOrderRequest{});
    EXPECT_EQ(tab->CurrentOrderId(), id);
    tab->FetchMore();
    EXPECT_EQ(keys(), whole()) << when.toString().toStdString();
  }
}

// The «Клиент» column names the dealer's nick; an office without a nick sees
// the customer the order was taken for (its name, else its company).
TEST_P(ControllerTest, AnOrderWithoutANickIsListedUnderItsCustomer) {
  struct Case {
    const char *nik, *name, *company, *listed;
  };
  const Case cases[] = {
      {"Dlr", "Петров", "Рога", "Dlr"}, {"", "Петров", "Рога", "Петров"}, {" ", "", "Рога", "Рога"}, {"", "", "", ""}};
  for (const Case& c : cases) {
    const int id = AddOrder({{"nik", c.nik}, {"name", c.name}, {"company", c.company}, {"numzaks", "3"}});
    tab->ApplyOrderListMode();
    const int row = tab->Rows().RowOf(id);
    ASSERT_GE(row, 0);
    EXPECT_EQ(ListedClient(tab->Rows().At(row)), QString::fromUtf8(c.listed)) << c.nik << "|" << c.name;
    tab->SetCurrentRow(row);
    EXPECT_EQ(tab->Order().Caption(), QStringLiteral("Клиент: %1 Номер: 3").arg(QString::fromUtf8(c.listed)));
    db().exec("update zakaz set status=1 where id_zakaz=?", {id});
  }
}

// Two workstations on one database: an order archived on one leaves the
// other's list at its refresh, and when the other picks it from its stale
// list the list is read again instead of showing an empty card. Brought back
// from the archive, it returns to both.
TEST_P(ControllerTest, ArchiveOnOneWorkstationListOnTheOther) {
  settings.NetDealerMode = 1;
  const int kept = Day(1), archived = Day(2), later = Day(3);
  std::unique_ptr<vls::Database> other = openAnother();
  ASSERT_TRUE(other);
  vls::Settings otherSettings = settings;
  OrdersContext b(*other, otherSettings);
  b.session = ctx->session;
  OrdersController listB(b, prompt, nullptr);
  tab->ApplyOrderListMode();
  listB.ApplyOrderListMode();
  ASSERT_EQ(listB.Rows().Count(), 3);

  ArchiveOrders(*ctx, {archived});
  tab->ReloadOrderListKeepPosition();
  EXPECT_EQ(tab->Rows().RowOf(archived), -1);

  // B still lists it until it reads its list again; choosing it reads the list.
  const int stale = listB.Rows().RowOf(archived);
  ASSERT_GE(stale, 0);
  listB.SetCurrentRow(stale);
  EXPECT_EQ(listB.Rows().Count(), 2);
  EXPECT_EQ(listB.Rows().RowOf(archived), -1);
  EXPECT_TRUE(listB.Order().Loaded());
  EXPECT_NE(listB.CurrentOrderId(), archived);
  EXPECT_FALSE(listB.TableZakaz().isEmpty());

  // Back from the archive (with a new key) on A: B's refresh shows it again.
  const QList<int> back = RestoreArchivedOrders(*ctx, ArchivedInPeriod(db(), QDate(2024, 3, 2), QDate(2024, 3, 2)));
  ASSERT_EQ(back.size(), 1);
  listB.SetCurrentRow(listB.Rows().RowOf(kept));
  listB.ReloadOrderListKeepPosition();
  EXPECT_EQ(listB.Rows().Count(), 3);
  EXPECT_GE(listB.Rows().RowOf(back[0]), 0);
  EXPECT_EQ(listB.CurrentOrderId(), kept);
  EXPECT_GE(listB.Rows().RowOf(later), 0);
}

// Two workstations on one database, each with its connection, list and
// card, open the same order. What one does to it the other's card never
// overwrites unseen: a key typed into an order the other deleted stores
// nothing and the card goes on to the next order of the list; a key typed
// over a text the other stored since stores nothing and the card shows the
// stored text, told either way. The list's refresh shows what the other
// stored too, and a key typed over what the card shows is stored.
TEST_P(ControllerTest, AWorkstationNeverStoresOverWhatAnotherDidUnseen) {
  std::unique_ptr<vls::Database> otherDb = openAnother();
  ASSERT_TRUE(otherDb);
  vls::Settings otherSettings = settings;
  OrdersContext otherCtx(*otherDb, otherSettings);
  otherCtx.session = ctx->session;
  otherCtx.now = ctx->now;
  vls::ScriptedPrompt otherPrompt;
  OrdersController there(otherCtx, otherPrompt, nullptr);
  // Keys typed into the card's note as the card sends them.
  const auto typeNote = [](OrdersController& tab, const QString& text) {
    const CardField& row = CardTextField(CardText::Note);
    CardScene scene;
    scene.shownRow = &tab.Order().Row();
    CardValue value;
    value.text = text;
    return tab.Order().Run(QStringLiteral("Описание"), [&](int order) {
      WriteCardField(*tab.Order().Context(), scene, order, row, value);
      return OrderChange::OrderRow(order);
    });
  };
  const struct {
    const char* what;
    std::function<void(int order)> elsewhere;  // the other workstation's action on the open order
    const char* told;                          // what this one is told when it types
    bool movesOn;                              // the card goes on to the next order
  } cases[] = {
      {"deleted there",
       [&](int) {
         otherPrompt.answer(vls::PromptAnswer::Yes);
         there.DeleteCurrentOrder();
       },
       "удалён на другом рабочем месте", true},
      {"its note changed there", [&](int) { ASSERT_TRUE(typeNote(there, "Кухня, у окна")); },
       "изменён на другом рабочем месте", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("update zakaz set status=1");
    const int next =
        AddOrder({{"prim", "Зал"}, {"numzaks", "1"}, {"zakdate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
    const int open = AddOrder({{"prim", "Кухня"}, {"numzaks", "2"}});
    tab->ApplyOrderListMode();
    there.ApplyOrderListMode();
    ASSERT_EQ(tab->CurrentOrderId(), open);
    ASSERT_EQ(there.CurrentOrderId(), open);

    c.elsewhere(open);
    const QString storedThere = Text("select prim from zakaz where id_zakaz=?", {open});
    const qsizetype told = prompt.asked().size();
    EXPECT_FALSE(typeNote(*tab, "Кухня!"));
    EXPECT_EQ(Text("select prim from zakaz where id_zakaz=?", {open}), storedThere) << "nothing stored over it";
    ASSERT_EQ(prompt.asked().size(), told + 1) << prompt.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt.texts().last().contains(QString::fromUtf8(c.told))) << prompt.texts().last().toStdString();
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("2"))) << "the order is named";
    if (c.movesOn) {
      EXPECT_EQ(tab->CurrentOrderId(), next);
      EXPECT_EQ(tab->Rows().RowOf(open), -1);
      continue;
    }
    // The card shows what the other stored, and the next key goes in over it.
    EXPECT_EQ(tab->CurrentOrderId(), open);
    EXPECT_EQ(tab->Order().Row().asString("prim"), storedThere);
    EXPECT_TRUE(typeNote(*tab, storedThere + "!"));
    EXPECT_EQ(Text("select prim from zakaz where id_zakaz=?", {open}), storedThere + "!");
    // The other's card follows at its list's refresh.
    there.ReloadOrderListKeepPosition();
    EXPECT_EQ(there.Order().Row().asString("prim"), storedThere + "!");
  }
}

VLS_INSTANTIATE_BACKEND_TEST(ControllerTest);
