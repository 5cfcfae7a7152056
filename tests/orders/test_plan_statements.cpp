// The plan windows' statements on SQLite and PostgreSQL: one set of orders
// over two months gives every page's rows and summary lines exactly, in the
// installation plan and in the production plan.

#include "orders/cardwrites.h"
#include "orders/neworder.h"
#include "orders/ordernumbercounters.h"
#include "orders/orderstatus.h"
#include "orders/store/pendingstatus.h"
#include "orders/planning/planconfig.h"
#include "orders/planning/planstore.h"
#include "orders/planning/plansummaries.h"
#include "platform/daynumber.h"
#include "tests/orders/ordertestutil.h"
#include "tests/orders/plantesttexts.h"
#include "platform/prompt.h"

#include <gtest/gtest.h>

using namespace vls::orders::planning;

namespace {

QDateTime At(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

using plantest::Texts;

class PlanStoreTest : public orderstest::OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db().exec("insert into faktura(id_server,name,status) values(1,'Ткань',0)");
    db().exec("insert into mcolor(id_server,name,status) values(1,'Белый',0)");
    // The production plan, around Monday 11 March 2024.
    Order({{"nik", "Иванов"},
           {"numzak", 101},
           {"numzaks", "A101"},
           {"nsatzak", 2},
           {"susad", 10.5},
           {"sopl", 11},
           {"dateplan", At(2024, 3, 11, 10)},
           {"id_faktura", 1},
           {"id_color", 1},
           {"prim", "срочно"}});
    // Made on its plan day at 18:00, its texture missing from the catalogue.
    Order({{"nik", "Петров"},
           {"numzak", 102},
           {"dvers", "2"},
           {"nsatzak", 3},
           {"susad", 12.25},
           {"sopl", 12.3},
           {"dateplan", At(2024, 3, 11, 9)},
           {"dateizg", At(2024, 3, 11, 18)},
           {"id_faktura", 99},
           {"id_color", 1},
           {"zakdate", At(2024, 3, 1)}});
    // Made the day after, defective.
    Order({{"nik", "Сидоров"},
           {"numzak", 103},
           {"nsatzak", 5},
           {"susad", 5},
           {"sopl", 5},
           {"dateplan", At(2024, 3, 11, 12)},
           {"dateizg", At(2024, 3, 12, 8)},
           {"flbrak", 1},
           {"prim", "трещина"},
           {"zakdate", At(2024, 3, 4)}});
    // Defective but only just taken in: not listed, still a defect of the day.
    Order({{"nik", "Новый"},
           {"numzak", 104},
           {"nsatzak", 1},
           {"susad", 50},
           {"dateplan", At(2024, 3, 11, 13)},
           {"flbrak", 1}});
    // Shipped before its plan day without a manufacture date.
    Order({{"nik", "Орлов"},
           {"numzak", 105},
           {"nsatzak", 4},
           {"susad", 3},
           {"sopl", 3},
           {"dateplan", At(2024, 3, 11, 15)},
           {"dateotgr", At(2024, 3, 10)},
           {"zakdate", At(2024, 3, 3)}});
    // In production, no dates.
    Order({{"nik", "Белов"},
           {"numzak", 106},
           {"nsatzak", 3},
           {"susad", 4.27},
           {"sopl", 4},
           {"dateplan", At(2024, 3, 11, 16)},
           {"zakdate", At(2024, 3, 5)}});
    // The afternoon before the period, and late on its last day.
    Order({{"nik", "Ранний"}, {"numzak", 107}, {"nsatzak", 2}, {"susad", 7}, {"dateplan", At(2024, 3, 10, 14)}});
    Order({{"nik", "Поздний"},
           {"numzak", 108},
           {"nsatzak", 3},
           {"susad", 2},
           {"sopl", 2},
           {"dateplan", At(2024, 3, 17, 23)}});
    // Not live: deleted, a joined part, a multi-texture parent.
    Order({{"numzak", 109}, {"status", 1}, {"nsatzak", 3}, {"susad", 9}, {"dateplan", At(2024, 3, 11, 11)}});
    Order({{"numzak", 110}, {"spayk", 1}, {"nsatzak", 3}, {"susad", 9}, {"dateplan", At(2024, 3, 11, 11)}});
    Order({{"numzak", 111}, {"fmultfakt", 1}, {"nsatzak", 3}, {"susad", 9}, {"dateplan", At(2024, 3, 11, 11)}});
    // Manufacture dates over the years for the actual load.
    Order({{"numzak", 120}, {"nsatzak", 4}, {"susad", 5.15}, {"sopl", 5}, {"dateizg", At(2023, 2, 1, 10)}});
    Order({{"numzak", 121}, {"nsatzak", 5}, {"susad", 7.15}, {"sopl", 7}, {"dateizg", At(2024, 1, 2)}});
    Order({{"numzak", 122}, {"nsatzak", 4}, {"susad", 1}, {"sopl", 1}, {"dateizg", At(2024, 2, 1, 12)}});
    Order({{"numzak", 123}, {"nsatzak", 2}, {"susad", 1}, {"sopl", 1}, {"dateizg", At(2024, 2, 1, 12)}});
    Order({{"numzak", 124}, {"nsatzak", 4}, {"susad", 2}, {"sopl", 2}, {"dateizg", At(2024, 5, 3)}});
    Order({{"numzak", 125}, {"nsatzak", 5}, {"susad", 3}, {"sopl", 3}, {"dateizg", At(2024, 5, 28, 9)}});
    // The installation plan, around Monday 8 April 2024 (no production status matters).
    Order({{"nik", "Монтаж"},
           {"numzak", 201},
           {"numzaks", "M201"},
           {"susad", 10.4},
           {"sopl", 10.4},
           {"datedost", At(2024, 4, 8, 10)},
           {"dateotgr", At(2024, 4, 8, 15)},
           {"id_faktura", 1},
           {"id_color", 1},
           {"dost", "Доставка"},
           {"zakulica", "Мира 1"}});
    Order({{"nik", "Монтаж"},
           {"numzak", 202},
           {"numzaks", "M202"},
           {"dvers", "1"},
           {"susad", 10.4},
           {"sopl", 10},
           {"datedost", At(2024, 4, 8)},
           {"flbrak", 1}});
    Order({{"nik", "Монтаж"},
           {"numzak", 203},
           {"numzaks", "M203"},
           {"datedost", At(2024, 4, 7, 23)},
           {"dateotgr", At(2024, 4, 8)}});
    Order({{"nik", "Монтаж"},
           {"numzak", 204},
           {"numzaks", "M204"},
           {"susad", 10.4},
           {"sopl", 10},
           {"datedost", At(2024, 4, 9)},
           {"dateotgr", At(2024, 4, 9)}});
  }

  void Order(QMap<QString, QVariant> columns) {
    if (!columns.contains("fmultfakt")) columns["fmultfakt"] = 0;
    AddOrder(columns);
  }

  QStringList Keys(const QList<LoadRow>& rows) {
    QStringList out;
    for (const LoadRow& r : rows) out << r.key;
    return out;
  }
};

TEST_P(PlanStoreTest, ProductionDayListAndItsSummaries) {
  PlanStore plan(db(), ProductionPlan());
  const DayList day = plan.Day(QDate(2024, 3, 11));
  QStringList numbers, textures, states, notes;
  for (const PlanOrder& o : day.orders) {
    numbers << OrderNumber(ProductionPlan(), o);
    textures << o.texture + "/" + o.colour;
    states << StateText(ProductionPlan(), o, day.day, Texts());
    notes << NoteText(o, Texts());
  }
  // By plan time; the order without a catalogue texture is listed as it is counted.
  EXPECT_EQ(numbers, QStringList({"Петров-102-2", "Иванов-101", "Сидоров-103", "Орлов-105", "Белов-106"}));
  EXPECT_EQ(textures, QStringList({"/Белый", "Ткань/Белый", "/", "/", "/"}));
  EXPECT_EQ(notes, QStringList({"", "срочно", "БРАК", "", ""}));
  EXPECT_EQ(states[1], Text("select statuszak from statuszak where id_statzak=2"));
  EXPECT_EQ(day.defects, 2);
  EXPECT_EQ(DaySummary(ProductionPlan(), day, false, Texts()),
            "5 заказов (1 - обработаны,  3 - отправлены в пр-во,изготовлены, 1 - отгружены,2 - брак). "
            "Всего 35.0 (к оплате 35.3) м2");

  const DayList analysis = plan.Day(QDate(2024, 3, 11), true);
  QStringList latestFirst;
  for (const PlanOrder& o : analysis.orders) latestFirst << QString::number(o.numzak);
  EXPECT_EQ(latestFirst, QStringList({"106", "103", "105", "102"}));
  EXPECT_EQ(DaySummary(ProductionPlan(), analysis, true, Texts()),
            "4 заказа (3 - отправлены в пр-во,изготовлены, 1 - отгружены,2 - брак). Всего 24.5 (к оплате 24.3) м2");

  const DayList empty = plan.Day(QDate(2024, 3, 20));
  EXPECT_TRUE(empty.orders.isEmpty());
  EXPECT_EQ(DaySummary(ProductionPlan(), empty, false, Texts()),
            "0 заказов (0 - обработаны,  0 - отправлены в пр-во,изготовлены, 0 - отгружены,0 - брак). "
            "Всего 0.0 (к оплате 0.0) м2");
}

TEST_P(PlanStoreTest, ProductionLoadAndExecution) {
  PlanStore plan(db(), ProductionPlan());
  // 14:00 the day before the period: neither listed nor counted; 23:00 on the last day: both.
  const QList<LoadRow> planned = plan.PlannedLoad(QDate(2024, 3, 11), QDate(2024, 3, 17));
  EXPECT_EQ(Keys(planned), QStringList({"11.03.2024", "17.03.2024"}));
  ASSERT_EQ(planned.size(), 2);
  EXPECT_EQ(planned[0].count, 5);
  EXPECT_EQ(planned[0].day, vls::toDayNumber(QDate(2024, 3, 11)));
  EXPECT_EQ(PlannedLoadSummary(ProductionPlan(), planned, Texts()),
            "6 заказов (4 - обработаны, 2 - изготовлены или в пр-ве). Всего 37.0 (к оплате 37.3) м2");

  // Day mode orders by date, not by text; status 2 is not made yet.
  const QList<LoadRow> days = plan.ActualLoad(QDate(2023, 1, 1), QDate(2024, 2, 29), false);
  EXPECT_EQ(Keys(days), QStringList({"01.02.2023", "02.01.2024", "01.02.2024"}));
  ASSERT_EQ(days.size(), 3);
  EXPECT_EQ(days[2].count, 1);
  EXPECT_EQ(ActualLoadSummary(ProductionPlan(), plan.ActualLoad(QDate(2023, 1, 1), QDate(2024, 1, 31), false), Texts()),
            "2 заказа (1 - изготовлены, 1 - отгружены). Всего 12.3 (к оплате 12.0) м2");

  const QList<LoadRow> may = plan.ActualLoad(QDate(2024, 5, 1), QDate(2024, 5, 31), true);
  ASSERT_EQ(may.size(), 1);
  EXPECT_EQ(may[0].key, "05.2024");
  EXPECT_EQ(may[0].day, vls::toDayNumber(QDate(2024, 5, 1)));
  EXPECT_EQ(may[0].count, 2);
  // A month row counts every order made in its calendar month, also where the
  // period starts or ends inside it, and the summary adds the rows; a month
  // with no order made in the period has no row (status 2 is not made yet).
  struct MonthCase {
    QDate first, last;
    QStringList keys;
    int count;
    const char* summary;
  };
  const MonthCase months[] = {
      {QDate(2024, 5, 10),
       QDate(2024, 6, 30),
       {"05.2024"},
       2,
       "2 заказа (1 - изготовлены, 1 - отгружены). Всего 5.0 (к оплате 5.0) м2"},
      {QDate(2024, 4, 1),
       QDate(2024, 5, 3),
       {"05.2024"},
       2,
       "2 заказа (1 - изготовлены, 1 - отгружены). Всего 5.0 (к оплате 5.0) м2"},
      {QDate(2024, 1, 2),
       QDate(2024, 2, 1),
       {"01.2024", "02.2024"},
       1,
       "2 заказа (1 - изготовлены, 1 - отгружены). Всего 8.2 (к оплате 8.0) м2"},
      {QDate(2024, 5, 4),
       QDate(2024, 5, 27),
       {},
       0,
       "0 заказов (0 - изготовлены, 0 - отгружены). Всего 0.0 (к оплате 0.0) м2"},
  };
  for (const MonthCase& m : months) {
    SCOPED_TRACE(m.first.toString(Qt::ISODate).toStdString());
    const QList<LoadRow> rows = plan.ActualLoad(m.first, m.last, true);
    EXPECT_EQ(Keys(rows), m.keys);
    if (!rows.isEmpty()) {
      EXPECT_EQ(rows[0].count, m.count);
    }
    EXPECT_EQ(ActualLoadSummary(ProductionPlan(), rows, Texts()), QString::fromUtf8(m.summary));
  }
  // Over more than ten years of months the rows still come once each, in
  // date order across the years.
  EXPECT_EQ(Keys(plan.ActualLoad(QDate(2013, 6, 15), QDate(2024, 12, 31), true)),
            QStringList({"02.2023", "01.2024", "02.2024", "03.2024", "05.2024"}));
  EXPECT_EQ(ActualLoadSummary(ProductionPlan(), plan.ActualLoad(QDate(2024, 6, 1), QDate(2024, 5, 1), true), Texts()),
            "0 заказов (0 - изготовлены, 0 - отгружены). Всего 0.0 (к оплате 0.0) м2");

  // Made on the day at 18:00 and shipped before it count; made the day after
  // and status 3 without dates count as planned only.
  const QList<ExecutionRow> execution = plan.Execution(QDate(2024, 3, 11), QDate(2024, 3, 17));
  ASSERT_EQ(execution.size(), 2);
  EXPECT_EQ(execution[0].key, "11.03.2024");
  EXPECT_EQ(execution[0].planned, 4);
  EXPECT_EQ(execution[0].done, 2);
  EXPECT_NEAR(execution[0].area, 24.52, 1e-9);
  EXPECT_NEAR(execution[0].doneArea, 15.25, 1e-9);
  EXPECT_EQ(execution[1].planned, 1);
  EXPECT_EQ(execution[1].done, 0);
}

TEST_P(PlanStoreTest, InstallationPages) {
  PlanStore plan(db(), MountingPlan());
  const DayList day = plan.Day(QDate(2024, 4, 8));
  QStringList numbers, states, notes;
  for (const PlanOrder& o : day.orders) {
    numbers << OrderNumber(MountingPlan(), o);
    states << StateText(MountingPlan(), o, day.day, Texts());
    notes << NoteText(o, Texts());
  }
  // 23:00 the day before is not a row of the day; installed at 15:00 shows
  // "плановый" while the summary counts it installed.
  EXPECT_EQ(numbers, QStringList({"Монтаж-M202-1", "Монтаж-M201"}));
  EXPECT_EQ(states, QStringList({"плановый", "плановый"}));
  EXPECT_EQ(notes, QStringList({"БРАК", ""}));
  EXPECT_EQ(DaySummary(MountingPlan(), day, false, Texts()),
            "Запланировано: 2 заказа (установлено: 2). Всего 20.8 (к оплате 20.4) м2");
  // Installed on the day's midnight itself: "установлен".
  const DayList next = plan.Day(QDate(2024, 4, 9));
  ASSERT_EQ(next.orders.size(), 1);
  EXPECT_EQ(StateText(MountingPlan(), next.orders[0], next.day, Texts()), "установлен");
  EXPECT_EQ(DaySummary(MountingPlan(), plan.Day(QDate(2024, 4, 20)), false, Texts()),
            "Запланировано: 0 заказов (установлено: 0). Всего 0.0 (к оплате 0.0) м2");

  const QList<LoadRow> planned = plan.PlannedLoad(QDate(2024, 4, 8), QDate(2024, 4, 9));
  EXPECT_EQ(Keys(planned), QStringList({"08.04.2024", "09.04.2024"}));
  EXPECT_EQ(PlannedLoadSummary(MountingPlan(), planned, Texts()),
            "Запланировано: 3 заказа. Всего 31.2 (к оплате 30.4) м2");

  // Each row's areas are rounded before they are added: two rows of 10.4 give 20.0.
  const QList<LoadRow> actual = plan.ActualLoad(QDate(2024, 4, 1), QDate(2024, 4, 30), false);
  EXPECT_EQ(Keys(actual), QStringList({"08.04.2024", "09.04.2024"}));
  EXPECT_EQ(ActualLoadSummary(MountingPlan(), actual, Texts()), "Установлено: 3 заказа. Всего 20.0 (к оплате 20.0) м2");
  // A month row counts its whole calendar month, wherever the period starts
  // or ends; a month without an installation in the period has no row.
  struct MonthCase {
    QDate first, last;
    QStringList keys;
    int count;
  };
  const MonthCase months[] = {
      {QDate(2024, 4, 1), QDate(2024, 4, 30), {"04.2024"}, 3},
      {QDate(2024, 4, 9), QDate(2024, 5, 15), {"04.2024"}, 3},
      {QDate(2024, 3, 20), QDate(2024, 4, 8), {"04.2024"}, 3},
      {QDate(2024, 4, 1), QDate(2024, 4, 7), {}, 0},
  };
  for (const MonthCase& m : months) {
    const QList<LoadRow> rows = plan.ActualLoad(m.first, m.last, true);
    EXPECT_EQ(Keys(rows), m.keys) << m.first.toString().toStdString();
    if (!rows.isEmpty()) {
      EXPECT_EQ(rows[0].count, m.count) << m.first.toString().toStdString();
    }
  }

  const QList<ExecutionRow> execution = plan.Execution(QDate(2024, 4, 7), QDate(2024, 4, 9));
  ASSERT_EQ(execution.size(), 3);
  EXPECT_EQ(execution[0].done, 0);  // installed at midnight after its plan day
  EXPECT_EQ(execution[1].planned, 2);
  EXPECT_EQ(execution[1].done, 1);
  EXPECT_NEAR(execution[1].Undone(), 10.4, 1e-9);
  EXPECT_EQ(execution[2].done, 1);
  EXPECT_EQ(execution[2].Undone(), 0);
}

VLS_INSTANTIATE_BACKEND_TEST(PlanStoreTest);

// Orders as the program writes them: made by the new-order command, planned
// with the card's day and time, moved along the production steps at the
// moments the clock gives (with seconds, at midnight, just before it). Each
// lands on the day its stored date falls on, in every page.
class PlanRoundTripTest : public orderstest::OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db().exec("insert into movusers(id_man,name,status) values(12,'Мастер',0)");
    vls::orders::OrderNumberCounters(db()).Take(vls::orders::SdparamCounter::ProductionNumber);
    settings.type_k = 0;
    settings.nikdealer = "D";
    client = AddClient({{"name", "Клиент"}, {"numzak", 1}});
  }
  int NewOrder(double area) {
    vls::orders::NewOrderRequest r;
    r.page = vls::orders::NewOrderRequest::Page::FromBase;
    vls::RowSet rows = db().query("select * from client where id_client=?", {client});
    r.chosenClient = vls::orders::ClientRecord::FromRow(rows);
    const int id = vls::orders::CreateNewOrder(*ctx, r).orderId;
    // The cutting tab stores the areas.
    db().exec("update zakaz set susad=?, sopl=? where id_zakaz=?", {area, area, id});
    return id;
  }
  // The card's plan day and its time list ("" the empty item).
  void Plan(int id, const QDate& day, const QString& time) {
    vls::orders::SetPlanDate(*ctx, id, vls::orders::PlanColumn::Workshop, day, time, true);
  }
  // The production step at the clock's moment.
  void Step(int id, int target, const QDateTime& at) {
    clock = at;
    vls::ScriptedPrompt prompt;
    vls::orders::OrderStatusStep step(*ctx, prompt);
    vls::RowSet row = db().query("select " + vls::orders::PendingStatusColumns + " from zakaz where id_zakaz=?", {id});
    step.PendingStatusList << vls::orders::PendingStatusEntry(row, target);
    step.SetOrderStatus();
    step.ApplyOrderStatusDialog();
  }
  // The time list's item of the stored plan date, as the card selects it.
  QString StoredPlanTime(int id) {
    const QTime t = vls::fromDayNumber(OrderValue(id, "dateplan").toDouble()).time();
    return t.toString("hh:mm");
  }
  QList<int> Numbers(const DayList& list) {
    QList<int> out;
    for (const PlanOrder& o : list.orders) out << o.numzak;
    return out;
  }
  int client = 0;
};

TEST_P(PlanRoundTripTest, ProgramWrittenDatesLandOnTheirDay) {
  const QDate d(2024, 6, 10);  // a Monday
  clock = QDateTime(d.addDays(-3), QTime(9, 0));
  const int early = NewOrder(10);  // made just before midnight of its plan day
  clock = clock.addSecs(65);
  const int late = NewOrder(20);   // made at the midnight after it, taken in later
  const int moved = NewOrder(40);  // moved to another day, its time kept
  const int unplanned = NewOrder(80);
  Plan(early, d, "");  // the empty item: 18:00
  Plan(late, d, "06:00");
  Plan(moved, d, "08:30");
  for (int id : {early, late, moved, unplanned}) Step(id, 3, QDateTime(d.addDays(-1), QTime(14, 37, 5)));
  Step(early, 4, QDateTime(d, QTime(23, 59, 59)));
  Step(late, 4, QDateTime(d.addDays(1), QTime(0, 0)));
  Step(unplanned, 4, QDateTime(d, QTime(12, 0)));
  // The card shows the stored time in its list and moves the order with it.
  ASSERT_EQ(StoredPlanTime(moved), "08:30");
  clock = QDateTime(d.addDays(-1), QTime(10, 0));
  Plan(moved, d.addDays(2), StoredPlanTime(moved));
  EXPECT_DOUBLE_EQ(OrderValue(moved, "dateplan").toDouble(), vls::toDayNumber(QDateTime(d.addDays(2), QTime(8, 30))));
  const int n = OrderValue(early, "numzak").toInt();
  const int nLate = OrderValue(late, "numzak").toInt(), nMoved = OrderValue(moved, "numzak").toInt();

  PlanStore plan(db(), ProductionPlan());
  // The day lists: by plan time on the plan day, the moved order on its new day only.
  EXPECT_EQ(Numbers(plan.Day(d)), (QList<int>{nLate, n}));
  EXPECT_TRUE(plan.Day(d.addDays(1)).orders.isEmpty());
  const DayList movedDay = plan.Day(d.addDays(2));
  ASSERT_EQ(Numbers(movedDay), (QList<int>{nMoved}));
  EXPECT_EQ(DateText(movedDay.orders[0].planDate, true), d.addDays(2).toString("dd.MM.yyyy") + " 08:30");
  EXPECT_EQ(DateText(movedDay.orders[0].dateproiz), d.addDays(-1).toString("dd.MM.yyyy"));
  // The day analysis: the order taken in last first.
  EXPECT_EQ(Numbers(plan.Day(d, true)), (QList<int>{nLate, n}));

  // The planned load: one bar per plan day, the moved order on its new day.
  const QList<LoadRow> planned = plan.PlannedLoad(d.addDays(-1), d.addDays(3));
  ASSERT_EQ(planned.size(), 2);
  EXPECT_EQ(planned[0].key, d.toString("dd.MM.yyyy"));
  EXPECT_EQ(planned[0].count, 2);
  EXPECT_DOUBLE_EQ(planned[0].area, 30);
  EXPECT_EQ(planned[1].key, d.addDays(2).toString("dd.MM.yyyy"));
  EXPECT_DOUBLE_EQ(planned[1].area, 40);

  // The actual load: made at 23:59:59 counts on its day, at midnight on the next.
  const QList<LoadRow> actual = plan.ActualLoad(d, d.addDays(1), false);
  ASSERT_EQ(actual.size(), 2);
  EXPECT_EQ(actual[0].key, d.toString("dd.MM.yyyy"));
  EXPECT_EQ(actual[0].count, 2);
  EXPECT_DOUBLE_EQ(actual[0].area, 90);
  EXPECT_EQ(actual[1].key, d.addDays(1).toString("dd.MM.yyyy"));
  EXPECT_DOUBLE_EQ(actual[1].area, 20);

  // The execution: made by the end of the plan day, or not.
  const QList<ExecutionRow> execution = plan.Execution(d, d.addDays(2));
  ASSERT_EQ(execution.size(), 2);
  EXPECT_EQ(execution[0].planned, 2);
  EXPECT_EQ(execution[0].done, 1);
  EXPECT_DOUBLE_EQ(execution[0].doneArea, 10);
  EXPECT_EQ(execution[1].planned, 1);
  EXPECT_EQ(execution[1].done, 0);
}

VLS_INSTANTIATE_BACKEND_TEST(PlanRoundTripTest);

}  // namespace
