// Every window that shows an order shows the order the program holds as
// current, and a store from it writes that order only. The whole program:
// a room A measured, cut and worked on in every window, then another order
// made current as a person does it (a new order, an order chosen from the
// list, a search that finds nothing, the empty list of return orders); each
// window then shows that order or nothing, never A, and what it stores goes
// into that order, never A.

#include "app/shell/formmain.h"
#include "calc/currentestimate.h"
#include "calc/ui/calctab.h"
#include "editor/contour/ui/tformfdesign.h"
#include "editor/multi/ui/formcombpot.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/figuredialog.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/shapestab.h"
#include "orders/currentorder.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderpreviewwidget.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "shell/commandids.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/measuredroom.h"
#include "tests/support/modalanswers.h"
#include "tests/support/qstring_print.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vls::editor::contour::ui::TFormFDesign;
using vls::editor::multi::ui::TFormCombpot;

const char* const kRoomA = "AB=400;BC=300;CD=400;DA=300;AC=500;";
const QString kTriangleB = QStringLiteral("Last=3;0_1=300;1_2=400;0_2=500;");

// How the order after A becomes curren
enum class Next { NewOrder, ChosenFromTheList, SearchFindingNothing, EmptyListOfReturns };

// The program with room A worked on in every window, then the next order made curren
class WindowsFollowTheOrder : public ::testing::TestWithParam<Next> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.ConstructWholeProgram() && run.StartUp());
    // The film the room is cut from, in the catalogue the card chooses from.
    db().exec("insert into faktura(id_server,name,sfakt,kpr,status) values(5,'Mat',320,0.07,0)");
    orders = run.orders();
    ASSERT_NE(orders, nullptr);
    orders->ReloadCatalog();
    if (GetParam() == Next::ChosenFromTheList)
      listed = run.InsertOrder({.number = 20, .bform = kTriangleB, .steps = 7, .canupdate = 0});
    a = run.InsertOrder({.number = 10,
                         .date = 45100,
                         .bform = "Last=4;",
                         .steps = 3,
                         .dom = "12",
                         .canupdate = 0,
                         .more = {{"id_faktura", 5}, {"kusad", 0.07}, {"kusady", 0.07}, {"shovshift", 0}}});
    ASSERT_NE(vls::test::MeasureAndAcceptTheCut(run, a, kRoomA), nullptr);
    ASSERT_EQ(db().scalar("select steps from zakaz where id_zakaz=?", {a}).toInt() & 32, 32)
        << run.prompt.texts().join(u'|').toStdString();
    WorkOnA();
    aBefore = RowOf(a);
    MakeTheNextOrderCurrent();
    b = window.parts().currentOrder->Id();
  }

  // A shown in every window, with what each window writes of i
  void WorkOnA() {
    ASSERT_TRUE(run.ShowTab(window.TabInput));
    vls::test::Type(orders->CardWidget()->EditMountAddress, QStringLiteral("Room A"));
    ASSERT_TRUE(run.ShowTab(window.TabForms));
    vls::editor::ui::MountingTab* mounting = vls::editor::ui::FindMountingTab(window.parts());
    ASSERT_NE(mounting, nullptr);
    mounting->MemoNotes->setPlainText(QStringLiteral("notes of A"));
    mounting->ButtonSaveNotes->click();
    ASSERT_EQ(db().scalar("select primmont from zakaz where id_zakaz=?", {a}).toString(), "notes of A");
    ASSERT_TRUE(run.ShowTab(window.TabDopForms));
    ASSERT_TRUE(run.ShowTab(window.TabCalc));
    ASSERT_EQ(window.parts().hooks.of<vls::calc::CurrentEstimate>().OrderId(), a);
    ASSERT_TRUE(run.ShowTab(window.TabPrint));
    vls::print::ui::TabPrint* print = vls::print::ui::FindTabPrint(window.parts());
    ASSERT_NE(print, nullptr);
    run.prompt.answerPath(out.filePath(QStringLiteral("a.dxf")), 3);
    print->ToolButtonSave->click();
    ASSERT_TRUE(print->LabelPrintState->text().contains(QStringLiteral("a.dxf")));
    ASSERT_TRUE(run.ShowTab(window.TabInput));
    ASSERT_FALSE(Preview().isNull()) << "A's room beside the card";
  }

  void MakeTheNextOrderCurrent() {
    switch (GetParam()) {
      case Next::NewOrder:
        vls::test::WhenShown<vls::orders::ui::TInsertZakazDlg1>([](vls::orders::ui::TInsertZakazDlg1* dlg) {
          QTest::keyClicks(dlg->Editfio, "Orlov");
          dlg->findChild<QPushButton*>("OKBtn")->click();
        });
        ASSERT_TRUE(window.Commands.trigger(vls::cmd::NewOrder));
        break;
      case Next::ChosenFromTheList:
        ASSERT_TRUE(run.RefreshOrders(listed));
        break;
      case Next::SearchFindingNothing: {
        vls::orders::ui::TOrderListPanel* panel = orders->ListWidget();
        panel->EditSearch->setText(QStringLiteral("no such order"));
        panel->ToolButtonSearch->click();
        break;
      }
      case Next::EmptyListOfReturns:
        orders->ListWidget()->CheckBackCompl->click();
        break;
    }
    ASSERT_TRUE(run.ShowTab(window.TabInput));
  }

  vls::Database& db() { return run.db(); }
  QImage Preview() const { return orders->PreviewWidget()->Picture; }
  // The columns the windows write, as the order's row holds them.
  QStringList RowOf(qint64 id) {
    const vls::RowSet r = db().query(
        "select bform, steps, dkoord, zakulica, primmont, allprice, fmirror from zakaz where id_zakaz=?", {id});
    return {r.asString("bform"),    r.asString("steps"),    r.asString("dkoord"), r.asString("zakulica"),
            r.asString("primmont"), r.asString("allprice"), r.asString("fmirror")};
  }
  bool Enabled(QWidget* page) const {
    return window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(page));
  }
  // B's room as points: none for a new order or none at all, the triangle
  // for the order chosen from the lis
  int PointsOfB() const { return GetParam() == Next::ChosenFromTheList ? 3 : 0; }

  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  vls::orders::ui::OrdersTab* orders = nullptr;
  QTemporaryDir out;
  qint64 a = 0, listed = 0, b = 0;
  QStringList aBefore;
};

// One row of the table: what a window shows of the order current now, and
// (where the window can write that order) a store from i
struct WindowRow {
  const char* window;
  std::function<void()> showsTheOrder;
  std::function<void()> store;  // none: nothing to store in this column
};

}  // namespace

TEST_P(WindowsFollowTheOrder, EachWindowShowsTheOrderCurrentNowAndStoresOnlyIntoIt) {
  if (HasFatalFailure()) return;
  const bool anOrder = GetParam() == Next::NewOrder || GetParam() == Next::ChosenFromTheList;
  ASSERT_NE(b, a);
  ASSERT_EQ(b > 0, anOrder);
  const QString numberOfB =
      anOrder ? db().scalar("select numzaks from zakaz where id_zakaz=?", {b}).toString() : QString();
  const WindowRow rows[] = {
      {"order card",
       [&] {
         vls::orders::ui::TOrderCard* card = orders->CardWidget();
         EXPECT_EQ(card->EditNumber->text(), numberOfB);
         EXPECT_TRUE(card->EditMountAddress->text().isEmpty()) << "A's address";
       },
       [&] {
         if (!anOrder) return;
         vls::test::Type(orders->CardWidget()->EditMountAddress, QStringLiteral("Room B"));
         EXPECT_EQ(db().scalar("select zakulica from zakaz where id_zakaz=?", {b}).toString(), "Room B");
       }},
      {"card picture and summary",
       [&] {
         // A room beside the card only for an order that has one, also once
         // the picture took another size (the window made narrower); the
         // summary below it never gives A's figures.
         const QList<QLabel*> summary = orders->SummaryLabels();
         ASSERT_GE(summary.size(), 2);
         EXPECT_FALSE(summary[1]->text().contains(QStringLiteral("12"))) << summary[1]->text().toStdString();
         EXPECT_EQ(!Preview().isNull(), PointsOfB() > 0);
         const QSize size = orders->PreviewWidget()->size();
         window.resize(window.width() - 120, window.height());
         QCoreApplication::processEvents();
         EXPECT_NE(orders->PreviewWidget()->size(), size) << "the picture took another size";
         EXPECT_EQ(!Preview().isNull(), PointsOfB() > 0);
         window.resize(1366, 768);
         QCoreApplication::processEvents();
       },
       nullptr},
      {"contour editor",
       [&] {
         // Without an order the construction tab closes with the tabs of
         // the drawing: none of its tools has an order to work on.
         EXPECT_EQ(Enabled(window.TabBaseForm), anOrder);
         ASSERT_TRUE(run.ShowTab(window.TabBaseForm) || !anOrder);
         window.Commands.refresh();
         EXPECT_EQ(window.Commands.isEnabled(vls::cmd::ContourEditor), anOrder)
             << "without an order the editor has nothing to open on";
         if (!anOrder) return;
         bool seen = false;
         vls::test::WhenShown<TFormFDesign>([&](TFormFDesign* editor) {
           seen = true;
           EXPECT_EQ(editor->Design.OrderId, b);
           int points = 0;
           for (const auto& contour : editor->Design.ContX) points += int(contour.size());
           EXPECT_EQ(points, PointsOfB());
           // Saved: an empty editor stores nothing, B's triangle goes back into B.
           run.prompt.answer(vls::PromptAnswer::Yes);
           editor->ToolButtonSaveToOrder->click();
           EXPECT_EQ(editor->Wrote, PointsOfB() > 0);
           editor->close();
         });
         ASSERT_TRUE(window.Commands.trigger(vls::cmd::ContourEditor));
         EXPECT_TRUE(seen);
         if (PointsOfB() > 0) {
           // The triangle written back, measured as the editor writes it.
           const QString stored = db().scalar("select bform from zakaz where id_zakaz=?", {b}).toString();
           EXPECT_TRUE(stored.startsWith(QStringLiteral("Last=3;"))) << stored.toStdString();
         }
       },
       nullptr},
      {"figure dialog",
       [&] {
         // The shapes tab and its dialog open for an order with a built room only.
         EXPECT_EQ(Enabled(window.TabDopForms), PointsOfB() > 0);
         if (PointsOfB() == 0) return;
         ASSERT_TRUE(run.ShowTab(window.TabDopForms));
         vls::editor::ui::ShapesTab* shapes = vls::editor::ui::FindShapesTab(window.parts());
         ASSERT_NE(shapes, nullptr);
         int corners = -1;
         vls::test::WhenShown<vls::editor::ui::TFormEditF>([&](vls::editor::ui::TFormEditF* dialog) {
           dialog->ComboBoxF->setCurrentIndex(6);
           corners = dialog->CornerBox(6)->count();
           dialog->reject();
         });
         shapes->ToolButtonAdd->click();
         EXPECT_EQ(corners, PointsOfB()) << "the corners of B's room, not A's four";
       },
       nullptr},
      {"combined-ceiling window",
       [&] {
         window.Commands.refresh();
         EXPECT_EQ(window.Commands.isEnabled(vls::cmd::CombinedCeiling), anOrder);
         if (!anOrder) return;
         ASSERT_TRUE(run.ShowTab(window.TabBaseForm));
         const QString before = db().scalar("select bform from zakaz where id_zakaz=?", {b}).toString();
         bool seen = false;
         vls::test::WhenShown<TFormCombpot>([&](TFormCombpot* form) {
           seen = true;
           EXPECT_EQ(form->Model.Contour(1).outline.size(), PointsOfB()) << "contour 1 is B";
           EXPECT_EQ(form->GridSecondContours->currentRow(), -1) << "contour 2 waits for its order";
           EXPECT_FALSE(form->ButtonOk->isEnabled());
           if (PointsOfB() > 0) {
             // B joined with A, and the join stored into B.
             for (int r = 0; r < form->GridSecondContours->rowCount(); ++r)
               if (form->GridSecondContours->item(r, 2)->text() == QStringLiteral("10"))
                 form->GridSecondContours->setCurrentCell(r, 0);
             form->RadioTypes->button(2)->click();
             ASSERT_TRUE(form->ButtonOk->isEnabled());
             run.prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
             form->ButtonOk->click();
           } else {
             form->ButtonCancel->click();
           }
         });
         ASSERT_TRUE(window.Commands.trigger(vls::cmd::CombinedCeiling));
         EXPECT_TRUE(seen);
         if (PointsOfB() > 0) {
           EXPECT_NE(db().scalar("select bform from zakaz where id_zakaz=?", {b}).toString(), before)
               << run.prompt.texts().join(u'|').toStdString();
         }
       },
       nullptr},
      {"calculation tab",
       [&] {
         if (!Enabled(window.TabCalc)) return;
         ASSERT_TRUE(run.ShowTab(window.TabCalc));
         EXPECT_EQ(window.parts().hooks.of<vls::calc::CurrentEstimate>().OrderId(), b);
         // Without an order nothing of the tab adds a position or makes a
         // sheet (no button that does nothing when pressed).
         vls::calc::ui::CalcTab* tab = vls::test::FindCalcTab(&window);
         ASSERT_NE(tab, nullptr);
         for (QPushButton* add : {tab->BitBtnAddFilm, tab->BitBtnAddExtraWork, tab->BitBtnAddComponent,
                                  tab->BitBtnAddMountingWork, tab->BitBtnAddDiscount})
           EXPECT_EQ(add->isEnabled(), anOrder) << add->objectName().toStdString();
         window.Commands.refresh();
         for (const vls::shell::CommandId id :
              {vls::cmd::ExportFullCalc, vls::cmd::CalcSheetTool, vls::cmd::StockCalcSheet})
           EXPECT_EQ(window.Commands.isEnabled(id), anOrder) << id.toString().toStdString();
       },
       nullptr},
      {"print tab",
       [&] {
         EXPECT_FALSE(Enabled(window.TabPrint)) << "B has no cut to print";
         vls::print::ui::TabPrint* print = vls::print::ui::FindTabPrint(window.parts());
         ASSERT_NE(print, nullptr);
         EXPECT_TRUE(print->LabelPrintState->text().isEmpty()) << "the file written for A";
         EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty()) << "the file written for A";
       },
       nullptr},
      {"cutting tab's icon",
       [&] {
         // A's cut was accepted; B's is not (or there is no order to tell of).
         const QIcon icon = window.PageControlMain->tabIcon(window.PageControlMain->indexOf(window.TabSquare));
         EXPECT_EQ(icon.isNull(), !anOrder) << "the mark of A's accepted cut";
         if (anOrder) {
           const QIcon warning = window.style()->standardIcon(QStyle::SP_MessageBoxWarning);
           EXPECT_EQ(icon.pixmap(16).toImage(), warning.pixmap(16).toImage());
         }
       },
       nullptr},
      {"mounting tab",
       [&] {
         vls::editor::ui::MountingTab* mounting = vls::editor::ui::FindMountingTab(window.parts());
         ASSERT_NE(mounting, nullptr);
         EXPECT_EQ(Enabled(window.TabForms), PointsOfB() > 0);
         if (PointsOfB() == 0) return;
         ASSERT_TRUE(run.ShowTab(window.TabForms));
         EXPECT_TRUE(mounting->MemoNotes->toPlainText().isEmpty()) << "A's notes";
         mounting->MemoNotes->setPlainText(QStringLiteral("notes of B"));
         mounting->ButtonSaveNotes->click();
         EXPECT_EQ(db().scalar("select primmont from zakaz where id_zakaz=?", {b}).toString(), "notes of B");
       },
       nullptr},
  };
  for (const WindowRow& row : rows) {
    SCOPED_TRACE(row.window);
    row.showsTheOrder();
    if (row.store) row.store();
    EXPECT_EQ(RowOf(a), aBefore) << "A is not written";
  }
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, WindowsFollowTheOrder,
                         ::testing::Values(Next::NewOrder, Next::ChosenFromTheList, Next::SearchFindingNothing,
                                           Next::EmptyListOfReturns),
                         [](const ::testing::TestParamInfo<Next>& info) {
                           switch (info.param) {
                             case Next::NewOrder:
                               return std::string("ANewOrder");
                             case Next::ChosenFromTheList:
                               return std::string("AnOrderChosenFromTheList");
                             case Next::SearchFindingNothing:
                               return std::string("ASearchFindingNothing");
                             case Next::EmptyListOfReturns:
                               return std::string("AnEmptyListOfReturns");
                           }
                           return std::string();
                         });
