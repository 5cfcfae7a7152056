/*
 * Checks how CMultiFactory turns record text into shapes and parts and writes them back as text.
 * Coordinates in the text are relative to a frame held in Angle, OriginX and OriginY, so the frame
 * has to be set before ReadFormText runs. Parts name their members by index into Shapes: the
 * hidden outline points come first, and the shapes read or added later follow them. The expected
 * member lists and letters below rest on that order. Further tests cover the search for shared
 * sides, the fit to a view and what Clear resets.
 */
#include "geometry/arcshape.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "geometry/partcontour.h"
#include "geometry/splineshape.h"
#include "shapes_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Rebuilds the container the way its owner does: the frame from the first
// outline side, the outline with one hidden point per vertex, then the text.
void rebuild(CMultiFactory& f, const QList<Pt>& outline, const QString& text) {
  // Clear empties shapes, contours and counters but keeps Text, which is why Text is assigned
  // below even when the new text is empty.
  f.Clear();
  // Reads outline[1] unconditionally, so the outline needs at least two points. For Room the first
  // side runs from (0, 0) to (0, 100) and atan2(100, 0) gives π/2; two equal first points give
  // angle 0.
  f.Angle = (outline[1].x == outline[0].x && outline[1].y == outline[0].y)
                ? 0
                : std::atan2(outline[1].y - outline[0].y, outline[1].x - outline[0].x);
  f.OriginX = outline[0].x;
  f.OriginY = outline[0].y;
  f.AddBaseContour();
  for (const Pt& p : outline) {
    // Each vertex goes in twice: into the contour and, as a hidden point, into Shapes. The hidden
    // point takes an index there, so parts can refer to it, but gets no element number.
    f.Contours[0]->AddPoint(QString(), p.x, p.y);
    f.AddPoint(false, p.x, p.y);
  }
  // New names go on from this count: after the four vertices of Room, A to D, the next point is E.
  f.PointCount = int(outline.size());
  f.Text = text;
  if (!f.Text.isEmpty()) f.ReadFormText();
}

const QList<Pt> Room{{0, 0}, {0, 100}, {200, 100}, {200, 0}};  // clockwise, y up
}  // namespace

TEST(MultiFactory, PointNames) {
  struct Case {
    int i;
    const char* name;
  };
  // The letter is the index modulo 26 and the suffix the index divided by 26, left out when 0: 100
  // = 3 * 26 + 22 gives W3. A negative index gives an empty name.
  for (const Case c :
       {Case{-1, ""}, Case{0, "A"}, Case{25, "Z"}, Case{26, "A1"}, Case{51, "Z1"}, Case{52, "A2"}, Case{100, "W3"}})
    EXPECT_EQ(CMultiFactory::PointName(c.i), c.name) << c.i;
}

TEST(MultiFactory, ShortTextsAddNothing) {
  // "10;2" has a semicolon, as the older layout does, yet is still too short to yield a shape.
  for (const QString text : {"", "F", "Form", "10;2"}) {
    CMultiFactory f;
    f.Text = text;
    f.ReadFormText();
    EXPECT_TRUE(f.Shapes.isEmpty()) << text.toStdString();
    EXPECT_TRUE(f.Parts.isEmpty());
  }
}

TEST(MultiFactory, VisiblePointIsMovedIntoTheDrawing) {
  // Angle is not set here, so reading just adds the origin: (10 + 5, 20 + 5) = (15, 25). Writing
  // takes it off again.
  CMultiFactory f;
  f.OriginX = 5;
  f.OriginY = 5;
  f.PointCount = 3;
  f.Text = "Form1(1,10,20);";
  f.ReadFormText();
  ASSERT_EQ(f.Shapes.size(), 1);
  const CShape* dot = f.Shapes[0];
  EXPECT_EQ(dot->Kind, 1);
  EXPECT_EQ(dot->Number, 1);
  EXPECT_TRUE(dot->Active);
  EXPECT_DOUBLE_EQ(dot->Points[0].x, 15);
  EXPECT_DOUBLE_EQ(dot->Points[0].y, 25);
  // Three points are already counted, so this one has index 3.
  EXPECT_EQ(dot->Points[0].name, "D");
  EXPECT_EQ(f.WriteFormText(), "Form1(1,10,20);");
  EXPECT_EQ(f.Text, "Form1(1,10,20);");
}

TEST(MultiFactory, ElementNumbersAreGivenAnew) {
  CMultiFactory f;
  // The numbers 7 and 9 in the text are dropped; elements are counted from 1 in reading order.
  f.Text = "Form7(1,0,0);Form9(1,1,1);";
  f.ReadFormText();
  ASSERT_EQ(f.Shapes.size(), 2);
  EXPECT_EQ(f.Shapes[0]->Number, 1);
  EXPECT_EQ(f.Shapes[1]->Number, 2);
  EXPECT_EQ(f.ElementCount, 2);
}

TEST(MultiFactory, MalformedRecords) {
  struct Case {
    const char* what;
    QString text;
    int shapes, parts;
  };
  // The counts are the shapes and parts left after reading. A record with too few values adds
  // nothing, and a piece that is no record does not stop the ones behind it. The trailing comma
  // matters for a spline: "4,20," has an empty value and gives a spline without control points,
  // while "4,20" gives none.
  const Case cases[] = {
      {"spline of 250 points", "Form1(4,250,0,0,10,10,20,0);", 1, 0},
      {"spline without control points", "Form1(4,20,);", 1, 0},
      {"spline of one value", "Form1(4,20);", 0, 0},
      {"arc of six values", "Form1(3,0,0,50,50,100,0);", 0, 0},
      {"point of one value", "Form1(1,5);", 0, 0},
      {"part of five values", "Form1(2,1,2,0.1,0.2,0);", 0, 0},
      {"part of six values, no pairs", "Form1(2,1,2,0.1,0.2,0,0);", 0, 0},
      {"unknown kind", "Form1(9,1,2,3);", 0, 0},
      {"text after the last record", "Form1(1,1,2);Form2(1,3", 1, 0},
      {"garbage between records", "Form1(1,1,2);xx;Form2(1,3,4);", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMultiFactory f;
    f.Text = c.text;
    f.ReadFormText();
    EXPECT_EQ(f.Shapes.size(), c.shapes);
    EXPECT_EQ(f.Parts.size(), c.parts);
  }

  CMultiFactory f;
  f.Text = "Form1(4,250,0,0,10,10,20,0,7);";
  f.ReadFormText();
  auto* spline = dynamic_cast<CSplineShape*>(f.Shapes[0]);
  ASSERT_TRUE(spline);
  // The record asks for 250 points, but the spline gets 100, so the names it uses end at index 99
  // and PointCount at 100.
  EXPECT_EQ(spline->Points.size(), 100);
  EXPECT_EQ(spline->Controls.size(), 3);  // the unpaired last value is dropped
  EXPECT_TRUE(spline->Built);
  EXPECT_EQ(spline->Points[99].name, CMultiFactory::PointName(99));
  EXPECT_EQ(f.PointCount, 100);
}

TEST(MultiFactory, PartsAreBuiltFromTheirMembers) {
  CMultiFactory f;
  // The frame turns by π/2 (the first side points up): (x', y') = (-y, x).
  // Members: vertices A, B, then the extra points at (100, 100) and (100, 0).
  rebuild(f, Room, "Form1(1,-100,100);Form2(1,0,100);Form3(2,3,7,0.5,0.7,0,0,0,0,1,0,4,0,5,0);");
  ASSERT_EQ(f.Parts.size(), 1);
  const CShape* part = f.Parts[0];
  EXPECT_TRUE(part->Active);
  EXPECT_EQ(part->Kind, 2);
  EXPECT_EQ(part->Number, 3);
  // After the kind 2 the record holds texture 3, colour 7, the shrink values 0.5 and 0.7 and two
  // attributes, both 0. The rest are pairs of member index and direction: 0,0 then 1,0 then 4,0
  // then 5,0.
  EXPECT_EQ(part->TextureId, 3);
  EXPECT_EQ(part->ColorId, 7);
  EXPECT_DOUBLE_EQ(part->ShrinkAcross, 0.5);
  EXPECT_DOUBLE_EQ(part->ShrinkAlong, 0.7);
  ASSERT_EQ(part->Points.size(), 4);
  // Reading undoes the turn given above, (x, y) = (y', -x'), so the text's (-100, 100) lands on
  // (100, 100). The sine and cosine of π/2 are rounded, hence the tolerance.
  EXPECT_NEAR(part->Points[2].x, 100, 1e-9);
  EXPECT_NEAR(part->Points[2].y, 100, 1e-9);
  // Letters start anew in each part: its fourth corner is D, although it is member 5 of the
  // drawing.
  EXPECT_EQ(part->Points[3].name, "D");
  EXPECT_EQ(part->Members, (QList<int>{0, 1, 4, 5}));

  // Walked the other way the ring is counter-clockwise: kept, but unflagged,
  // without attributes, and left out of the next text.
  rebuild(f, Room, "Form1(1,-100,100);Form2(1,0,100);Form3(2,3,7,0.5,0.7,0,0,5,0,4,0,1,0,0,0);");
  ASSERT_EQ(f.Parts.size(), 1);
  EXPECT_FALSE(f.Parts[0]->Active);
  EXPECT_EQ(f.Parts[0]->TextureId, 0);
  EXPECT_EQ(f.WriteFormText(), "Form1(1,-100,100);Form2(1,0,100);");

  // A point within 1 cm of the ring's last point is left out, and once the
  // ring has two points one within 1 cm of its first; unknown members add
  // nothing.
  rebuild(f, Room, "Form1(1,-0.5,0.5);Form2(2,1,1,0,0,0,0,0,0,1,0,2,0,4,0,99,1,-3,0);");
  EXPECT_EQ(f.Parts[0]->Points.size(), 3);
  // Member 4 lies at (0.5, 0.5), too near the first corner to become one, but stays listed. The
  // unknown 99 and -3 are listed as 0, so Members can be longer than Points.
  EXPECT_EQ(f.Parts[0]->Members, (QList<int>{0, 1, 2, 4, 0, 0}));
  // The second point lies on the first: one corner, never a side of no length.
  rebuild(f, Room, "Form1(1,-0.5,0.5);Form2(2,1,1,0,0,0,0,0,0,4,0,1,0);");
  EXPECT_EQ(f.Parts[0]->Points.size(), 2);
}

// A part of one shape once lost its shape list and came back as free shape 0.
TEST(MultiFactory, PartWithOneMemberKeepsItsShape) {
  CMultiFactory f;
  rebuild(f, Room, "");
  // The member and direction lists run in parallel, and the middle argument is their length.
  f.AddPartContour({2}, 1, {0});
  ASSERT_TRUE(f.Parts[0]->Active);  // a one-point ring counts as clockwise
  f.Parts[0]->TextureId = 3;
  f.Parts[0]->ColorId = 7;
  f.Parts[0]->ShrinkAcross = 0.5;
  f.Parts[0]->ShrinkAlong = 0.7;
  const QString text = f.WriteFormText();
  // The hidden outline points are not written, so the part is record 1. Its last pair, 2,0, is
  // vertex C with direction 0.
  EXPECT_EQ(text, "Form1(2,3,7,0.5,0.7,0,0,2,0);");
  rebuild(f, Room, text);
  ASSERT_EQ(f.Parts.size(), 1);
  EXPECT_EQ(f.Parts[0]->Members, QList<int>{2});
  EXPECT_EQ(f.Parts[0]->Directions, QList<int>{0});
  EXPECT_EQ(f.Parts[0]->TextureId, 3);
}

TEST(MultiFactory, WriteThenReadKeepsTheDrawing) {
  // The outline starts away from the origin and its first side points up, so both the shift and
  // the turn of the frame have to be undone correctly.
  const QList<Pt> room{{50, 20}, {50, 320}, {450, 320}, {450, 20}};
  CMultiFactory f;
  rebuild(f, room, "");
  f.AddPoint(true, 250, 320);
  f.AddPoint(true, 250, 20);
  f.AddArc(11, 450, 320, 520.5, 170.25, 450, 20);
  static_cast<CArcShape*>(f.Shapes.last())->RebuildArcPoints();
  f.AddSpline();
  // The cast relies on AddSpline putting the new shape last in Shapes.
  auto* spline = static_cast<CSplineShape*>(f.Shapes.last());
  spline->AddControlPoint(100, 100);
  spline->AddControlPoint(150, 180);
  spline->AddControlPoint(200, 100);
  spline->Rebuild();
  f.AddLine();  // lines are never written
  f.Shapes.last()->AddPoint("", 0, 0);
  // Both rings are walked clockwise, which a part needs to be written. They pass their common
  // side, points 4 and 5, in opposite directions.
  EXPECT_TRUE(f.AddPartContour({0, 1, 4, 5}, 4, {0, 0, 0, 0}));
  f.Parts[0]->PartAttr1 = 12;
  f.Parts[0]->PartAttr2 = 7012;
  EXPECT_TRUE(f.AddPartContour({5, 4, 2, 3}, 4, {0, 0, 0, 0}));

  const QString first = f.WriteFormText();
  EXPECT_TRUE(first.startsWith("Form1(1,"));
  EXPECT_TRUE(first.contains("(2,0,0,0,0,12,7012,0,0,1,0,4,0,5,0);"));
  rebuild(f, room, first);
  // Four vertices, two points, the arc and the spline. The line is gone after reading, so the arc
  // is shape 6.
  EXPECT_EQ(f.Shapes.size(), 4 + 2 + 1 + 1);
  EXPECT_EQ(f.Parts.size(), 2);
  EXPECT_NEAR(f.Shapes[4]->Points[0].x, 250, 1e-9);
  EXPECT_NEAR(f.Shapes[4]->Points[0].y, 320, 1e-9);
  auto* arc = dynamic_cast<CArcShape*>(f.Shapes[6]);
  ASSERT_TRUE(arc);
  EXPECT_NEAR(arc->BasePoints[1].x, 520.5, 1e-9);
  EXPECT_NEAR(arc->BasePoints[1].y, 170.25, 1e-9);
  EXPECT_GT(arc->Radius, 0);
  EXPECT_EQ(arc->Points[0].name, "G");  // names continue after the outline and the two points
  EXPECT_EQ(f.Parts[1]->PartAttr2, 0);
  EXPECT_EQ(f.Parts[0]->PartAttr2, 7012);
  // Writing what was just read gives the same text again, so a round of saving and loading does
  // not shift the coordinates.
  EXPECT_EQ(f.WriteFormText(), first);
}

TEST(MultiFactory, OlderLayout) {
  CMultiFactory f;
  rebuild(f, Room, "");
  // The pair 10;20 is a point and becomes shape 4. "a1" opens a part: texture 5, colour 7, shrink
  // across 0.1, two zeros, shrink along 0.2, then the members 3 and 4 without directions.
  f.Text = "10;20;a1;5;7;0.1;0;0;0.2;3;4;";
  f.ReadFormText();
  ASSERT_EQ(f.Shapes.size(), 5);
  EXPECT_EQ(f.Shapes[4]->Kind, 1);
  EXPECT_NEAR(f.Shapes[4]->Points[0].x, 20, 1e-9);  // the frame turns by π/2
  EXPECT_NEAR(f.Shapes[4]->Points[0].y, -10, 1e-9);
  ASSERT_EQ(f.Parts.size(), 1);
  const CShape* part = f.Parts[0];
  EXPECT_EQ(part->Members, (QList<int>{3, 4}));
  // A ring of two points encloses no area and counts as clockwise.
  EXPECT_TRUE(part->Active);
  EXPECT_EQ(part->TextureId, 5);
  EXPECT_EQ(part->ColorId, 7);
  EXPECT_DOUBLE_EQ(part->ShrinkAcross, 0.1);
  EXPECT_DOUBLE_EQ(part->ShrinkAlong, 0.2);

  // Two sections: the second ends the first.
  rebuild(f, Room, "");
  f.Text = "a1;1;2;0;0;0;0;0;1;2;b2;3;4;0;0;0;0;1;2;3;";
  f.ReadFormText();
  ASSERT_EQ(f.Parts.size(), 2);
  EXPECT_EQ(f.Parts[0]->Members, (QList<int>{0, 1, 2}));
  EXPECT_EQ(f.Parts[1]->Members, (QList<int>{1, 2, 3}));
  EXPECT_EQ(f.Parts[1]->TextureId, 3);
}

TEST(MultiFactory, WeldedSidesOfTwoSquares) {
  CMultiFactory f;
  rebuild(f, Room, "");
  f.AddPoint(true, 100, 100);  // 4
  f.AddPoint(true, 100, 0);    // 5
  ASSERT_TRUE(f.AddPartContour({0, 1, 4, 5}, 4, {0, 0, 0, 0}));
  ASSERT_TRUE(f.AddPartContour({5, 4, 2, 3}, 4, {0, 0, 0, 0}));
  f.FindSharedSides();
  ASSERT_EQ(f.Sides.size(), 1);
  EXPECT_EQ(f.Sides[0]->Part, 0);
  // From and To index the part's own Points, not Shapes: corners 2 and 3 are shapes 4 and 5. The
  // side is stored once, under the first part, while each part gets it in its own letters.
  EXPECT_EQ(f.Sides[0]->From, 2);
  EXPECT_EQ(f.Sides[0]->To, 3);
  EXPECT_DOUBLE_EQ(f.SidesLength, 100);
  EXPECT_EQ(f.Parts[0]->SharedSides, "CD ");
  EXPECT_EQ(f.Parts[1]->SharedSides, "AB ");
  f.FindSharedSides();  // rebuilt, not added to
  EXPECT_EQ(f.Sides.size(), 1);
  EXPECT_DOUBLE_EQ(f.SidesLength, 100);
}

TEST(MultiFactory, IslandInsideAPart) {
  CMultiFactory f;
  rebuild(f, Room, "");
  for (Pt p : {Pt{50, 40}, Pt{50, 60}, Pt{70, 60}, Pt{70, 40}}) f.AddPoint(true, p.x, p.y);
  ASSERT_TRUE(f.AddPartContour({0, 1, 2, 3}, 4, {0, 0, 0, 0}));
  ASSERT_TRUE(f.AddPartContour({4, 5, 6, 7}, 4, {0, 0, 0, 0}));
  f.FindSharedSides();
  // The island measures 20 by 20, so its four sides add up to 80.
  EXPECT_EQ(f.Sides.size(), 4);
  EXPECT_DOUBLE_EQ(f.SidesLength, 80);
  // The island's sides in the part's own lettering, its closing side back
  // to its first letter, as the part order's cutting note names them.
  EXPECT_EQ(f.Parts[0]->SharedSides, "EF FG GH HE ");
  EXPECT_EQ(f.Parts[1]->SharedSides, "AB BC CD DA ");
}

TEST(MultiFactory, FitToView) {
  struct Case {
    const char* what;
    QList<Pt> contour;
    int w, h;
    double boxW, boxH, scale;
  };
  // In the 800 by 600 view each scale is 500 divided by the longer box side: 500 / 400 = 1.25, 500
  // / 500 = 1, 500 / 100 = 5. A single point gets a box 100 wide, which keeps the divisor from
  // being 0. The view 100 wide ends at scale 0, not below it.
  const Case cases[] = {
      {"400 by 200 in 800 by 600", {{0, 0}, {400, 0}, {400, 200}, {0, 200}}, 800, 600, 400, 200, 1.25},
      {"taller than wide", {{0, 0}, {100, 0}, {100, 500}}, 800, 600, 100, 500, 1},
      {"single point", {{7, 7}}, 800, 600, 100, 0, 5},
      {"small view", {{0, 0}, {400, 0}, {400, 200}}, 100, 600, 400, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMultiFactory f;
    f.AddBaseContour();
    for (const Pt& p : c.contour) f.Contours[0]->AddPoint("", p.x, p.y);
    f.FitToView(c.w, c.h);
    EXPECT_DOUBLE_EQ(f.BoxWidth, c.boxW);
    EXPECT_DOUBLE_EQ(f.BoxHeight, c.boxH);
    EXPECT_DOUBLE_EQ(f.Scale, c.scale);
    EXPECT_DOUBLE_EQ(f.FitScale, c.scale);
  }
  // Without a contour Scale stays 1 and the box comes out negative, so BoxWidth and BoxHeight are
  // no real size then.
  CMultiFactory none;
  none.FitToView(800, 600);
  EXPECT_DOUBLE_EQ(none.Scale, 1);
  EXPECT_DOUBLE_EQ(none.BoxWidth, -2000000);
  EXPECT_DOUBLE_EQ(none.BoxHeight, -2000000);
}

TEST(MultiFactory, AddingAndClearing) {
  CMultiFactory f;
  f.AddPoint(false, 1, 1);
  f.AddPoint(true, 2, 2);
  f.AddArc(3, 0, 0, 1, 1, 2, 0);
  f.AddSpline();
  f.AddLine();
  f.AddContour();
  EXPECT_EQ(f.Shapes[0]->Kind, 0);
  EXPECT_EQ(f.Shapes[0]->Number, 0);
  EXPECT_FALSE(f.Shapes[0]->Active);
  EXPECT_EQ(f.Shapes[1]->Number, 1);
  // The hidden point has already used the name A.
  EXPECT_EQ(f.Shapes[1]->Points[0].name, "B");
  EXPECT_EQ(f.Shapes[2]->Number, 2);
  EXPECT_EQ(f.Shapes[2]->Points.size(), 10);
  EXPECT_EQ(f.Shapes[3]->Number, 3);
  EXPECT_EQ(f.Shapes[4]->Kind, 5);
  EXPECT_EQ(f.Shapes[4]->Number, 0);
  // Only the two points count here; the ten points of the new arc do not.
  EXPECT_EQ(f.PointCount, 2);
  // The visible point, the arc and the spline are elements. The hidden point and the line have
  // number 0 and are not counted.
  EXPECT_EQ(f.ElementCount, 3);
  f.Scale = 2;
  f.Text = "kept";
  f.Clear();
  EXPECT_TRUE(f.Shapes.isEmpty());
  EXPECT_TRUE(f.Contours.isEmpty());
  EXPECT_EQ(f.ElementCount, 0);
  EXPECT_EQ(f.PointCount, 0);
  EXPECT_EQ(f.Text, "kept");
  EXPECT_DOUBLE_EQ(f.Scale, 2);
}
