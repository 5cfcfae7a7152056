// The picture windows inside the running main window, driven as a person
// would: "Каталог Арт-Печати" imports a picture file, "Apply" adds an Apply
// picture, and the imported picture is drawn on the shapes view of an order
// whose drawing names it.
#include "app/shell/formmain.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "editor/shapes/shapesview.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/figuredialog.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "images/loadeddrawing.h"
#include "images/artprint.h"
#include "images/ui/applyimagesdialog.h"
#include "images/ui/dbimagesdialog.h"
#include "images/ui/registerimages.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "calc/textids.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Runs `act` on the next modal dialog once it shows.
void OnNextDialog(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

TEST(PictureWindowsInMainWindow, ImportFromTheMenusAndDrawOnTheShapesView) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterShapesTab,
                         vls::calc::ui::RegisterCalcTab, vls::images::ui::RegisterPictureWindows}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  QTemporaryDir dir;
  QImage red(60, 30, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString redFile = dir.filePath(QStringLiteral("red.png"));
  ASSERT_TRUE(red.save(redFile));

  // "Каталог Арт-Печати": the file is imported, listed and current; OK closes.
  QAction* catalogue = window.findChild<QAction*>(vls::cmd::ArtPrintCatalogue.toString());
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(catalogue->isEnabled());
  run.prompt.answerPath(redFile);
  int imported = 0;
  bool shown = false;
  OnNextDialog([&](QDialog& dialog) {
    auto* pictures = qobject_cast<vls::images::ui::TFormDBImages*>(&dialog);
    if (pictures) {
      shown = true;
      pictures->ButtonImport->click();
      if (const auto current = pictures->Current()) imported = current->id_image;
      EXPECT_EQ(pictures->EditName->text(), QStringLiteral("red.png"));
      EXPECT_LE(pictures->width(), 1366);
      EXPECT_LE(pictures->height(), 768);
    }
    dialog.accept();
  });
  catalogue->trigger();
  ASSERT_TRUE(shown);
  ASSERT_GT(imported, 0);

  // "Apply": a new picture from a file is listed, selected, scaling locked.
  QAction* apply = window.findChild<QAction*>(vls::cmd::ApplyCatalogue.toString());
  ASSERT_NE(apply, nullptr);
  ASSERT_TRUE(apply->isEnabled());
  run.prompt.answerPath(redFile);
  shown = false;
  OnNextDialog([&](QDialog& dialog) {
    auto* catalogueWindow = qobject_cast<vls::images::ui::TFormApplyImages*>(&dialog);
    if (catalogueWindow) {
      shown = true;
      catalogueWindow->ButtonNewFromFile->click();
      EXPECT_EQ(catalogueWindow->Rows().size(), 1u);
      EXPECT_EQ(catalogueWindow->EditArticle->text(), QStringLiteral("red"));
      EXPECT_TRUE(catalogueWindow->EditCoefficient->isReadOnly());
      catalogueWindow->EditArticle->setText(QString());
      catalogueWindow->ButtonSave->click();
    }
    dialog.accept();
  });
  apply->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(db.scalar(QStringLiteral("select filname from applyimage where status=0")).toString(), QStringLiteral("0"));

  // An order whose drawing names the picture: the shapes view shows it, red, at its centre.
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  const QString start = QStringLiteral(
                            "Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;"
                            "Form1(16,2,4,0,150,100,0,100,2,%1,,0);")
                            .arg(imported);
  const qint64 order = run.InsertOrder({.number = 7,
                                        .bform = QString(start),
                                        .dkoord = "0;0;0;300;400;300;400;0;",
                                        .steps = 4,
                                        .dom = "12",
                                        .canupdate = 0});
  ASSERT_TRUE(run.RefreshOrders(order));
  // The drawing reload gathered the picture's area for the cut figures and the
  // calculation: 200 x 100 cm inside the room.
  const vls::images::CollectedPictures& kept = window.parts().loadedDrawing->Pictures();
  EXPECT_EQ(kept.order, order);
  EXPECT_NEAR(kept.photoArea, 2.0, 1e-9);
  window.PageControlMain->setCurrentWidget(window.TabDopForms);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* shapes = vls::editor::ui::FindShapesTab(window.parts());
  ASSERT_NE(shapes, nullptr);
  QImage painted(shapes->Image->size(), QImage::Format_RGB32);
  painted.fill(Qt::white);
  {
    vls::PainterCanvas canvas(painted);
    shapes->PaintTo(canvas);
  }
  const vls::editor::shapes::ShapesView& view = shapes->View();
  const QColor centre(painted.pixel(view.PixelX(100), view.PixelY(150)));
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.green(), 60);
  EXPECT_LT(centre.blue(), 60);

  // The figure dialog's picture button opens the picture database as a picker:
  // a picture imported there is listed and becomes the page's picture.
  vls::editor::ui::TFormEditF* figure = shapes->FigureDialog();
  ASSERT_NE(figure, nullptr);
  QPushButton* pick = figure->PickerButton(16);
  ASSERT_NE(pick, nullptr);
  ASSERT_TRUE(pick->isEnabled());
  QImage blue(40, 40, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  const QString blueFile = dir.filePath(QStringLiteral("blue.png"));
  ASSERT_TRUE(blue.save(blueFile));
  OnNextDialog([&](QDialog& dialog) {
    if (auto* pictures = qobject_cast<vls::images::ui::TFormDBImages*>(&dialog)) pictures->ImportFile(blueFile);
    dialog.accept();
  });
  pick->click();
  QListWidget* list = figure->PictureList(16);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("blue.png"));

  // The calculation's extra-payment page shows the art-print area.
  window.PageControlMain->setCurrentWidget(window.TabCalc);
  auto* calc = vls::test::FindCalcTab(&window);
  ASSERT_NE(calc, nullptr);
  calc->RecalcOrderTotals();
  EXPECT_EQ(calc->LabelSfoto->text(), window.State.TextTable.text(vls::txt::Photoprint) + QStringLiteral(": 2"));
}

}  // namespace
