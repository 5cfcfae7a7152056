// One user action on the order card of the running main window is one
// command: a bounded number of statements with one write of the order row,
// one notice of the current order, and its result on card, list and caption
// at once; a write that fails leaves the card as the database holds it. On
// SQLite and PostgreSQL.
#include "calc/ui/calccommandsui.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "orders/currentorder.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "platform/database.h"
#include "platform/ui/daypicker.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using vls::orders::ui::OrderListModel;
using vls::orders::ui::TOrderCard;
using vls::test::RunningMainWindow;

// What the database was asked while an action ran.
struct Statements {
  int all = 0;
  int orderWrites = 0;  // update zakaz ...
  int orderReads = 0;   // statements that read zakaz without writing it
  int orderLocks = 0;   // select ... for update: the server locks the row, nothing of it is read
  QStringList seen;

  void Count(const QString& sql) {
    const QString s = sql.simplified().toLower();
    if (s.startsWith(QLatin1String("begin")) || s.startsWith(QLatin1String("commit")) ||
        s.startsWith(QLatin1String("savepoint")) || s.startsWith(QLatin1String("release")))
      return;
    ++all;
    seen << s;
    static const QRegularExpression zakaz(QStringLiteral("\\bzakaz\\b"));
    if (s.startsWith(QLatin1String("update zakaz ")))
      ++orderWrites;
    else if (s.startsWith(QLatin1String("select id_zakaz from zakaz ")) && s.endsWith(QLatin1String(" for update")))
      ++orderLocks;
    else if (s.startsWith(QLatin1String("select")) && zakaz.match(s).hasMatch())
      ++orderReads;
  }
};

class OneActionInMainWindow : public ::testing::TestWithParam<vls::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == vls::Backend::Postgres) {
      VLS_REQUIRE_PG_SERVER();
      pg = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
      run.UseServerDatabase(pg->params());
    }
    ASSERT_TRUE(run.Start({vls::calc::ui::RegisterCalcTab, vls::calc::ui::RegisterCalcCommands}))
        << run.prompt.texts().join(u'|').toStdString();
    // A client with a number counter of its own, and a corner work priced at 150.
    run.db().exec(
        "insert into client(id_client,id_server,status,typeclient,nik,name,numzak) "
        "values(41,41,0,0,'Петров','Петров',7)");
    run.db().exec(
        "insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(30,4,0,'Угол','1',150)");
    order =
        run.InsertOrder({.number = 3, .more = {{"dang", 6}, {"id_garpun", 3}, {"ndogovor", QStringLiteral("Д-1")}}});
    ASSERT_TRUE(run.RefreshOrders(order));
    card = run.orders()->CardWidget();
    ASSERT_NE(card, nullptr);
    current = run.window.parts().currentOrder;
    ASSERT_NE(current, nullptr);
    OpenClientList();
    // The calculation page as the user has it after a first look.
    ASSERT_NE(vls::calc::ui::FilledCalcTab(run.window.parts().main, &run.window), nullptr);
    QCoreApplication::processEvents();
  }

  // Runs `act`, counting the statements and the current order's notices.
  Statements Measure(const std::function<void()>& act) {
    Statements st;
    notices = 0;
    const QMetaObject::Connection seen =
        QObject::connect(current, &vls::orders::CurrentOrder::changed, [this] { ++notices; });
    run.db().setStatementObserver([&st](const QString& sql, const QVariantList&) { st.Count(sql); });
    act();
    run.db().setStatementObserver({});
    // What waits for the next turn of the event loop belongs to the action too.
    QCoreApplication::processEvents();
    QObject::disconnect(seen);
    return st;
  }

  // The client list is read at the box's first use, before the choice.
  void OpenClientList() {
    card->ComboBoxClient->showPopup();
    card->ComboBoxClient->hidePopup();
  }

  void ChooseClient(const QString& nik) {
    QComboBox* box = card->ComboBoxClient;
    const int index = box->findText(nik);
    ASSERT_GE(index, 0) << nik.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  void Calculate() {
    auto* calculate = run.window.findChild<QToolButton*>(QStringLiteral("ToolButton5"));
    ASSERT_NE(calculate, nullptr);
    calculate->click();
  }

  vls::calc::ui::CalcTab* CalcTab() { return vls::calc::ui::FindCalcTab(&run.window); }

  // The current order's row in the order list, as shown.
  QString ListCell(int column) {
    const int row = run.orders()->Controller().CurrentRow();
    return run.orders()->Model()->index(row, column).data().toString();
  }

  QVariant Stored(const char* column) {
    return run.db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1String(column)), {order});
  }

  std::unique_ptr<vls::test::PgTestDatabase> pg;
  RunningMainWindow run;
  qint64 order = 0;
  TOrderCard* card = nullptr;
  vls::orders::CurrentOrder* current = nullptr;
  int notices = 0;
};

TEST_P(OneActionInMainWindow, EachActionIsOneCommandWithOneRefresh) {
  const struct {
    const char* action;
    std::function<void()> act;
    int statements;   // at most
    int orderWrites;  // exactly
    int orderReads;   // at most
    int orderLocks;   // at most (PostgreSQL only)
  } cases[] = {
      {"choosing a client", [&] { ChooseClient(QStringLiteral("Петров")); }, 7, 1, 2, 0},
      {"a key typed into the contract number", [&] { vls::test::Type(card->EditContractNumber, "7"); }, 3, 1, 2, 0},
      // The engine works from the row the current order holds, which takes
      // the totals as computed: the one read is the list row's refresh. The
      // server locks the row while the positions are numbered anew.
      {"Рассчитать reads the order row at most once", [&] { Calculate(); }, 24, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    card->EditContractNumber->setFocus();
    card->EditContractNumber->end(false);
    const Statements st = Measure(c.act);
    EXPECT_LE(st.all, c.statements) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(st.orderWrites, c.orderWrites) << st.seen.join(u'\n').toStdString();
    EXPECT_LE(st.orderReads, c.orderReads) << st.seen.join(u'\n').toStdString();
    EXPECT_LE(st.orderLocks, c.orderLocks) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(notices, 1) << "one refresh of list, card and caption";
    EXPECT_TRUE(run.prompt.texts().isEmpty()) << run.prompt.texts().join(u'|').toStdString();
  }
}

TEST_P(OneActionInMainWindow, TheResultShowsAtOnceOnCardListAndCaption) {
  const struct {
    const char* action;
    std::function<void()> act;
    std::function<void()> check;
  } cases[] = {
      {"choosing a client", [&] { ChooseClient(QStringLiteral("Петров")); },
       [&] {
         // The client's counter gave the order its next number.
         EXPECT_EQ(card->ComboBoxClient->currentText(), "Петров");
         EXPECT_EQ(ListCell(OrderListModel::ColNik), "Петров");
         EXPECT_EQ(ListCell(OrderListModel::ColNumber), Stored("numzaks").toString());
         EXPECT_EQ(card->EditNumber->text(), Stored("numzaks").toString());
         EXPECT_TRUE(card->LabelClientNumber->text().contains("Петров"))
             << card->LabelClientNumber->text().toStdString();
         EXPECT_TRUE(card->LabelClientNumber->text().endsWith(":" + Stored("numzaks").toString()))
             << card->LabelClientNumber->text().toStdString();
       }},
      // Nothing to write: an inner transaction left open failed the action
      // and told a change lost.
      {"the same client chosen again", [&] { ChooseClient(QStringLiteral("Петров")); },
       [&] {
         EXPECT_EQ(card->ComboBoxClient->currentText(), "Петров");
         EXPECT_EQ(Stored("id_client").toInt(), 41);
       }},
      {"a number typed",
       [&] {
         card->EditNumber->setFocus();
         card->EditNumber->selectAll();
         vls::test::Type(card->EditNumber, "512");
       },
       [&] {
         EXPECT_EQ(Stored("numzaks").toString(), "512");
         EXPECT_EQ(card->EditNumber->text(), "512");
         EXPECT_EQ(ListCell(OrderListModel::ColNumber), "512");
         EXPECT_TRUE(card->LabelClientNumber->text().endsWith(":512")) << card->LabelClientNumber->text().toStdString();
       }},
      {"Рассчитать", [&] { Calculate(); },
       [&] {
         EXPECT_DOUBLE_EQ(Stored("allprice").toDouble(), 300);
         EXPECT_EQ(card->EditAmount->text(), "300");
         // The order held takes the totals stored, not figures of its own.
         EXPECT_DOUBLE_EQ(current->Row().asDouble(QStringLiteral("allprice")), 300);
         EXPECT_DOUBLE_EQ(current->Row().asDouble(QStringLiteral("lisp")), Stored("lisp").toDouble());
         EXPECT_DOUBLE_EQ(current->Row().asDouble(QStringLiteral("Lprezerv")), Stored("Lprezerv").toDouble());
         const QLabel* total = CalcTab()->SummaryLabels.value(QStringLiteral("LabelItogo"));
         ASSERT_NE(total, nullptr);
         EXPECT_TRUE(total->text().contains(QRegularExpression(QStringLiteral("=300[.,]00"))))
             << total->text().toStdString();
       }},
      {"a plan date chosen, then none stored",
       [&] {
         EXPECT_FALSE(vls::ui::ShownDay(card->DatePlan).isValid()) << "no plan date: the picker shows none";
         EXPECT_TRUE(card->EditPlanDate->text().isEmpty());
         card->DatePlan->setDate(QDate(2027, 1, 14));
       },
       [&] {
         EXPECT_EQ(card->EditPlanDate->text().left(10), "14.01.2027");
         EXPECT_EQ(card->DatePlan->date(), QDate(2027, 1, 14));
         // Another workstation clears the plan; the list's refresh shows none again.
         run.db().exec("update zakaz set dateplan=null where id_zakaz=?", {order});
         run.RefreshOrders();
         EXPECT_FALSE(vls::ui::ShownDay(card->DatePlan).isValid()) << card->DatePlan->text().toStdString();
         EXPECT_TRUE(card->DatePlan->text().trimmed().isEmpty()) << card->DatePlan->text().toStdString();
         EXPECT_TRUE(card->EditPlanDate->text().isEmpty());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    c.act();
    c.check();
    EXPECT_TRUE(run.prompt.texts().isEmpty()) << run.prompt.texts().join(u'|').toStdString();
  }
}

// A write the database refuses leaves the card showing what it holds, and
// the user is told which change was lost.
TEST_P(OneActionInMainWindow, AFailedWriteShowsTheStoredRowAndIsTold) {
  ASSERT_EQ(card->EditContractNumber->text(), "Д-1");
  run.db().exec("alter table zakaz rename column ndogovor to ndogovor_away");
  card->EditContractNumber->setFocus();
  card->EditContractNumber->end(false);
  vls::test::Type(card->EditContractNumber, "9");
  run.db().exec("alter table zakaz rename column ndogovor_away to ndogovor");
  EXPECT_EQ(card->EditContractNumber->text(), "Д-1");
  EXPECT_EQ(Stored("ndogovor").toString(), "Д-1");
  ASSERT_EQ(run.prompt.asked().size(), 1) << run.prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(run.prompt.asked()[0].kind, vls::ScriptedPrompt::Kind::Error);
  // The next key reaches the database again.
  vls::test::Type(card->EditContractNumber, "5");
  EXPECT_EQ(Stored("ndogovor").toString(), "Д-15");
  EXPECT_EQ(card->EditContractNumber->text(), "Д-15");
}

VLS_INSTANTIATE_BACKEND_TEST(OneActionInMainWindow);

}  // namespace
