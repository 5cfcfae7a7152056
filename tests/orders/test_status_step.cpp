// The production status step on both backends: which steps are let through,
// what each writes, the production number, the maker, the stock check, and
// that no value of another order reaches the order.

#include "orders/ordernumbercounters.h"
#include "orders/orderstatus.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "tests/orders/ordertestutil.h"

#include <memory>
#include <optional>

using namespace vls::orders;
using orderstest::OrdersDbTest;

// The stock check answering with `lacking` for every order, its asks counted.
class FixedShortage final : public StatusStockCheck {
 public:
  explicit FixedShortage(std::optional<QString> lacking) : m_lacking(std::move(lacking)) {}
  std::optional<QString> AllocateStockBatches(int) override {
    ++asked;
    return m_lacking;
  }
  int asked = 0;

 private:
  std::optional<QString> m_lacking;
};

class StatusStepTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    step = std::make_unique<OrderStatusStep>(*ctx, prompt);
    db().exec("insert into movusers(id_man,name,status) values(12,'Мастер О''Нил',0)");
    db().exec("insert into movusers(id_man,name,status) values(30,'Сборщик',0)");
    OrderNumberCounters(db()).Take(SdparamCounter::ProductionNumber);  // the counter starts at 1 ...
    db().exec("update sdparam set zakcount=500");                      // ... and is 500 here
  }
  void Step(int orderId, int target) {
    step->PendingStatusList.clear();
    vls::RowSet row = db().query("select " + PendingStatusColumns + " from zakaz where id_zakaz=?", {orderId});
    step->PendingStatusList << PendingStatusEntry(row, target);
    step->SetOrderStatus();
    step->ApplyOrderStatusDialog();
  }
  vls::ScriptedPrompt prompt;
  std::unique_ptr<OrderStatusStep> step;
};

TEST_P(StatusStepTest, WhichStepsAreLetThrough) {
  struct Case {
    int from, target, expected;
  };
  const Case cases[] = {{1, 3, 3}, {2, 3, 3}, {3, 3, 3}, {4, 3, 4}, {5, 3, 5},
                        {1, 4, 4}, {3, 4, 4}, {5, 4, 4}, {4, 4, 4}, {2, 5, 2}};
  for (const Case& c : cases) {
    const int id = AddOrder({{"nsatzak", c.from}, {"canupdate", 0}});
    Step(id, c.target);
    EXPECT_EQ(OrderValue(id, "nsatzak").toInt(), c.expected) << c.from << "->" << c.target;
    const bool written = c.expected != c.from;
    EXPECT_EQ(OrderValue(id, "canupdate").toInt(), written ? 1 : 0) << c.from << "->" << c.target;
  }
  step->PendingStatusList.clear();
  EXPECT_FALSE(step->ApplyOrderStatusDialog());  // an empty list writes nothing
}

TEST_P(StatusStepTest, ToProductionTakesTheNextProductionNumber) {
  clock = QDateTime(QDate(2024, 5, 2), QTime(9, 15));
  const int fresh = AddOrder({{"nsatzak", 1}, {"nameizg", "старый"}, {"dateizg", 45000}});
  const int processed = AddOrder({{"nsatzak", 2}, {"dateobr", 45100}, {"idmanobr", 7}});
  Step(fresh, 3);
  Step(processed, 3);
  EXPECT_EQ(OrderValue(fresh, "proizvnum").toInt(), 500);
  EXPECT_EQ(OrderValue(processed, "proizvnum").toInt(), 501);
  EXPECT_EQ(Int("select zakcount from sdparam"), 502);
  EXPECT_EQ(OrderValue(fresh, "idmanobr").toInt(), 12);
  EXPECT_NEAR(OrderValue(fresh, "dateproiz").toDouble(), vls::toDayNumber(clock), 1e-6);
  EXPECT_TRUE(OrderValue(fresh, "nameizg").isNull());
  EXPECT_TRUE(OrderValue(fresh, "dateizg").isNull());
  EXPECT_EQ(OrderValue(processed, "idmanobr").toInt(), 7);  // processed before: kept
  EXPECT_DOUBLE_EQ(OrderValue(processed, "dateobr").toDouble(), 45100);
}

TEST_P(StatusStepTest, ManufacturedRecordsTheMaker) {
  const int shipped = AddOrder({{"nsatzak", 5}, {"nameotgr", "Водитель"}, {"dateotgr", 45200}});
  const int fresh = AddOrder({{"nsatzak", 1}, {"proizvnum", 9}});
  Step(shipped, 4);
  EXPECT_EQ(OrderValue(shipped, "id_manizg").toInt(), 12);
  EXPECT_EQ(OrderValue(shipped, "nameizg").toString(), "Мастер О'Нил");
  EXPECT_EQ(OrderValue(shipped, "nameotgr").toString(), "Водитель");  // shipping stays
  EXPECT_DOUBLE_EQ(OrderValue(shipped, "dateotgr").toDouble(), 45200);
  EXPECT_TRUE(OrderValue(shipped, "idmanobr").isNull());

  step->ScanMakerId = 30;  // a badge was scanned
  Step(fresh, 4);
  EXPECT_EQ(OrderValue(fresh, "id_manizg").toInt(), 30);
  EXPECT_EQ(OrderValue(fresh, "nameizg").toString(), "Сборщик");
  EXPECT_EQ(OrderValue(fresh, "idmanobr").toInt(), 12);
  EXPECT_EQ(OrderValue(fresh, "id_manproiz").toInt(), 12);
  EXPECT_EQ(OrderValue(fresh, "proizvnum").toInt(), 9);  // no production number on the jump
  EXPECT_FALSE(OrderValue(fresh, "dateproiz").isNull());

  step->ScanMakerId = 999;  // not a user: no name, the step is still written
  const int other = AddOrder({{"nsatzak", 3}});
  Step(other, 4);
  EXPECT_EQ(OrderValue(other, "nsatzak").toInt(), 4);
  EXPECT_TRUE(OrderValue(other, "nameizg").isNull());
}

// Regression guard: the step wrote the status dialog's fields, which still
// held another order's values or nothing, into every order it moved.
TEST_P(StatusStepTest, NoLeftoverValuesReachTheOrder) {
  const int id = AddOrder({{"nsatzak", 3},
                           {"id_manzamer", 4},
                           {"id_manmont", 5},
                           {"id_fabrik", 2},
                           {"dost", "монтаж"},
                           {"datedost", 45300.75},
                           {"namesost", "Бригада 1"},
                           {"statezak", 1}});
  Step(id, 4);
  EXPECT_EQ(OrderValue(id, "id_manzamer").toInt(), 4);
  EXPECT_EQ(OrderValue(id, "id_manmont").toInt(), 5);
  EXPECT_EQ(OrderValue(id, "id_fabrik").toInt(), 2);
  EXPECT_EQ(OrderValue(id, "dost").toString(), "монтаж");
  EXPECT_DOUBLE_EQ(OrderValue(id, "datedost").toDouble(), 45300.75);
  EXPECT_EQ(OrderValue(id, "namesost").toString(), "Бригада 1");
  EXPECT_EQ(OrderValue(id, "statezak").toInt(), 1);

  // A shown dialog writes what it holds, and only that.
  StatusDialogValues dialog;
  dialog.statezak = 2;
  dialog.dost = "самовывоз";
  dialog.deliveryDate = QDate(2024, 6, 1);
  dialog.deliveryTime = "08:30";
  const int other = AddOrder({{"nsatzak", 1}, {"id_manmont", 8}, {"canupdate", 0}});
  step->PendingStatusList.clear();
  vls::RowSet row = db().query("select " + PendingStatusColumns + " from zakaz where id_zakaz=?", {other});
  step->PendingStatusList << PendingStatusEntry(row, 3);
  step->SetOrderStatus();
  EXPECT_TRUE(step->ApplyOrderStatusDialog(&dialog));
  EXPECT_EQ(OrderValue(other, "statezak").toInt(), 2);
  EXPECT_EQ(OrderValue(other, "dost").toString(), "самовывоз");
  EXPECT_NEAR(OrderValue(other, "datedost").toDouble(), vls::toDayNumber(QDateTime(QDate(2024, 6, 1), QTime(8, 30))),
              1e-6);
  EXPECT_EQ(OrderValue(other, "id_manmont").toInt(), 8);
  EXPECT_EQ(OrderValue(other, "nsatzak").toInt(), 3);
}

TEST_P(StatusStepTest, StockCheckBeforeProduction) {
  settings.check_mater = 1;
  const auto shortage = std::make_shared<FixedShortage>(QStringLiteral("Фактура - Белый"));
  step->Hooks.stock = shortage;
  const int id = AddOrder({{"nsatzak", 1}});
  Step(id, 3);
  if (!isPostgres()) {
    // The local database keeps its mode's rule: no examination.
    EXPECT_EQ(shortage->asked, 0);
    EXPECT_EQ(OrderValue(id, "nsatzak").toInt(), 3);
    return;
  }
  EXPECT_EQ(OrderValue(id, "nsatzak").toInt(), 1);  // group 3 may not override
  EXPECT_TRUE(prompt.texts().last().endsWith("Перевод статуса невозможен!"));
  EXPECT_TRUE(OrderValue(id, "proizvnum").isNull());
  ctx->session.UserGroup = 16;
  prompt.answer(vls::PromptAnswer::No);
  Step(id, 3);
  EXPECT_EQ(OrderValue(id, "nsatzak").toInt(), 1);
  prompt.answer(vls::PromptAnswer::Yes);
  Step(id, 3);
  EXPECT_EQ(OrderValue(id, "nsatzak").toInt(), 3);
  EXPECT_TRUE(prompt.texts().last().contains("Фактура - Белый"));
  step->Hooks.stock = std::make_shared<FixedShortage>(std::nullopt);
  const int covered = AddOrder({{"nsatzak", 2}});
  const int asked = int(prompt.asked().size());
  Step(covered, 3);
  EXPECT_EQ(OrderValue(covered, "nsatzak").toInt(), 3);
  EXPECT_EQ(prompt.asked().size(), asked);  // covered: no message
}

// Only an order the step has just sent to production is exported: not one
// that was there already, nor one the stock check kept back.
TEST_P(StatusStepTest, ExportFollowsOnlyAWrittenStepToProduction) {
  settings.flag1c = 1;
  settings.FileSave1 = "/exports";
  QList<int> exported;
  step->Hooks.Export1COrder = [&](const QString& folder, const QString&, int id) {
    EXPECT_EQ(folder, "/exports");
    exported << id;
  };
  const int fresh = AddOrder({{"nsatzak", 1}, {"id_server", 71}});
  const int already = AddOrder({{"nsatzak", 3}, {"id_server", 72}});
  const int made = AddOrder({{"nsatzak", 4}, {"id_server", 73}});
  for (int id : {fresh, already, made}) Step(id, 3);
  EXPECT_EQ(exported, QList<int>{fresh});

  if (!isPostgres()) return;  // the local database does not check the stock
  settings.check_mater = 1;
  step->Hooks.stock = std::make_shared<FixedShortage>(QStringLiteral("Фактура"));
  const int kept = AddOrder({{"nsatzak", 2}, {"id_server", 74}});
  Step(kept, 3);
  EXPECT_EQ(OrderValue(kept, "nsatzak").toInt(), 2);
  EXPECT_EQ(exported, QList<int>{fresh});
}

// The export of an order sent to production runs once the step is stored,
// whichever way the step is made: the accounting, or any other workstation,
// finds the order in production, and no message of the export waits while
// the step holds the order's row.
TEST_P(StatusStepTest, ExportRunsOnceTheStepIsStored) {
  settings.flag1c = 1;
  std::unique_ptr<vls::Database> other = openAnother();
  struct Seen {
    int id;
    bool inTransaction;
    int elsewhere;  // nsatzak as another connection reads it
  };
  QList<Seen> seen;
  step->Hooks.Export1COrder = [&](const QString&, const QString&, int id) {
    int elsewhere = -1;
    try {
      elsewhere = other->scalar("select nsatzak from zakaz where id_zakaz=?", {id}).toInt();
    } catch (const vls::DatabaseError&) {
    }
    seen << Seen{id, db().inTransaction(), elsewhere};
  };
  const struct {
    const char* name;
    bool run;
  } ways[] = {{"status dialog", false}, {"one run", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    seen.clear();
    const int id = AddOrder({{"nsatzak", 2}, {"id_server", way.run ? 81 : 82}});
    if (way.run) {
      const vls::RowSet row = db().query("select " + PendingStatusColumns + " from zakaz where id_zakaz=?", {id});
      step->PendingStatusList = {PendingStatusEntry(row, 3)};
      step->Run();
    } else {
      Step(id, 3);
    }
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].id, id);
    EXPECT_FALSE(seen[0].inTransaction);
    EXPECT_EQ(seen[0].elsewhere, 3);
  }
}

TEST_P(StatusStepTest, ScannedOrderAndItsChildren) {
  const int order = AddOrder({{"id_server", 123}, {"nsatzak", 3}});
  const int child = AddOrder({{"id_server", 124}, {"parent", 123}, {"nsatzak", 1}});
  const int deleted = AddOrder({{"id_server", 555}, {"status", 1}, {"nsatzak", 1}});
  EXPECT_TRUE(step->SetStatusByScan(123, 4, 30));
  EXPECT_EQ(OrderValue(order, "nsatzak").toInt(), 4);
  EXPECT_EQ(OrderValue(order, "id_manizg").toInt(), 30);
  EXPECT_EQ(OrderValue(child, "nsatzak").toInt(), 1);  // children only with status_parent
  EXPECT_EQ(step->ScanMakerId, 0);                     // the maker serves one scan

  settings.status_parent = 1;
  db().exec("update zakaz set parent=123 where id_zakaz=?", {order});  // a row that is its own child
  EXPECT_TRUE(step->SetStatusByScan(123, 4, 12));
  EXPECT_EQ(step->PendingStatusList.size(), 2);  // listed once
  EXPECT_EQ(OrderValue(child, "nsatzak").toInt(), 4);
  EXPECT_FALSE(step->SetStatusByScan(555, 4, 12));  // not a live order
  EXPECT_EQ(OrderValue(deleted, "nsatzak").toInt(), 1);
  EXPECT_FALSE(step->SetStatusByScan(0, 4, 12));
}

// The step to production after printing keeps what the order holds, and a
// later scan of another order writes none of the printed order's values.
TEST_P(StatusStepTest, PrintedStepKeepsTheOrderAndScansStayApart) {
  const QMap<QString, QVariant> held{{"id_manzamer", 4},     {"namezamer", "Замерщик"}, {"id_manmont", 5},
                                     {"datedost", 45300.75}, {"dost", "доставка"},      {"statezak", 1}};
  QMap<QString, QVariant> printedColumns = held;
  printedColumns["nsatzak"] = 1;
  printedColumns["id_server"] = 601;
  const int printed = AddOrder(printedColumns);
  const int scanned = AddOrder({{"nsatzak", 3}, {"id_server", 602}});
  Step(printed, 3);
  EXPECT_EQ(OrderValue(printed, "nsatzak").toInt(), 3);
  for (auto it = held.begin(); it != held.end(); ++it)
    EXPECT_EQ(OrderValue(printed, it.key()).toString(), it.value().toString()) << it.key().toStdString();

  EXPECT_TRUE(step->SetStatusByScan(602, 4, 30));
  EXPECT_EQ(OrderValue(scanned, "nsatzak").toInt(), 4);
  for (const char* column : {"id_manzamer", "namezamer", "id_manmont", "datedost", "dost", "statezak"})
    EXPECT_TRUE(OrderValue(scanned, column).isNull() || OrderValue(scanned, column).toInt() == 0) << column;
  for (auto it = held.begin(); it != held.end(); ++it)
    EXPECT_EQ(OrderValue(printed, it.key()).toString(), it.value().toString()) << it.key().toStdString();
}

VLS_INSTANTIATE_BACKEND_TEST(StatusStepTest);
