// The multi-texture window's engine: the change protocol with undo and redo,
// parts, extra points, arcs, splines and the point on a line.

#include "tests/multi/multi_room.h"

#include "geometry/multifactory.h"
#include "geometry/partcontour.h"
#include "editor/views/pointlines.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::multi;
using vls::test::multi::MultiRoom;

namespace {

// Copies the coordinates only, so a part can be compared with a literal list, or with its own
// points from before an edit.
QList<QPointF> PointsOf(const CShape& shape) {
  QList<QPointF> points;
  for (const pointdata& p : shape.Points) points.append(QPointF(p.x, p.y));
  return points;
}

// A part of the picked shapes with film 3 / 7.
Refusal PartOf(MultiEditor& e, QList<int> shapes, QList<int> dirs = {}) {
  // The picks are set directly, as if the pointer had made them; without dirs each shape is walked
  // forwards, direction 0. Texture and colour are set on each call because AddPart refuses a part
  // without a film.
  e.PickedShapes = shapes;
  e.PickedDirs = dirs.isEmpty() ? QList<int>(shapes.size(), 0) : dirs;
  e.Fields.Texture = 3;
  e.Fields.Colour = 7;
  return e.AddPart();
}

void AddDotAt(MultiEditor& e, const QString& x, const QString& y) {
  e.Fields.X = x;
  e.Fields.Y = y;
  // ASSERT leaves only this helper, so a refused point fails the test but does not stop it.
  ASSERT_EQ(e.AddDot(), std::nullopt);
}

}  // namespace

TEST(MultiNumbers, FieldsReadTheLeadingNumberWithCommaOrPoint) {
  // Reading skips a leading blank, stops at the first character that cannot belong to a number,
  // and gives 0 when there is no number. An exponent counts, so 1e2 is 100.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" -3,25cm", -3.25}, {"", 0}, {"abc", 0}, {"1e2", 100}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FieldNumber(QString::fromUtf8(c.text)), c.value) << c.text;
  EXPECT_EQ(FieldCount(u"12.7"), 12);
  EXPECT_EQ(FormatFixed(2, 70.7106781), QStringLiteral("70.71"));
  EXPECT_EQ(FormatFixed(7, 1.0), QStringLiteral("1.0000"));
  EXPECT_EQ(FormatShort(12.5), QStringLiteral("12.5"));
}

TEST(MultiProtocol, UndoAndRedoSwapWholeTexts) {
  MultiRoom room;
  MultiEditor& e = room.editor;
  const QString start = room.f.Text;
  AddDotAt(e, "10", "10");
  const QString first = room.f.Text;
  AddDotAt(e, "20", "20");
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(room.f.Text, first);
  // The undo went back to the first change, so this point takes the place of the one at (20, 20)
  // and nothing is left to redo. Two undos then lead back to the start, and a third has nothing to
  // take back.
  AddDotAt(e, "30", "30");  // the undone change cannot come back
  EXPECT_FALSE(e.History.CanRedo());
  EXPECT_FALSE(e.Redo());
  ASSERT_TRUE(e.Undo());
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(room.f.Text, start);
  EXPECT_FALSE(e.Undo());
  EXPECT_EQ(e.DotRows.shapes.size(), 0);

  // "Удалить все", undo, redo.
  AddDotAt(e, "10", "10");
  ASSERT_EQ(PartOf(e, {0, 4, 1}), std::nullopt);
  const QString whole = room.f.Text;
  ASSERT_TRUE(whole.contains(QStringLiteral("(2,")));
  e.DeleteAll();
  EXPECT_TRUE(room.f.Text.isEmpty());
  EXPECT_TRUE(room.f.Parts.isEmpty());
  // The parts come back with the text: one undo restores both the points and the part that
  // DeleteAll removed together.
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(room.f.Text, whole);
  EXPECT_EQ(room.f.Parts.size(), 1);
  ASSERT_TRUE(e.Redo());
  EXPECT_TRUE(room.f.Text.isEmpty());
}

TEST(MultiParts, PicksMakePartsThatSurviveTheRebuild) {
  MultiRoom room;  // A (0,0), B (100,0), C (100,100), D (0,100): shapes 0..3
  MultiEditor& e = room.editor;
  AddDotAt(e, "50", "50");  // shape 4
  AddDotAt(e, "0", "50");   // shape 5

  // Counter-clockwise (y up) is refused and records nothing.
  const int recorded = e.History.UndoPos;
  // Twice the signed area of (0,0), (50,50), (0,50) is 50 × 50 = +2500, which is
  // counter-clockwise. The same shapes in the order {0, 5, 4} give -2500 and pass below. The
  // refusal also drops the picks, so the next part starts from none.
  EXPECT_EQ(PartOf(e, {0, 4, 5}), TextCounterClockwise);
  EXPECT_EQ(e.History.UndoPos, recorded);
  EXPECT_TRUE(room.f.Parts.isEmpty());
  EXPECT_TRUE(e.PickedShapes.isEmpty());

  // Two extra points and one vertex marker, clockwise: a three-point part.
  ASSERT_EQ(PartOf(e, {0, 5, 4}), std::nullopt);
  ASSERT_EQ(room.f.Parts.size(), 1);
  EXPECT_EQ(PointsOf(*room.f.Parts[0]), (QList<QPointF>{{0, 0}, {0, 50}, {50, 50}}));
  EXPECT_EQ(room.f.Parts[0]->TextureId, 3);
  EXPECT_EQ(room.f.Parts[0]->ColorId, 7);
  EXPECT_EQ(e.PartTexts.size(), 1);

  // No film, too few points: refused.
  e.Fields.Colour = 0;
  // Corners A, B, C also run counter-clockwise, yet the answer is about the film, so that check
  // comes before the one on direction. PartOf then sets the colour again, and {0, 1} is refused
  // for its two points.
  e.PickedShapes = {0, 1, 2};
  e.PickedDirs = {0, 0, 0};
  EXPECT_EQ(e.AddPart(), TextChooseFilm);
  EXPECT_EQ(PartOf(e, {0, 1}), TextThreePoints);
}

TEST(MultiParts, PointsWithinOneCentimetreMerge) {
  MultiRoom room;
  MultiEditor& e = room.editor;
  AddDotAt(e, "0", "50");      // 4
  AddDotAt(e, "0.5", "50.5");  // 5: within 1 cm of 4
  AddDotAt(e, "50", "50");     // 6
  // (0,50) and (0.5,50.5) are √0.5 ≈ 0.71 cm apart, so four picks leave three points, still enough
  // for a part.
  ASSERT_EQ(PartOf(e, {0, 4, 5, 6}), std::nullopt);
  EXPECT_EQ(room.f.Parts[0]->Points.size(), 3);
}

TEST(MultiParts, APartOfOneSplineSurvivesTheRebuild) {
  MultiRoom room;
  MultiEditor& e = room.editor;
  // One shape can be a whole part, because its curve brings enough points. No count is set here;
  // the spline comes out with 10 points, and the part must still have those 10 after the reload.
  e.NewSpline.Active = true;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 60.0}, {70.0, 60.0}, {100.0, 0.0}})
    e.NewSpline.AddControlPoint(x, y);
  ASSERT_EQ(e.AddSpline(), std::nullopt);
  ASSERT_EQ(e.SplineRows.shapes, QList<int>{4});
  // Walked forwards the arch runs clockwise.
  ASSERT_EQ(PartOf(e, {4}, {0}), std::nullopt);
  ASSERT_EQ(room.f.Parts.size(), 1);
  EXPECT_EQ(room.f.Parts[0]->Members, QList<int>{4});
  e.Reload();
  ASSERT_EQ(room.f.Parts.size(), 1);
  EXPECT_EQ(room.f.Parts[0]->Points.size(), 10);
}

TEST(MultiParts, DeletingAShapeKeepsThePartsOnTheirShapes) {
  MultiRoom room;
  MultiEditor& e = room.editor;
  AddDotAt(e, "90", "90");  // 4: not in the part
  AddDotAt(e, "0", "50");   // 5
  AddDotAt(e, "50", "50");  // 6
  ASSERT_EQ(PartOf(e, {0, 5, 6}), std::nullopt);
  const QList<QPointF> before = PointsOf(*room.f.Parts[0]);

  // A shape the part uses cannot go.
  e.Fields.DotRow = 1;
  const int recorded = e.History.UndoPos;
  // Rows count the extra points alone: the four corners are shapes 0 to 3, so row 0 is shape 4 and
  // row 1 is shape 5.
  EXPECT_EQ(e.DeleteDot(), TextShapeInPart);
  EXPECT_EQ(e.History.UndoPos, recorded);

  // The point listed before the part's shapes goes; the part keeps its points.
  e.Fields.DotRow = 0;
  ASSERT_EQ(e.DeleteDot(), std::nullopt);
  ASSERT_EQ(room.f.Parts.size(), 1);
  // Shape 4 is gone, so shapes 5 and 6 move down to 4 and 5. The part's members must be renumbered
  // with them, or it would refer to the wrong shapes.
  EXPECT_EQ(room.f.Parts[0]->Members, (QList<int>{0, 4, 5}));
  EXPECT_EQ(PointsOf(*room.f.Parts[0]), before);
  EXPECT_EQ(e.DotRows.shapes.size(), 2);
}

// The square room with a catalogue that knows texture 5, of a 7 % shrink,
// linked to colour 21 "White"; any other texture it does not know.
struct RoomWithCatalogue : MultiRoom {
  // An empty result means the texture is unknown; ChooseTexture then leaves both shrink edits as
  // typed instead of writing a number.
  std::optional<double> ShrinkOf(int texture) const override {
    return texture == 5 ? std::optional<double>(0.07) : std::nullopt;
  }
  QList<std::pair<int, QString>> ColoursOf(int texture) const override {
    if (texture != 5) return {};
    return {{21, QStringLiteral("White")}};
  }
};

TEST(MultiParts, AChosenTextureShowsTheShrinkAndColoursTheCatalogueKnows) {
  const struct {
    const char* name;
    int texture;
    double shrink;  // what both shrink edits read after the choice
    QList<std::pair<int, QString>> colours;
  } cases[] = {
      {"known", 5, 0.07, {{21, QStringLiteral("White")}}},
      // No shrink known: the edits keep what was typed, no colour to offer.
      {"unknown", 9, 0.02, {}},
  };
  for (const auto& c : cases) {
    RoomWithCatalogue room;
    MultiEditor& e = room.editor;
    e.Fields.ShrinkAcross = e.Fields.ShrinkAlong = QStringLiteral("0.02");
    // A colour left from before, so that the 0 checked below can only come from the choice.
    e.Fields.Colour = 4;
    e.ChooseTexture(c.texture);
    EXPECT_EQ(e.Fields.Texture, c.texture) << c.name;
    EXPECT_EQ(FieldNumber(e.Fields.ShrinkAcross), c.shrink) << c.name;
    EXPECT_EQ(FieldNumber(e.Fields.ShrinkAlong), c.shrink) << c.name;
    EXPECT_EQ(e.Fields.Colours, c.colours) << c.name;
    EXPECT_EQ(e.Fields.Colour, 0) << c.name << ": the colour is chosen anew";
  }
}

TEST(MultiDots, MoveAndDeleteNeedARow) {
  MultiRoom room;
  MultiEditor& e = room.editor;
  AddDotAt(e, "12,5", "7");
  // Row -1 stands for no selection; both calls then refuse instead of touching a point.
  e.Fields.DotRow = -1;
  EXPECT_EQ(e.MoveDot(), TextChooseObject);
  EXPECT_EQ(e.DeleteDot(), TextChooseObject);
  e.SelectDot(0);
  EXPECT_EQ(e.Fields.X, QStringLiteral("12.50"));
  // Only X is typed anew. The y of 7 that the point already had must come through the move
  // unchanged.
  e.Fields.X = QStringLiteral("40");
  ASSERT_EQ(e.MoveDot(), std::nullopt);
  EXPECT_DOUBLE_EQ(room.f.Shapes[4]->Points[0].x, 40);
  EXPECT_EQ(e.DotRows.texts[0], QStringLiteral("E: x=40.00,y=7.00"));
}

TEST(MultiArcs, MeasuresOfThreePoints) {
  // Start (0,0) and end (100,0), with a base 50 above or below the middle of the chord, make half
  // circles: centre (50,0), radius 50, length 50π ≈ 157.08.
  const struct { double bx, by; } bases[] = {{50, 50}, {50, -50}};
  for (const auto& b : bases) {
    CArcShape arc(10, 0, 0, b.bx, b.by, 100, 0);
    arc.RebuildArcPoints();
    EXPECT_NEAR(arc.CentreX, 50, 1e-9);
    EXPECT_NEAR(arc.CentreY, 0, 1e-9);
    EXPECT_NEAR(arc.Radius, 50, 1e-9);
    EXPECT_NEAR(arc.Chord, 100, 1e-9);
    EXPECT_NEAR(arc.ArcLength, 157.08, 0.005);
    EXPECT_NEAR(arc.Sagitta, 50, 1e-9);
    EXPECT_NEAR(arc.Points.first().x, 0, 1e-9);
    EXPECT_NEAR(arc.Points.last().x, 100, 1e-9);
    EXPECT_GT(arc.Points[5].y * b.by, 0) << "bends towards the base";
  }
}

TEST(MultiArcs, AddAcceptsOnlyRealArcs) {
  // An empty message means the arc is accepted. In the first case the base equals the end and the
  // chord becomes the diameter: it is √50 ≈ 7.07 long, so the radius is 3.54.
  const struct {
    const char *x1, *y1, *x2, *y2, *x3, *y3;
    Refusal message;
  } cases[] = {
      {"0", "0", "5", "5", "5", "5", {}},               // a half circle ending on its base point
      {"0", "0", "0", "0", "10", "0", TextDataError},   // start on the base point
      {"0", "0", "5", "5", "0", "0", TextDataError},    // start on the end point
      {"0", "0", "20", "0", "10", "0", TextDataError},  // on one line, base beyond the end
      {"0", "0", "-5", "0", "10", "0", TextDataError},  // on one line, base before the start
      {"0", "0", "5", "0", "10", "0", {}},              // on one line, base between: straight
  };
  for (const auto& c : cases) {
    MultiRoom room;
    MultiEditor& e = room.editor;
    MultiFields& f = e.Fields;
    f.ArcX1 = c.x1, f.ArcY1 = c.y1, f.ArcX2 = c.x2, f.ArcY2 = c.y2, f.ArcX3 = c.x3, f.ArcY3 = c.y3;
    EXPECT_EQ(e.AddArc(), c.message) << c.x2 << "," << c.y2 << " " << c.x3;
    EXPECT_EQ(e.ArcRows.shapes.size(), c.message ? 0 : 1);
    if (c.message) continue;
    auto* arc = dynamic_cast<CArcShape*>(e.ShapeAt(e.ArcRows.shapes[0]));
    ASSERT_NE(arc, nullptr);
    // A half circle is π/2 ≈ 1.57 chords long and a straight arc exactly one, so both stay below
    // the limit of two.
    EXPECT_LT(arc->ArcLength, 2 * arc->Chord) << "never the long way round";
    // Three points on a line have no circle with a finite centre, so the straight case is where a
    // plain circle formula would give infinite or undefined points.
    for (const pointdata& p : arc->Points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    if (QString::fromUtf8(c.x2) == u"5" && QString::fromUtf8(c.y2) == u"5") {
      EXPECT_NEAR(arc->Radius, 3.54, 0.005);
    }
  }
}

TEST(MultiArcs, OkRewritesTheSelectedArcWithBoundedCounts) {
  MultiRoom room;
  MultiEditor& e = room.editor;
  MultiFields& f = e.Fields;
  f.ArcX1 = "120", f.ArcY1 = "35,5", f.ArcX2 = "150", f.ArcY2 = "60", f.ArcX3 = "180", f.ArcY3 = "35.5";
  ASSERT_EQ(e.AddArc(), std::nullopt);
  EXPECT_EQ(room.design.ArcTexts(), QStringList{QStringLiteral("Арка : x=120.00,y=35.50")});
  e.Fields.ArcRow = -1;
  EXPECT_EQ(e.UpdateArc(), TextChooseObject);
  EXPECT_EQ(e.DeleteArc(), TextChooseObject);

  // A count below 4 or an unreadable one gives the default 10, and one above 100 gives 100; 4 and
  // 100 themselves are kept.
  const struct {
    const char* typed;
    int points;
  } counts[] = {{"3", 10}, {"0", 10}, {"-5", 10}, {"", 10}, {"4", 4}, {"100", 100}, {"250", 100}};
  for (const auto& c : counts) {
    // Selecting loads the fields from the stored arc, so each round starts from what was kept, and
    // the count has to be typed after it.
    e.SelectArc(0);
    EXPECT_EQ(e.Fields.ArcY1, QStringLiteral("35.50"));
    e.Fields.ArcN = QString::fromUtf8(c.typed);
    ASSERT_EQ(e.UpdateArc(), std::nullopt);
    auto* arc = dynamic_cast<CArcShape*>(e.ShapeAt(e.ArcRows.shapes[0]));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Points.size(), c.points) << c.typed;
  }
  // "OK" refuses what "Добавить" refuses.
  e.SelectArc(0);
  e.Fields.ArcX2 = e.Fields.ArcX1;
  e.Fields.ArcY2 = e.Fields.ArcY1;
  const QString before = room.f.Text;
  EXPECT_EQ(e.UpdateArc(), TextDataError);
  EXPECT_EQ(room.f.Text, before);

  // Deleting the only arc empties the list; undo brings it back.
  e.Fields.ArcRow = 0;
  ASSERT_EQ(e.DeleteArc(), std::nullopt);
  EXPECT_TRUE(e.ArcRows.shapes.isEmpty());
  ASSERT_TRUE(e.Undo());
  EXPECT_EQ(e.ArcRows.shapes.size(), 1);
}

TEST(MultiSplines, AddNeedsFourControlPointsAndBoundsTheCount) {
  const struct {
    int controls;
    const char* count;
    Refusal message;
    int points;
  } cases[] = {{4, "10", {}, 10}, {3, "10", TextFewControls, 0}, {4, "1", {}, 10}, {4, "", {}, 10}, {5, "25", {}, 25}};
  for (const auto& c : cases) {
    MultiRoom room;
    MultiEditor& e = room.editor;
    e.NewSpline.Active = true;
    for (int i = 0; i < c.controls; ++i) e.NewSpline.AddControlPoint(20 * i, i % 2 ? 30 : 10);
    e.Fields.SplineN = QString::fromUtf8(c.count);
    EXPECT_EQ(e.AddSpline(), c.message) << c.controls << " " << c.count;
    if (c.message) {
      EXPECT_TRUE(e.NewSpline.Active) << "stays under construction";
      EXPECT_TRUE(e.SplineRows.shapes.isEmpty());
      continue;
    }
    ASSERT_EQ(e.SplineRows.shapes.size(), 1);
    EXPECT_EQ(e.ShapeAt(e.SplineRows.shapes[0])->Points.size(), c.points);
    EXPECT_FALSE(e.NewSpline.Active);
  }
}

TEST(MultiSplines, RecordsAndRepeatedControlPointsGiveFiniteCurves) {
  MultiRoom room;
  // After 4 and 150 come five control points as x, y pairs, the first two both (0,0). The zero
  // distance between these neighbours must not end in a division by zero. The count of 150 is held
  // to 100 points.
  room.f.Text = QStringLiteral("Form1(4,150,0,0,0,0,20,30,40,0,60,10);");
  room.editor.Reload();
  ASSERT_EQ(room.editor.SplineRows.shapes.size(), 1);
  const CShape* spline = room.editor.ShapeAt(room.editor.SplineRows.shapes[0]);
  EXPECT_EQ(spline->Points.size(), 100);
  for (const pointdata& p : spline->Points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  // The grid's "OK" reads the cells into the selected spline.
  MultiEditor& e = room.editor;
  e.SelectSpline(0);
  ASSERT_EQ(e.Fields.SplineCells.size(), 5);
  // Cell row 4 is the last control point, (60,10) until now. The curve ends on its last control
  // point, so its last x must become 70.5 as well.
  e.Fields.SplineCells[4] = {QStringLiteral("70,5"), QStringLiteral("12")};
  e.Fields.SplineN = QStringLiteral("20");
  ASSERT_EQ(e.UpdateSpline(), std::nullopt);
  auto* after = dynamic_cast<CSplineShape*>(e.ShapeAt(e.SplineRows.shapes[0]));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Points.size(), 20);
  EXPECT_NEAR(after->Controls[4].x, 70.5, 1e-6);
  EXPECT_NEAR(after->Points.last().x, 70.5, 1e-6);

  // "Удалить" with no row selected: text 913, the spline under construction dropped.
  e.Fields.SplineRow = -1;
  e.NewSpline.Active = true;
  e.NewSpline.AddControlPoint(1, 1);
  EXPECT_EQ(e.DeleteSpline(), TextChooseObject);
  EXPECT_FALSE(e.NewSpline.Active);
  EXPECT_TRUE(e.NewSpline.Controls.isEmpty());
}

TEST(MultiPointOnLine, SidesThenDiagonalsOfTheOutline) {
  const struct {
    int line;
    const char* distance;
    const char *x, *y;
  } cases[] = {{0, "30", "30.00", "0.00"},   {3, "25", "0.00", "75.00"},   {4, "100", "70.71", "70.71"},
               {0, "-10", "-10.00", "0.00"}, {6, "abc", "100.00", "0.00"}, {1, "12,5", "100.00", "12.50"}};
  for (const auto& c : cases) {
    MultiRoom room;
    MultiEditor& e = room.editor;
    ASSERT_EQ(vls::editor::LinesOfContours(room.f.Contours).size(), 7);
    ASSERT_EQ(e.AddPointOnLine(c.line, QString::fromUtf8(c.distance)), std::nullopt);
    EXPECT_EQ(e.Fields.X, QString::fromUtf8(c.x)) << c.line;
    EXPECT_EQ(e.Fields.Y, QString::fromUtf8(c.y)) << c.line;
    ASSERT_EQ(e.DotRows.shapes.size(), 1);
    EXPECT_EQ(e.History.UndoPos, 1);
  }
}
