// A divided ceiling lives as one order, in the running main window on SQLite
// and PostgreSQL: a 400 x 300 room of two films, divided on the
// multi-texture window, its part orders cut, then deleted and restored,
// archived and taken back, copied, saved to a file and loaded, given a
// cut-out on the shapes tab, the cut-out undone and the ceiling divided
// again, each as a person does it. After every step the order list holds the
// ceiling and its part orders together (live, deleted or archived alike),
// the card and the invoice show the ceiling's area from its stored parts (or
// name the part orders still to cut), each part order's cutting note names
// the welded sides its parts grid names, and no two live part orders of a
// ceiling share a number.

#include "app/shell/formmain.h"
#include "construct/cut/ordercut.h"
#include "editor/multi/ui/formmulti.h"
#include "editor/multi/ui/registermultiwindow.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/figuredialog.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "editor/views/ui/multitexturetab.h"
#include "editor/views/ui/registermulti.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "files/contourexportcommand.h"
#include "files/ui/registerfiles.h"
#include "finance/contents.h"
#include "orders/orderlistquery.h"
#include "orders/ui/archivewindow.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorderwindows.h"
#include "platform/database.h"
#include "print/cuttingsheet.h"
#include "print/ui/registerprint.h"
#include "print/sheetgeometry.h"
#include "print/ui/tabprint.h"
#include "platform/canvas.h"
#include "tests/multi/multiwindows.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/modalanswers.h"
#include "orders/textids.h"
#include "print/textids.h"
#include "editor/textids.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using vls::editor::multi::ui::TFormMulti;
using vls::files::import::ui::TGetClientZ;
using vls::orders::ui::TFormNewVers;
using vls::orders::ui::TFormZakArch;

// The room A (0,0), B (0,300), C (400,300), D (400,0), divided along x = 200:
// part 1 of film 5 from the wall AB, part 2 of film 6 to the wall CD.
const QString kRoom = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;");
const QString kCorners = QStringLiteral("0;0;0;300;400;300;400;0;");
const QString kParts = QStringLiteral(
    "Form1(1,200,300);Form2(1,200,0);Form3(2,5,21,0.07,0.07,0,0,0,0,1,0,4,0,5,0);"
    "Form4(2,6,21,0.07,0.07,0,0,5,0,4,0,2,0,3,0);");

// Where a ceiling's orders are after a step.
enum class Kept { Live, Deleted, Archived };

class DividedCeilingLife : public ::testing::TestWithParam<vls::Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == vls::Backend::Postgres) {
      VLS_REQUIRE_PG_SERVER();
      pg = std::make_unique<vls::test::PgTestDatabase>();
      ASSERT_TRUE(pg->isValid()) << pg->errorText().toStdString();
      run.UseServerDatabase(pg->params());
    }
    ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews,
                           vls::editor::multi::ui::RegisterMultiWindow, vls::editor::ui::RegisterShapesTab,
                           vls::orders::ui::RegisterOrderWindows, vls::files::ui::RegisterOrderFileCommands,
                           vls::files::import::ui::RegisterFileImport, vls::editor::ui::RegisterCutTab,
                           vls::print::ui::RegisterPrintTab}))
        << run.prompt.texts().join(u'|').toStdString();
    tab = run.orders();
    ASSERT_NE(tab, nullptr);
    vls::Database& db = run.db();
    for (const auto& [texture, name] : {std::pair{5, "Film"}, {6, "Satin"}}) {
      db.exec("insert into faktura (id_server, name, sfakt, kpr, status) values (?, ?, 320, 0.07, 0)", {texture, name});
      db.exec("insert into faktwc (id_faktura, id_color, status, typechange) values (?, 21, 0, 0)", {texture});
    }
    db.exec("insert into mcolor (id_server, name, status, cod) values (21, 'White', 0, 16777215)");
    db.exec(
        "insert into client (id_server, nik, name, status, typeclient, id_clgroup) values (77, 'Петров', 'Петров', 0, "
        "0, 1)");
    ceiling = run.InsertOrder({.number = 3,
                               .numberText = QStringLiteral("Петров-3"),
                               .client = QStringLiteral("Петров"),
                               .bform = kRoom,
                               .dkoord = kCorners,
                               .steps = 31,
                               .dom = "0",
                               .canupdate = 0,
                               .more = {{"spayk", 1},
                                        {"fpoint", kParts},
                                        {"id_client", 77},
                                        {"name", QStringLiteral("Петров")},
                                        {"id_faktura", 5},
                                        {"id_color", 21}}});
    // Numbered as a local database numbers its orders: its own key. The
    // invoice names the ceiling by that number.
    db.exec("update zakaz set id_server=id_zakaz, id_zakazdb=id_zakaz where id_zakaz=?", {ceiling});
    db.exec("insert into pricedata (schindex, id_zakaz, status) values (1, ?, 0)", {ceiling});
  }

  vls::Database& db() { return run.db(); }
  vls::orders::OrdersController& list() { return tab->Controller(); }
  QString Text(vls::TextId id) const { return run.window.State.TextTable.text(id); }

  // The divided ceiling of the Петров-3 number that is live (the one
  // restored from the archive has a key of its own), 0 when none is.
  qint64 LiveCeiling(const char* numberText = "Петров-3") {
    return db()
        .scalar("select min(id_zakaz) from zakaz where spayk=1 and coalesce(partm,0)=0 and status=0 and numzaks=?",
                {QString::fromUtf8(numberText)})
        .toLongLong();
  }

  // The part orders the ceiling's part text names, in part order.
  QList<qint64> PartOrders(qint64 id) {
    QList<qint64> ids;
    const QString fpoint = db().scalar("select fpoint from zakaz where id_zakaz=?", {id}).toString();
    for (const PartRecord& p : CMultiFactory::PartRecordsOf(fpoint)) ids << p.ChildOrderId;
    return ids;
  }

  // The ceiling made current as a person picks it in the list.
  void Pick(qint64 id) { ASSERT_TRUE(run.RefreshOrders(id)); }

  // "Многофактурность" → "Дизайн" → "Создать заказы для частей", then "Выход".
  void Divide(qint64 id, bool rewrite) {
    auto* page = vls::test::multi::ShowOnMultiPage(run, id);
    ASSERT_NE(page, nullptr);
    auto* form = vls::test::multi::OpenDesignWindow(run, *page);
    ASSERT_NE(form, nullptr);
    if (rewrite) run.prompt.answer(vls::PromptAnswer::Yes);
    form->ToolButtonChildOrders->click();
    form->ToolButtonExit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(run.ShowTab(run.window.TabInput));
  }

  // The workshop cuts every part order (as accepting its cut on the cutting
  // tab stores its figures).
  void CutParts(qint64 id) {
    for (qint64 part : PartOrders(id))
      ASSERT_TRUE(vls::cut::StoreFiguresOfStoredOrder(db(), part, run.window.State.Settings)) << part;
  }

  // The shapes tab's "Добавить" with a rhombus cut-out of side 40 and
  // diagonal 50 placed 100 and 100 cm from corner D, inside part 2; the
  // question on the parts answered Yes.
  void AddCutOut(qint64 id) {
    ASSERT_TRUE(run.ShowOrderInTab(id, run.window.TabDopForms));
    vls::editor::ui::ShapesTab* shapes = vls::editor::ui::FindShapesTab(run.window.parts());
    ASSERT_NE(shapes, nullptr);
    bool filled = false;
    vls::test::WhenShown<vls::editor::ui::TFormEditF>([&](vls::editor::ui::TFormEditF& dialog) {
      dialog.ComboBoxF->setCurrentIndex(13);
      ASSERT_EQ(dialog.ActivePage(), vls::editor::ui::TFormEditF::PageOfKind(9));
      dialog.CornerBox(9)->setCurrentIndex(3);
      for (const auto& [field, value] : {std::pair{0, "100"}, {1, "100"}, {3, "40"}, {4, "50"}})
        dialog.Field(9, field)->setText(QString::fromLatin1(value));
      filled = true;
      dialog.accept();
    });
    run.prompt.answer(vls::PromptAnswer::Yes);
    shapes->ToolButtonAdd->click();
    ASSERT_TRUE(filled);
  }

  // The shapes tab's undo of the last change.
  void Undo(qint64 id) {
    ASSERT_TRUE(run.ShowOrderInTab(id, run.window.TabDopForms));
    vls::editor::ui::ShapesTab* shapes = vls::editor::ui::FindShapesTab(run.window.parts());
    ASSERT_NE(shapes, nullptr);
    ASSERT_TRUE(shapes->ToolUndo->isEnabled());
    shapes->ToolUndo->click();
  }

  // The ceiling `id` stands in the list with its part orders right after it
  // in part order, now and as the list is read anew (after a restart).
  void ListedTogether(qint64 id) {
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass ? "the list read anew" : "as the list took them in");
      const int row = list().Rows().RowOf(int(id));
      ASSERT_GE(row, 0);
      const QList<qint64> parts = PartOrders(id);
      for (qsizetype p = 0; p < parts.size(); ++p)
        EXPECT_EQ(list().Rows().RowOf(int(parts[p])), row + 1 + p) << "part " << p + 1;
      run.RefreshOrders();
    }
  }

  // The card's area line of the order shown.
  QString CardArea() {
    const QList<QLabel*> labels = tab->SummaryLabels();
    return labels.size() > 1 && labels[1] ? labels[1]->text() : QString();
  }

  vls::finance::Contents Invoice() {
    vls::finance::ContentsBuilder builder(
        db(), {}, [](int, int, int) -> const comp_data* { return nullptr; },
        [this](vls::TextId id) { return Text(id); }, QStringLiteral("р."));
    return builder.Invoice(1, QStringLiteral("1"), QDateTime::currentDateTime());
  }

  // What every step leaves of the ceiling `id` and its part orders.
  void ExpectCeiling(qint64 id, Kept kept, const QStringList& uncut = {}) {
    if (kept == Kept::Archived) {
      // Archived together: none of them is left in the orders or the list.
      EXPECT_EQ(db().scalar("select count(*) from zakaz where numzaks='Петров-3' and status<>1").toInt(), 0);
      EXPECT_EQ(db().scalar("select count(*) from zakar where numzaks='Петров-3'").toInt(), 3);
      EXPECT_EQ(list().Rows().RowOf(int(id)), -1);
      return;
    }
    const QList<qint64> parts = PartOrders(id);
    ASSERT_EQ(parts.size(), 2);
    const int status = kept == Kept::Live ? 0 : 1;
    QStringList places;
    for (qint64 order : QList<qint64>{id} + parts) {
      SCOPED_TRACE(order);
      const vls::RowSet row = db().query("select status, partm, dvers from zakaz where id_zakaz=?", {order});
      ASSERT_FALSE(row.isEmpty());
      EXPECT_EQ(row.asInt("status"), status) << "the ceiling and its part orders together";
      // The order list holds what is live, without being read again by hand.
      EXPECT_EQ(list().Rows().RowOf(int(order)) >= 0, kept == Kept::Live);
      if (order != id) places << row.asString("dvers");
    }
    if (kept != Kept::Live) return;
    places.removeDuplicates();
    EXPECT_EQ(places.size(), 2) << "no two live part orders of the ceiling share a number";

    // The ceiling's area is its stored parts'; a part to cut again is named.
    double partsArea = 0;
    for (qint64 part : parts) partsArea += db().scalar("select sopl from zakaz where id_zakaz=?", {part}).toDouble();
    const double area = db().scalar("select sopl from zakaz where id_zakaz=?", {id}).toDouble();
    EXPECT_NEAR(area, partsArea, 1e-9);
    Pick(id);
    const QString card = CardArea();
    if (uncut.isEmpty()) {
      EXPECT_NEAR(area, 12, 0.5) << "both parts, the whole 4 x 3 m room";
      EXPECT_TRUE(card.contains(QString::number(area, 'f', 1)) || card.contains(QString::number(area)))
          << card.toStdString();
    } else {
      for (const QString& number : uncut) EXPECT_TRUE(card.contains(number)) << card.toStdString();
    }

    // The weld sides by one rule: each part order's cutting note names the
    // sides its row of the parts grid names.
    auto* page = vls::test::multi::ShowOnMultiPage(run, id);
    ASSERT_NE(page, nullptr);
    const QList<QStringList> grid = vls::editor::ui::MultiPartsGrid(run.window.parts());
    ASSERT_EQ(grid.size(), parts.size() + 2);
    for (qsizetype p = 0; p < parts.size(); ++p)
      EXPECT_EQ(db().scalar("select primproiz from zakaz where id_zakaz=?", {parts[p]}).toString(),
                Text(vls::txt::SolderingSides) + u' ' + grid[p + 1][6])
          << "part " << p + 1;
    ASSERT_TRUE(run.ShowTab(run.window.TabInput));
  }

  std::unique_ptr<vls::test::PgTestDatabase> pg;
  vls::test::RunningMainWindow run;
  vls::orders::ui::OrdersTab* tab = nullptr;
  qint64 ceiling = 0;
};

}  // namespace

TEST_P(DividedCeilingLife, TheCeilingAndItsPartsLiveAsOneOrder) {
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  vls::orders::ui::TOrderListPanel* panel = tab->ListWidget();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(panel, nullptr);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("petrov.vlq"));
  const QString both = QStringLiteral("Петров-3-1, Петров-3-2");
  qint64 copy = 0, loaded = 0;

  const struct Step {
    const char* name;
    std::function<void()> act;
    std::function<void()> expect;
  } steps[] = {
      {"divided into two part orders, each cut",
       [&] {
         Divide(ceiling, false);
         CutParts(ceiling);
       },
       [&] {
         ExpectCeiling(ceiling, Kept::Live);
         const vls::finance::Contents invoice = Invoice();
         EXPECT_NEAR(invoice.data.sumSopl, db().scalar("select sopl from zakaz where id_zakaz=?", {ceiling}).toDouble(),
                     1e-9);
         EXPECT_TRUE(invoice.uncutParts.isEmpty());
       }},
      {"deleted from the card: one question naming the part orders",
       [&] {
         Pick(ceiling);
         run.prompt.answer(vls::PromptAnswer::Yes);
         card->ToolButtonDeleteOrder->click();
       },
       [&] {
         EXPECT_EQ(run.prompt.texts().last(), Text(vls::txt::DeleteCeilingWithPartOrders).arg("Петров-3", both));
         ExpectCeiling(ceiling, Kept::Deleted);
       }},
      {"restored with «Восстановить»",
       [&] {
         QTest::keyClicks(panel->EditSearch, QString(vls::orders::DeletedOrdersKeyword));
         QTest::keyClick(panel->EditSearch, Qt::Key_Return);
         ASSERT_GE(list().Rows().RowOf(int(ceiling)), 0) << "the deleted orders are listed";
         list().SetCurrentRow(list().Rows().RowOf(int(ceiling)));
         EXPECT_NEAR(db().scalar("select sopl from zakaz where id_zakaz=?", {ceiling}).toDouble(), 12, 0.5)
             << "shown among the deleted orders, the ceiling keeps the area it was deleted with";
         QAction* restore = panel->PopupMenuGrid->findChild<QAction*>("N13");
         ASSERT_NE(restore, nullptr);
         emit panel->PopupMenuGrid->aboutToShow();
         restore->trigger();
         panel->EditSearch->clear();
         panel->ToolButtonSearch->click();
       },
       [&] { ExpectCeiling(ceiling, Kept::Live); }},
      {"archived from the list",
       [&] {
         Pick(ceiling);
         run.prompt.answer(vls::PromptAnswer::Yes);
         QAction* archive = panel->PopupMenuGrid->findChild<QAction*>("MenuItem1");
         ASSERT_NE(archive, nullptr);
         archive->trigger();
       },
       [&] {
         EXPECT_TRUE(run.prompt.texts().last().contains(QStringLiteral("3 заказа")))
             << "the question counts the part orders that go with it: " << run.prompt.texts().last().toStdString();
         ExpectCeiling(ceiling, Kept::Archived);
       }},
      {"taken out of the archive by its own row",
       [&] {
         bool shown = false;
         vls::test::WhenShown<TFormZakArch>([&](TFormZakArch& form) {
           shown = true;
           // The ceiling's row names it and its client as the list does.
           int row = -1;
           for (int r = 0; r < form.GridOrders->rowCount(); ++r)
             if (form.GridOrders->item(r, 0)->text() == QStringLiteral("Петров-3")) row = r;
           ASSERT_GE(row, 0);
           EXPECT_EQ(form.GridOrders->item(row, 1)->text(), QStringLiteral("Петров"));
           form.GridOrders->selectRow(row);
           form.ButtonOk->click();
         });
         ASSERT_TRUE(run.window.Commands.trigger(vls::cmd::OpenArchive));
         EXPECT_TRUE(shown);
         ceiling = LiveCeiling();
       },
       [&] {
         ASSERT_GT(ceiling, 0);
         EXPECT_EQ(db().scalar("select count(*) from zakar").toInt(), 0) << "the part orders came back with it";
         ExpectCeiling(ceiling, Kept::Live);
       }},
      {"copied: the copy's part orders are listed at once",
       [&] {
         Pick(ceiling);
         vls::test::WhenShown<TFormNewVers>([](TFormNewVers& dialog) { dialog.accept(); });
         card->ToolButtonCopyOrder->click();
         copy = list().CurrentOrderId();
       },
       [&] {
         ASSERT_NE(copy, ceiling);
         EXPECT_EQ(PartOrders(copy).size(), 2);
         for (qint64 part : PartOrders(copy)) EXPECT_GE(list().Rows().RowOf(int(part)), 0) << part;
         ListedTogether(copy);
         ExpectCeiling(ceiling, Kept::Live);
       }},
      {"saved to a file and loaded: the loaded part orders are listed at once",
       [&] {
         Pick(ceiling);
         run.prompt.answerPath(file);
         ASSERT_TRUE(run.window.Commands.trigger(vls::cmd::SaveOrderFile));
         const qint64 before = db().scalar("select max(id_zakaz) from zakaz").toLongLong();
         run.prompt.answerPath(file);
         // The file's client is the one of the base the dialog offers.
         vls::test::WhenShown<TGetClientZ>([](TGetClientZ& dialog) { dialog.OKBtn->click(); });
         ASSERT_TRUE(run.window.Commands.trigger(vls::cmd::LoadOrderFile));
         loaded = list().CurrentOrderId();
         EXPECT_GT(loaded, before) << run.prompt.texts().join(u'|').toStdString();
       },
       [&] {
         ASSERT_EQ(PartOrders(loaded).size(), 2);
         for (qint64 part : PartOrders(loaded)) EXPECT_GE(list().Rows().RowOf(int(part)), 0) << part;
         ListedTogether(loaded);
         ExpectCeiling(ceiling, Kept::Live);
       }},
      {"a cut-out added inside part 2: part 2 is to be cut again", [&] { AddCutOut(ceiling); },
       [&] {
         const QList<qint64> parts = PartOrders(ceiling);
         ASSERT_EQ(parts.size(), 2);
         EXPECT_TRUE(db().scalar("select sopl from zakaz where id_zakaz=?", {parts[1]}).isNull());
         // The parts drawn after the change are the parts of the part text
         // the change stored: no part runs to a corner of the cut-out.
         const vls::drawing::DrawingState& d =
             vls::editor::ui::FindConstructionTab(run.window.parts())->Reload().Drawing();
         ASSERT_EQ(d.ContourX.size(), 2u) << "the cut-out is an inner contour";
         for (const CShape* part : d.MultiDrawing.Parts)
           for (const pointdata& p : part->Points)
             for (size_t i = 0; i < d.ContourX[1].size(); ++i)
               EXPECT_FALSE(std::hypot(p.x - d.ContourX[1][i], p.y - d.ContourY[1][i]) < 1) << p.x << " " << p.y;
         ExpectCeiling(ceiling, Kept::Live, {QStringLiteral("Петров-3-2")});
         const vls::finance::Contents invoice = Invoice();
         EXPECT_EQ(invoice.uncutParts, QStringList{QStringLiteral("Петров-3-2")});
       }},
      {"part 2 cut again with its cut-out", [&] { CutParts(ceiling); },
       [&] {
         ExpectCeiling(ceiling, Kept::Live);
         const QList<qint64> parts = PartOrders(ceiling);
         ASSERT_EQ(parts.size(), 2);
         // Its corners are the ceiling's: the room's four and the cut-out's
         // four, counted by one rule in the ceiling and in the part.
         const int corners = db().scalar("select dang from zakaz where id_zakaz=?", {ceiling}).toInt();
         EXPECT_EQ(corners, 8);
         EXPECT_EQ(db().scalar("select dang from zakaz where id_zakaz=?", {parts[1]}).toInt(), corners);
         EXPECT_TRUE(Invoice().uncutParts.isEmpty());
       }},
      {"the cut-out undone on the shapes tab", [&] { Undo(ceiling); },
       [&] {
         EXPECT_EQ(db().scalar("select bform from zakaz where id_zakaz=?", {ceiling}).toString(), kRoom);
         ExpectCeiling(ceiling, Kept::Live);
       }},
      {"divided again: both part orders rewritten, to be cut again", [&] { Divide(ceiling, true); },
       [&] {
         ExpectCeiling(ceiling, Kept::Live, {QStringLiteral("Петров-3-1"), QStringLiteral("Петров-3-2")});
         EXPECT_EQ(Invoice().uncutParts, (QStringList{QStringLiteral("Петров-3-1"), QStringLiteral("Петров-3-2")}));
         EXPECT_EQ(db().scalar("select count(*) from zakaz where partm=1 and status=0 and numzaks='Петров-3'").toInt(),
                   2);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    if (HasFatalFailure()) return;
    step.expect();
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(loaded, 0) << "every step ran";
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

// Deleting the orders chosen in the list deletes the divided ceilings among
// them with their part orders, which the one question names (those not
// chosen themselves).
TEST_P(DividedCeilingLife, DeletingTheChosenOrdersTakesTheCeilingsPartOrders) {
  vls::orders::ui::TOrderListPanel* panel = tab->ListWidget();
  ASSERT_NE(panel, nullptr);
  Divide(ceiling, false);
  const QList<qint64> parts = PartOrders(ceiling);
  ASSERT_EQ(parts.size(), 2);
  const qint64 other =
      run.InsertOrder({.number = 8, .numberText = QStringLiteral("Петров-8"), .client = QStringLiteral("Петров")});
  const struct Case {
    const char* name;
    QList<qint64> chosen;
    const char* named;
  } cases[] = {
      {"the ceiling and another order", {ceiling, other}, "Петров-3-1, Петров-3-2"},
      {"the ceiling and one of its part orders", {ceiling, parts[1]}, "Петров-3-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("update zakaz set status=0");
    ASSERT_TRUE(run.RefreshOrders(ceiling));
    QTableView* grid = panel->GridOrders;
    grid->clearSelection();
    for (qint64 id : c.chosen)
      grid->selectionModel()->select(grid->model()->index(list().Rows().RowOf(int(id)), 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QAction* remove = panel->PopupMenuGrid->findChild<QAction*>("N50");
    ASSERT_NE(remove, nullptr);
    run.prompt.answer(vls::PromptAnswer::Yes);
    remove->trigger();
    EXPECT_EQ(run.prompt.texts().last(), Text(vls::txt::DeleteChosenWithPartOrders).arg(QString::fromUtf8(c.named)));
    for (qint64 id : c.chosen + parts) {
      EXPECT_EQ(db().scalar("select status from zakaz where id_zakaz=?", {id}).toInt(), 1) << id;
      EXPECT_EQ(list().Rows().RowOf(int(id)), -1) << id;
    }
  }
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

// Copied from among the deleted orders, a deleted ceiling gives a live copy
// with part orders of its own, copied from those deleted with it: the list
// leaves the deleted orders for the copy and its part orders.
TEST_P(DividedCeilingLife, ACopyOfTheDeletedCeilingIsLiveWithItsPartOrders) {
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  vls::orders::ui::TOrderListPanel* panel = tab->ListWidget();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(panel, nullptr);
  Divide(ceiling, false);
  CutParts(ceiling);
  Pick(ceiling);
  run.prompt.answer(vls::PromptAnswer::Yes);
  card->ToolButtonDeleteOrder->click();
  QTest::keyClicks(panel->EditSearch, QString(vls::orders::DeletedOrdersKeyword));
  QTest::keyClick(panel->EditSearch, Qt::Key_Return);
  ASSERT_GE(list().Rows().RowOf(int(ceiling)), 0) << "the deleted orders are listed";
  list().SetCurrentRow(list().Rows().RowOf(int(ceiling)));

  vls::test::WhenShown<TFormNewVers>([](TFormNewVers& dialog) { dialog.accept(); });
  card->ToolButtonCopyOrder->click();
  const qint64 copy = list().CurrentOrderId();
  ASSERT_NE(copy, ceiling);
  EXPECT_EQ(db().scalar("select status from zakaz where id_zakaz=?", {copy}).toInt(), 0);
  const QList<qint64> parts = PartOrders(copy);
  ASSERT_EQ(parts.size(), 2);
  for (qint64 part : parts) {
    EXPECT_FALSE(PartOrders(ceiling).contains(part)) << "a part order of the copy's own";
    EXPECT_EQ(db().scalar("select status from zakaz where id_zakaz=?", {part}).toInt(), 0) << part;
  }
  ListedTogether(copy);
  EXPECT_EQ(db().scalar("select status from zakaz where id_zakaz=?", {ceiling}).toInt(), 1)
      << "the source stays deleted";
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

// The cutting sheet of a divided ceiling prints no layout of the ceiling's
// own, which is never cut: on «Печать» → «Полотна» it prints each part
// order's own strips on a page of its own, as that part order's sheet
// prints them, and says so above the sheet; the strips are not saved from
// the ceiling but from its part orders.
TEST_P(DividedCeilingLife, TheCeilingsCuttingSheetPrintsEachPartOrdersStrips) {
  using vls::print::SheetData;
  Divide(ceiling, false);
  CutParts(ceiling);
  const QList<qint64> parts = PartOrders(ceiling);
  ASSERT_EQ(parts.size(), 2);
  // Their cuts accepted, as the workshop accepts them on «Раскрой».
  db().exec("update zakaz set steps=steps|32 where partm=1");
  vls::print::ui::TabPrint* print = nullptr;
  // The strips across and along the film: the left and right edge of every
  // strip and its length.
  const auto strips = [](const SheetData& d) {
    double width = 0, height = 0;
    for (const auto& c : d.cutX)
      for (double x : c) width = std::max(width, x);
    for (const auto& c : d.cutY)
      for (double y : c) height = std::max(height, y);
    QStringList out;
    for (const vls::print::CuttingStrip& s : vls::print::CuttingStrips(d, width, height))
      out << QStringLiteral("%1..%2 x %3")
                 .arg(s.left, 0, 'f', 1)
                 .arg(s.right, 0, 'f', 1)
                 .arg(s.high - s.low, 0, 'f', 1);
    return out;
  };
  const auto shownPanels = [&](qint64 id) {
    EXPECT_TRUE(run.ShowOrderInTab(id, run.window.TabPrint));
    print = vls::print::ui::FindTabPrint(run.window.parts());
    EXPECT_NE(print, nullptr);
    if (print) print->PagePrints->setCurrentWidget(print->TabSheetPanels);
    return print ? print->SheetDataFor(vls::print::ParPanels) : SheetData();
  };
  // Each part order's own sheet, as the workshop prints it from that order.
  QList<QStringList> partStrips;
  for (qint64 part : parts) {
    const SheetData own = shownPanels(part);
    ASSERT_FALSE(own.cutX.empty()) << part;
    EXPECT_TRUE(own.partCuttingSheets.empty());
    partStrips << strips(own);
  }
  ASSERT_FALSE(partStrips[0].isEmpty());

  // Read for the ceiling's sheet, the part orders are built and laid on the
  // side: nothing of theirs is written (a part order's reload stores the
  // coordinates it solves, and the figures of its cut).
  ASSERT_TRUE(run.ShowOrderInTab(ceiling, run.window.TabInput));
  db().exec("update zakaz set dkoord=null, sopl=null where partm=1");
  const SheetData sheet = shownPanels(ceiling);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(
      db().scalar("select count(*) from zakaz where partm=1 and (dkoord is not null or sopl is not null)").toInt(), 0);
  ASSERT_EQ(sheet.partCuttingSheets.size(), 2u);
  for (size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(sheet.partCuttingSheets[p].number, QStringLiteral("Петров-3-%1").arg(p + 1));
    EXPECT_EQ(sheet.partCuttingSheets[p].orderId, parts[qsizetype(p)]);
    EXPECT_EQ(strips(sheet.partCuttingSheets[p]), partStrips[qsizetype(p)]) << "the part order's own strips";
  }
  // Printed, a page per part order, each with its number and none with the
  // ceiling's own two strips of 400 x 300.
  {
    const vls::print::SheetPainter* painter = print->Painters().Find(vls::print::SheetKind::Panels);
    ASSERT_NE(painter, nullptr);
    QList<QStringList> pages;
    vls::RecordingCanvas canvas;
    vls::print::SheetPage page;
    page.canvas = &canvas;
    page.geometry = vls::print::ScreenGeometry(96, 96);
    page.printing = true;
    page.orderId = ceiling;
    page.NextPage = [&] {
      pages << canvas.texts();
      canvas.clear();
      return true;
    };
    (*painter)(page);
    pages << canvas.texts();
    ASSERT_EQ(pages.size(), 2);
    for (qsizetype p = 0; p < 2; ++p)
      EXPECT_TRUE(pages[p].join(u'|').contains(QStringLiteral("Петров-3-%1").arg(p + 1)))
          << pages[p].join(u'|').toStdString();
  }
  // The page says what it prints.
  auto* note = print->TabSheetPanels->findChild<QLabel*>(QStringLiteral("LabelSheetNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisibleTo(print->TabSheetPanels));
  EXPECT_EQ(note->text(), Text(vls::txt::DividedCeilingStripsPerPart).arg(QStringLiteral("Петров-3-1, Петров-3-2")));

  // «Сохранить» on «Полотна» writes no strips of the ceiling's own and tells
  // where they are.
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("strips.svg"));
  run.prompt.answerPath(svg, int(vls::files::ExportFormat::Svg));
  print->ToolButtonSave->click();
  EXPECT_FALSE(QFileInfo::exists(svg));
  EXPECT_EQ(run.prompt.texts().last(),
            Text(vls::txt::DividedCeilingStripsInPartOrders).arg("Петров-3", QStringLiteral("Петров-3-1, Петров-3-2")));
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}

VLS_INSTANTIATE_BACKEND_TEST(DividedCeilingLife);
