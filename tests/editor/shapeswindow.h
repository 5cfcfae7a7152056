#pragma once
// The running main window with the construction and shapes tabs, for the
// tests that drive the shapes tab as a person does: the 400 x 300 room an
// order is seeded with, and a fixture that opens such an order on the tab.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <gtest/gtest.h>

namespace vls::editor::ui {

// The 400 x 300 room's sides and diagonals as its drawing text measures them.
inline const QString kShapesRoomSides = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;");

// An order of the 400 x 300 room with the drawing text `bform`.
inline vls::test::OrderSeed ShapesRoomSeed(int number, const QString& bform) {
  return {
      .number = number, .bform = bform, .dkoord = "0;0;0;300;400;300;400;0;", .steps = 4, .dom = "12", .canupdate = 0};
}

// The main window with the construction and shapes tabs (and `more`'s
// windows), started; Open() shows an order on the shapes tab as a person
// does, and the tabs and the order's drawing text are at hand.
class ShapesWindowTest : public ::testing::Test {
 protected:
  bool Start(vls::test::RunningMainWindow::Registration more = nullptr) {
    return more ? run.Start({RegisterConstructionTab, RegisterShapesTab, more})
                : run.Start({RegisterConstructionTab, RegisterShapesTab});
  }
  // The order of `seed` shown on the shapes tab; null when it is not.
  ShapesTab* Open(const vls::test::OrderSeed& seed) {
    id = run.InsertOrder(seed);
    if (!run.ShowOrderInTab(id, window.TabDopForms)) return nullptr;
    construction = FindConstructionTab(window.parts());
    return construction ? FindShapesTab(window.parts()) : nullptr;
  }
  // Start() (with `more`), then the order `number` of the room with `bform`
  // shown on the shapes tab; null (the failure recorded) when a step fails.
  ShapesTab* StartOnRoom(int number, const QString& bform, vls::test::RunningMainWindow::Registration more = nullptr) {
    if (!Start(more)) {
      ADD_FAILURE() << "the main window did not start";
      return nullptr;
    }
    ShapesTab* shapes = Open(ShapesRoomSeed(number, bform));
    if (!shapes) ADD_FAILURE() << "the order is not shown on the shapes tab";
    return shapes;
  }
  vls::Database& db() const { return *window.Core.ADOConnection; }
  // The drawing text the order holds now.
  QString Bform() const { return db().scalar("select bform from zakaz where id_zakaz=?", {id}).toString(); }

  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  vls::ScriptedPrompt& prompt = run.prompt;
  qint64 id = 0;  // the order Open() showed
  ConstructionTab* construction = nullptr;
};

}  // namespace vls::editor::ui
