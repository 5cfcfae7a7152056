// The outline tools of the construction tab inside the running main window,
// driven as a person would: a measured room is built step by step, renumbered
// and shifted, each an undoable edit, then replaced by generated outlines,
// which load the order anew and cannot be undone.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/generatordialogs.h"
#include "editor/ui/outlinetools.h"
#include "editor/ui/registerconstruction.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "tests/editor/constructionwindow.h"
#include "tests/support/mainwindowtest.h"
#include "editor/textids.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::editor::ui;

namespace {

int OutlineCorners(ConstructionTab& tab) {
  vls::RecordingCanvas canvas;
  tab.PaintTo(canvas);
  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  return polygons.isEmpty() ? 0 : int(polygons.first().points.size());
}

// Fills the next modal dialog of type D as the user would and closes it.
template <class D>
void OnNextDialog(std::function<void(D&)> fill) {
  QTimer::singleShot(0, [fill] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    fill(*dialog);
  });
}

class OutlineToolsInMainWindow : public ConstructionWindowTest {};

}  // namespace

// An order without an outline has nothing to build step by step: the tool
// says so and what to enter first, and the order stays as it was.
TEST_F(OutlineToolsInMainWindow, StepByStepOnAnOrderWithoutMeasurementsSaysWhatIsMissing) {
  ASSERT_TRUE(Start());
  const qint64 empty = run.InsertOrder({.number = 9, .bform = QStringLiteral("Last=4;")});
  ASSERT_TRUE(run.ShowOrderInTab(empty, window.TabBaseForm));
  const qsizetype told = prompt.texts().size();
  tab->Tools().ToolButtonStepByStep->click();
  ASSERT_EQ(prompt.texts().size(), told + 1) << "the tool did nothing and said nothing";
  EXPECT_EQ(prompt.texts().last(),
            QStringLiteral("Пошаговое построение невозможно!\nВведите сначала стороны и диагонали комнаты на вкладке "
                           "«Построение»: пошаговое построение собирает контур из введённых замеров."));
  EXPECT_TRUE(db().scalar("select dkoord from zakaz where id_zakaz=?", {empty}).toString().isEmpty());
}

TEST_F(OutlineToolsInMainWindow, StepByStepAndRenumberingUndoableGeneratedOutlinesNot) {
  ASSERT_TRUE(Start());
  OutlineTools& tools = tab->Tools();
  auto bform = [&] { return db().scalar("select bform from zakaz where numzak=8").toString(); };

  const QString measured = "Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;1_3=500;";
  ASSERT_TRUE(run.ShowOrderInTab(run.InsertOrder({.number = 8, .bform = measured, .steps = 7}), window.TabBaseForm));
  ASSERT_EQ(OutlineCorners(*tab), 4);

  // Step by step: "Да" to both triangles, then the construction is right.
  int asked = 0;
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    if (auto* q = qobject_cast<TFormManualConstrQuation*>(QApplication::activeModalWidget())) {
      ++asked;
      q->ButtonYes->click();
    }
  });
  answering.start(5);
  prompt.answer(vls::PromptAnswer::Yes);
  tools.ToolButtonStepByStep->click();
  answering.stop();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(db().scalar("select dkoord from zakaz where numzak=8").toString(),
            "0.0000;0.0000;0.0000;400.0000;300.0000;400.0000;300.0000;0.0000;");
  EXPECT_TRUE(tab->ToolUndo->isEnabled());

  // Reorient, then make C the first corner.
  prompt.answer(vls::PromptAnswer::Yes);
  tools.ToolButtonReorient->click();
  EXPECT_EQ(bform(), "Last=4;0_3=400;3_2=300;2_1=400;0_1=300;0_2=500;3_1=500;");
  OnNextDialog<TDlgShiftAng>([](TDlgShiftAng& d) {
    EXPECT_EQ(d.ComboBoxShift->count(), 4);
    d.ComboBoxShift->setCurrentIndex(2);
    d.ButtonOk->click();
  });
  tools.ToolButtonStartShift->click();
  EXPECT_EQ(bform(), "Last=4;2_1=400;1_0=300;0_3=400;2_3=300;2_0=500;1_3=500;");
  EXPECT_EQ(OutlineCorners(*tab), 4);

  // A rectangle replaces the measured room at once; the order is loaded anew,
  // so the history before it is gone and the outline cannot be undone.
  ASSERT_TRUE(tab->ToolUndo->isEnabled());
  OnNextDialog<TInsertpryam>([](TInsertpryam& d) {
    d.EditR1->setText("400");
    d.EditR2->setText("300");
    d.OKBtn->click();
  });
  tools.ToolButtonRectangle->click();
  EXPECT_EQ(bform(), "Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500.0000;");
  EXPECT_EQ(OutlineCorners(*tab), 4);
  EXPECT_FALSE(tab->ToolUndo->isEnabled());
  EXPECT_FALSE(tab->ToolRedo->isEnabled());
  const QString rectangle = bform();

  // Cancel in a generator's dialog changes nothing.
  OnNextDialog<TInsertpryam1>([](TInsertpryam1& d) {
    d.EditR1->setText("700");
    d.CancelBtn->click();
  });
  tools.ToolButtonCutOff->click();
  EXPECT_EQ(bform(), rectangle);

  // A typo in a radius is refused before anything is asked or written.
  const qsizetype messages = prompt.texts().size();
  OnNextDialog<TFormCutCone>([](TFormCutCone& d) {
    d.EditR1->setText("0");
    d.EditR2->setText("100000");
    d.EditH->setText("100");
    d.ButtonOk->click();
  });
  tools.ToolCutCone->click();
  ASSERT_EQ(prompt.texts().size(), messages + 1);
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(vls::txt::DataError));
  EXPECT_EQ(bform(), rectangle);

  // The circle of 8 corners, then the film cut-off of an order without a
  // texture: 100 cm wide.
  OnNextDialog<TInsertForm>([](TInsertForm& d) {
    d.EditR1->setText("100");
    d.EditBang->setText("8");
    d.OKBtn->click();
  });
  tools.ToolButtonCircle->click();
  EXPECT_TRUE(bform().startsWith("Last=8;0_1=76.5367;"));
  EXPECT_EQ(OutlineCorners(*tab), 8);
  OnNextDialog<TInsertForm>([](TInsertForm& d) {
    EXPECT_TRUE(d.EditR1->text().isEmpty()) << "the radii are asked anew";
    EXPECT_EQ(d.EditBang->text(), "8") << "the count stays";
    d.CancelBtn->click();
  });
  tools.ToolButtonCircle->click();
  OnNextDialog<TInsertpryam1>([](TInsertpryam1& d) {
    EXPECT_EQ(d.EditR1->text(), "700") << "the cut-off keeps its length";
    d.EditR1->setText("500");
    d.OKBtn->click();
  });
  tools.ToolButtonCutOff->click();
  EXPECT_EQ(bform(), "Last=4;0_1=500;1_2=100;2_3=500;0_3=100;1_3=509.9020;");
  EXPECT_EQ(db().scalar("select canupdate from zakaz where numzak=8").toInt(), 1);

  EXPECT_EQ(prompt.unscripted(), 0);
  EXPECT_EQ(prompt.pending(), 0);
}
