// The drawings of other programs with holes (copies in tests/data/files,
// each with its source and licence) loaded through "Загрузить заказ из файла"
// in the running main window as a person would: the preview counts the
// room's corners and its holes, and the order's cutting tab draws the holes
// unlettered, counts only the room's corners and stores their cut length.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/editortabs.h"
#include "editor/ui/registershapes.h"
#include "editor/ui/shapestab.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/registerimport.h"
#include "files/import/ui/svgpreviewdialog.h"
#include "orders/ui/orderstab.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"
#include "tests/files/importanswers.h"
#include "tests/support/modalanswers.h"
#include "files/textids.h"
#include "files/import/textids.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <numbers>

using namespace vls::files::import::ui;

namespace {

// OK on either preview (without a length of AB), the first texture and
// colour, a new client; the preview's list is kept.
class FixtureAnswers : public vls::test::ModalAnswers {
 public:
  QString memo;

 private:
  void Answer(QWidget* modal) override {
    if (auto* svg = qobject_cast<TDlgSvgLoag*>(modal)) {
      memo = svg->MemoParameters->toPlainText();
      svg->ButtonOk->click();
    } else if (modal->objectName() == QLatin1String("TDlgSvgLoag")) {
      if (auto* list = modal->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) memo = list->toPlainText();
      static_cast<QDialog*>(modal)->accept();
    } else if (auto* replace = qobject_cast<TFormZagrColor*>(modal)) {
      vls::test::TakeFirstItem(replace);
    } else if (auto* client = qobject_cast<TGetClientZ*>(modal)) {
      static int made = 0;
      vls::test::NewClientNamed(client, QStringLiteral("Holes %1").arg(++made));
    }
  }
};

// One texture in one colour, for the import's choices.
void AddFilm(vls::Database& db, vls::orders::ui::OrdersTab& orders) {
  vls::test::AddMattInIvory(db);
  orders.ReloadCatalog();
}

TEST(DrawingFilesInMainWindow, HolesAreDrawnAndCountedOnTheCuttingTab) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterShapesTab,
                         vls::editor::ui::RegisterCutTab, RegisterFileImport}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  vls::orders::ui::OrdersTab* orders = run.orders();
  ASSERT_NE(orders, nullptr);
  AddFilm(db, *orders);

  const struct {
    const char* file;
    const char* source;  // repository, path
    const char* licence;
    QStringList memo;  // lines the preview lists, besides its others
    int holes;
  } files[] = {
      {"rect_with_bulge_slot_holes_lwpoly_mm.dxf",
       "skymakerolof/dxf, test/resources/issue21.dxf",
       "MIT",
       {window.text(vls::txt::Corners) + u'4', window.text(vls::txt::CutOuts) + u'2',
        window.text(vls::txt::AreaM2) + QStringLiteral("0.11")},
       2},
      // A frame of 5.24 cm: the area in the digits it needs, and the hint
      // that the real length of AB scales the drawing. Its cut-out is drawn
      // twice, one path over the other: one cut-out.
      {"svg/resvg_compact_arc_flags_relative.svg",
       "linebender/resvg, crates/resvg/tests (path arcs)",
       "MIT or Apache-2.0",
       {window.text(vls::txt::Corners) + u'4', window.text(vls::txt::CutOuts) + u'1',
        window.text(vls::txt::AreaM2) + QStringLiteral("0.0027"),
        window.text(vls::txt::DrawingCmSmallerThan).arg(QStringLiteral("5.24"), QStringLiteral("5.24"))},
       1},
  };
  QTemporaryDir dir;
  int made = 0;
  for (const auto& f : files) {
    SCOPED_TRACE(std::string(f.file) + " from " + f.source + " (" + f.licence + ")");
    const QString path = dir.filePath(QString::fromLatin1(f.file).section(u'/', -1));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VLS_TEST_DATA") + "/files/" + f.file, path));
    window.PageControlMain->setCurrentWidget(window.TabInput);
    {
      FixtureAnswers answers;
      ASSERT_TRUE(vls::test::LoadFromMenu(run, path));
      const QStringList memo = answers.memo.split(u'\n');
      for (const QString& line : f.memo)
        EXPECT_TRUE(memo.contains(line)) << line.toStdString() << "\n" << answers.memo.toStdString();
    }
    ASSERT_EQ(db.scalar("select count(*) from zakaz").toInt(), ++made);
    const qint64 id = db.scalar("select max(id_zakaz) from zakaz").toLongLong();
    EXPECT_EQ(orders->Controller().CurrentOrderId(), id);
    const QString bform = db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString();
    EXPECT_EQ(bform.count(QStringLiteral("(15,2,")), f.holes) << bform.left(200).toStdString();

    // The shapes tab draws the holes without a length on each of their
    // chords, all shorter than a centimetre.
    window.PageControlMain->setCurrentWidget(window.TabDopForms);
    vls::editor::ui::ShapesTab* shapes = vls::editor::ui::FindShapesTab(window.parts());
    ASSERT_NE(shapes, nullptr);
    vls::RecordingCanvas shapesCanvas;
    shapes->PaintTo(shapesCanvas);
    EXPECT_GE(shapesCanvas.opsOf(vls::CanvasOp::Polygon).size(), 1 + f.holes) << "the room and its holes";
    for (const QString& text : shapesCanvas.texts()) {
      bool number = false;
      const double length = text.toDouble(&number);
      if (number && text != u"0") {
        EXPECT_GE(length, 1) << text.toStdString();
      }
    }

    // The cutting tab lays the room and its holes, counts the room's four
    // corners, names only them, and stores the holes' cut length.
    window.PageControlMain->setCurrentWidget(window.TabSquare);
    vls::editor::ui::CutTab* cut = vls::editor::ui::FindCutTab(window.parts());
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(cut->Layout().ran);
    EXPECT_EQ(cut->Layout().layout.cutX.size(), size_t(1 + f.holes));
    EXPECT_EQ(cut->Layout().curves.angleCount, 4);
    EXPECT_EQ(cut->EditSAng->text(), QStringLiteral("4"));
    vls::RecordingCanvas canvas;
    cut->PaintTo(canvas);
    EXPECT_GE(canvas.opsOf(vls::CanvasOp::Polygon).size(), 1 + f.holes) << "the room and its holes";
    QStringList letters;
    for (const QString& text : canvas.texts()) {
      bool number = false;
      text.toDouble(&number);
      if (!number && !text.trimmed().isEmpty()) letters << text;
    }
    letters.sort();
    EXPECT_EQ(letters, (QStringList{"A", "B", "C", "D"}));
    EXPECT_GT(db.scalar("select pcut from zakaz where id_zakaz=?", {id}).toDouble(), 0);
    EXPECT_GT(db.scalar("select dcut from zakaz where id_zakaz=?", {id}).toDouble(), 0);
    EXPECT_EQ(db.scalar("select dang from zakaz where id_zakaz=?", {id}).toInt(), 4);
  }
  EXPECT_EQ(run.prompt.unscripted(), 0);
}

// A room with round corners of 60 cm drawn as an SVG rect (rx, ry): its
// corners as arcs are more than the construction solves by itself from the
// sides and corners (61), and the order is built at once from the outline as
// drawn: its cutting tab opens and lays it.
TEST(DrawingFilesInMainWindow, ARoomWithRoundCornersIsBuiltAtOnce) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(
      run.Start({vls::editor::ui::RegisterConstructionTab, vls::editor::ui::RegisterCutTab, RegisterFileImport}));
  TFormMain& window = run.window;
  vls::Database& db = run.db();
  AddFilm(db, *run.orders());
  const vls::test::FilesToLoad files;
  {
    FixtureAnswers answers;
    ASSERT_TRUE(vls::test::LoadFileFromMenu(
        run, files, QStringLiteral("rounded.svg"),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500cm\" height=\"400cm\" viewBox=\"0 0 500 400\">"
        "<rect x=\"20\" y=\"20\" width=\"450\" height=\"350\" rx=\"60\"/></svg>"));
  }
  ASSERT_EQ(db.scalar("select count(*) from zakaz").toInt(), 1);
  const QString bform = db.scalar("select bform from zakaz").toString();
  EXPECT_GT(bform.section(u';', 0, 0).mid(5).toInt(), 61) << bform.left(40).toStdString();
  ASSERT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabSquare)));
  window.PageControlMain->setCurrentWidget(window.TabSquare);
  vls::editor::ui::CutTab* cut = vls::editor::ui::FindCutTab(window.parts());
  ASSERT_NE(cut, nullptr);
  ASSERT_TRUE(cut->Layout().ran);
  // The room's area, 450 × 350 less the corners' (4 − π) 60², in the figures.
  EXPECT_NEAR(db.scalar("select sform from zakaz").toDouble(), (450 * 350 - (4 - std::numbers::pi) * 3600) / 1e4, 0.02);
}

}  // namespace
