// The shapes tab inside the running main window, driven as a person would: the
// list names each element of the order's drawing, "Удалить" removes the chosen
// element after the question and undo brings it back; the zoom box and the
// wheel change the canvas's scale.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "editor/views/ui/registermulti.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace vls::editor::ui;

namespace {

void ShapesWheel(QWidget* canvas, bool up) {
  const QPointF at(20, 20);
  QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
}

void ShapesZoomTyped(QComboBox* box, const QString& text) {
  box->setEditText(text);
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

// Answers the next modal dialog: `fill` sets its fields, then it is accepted.
void ShapesAcceptNextDialog(std::function<void(QDialog&)> fill) {
  QTimer::singleShot(0, [fill] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    fill(*dialog);
    dialog->accept();
  });
}

}  // namespace

TEST(ShapesTabInMainWindow, DeleteAnElementAndUndoIt) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterShapesTab}));
  TFormMain& window = run.window;
  vls::ScriptedPrompt& prompt = run.prompt;
  vls::Database& db = *window.Core.ADOConnection;
  ShapesTab* shapes = FindShapesTab(&window);
  ASSERT_NE(shapes, nullptr);
  auto* orders = vls::orders::ui::FindOrdersTab(&window);
  ASSERT_NE(orders, nullptr);

  const QString start = "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;Form1(10,1,0,2);"
                        "Form3(6,2,0,1,50,30,0,10,2,4);";
  db.exec("insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,bform,dkoord,steps,dom,canupdate) "
          "values(8,'8',1,0,0,?,45000,?,'0;0;0;300;400;300;400;0;',4,'12',0)",
          {window.State.Settings.UserId, start});
  orders->ListWidget()->ToolButtonupdate_order->click();
  const qint64 id = orders->Controller().CurrentOrderId();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(window.PageControl1->isTabEnabled(window.PageControl1->indexOf(window.TabDopForms)));
  window.PageControl1->setCurrentWidget(window.TabDopForms);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Every control of the tab's rows is on a 1366-pixel screen.
  EXPECT_LE(window.width(), 1366);
  for (QWidget* w : std::initializer_list<QWidget*>{shapes->ButtonCenter, shapes->ToolButton15, shapes->EditStep,
                                                     shapes->ComboBoxMash, shapes->CheckBoxvis_image_shift}) {
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_LE(w->mapTo(&window, QPoint(w->width(), 0)).x(), window.width()) << w->objectName().toStdString();
  }

  ASSERT_EQ(shapes->ListBoxForms->count(), 2) << prompt.texts().join(u'|').toStdString();
  EXPECT_EQ(shapes->FormsElementNumbers(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(shapes->ToolButton48->isEnabled());
  EXPECT_FALSE(shapes->ToolButton28->isEnabled()) << "no figure dialog yet";
  const QString bform = db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString();

  // Without a chosen line the command says so.
  shapes->ToolButton14Click();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(150));

  // The circle: chosen, asked, answered No: nothing happens.
  shapes->ListBoxForms->setCurrentRow(1);
  ASSERT_TRUE(shapes->ToolButton48->isEnabled());
  prompt.answer(vls::PromptAnswer::No);
  shapes->ToolButton48->click();
  EXPECT_EQ(prompt.texts().last(), window.State.TextTable.text(51));
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString(), bform);

  // Yes: the record goes, the list follows, the line stays chosen where it still exists.
  prompt.answer(vls::PromptAnswer::Yes);
  shapes->ToolButton48->click();
  const QString after = db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString();
  EXPECT_FALSE(after.contains("Form3(")) << after.toStdString();
  EXPECT_TRUE(after.contains("Form1(10,1,0,2);"));
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & (4 | 32 | 64), 4);
  EXPECT_EQ(shapes->ListBoxForms->count(), 1);
  EXPECT_EQ(shapes->FormsElementNumbers(), std::vector<int>{1});
  ASSERT_TRUE(shapes->ToolUndo3->isEnabled());

  // Undo brings it back, redo removes it again.
  shapes->ToolUndo3->click();
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString(), bform);
  EXPECT_EQ(shapes->ListBoxForms->count(), 2);
  ASSERT_TRUE(shapes->ToolRedo3->isEnabled());
  shapes->ToolRedo3->click();
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString(), after);
  EXPECT_EQ(shapes->ListBoxForms->count(), 1);

  // Zoom: the box and the wheel.
  const double fit = shapes->View().fitScale;
  ShapesZoomTyped(shapes->ComboBoxMash, "400%");
  EXPECT_DOUBLE_EQ(shapes->View().scale, 4 * fit);
  ShapesWheel(shapes->Image, true);
  EXPECT_EQ(shapes->ComboBoxMash->currentText(), "401%");
  ShapesZoomTyped(shapes->ComboBoxMash, "abc");
  ShapesWheel(shapes->Image, false);
  EXPECT_EQ(shapes->ComboBoxMash->currentText(), "400%");
  EXPECT_DOUBLE_EQ(shapes->View().scale, 4 * fit);
  for (const auto& asked : prompt.asked()) EXPECT_NE(asked.kind, vls::ScriptedPrompt::Kind::Warning) << asked.text.toStdString();
  StartupComplete = false;
}

TEST(ShapesTabInMainWindow, SwitchesRulerAndContourIntoANewOrder) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterShapesTab, RegisterDrawingViews}));
  TFormMain& window = run.window;
  vls::Database& db = *window.Core.ADOConnection;
  ShapesTab* shapes = FindShapesTab(&window);
  ConstructionTab* construction = FindConstructionTab(&window);
  auto* orders = vls::orders::ui::FindOrdersTab(&window);
  ASSERT_TRUE(shapes && construction && orders);

  db.exec("insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,bform,dkoord,steps,dom,canupdate,"
          "dvers) values(8,'8',1,0,0,?,45000,?,'0;0;0;300;400;300;400;0;',4,'12',0,'v1')",
          {window.State.Settings.UserId, QString("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;")});
  orders->ListWidget()->ToolButtonupdate_order->click();
  const qint64 id = orders->Controller().CurrentOrderId();
  ASSERT_GT(id, 0);
  window.PageControl1->setCurrentWidget(window.TabDopForms);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Grid and mirror are the construction tab's switches too.
  const bool grid = construction->View().grid;
  shapes->ToolButton78->click();
  EXPECT_EQ(construction->View().grid, !grid);
  EXPECT_EQ(shapes->ToolButton78->isChecked(), !grid);
  if (grid) {
    EXPECT_TRUE(shapes->EditStep->text().isEmpty());
  }
  shapes->ToolButton45->click();
  EXPECT_TRUE(construction->View().mirror);
  EXPECT_TRUE(construction->ToolButton97->isChecked());
  EXPECT_TRUE(shapes->ToolButton45->isChecked());
  shapes->ToolButton45->click();
  EXPECT_FALSE(construction->View().mirror);

  // The picture settings follow the check mark, by mouse or by keyboard.
  const bool automeasure = window.State.Settings.fl_automeasure;
  shapes->CheckBoxfl_automeasure->setFocus();
  QTest::keyClick(shapes->CheckBoxfl_automeasure, Qt::Key_Space);
  EXPECT_EQ(window.State.Settings.fl_automeasure, !automeasure);
  EXPECT_EQ(shapes->CheckBoxfl_automeasure->isChecked(), !automeasure);
  QTest::keyClick(shapes->CheckBoxvis_image_shift, Qt::Key_Space);
  shapes->CheckBoxvis_image_shift->click();
  EXPECT_EQ(window.State.Settings.vis_image_shift, shapes->CheckBoxvis_image_shift->isChecked() ? 1 : 0);

  // The ruler: two clicks lay a line, kept in memory while "save_measures" is 0.
  ASSERT_TRUE(shapes->ToolLine3->isEnabled());
  shapes->ToolLine3->click();
  ASSERT_TRUE(shapes->FormsRuler->Tool.On);
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(60, 60));
  QTest::mouseMove(shapes->Image, QPoint(160, 90));
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(160, 90));
  EXPECT_TRUE(shapes->FormsRuler->Tool.Text.contains("(55,"));
  EXPECT_FALSE(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString().contains("Form"));
  // With "save_measures" the next line joins the order's drawing text, one undo step.
  window.State.Settings.save_measures = 1;
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(70, 200));
  QTest::mouseMove(shapes->Image, QPoint(200, 220));
  QTest::mouseClick(shapes->Image, Qt::LeftButton, {}, QPoint(200, 220));
  EXPECT_TRUE(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString().contains("Form1(55,"));
  EXPECT_TRUE(shapes->ToolUndo3->isEnabled());
  // The stored line survives switching the ruler off and on.
  shapes->ToolLine3->click();
  shapes->ToolLine3->click();
  EXPECT_EQ(construction->Reload().Drawing().ShapesRulers.Shapes.size(), 1);
  window.State.Settings.save_measures = 0;
  shapes->ToolLine3->click();
  EXPECT_FALSE(shapes->FormsRuler->Tool.On);

  // The outline into a new order: contour and version chosen, the new order
  // opens with the room measured again from its solved corners.
  ASSERT_TRUE(shapes->ToolButton15->isEnabled());
  ShapesAcceptNextDialog([](QDialog& contours) {
    if (auto* box = contours.findChild<QComboBox*>("ComboCont")) box->setCurrentIndex(0);
    ShapesAcceptNextDialog([](QDialog& version) {
      if (auto* edit = version.findChild<QLineEdit*>("EditVers")) edit->setText("copy 'A'");
    });
  });
  shapes->ToolButton15->click();
  const qint64 copy = orders->Controller().CurrentOrderId();
  ASSERT_NE(copy, id);
  EXPECT_EQ(db.scalar("select bform from zakaz where id_zakaz=?", {copy}).toString(),
            "Last=4;0_1=300.00000;0_2=500.00000;0_3=400.00000;1_3=500.00000;1_2=400.00000;2_3=300.00000;"
            "3_0=400.00000;");
  EXPECT_EQ(db.scalar("select dvers from zakaz where id_zakaz=?", {copy}).toString(), "copy  A ");
  StartupComplete = false;
}
