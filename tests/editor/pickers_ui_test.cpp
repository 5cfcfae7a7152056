// The pickers in the running main window: on the shapes tab a new point
// polygon takes a stored square from another order, found by part of its
// number, scaled to a wanted side AB and shifted; a new polygon by sides and
// diagonals takes the same square's lengths.

#include "app/shell/formmain.h"
#include "editor/pickers/pickerdialogs.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/figuredialog.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "orders/store/orderstore.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/editor/shapeswindow.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "construct/textids.h"
#include "editor/textids.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vls::editor::ui;
using vls::editor::pickers::OrderPickerDialog;

namespace {

// Runs `act` on the next modal dialog once it is shown.
void PickersOnNextDialog(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

// Runs `act` on the order picker once it is shown.
void OnNextPicker(std::function<void(OrderPickerDialog&)> act) {
  PickersOnNextDialog([act](QDialog& p) {
    auto* picker = qobject_cast<OrderPickerDialog*>(&p);
    ASSERT_NE(picker, nullptr);
    act(*picker);
  });
}

// The order picker shown next loads the order `search` finds.
void LoadFromNextPicker(const char* search) {
  OnNextPicker([search](OrderPickerDialog& picker) {
    QTest::keyClicks(picker.EditSearch, search);
    picker.ButtonLoad->click();
  });
}

// An order stored before the current one, whose outline the pickers offer.
vls::test::OrderSeed StoredOutline(int number, const char* client, const char* bform, const char* dkoord, int steps) {
  return {.number = number,
          .client = client,
          .date = 44000,
          .bform = bform,
          .dkoord = dkoord,
          .steps = steps,
          .dom = "12",
          .canupdate = 0};
}

// The current order: the 400 x 300 room of the client "CUR".
vls::test::OrderSeed PickersCurrentRoom() {
  vls::test::OrderSeed seed = ShapesRoomSeed(9, "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;");
  seed.client = "CUR";
  return seed;
}

class PickersInMainWindow : public ShapesWindowTest {};

}  // namespace

TEST_F(PickersInMainWindow, StoredSquareIsTakenIntoThePolygonPages) {
  ASSERT_TRUE(Start());
  // The stored square of another order, older than the current one.
  run.InsertOrder(StoredOutline(77, "SQ", "Last=4;", "0;0;100;0;100;100;0;100;", 31));
  ShapesTab* shapes = Open(PickersCurrentRoom());
  ASSERT_NE(shapes, nullptr);

  // "Полигон": "Загрузить из заказа", "SQ-7" typed, AB 200, DX 10, DY 5.
  QStringList pickerLabels;
  bool pickerFits = false;
  QStringList cells;
  QString cornerAfter;
  PickersOnNextDialog([&](QDialog& d) {
    auto* dialog = qobject_cast<TFormEditF*>(&d);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->ActivePage(), TFormEditF::PageOfKind(15));
    QPushButton* load = dialog->PickerButton(15);
    ASSERT_TRUE(load && load->isEnabled());
    // Points measured from C: the taken polygon keeps that corner.
    QComboBox* corner = dialog->CornerBox(15);
    ASSERT_NE(corner, nullptr);
    corner->setCurrentIndex(2);
    OnNextPicker([&](OrderPickerDialog& picker) {
      pickerFits = picker.frameGeometry().width() <= 1366 && picker.frameGeometry().height() <= 768;
      EXPECT_EQ(picker.GridOrders->rowCount(), 2);
      QTest::keyClicks(picker.EditSearch, "SQ-7");
      EXPECT_EQ(picker.GridOrders->rowCount(), 1);
      pickerLabels << picker.LabelWidth->text() << picker.LabelHeight->text() << picker.EditScale->text();
      picker.EditScale->clear();
      QTest::keyClicks(picker.EditScale, "200");
      QTest::keyClicks(picker.EditShiftX, "10");
      QTest::keyClicks(picker.EditShiftY, "5");
      picker.ButtonLoad->click();
    });
    load->click();
    QTableWidget* grid = dialog->Grid(15);
    for (int r = 0; r < grid->rowCount(); ++r)
      cells << grid->item(r, 0)->text() + ":" + grid->item(r, 1)->text() + "," + grid->item(r, 2)->text();
    EXPECT_EQ(dialog->Field(15, 0)->text(), "4");
    cornerAfter = corner->currentText();
    dialog->ButtonOk->click();
  });
  shapes->ToolButtonPointsPolygon->click();
  EXPECT_EQ(cornerAfter, "C");
  EXPECT_TRUE(
      vls::orders::OrderStore(db()).ReadOrEmpty(id).bform.endsWith("Form1(15,2,2,2,4,210,5,210,205,10,205,10,5);"));
  EXPECT_TRUE(pickerFits);
  const vls::TextTable& texts = window.State.TextTable;
  EXPECT_EQ(pickerLabels, QStringList({texts.text(vls::txt::WidthEditor) + "100.00 " + texts.text(vls::txt::Cm),
                                       texts.text(vls::txt::Height) + "100.00 " + texts.text(vls::txt::Cm), "100.00"}));
  EXPECT_EQ(cells, QStringList({"A:210.00,5.00", "B:210.00,205.00", "C:10.00,205.00", "D:10.00,5.00"}))
      << prompt.texts().join(u'|').toStdString();

  // "Многоугольник": "Сложный вырез" takes the square's sides and diagonals.
  QStringList pairs;
  PickersOnNextDialog([&](QDialog& d) {
    auto* dialog = qobject_cast<TFormEditF*>(&d);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->ActivePage(), TFormEditF::PageOfKind(7));
    LoadFromNextPicker("sq-77");
    dialog->PickerButton(7)->click();
    QTableWidget* tree = dialog->Grid(7);
    for (int r = 0; r < tree->rowCount(); ++r) pairs << tree->item(r, 0)->text() + ":" + tree->item(r, 1)->text();
    EXPECT_EQ(dialog->Field(7, 3)->text(), "4");
    dialog->reject();
  });
  shapes->ToolButtonPolygonCut->click();
  EXPECT_EQ(pairs, QStringList({"AB:100", "AC:141.421", "AD:100", "BC:100", "BD:141.421", "CD:100", "DA:100"}));

  // No order found: text 784 ("Фигура не определена!") and the page unchanged.
  PickersOnNextDialog([&](QDialog& d) {
    auto* dialog = qobject_cast<TFormEditF*>(&d);
    ASSERT_NE(dialog, nullptr);
    LoadFromNextPicker("no such order");
    dialog->PickerButton(15)->click();
    dialog->reject();
  });
  const qsizetype before = prompt.texts().size();
  shapes->ToolButtonPointsPolygon->click();
  ASSERT_EQ(prompt.texts().size(), before + 1);
  EXPECT_EQ(prompt.texts().last(), texts.text(vls::txt::DraftNotDefined));

  // An outline whose A and B coincide shows its AB of 0.00, not the AB of the
  // order previewed before it.
  vls::test::OrderSeed coinciding = StoredOutline(78, "ZZ", "", "0;0;0;0;100;0;100;100;", 0);
  coinciding.date = 43000;
  run.InsertOrder(coinciding);
  QString sideAB;
  PickersOnNextDialog([&](QDialog& d) {
    auto* dialog = qobject_cast<TFormEditF*>(&d);
    ASSERT_NE(dialog, nullptr);
    OnNextPicker([&](OrderPickerDialog& picker) {
      QTest::keyClicks(picker.EditSearch, "SQ-77");
      EXPECT_EQ(picker.EditScale->text(), "100.00");
      picker.EditSearch->clear();
      QTest::keyClicks(picker.EditSearch, "ZZ-78");
      sideAB = picker.EditScale->text();
      picker.ButtonCancel->click();
    });
    dialog->PickerButton(15)->click();
    dialog->reject();
  });
  shapes->ToolButtonPointsPolygon->click();
  EXPECT_EQ(sideAB, "0.00");
}

// "Сложный вырез" with an L room of another order: the picker names the
// client of an order without a nick by the client's name and shows whole
// dates; the L goes into the room as a cut-out, in the middle of the wall
// AB and 20 cm off it, turned as it stood in its own drawing.
TEST_F(PickersInMainWindow, AFigureFromAnotherOrderIsCutOutInsideTheRoom) {
  ASSERT_TRUE(Start());
  // An L of 100 x 100 cm with a 50 x 50 notch, stored by a client without a nick.
  vls::test::OrderSeed l = StoredOutline(77, "", "Last=6;", "0;0;0;100;50;100;50;50;100;50;100;0;", 31);
  l.more = {{"name", QString("Ivanova")}};
  run.InsertOrder(l);
  ShapesTab* shapes = Open(PickersCurrentRoom());
  ASSERT_NE(shapes, nullptr);

  QString client, date;
  bool dateWhole = false;
  QStringList offsets;
  bool orthogonal = false;
  PickersOnNextDialog([&](QDialog& d) {
    auto* dialog = qobject_cast<TFormEditF*>(&d);
    ASSERT_NE(dialog, nullptr);
    OnNextPicker([&](OrderPickerDialog& picker) {
      ASSERT_EQ(picker.GridOrders->rowCount(), 2);
      picker.GridOrders->setCurrentCell(1, 0);
      client = picker.GridOrders->item(1, 1)->text();
      date = picker.GridOrders->item(1, 0)->text();
      dateWhole = picker.GridOrders->columnWidth(0) >= picker.GridOrders->fontMetrics().horizontalAdvance(date);
      picker.ButtonLoad->click();
    });
    dialog->PickerButton(7)->click();
    for (int i = 0; i < 3; ++i) offsets << dialog->Field(7, i)->text();
    orthogonal = dialog->FlagBox(7) && dialog->FlagBox(7)->isChecked();
    dialog->ButtonOk->click();
  });
  shapes->ToolButtonPolygonCut->click();
  EXPECT_EQ(client, QStringLiteral("Ivanova"));
  EXPECT_EQ(date, QStringLiteral("18.06.2020"));
  EXPECT_TRUE(dateWhole);
  // Wall AB is 300 cm, the L's first side 100 cm: 100 cm along, 20 cm across.
  EXPECT_EQ(offsets, (QStringList{"100", "20", "20"}));
  EXPECT_TRUE(orthogonal);

  // The built drawing: the L is a second contour inside the room, 20 to 120 cm
  // across the wall AB and 100 to 200 cm along it.
  const vls::drawing::DrawingState* drawing = &construction->Reload().Drawing();
  ASSERT_EQ(drawing->ContourX.size(), 2u) << Bform().toStdString();
  const auto& lx = drawing->ContourX[1];
  const auto& ly = drawing->ContourY[1];
  ASSERT_EQ(lx.size(), 6u);
  EXPECT_NEAR(*std::min_element(lx.begin(), lx.end()), 20, 0.5);
  EXPECT_NEAR(*std::max_element(lx.begin(), lx.end()), 120, 0.5);
  EXPECT_NEAR(*std::min_element(ly.begin(), ly.end()), 100, 0.5);
  EXPECT_NEAR(*std::max_element(ly.begin(), ly.end()), 200, 0.5);
}
