// The order road with the sample catalogue shipped with the program, in the
// running main window: the catalogue imported from its menu, a 4 x 3 m room
// measured and its cut accepted, then "Рассчитать" and "Монтаж" price the
// order from the catalogue's film, harpoon and mounting works; and such an
// order saved to its file and loaded back keeps its figures.

#include "app/shell/formmain.h"
#include "calc/estimategrid.h"
#include "calc/ui/calccommandsui.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "catalog/ui/registercatalog.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "files/ui/registerfiles.h"
#include "orders/currentorder.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/measuredroom.h"
#include "tests/support/modalanswers.h"
#include "tests/support/qstring_print.h"
#include "calc/textids.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

// Regression: the sample catalogue's order was priced as film only and
// "Монтаж" added nothing, its mounting works carrying codes no count asks for.
TEST(CalcWithTheSampleCatalogue, FilmHarpoonAndMountingOfAFourByThreeRoom) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({catalog::ui::RegisterCatalogWindows, vls::editor::ui::RegisterConstructionTab,
                         vls::editor::ui::RegisterCutTab, vls::calc::ui::RegisterCalcTab,
                         vls::calc::ui::RegisterCalcCommands}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  vls::ScriptedPrompt& prompt = run.prompt;
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  auto* construction = vls::editor::ui::FindConstructionTab(window.parts());
  ASSERT_TRUE(orders && construction);

  prompt.answerPath(VLS_SAMPLE_CATALOGUE);
  ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::ImportTextures));
  // The catalogue's lists follow its tables on the next turn of the event loop.
  QCoreApplication::processEvents();
  ASSERT_GE(orders->Catalog().FacturaCount(), 3);
  // "Матовый белый 320" in white, the invisible harpoon (the card's second kind).
  const qint64 id = run.InsertOrder({.number = 8,
                                     .bform = "Last=4;",
                                     .steps = 3,
                                     .dom = "12",
                                     .canupdate = 0,
                                     .more = {{"id_faktura", 1},
                                              {"id_color", 101},
                                              {"kusad", 0.07},
                                              {"kusady", 0.07},
                                              {"shovshift", 0},
                                              {"id_garpun", 2}}});
  ASSERT_NE(vls::test::MeasureAndAcceptTheCut(run, id, "AB=400;BC=300;CD=400;DA=300;AC=500;"), nullptr);
  ASSERT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & 32, 32)
      << prompt.texts().join(u'|').toStdString();
  EXPECT_DOUBLE_EQ(db.scalar("select pform from zakaz where id_zakaz=?", {id}).toDouble(), 14);
  EXPECT_DOUBLE_EQ(db.scalar("select sform from zakaz where id_zakaz=?", {id}).toDouble(), 12);

  window.PageControlMain->setCurrentWidget(window.TabCalc);
  window.findChild<QToolButton*>(vls::cmd::Calculate.toString())->click();
  const auto position = [&](int spec) {
    return db.query("select * from speccomp where id_zakaz=? and id_spec=? and status=0", {id, spec});
  };
  const vls::RowSet film = position(1);
  ASSERT_FALSE(film.isEmpty());
  EXPECT_DOUBLE_EQ(film.asDouble("sopl"), 12);
  EXPECT_DOUBLE_EQ(film.asDouble("sprice"), 450);
  // The harpoon for the room's perimeter, priced by its article though no
  // stock holds it.
  const vls::RowSet harpoon = position(2);
  ASSERT_FALSE(harpoon.isEmpty());
  const double pusad = db.scalar("select pusad from zakaz where id_zakaz=?", {id}).toDouble();
  EXPECT_GT(pusad, 12);
  EXPECT_DOUBLE_EQ(harpoon.asDouble("Lprezerv"), std::ceil(pusad * (1 + window.State.Settings.kgarpun) - 1e-9));
  EXPECT_EQ(harpoon.asInt("id_compnm"), 202);
  EXPECT_DOUBLE_EQ(harpoon.asDouble("sprice"), 75);
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {id}).toDouble(), 5400);

  // "Монтаж": the ceiling's mounting for its 12 m2 at 350.
  vls::calc::ui::CalcTab* tab = vls::test::FindCalcTab(&window);
  ASSERT_NE(tab, nullptr);
  tab->BitBtnAutoMounting->click();
  const vls::RowSet mounting =
      db.query("select * from speccomp where id_zakaz=? and numcomp=2 and status=0 order by id_spec", {id});
  ASSERT_FALSE(mounting.isEmpty()) << prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(mounting.asInt("id_comp"), 901);
  EXPECT_DOUBLE_EQ(mounting.asDouble("Lprezerv"), 12);
  EXPECT_DOUBLE_EQ(mounting.asDouble("sprice"), 350);
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {id}).toDouble(), 9600);
  bool shown = false;
  for (int r = 0; r < tab->StringCalc->rowCount(); ++r)
    shown = shown || (tab->StringCalc->item(r, 0) && tab->StringCalc->item(r, 0)->text() == "Монтаж потолка");
  EXPECT_TRUE(shown) << "the estimate lists the mounting work";
}

namespace {

// The import's dialogs answered as they come up: the client the dialog
// offers confirmed.
class ConfirmTheImport : public vls::test::ModalAnswers {
 private:
  void Answer(QWidget* modal) override {
    if (auto* client = qobject_cast<vls::files::import::ui::TGetClientZ*>(modal)) client->OKBtn->click();
  }
};

// An order's figures: its stored sums and its positions, each as
// "spec kind article quantity price".
struct OrderFigures {
  double total = 0, payMount = 0, payWorkshop = 0;
  QStringList positions;
  bool operator==(const OrderFigures&) const = default;
};
void PrintTo(const OrderFigures& f, std::ostream* out) {
  *out << f.total << " / " << f.payMount << " / " << f.payWorkshop << " [" << f.positions.join(u'|').toStdString()
       << "]";
}

OrderFigures FiguresOf(vls::Database& db, qint64 order) {
  OrderFigures f;
  const vls::RowSet row = db.query("select allprice, lisp, Lprezerv from zakaz where id_zakaz=?", {order});
  f.total = row.asDouble("allprice");
  f.payMount = row.asDouble("lisp");
  f.payWorkshop = row.asDouble("Lprezerv");
  vls::RowSet rows = db.query(
      "select id_spec, typecomp, id_compnm, id_fakt, sopl, Lprezerv, sprice from speccomp "
      "where id_zakaz=? and status=0 order by id_spec, id_index",
      {order});
  for (rows.first(); !rows.eof(); rows.next())
    f.positions << QStringLiteral("%1 %2 %3/%4 %5+%6 %7")
                       .arg(rows.asInt("id_spec"))
                       .arg(rows.asInt("typecomp"))
                       .arg(rows.asInt("id_compnm"))
                       .arg(rows.asInt("id_fakt"))
                       .arg(rows.asDouble("sopl"))
                       .arg(rows.asDouble("Lprezerv"))
                       .arg(rows.asDouble("sprice"));
  return f;
}

}  // namespace

// An order priced with "Рассчитать", saved to its order file and loaded back:
// the file carries the sums and the positions only as their copy, so the
// loaded order keeps the sum it came with on the card and the calculation
// tab alike, which says how its positions come back; the card's OK does not
// turn the sum into 0, and "Рассчитать" makes the same positions and figures
// as the order saved.
TEST(CalcWithTheSampleCatalogue, AnOrderSavedAndLoadedBackKeepsItsFigures) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(
      run.Start({catalog::ui::RegisterCatalogWindows, vls::editor::ui::RegisterConstructionTab,
                 vls::editor::ui::RegisterCutTab, vls::calc::ui::RegisterCalcTab, vls::calc::ui::RegisterCalcCommands,
                 vls::files::ui::RegisterOrderFileCommands, vls::files::import::ui::RegisterFileImport}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  run.prompt.answerPath(VLS_SAMPLE_CATALOGUE);
  ASSERT_TRUE(window.Core.Commands.trigger(vls::cmd::ImportTextures));
  QCoreApplication::processEvents();
  db.exec("insert into client (id_server,nik,name,status,typeclient) values (41,'Ivanov','Ivanov',0,0)");
  const qint64 id = run.InsertOrder({.number = 8,
                                     .client = QStringLiteral("Ivanov"),
                                     .bform = "Last=4;",
                                     .steps = 3,
                                     .dom = "12",
                                     .canupdate = 0,
                                     .more = {{"id_faktura", 1},
                                              {"id_color", 101},
                                              {"id_client", 41},
                                              {"kusad", 0.07},
                                              {"kusady", 0.07},
                                              {"shovshift", 0},
                                              {"id_garpun", 2}}});
  ASSERT_NE(vls::test::MeasureAndAcceptTheCut(run, id, "AB=400;BC=300;CD=400;DA=300;AC=500;"), nullptr);
  window.PageControlMain->setCurrentWidget(window.TabCalc);
  QToolButton* calculate = window.findChild<QToolButton*>(vls::cmd::Calculate.toString());
  ASSERT_NE(calculate, nullptr);
  calculate->click();
  const OrderFigures original = FiguresOf(db, id);
  ASSERT_GT(original.total, 0);
  ASSERT_FALSE(original.positions.isEmpty());

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("priced.vlq"));
  run.prompt.answerPath(path);
  window.menuBar()->findChild<QAction*>(vls::cmd::SaveOrderFile.toString())->trigger();
  ASSERT_TRUE(QFile::exists(path)) << run.prompt.texts().join(u'|').toStdString();
  // Loaded back twice: "Рассчитать" after the card's OK, and at once.
  for (const bool okFirst : {true, false}) {
    SCOPED_TRACE(okFirst ? "the card's OK, then «Рассчитать»" : "«Рассчитать» at once");
    {
      ConfirmTheImport answers;
      QAction* load = window.menuBar()->findChild<QAction*>(vls::cmd::LoadOrderFile.toString());
      ASSERT_TRUE(load && load->isEnabled());
      run.prompt.answerPath(path);
      load->trigger();
    }
    const qint64 loaded = window.parts().currentOrder->Id();
    ASSERT_NE(loaded, id) << run.prompt.texts().join(u'|').toStdString();
    ASSERT_EQ(loaded, db.scalar("select max(id_zakaz) from zakaz").toInt());
    EXPECT_TRUE(FiguresOf(db, loaded).positions.isEmpty()) << "the file carries the positions as their copy only";

    // The card and the calculation tab show the sum the order came with.
    const QString sum = vls::calc::GroupedNumber(original.total).replace(u' ', QChar::Nbsp);
    vls::orders::ui::TOrderCard* card = orders->CardWidget();
    ASSERT_NE(card, nullptr);
    window.PageControlMain->setCurrentWidget(window.TabInput);
    EXPECT_DOUBLE_EQ(card->EditAmount->text().replace(u' ', QString()).replace(QChar::Nbsp, QString()).toDouble(),
                     original.total)
        << card->EditAmount->text().toStdString();
    window.PageControlMain->setCurrentWidget(window.TabCalc);
    vls::calc::ui::CalcTab* tab = vls::test::FindCalcTab(&window);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->SummaryLabels.value("LabelItogo")->text().contains(sum))
        << tab->SummaryLabels.value("LabelItogo")->text().toStdString();
    EXPECT_TRUE(tab->LabelStoredSum->isVisibleTo(tab));
    EXPECT_TRUE(tab->LabelStoredSum->text().contains(window.State.TextTable.text(vls::txt::Calculate)));
    EXPECT_DOUBLE_EQ(FiguresOf(db, loaded).total, original.total) << "showing the tab stores nothing";

    if (okFirst) {
      // The card's OK keeps the sum.
      window.PageControlMain->setCurrentWidget(window.TabInput);
      card->ButtonOk->click();
      EXPECT_DOUBLE_EQ(FiguresOf(db, loaded).total, original.total);
      EXPECT_DOUBLE_EQ(FiguresOf(db, loaded).payMount, original.payMount);
      window.PageControlMain->setCurrentWidget(window.TabCalc);
    }
    // "Рассчитать" makes the positions anew from the figures its first
    // build stored: those of the order saved.
    calculate->click();
    EXPECT_EQ(FiguresOf(db, loaded), original);
    EXPECT_FALSE(tab->LabelStoredSum->isVisibleTo(tab));
  }
  EXPECT_EQ(run.prompt.unscripted(), 0) << run.prompt.texts().join(u'|').toStdString();
}
