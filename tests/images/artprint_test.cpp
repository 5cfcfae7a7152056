#include "images/artprint.h"
#include "images/picturesource.h"
#include "platform/canvas.h"
#include "tests/support/goldenimage.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QDir>
#include <QImage>

#include <cmath>
#include <vector>

namespace vls::images {
namespace {

// Pictures by key, digest and Apply id_server, without a database.
class FakeSource : public PictureSource {
 public:
  std::optional<ArtPicture> ArtById(int id) override {
    if (!art.contains(id)) return std::nullopt;
    return ArtPicture{art.value(id), true};
  }
  std::optional<int> ArtIdByDigest(const QString& d) override {
    if (!digests.contains(d)) return std::nullopt;
    return digests.value(d);
  }
  std::optional<ApplyPicture> ApplyByServer(int id) override {
    if (!apply.contains(id)) return std::nullopt;
    return apply.value(id);
  }
  QHash<int, QImage> art;
  QHash<QString, int> digests;
  QHash<int, ApplyPicture> apply;
};

QImage Solid(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// A 400 x 300 cm room from (0, 0), its first side AB running up along +y.
struct Room {
  DoubleRows x{{0, 0, 400, 400}}, y{{0, 300, 300, 0}};
};

struct Rendered {
  QImage target;
  ArtPrintResult result;
};

Rendered Render(const QString& elements, FakeSource& source, ArtPrintSettings settings = {}, bool viaBitmap = false,
                bool collect = true, const Room& room = Room()) {
  Rendered out;
  out.target = Solid(500, 400, Qt::white);
  vls::drawing::PaintView view;
  view.extentWidth = 400;
  view.extentHeight = 300;
  view.scale = 1;
  view.originX = 50;
  view.originY = viaBitmap ? 50 : 350;
  view.viaBitmap = viaBitmap;
  view.collect = collect;
  ArtPrintInput in;
  in.drawingText = QStringLiteral("Last=4;") + elements;
  in.outlineX = &room.x;
  in.outlineY = &room.y;
  in.settings = settings;
  vls::PainterCanvas canvas(out.target);
  out.result = DrawPhotoPrint(canvas, view, in, source);
  return out;
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

TEST(ArtPrintAngles, TiltAndBearing) {
  EXPECT_EQ(NormaliseTilt(200), -160);
  EXPECT_EQ(NormaliseTilt(-190), 170);
  EXPECT_EQ(NormaliseTilt(540), 180);
  EXPECT_EQ(NormaliseTilt(90), 90);
  EXPECT_DOUBLE_EQ(SideBearing(0, 0, 10, 0), M_PI / 2);
  EXPECT_DOUBLE_EQ(SideBearing(0, 0, 0, 10), 0);
  EXPECT_DOUBLE_EQ(SideBearing(5, 5, 5, 5), 0);
}

// One black picture placed by its element on the white sheet: the pixels it
// covers are dark, those beside it are not.
TEST(ArtPrintRender, PlacesThePictureOnItsSideByItsOffsets) {
  struct Pixel {
    int x, y;
  };
  const struct {
    const char* what;
    int width, height;  // the picture, cm
    const char* element;
    std::vector<Pixel> dark, clear;
  } cases[] = {
      // Side 0 runs up (bearing 0): a 100 x 50 cm picture centred 150 along
      // and 100 across, at (100, 150), which is pixel (150, 200): the box
      // runs 50 pixels each way and 25 up and down.
      {"centred on its offsets, combined by and",
       100,
       50,
       "Form1(16,2,4,0,150,100,0,50,2,1,,0);",
       {{150, 200}, {105, 180}, {195, 220}},
       {{150, 170}, {210, 200}}},
      // Side 3 runs from (400, 0) back to (0, 0): bearing -pi/2; a 20 x 100
      // picture lies flat. Its centre: (400, 0) + 200 along -x, + 150 across
      // (to the right of -x is +y) = (200, 150).
      {"a tall picture on a side along x turns a quarter",
       20,
       100,
       "Form1(16,2,4,3,200,150,0,100,0.2,1,,0);",
       {{250, 200}, {250 - 45, 200}},
       {{250, 200 - 30}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSource source;
    source.art.insert(1, Solid(c.width, c.height, Qt::black));
    const Rendered r = Render(QString::fromLatin1(c.element), source);
    EXPECT_EQ(r.result.elementsDrawn, 1);
    for (const Pixel& p : c.dark) EXPECT_TRUE(Dark(r.target, p.x, p.y)) << p.x << ", " << p.y;
    for (const Pixel& p : c.clear) EXPECT_FALSE(Dark(r.target, p.x, p.y)) << p.x << ", " << p.y;
  }
}

TEST(ArtPrintRender, PictureLookup) {
  FakeSource source;
  source.art.insert(7, Solid(10, 10, Qt::black));
  source.digests.insert(QStringLiteral("ABCDEF"), 99);  // a deleted row: not among the live pictures
  // A 4-character digest is ignored: the key finds the black picture, centred at (50, 50).
  Rendered r = Render(QStringLiteral("Form1(16,2,4,0,50,50,0,20,1,7,ABCD,0);"), source);
  EXPECT_TRUE(Dark(r.target, 100, 300));
  // The digest of a deleted picture shows the placeholder (yellow-green, not black).
  r = Render(QStringLiteral("Form1(16,2,4,0,50,50,0,20,1,7,ABCDEF,0);"), source);
  EXPECT_EQ(r.result.elementsDrawn, 1);
  const QColor shown(r.target.pixel(95, 295));
  EXPECT_GT(shown.green(), shown.red());
  EXPECT_GT(shown.green(), shown.blue());
  // A side number beyond the outline: the element is skipped.
  r = Render(QStringLiteral("Form1(16,2,4,9,0,0,0,20,1,7,,0);"), source);
  EXPECT_EQ(r.result.elementsDrawn, 0);
}

// Drawn directly or through the work bitmap, a picture shows inside the
// ceiling's first contour only: the print lies on the film.
TEST(ArtPrintRender, NothingShowsOutsideTheFirstContour) {
  FakeSource source;
  source.art.insert(1, Solid(50, 50, Qt::black));
  // An L-shaped room: the notch above (200..400, 150..300) lies outside it.
  Room room;
  room.x = {{0, 0, 200, 200, 400, 400}};
  room.y = {{0, 300, 300, 150, 150, 0}};
  const QString notch = QStringLiteral("Form1(16,2,4,0,225,300,0,50,1,1,,0);");
  const QString inside = QStringLiteral("Form1(16,2,4,0,100,100,0,50,1,1,,0);");
  // Drawn directly: (300, 225) is pixel (350, 125), (100, 100) pixel (150, 250).
  EXPECT_FALSE(Dark(Render(notch, source, {}, false, false, room).target, 350, 125));
  EXPECT_TRUE(Dark(Render(inside, source, {}, false, false, room).target, 150, 250));
  // Through the work bitmap at (50, 50): the same places.
  EXPECT_FALSE(Dark(Render(notch, source, {}, true, false, room).target, 350, 125));
  EXPECT_TRUE(Dark(Render(inside, source, {}, true, false, room).target, 150, 250));
}

// On every kind of view the print lies on the film: never inside a cut-out.
// A picture over the whole room, a square hole in it at (150..250, 100..200).
TEST(ArtPrintRender, NothingShowsInsideACutOut) {
  FakeSource source;
  source.art.insert(1, Solid(50, 50, Qt::black));
  Room room;
  room.x.push_back({150, 150, 250, 250});
  room.y.push_back({100, 200, 200, 100});
  const QString whole = QStringLiteral("Form1(16,2,4,0,150,200,0,280,1,1,,0);");
  const struct {
    const char* name;
    bool viaBitmap, cut;
  } views[] = {{"drawn directly", false, false}, {"through the work bitmap", true, false}, {"cut view", false, true}};
  for (const auto& v : views) {
    QImage target = Solid(500, 400, Qt::white);
    vls::drawing::PaintView view;
    view.extentWidth = 400;
    view.extentHeight = 300;
    view.scale = 1;
    view.originX = 50;
    view.originY = v.viaBitmap || v.cut ? 50 : 350;
    view.viaBitmap = v.viaBitmap;
    view.cutView = v.cut;
    ArtPrintInput in;
    in.drawingText = QStringLiteral("Last=4;") + whole;
    in.outlineX = &room.x;
    in.outlineY = &room.y;
    {
      vls::PainterCanvas canvas(target);
      const ArtPrintResult r = DrawPhotoPrint(canvas, view, in, source);
      if (v.cut) {
        // The painted area: the film's part of the 280 x 280 cm print.
        EXPECT_NEAR(r.photoPaintArea, (2.8 * 2.8) - 1.0, 0.05) << v.name;
      }
    }
    // The hole's middle (200, 150) is pixel (250, 200); the film beside it (100, 150) pixel (150, 200).
    EXPECT_FALSE(Dark(target, 250, 200)) << v.name << ": printed over the cut-out";
    EXPECT_TRUE(Dark(target, 150, 200)) << v.name << ": the film lost its print";
  }
}

TEST(ArtPrintRender, MirroredViewFlipsThePictureAndMirrorsItsPlace) {
  FakeSource source;
  QImage half = Solid(100, 50, Qt::white);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) half.setPixel(x, y, qRgb(0, 0, 0));  // the left half black
  source.art.insert(1, half);
  ArtPrintSettings mirrored;
  mirrored.mirrored = true;
  const Rendered r = Render(QStringLiteral("Form1(16,2,4,0,100,100,0,50,2,1,,0);"), source, mirrored);
  // Unmirrored centre (100, 100); mirrored about x = 200: (300, 100), the black half on the right.
  EXPECT_TRUE(Dark(r.target, 350 + 25, 250));
  EXPECT_FALSE(Dark(r.target, 350 - 25, 250));
  // Frame points and handles stay in the unmirrored drawing.
  EXPECT_NEAR(r.result.handles[0].x(), 100, 1e-9);
}

TEST(ArtPrintApply, ReducedPicturesAndTheApplyList) {
  FakeSource source;
  ApplyPicture strip;
  strip.image = Solid(40, 100, Qt::black);
  strip.hasBytes = true;
  strip.filname = QStringLiteral("A-1");
  strip.id_server = 33;
  strip.kl = 1.2;
  strip.lmin = 2;
  strip.deltamin = 5;
  source.apply.insert(33, strip);
  const Rendered r =
      Render(QStringLiteral("Form1(54,2,4,0,50,60,200,250,0.02,33,0);Form2(54,2,4,0,10,20,0,100,0.1,44,0);"), source);
  ASSERT_EQ(r.result.applyList.size(), 2u);
  const ApplyEntry& a = r.result.applyList[0];
  EXPECT_EQ(a.filname, QStringLiteral("A-1"));
  EXPECT_EQ(a.id_server, 33);
  EXPECT_DOUBLE_EQ(a.kl, 1.2);
  EXPECT_DOUBLE_EQ(a.length, 2.5);
  EXPECT_DOUBLE_EQ(a.width, 0.05);
  EXPECT_DOUBLE_EQ(a.along, 50);
  EXPECT_DOUBLE_EQ(a.across, 60);
  EXPECT_NEAR(a.angle, -160 * M_PI / 180, 1e-12) << "the tilt as normalised";
  // A strip whose picture is not in the catalogue counts by its own size.
  const ApplyEntry& b = r.result.applyList[1];
  EXPECT_EQ(b.id_server, 44);
  EXPECT_TRUE(b.filname.isEmpty());
  EXPECT_DOUBLE_EQ(b.kl, 1);
  EXPECT_DOUBLE_EQ(b.lmin, 0);
  EXPECT_DOUBLE_EQ(b.length, 1);
  EXPECT_DOUBLE_EQ(b.width, 0.1);
}

TEST(ArtPrintAreas, AreaInsideTheFirstContour) {
  FakeSource source;
  source.art.insert(1, Solid(100, 50, Qt::black));
  Room room;
  room.x.push_back({150, 150, 250, 250});  // a cut-out: no film, no print
  room.y.push_back({100, 200, 200, 100});
  const struct {
    const char* element;
    double area;
  } cases[] = {
      {"Form1(16,2,4,0,150,200,0,50,2,1,,0);", 0.0},   // 100 x 50 cm inside the cut-out
      {"Form1(16,2,4,0,100,50,0,50,2,1,,0);", 0.5},    // 100 x 50 cm on the film
      {"Form1(16,2,4,0,150,0,0,50,2,1,,0);", 0.25},    // centred on the wall x = 0: half outside
      {"Form1(16,2,4,0,150,200,0,200,1,1,,0);", 3.0},  // over the cut-out: its square metre is off the film
      {"Form1(16,2,4,0,150,-500,0,50,2,1,,0);", 0.0},  // wholly outside
  };
  for (const auto& c : cases) {
    const Rendered r = Render(QString::fromLatin1(c.element), source, {}, false, true, room);
    ASSERT_EQ(r.result.photoElementAreas.size(), 1) << c.element;
    EXPECT_NEAR(r.result.photoElementAreas[0], c.area, 1e-9) << c.element;
    EXPECT_NEAR(r.result.photoArea, c.area, 1e-9);
  }
  const Rendered two =
      Render(QStringLiteral("Form5(16,2,4,0,150,200,0,50,2,1,,0);Form3(16,2,4,0,150,0,0,50,2,1,,0);"), source);
  EXPECT_EQ(two.result.photoElementNumbers, (QList<int>{5, 3}));
  EXPECT_NEAR(two.result.photoElementAreas[1], 0.25, 1e-9);
  EXPECT_NEAR(two.result.photoArea, 0.75, 1e-9);
  // Without collect nothing is gathered.
  const Rendered plain = Render(QStringLiteral("Form1(16,2,4,0,150,200,0,50,2,1,,0);"), source, {}, false, false);
  EXPECT_TRUE(plain.result.photoElementAreas.isEmpty());
}

TEST(ArtPrintAreas, Labels) {
  const auto [area, painted] = PhotoLabels(QStringLiteral("Фотопечать"), 3.254, 2.5);
  EXPECT_EQ(area, QStringLiteral("Фотопечать: 3.25"));
  EXPECT_EQ(painted, QStringLiteral("Фотопечать(P): 2.5"));
  // The first French slot's colon, a no-break space before it.
  const auto [french, frenchPainted] =
      PhotoLabels(QStringLiteral("Impression photo"), 3.254, 2.5, QStringLiteral("\u00A0:"));
  EXPECT_EQ(french, QStringLiteral("Impression photo\u00A0: 3.25"));
  EXPECT_EQ(frenchPainted, QStringLiteral("Impression photo(P)\u00A0: 2.5"));
  const auto [none, nonePainted] = PhotoLabels(QStringLiteral("Фотопечать"), 0, 2.5);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(nonePainted.isEmpty());
}

TEST(ArtPrintFrames, CornersOffsetLinesAndMeasureLines) {
  FakeSource source;
  source.art.insert(1, Solid(100, 50, Qt::black));
  ArtPrintSettings shift;
  shift.showImageShift = 1;
  Rendered r = Render(QStringLiteral("Form1(16,2,4,0,150,200,0,50,2,1,,0);"), source, shift);
  // theta = 0: corners at Q +- (ratio*size/2, size/2), Q = (200, 150).
  const FramePoints& f = r.result.framePoints;
  EXPECT_NEAR(f[6].x, 150, 1e-6);
  EXPECT_NEAR(f[6].y, 175, 1e-6);
  EXPECT_NEAR(f[8].x, 250, 1e-6);
  EXPECT_NEAR(f[8].y, 125, 1e-6);
  ASSERT_EQ(r.result.lines.size(), 2u);
  EXPECT_EQ(r.result.lines[0], QLineF(QPointF(200, 150), QPointF(0, 150)));
  EXPECT_EQ(r.result.lines[1], QLineF(QPointF(200, 150), QPointF(200, 0)));
  shift.showImageShift = 2;
  EXPECT_TRUE(Render(QStringLiteral("Form1(16,2,4,0,150,200,0,50,2,1,,0);"), source, shift).result.lines.empty());

  // Tilt 100 on a side of bearing 0: the upward ray starts at the middle of the left edge.
  ArtPrintSettings measure;
  measure.autoMeasure = true;
  measure.autoMeasureFrame = true;
  r = Render(QStringLiteral("Form1(16,2,4,0,150,200,100,50,2,1,,0);"), source, measure);
  ASSERT_EQ(r.result.lines.size(), 4u);
  const FramePoints& t = r.result.framePoints;
  const QPointF leftMiddle((t[6].x + t[7].x) / 2, (t[6].y + t[7].y) / 2);
  EXPECT_NEAR(r.result.lines[0].p1().x(), leftMiddle.x(), 1e-9);
  EXPECT_NEAR(r.result.lines[0].p1().y(), leftMiddle.y(), 1e-9);
  EXPECT_NEAR(r.result.lines[0].p2().y(), 300, 1e-6) << "up to the wall y = 300";

  // A picture outside the room below: no wall downwards, the other rays still hit.
  r = Render(QStringLiteral("Form1(16,2,4,0,-200,200,0,20,1,1,,0);"), source, measure);
  for (const QLineF& line : r.result.lines) EXPECT_GE(line.p2().y(), line.p1().y() - 1e-9);
  EXPECT_LT(r.result.lines.size(), 4u);
}

TEST(ArtPrintRender, NoPictureElementsDrawsNothing) {
  FakeSource source;
  const Rendered r = Render(QStringLiteral("0_1=300;"), source);
  EXPECT_EQ(r.result.elementsDrawn, 0);
  EXPECT_TRUE(r.result.lines.empty());
  EXPECT_EQ(r.result.photoArea, 0);
  EXPECT_FALSE(HasPictureElements(QStringLiteral("Last=4;0_1=300;")));
  EXPECT_TRUE(HasPictureElements(QStringLiteral("Last=4;Form1(54,2,4,0,0,0,0,10,1,3,0);")));
}

}  // namespace
}  // namespace vls::images

namespace vls::images {
namespace {

// A picture with a direction to it: a gradient, a dark corner and stripes.
QImage Patterned(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int stripe = (x / 8) % 2 ? 60 : 0;
      image.setPixel(x, y, qRgb(255 - x * 200 / w, 255 - stripe, 255 - y * 200 / h));
    }
  for (int y = 0; y < h / 4; ++y)
    for (int x = 0; x < w / 4; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
  return image;
}

// One picture per kind of caller, compared with its golden picture: the mean
// grey difference and the share of pixels far off must stay small.
TEST(ArtPrintGolden, EachKindOfCaller) {
  FakeSource source;
  source.art.insert(1, Patterned(120, 80));
  ApplyPicture strip;
  strip.image = Patterned(30, 120);
  strip.hasBytes = true;
  strip.id_server = 5;
  strip.kl = 1;
  source.apply.insert(5, strip);
  // An L-shaped room; an art print across the inner corner, turned, and an Apply strip.
  const DoubleRows x{{0, 0, 200, 200, 400, 400}}, y{{0, 300, 300, 150, 150, 0}};
  const QString text =
      QStringLiteral("Last=6;Form1(16,2,4,0,170,210,25,120,1.5,1,,0);Form2(54,2,4,5,100,40,-10,150,0.25,5,0);");
  struct Kind {
    const char* name;
    bool viaBitmap, cutView, mirrored;
    double stretchX, stretchY;
  };
  const Kind kinds[] = {
      {"plan_direct.png", false, false, false, 1, 1},               // shapes, construction and mounting views
      {"plan_bitmap_mirrored.png", true, false, true, 1, 1},        // mounting sheet, mirrored
      {"cut_bitmap_stretched.png", true, true, false, 1.05, 0.95},  // drawing sheet in the strip frame
  };
  for (const Kind& k : kinds) {
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    vls::drawing::PaintView view;
    view.extentWidth = 420;
    view.extentHeight = 300;
    view.scale = 1;
    view.originX = 30;
    view.originY = k.viaBitmap ? 30 : 330;
    view.viaBitmap = k.viaBitmap;
    view.cutView = k.cutView;
    view.stretchX = k.stretchX;
    view.stretchY = k.stretchY;
    ArtPrintInput in;
    in.drawingText = text;
    in.outlineX = &x;
    in.outlineY = &y;
    in.settings.mirrored = k.mirrored;
    {
      vls::PainterCanvas canvas(image);
      const ArtPrintResult r = DrawPhotoPrint(canvas, view, in, source);
      EXPECT_EQ(r.elementsDrawn, 2) << k.name;
    }
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    vls::test::ExpectLikeGolden(grey, QStringLiteral("images/") + QLatin1StringView(k.name), {2.0, 0.005}, k.name);
  }
}

}  // namespace
}  // namespace vls::images
