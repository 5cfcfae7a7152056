// Views beside the construction canvas: the multi-texture page on a real
// SQLite file and a real PostgreSQL database, the shapes canvas painter, the
// line numbering of the point-on-a-line dialog and the hand-offs of the
// construction tab.

#include "construct/drawing/pointlabels.h"
#include "editor/views/handoffs.h"
#include "editor/views/multitexture.h"
#include "editor/views/pointlines.h"
#include "editor/views/shapespainter.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "platform/canvas.h"
#include "platform/schema/ordersteps.h"
#include "platform/schema/schemabuilder.h"
#include "tests/drawing/drawingtexts.h"
#include "tests/drawing/goldenimage.h"
#include "tests/support/labelcells.h"
#include "tests/editor/editortables.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace vls::editor;

namespace {

// A room 810 x 405 cm welded from two parts along x = 405: the shared side is
// 4.05 m long. %1 and %2 are the parts' orders.
const QString kTwoParts = QStringLiteral(
    "Form1(1,405,405);Form2(1,405,0);"
    "Form3(2,7,3,0.07,0.065,%1,0,0,0,1,0,4,0,5,0);Form4(2,8,4,0,0,%2,0,5,0,4,0,2,0,3,0);");

void Room(vls::drawing::DrawingState& s) {
  s.ContourX = {{0, 0, 810, 810}};
  s.ContourY = {{0, 405, 405, 0}};
}

vls::drawing::FilmLookup Films() {
  vls::drawing::FilmLookup films;
  films.texture = [](int id) -> std::optional<vls::drawing::PartFilm> {
    if (id == 7) return vls::drawing::PartFilm{QStringLiteral("T (320)"), 320};
    return std::nullopt;
  };
  films.colourName = [](int id) -> std::optional<QString> {
    if (id == 3) return QStringLiteral("C");
    return std::nullopt;
  };
  return films;
}

class MultiDbTest : public vls::editor::test::EditorTablesTest {
 protected:
  void SetUp() override { SetUpTables({"zakaz"}); }
  qint64 Child(int status, int steps, double sopl, int dang, const QString& bform = QString()) {
    return db().insertReturningKey(
        QStringLiteral("insert into zakaz (status, steps, sopl, susad, splen, splenm, dang, pform, nik, numzak, "
                       "numzaks, dvers, bform, kusad, kusady, shovshift, id_server) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, 'N', '5', 'N-5', '1', ?, 0, 0, 0, 0)"),
        {status, steps, sopl, sopl + 1, sopl + 0.5, sopl + 0.7, dang, 8.1, bform}, QStringLiteral("id_zakaz"));
  }
  qint64 Parent(const QString& fpoint) {
    return db().insertReturningKey(QStringLiteral("insert into zakaz (status, spayk, fpoint) values (0, 1, ?)"),
                                   {fpoint}, QStringLiteral("id_zakaz"));
  }
  MultiPage Paint(qint64 parent, const QString& fpoint, vls::Canvas& canvas, int width = 600, int height = 400) {
    MultiTextureView view(db(), vls::test::RussianTexts(), Films());
    Room(drawing);
    return view.Paint(canvas, width, height, true, drawing, {parent, true, fpoint});
  }
  vls::drawing::DrawingState drawing;
};

const QString kSquare405 = QStringLiteral("Last=4;0_1=405;1_2=405;2_3=405;0_3=405;0_2=572.76;Shov(0,0,1,1,0,0);");

}  // namespace

TEST_P(MultiDbTest, PartRowsTotalsSeamsAndTheParentsSums) {
  const qint64 accepted = Child(0, 31 | vls::OrderSteps::CutAccepted, 16.4, 4, kSquare405);
  const qint64 pending = Child(0, 31, 16.0, 5);
  const QString fpoint = kTwoParts.arg(accepted).arg(pending);
  const qint64 parent = Parent(fpoint);
  vls::RecordingCanvas canvas;
  const MultiPage page = Paint(parent, fpoint, canvas);

  ASSERT_EQ(page.rows.size(), 4);
  EXPECT_EQ(page.rows[0][0], QStringLiteral("Части"));
  EXPECT_EQ(page.rows[1], (QStringList{"№1", "N-5-1", "T (320) / C", "4", "8.1", "16.4", page.rows[1][6]}));
  EXPECT_FALSE(page.rows[1][6].isEmpty());  // its shared side
  // The second part's cut is not accepted: drawn as pending, its figures not
  // shown (its outline's own would be no figure of its order).
  EXPECT_EQ(page.rows[2].mid(1, 5), (QStringList{"N-5-1", "", "", "", ""}));
  EXPECT_EQ(page.pending, (std::vector<bool>{false, false, true, false}));
  // The totals are the part orders' stored figures, cut or not: the angles,
  // the shrunk area under "Периметр" and the film (full-width film).
  EXPECT_EQ(page.rows[3], (QStringList{"Итого", "", "", "9", "34.4", "33.4(33.8)", ""}));

  EXPECT_DOUBLE_EQ(page.lspayk, 4.05);
  EXPECT_DOUBLE_EQ(page.sopl, 32.4);
  // Showing the page writes nothing: the parent's figures are stored by the
  // build (StorePartSums), from the part text as stored, and once stored a
  // build of the same writes nothing either.
  EXPECT_TRUE(Column(parent, "sopl").isNull());
  StorePartSums(db(), parent, drawing, fpoint, vls::test::RussianTexts(), Films());
  EXPECT_DOUBLE_EQ(Column(parent, "lspayk").toDouble(), 4.05);
  EXPECT_DOUBLE_EQ(Column(parent, "sopl").toDouble(), 32.4);
  {
    QStringList writes;
    db().setStatementObserver([&](const QString& sql, const QVariantList&) {
      if (sql.trimmed().startsWith(QLatin1String("update"), Qt::CaseInsensitive)) writes << sql;
    });
    vls::RecordingCanvas again;
    Paint(parent, fpoint, again);
    StorePartSums(db(), parent, drawing, fpoint, vls::test::RussianTexts(), Films());
    db().setStatementObserver({});
    EXPECT_TRUE(writes.isEmpty()) << writes.join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Column(parent, "sopl").toDouble(), 32.4);
  }
  // The accepted part's seams: 405 cm of film on a 320 cm roll need one.
  int red = 0;
  for (const vls::CanvasOp& op : canvas.opsOf(vls::CanvasOp::Line))
    if (op.pen.Color == QColor(255, 0, 0)) ++red;
  EXPECT_GT(red, 0);
  // Part names inside the parts.
  EXPECT_TRUE(canvas.texts().contains(QStringLiteral("№2")));
}

TEST_P(MultiDbTest, MissingOrDeletedPartOrdersAreCountedAsUndefined) {
  const qint64 deleted = Child(1, 31 | vls::OrderSteps::CutAccepted, 10, 4);
  const QString fpoint = kTwoParts.arg(deleted).arg(987654);
  const qint64 parent = Parent(fpoint);
  vls::RecordingCanvas canvas;
  const MultiPage page = Paint(parent, fpoint, canvas);
  ASSERT_EQ(page.rows.size(), 4);
  EXPECT_EQ(page.rows[1][1], QString());
  EXPECT_EQ(page.rows[3][1], QStringLiteral("Не все части определены"));
  EXPECT_EQ(page.rows[3][3], QStringLiteral("0"));
  // The grid still marks the deleted order by its steps: accepted, not pending.
  EXPECT_FALSE(page.pending[1]);
  EXPECT_DOUBLE_EQ(page.sopl, 0.0);
}

TEST_P(MultiDbTest, WithoutPartsTheViewStaysBlankAndNothingIsStored) {
  for (const QString& fpoint : {QString(), QStringLiteral("Form1(1,405,405);")}) {
    const qint64 parent = Parent(fpoint);
    vls::RecordingCanvas canvas;
    const MultiPage page = Paint(parent, fpoint, canvas);
    EXPECT_TRUE(page.painted);
    StorePartSums(db(), parent, drawing, fpoint, vls::test::RussianTexts(), Films());
    EXPECT_TRUE(Column(parent, "lspayk").isNull());
    EXPECT_TRUE(Column(parent, "sopl").isNull());
    if (fpoint.isEmpty()) {
      ASSERT_EQ(page.rows.size(), 2);
      EXPECT_EQ(page.rows[1], QStringList(7, QString()));
      EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Polygon).isEmpty());
    }
  }
}

TEST_P(MultiDbTest, GridStepTypedOrAutomatic) {
  const qint64 parent = Parent(kTwoParts.arg(0).arg(0));
  MultiTextureView view(db(), vls::test::RussianTexts(), Films());
  view.GridOn = true;
  Room(drawing);
  drawing.ContourX = {{0, 0, 537, 537}};  // larger extent 537 cm
  struct Case {
    QString typed;
    double step;
  } cases[] = {{"25", 25}, {"0", 30}, {"", 30}, {"ab", 30}};
  for (const Case& c : cases) {
    view.StepText = c.typed;
    vls::RecordingCanvas canvas;
    const MultiPage page = view.Paint(canvas, 600, 400, true, drawing, {parent, true, kTwoParts.arg(0).arg(0)});
    EXPECT_DOUBLE_EQ(page.grid.step, c.step) << c.typed.toStdString();
  }
  vls::RecordingCanvas canvas;
  view.StepText.clear();
  view.Paint(canvas, 600, 400, true, drawing, {parent, true, kTwoParts.arg(0).arg(0)});
  EXPECT_TRUE(canvas.texts().contains(QStringLiteral("30.00")));
}

TEST_P(MultiDbTest, WholePicture) {
  vls::test::EnsureGuiApplication();
  const QString fpoint = kTwoParts.arg(0).arg(0);
  const qint64 parent = Parent(fpoint);
  QImage image(300, 200, QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(image);
    Paint(parent, fpoint, canvas, image.width(), image.height());
  }
  EXPECT_TRUE(vls::test::MatchesGolden(image, QStringLiteral("multitexture")));
}

VLS_INSTANTIATE_BACKEND_TEST(MultiDbTest);

namespace {

void ShapesFixture(vls::drawing::DrawingState& s) {
  auto* outline = new CContour();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 300.0}, {400.0, 300.0}, {400.0, 0.0}})
    outline->AddPoint(QString(), x, y);
  s.OutlineContours.append(outline);
  s.ElementLines.append(new CLineShape(0, 150, 400, 150));
  s.FormsView.originX = 50;
  s.FormsView.originY = 350;
  s.FormsView.scale = 1.0;
  s.FormsView.extentWidth = 400;
  s.FormsView.extentHeight = 300;
}

}  // namespace

TEST(ShapesCanvas, NothingButTheBackgroundWithoutContours) {
  vls::drawing::DrawingState s;
  ShapesCanvasInputs in;
  in.showGrid = true;
  vls::RecordingCanvas canvas;
  DrawSchemeCanvas(canvas, 500, 400, s.FormsView, s, in);
  EXPECT_EQ(canvas.opsOf(vls::CanvasOp::FillRect).size(), 1);
  EXPECT_TRUE(canvas.opsOf(vls::CanvasOp::Line).isEmpty());
  EXPECT_TRUE(in.stepText.isEmpty());
}

TEST(ShapesCanvas, ContoursGridLinesPartsAndRulers) {
  vls::drawing::DrawingState s;
  ShapesFixture(s);
  auto* ruler = new CLineShape(0, 0, 0, 100);
  s.ShapesRulers.Shapes.append(ruler);
  s.ShapesRulers.Scale = 1.0;

  ShapesCanvasInputs in;
  in.showGrid = true;
  in.spayk = true;  // a joined ceiling without a part text shows no parts
  vls::RecordingCanvas canvas;
  DrawSchemeCanvas(canvas, 500, 400, s.FormsView, s, in);

  const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
  ASSERT_FALSE(polygons.isEmpty());
  EXPECT_EQ(polygons[0].brush.Color, QColor(255, 255, 255));
  EXPECT_EQ(polygons[0].pen.Color, QColor(0, 0, 255));
  // The grid: automatic step of the 400 cm extent written back, labels in 8
  // points (on x only every other from 100 on: each would touch the next).
  EXPECT_EQ(in.stepText, QStringLiteral("20"));
  EXPECT_EQ(in.grid.countX, 21);
  bool label = false;
  for (const vls::CanvasOp& op : canvas.opsOf(vls::CanvasOp::Text))
    if (op.text == QStringLiteral("300")) label = op.font.Size == 8;
  EXPECT_TRUE(label);
  int dotted = 0, green = 0;
  for (const vls::CanvasOp& op : canvas.opsOf(vls::CanvasOp::Line)) {
    if (op.pen.Color == QColor(0, 0, 255) && op.pen.Style == vls::PenStyle::Dot) ++dotted;
    if (op.pen.Color == QColor(0, 128, 0)) ++green;
  }
  EXPECT_GT(dotted, 0);  // the level line
  EXPECT_GT(green, 0);   // the ruler
  EXPECT_TRUE(canvas.texts().contains(QStringLiteral("100.00")) || canvas.texts().contains(QStringLiteral("100")));
}

// The «Add-ins» picture of a room with a 100-point circle cut out (R 30):
// its 100 chord lengths and letters sprayed over the whole picture, each far
// from its chord on a leader. The letters and lengths that fit by what they
// name are written and lie on no other text; the room keeps every wall's
// length and every corner's letter.
TEST(ShapesCanvas, AManyPointCircleThinsItsLabelsToWhatFits) {
  vls::drawing::DrawingState s;
  ShapesFixture(s);
  const QStringList corners{"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) s.OutlineContours.at(0)->Points[i].name = corners[i];
  auto* circle = new CContour();
  for (int i = 0; i < 100; ++i)
    circle->AddPoint(vls::drawing::PointLabel(4 + i, false), 200 + 30 * std::cos(2 * M_PI * i / 100),
                     150 + 30 * std::sin(2 * M_PI * i / 100));
  s.OutlineContours.append(circle);
  for (const double scale : {1.0, 2.5}) {
    SCOPED_TRACE(scale);
    s.FormsView.scale = scale;
    s.FormsView.originY = 50 + 300 * scale;
    ShapesCanvasInputs in;
    in.showDimensions = true;
    in.lengthDecimals = 1;
    vls::RecordingCanvas canvas;
    DrawSchemeCanvas(canvas, int(500 * scale), int(400 * scale), s.FormsView, s, in);
    EXPECT_EQ(vls::test::FirstOverlap(canvas).toStdString(), "");
    const QStringList texts = canvas.texts();
    EXPECT_EQ(texts.count(QStringLiteral("400")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("300")), 2);
    for (const QString& corner : corners) EXPECT_EQ(texts.count(corner), 1) << corner.toStdString();
    // The equal chords say their length once for every three lines of the
    // circle's round (about 470 pixels at 2.5 pixels a centimetre).
    const qsizetype chords = texts.count(QStringLiteral("1.9"));
    EXPECT_GE(chords, 1);
    EXPECT_LE(chords, 13);
    // No length stands off its chord on a leader.
    const auto leaders = std::count_if(canvas.Ops.begin(), canvas.Ops.end(), [](const vls::CanvasOp& op) {
      return op.kind == vls::CanvasOp::Line && op.pen.Color == QColor(vls::vcl::Black) && op.pen.Width == 1;
    });
    EXPECT_EQ(leaders, 0);
  }
}

// The shapes tab of a room with a round column cut out, at half size with a
// 20 cm grid: the grid's distances, the room's side lengths and the chords
// of the circle ("30.630.6") all keep clear of each other.
TEST(ShapesCanvas, GridNumbersAndSideLengthsKeepClearOfEachOther) {
  vls::drawing::DrawingState s;
  ShapesFixture(s);
  s.FormsView.scale = 0.5;
  s.FormsView.originY = 200;
  auto* column = new CContour();
  for (int i = 0; i < 20; ++i)
    column->AddPoint(QString(), 200 + 50 * std::cos(2 * M_PI * i / 20), 150 + 50 * std::sin(2 * M_PI * i / 20));
  s.OutlineContours.append(column);
  ShapesCanvasInputs in;
  in.showGrid = true;
  in.showDimensions = true;
  in.stepText = QStringLiteral("20");
  in.lengthDecimals = 1;
  vls::RecordingCanvas canvas;
  DrawSchemeCanvas(canvas, 300, 250, s.FormsView, s, in);
  EXPECT_EQ(vls::test::FirstOverlap(canvas).toStdString(), "");
  const QStringList texts = canvas.texts();
  EXPECT_TRUE(texts.contains(QStringLiteral("0")) && texts.contains(QStringLiteral("20")));
  EXPECT_GE(texts.count(QStringLiteral("400")), 2) << "the room's two long sides";
  EXPECT_GE(texts.count(QStringLiteral("300")), 2) << "and its two short ones";
  EXPECT_TRUE(texts.contains(QStringLiteral("15.6"))) << "a chord of the column";
}

namespace {

// The shapes fixture over a room of 400 x 300 cm joined of one part,
// painted as a joined ceiling.
void JoinedRoom(vls::drawing::DrawingState& s, ShapesCanvasInputs& in) {
  ShapesFixture(s);
  s.ContourX = {{0, 0, 400, 400}};
  s.ContourY = {{0, 300, 300, 0}};
  s.MultiDrawing.Text = QStringLiteral("Form1(2,1,1,0,0,0,0,0,0,1,0,2,0,3,0);");
  vls::drawing::BuildMultiTextureParts(s.MultiDrawing, s.ContourX, s.ContourY, false, vls::test::RussianTexts(), {});
  in.spayk = true;
  in.fpoint = s.MultiDrawing.Text;
}

}  // namespace

TEST(ShapesCanvas, JoinedPartsAreOutlinedAndNamed) {
  vls::drawing::DrawingState s;
  ShapesCanvasInputs in;
  JoinedRoom(s, in);
  vls::RecordingCanvas canvas;
  DrawSchemeCanvas(canvas, 500, 400, s.FormsView, s, in);
  EXPECT_TRUE(canvas.texts().contains(QStringLiteral("№1")));
}

TEST(ShapesCanvas, PicturesLieOverThePartsAndSideLengths) {
  vls::drawing::DrawingState s;
  ShapesCanvasInputs in;
  JoinedRoom(s, in);
  in.showDimensions = true;
  in.artPrint = [](vls::Canvas& canvas, const vls::drawing::PaintView&) {
    canvas.TextOut(1, 1, QStringLiteral("art"));
  };
  vls::RecordingCanvas canvas;
  DrawSchemeCanvas(canvas, 500, 400, s.FormsView, s, in);
  const QStringList texts = canvas.texts();
  const qsizetype picture = texts.indexOf(QStringLiteral("art"));
  ASSERT_GE(picture, 0);
  EXPECT_LT(texts.indexOf(QStringLiteral("№1")), picture);
  qsizetype lastLength = -1;
  for (qsizetype i = 0; i < texts.size(); ++i)
    if (texts[i].startsWith(QStringLiteral("300")) || texts[i].startsWith(QStringLiteral("400"))) lastLength = i;
  EXPECT_GE(lastLength, 0);
  EXPECT_LT(lastLength, picture);
}

TEST(ShapesCanvas, WholePicture) {
  vls::test::EnsureGuiApplication();
  vls::drawing::DrawingState s;
  ShapesFixture(s);
  ShapesCanvasInputs in;
  in.showGrid = true;
  in.showDimensions = true;
  QImage image(300, 260, QImage::Format_RGB32);
  s.FormsView.scale = 0.5;
  s.FormsView.originY = 210;
  {
    vls::PainterCanvas canvas(image);
    DrawSchemeCanvas(canvas, image.width(), image.height(), s.FormsView, s, in);
  }
  EXPECT_TRUE(vls::test::MatchesGolden(image, QStringLiteral("shapes")));
}

TEST(PointOnLine, TriangleLinesAndNamesTypedEitherWay) {
  CContour triangle;
  for (auto [name, x, y] : {std::tuple{"A", 0.0, 0.0}, {"B", 0.0, 100.0}, {"C", 100.0, 0.0}})
    triangle.AddPoint(QLatin1StringView(name), x, y);
  const QList<NamedLine> lines = LinesOfContours({&triangle});
  QStringList names;
  for (const NamedLine& l : lines) names << l.name;
  EXPECT_EQ(names, (QStringList{"AB", "BC", "CA", "AC"}));

  struct Case {
    QString typed;
    int line;
    QString shown;
  } cases[] = {{"BA", 0, "AB"}, {"cb", 1, "BC"}, {"AC", 2, "CA"}, {"XY", 0, "XY"}};
  for (const Case& c : cases) {
    QString text = c.typed;
    EXPECT_EQ(FindLineByName(lines, text), c.line) << c.typed.toStdString();
    EXPECT_EQ(text, c.shown);
  }
}

TEST(PointOnLine, RunningPointsWrapOverContours) {
  const QList<int> sizes{4, 3};
  EXPECT_EQ(RunningPointOf(sizes, 0)->contour, 0);
  EXPECT_EQ(RunningPointOf(sizes, 5)->contour, 1);
  EXPECT_EQ(RunningPointOf(sizes, 5)->point, 1);
  EXPECT_FALSE(RunningPointOf(sizes, 7));
}

TEST(CombinedCeiling, DrawingTextOfTheJoinedOutline) {
  // A regular pentagon; only the record order and the rounding matter here.
  std::vector<double> x, y;
  for (int i = 0; i < 5; ++i) {
    x.push_back(std::round(100 * std::cos(i * 2 * M_PI / 5)));
    y.push_back(std::round(100 * std::sin(i * 2 * M_PI / 5)));
  }
  QStringList keys;
  for (const QString& record : CombinedCeilingText(x, y).split(u';', Qt::SkipEmptyParts))
    keys << record.section(u'=', 0, 0);
  EXPECT_EQ(keys, (QStringList{"Last", "0_1", "0_2", "0_3", "0_4", "1_3", "1_4", "1_2", "2_3", "3_4", "4_0"}));

  EXPECT_EQ(CombinedCeilingText({0, 250.004, 0}, {0, 0, 100}), QStringLiteral("Last=3;0_1=250;1_2=269.26;2_0=100;"));
  EXPECT_EQ(CombinedCeilingText({0, 250.126, 250.126, 0}, {0, 0, 100, 100}).section(u';', 1, 3),
            QStringLiteral("0_1=250.13;0_2=269.38;0_3=100"));
  QStringList six;
  std::vector<double> hx{0, 100, 200, 200, 100, 0}, hy{0, 0, 0, 100, 100, 100};
  for (const QString& record : CombinedCeilingText(hx, hy).split(u';', Qt::SkipEmptyParts))
    six << record.section(u'=', 0, 0);
  EXPECT_EQ(six.mid(1, 11), (QStringList{"0_1", "0_2", "0_3", "0_4", "0_5", "1_3", "1_4", "1_5", "2_4", "2_5", "1_2"}));
}

TEST(ContourEditorHandOff, MountingRecordsAndContourText) {
  const ContourEditorHandOff h = PrepareContourEditor(
      QStringLiteral("Last=3;0_1=300;Form2(20,1,0,0,5);Form3(5,0,0,0,1); Form7(35,2,0,0,1);Form9(50,1,0,0,1);"),
      {{0, 300, 0}}, {{0, 0, 200}});
  EXPECT_EQ(h.mountingRecords, QStringLiteral("Form2(20,1,0,0,5); Form7(35,2,0,0,1);"));
  EXPECT_EQ(h.highestMounting, 7);
  EXPECT_EQ(h.contourText, QStringLiteral("a0.0000;0.0000;300.0000;0.0000;0.0000;200.0000;"));
  EXPECT_TRUE(PrepareContourEditor(QStringLiteral("Last=3;"), {{}}, {{}}).contourText.isEmpty());
}

using CombinedStoreTest = vls::test::BackendTest;

TEST_P(CombinedStoreTest, TheNewDrawingReplacesTheOldInOneWrite) {
  db().exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QStringLiteral("zakaz")), dialect()));
  const qint64 id = db().insertReturningKey(
      QStringLiteral("insert into zakaz (bform, steps, dkoord, canupdate) values ('Last=4;Shov(1);', 255, '1;2;', 0)"),
      {}, QStringLiteral("id_zakaz"));
  // The row no longer holds the text the window was opened on: nothing is written.
  EXPECT_FALSE(StoreCombinedCeiling(db(), id, QStringLiteral("Last=4;"), QStringLiteral("Last=3;0_1=9;1_2=9;2_0=9;")));
  EXPECT_EQ(db().scalar(QStringLiteral("select steps from zakaz where id_zakaz=?"), {id}).toInt(), 255);
  EXPECT_TRUE(
      StoreCombinedCeiling(db(), id, QStringLiteral("Last=4;Shov(1);"), QStringLiteral("Last=3;0_1=1;1_2=1;2_0=1;")));
  const vls::RowSet row =
      db().query(QStringLiteral("select bform, steps, dkoord, canupdate from zakaz where id_zakaz=?"), {id});
  EXPECT_EQ(row.asString(QStringLiteral("bform")), QStringLiteral("Last=3;0_1=1;1_2=1;2_0=1;"));
  EXPECT_EQ(row.asInt(QStringLiteral("steps")), 31);
  EXPECT_TRUE(row.isNull(QStringLiteral("dkoord")));
  EXPECT_EQ(row.asInt(QStringLiteral("canupdate")), 1);
}

VLS_INSTANTIATE_BACKEND_TEST(CombinedStoreTest);
