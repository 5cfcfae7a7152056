// The order road with the sample catalogue shipped with the program, in the
// running main window: the catalogue imported from its menu, a 4 x 3 m room
// measured and its cut accepted, then "Рассчитать" and "Монтаж" price the
// order from the catalogue's film, harpoon and mounting works.

#include "app/shell/formmain.h"
#include "calc/ui/calccommandsui.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "catalog/ui/registercatalog.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/measuredroom.h"

#include <QCoreApplication>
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
