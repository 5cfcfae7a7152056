// One user action on the order card of the running main window is one
// command: one transaction and no write outside it, a bounded number of
// statements with one write of the order row, one notice of the current
// order, and its result on card, list and caption at once; a write that
// fails leaves the card as the database holds it. On SQLite and PostgreSQL.
#include "calc/ui/calccommandsui.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "catalog/clientname.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/mountingpages.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registermounting.h"
#include "orders/cardfields.h"
#include "orders/ordernumbering.h"
#include "orders/currentorder.h"
#include "orders/ui/ordercard.h"
#include "orders/ordercopy.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/ui/daypicker.h"
#include "print/printjobs.h"
#include "print/sheetpainters.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "tests/editor/mountingroom.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/actionwatch.h"
#include "tests/support/dbtest.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "orders/textids.h"
#include "calc/textids.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

namespace card = vls::orders::card;
using vls::orders::ui::OrderListModel;
using vls::orders::ui::TOrderCard;
using vls::test::RunningMainWindow;

// Whether the user was told `times` things since the prompt's `told`th ask,
// the questions asked on the way (for want of a printer, say) aside.
::testing::AssertionResult ToldSince(const vls::ScriptedPrompt& prompt, qsizetype told, qsizetype times) {
  const QList<vls::ScriptedPrompt::Asked> asked = prompt.asked().mid(told);
  const qsizetype said = std::count_if(asked.begin(), asked.end(),
                                       [](const auto& a) { return a.kind != vls::ScriptedPrompt::Kind::Question; });
  if (said == times) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "told " << said << " times, not " << times << ": "
                                       << prompt.texts().mid(told).join(u'|').toStdString();
}

// What the database was asked while an action ran.
struct Statements {
  int all = 0;
  int orderWrites = 0;    // update zakaz ...
  int orderReads = 0;     // statements that read zakaz without writing it
  int orderLocks = 0;     // select ... for update: the server locks the row, nothing of it is read
  int transactions = 0;   // begin
  int writesOutside = 0;  // insert, update or delete outside a transaction
  bool open = false;
  QStringList seen;

  void Count(const QString& sql) {
    const QString s = sql.simplified().toLower();
    if (s.startsWith(QLatin1String("begin"))) {
      ++transactions;
      open = true;
    }
    if (s == QLatin1String("commit") || s == QLatin1String("rollback")) open = false;
    if (s.startsWith(QLatin1String("begin")) || s.startsWith(QLatin1String("commit")) ||
        s.startsWith(QLatin1String("savepoint")) || s.startsWith(QLatin1String("release")) ||
        s == QLatin1String("rollback"))
      return;
    ++all;
    seen << s;
    if (!open && (s.startsWith(QLatin1String("insert")) || s.startsWith(QLatin1String("update")) ||
                  s.startsWith(QLatin1String("delete"))))
      ++writesOutside;
    static const QRegularExpression zakaz(QStringLiteral("\\bzakaz\\b"));
    if (s.startsWith(QLatin1String("update zakaz ")))
      ++orderWrites;
    else if (s.startsWith(QLatin1String("select id_zakaz from zakaz ")) && s.endsWith(QLatin1String(" for update")))
      ++orderLocks;
    else if (s.startsWith(QLatin1String("select")) && zakaz.match(s).hasMatch())
      ++orderReads;
  }
};

// The real main window on the backend of the test's parameter: the
// PostgreSQL half on a fresh database of the test server.
class MainWindowOnBackend : public ::testing::TestWithParam<vls::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == vls::Backend::Postgres) {
      VLS_REQUIRE_PG_SERVER();
      pg = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
      run.UseServerDatabase(pg->params());
    }
  }
  // Whether a fixture's own set-up goes on after this one's.
  bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

  std::unique_ptr<vls::test::PgTestDatabase> pg;
  RunningMainWindow run;
};

class OneActionInMainWindow : public MainWindowOnBackend {
 protected:
  void SetUp() override {
    MainWindowOnBackend::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(run.Start({vls::calc::ui::RegisterCalcTab, vls::calc::ui::RegisterCalcCommands}))
        << run.prompt.texts().join(u'|').toStdString();
    // A client with a number counter of its own, and a corner work priced at 150.
    run.db().exec(
        "insert into client(id_client,id_server,status,typeclient,nik,name,numzak) "
        "values(41,41,0,0,'Петров','Петров',7)");
    run.db().exec(
        "insert into components(id_comp,typecomp,status,namecomp,numord,sprice) values(30,4,0,'Угол','1',150)");
    // The order as the program writes one: its date with the time of day.
    order = run.InsertOrder({.number = 3,
                             .date = 46385.5659,
                             .more = {{"dang", 6}, {"id_garpun", 3}, {"ndogovor", QStringLiteral("Д-1")}}});
    ASSERT_TRUE(run.RefreshOrders(order));
    card = run.orders()->CardWidget();
    ASSERT_NE(card, nullptr);
    current = run.window.parts().currentOrder;
    ASSERT_NE(current, nullptr);
    OpenClientList();
    // The calculation page as the user has it after a first look.
    ASSERT_NE(vls::test::FilledCalcTab(&run.window), nullptr);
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
    auto* calculate = run.window.findChild<QToolButton*>(vls::cmd::Calculate.toString());
    ASSERT_NE(calculate, nullptr);
    calculate->click();
  }

  void DeleteAll() {
    auto* deleteAll = run.window.findChild<QToolButton*>(vls::cmd::DeleteAllPositions.toString());
    ASSERT_NE(deleteAll, nullptr);
    run.prompt.answer(vls::PromptAnswer::Yes);
    deleteAll->click();
  }

  vls::calc::ui::CalcTab* CalcTab() { return vls::test::FindCalcTab(&run.window); }

  // One corner work picked from the extra works page and added by hand.
  void AddCornerWork() {
    vls::calc::ui::CalcTab* tab = CalcTab();
    tab->PageControlLists->setCurrentWidget(tab->TabSheetExtraWorks);
    QTableWidget* works = tab->DBGridExtraWorks;
    int row = -1;
    for (int r = 0; r < works->rowCount(); ++r)
      if (works->item(r, 0) && works->item(r, 0)->text().trimmed() == QStringLiteral("Угол")) row = r;
    ASSERT_GE(row, 0);
    works->scrollToItem(works->item(row, 0));
    QTest::mouseClick(works->viewport(), Qt::LeftButton, {}, works->visualItemRect(works->item(row, 0)).center());
    tab->EditExtraQuantity->setText("1");
    tab->BitBtnAddExtraWork->click();
  }

  // The current order's row in the order list, as shown.
  QString ListCell(int column) {
    const int row = run.orders()->Controller().CurrentRow();
    return run.orders()->Model()->index(row, column).data().toString();
  }

  QVariant Stored(const QString& column) {
    return run.db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(column), {order});
  }
  QVariant Stored(const char* column) { return Stored(QString::fromLatin1(column)); }

  template <class W>
  W* Control(const char* name) {
    W* w = card->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A key typed over the whole text of a field, as a person replaces it.
  void TypeOver(const char* name, const QString& key) {
    QWidget* w = Control<QWidget>(name);
    if (!w) return;
    if (auto* list = qobject_cast<QComboBox*>(w)) w = list->lineEdit();
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->selectAll();
    vls::test::Type(w, key);
  }
  // `key` typed at the end of the text of the field `name`.
  void TypeAfter(const char* name, const QString& key) {
    auto* edit = Control<QLineEdit>(name);
    if (!edit) return;
    edit->setFocus();
    edit->end(false);
    vls::test::Type(edit, key);
  }
  // An item of a list chosen, by (a part of) its text.
  void Pick(const char* name, const QString& item) {
    QComboBox* box = Control<QComboBox>(name);
    if (!box) return;
    int index = box->findText(item);
    if (index < 0) index = box->findText(item, Qt::MatchContains);
    ASSERT_GE(index, 0) << name << " has no " << item.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  void PickDay(const char* name, QDate day) {
    if (auto* picker = Control<QDateEdit>(name)) picker->setDate(day);
  }
  // The whole date selected and deleted.
  void ClearDay(const char* name) {
    QDateEdit* picker = Control<QDateEdit>(name);
    if (!picker) return;
    picker->setFocus();
    picker->selectAll();
    QTest::keyClick(picker, Qt::Key_Delete);
  }
  void Press(const char* name) {
    if (auto* button = Control<QAbstractButton>(name)) button->click();
  }

  qint64 order = 0;
  TOrderCard* card = nullptr;
  vls::orders::CurrentOrder* current = nullptr;
  int notices = 0;
};

TEST_P(OneActionInMainWindow, EachActionIsOneCommandWithOneRefresh) {
  const struct {
    const char* action;
    std::function<void()> act;
    int statements;       // at most
    int orderWrites;      // exactly
    int orderReads;       // at most
    int orderLocks;       // at most (PostgreSQL only)
    bool noFilm = false;  // the order has no texture: the calculation says why no film came
    int question = 0;     // the text of the question the command asks first
  } cases[] = {
      // The number the client's counter gives is looked up among the live
      // orders' numbers before it is written.
      {"choosing a client", [&] { ChooseClient(QStringLiteral("Петров")); }, 5, 1, 3, 0},
      {"a key typed into the contract number", [&] { vls::test::Type(card->EditContractNumber, "7"); }, 3, 1, 2, 0},
      // The engine works from the row the current order holds, which takes
      // the totals as computed: the reads are the list row's refresh and the
      // order's production status as stored (a shipment from the warehouse
      // may have moved it since the row was read). The server locks the row
      // while the positions are numbered anew.
      {"Рассчитать reads only the list row and the stored status", [&] { Calculate(); }, 25, 1, 2, 1, true},
      // The positions taken off and the totals stored with them, the
      // question asked before the transaction opens.
      {"Удалить все", [&] { DeleteAll(); }, 12, 1, 2, 1, false, 85},
      // The position and the totals it gives stored together; the page reads
      // the order's drawing figures and its stock keys before the write.
      {"a corner work added by hand", [&] { AddCornerWork(); }, 20, 1, 3, 1},
      // The order row written and its list row read again, not the whole list.
      {"clearing the client", [&] { card->ButtonClearClient->click(); }, 4, 1, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    card->EditContractNumber->setFocus();
    card->EditContractNumber->end(false);
    const qsizetype told = run.prompt.texts().size();
    const Statements st = Measure(c.act);
    EXPECT_LE(st.all, c.statements) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(st.orderWrites, c.orderWrites) << st.seen.join(u'\n').toStdString();
    EXPECT_LE(st.orderReads, c.orderReads) << st.seen.join(u'\n').toStdString();
    EXPECT_LE(st.orderLocks, c.orderLocks) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(st.transactions, 1) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(st.writesOutside, 0) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(notices, 1) << "one refresh of list, card and caption";
    QStringList expected;
    if (c.question) expected << run.window.Core.text(vls::TextId::FromNumber(c.question));
    if (c.noFilm) expected << run.window.Core.text(vls::txt::NoTextureChosenOrder);
    EXPECT_EQ(run.prompt.texts().mid(told), expected) << run.prompt.texts().join(u'|').toStdString();
  }
}

// The actions of the drawing tabs on a measured room: each writes in one
// transaction with what follows it (the drawing's reload storing the figures
// of the changed room, the status a print moves the order to), nothing
// outside it, and the current order sends one notice.
class OneDrawingActionInMainWindow : public MainWindowOnBackend {
 protected:
  void SetUp() override {
    MainWindowOnBackend::SetUp();
    if (!Ready()) return;
    using namespace vls::editor::ui;
    ASSERT_TRUE(
        run.Start({RegisterConstructionTab, RegisterCutTab, RegisterMountingTab, vls::print::ui::RegisterPrintTab}))
        << run.prompt.texts().join(u'|').toStdString();
    construction = FindConstructionTab(run.window.parts());
    current = run.window.parts().currentOrder;
    ASSERT_TRUE(construction && current);
    run.db().exec("insert into faktura(id_server,name,sfakt,kpr,status) values(5,'Mat',320,0.07,0)");
    order = run.InsertOrder({.number = 9,
                             .bform = "Last=4;",
                             .steps = 3,
                             .dom = "12",
                             .canupdate = 0,
                             .more = {{"id_faktura", 5}, {"kusad", 0.07}, {"kusady", 0.07}, {"shovshift", 0}}});
    ASSERT_TRUE(run.ShowOrderInTab(order, run.window.TabBaseForm));
    construction->MemoLength->setPlainText("AB=400;BC=600;CD=400;DA=600;AC=721.11;");
    construction->ButtonApplyLength->click();
    ASSERT_TRUE(run.prompt.texts().isEmpty()) << run.prompt.texts().join(u'|').toStdString();
  }

  void TearDown() override {
    // The sheets a print queued are written before the window goes.
    if (vls::print::ui::TabPrint* tab = vls::print::ui::FindTabPrint(run.window.parts()))
      vls::test::SpinUntil([tab] { return !tab->Queue().Printing() && tab->Queue().Pending() == 0; }, 20000);
  }

  QVariant Stored(const char* column) {
    return run.db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1String(column)), {order});
  }

  void PlaceLight() {
    run.window.PageControlMain->setCurrentWidget(run.window.TabForms);
    QCoreApplication::processEvents();
    vls::editor::ui::MountingTab* mounting = vls::editor::ui::FindMountingTab(run.window.parts());
    ASSERT_NE(mounting, nullptr);
    ASSERT_TRUE(TypeNewLight(*mounting, "100", "50"));
    mounting->ButtonNewSvet->click();
  }

  // The working drawing printed, to PDF files for want of a printer, with the
  // order moved to production as it is printed.
  vls::print::ui::TabPrint* OpenPrintTab() {
    // The cut is accepted: the print tab opens.
    run.db().exec("update zakaz set steps=steps|32 where id_zakaz=?", {order});
    current->Follow(vls::orders::OrderChange::OrderRow(int(order)));
    construction->LoadOrderDrawing();
    vls::print::ui::TabPrint* tab = vls::print::ui::FilledTabPrint(run.window.parts());
    if (!tab) return nullptr;
    tab->Painters().Register(vls::print::SheetKind::WorkingDrawing, [](vls::print::SheetPage&) {});
    tab->PaintersChanged();
    run.window.PageControlMain->setCurrentWidget(run.window.TabPrint);
    tab->PagePrints->setCurrentWidget(tab->TabRabRis);
    QCoreApplication::processEvents();
    return tab;
  }
  void PrintSettingTheStatus() {
    vls::print::ui::TabPrint* tab = OpenPrintTab();
    ASSERT_NE(tab, nullptr);
    run.window.State.Settings.auto_status_onprint = 1;
    run.window.State.Settings.check_mater = 0;
    if (!tab->ChosenPrinter().available) run.prompt.answer(vls::PromptAnswer::Yes);
    vls::test::ActionWatch watch(run.db(), *current);
    tab->ToolPrint->click();
    watch.Stop();
    EXPECT_TRUE(watch.OneAction());
  }

  vls::editor::ui::ConstructionTab* construction = nullptr;
  vls::orders::CurrentOrder* current = nullptr;
  qint64 order = 0;
};

TEST_P(OneDrawingActionInMainWindow, EachActionIsOneTransactionWithNoWriteOutsideIt) {
  const struct {
    const char* action;
    std::function<void()> act;  // watched here unless it watches itself
    std::function<void()> check;
    bool watched = true;
  } cases[] = {
      // New lengths move the room: the reload that follows stores the
      // figures of the changed outline with the edit.
      {"a drawing edit",
       [&] {
         construction->MemoLength->setPlainText("AB=420;BC=600;CD=420;DA=600;AC=732.39;");
         construction->ButtonApplyLength->click();
       },
       [&] {
         EXPECT_TRUE(Stored("bform").toString().contains("0_1=420.0000")) << Stored("bform").toString().toStdString();
       }},
      // The seams laid as shown are stored, and the reload that lays the cut
      // with them stores its figures in the same transaction.
      {"the cut accepted",
       [&] {
         run.window.PageControlMain->setCurrentWidget(run.window.TabSquare);
         QCoreApplication::processEvents();
         vls::editor::ui::CutTab* cut = vls::editor::ui::FindCutTab(run.window.parts());
         ASSERT_NE(cut, nullptr);
         cut->ButtonShovApply->click();
       },
       [&] { EXPECT_EQ(Stored("steps").toInt() & 32, 32); }},
      {"placing a mounting element", [&] { PlaceLight(); },
       [&] { EXPECT_TRUE(Stored("bform").toString().contains("Form")) << Stored("bform").toString().toStdString(); }},
      // The printed mark and the step to production are one action.
      {"a print that sets the status", [&] { PrintSettingTheStatus(); },
       [&] {
         EXPECT_EQ(Stored("nsatzak").toInt(), 3);
         EXPECT_EQ(Stored("steps").toInt() & 256, 256);
         EXPECT_EQ(current->Row().asInt(QStringLiteral("nsatzak")), 3) << "the order held follows";
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    const qsizetype told = run.prompt.asked().size();
    if (c.watched) {
      vls::test::ActionWatch watch(run.db(), *current);
      c.act();
      watch.Stop();
      EXPECT_TRUE(watch.OneAction());
    } else {
      c.act();
    }
    c.check();
    // Nothing told but the question for want of a printer.
    EXPECT_TRUE(ToldSince(run.prompt, told, 0));
  }
}

// A drawing edit refused by the database stores nothing: the drawing stays
// as stored, the tab shows it so and the user is told once. The figures its
// reload stores are the build's own: a refused one is told and computed
// anew at the next build, while the edit stays.
TEST_P(OneDrawingActionInMainWindow, ADrawingEditRefusedOnTheWayIsToldOnce) {
  const QString bform = Stored("bform").toString();
  const QString memo = construction->MemoLength->toPlainText();
  const QString edited = QStringLiteral("AB=420;BC=600;CD=420;DA=600;AC=732.39;");
  const struct {
    const char* what;
    const char* refused;  // the statement the database refuses
    bool editStored;
  } cases[] = {
      {"the lengths refused", "update zakaz set", false},
      {"the coordinates the reload stores refused", "update zakaz set dkoord", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype told = run.prompt.asked().size();
    const QString refused = QString::fromLatin1(c.refused);
    bool reached = false;
    run.db().setStatementObserver([&](const QString& sql, const QVariantList&) {
      if (!sql.simplified().toLower().startsWith(refused)) return;
      reached = true;
      throw vls::DatabaseError(QStringLiteral("refused"));
    });
    construction->MemoLength->setPlainText(edited);
    construction->ButtonApplyLength->click();
    run.db().setStatementObserver({});
    ASSERT_TRUE(reached);
    if (c.editStored) {
      EXPECT_TRUE(Stored("bform").toString().contains("0_1=420.0000")) << Stored("bform").toString().toStdString();
    } else {
      EXPECT_EQ(Stored("bform").toString(), bform);
      EXPECT_EQ(construction->MemoLength->toPlainText(), memo) << "the tab shows the drawing as stored";
    }
    EXPECT_TRUE(ToldSince(run.prompt, told, 1));
  }
  // The next build stores the coordinates again.
  construction->LoadOrderDrawing();
  EXPECT_FALSE(Stored("dkoord").toString().isEmpty());
}

// An edit of several writes refused at its second stores nothing and leaves
// the undo history as it was: no step of it comes back by a redo, and the
// next undo takes back the edit before it.
TEST_P(OneDrawingActionInMainWindow, AnEditRefusedHalfWayLeavesTheUndoHistoryAsItWas) {
  construction->MemoLength->setPlainText("AB=400;BC=600;CD=400;DA=600;AC=700;");
  construction->ButtonApplyLength->click();
  const QString bform = Stored("bform").toString();
  ASSERT_TRUE(bform.contains("0_2=700.0000")) << bform.toStdString();
  const vls::editor::UndoHistory before = construction->Edits().History;
  int written = 0;
  run.db().setStatementObserver([&](const QString& sql, const QVariantList&) {
    if (!sql.simplified().toLower().startsWith(QLatin1String("update zakaz set canupdate=1, dang=null"))) return;
    if (++written == 2) throw vls::DatabaseError(QStringLiteral("refused"));
  });
  const qsizetype told = run.prompt.asked().size();
  run.prompt.answer(vls::PromptAnswer::Yes);
  construction->ButtonRightAngles->click();
  run.db().setStatementObserver({});
  ASSERT_EQ(written, 2) << "every angle is a write of its own";
  EXPECT_EQ(Stored("bform").toString(), bform);
  EXPECT_TRUE(ToldSince(run.prompt, told, 1));
  const vls::editor::UndoHistory& after = construction->Edits().History;
  EXPECT_EQ(after.UndoList, before.UndoList);
  EXPECT_EQ(after.RedoList, before.RedoList);
  EXPECT_EQ(after.UndoPosition, before.UndoPosition);
  EXPECT_FALSE(construction->ToolRedo->isEnabled());
  construction->ToolUndo->click();
  EXPECT_TRUE(Stored("bform").toString().contains("0_2=721.1100")) << Stored("bform").toString().toStdString();
}

// The printed mark and the step to production stand or fall together: the
// status refused by the database leaves the order unprinted at its step, as
// it was held, and the user is told once.
TEST_P(OneDrawingActionInMainWindow, APrintWhoseStatusIsRefusedStoresNeitherMarkNorStatus) {
  vls::print::ui::TabPrint* tab = OpenPrintTab();
  ASSERT_NE(tab, nullptr);
  run.window.State.Settings.auto_status_onprint = 1;
  run.window.State.Settings.check_mater = 0;
  if (!tab->ChosenPrinter().available) run.prompt.answer(vls::PromptAnswer::Yes);
  const int steps = Stored("steps").toInt();
  ASSERT_EQ(steps & 256, 0);
  const qsizetype told = run.prompt.asked().size();
  run.db().setStatementObserver([](const QString& sql, const QVariantList&) {
    if (sql.simplified().toLower().startsWith(QLatin1String("update zakaz set nsatzak=")))
      throw vls::DatabaseError(QStringLiteral("the status refused"));
  });
  tab->ToolPrint->click();
  run.db().setStatementObserver({});
  EXPECT_EQ(Stored("steps").toInt(), steps);
  EXPECT_EQ(Stored("nsatzak").toInt(), 1);
  EXPECT_EQ(current->Row().asInt(QStringLiteral("steps")), steps);
  const QList<vls::ScriptedPrompt::Asked> asked = run.prompt.asked().mid(told);
  EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                          [](const auto& a) { return a.kind == vls::ScriptedPrompt::Kind::Error; }),
            1)
      << run.prompt.texts().mid(told).join(u'|').toStdString();
  // Printed again with the status back: both are stored.
  tab->ToolPrint->click();
  EXPECT_EQ(Stored("steps").toInt() & 256, 256);
  EXPECT_EQ(Stored("nsatzak").toInt(), 3);
}

VLS_INSTANTIATE_BACKEND_TEST(OneDrawingActionInMainWindow);

TEST_P(OneActionInMainWindow, TheResultShowsAtOnceOnCardListAndCaption) {
  const struct {
    const char* action;
    std::function<void()> act;
    std::function<void()> check;
    bool noFilm = false;  // the order has no texture: the calculation says why no film came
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
         EXPECT_TRUE(card->LabelClientNumber->text().endsWith(": " + Stored("numzaks").toString()))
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
         EXPECT_TRUE(card->LabelClientNumber->text().endsWith(": 512"))
             << card->LabelClientNumber->text().toStdString();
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
       },
       true},
      // The calculation tab stores the totals anew after a position added by
      // hand: the card follows them at once, without another Рассчитать.
      {"a corner work added by hand on the calculation tab", [&] { AddCornerWork(); },
       [&] {
         EXPECT_DOUBLE_EQ(Stored("allprice").toDouble(), 450);
         EXPECT_EQ(card->EditAmount->text(), "450");
         EXPECT_DOUBLE_EQ(current->Row().asDouble(QStringLiteral("allprice")), 450);
       }},
      {"a plan date chosen, then none stored",
       [&] {
         // No plan date: the picker offers today, the stored plan beside it is empty.
         EXPECT_EQ(vls::ui::ShownDay(card->DatePlan), run.orders()->Context().today());
         EXPECT_TRUE(card->EditPlanDate->text().isEmpty());
         card->DatePlan->setDate(QDate(2027, 1, 14));
       },
       [&] {
         EXPECT_EQ(card->EditPlanDate->text().left(10), "14.01.2027");
         EXPECT_EQ(card->DatePlan->date(), QDate(2027, 1, 14));
         // Another workstation clears the plan; the list's refresh shows none stored again.
         run.db().exec("update zakaz set dateplan=null where id_zakaz=?", {order});
         run.RefreshOrders();
         EXPECT_EQ(vls::ui::ShownDay(card->DatePlan), run.orders()->Context().today());
         EXPECT_TRUE(card->EditPlanDate->text().isEmpty());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    const qsizetype told = run.prompt.texts().size();
    c.act();
    c.check();
    EXPECT_EQ(run.prompt.texts().mid(told),
              c.noFilm ? QStringList{run.window.Core.text(vls::txt::NoTextureChosenOrder)} : QStringList())
        << run.prompt.texts().join(u'|').toStdString();
  }
}

// The card follows a notice from what the current order holds: the client's
// fields too are read with the order's row, never by the card.
TEST_P(OneActionInMainWindow, TheCardFollowsANoticeWithoutReadingTheDatabase) {
  ChooseClient(QStringLiteral("Петров"));
  const Statements st = Measure([&] { current->Restore(); });
  EXPECT_EQ(st.all, 0) << st.seen.join(u'\n').toStdString();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(card->ComboBoxClient->currentText(), "Петров");
  // Another workstation renames the client: the card shows it once the
  // order is read again, not at a notice that reads nothing.
  run.db().exec("update client set name='Петров-Водкин' where id_client=41");
  current->Restore();
  EXPECT_EQ(card->ComboBoxClient->currentText(), "Петров");
  ASSERT_TRUE(run.RefreshOrders(order));
  EXPECT_EQ(card->ComboBoxClient->currentText(), "Петров-Водкин");
}

// Showing the calculation tab again on an order whose row holds the totals
// its positions give writes nothing and sends no notice; once a position
// changed elsewhere, the next showing stores the totals it gives.
TEST_P(OneActionInMainWindow, ShowingTheCalculationTabWritesNothingWhileTheTotalsStand) {
  TFormMain& window = run.window;
  run.db().exec("insert into speccomp(id_zakaz,typecomp,id_spec,Lprezerv,sprice,status) values(?,4,30,2,150,0)",
                {order});
  ASSERT_TRUE(run.ShowTab(window.TabCalc));  // the first look stores what the position gives
  const double total = Stored("allprice").toDouble();
  ASSERT_GT(total, 0);
  const auto writes = [](const Statements& st) {
    QStringList out;
    for (const QString& s : st.seen)
      if (s.startsWith(QLatin1String("insert")) || s.startsWith(QLatin1String("update")) ||
          s.startsWith(QLatin1String("delete")))
        out << s;
    return out;
  };

  ASSERT_TRUE(run.ShowTab(window.TabInput));
  Statements st = Measure([&] { ASSERT_TRUE(run.ShowTab(window.TabCalc)); });
  EXPECT_EQ(writes(st), QStringList()) << st.seen.join(u'\n').toStdString();
  EXPECT_EQ(notices, 0);
  EXPECT_DOUBLE_EQ(Stored("allprice").toDouble(), total);

  run.db().exec("update speccomp set sprice=300 where id_zakaz=?", {order});
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  st = Measure([&] { ASSERT_TRUE(run.ShowTab(window.TabCalc)); });
  EXPECT_EQ(st.orderWrites, 1) << st.seen.join(u'\n').toStdString();
  EXPECT_EQ(st.writesOutside, 0);
  EXPECT_EQ(notices, 1);
  EXPECT_GT(Stored("allprice").toDouble(), total);
  EXPECT_DOUBLE_EQ(current->Row().value(QStringLiteral("allprice")).toDouble(), Stored("allprice").toDouble());
}

// «Рассчитать», «Удалить все» and a position added by hand store the
// positions and the order's totals in one transaction: a write refused on the way (the totals, after the
// positions) leaves both as the last calculation stored them, the card and
// the estimate showing them, and is told once. The calculation's own notice
// (no film) belongs to nothing stored and is not shown then.
TEST_P(OneActionInMainWindow, ACalculationRefusedOnTheWayStoresNeitherPositionsNorTotals) {
  const auto positions = [&] {
    const vls::RowSet rows = run.db().query(
        "select id_index, id_compnm, Lprezerv, sprice, status from speccomp where id_zakaz=? order by id_index",
        {order});
    QStringList shown;
    for (int r = 0; r < rows.recordCount(); ++r)
      shown << QStringList{rows.valueAt(r, "id_index").toString(), rows.valueAt(r, "id_compnm").toString(),
                           rows.valueAt(r, "Lprezerv").toString(), rows.valueAt(r, "sprice").toString(),
                           rows.valueAt(r, "status").toString()}
                   .join(u',');
    return shown;
  };
  const auto estimateTotal = [&] {
    const QLabel* total = CalcTab()->SummaryLabels.value(QStringLiteral("LabelItogo"));
    return total ? total->text() : QString();
  };
  // The positions and totals as the program writes them.
  Calculate();
  const QStringList calculated = positions();
  ASSERT_FALSE(calculated.isEmpty());
  ASSERT_DOUBLE_EQ(Stored("allprice").toDouble(), 300);
  const QString shownTotal = estimateTotal();
  ASSERT_TRUE(shownTotal.contains(QRegularExpression(QStringLiteral("=300[.,]00")))) << shownTotal.toStdString();
  // The corner work dearer: a calculation that stored would change both.
  run.db().exec("update components set sprice=200 where id_comp=30");
  QCoreApplication::processEvents();

  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"Рассчитать", [&] { Calculate(); }},
      {"Удалить все", [&] { DeleteAll(); }},
      {"a corner work added by hand", [&] { AddCornerWork(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype told = run.prompt.asked().size();
    // The database refuses the totals, the command's last write, once the
    // positions are written.
    int positionWrites = 0;
    notices = 0;
    const QMetaObject::Connection seen =
        QObject::connect(current, &vls::orders::CurrentOrder::changed, [this] { ++notices; });
    run.db().setStatementObserver([&positionWrites](const QString& sql, const QVariantList&) {
      const QString s = sql.simplified().toLower();
      if (s.startsWith(QLatin1String("insert into speccomp")) || s.startsWith(QLatin1String("update speccomp")))
        ++positionWrites;
      if (s.startsWith(QLatin1String("update zakaz set lisp=")))
        throw vls::DatabaseError(QStringLiteral("the totals refused"));
    });
    c.act();
    run.db().setStatementObserver({});
    QCoreApplication::processEvents();
    QObject::disconnect(seen);
    EXPECT_GT(positionWrites, 0) << "refused after the positions were written";
    EXPECT_EQ(positions(), calculated);
    EXPECT_DOUBLE_EQ(Stored("allprice").toDouble(), 300);
    EXPECT_EQ(card->EditAmount->text(), "300");
    EXPECT_DOUBLE_EQ(current->Row().asDouble(QStringLiteral("allprice")), 300);
    EXPECT_EQ(estimateTotal(), shownTotal);
    EXPECT_EQ(notices, 1) << "the displays shown again as stored";
    const QList<vls::ScriptedPrompt::Asked> asked = run.prompt.asked().mid(told);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.back().kind, vls::ScriptedPrompt::Kind::Error);
    EXPECT_TRUE(ToldSince(run.prompt, told, 1));
  }
  // The same command with the column back stores positions and totals together.
  Calculate();
  EXPECT_NE(positions(), calculated);
  EXPECT_DOUBLE_EQ(Stored("allprice").toDouble(), 400);
  EXPECT_EQ(card->EditAmount->text(), "400");
  EXPECT_TRUE(estimateTotal().contains(QRegularExpression(QStringLiteral("=400[.,]00"))))
      << estimateTotal().toStdString();
}

// Every control of the card's table, driven as a person does: one command
// with one refresh, the column written as the control gave it, and the card,
// the order's list row and the caption showing the same order at once.
TEST_P(OneActionInMainWindow, EveryCardControlWritesItsColumnAtOnceEverywhere) {
  using vls::orders::CardControl;
  // The networked dealer layout, where the client's fields are the order's
  // own copy and the amount, invoice and payment state are typed.
  run.window.State.Settings.NetDealerMode = 1;
  run.orders()->ApplyDealerLayout(0);
  run.db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(5,'Mounter',0,3,9)");
  run.db().exec("insert into catalog(id_index,id_server,status,namecatalog) values(1,1,0,'Gloss')");
  run.db().exec("insert into faktura(id_faktura,id_server,name,status,id_basecatalog,kpr) values(11,11,'Satin',0,1,7)");
  run.db().exec("insert into mcolor(id_color,id_server,name,status) values(21,21,'White',0)");
  run.db().exec("insert into faktwc(id_num,id_server,id_faktura,id_color,status,typechange) values(31,31,11,21,0,0)");
  run.orders()->ReloadLookups();
  run.orders()->ReloadCatalog();
  ASSERT_TRUE(run.RefreshOrders(order));
  OpenClientList();

  const QDate today = run.orders()->Context().today();
  const QDate later = today.addDays(20);
  const auto day = [](QDate d) { return QVariant(vls::toDayNumber(d)); };
  const auto at = [](QDate d, int h, int m) { return QVariant(vls::toDayNumber(QDateTime(d, QTime(h, m)))); };
  const QVariant none;
  const struct {
    const char* control;
    CardControl signal;
    const char* what;
    std::function<void()> act;
    QVariant stored;  // the row's column afterwards
    int statements;   // at most
    int orderWrites;  // exactly
  } cases[] = {
      {card::Number, CardControl::Text, "the number", [&] { TypeOver(card::Number, "9"); }, "9", 3, 1},
      {card::NumberExtended, CardControl::Text, "the extended number", [&] { TypeOver(card::NumberExtended, "2"); },
       "2", 3, 1},
      {card::ContractNumber, CardControl::Text, "the contract", [&] { TypeOver(card::ContractNumber, "7"); }, "7", 3,
       1},
      {card::Company, CardControl::Text, "the company", [&] { TypeOver(card::Company, "K"); }, "K", 3, 1},
      {card::FullName, CardControl::Text, "the client's name", [&] { TypeOver(card::FullName, "N"); }, "N", 3, 1},
      {card::Street, CardControl::Text, "the street", [&] { TypeOver(card::Street, "U"); }, "U", 3, 1},
      {card::City, CardControl::Text, "the city", [&] { TypeOver(card::City, "G"); }, "G", 3, 1},
      {card::Phone, CardControl::Text, "the telephone", [&] { TypeOver(card::Phone, "5"); }, "5", 3, 1},
      {card::Email, CardControl::Text, "the e-mail", [&] { TypeOver(card::Email, "e"); }, "e", 3, 1},
      {card::MountAddress, CardControl::Text, "the mounting address", [&] { TypeOver(card::MountAddress, "M"); }, "M",
       3, 1},
      {card::Note, CardControl::Text, "the note", [&] { TypeOver(card::Note, "P"); }, "P", 3, 1},
      {card::ContactName, CardControl::Text, "the mounting contact", [&] { TypeOver(card::ContactName, "F"); }, "F", 3,
       1},
      {card::ContactPhone, CardControl::Text, "the mounting telephone", [&] { TypeOver(card::ContactPhone, "6"); }, "6",
       3, 1},
      {card::Amount, CardControl::Text, "the amount", [&] { TypeOver(card::Amount, "8"); }, 8.0, 3, 1},
      // A decimal comma typed is the amount's decimal point.
      {card::Amount, CardControl::Text, "a decimal comma typed after it", [&] { TypeAfter(card::Amount, ","); }, 8.0, 3,
       1},
      {card::Amount, CardControl::Text, "its decimal", [&] { TypeAfter(card::Amount, "5"); }, 8.5, 3, 1},
      {card::Invoice, CardControl::Text, "the invoice", [&] { TypeOver(card::Invoice, "4"); }, "4", 3, 1},
      {card::DefectReason, CardControl::Text, "the defect's reason", [&] { TypeOver(card::DefectReason, "R"); }, "R", 3,
       1},
      {card::DefectBy, CardControl::Text, "the defect's culprit", [&] { TypeOver(card::DefectBy, "B"); }, "B", 3, 1},
      {card::ContractDay, CardControl::Day, "the contract date", [&] { PickDay(card::ContractDay, later); }, day(later),
       3, 1},
      {card::ContractDay, CardControl::Day, "the contract date cleared", [&] { ClearDay(card::ContractDay); }, none, 3,
       1},
      // A plan date without a time is at the end of the working day.
      {card::PlanDay, CardControl::Day, "the plan date", [&] { PickDay(card::PlanDay, later); }, at(later, 18, 0), 4,
       1},
      {card::PlanTime, CardControl::List, "the plan time", [&] { Pick(card::PlanTime, "08:30"); }, at(later, 8, 30), 4,
       1},
      // Moved to another day, the order keeps the time its list shows.
      {card::PlanDay, CardControl::Day, "the plan date moved", [&] { PickDay(card::PlanDay, later.addDays(2)); },
       at(later.addDays(2), 8, 30), 4, 1},
      {card::PlanDay, CardControl::Day, "the plan date cleared", [&] { ClearDay(card::PlanDay); }, none, 4, 1},
      // A time chosen without a plan date plans today.
      {card::PlanTime, CardControl::List, "a plan time without a date", [&] { Pick(card::PlanTime, "09:00"); },
       at(today, 9, 0), 4, 1},
      {card::DeliveryDay, CardControl::Day, "the shipment plan", [&] { PickDay(card::DeliveryDay, later); },
       at(later, 18, 0), 4, 1},
      {card::DeliveryTime, CardControl::List, "the shipment time", [&] { Pick(card::DeliveryTime, "10:00"); },
       at(later, 10, 0), 4, 1},
      {card::ShipmentDay, CardControl::Day, "the shipment", [&] { PickDay(card::ShipmentDay, later); }, day(later), 3,
       1},
      {card::ShipmentDay, CardControl::Day, "the shipment cleared", [&] { ClearDay(card::ShipmentDay); }, none, 3, 1},
      {card::PaymentDay, CardControl::Day, "the payment date", [&] { PickDay(card::PaymentDay, later); }, day(later), 4,
       1},
      {card::PaymentState, CardControl::List, "the payment state",
       [&] { Pick(card::PaymentState, card->ComboBoxPaymentState->itemText(1)); }, 1, 5, 1},
      {card::PaymentForm, CardControl::List, "the payment form",
       [&] { Pick(card::PaymentForm, card->ComboBoxPaymentForm->itemText(1)); }, card->ComboBoxPaymentForm->itemText(1),
       3, 1},
      {card::ShippingWay, CardControl::List, "the way of shipment",
       [&] { Pick(card::ShippingWay, card->ComboBoxShipment->itemText(2)); }, card->ComboBoxShipment->itemText(2), 3,
       1},
      {card::ShippingWay, CardControl::ListTyping, "the way of shipment typed",
       [&] { TypeOver(card::ShippingWay, "X"); }, "X", 3, 1},
      {card::Mounter, CardControl::List, "the mounter", [&] { Pick(card::Mounter, "Mounter"); }, 5, 3, 1},
      {card::Client, CardControl::List, "the client", [&] { ChooseClient(QStringLiteral("Петров")); }, 41, 5, 1},
      // The order's own client again writes nothing and tells nothing.
      {card::Client, CardControl::List, "the same client again", [&] { ChooseClient(QStringLiteral("Петров")); }, 41, 0,
       0},
      {card::Texture, CardControl::List, "the texture", [&] { Pick(card::Texture, "Satin"); }, 11, 4, 1},
      {card::Colour, CardControl::List, "the colour", [&] { Pick(card::Colour, "White"); }, 21, 3, 1},
      {card::Harpoon, CardControl::List, "the harpoon",
       [&] { Pick(card::Harpoon, card->ComboBoxHarpoon->itemText(0)); }, 1, 3, 1},
      {card::Catalogue, CardControl::List, "the catalogue", [&] { Pick(card::Catalogue, "Gloss"); }, 1, 4, 1},
      {card::MultiTexture, CardControl::Check, "the multi-texture mark", [&] { Press(card::MultiTexture); }, 1, 3, 1},
      {card::Defect, CardControl::Check, "the defect mark", [&] { Press(card::Defect); }, 1, 4, 1},
      {card::DefectDay, CardControl::Day, "the defect date", [&] { PickDay(card::DefectDay, later); }, day(later), 3,
       1},
      {card::DefectApply, CardControl::Button, "the defect's OK", [&] { Press(card::DefectApply); }, 1, 4, 1},
  };
  for (const vls::orders::CardField& row : vls::orders::CardFields())
    EXPECT_TRUE(
        std::any_of(std::begin(cases), std::end(cases),
                    [&](const auto& c) { return row.signal == c.signal && QLatin1String(c.control) == row.control; }))
        << "no case drives " << row.control;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const vls::orders::CardField* row = vls::orders::CardFieldOf(QLatin1String(c.control), c.signal);
    ASSERT_NE(row, nullptr) << c.control;
    const Statements st = Measure(c.act);
    EXPECT_LE(st.all, c.statements) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(st.orderWrites, c.orderWrites) << st.seen.join(u'\n').toStdString();
    EXPECT_EQ(notices, 1) << "one refresh of list, card and caption";
    EXPECT_TRUE(run.prompt.texts().isEmpty()) << run.prompt.texts().join(u'|').toStdString();

    const QVariant stored = Stored(row->column);
    orderstest::ExpectColumnValue(stored, c.stored, 1e-6);
    // The card shows what is stored: a text as it is, a date or none.
    const vls::orders::CardValue shown = card->Value(*row);
    if (row->kind == vls::orders::CardValueKind::Text) {
      EXPECT_EQ(shown.text, stored.toString());
    }
    if (row->kind == vls::orders::CardValueKind::Day) {
      EXPECT_EQ(shown.day.isValid(), !stored.isNull());
    }
    // The list row and the caption name the order as it is stored.
    EXPECT_EQ(card->EditNumber->text(), Stored("numzaks").toString());
    const QString number =
        vls::orders::OrderNumberText(current->NumberPrefix(), Stored("numzaks").toString(), Stored("dvers").toString());
    const QString client =
        catalog::ClientDisplayName(Stored("nik").toString(), Stored("name").toString(), Stored("company").toString());
    const QString caption = card->LabelClientNumber->text();
    EXPECT_EQ(ListCell(OrderListModel::ColNumber), number);
    EXPECT_EQ(ListCell(OrderListModel::ColNik), client);
    EXPECT_TRUE(caption.endsWith(": " + number)) << caption.toStdString();
    EXPECT_TRUE(caption.contains(": " + client + " ")) << caption.toStdString();
  }
}

// A write the database refuses leaves the card showing what it holds, and
// the user is told, in the interface language, which change was lost.
TEST_P(OneActionInMainWindow, AFailedWriteShowsTheStoredRowAndIsTold) {
  ASSERT_EQ(card->EditContractNumber->text(), "Д-1");
  const struct {
    const char* what;
    const char* column;  // renamed while the action runs, so its write fails
    std::function<void()> act;
    const char* named;  // the change named in the message
    std::function<void()> shown;
  } cases[] = {
      {"a key typed into the contract number", "ndogovor",
       [&] {
         card->EditContractNumber->setFocus();
         card->EditContractNumber->end(false);
         vls::test::Type(card->EditContractNumber, "9");
       },
       "Договор", [&] { EXPECT_EQ(card->EditContractNumber->text(), "Д-1"); }},
      {"a shipment day picked", "dateotgr", [&] { PickDay(card::ShipmentDay, QDate(2027, 2, 1)); },
       "Факт отгрузки/монтажа",
       [&] { EXPECT_FALSE(vls::ui::ShownDay(card->DateD).isValid()) << card->DateD->text().toStdString(); }},
      {"a way of shipment chosen", "dost", [&] { Pick(card::ShippingWay, card->ComboBoxShipment->itemText(1)); },
       "Способ отгрузки", [&] { EXPECT_TRUE(card->ComboBoxShipment->currentText().isEmpty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype told = run.prompt.asked().size();
    run.db().exec(QStringLiteral("alter table zakaz rename column %1 to away").arg(QLatin1String(c.column)));
    c.act();
    run.db().exec(QStringLiteral("alter table zakaz rename column away to %1").arg(QLatin1String(c.column)));
    c.shown();
    ASSERT_EQ(run.prompt.asked().size(), told + 1) << run.prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(run.prompt.asked().back().kind, vls::ScriptedPrompt::Kind::Error);
    EXPECT_TRUE(run.prompt.texts().back().contains(QString::fromUtf8(c.named)))
        << run.prompt.texts().back().toStdString();
  }
  EXPECT_EQ(Stored("ndogovor").toString(), "Д-1");
  // The next key reaches the database again.
  vls::test::Type(card->EditContractNumber, "5");
  EXPECT_EQ(Stored("ndogovor").toString(), "Д-15");
  EXPECT_EQ(card->EditContractNumber->text(), "Д-15");
}

// The list commands of the orders tab write the orders they name in one
// transaction, nothing outside it, and the list follows once: one notice of
// the current order, the list read by the model rather than by the command.
class OneListCommandInMainWindow : public MainWindowOnBackend {
 protected:
  void SetUp() override {
    MainWindowOnBackend::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(run.Start({})) << run.prompt.texts().join(u'|').toStdString();
    tab = run.orders();
    current = run.window.parts().currentOrder;
    ASSERT_TRUE(tab && current);
    run.db().exec("insert into movusers(id_man,name,status) values(41,'Сборщик',0)");
  }

  // Three orders of fifty days ago (inside the archive period the dialog
  // proposes), the list on the first; their keys.
  QList<qint64> ThreeOrders() {
    const double day = vls::toDayNumber(QDate::currentDate().addDays(-50));
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i) {
      const int number = ++m_numbers;
      ids << run.InsertOrder(
          {.number = number, .parts = 2, .date = day, .canupdate = 1, .more = {{"id_server", number}}});
    }
    EXPECT_TRUE(run.RefreshOrders(ids.front()));
    return ids;
  }

  // The grid's selection of the orders `ids`, as the user marks them.
  void Choose(const QList<qint64>& ids) {
    QTableView* grid = tab->ListWidget()->GridOrders;
    grid->clearSelection();
    for (qint64 id : ids) {
      const int row = tab->Controller().Rows().RowOf(int(id));
      ASSERT_GE(row, 0) << id;
      grid->selectionModel()->select(grid->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  // The next modal dialog accepted as it opens.
  static void AcceptDialog() {
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
  }

  QVariant Stored(qint64 id, const char* column) {
    return run.db().scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1String(column)), {id});
  }
  int Orders() { return run.db().scalar("select count(*) from zakaz").toInt(); }

  vls::orders::ui::OrdersTab* tab = nullptr;
  vls::orders::CurrentOrder* current = nullptr;
  int m_numbers = 0;
};

TEST_P(OneListCommandInMainWindow, EachCommandIsOneTransactionWithOneRefreshOfTheList) {
  QList<qint64> ids;
  int before = 0;
  const struct {
    const char* command;
    std::function<void()> act;
    std::function<void()> check;
  } cases[] = {
      {"deleting the chosen orders",
       [&] {
         Choose({ids[0], ids[1]});
         run.prompt.answer(vls::PromptAnswer::Yes);
         tab->DeleteChosen();
       },
       [&] {
         EXPECT_EQ(Stored(ids[0], "status").toInt(), 1);
         EXPECT_EQ(Stored(ids[1], "status").toInt(), 1);
         EXPECT_EQ(tab->Controller().Rows().RowOf(int(ids[0])), -1) << "the list follows";
       }},
      {"deleting the current order",
       [&] {
         run.prompt.answer(vls::PromptAnswer::Yes);
         tab->DeleteOrder();
       },
       [&] {
         EXPECT_EQ(Stored(ids[0], "status").toInt(), 1);
         EXPECT_EQ(tab->Controller().Rows().RowOf(int(ids[0])), -1);
         EXPECT_NE(current->Id(), ids[0]);
       }},
      {"archiving the chosen orders",
       [&] {
         Choose({ids[1], ids[2]});
         run.prompt.answer(vls::PromptAnswer::Yes);
         tab->ArchiveChosen();
       },
       [&] {
         EXPECT_EQ(Orders(), before - 2);
         EXPECT_EQ(tab->Controller().Rows().RowOf(int(ids[1])), -1);
       }},
      {"archiving a period",
       [&] {
         AcceptDialog();
         tab->ArchivePeriod();
       },
       [&] {
         EXPECT_EQ(Orders(), 0);
         EXPECT_EQ(tab->Controller().Rows().Count(), 0);
       }},
      {"clearing the upload mark of the chosen orders",
       [&] {
         Choose({ids[0], ids[2]});
         tab->ClearUpdateFlag();
       },
       [&] {
         EXPECT_EQ(Stored(ids[0], "canupdate").toInt(), 0);
         EXPECT_EQ(Stored(ids[1], "canupdate").toInt(), 1);
       }},
      {"copying the current order",
       [&] {
         AcceptDialog();
         tab->CopyCurrent(vls::orders::CopyKind::Copy);
       },
       [&] {
         EXPECT_EQ(Orders(), before + 1);
         EXPECT_FALSE(ids.contains(current->Id())) << "the list moved to the copy";
       }},
      {"a scan moving an order on", [&] { tab->setStatusByScan(int(Stored(ids[1], "id_server").toInt()), 4, 41); },
       [&] {
         EXPECT_EQ(Stored(ids[1], "nsatzak").toInt(), 4);
         EXPECT_EQ(current->Id(), ids[0]) << "the list stays on its order";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    run.db().exec("delete from zakaz");
    ids = ThreeOrders();
    before = Orders();
    const qsizetype told = run.prompt.asked().size();
    vls::test::ActionWatch watch(run.db(), *current);
    c.act();
    watch.Stop();
    EXPECT_TRUE(watch.OneAction());
    c.check();
    EXPECT_TRUE(ToldSince(run.prompt, told, 0));
  }
}

// A list command the database refuses on its second order stores nothing
// of it: the first order written is rolled back with it, the list still
// shows both as stored, and the user is told once.
TEST_P(OneListCommandInMainWindow, ARefusedListCommandStoresNothingAndIsToldOnce) {
  QList<qint64> ids;
  const struct {
    const char* command;
    const char* refused;  // the statement refused at its second run
    std::function<void()> act;
    const char* column;  // what the command would have changed
  } cases[] = {
      {"deleting the chosen orders", "update zakaz set status=1",
       [&] {
         run.prompt.answer(vls::PromptAnswer::Yes);
         tab->DeleteChosen();
       },
       "status"},
      {"clearing the upload mark", "update zakaz set canupdate=0", [&] { tab->ClearUpdateFlag(); }, "canupdate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    run.db().exec("delete from zakaz");
    ids = ThreeOrders();
    Choose({ids[0], ids[1]});
    const QVariant before = Stored(ids[0], c.column);
    const qsizetype told = run.prompt.asked().size();
    int runs = 0;
    const QString refused = QString::fromLatin1(c.refused);
    run.db().setStatementObserver([&](const QString& sql, const QVariantList&) {
      if (sql.simplified().toLower().startsWith(refused) && ++runs == 2)
        throw vls::DatabaseError(QStringLiteral("refused"));
    });
    c.act();
    run.db().setStatementObserver({});
    ASSERT_EQ(runs, 2);
    EXPECT_EQ(Stored(ids[0], c.column), before) << "the first order's write is rolled back";
    EXPECT_NE(tab->Controller().Rows().RowOf(int(ids[0])), -1);
    EXPECT_NE(tab->Controller().Rows().RowOf(int(ids[1])), -1);
    const QList<vls::ScriptedPrompt::Asked> asked = run.prompt.asked().mid(told);
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                            [](const auto& a) { return a.kind == vls::ScriptedPrompt::Kind::Error; }),
              1)
        << run.prompt.texts().mid(told).join(u'|').toStdString();
  }
}

// «Архив» → «Добавить в архив» for a period without orders moves nothing
// and says so, naming the period; one with orders moves them and says
// nothing more.
TEST_P(OneListCommandInMainWindow, AnArchivePeriodWithoutOrdersSaysSo) {
  const qint64 today = run.InsertOrder({.number = 1});  // outside the period the dialog proposes
  ASSERT_TRUE(run.RefreshOrders(today));
  const struct {
    const char* what;
    bool withOrders;
    qsizetype told;
  } cases[] = {{"an empty period", false, 1}, {"a period with orders", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.withOrders) ThreeOrders();
    const qsizetype told = run.prompt.asked().size();
    AcceptDialog();
    ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::ArchivePeriod));
    QCoreApplication::processEvents();
    ASSERT_EQ(run.prompt.asked().size() - told, c.told) << run.prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(Stored(today, "status").toInt(), 0);
    if (!c.told) continue;
    const vls::ScriptedPrompt::Asked& asked = run.prompt.asked().last();
    EXPECT_EQ(asked.kind, vls::ScriptedPrompt::Kind::Information);
    const QDate first = QDate::currentDate().addDays(-60), last = QDate::currentDate().addDays(-40);
    EXPECT_EQ(asked.text,
              run.window.Core.text(vls::txt::NoOrdersInArchivePeriod).arg(vls::DayText(first), vls::DayText(last)));
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OneListCommandInMainWindow);

VLS_INSTANTIATE_BACKEND_TEST(OneActionInMainWindow);

// The card of the running main window while another workstation works on
// the same order: a key typed into the note over a note the other stored
// meanwhile stores nothing, the card shows the stored note and the user is
// told, and the next key goes in over it; a key typed into an order the
// other deleted meanwhile stores nothing, the user is told and the card
// shows the next order of the list.
class CardBesideAnotherWorkstation : public MainWindowOnBackend {
 protected:
  void SetUp() override {
    MainWindowOnBackend::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(run.Start({})) << run.prompt.texts().join(u'|').toStdString();
    other = std::make_unique<vls::Database>(QStringLiteral("other workstation"));
    ASSERT_TRUE(pg ? other->openPostgres(pg->params()) : other->openSqlite(run.db().filePath()))
        << other->errorText().toStdString();
  }
  std::unique_ptr<vls::Database> other;
};

TEST_P(CardBesideAnotherWorkstation, TheCardNeverStoresOverWhatTheOtherDidUnseen) {
  const struct {
    const char* what;
    const char* elsewhere;  // what the other workstation stores
    const char* told;
    bool movesOn;
  } cases[] = {
      {"the other stores its note", "update zakaz set prim='Кухня, у окна',canupdate=1 where id_zakaz=?",
       "изменён на другом рабочем месте", false},
      {"the other deletes the order", "update zakaz set status=1,canupdate=1,compdata=null where id_zakaz=?",
       "удалён на другом рабочем месте", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 next = run.InsertOrder({.number = 10, .date = 45000.5, .more = {{"prim", QStringLiteral("Зал")}}});
    const qint64 open = run.InsertOrder({.number = 11, .more = {{"prim", QStringLiteral("Кухня")}}});
    ASSERT_TRUE(run.RefreshOrders(open));
    TOrderCard* card = run.orders()->CardWidget();
    ASSERT_EQ(card->DBMemoPrim->toPlainText(), QStringLiteral("Кухня"));

    other->exec(QString::fromUtf8(c.elsewhere), {open});
    const QString storedThere =
        other->scalar(QStringLiteral("select prim from zakaz where id_zakaz=?"), {open}).toString();
    const qsizetype told = run.prompt.asked().size();
    card->DBMemoPrim->setFocus();
    card->DBMemoPrim->moveCursor(QTextCursor::End);
    vls::test::Type(card->DBMemoPrim, QStringLiteral("!"));
    QCoreApplication::processEvents();
    EXPECT_EQ(run.db().scalar(QStringLiteral("select prim from zakaz where id_zakaz=?"), {open}).toString(),
              storedThere);
    ASSERT_EQ(run.prompt.asked().size(), told + 1) << run.prompt.texts().join(u'|').toStdString();
    EXPECT_TRUE(run.prompt.texts().last().contains(QString::fromUtf8(c.told)))
        << run.prompt.texts().last().toStdString();
    if (c.movesOn) {
      EXPECT_EQ(run.orders()->Controller().CurrentOrderId(), next);
      EXPECT_EQ(card->DBMemoPrim->toPlainText(), QStringLiteral("Зал"));
    } else {
      EXPECT_TRUE(run.prompt.texts().last().contains(run.window.Core.text(vls::txt::Comment)));
      EXPECT_EQ(card->DBMemoPrim->toPlainText(), storedThere);
      card->DBMemoPrim->moveCursor(QTextCursor::End);
      vls::test::Type(card->DBMemoPrim, QStringLiteral("!"));
      EXPECT_EQ(run.db().scalar(QStringLiteral("select prim from zakaz where id_zakaz=?"), {open}).toString(),
                storedThere + "!");
    }
    run.db().exec("update zakaz set status=1");
  }
}

// A client chosen on the card of an order the other workstation deleted or
// archived meanwhile stores nothing, neither the client nor a number of its
// counter; the user is told and the card goes on to the next order.
TEST_P(CardBesideAnotherWorkstation, AClientChosenForAnOrderGoneElsewhereStoresNothing) {
  run.db().exec(
      "insert into client(id_client,id_server,status,typeclient,nik,name,numzak) "
      "values(41,41,0,0,'Петров','Петров',7)");
  const struct {
    const char* what;
    int status;  // what the other workstation stores
  } cases[] = {{"deleted", 1}, {"archived", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 next = run.InsertOrder({.number = 10, .date = 45000.5});
    const qint64 open = run.InsertOrder({.number = 11});
    ASSERT_TRUE(run.RefreshOrders(open));
    TOrderCard* card = run.orders()->CardWidget();
    QComboBox* box = card->ComboBoxClient;
    box->showPopup();
    box->hidePopup();
    other->exec(QStringLiteral("update zakaz set status=?,canupdate=1 where id_zakaz=?"), {c.status, open});
    const qsizetype told = run.prompt.asked().size();
    const int index = box->findText(QStringLiteral("Петров"));
    ASSERT_GE(index, 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
    QCoreApplication::processEvents();
    EXPECT_EQ(run.db().scalar(QStringLiteral("select id_client from zakaz where id_zakaz=?"), {open}).toInt(), 0);
    EXPECT_EQ(run.db().scalar(QStringLiteral("select numzak from client where id_client=41")).toInt(), 7);
    ASSERT_EQ(run.prompt.asked().size(), told + 1) << run.prompt.texts().join(u'|').toStdString();
    EXPECT_TRUE(run.prompt.texts().last().contains(QStringLiteral("удалён на другом рабочем месте")))
        << run.prompt.texts().last().toStdString();
    EXPECT_EQ(run.orders()->Controller().CurrentOrderId(), next);
    run.db().exec("update zakaz set status=1");
  }
}

// A client chosen on the card of an order whose status the other workstation
// moved otherwise (queued for the upload) is stored, and the card then holds
// the row as stored, not the status and step it showed before.
TEST_P(CardBesideAnotherWorkstation, AClientChosenForAnOrderMovedElsewhereHoldsTheRowAsStored) {
  run.db().exec(
      "insert into client(id_client,id_server,status,typeclient,nik,name,numzak) "
      "values(42,42,0,0,'Сидоров','Сидоров',3)");
  const qint64 open = run.InsertOrder({.number = 12});
  ASSERT_TRUE(run.RefreshOrders(open));
  TOrderCard* card = run.orders()->CardWidget();
  QComboBox* box = card->ComboBoxClient;
  box->showPopup();
  box->hidePopup();
  other->exec(QStringLiteral("update zakaz set status=7,nsatzak=3,canupdate=1 where id_zakaz=?"), {open});
  const int index = box->findText(QStringLiteral("Сидоров"));
  ASSERT_GE(index, 0);
  box->setCurrentIndex(index);
  emit box->activated(index);
  QCoreApplication::processEvents();
  EXPECT_EQ(run.db().scalar(QStringLiteral("select id_client from zakaz where id_zakaz=?"), {open}).toInt(), 42);
  const vls::RowSet& held = run.orders()->Controller().TableZakaz();
  EXPECT_EQ(vls::records::zakaz::status.in(held), 7);
  EXPECT_EQ(vls::records::zakaz::nsatzak.in(held), 3);
  EXPECT_EQ(vls::records::zakaz::id_client.in(held), 42);
}

VLS_INSTANTIATE_BACKEND_TEST(CardBesideAnotherWorkstation);

}  // namespace
