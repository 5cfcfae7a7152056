// The scheme picture of a built drawing and the joined parts of a ceiling
// welded from several films: fills, colours, part names and captions.

#include "construct/drawing/multiparts.h"
#include "construct/drawing/schemepicture.h"
#include "geometry/multifactory.h"
#include "platform/canvas.h"
#include "tests/drawing/drawingtexts.h"
#include "tests/drawing/goldenimage.h"

#include <gtest/gtest.h>

using namespace vls::drawing;

namespace {

// A room 810 x 405 cm welded from two parts along x = 405 (a shared side of
// 4.05 m), with a column of 100 x 100 cm in it. The free points are the
// contours' eight points, then the two ends of the weld (8 and 9).
const QString kTwoParts = QStringLiteral(
    "Form1(1,405,405);Form2(1,405,0);"
    "Form3(2,7,3,0.07,0.065,11,0,0,0,1,0,8,0,9,0);Form4(2,8,4,0,0,12,0,9,0,8,0,2,0,3,0);");

void TwoPartRoom(DrawingState& s) {
  s.ContourX = {{0, 0, 810, 810}, {100, 100, 200, 200}};
  s.ContourY = {{0, 405, 405, 0}, {100, 200, 200, 100}};
  s.DrawingWidth = 810;
  s.DrawingHeight = 405;
  s.SchemeScale = 200.0 / 810;
  s.FormsView.scale = 1.0;
  s.FormsView.extentWidth = 810;
}

FilmLookup Films() {
  FilmLookup films;
  films.texture = [](int id) -> std::optional<PartFilm> {
    if (id == 7) return PartFilm{QStringLiteral("T"), 320};
    return std::nullopt;
  };
  films.colourName = [](int id) -> std::optional<QString> {
    if (id == 3) return QStringLiteral("C");
    return std::nullopt;
  };
  return films;
}

QColor BrushOfPolygon(const vls::RecordingCanvas& canvas, int i) {
  return canvas.opsOf(vls::CanvasOp::Polygon)[i].brush.Color;
}

}  // namespace

TEST(SchemePicture, OutlineTakesTheOrderColourOrWhiteAndCutOutsGrey) {
  DrawingState s;
  TwoPartRoom(s);
  struct Case {
    std::optional<int> code;
    QColor fill;
  } cases[] = {{std::nullopt, QColor(255, 255, 255)},  // the order's colour is not in the catalogue
               {0, QColor(255, 255, 255)},             // a colour without value
               {0x0000ff, QColor(255, 0, 0)}};         // red, stored blue-green-red
  for (const Case& c : cases) {
    vls::RecordingCanvas canvas;
    SchemeOrder order;
    order.colourCode = c.code;
    PaintSchemePicture(canvas, 200, 200, s, order, {});
    const auto polygons = canvas.opsOf(vls::CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 2);
    EXPECT_EQ(BrushOfPolygon(canvas, 0), c.fill);
    EXPECT_EQ(BrushOfPolygon(canvas, 1), QColor(128, 128, 128));
    // (810, 405) lands on the right edge: trunc(810 * 200 / 810), 200 - trunc(405 * 200 / 810).
    EXPECT_EQ(polygons[0].points[2], QPoint(200, 100));
  }
}

TEST(SchemePicture, JoinedCeilingPaintsItsPartsOverWhiteOnlyWithAPartText) {
  DrawingState s;
  TwoPartRoom(s);
  SchemeOrder order;
  order.spayk = true;
  order.colourCode = 0x00ff00;
  const ColourCodes colours{{3, 0xff0000}};  // colour 3 is blue; part 2's colour 4 is not in the set

  // No part text: the contours stay as painted.
  vls::RecordingCanvas plain;
  PaintSchemePicture(plain, 200, 200, s, order, colours);
  EXPECT_EQ(plain.opsOf(vls::CanvasOp::FillRect).size(), 1);

  order.fpoint = kTwoParts;
  RebuildSchemeParts(s, order, false, false, vls::test::RussianTexts(), Films());
  ASSERT_EQ(s.MultiDrawing.Parts.size(), 2);
  vls::RecordingCanvas joined;
  PaintSchemePicture(joined, 200, 200, s, order, colours);
  const auto fills = joined.opsOf(vls::CanvasOp::FillRect);
  ASSERT_EQ(fills.size(), 2);
  EXPECT_EQ(fills[1].brush.Color, QColor(255, 255, 255));
  const auto polygons = joined.opsOf(vls::CanvasOp::Polygon);
  ASSERT_EQ(polygons.size(), 4);  // two contours, then the two parts
  EXPECT_EQ(polygons[2].brush.Color, QColor(0, 0, 255));
  EXPECT_EQ(polygons[3].brush.Color, QColor(255, 255, 255));
}

TEST(SchemePicture, PartsAreNamedAndCaptionedFromTheirFilms) {
  DrawingState s;
  TwoPartRoom(s);
  SchemeOrder order{std::nullopt, true, kTwoParts};
  RebuildSchemeParts(s, order, false, false, vls::test::RussianTexts(), Films());
  const CMultiFactory& parts = s.MultiDrawing;
  ASSERT_EQ(parts.Parts.size(), 2);
  EXPECT_EQ(parts.Parts[0]->Text2, QStringLiteral("№1"));
  EXPECT_EQ(parts.Parts[0]->Caption, QStringLiteral("Часть№1: T - C  -  7% (6.5%)"));
  // Film 8 is not in the catalogue cache: the caption ends after the colon.
  EXPECT_EQ(parts.Parts[1]->Caption, QStringLiteral("Часть№2: "));
  EXPECT_EQ(parts.Parts[1]->PartAttr1, 12);
  EXPECT_DOUBLE_EQ(parts.SidesLength, 405.0);
  // The outline's points keep the drawing's labels.
  EXPECT_EQ(parts.Contours[0]->Points[2].name, QStringLiteral("C"));
  EXPECT_EQ(parts.Contours[1]->Points[0].name, QStringLiteral("E"));
}

TEST(SchemePicture, MirroredViewMirrorsThePartsAboutTheShapesWidth) {
  DrawingState s;
  TwoPartRoom(s);
  RebuildSchemeParts(s, SchemeOrder{std::nullopt, true, kTwoParts}, true, false, vls::test::RussianTexts(), Films());
  ASSERT_EQ(s.MultiDrawing.Parts.size(), 2);
  EXPECT_TRUE(s.MultiDrawing.Mirrored);
  EXPECT_DOUBLE_EQ(s.MultiDrawing.Parts[0]->Points[0].x, 810.0);
}

TEST(SchemePicture, AnOutlineOfOnePointLeavesTheContainerAsItWas) {
  DrawingState s;
  TwoPartRoom(s);
  RebuildSchemeParts(s, SchemeOrder{std::nullopt, true, kTwoParts}, false, false, vls::test::RussianTexts(), Films());
  s.ContourX = {{5}};
  s.ContourY = {{5}};
  EXPECT_FALSE(
      BuildMultiTextureParts(s.MultiDrawing, s.ContourX, s.ContourY, false, vls::test::RussianTexts(), Films()));
  EXPECT_EQ(s.MultiDrawing.Parts.size(), 2);
}

TEST(SchemePicture, WholePicture) {
  DrawingState s;
  TwoPartRoom(s);
  QImage image(200, 120, QImage::Format_RGB32);
  {
    vls::PainterCanvas canvas(image);
    SchemeOrder order;
    order.colourCode = 0x40c0ff;
    PaintSchemePicture(canvas, image.width(), image.height(), s, order, {});
  }
  EXPECT_TRUE(vls::test::MatchesGolden(image, QStringLiteral("scheme")));
}
