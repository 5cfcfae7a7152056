// The 3D view in the running main window, as a person uses it: the shapes
// tab's 3D button says "Чертеж не определен" without a drawing and opens the
// window with one; the mouse turns (drag) and zooms (wheel) the view, the picture up-downs
// wrap, and the print button prints the page into a PDF file, twice the same
// page, leaving the view as it was. Where no GL context can be made only the
// GL paint and the print are skipped, the window itself is driven. The
// projector's button and a scanned order code send the strips to a socket
// on 127.0.0.1.

#include "app/shell/formmain.h"
#include "construct/drawing/drawingstate.h"
#include "construct/drawing/multiparts.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registershapes.h"
#include "editor/views/ui/registermulti.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "print/printjobs.h"
#include "print/ui/qtprinters.h"
#include "print/ui/registerprint.h"
#include "print/ui/tabprint.h"
#include "tests/drawing/drawingtexts.h"
#include "tests/support/mainwindowtest.h"
#include "print/textids.h"
#include "editor/textids.h"
#include "view3d/textids.h"
#include "view3d/offscreen3d.h"
#include "view3d/projector.h"
#include "view3d/ui/register3d.h"
#include "view3d/ui/registerprojector.h"
#include "view3d/ui/tformopengl.h"
#include "tests/support/modalanswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUdpSocket>
#include <QtEndian>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vls::view3d;

namespace {

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(View3DInMainWindow, ShapesTabButtonOpensTurnsAndPrints) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterDrawingViews,
                         vls::editor::ui::RegisterShapesTab, vls::print::ui::RegisterPrintTab, ui::RegisterView3D}));
  TFormMain& window = run.window;
  window.PageControlMain->setCurrentWidget(window.TabDopForms);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* button = window.findChild<QToolButton*>(vls::cmd::Show3D.toString());
  ASSERT_NE(button, nullptr);

  // No order, no drawing (the shapes page is off then): the command tells so and no window opens.
  EXPECT_TRUE(window.Commands.trigger(vls::cmd::Show3D));
  EXPECT_TRUE(run.prompt.texts().contains(window.State.TextTable.text(vls::txt::DraftNotDefinedView3d)));
  EXPECT_EQ(window.findChild<ui::TFormOpenGL*>(), nullptr);

  ASSERT_TRUE(run.ShowOrderInTab(
      run.InsertOrder(
          {.number = 8,
           .bform =
               QString("Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;1_3=500;Form3(20,0,1,0,100,150,10,3,200,0,0);"),
           .steps = 7}),
      window.TabDopForms));
  ASSERT_TRUE(button->isEnabled());
  auto* print = vls::print::ui::FilledTabPrint(window.parts());
  ASSERT_NE(print, nullptr);
  window.State.Settings.printpar = int(vls::print::ui::SystemPrinterNames().size());  // the PDF output
  const bool gl = OffscreenRenderingAvailable();
  const QString pdf = vls::print::PdfJobPrinter::OutputPath(print->PdfFolder(), QStringLiteral("3D"));

  bool seen = false;
  vls::test::WhenShown<ui::TFormOpenGL>([&](ui::TFormOpenGL* form) {
    seen = true;
    EXPECT_EQ(form->windowTitle(), window.State.TextTable.text(vls::txt::ThreeDDraft));
    EXPECT_EQ(form->ToolButtonPrint->toolTip(), window.State.TextTable.text(vls::txt::PrintMulti));
    // Its name is its hint; it shows a shipped picture, not a glyph the font may lack.
    EXPECT_FALSE(form->ToolButtonPrint->icon().isNull());
    // Only the two walls stand: the vertical edges at A, B (twice) and C, no
    // edge at the room's other corners.
    {
      int vertical = 0;
      for (const auto& primitive : form->Content().lists[3].primitives)
        for (qsizetype i = 0; i + 1 < qsizetype(primitive.vertices.size()); i += 2) {
          const auto& a = primitive.vertices[size_t(i)];
          const auto& b = primitive.vertices[size_t(i) + 1];
          vertical += a.x == b.x && a.z == b.z && a.y != b.y;
        }
      EXPECT_EQ(vertical, 4) << "A, B twice, C";
    }
    EXPECT_EQ(form->CheckBoxMounting->text(), window.State.TextTable.text(vls::txt::MountingComponents));
    // The scene of the order's drawing, loaded when shown.
    EXPECT_EQ(form->Content().extent, 400);
    EXPECT_EQ(form->Content().mountCount, 1);
    EXPECT_EQ(form->Content().lights.size(), 3u);
    EXPECT_FALSE(form->Content().lists[2].primitives.empty());
    EXPECT_EQ(form->Content().ceiling.size(), QSize(1000, 1000));
    EXPECT_LE(form->frameGeometry().width(), 1366);

    // A left drag turns (sideways) and tilts (up and down) with the distance
    // dragged; the right button turns as well; the wheel zooms.
    QWidget* area = form->GLView;
    const double angle = form->View.ViewAngle, tilt = form->View.Tilt, distance = form->View.Distance;
    Mouse(area, QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
    Mouse(area, QEvent::MouseMove, Qt::LeftButton, {160, 100});
    Mouse(area, QEvent::MouseMove, Qt::LeftButton, {200, 120});
    Mouse(area, QEvent::MouseButtonRelease, Qt::LeftButton, {200, 120});
    EXPECT_NEAR(form->View.ViewAngle, angle + 100 * ViewControls::RadiansPerPixel, 1e-9);
    EXPECT_NEAR(form->View.Tilt, tilt + 20 * ViewControls::RadiansPerPixel, 1e-9);
    EXPECT_DOUBLE_EQ(form->View.Distance, distance) << "a drag leaves the distance";
    Mouse(area, QEvent::MouseButtonPress, Qt::RightButton, {100, 100});
    Mouse(area, QEvent::MouseMove, Qt::RightButton, {80, 100});
    Mouse(area, QEvent::MouseButtonRelease, Qt::RightButton, {80, 100});
    EXPECT_NEAR(form->View.ViewAngle, angle + 80 * ViewControls::RadiansPerPixel, 1e-9);
    {
      QWheelEvent forward(QPointF(100, 100), area->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(area, &forward);
    }
    EXPECT_NEAR(form->View.Distance, distance * 0.81, 1e-9) << "two notches forward come nearer";

    // The up-downs wrap: the floor from 0 down to 17, the wall from 14 up to 0.
    form->UpDownFloor->stepBy(-1);
    EXPECT_EQ(form->View.FloorPicture, 17);
    form->UpDownFloor->stepBy(1);
    EXPECT_EQ(form->View.FloorPicture, 0);
    form->UpDownWalls->setValue(14);
    form->UpDownWalls->stepBy(1);
    EXPECT_EQ(form->View.WallPicture, 0);
    form->UpDownFloor->setValue(2);
    form->CheckBoxMounting->setChecked(true);
    EXPECT_TRUE(form->View.ShowMounting);

    if (!gl) {
      // Only the print needs a GL context: it is reported, nothing is written.
      form->ToolButtonPrint->click();
      EXPECT_FALSE(QFile::exists(pdf));
    } else {
      const ViewState before = form->View;
      form->ToolButtonPrint->click();
      ASSERT_TRUE(QFile::exists(pdf));
      // The user is told which file the page went to.
      EXPECT_EQ(run.prompt.texts().last(),
                window.State.TextTable.text(vls::txt::PDFFileWritten).arg(QDir::toNativeSeparators(pdf)));
      const QImage first = form->LastPrintPicture();
      QFile::remove(pdf);
      form->ToolButtonPrint->click();
      EXPECT_TRUE(QFile::exists(pdf));
      EXPECT_EQ(form->LastPrintPicture(), first) << "printing twice gives the same picture";
      EXPECT_DOUBLE_EQ(form->View.Distance, before.Distance);
      EXPECT_DOUBLE_EQ(form->View.ViewAngle, before.ViewAngle);
      EXPECT_EQ(form->View.FloorPicture, 2);
      // The page geometry is the screen's again.
      EXPECT_DOUBLE_EQ(form->PagePrinter().Geometry.OriginX, 0);
      EXPECT_NEAR(form->PagePrinter().Geometry.PixelsPerCmX, window.logicalDpiX() / 2.54, 1e-9);
      // A PDF file that cannot be written is named in the user's words.
      QFile::remove(pdf);
      ASSERT_TRUE(QDir().mkpath(pdf));
      form->ToolButtonPrint->click();
      EXPECT_EQ(run.prompt.texts().last(),
                window.State.TextTable.text(vls::txt::FileNotWrittenNothingPrinted).arg(QDir::toNativeSeparators(pdf)));
      ASSERT_TRUE(QDir(pdf).removeRecursively());
      // A printer that is not there: reported once, nothing written, the view as it was.
      if (vls::print::ui::SystemPrinterNames().isEmpty()) {
        window.State.Settings.printpar = -1;
        QFile::remove(pdf);
        const int before = int(run.prompt.texts().size());
        form->ToolButtonPrint->click();
        EXPECT_EQ(int(run.prompt.texts().size()), before + 1);
        EXPECT_TRUE(
            run.prompt.texts().last().startsWith(window.State.TextTable.text(vls::txt::ThreeDDraftCouldNot)
                                                     .arg(window.State.TextTable.text(vls::txt::NoPrinterAvailable))));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_DOUBLE_EQ(form->PagePrinter().Geometry.OriginX, 0);
      }
    }
    form->ToolButtonExit->click();
  });
  button->click();
  ASSERT_TRUE(seen);
  if (!gl) GTEST_SKIP() << "no OpenGL context can be made here: the GL paint and the print were not checked";
  // Each opening owns its window: none is left after it closed.
  EXPECT_EQ(window.findChild<ui::TFormOpenGL*>(), nullptr);
}

// A ceiling joined from two parts (810 x 405 cm, welded along x = 405) shows
// each part in the colour of its own colour row, an unknown colour white;
// a plain ceiling shows the order's colour.
TEST(View3DScene, CeilingOfAJoinedCeilingShowsEachPartInItsColour) {
  vls::test::EnsureApplication();
  vls::drawing::DrawingState drawing;
  drawing.ContourX = {{0, 0, 810, 810}};
  drawing.ContourY = {{0, 405, 405, 0}};
  drawing.DrawingExtent = 810;
  drawing.DrawingWidth = 810;
  drawing.DrawingHeight = 405;
  vls::drawing::SchemeOrder order;
  order.spayk = true;
  order.fpoint = QStringLiteral(
      "Form1(1,405,405);Form2(1,405,0);"
      "Form3(2,7,3,0.07,0.065,0,0,0,0,1,0,4,0,5,0);Form4(2,8,4,0,0,0,0,5,0,4,0,2,0,3,0);");
  order.colourCode = 0x00FF00;  // green: the order's own colour
  vls::drawing::FilmLookup films;
  films.texture = [](int) { return std::optional<vls::drawing::PartFilm>(); };
  films.colourName = [](int) { return std::optional<QString>(); };
  vls::drawing::RebuildSchemeParts(drawing, order, false, false, vls::test::RussianTexts(), films);
  ASSERT_EQ(drawing.MultiDrawing.Parts.size(), 2);
  const vls::drawing::ColourCodes colours{{3, 0x0000FF}, {4, 0xFF0000}};  // 0x00BBGGRR: red, blue
  // The part of each colour, and where the picture (y up, 1000/810 pixels per cm) shows it.
  auto colourAt = [](const QImage& ceiling, double x, double y) {
    return ceiling.pixelColor(int(x * 1000 / 810), ceiling.height() - 1 - int(y * 1000 / 810));
  };
  SceneInput joined = ui::SceneOfDrawing(drawing, QString(), order, colours);
  const QColor left = colourAt(joined.ceiling, 200, 200), right = colourAt(joined.ceiling, 600, 200);
  EXPECT_NE(left, right);
  for (const QColor& c : {left, right})
    EXPECT_TRUE(c == QColor(255, 0, 0) || c == QColor(0, 0, 255)) << c.name().toStdString();

  SceneInput unknown = ui::SceneOfDrawing(drawing, QString(), order, {});
  EXPECT_EQ(colourAt(unknown.ceiling, 200, 200), QColor(Qt::white));

  order.spayk = false;
  SceneInput plain = ui::SceneOfDrawing(drawing, QString(), order, colours);
  EXPECT_EQ(colourAt(plain.ceiling, 200, 200), QColor(0, 255, 0));
}

TEST(ProjectorInMainWindow, ButtonAndScanSendTheStrips) {
  vls::test::EnsureApplication();
  QUdpSocket listener;
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  ui::SetProjectorPort(listener.localPort());
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab,
                         vls::print::ui::RegisterPrintTab, ui::RegisterProjector}));
  ui::SetProjectorPort(DefaultProjectorPort);
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  auto* construction = vls::editor::ui::FindConstructionTab(window.parts());
  ASSERT_NE(construction, nullptr);
  auto receive = [&] {
    EXPECT_TRUE(vls::test::SpinUntil([&] { return listener.hasPendingDatagrams(); }, 5000));
    return listener.receiveDatagram().data();
  };

  // A 400 x 600 room on a film of 320: two strips.
  db.exec("insert into faktura(id_server,name,sfakt,kpr,status) values(5,'Mat',320,0.07,0)");
  const qint64 id = run.InsertOrder(
      {.number = 8,
       .bform = "Last=4;",
       .steps = 3,
       .dom = "12",
       .canupdate = 0,
       .more = {{"id_faktura", 5}, {"kusad", 0.07}, {"kusady", 0.07}, {"shovshift", 0}, {"id_server", 912}}});
  ASSERT_TRUE(run.ShowOrderInTab(id, window.TabBaseForm));
  construction->MemoLength->setPlainText("AB=400;BC=600;CD=400;DA=600;AC=721.11;");
  construction->ButtonApplyLength->click();
  // The cutting page was never opened: the projector sends the cut the reload laid.
  EXPECT_EQ(vls::editor::ui::FindCutTab(window.parts()), nullptr);
  const vls::editor::ui::CutHooks& cutHooks = window.parts().hooks.of<vls::editor::ui::CutHooks>();
  ASSERT_TRUE(cutHooks.current);
  const vls::cut::CutStageResult* cut = cutHooks.current();
  ASSERT_TRUE(cut && cut->ran);
  const int strips = cut->layout.seamCount + 1;
  ASSERT_GE(strips, 2);

  // The cut is accepted: the print tab opens.
  db.exec("update zakaz set steps=steps+32 where id_zakaz=?", {id});
  orders->Controller().Order().Apply(vls::orders::OrderChange::OrderRow(orders->Controller().CurrentOrderId()));
  construction->LoadOrderDrawing();
  window.PageControlMain->setCurrentWidget(window.TabPrint);

  // The print tab's button: strip 0, 1, ..., then the align packet, then 0 again.
  auto* print = vls::print::ui::FindTabPrint(window.parts());
  ASSERT_NE(print, nullptr);
  print->PagePrints->setCurrentWidget(print->TabRabRis);
  auto* button = print->TabRabRis->findChild<QPushButton*>(vls::cmd::ProjectorStep.toString());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), window.State.TextTable.text(vls::txt::Projector));
  ASSERT_TRUE(button->isEnabled());
  for (int part = 0; part < strips; ++part) {
    button->click();
    const QByteArray packet = receive();
    EXPECT_TRUE(packet.contains("CLEAR&SHOW&PLAY")) << part;
    EXPECT_EQ(qFromLittleEndian<qint32>(packet.constData() + 8), qint32(qint16(id))) << part;
  }
  button->click();
  EXPECT_EQ(receive(), AlignPacket());

  // The hidden clear command.
  EXPECT_TRUE(window.Commands.trigger(vls::cmd::ProjectorClear));
  EXPECT_EQ(receive(), ClearPacket());

  // A scanned code locates the order by its server id and sends its next strip (0 after the align).
  orders->locateForProjector(912);
  const QByteArray scanned = receive();
  EXPECT_TRUE(scanned.contains("CLEAR&SHOW&PLAY"));
  EXPECT_EQ(qFromLittleEndian<qint32>(scanned.constData() + 8), qint32(qint16(id)));
  EXPECT_EQ(run.prompt.pending(), 0);
}

// A divided ceiling is made as its parts, each cut in its own order: the
// projector button on the ceiling sends nothing of the ceiling's own layout
// and says where its parts are projected from.
TEST(ProjectorInMainWindow, ADividedCeilingIsProjectedFromItsPartOrders) {
  vls::test::EnsureApplication();
  QUdpSocket listener;
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  ui::SetProjectorPort(listener.localPort());
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab,
                         vls::print::ui::RegisterPrintTab, ui::RegisterProjector}));
  ui::SetProjectorPort(DefaultProjectorPort);
  TFormMain& window = run.window;
  QList<qint64> parts;
  for (const char* place : {"1", "2"})
    parts << run.InsertOrder({.number = 5,
                              .numberText = QStringLiteral("Сидоров-5"),
                              .dvers = QString::fromLatin1(place),
                              .more = {{"partm", 1}}});
  const QString fpoint = QStringLiteral(
                             "Form1(1,405,405);Form2(1,405,0);Form3(2,7,3,0.07,0.065,%1,0,0,0,1,0,4,0,5,0);"
                             "Form4(2,8,4,0,0,%2,0,5,0,4,0,2,0,3,0);")
                             .arg(parts[0])
                             .arg(parts[1]);
  const qint64 ceiling = run.InsertOrder({.number = 5,
                                          .numberText = QStringLiteral("Сидоров-5"),
                                          .bform = "Last=4;0_1=405;1_2=810;2_3=405;0_3=810;0_2=905.5;",
                                          .dkoord = "0;0;0;405;810;405;810;0;",
                                          .steps = 63,
                                          .more = {{"spayk", 1}, {"fpoint", fpoint}}});
  ASSERT_TRUE(run.RefreshOrders(ceiling));
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::ProjectorStep));
  EXPECT_FALSE(vls::test::SpinUntil([&] { return listener.hasPendingDatagrams(); }, 300)) << "nothing is sent";
  ASSERT_FALSE(run.prompt.texts().isEmpty());
  EXPECT_EQ(run.prompt.texts().last(), window.State.TextTable.text(vls::txt::DividedCeilingProjectedByParts)
                                           .arg(QStringLiteral("Сидоров-5"), QStringLiteral("Сидоров-5-1, Сидоров-5-2"),
                                                window.State.TextTable.text(vls::txt::Projector)));

  // A part order is projected as any order.
  ASSERT_TRUE(run.RefreshOrders(parts[0]));
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::ProjectorStep));
  EXPECT_TRUE(vls::test::SpinUntil([&] { return listener.hasPendingDatagrams(); }, 5000));
}
