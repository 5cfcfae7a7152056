// Rooms as CAD and vector programs draw them, loaded as DXF and SVG files
// into new orders on SQLite and PostgreSQL: the room the order stores, built
// from its drawing text as the program builds it (its corners, its area and
// its cut-outs), and the question a drawing larger than any ceiling asks.
// Walls of pieces of any length, an outline drawn twice a hair apart, a box
// on the wall and a circle touching it, a drawing in metres of 150 m.

#include "construct/vlsconstructunit.h"
#include "files/import/dxforder.h"
#include "files/import/svgimport.h"
#include "tests/files/importdbtest.h"
#include "tests/support/curvedistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using namespace vls::files::import;

namespace {

constexpr double kPi = std::numbers::pi;

// ---- the drawings, in centimetres with y up

using Ring = QList<QPointF>;

Ring Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Ring Turned(const Ring& ring, QPointF centre, double degrees) {
  const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  Ring out;
  for (const QPointF& p : ring) {
    const QPointF d = p - centre;
    out << centre + QPointF(c * d.x() - s * d.y(), s * d.x() + c * d.y());
  }
  return out;
}

// The walls of `ring` cut into pieces: from each corner on, pieces of the
// lengths of `lengths` in turn, at most `most` of them, then one piece to the
// next corner.
QList<Ring> WallPieces(const Ring& ring, const QList<double>& lengths, int most) {
  QList<Ring> pieces;
  for (qsizetype c = 0; c < ring.size(); ++c) {
    const QPointF a = ring[c], b = ring[(c + 1) % ring.size()];
    const double wall = std::hypot(b.x() - a.x(), b.y() - a.y());
    double at = 0;
    for (int k = 0; k < most && at + lengths[k % lengths.size()] < wall; ++k) {
      const double next = at + lengths[k % lengths.size()];
      pieces << Ring{a + (b - a) * (at / wall), a + (b - a) * (next / wall)};
      at = next;
    }
    pieces << Ring{a + (b - a) * (at / wall), b};
  }
  return pieces;
}

QByteArray Num(double v) { return QByteArray::number(v, 'f', 6); }

// ---- DXF

QByteArray DxfPair(int code, const QByteArray& value) {
  const QByteArray c = QByteArray::number(code);
  return QByteArray(3 - c.size(), ' ') + c + "\n" + value + "\n";
}

QByteArray DxfLine(QPointF a, QPointF b) {
  return DxfPair(0, "LINE") + DxfPair(8, "0") + DxfPair(10, Num(a.x())) + DxfPair(20, Num(a.y())) + DxfPair(30, "0") +
         DxfPair(11, Num(b.x())) + DxfPair(21, Num(b.y())) + DxfPair(31, "0");
}

QByteArray DxfPolyline(const Ring& ring) {
  QByteArray out = DxfPair(0, "LWPOLYLINE") + DxfPair(8, "0") + DxfPair(100, "AcDbPolyline") +
                   DxfPair(90, QByteArray::number(ring.size())) + DxfPair(70, "1");
  for (const QPointF& p : ring) out += DxfPair(10, Num(p.x())) + DxfPair(20, Num(p.y()));
  return out;
}

QByteArray DxfCircle(QPointF centre, double radius) {
  return DxfPair(0, "CIRCLE") + DxfPair(8, "0") + DxfPair(10, Num(centre.x())) + DxfPair(20, Num(centre.y())) +
         DxfPair(30, "0") + DxfPair(40, Num(radius));
}

// A drawing in centimetres ($INSUNITS 5), or in metres (6).
QByteArray DxfFile(const QByteArray& entities, int units = 5) {
  return DxfPair(0, "SECTION") + DxfPair(2, "HEADER") + DxfPair(9, "$INSUNITS") +
         DxfPair(70, QByteArray::number(units)) + DxfPair(0, "ENDSEC") + DxfPair(0, "SECTION") +
         DxfPair(2, "ENTITIES") + entities + DxfPair(0, "ENDSEC") + DxfPair(0, "EOF");
}

// The pieces as LINE entities, shuffled and each drawn either way, as
// drawings exploded into lines come.
QByteArray DxfShuffledLines(QList<Ring> pieces) {
  std::mt19937 random(150);
  std::shuffle(pieces.begin(), pieces.end(), random);
  QByteArray out;
  for (const Ring& p : pieces) out += random() % 2 ? DxfLine(p[0], p[1]) : DxfLine(p[1], p[0]);
  return out;
}

// ---- SVG: one unit a centimetre, y down

QByteArray SvgPoint(QPointF p) { return Num(p.x()) + ',' + Num(-p.y()); }

QByteArray SvgPath(const Ring& points) {
  QByteArray d = "M " + SvgPoint(points[0]);
  for (qsizetype i = 1; i < points.size(); ++i) d += " L " + SvgPoint(points[i]);
  return "<path d=\"" + d + " Z\"/>";
}

QByteArray SvgRect(double x0, double y0, double x1, double y1) {
  return "<rect x=\"" + Num(x0) + "\" y=\"" + Num(-y1) + "\" width=\"" + Num(x1 - x0) + "\" height=\"" + Num(y1 - y0) +
         "\"/>";
}

QByteArray SvgCircle(QPointF centre, double radius) {
  return "<circle cx=\"" + Num(centre.x()) + "\" cy=\"" + Num(-centre.y()) + "\" r=\"" + Num(radius) + "\"/>";
}

// A page of `unitCm` centimetres a unit.
QByteArray SvgFile(const QByteArray& body, double unitCm = 1) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(1000 * unitCm) + "cm\" height=\"" +
         Num(1000 * unitCm) + "cm\" viewBox=\"0 -500 1000 1000\">" + body + "</svg>";
}

// The pieces' points in order, as one path of that many segments.
Ring Joined(const QList<Ring>& pieces) {
  Ring out;
  for (const Ring& p : pieces) out << p[0];
  return out;
}

// ---- the previews: OK as the drawing comes (no length of AB typed)

class TakeDxf : public DxfPreview {
 public:
  int shown = 0;
  bool Show(vls::files::CadDrawing&) override {
    ++shown;
    return shown <= takeTimes;
  }
  int takeTimes = 1 << 20;
};

class TakeSvg : public SvgPreview {
 public:
  int shown = 0;
  std::optional<SvgAccepted> Show(const SvgRoom& room) override {
    ++shown;
    if (shown > takeTimes) return std::nullopt;
    return SvgAccepted{room.contours, std::nullopt};
  }
  int takeTimes = 1 << 20;
};

struct DrawnRoom {
  const char* name;
  QByteArray dxf, svg;
  double area;  // the stored room's, cm²
  int corners;
  QList<double> cutOuts = {};  // their areas, cm²
  bool asks = false;           // whether the size question comes
};

// ---- the stored room, built as the program builds it

struct BuiltRoom {
  QList<QPointF> room;
  QList<QList<QPointF>> cutOuts;
};

class DrawnRoomsTest : public filestest::ImportDbTest {
 protected:
  vls::files::import::ImportOutcome Load(const QByteArray& bytes, const char* name) {
    return LoadFile(
        bytes, QString::fromLatin1(name),
        {{"dxf", MakeDxfImportReader(dxf, PromptSource())}, {"svg", MakeSvgImportReader(svg, PromptSource())}});
  }

  BuiltRoom Stored(int orderId) {
    const QString bform = OrderValue(orderId, "bform").toString();
    const QString dkoord = OrderValue(orderId, "dkoord").toString();
    CVLSConstruct engine;
    EXPECT_TRUE(engine.BuildDrawing(bform, QString(), dkoord, 0, true)) << bform.left(300).toStdString();
    BuiltRoom built;
    for (size_t c = 0; c < engine.ContourX.size(); ++c) {
      QList<QPointF> ring;
      for (size_t i = 0; i < engine.ContourX[c].size(); ++i)
        ring << QPointF(engine.ContourX[c][i], engine.ContourY[c][i]);
      if (c == 0)
        built.room = ring;
      else
        built.cutOuts << ring;
    }
    return built;
  }

  // Loads the drawing (answering Yes to a question when the case asks one)
  // and checks the room the order stores.
  void ExpectStoredRoom(const DrawnRoom& c, const QByteArray& bytes, const char* file) {
    const qsizetype before = prompt.asked().size();
    if (c.asks) prompt.answer(vls::PromptAnswer::Yes);
    const vls::files::import::ImportOutcome out = Load(bytes, file);
    const QStringList told = prompt.texts().mid(before);
    ASSERT_EQ(out.result, vls::files::import::ImportOutcome::Result::Imported) << told.join(u'|').toStdString();
    EXPECT_EQ(told.size(), c.asks ? 1 : 0) << told.join(u'|').toStdString();
    const BuiltRoom built = Stored(out.orderId);
    EXPECT_EQ(OrderValue(out.orderId, "bform").toString().count(QStringLiteral("Form")), c.cutOuts.size())
        << "cut-out records";
    EXPECT_EQ(built.room.size(), c.corners);
    EXPECT_NEAR(vls::test::EnclosedArea(built.room), c.area, 0.001 * c.area);
    ASSERT_EQ(built.cutOuts.size(), c.cutOuts.size());
    for (qsizetype k = 0; k < c.cutOuts.size(); ++k)
      EXPECT_NEAR(vls::test::EnclosedArea(built.cutOuts[k]), c.cutOuts[k], 0.005 * c.cutOuts[k]) << "cut-out " << k;
  }

  TakeDxf dxf;
  TakeSvg svg;
};

TEST_P(DrawnRoomsTest, EachDrawingIsStoredAsTheRoomItDraws) {
  if (!Ready()) return;
  const Ring room = Rect(0, 0, 400, 300);
  const QByteArray roomDxf = DxfPolyline(room);
  const QByteArray roomSvg = SvgRect(0, 0, 400, 300);
  const auto pieces = [&](QList<double> lengths) {
    const QList<Ring> p = WallPieces(room, lengths, 1500);
    return std::pair{DxfFile(DxfShuffledLines(p)), SvgFile(SvgPath(Joined(p)))};
  };
  const auto [mm01Dxf, mm01Svg] = pieces({0.01});
  const auto [mm04Dxf, mm04Svg] = pieces({0.04});
  const auto [mm05Dxf, mm05Svg] = pieces({0.05});
  const auto [mm053Dxf, mm053Svg] = pieces({0.0533});
  const auto [mm1Dxf, mm1Svg] = pieces({0.1});
  const auto [cm10Dxf, cm10Svg] = pieces({10});
  const auto [mixedDxf, mixedSvg] = pieces({0.01, 0.04, 10, 0.053, 0.2, 1, 0.1, 3});
  // A room of 40 × 30 m drawn in 300,000 pieces, at a tenth of its size:
  // 7,500 pieces a wall, 0.533 mm long on the long walls, 0.4 mm on the
  // short ones.
  const QList<Ring> tenth = [&room] {
    QList<Ring> p;
    constexpr int kPerWall = 7500;
    for (qsizetype c = 0; c < 4; ++c) {
      const QPointF a = room[c], b = room[(c + 1) % 4];
      for (int i = 0; i < kPerWall; ++i)
        p << Ring{a + (b - a) * (double(i) / kPerWall), a + (b - a) * (double(i + 1) / kPerWall)};
    }
    return p;
  }();
  const Ring turned = Turned(Rect(50, 50, 350, 250), {200, 150}, 45);
  const Ring turnedInside = Turned(Rect(50.02, 50.02, 349.98, 249.98), {200, 150}, 45);
  const double turnedArea = 300 * 200;
  // An L of 90,000 cm², and the same L 1 mm and 10 cm larger all round.
  const auto lShape = [](double grow) {
    return Ring{{-grow, -grow},           {400 + grow, -grow},      {400 + grow, 150 + grow},
                {200 + grow, 150 + grow}, {200 + grow, 300 + grow}, {-grow, 300 + grow}};
  };

  const DrawnRoom cases[] = {
      // A closed outline comes in as its room whatever its pieces' length.
      {"walls of 0.1 mm pieces", mm01Dxf, mm01Svg, 120000, 4},
      {"walls of 0.4 mm pieces", mm04Dxf, mm04Svg, 120000, 4},
      {"walls of pieces as long as the joining tolerance", mm05Dxf, mm05Svg, 120000, 4},
      {"walls of 0.533 mm pieces", mm053Dxf, mm053Svg, 120000, 4},
      {"walls of 1 mm pieces", mm1Dxf, mm1Svg, 120000, 4},
      {"walls of 10 cm pieces", cm10Dxf, cm10Svg, 120000, 4},
      {"walls of pieces from 0.1 mm to 10 cm", mixedDxf, mixedSvg, 120000, 4},
      {"walls of 0.4 and 0.533 mm pieces", DxfFile(DxfShuffledLines(tenth)), SvgFile(SvgPath(Joined(tenth))), 120000,
       4},
      // An outline drawn twice is one outline.
      {"an exact copy", DxfFile(roomDxf + roomDxf), SvgFile(roomSvg + SvgPath(room)), 120000, 4},
      {"a copy 0.2 mm inside", DxfFile(roomDxf + DxfPolyline(Rect(0.02, 0.02, 399.98, 299.98))),
       SvgFile(roomSvg + SvgPath(Rect(0.02, 0.02, 399.98, 299.98))), 120000, 4},
      {"a copy 0.5 mm inside", DxfFile(roomDxf + DxfPolyline(Rect(0.05, 0.05, 399.95, 299.95))),
       SvgFile(roomSvg + SvgPath(Rect(0.05, 0.05, 399.95, 299.95))), 120000, 4},
      {"a copy 0.2 mm outside drawn first", DxfFile(DxfPolyline(Rect(-0.02, -0.02, 400.02, 300.02)) + roomDxf),
       SvgFile(SvgPath(Rect(-0.02, -0.02, 400.02, 300.02)) + roomSvg), 120000, 4},
      {"a copy shifted by 0.5 mm", DxfFile(roomDxf + DxfPolyline(Rect(0.05, 0.05, 400.05, 300.05))),
       SvgFile(roomSvg + SvgPath(Rect(0.05, 0.05, 400.05, 300.05))), 120000, 4},
      {"a turned room over its copy 0.2 mm inside", DxfFile(DxfPolyline(turned) + DxfPolyline(turnedInside)),
       SvgFile(SvgPath(turned) + SvgPath(turnedInside)), turnedArea, 4},
      {"a column drawn twice",
       DxfFile(roomDxf + DxfPolyline(Rect(100, 100, 150, 150)) + DxfPolyline(Rect(100.02, 100.02, 149.98, 149.98))),
       SvgFile(roomSvg + SvgRect(100, 100, 150, 150) + SvgPath(Rect(100.02, 100.02, 149.98, 149.98))),
       120000,
       4,
       {2500}},
      // ... and one drawn farther apart, or a wall drawn with its
      // thickness: the room is the inner ring, whatever its shape.
      {"a copy 1 mm outside drawn first", DxfFile(DxfPolyline(Rect(-0.1, -0.1, 400.1, 300.1)) + roomDxf),
       SvgFile(SvgPath(Rect(-0.1, -0.1, 400.1, 300.1)) + roomSvg), 120000, 4},
      {"a copy 5 mm inside", DxfFile(roomDxf + DxfPolyline(Rect(0.5, 0.5, 399.5, 299.5))),
       SvgFile(roomSvg + SvgPath(Rect(0.5, 0.5, 399.5, 299.5))), 399.0 * 299, 4},
      {"a wall 10 cm thick", DxfFile(DxfPolyline(Rect(-10, -10, 410, 310)) + roomDxf),
       SvgFile(SvgRect(-10, -10, 410, 310) + roomSvg), 120000, 4},
      {"an L with a copy 1 mm outside", DxfFile(DxfPolyline(lShape(0.1)) + DxfPolyline(lShape(0))),
       SvgFile(SvgPath(lShape(0.1)) + SvgPath(lShape(0))), 90000, 6},
      {"a circle touching all four walls of a square room",
       DxfFile(DxfPolyline(Rect(0, 0, 300, 300)) + DxfCircle({150, 150}, 150)),
       SvgFile(SvgRect(0, 0, 300, 300) + SvgCircle({150, 150}, 150)),
       90000,
       4,
       {kPi * 22500}},
      {"an L with its wall 10 cm thick", DxfFile(DxfPolyline(lShape(10)) + DxfPolyline(lShape(0))),
       SvgFile(SvgPath(lShape(10)) + SvgPath(lShape(0))), 90000, 6},
      // A box on the wall is a notch of the room; a circle touching it a
      // cut-out.
      {"a box in the corner", DxfFile(roomDxf + DxfPolyline(Rect(0, 0, 100, 100))),
       SvgFile(roomSvg + SvgRect(0, 0, 100, 100)), 110000, 6},
      {"a box on one wall", DxfFile(roomDxf + DxfPolyline(Rect(150, 0, 250, 50))),
       SvgFile(roomSvg + SvgRect(150, 0, 250, 50)), 115000, 8},
      {"a box in the corner drawn 0.3 mm off the walls", DxfFile(roomDxf + DxfPolyline(Rect(0.03, 0.03, 100, 100))),
       SvgFile(roomSvg + SvgPath(Rect(0.03, 0.03, 100, 100))), 110000, 6},
      {"a box in the corner drawn 0.45 mm off the walls", DxfFile(roomDxf + DxfPolyline(Rect(0.045, 0.045, 100, 100))),
       SvgFile(roomSvg + SvgPath(Rect(0.045, 0.045, 100, 100))), 110000, 6},
      // ... and past them, as a file rounds; a box that reaches farther
      // through the wall is no notch and is left out.
      {"a box in the corner drawn 0.3 mm past the walls", DxfFile(roomDxf + DxfPolyline(Rect(-0.03, -0.03, 100, 100))),
       SvgFile(roomSvg + SvgPath(Rect(-0.03, -0.03, 100, 100))), 110000, 6},
      {"a box on one wall drawn 0.45 mm past it", DxfFile(roomDxf + DxfPolyline(Rect(150, -0.045, 250, 50))),
       SvgFile(roomSvg + SvgPath(Rect(150, -0.045, 250, 50))), 115000, 8},
      {"a box drawn 1 cm through the wall", DxfFile(roomDxf + DxfPolyline(Rect(150, -1, 250, 50))),
       SvgFile(roomSvg + SvgPath(Rect(150, -1, 250, 50))), 120000, 4},
      // Every corner of these lies on the wall: they were left out as
      // drawn along it.
      {"a triangle cutting a corner", DxfFile(roomDxf + DxfPolyline(Ring{{0, 0}, {100, 0}, {0, 100}})),
       SvgFile(roomSvg + SvgPath(Ring{{0, 0}, {100, 0}, {0, 100}})), 115000, 5},
      {"a box from wall to wall", DxfFile(roomDxf + DxfPolyline(Rect(100, 0, 200, 300))),
       SvgFile(roomSvg + SvgRect(100, 0, 200, 300)), 60000, 4},
      {"boxes in two corners and a column",
       DxfFile(roomDxf + DxfPolyline(Rect(0, 0, 100, 100)) + DxfPolyline(Rect(350, 250, 400, 300)) +
               DxfPolyline(Rect(200, 100, 250, 150))),
       SvgFile(roomSvg + SvgRect(0, 0, 100, 100) + SvgRect(350, 250, 400, 300) + SvgRect(200, 100, 250, 150)),
       120000 - 10000 - 2500,
       8,
       {2500}},
      {"a circle touching two walls",
       DxfFile(roomDxf + DxfCircle({50, 50}, 50)),
       SvgFile(roomSvg + SvgCircle({50, 50}, 50)),
       120000,
       4,
       {kPi * 2500}},
      // Its chord at the wall lies within the joining tolerance of it.
      {"a circle of 25 cm touching a wall",
       DxfFile(roomDxf + DxfCircle({200, 25}, 25)),
       SvgFile(roomSvg + SvgCircle({200, 25}, 25)),
       120000,
       4,
       {kPi * 625}},
      // A drawing larger than any ceiling asks whether its units are right.
      {"a drawing in metres of 150 × 180 m",
       DxfFile(DxfPolyline(Rect(0, 0, 150, 180)), 6),
       SvgFile(SvgRect(0, 0, 150, 180), 100),
       15000.0 * 18000,
       4,
       {},
       true},
      {"a room of 40 × 30 m asks nothing", DxfFile(DxfPolyline(Rect(0, 0, 4000, 3000))),
       SvgFile(SvgRect(0, 0, 40, 30), 100), 4000.0 * 3000, 4},
  };
  for (const DrawnRoom& c : cases)
    for (const auto& [bytes, file] : {std::pair{c.dxf, "room.dxf"}, std::pair{c.svg, "room.svg"}}) {
      SCOPED_TRACE(std::string(c.name) + " in " + file);
      ExpectStoredRoom(c, bytes, file);
    }
}

// "Нет" to the question of a drawing larger than any ceiling shows its
// preview again; the drawing is taken after "Да", or not at all when the
// preview is then closed. A file without a unit says which it was read in.
TEST_P(DrawnRoomsTest, ADrawingLargerThanAnyCeilingIsTakenOnlyWhenItsUnitsAreRight) {
  if (!Ready()) return;
  const struct {
    const char* name;
    QByteArray bytes;
    const char* file;
    QList<vls::PromptAnswer> answers;
    int takes;  // times the preview is taken before it is closed
    int shown;  // times the preview shows
    bool stored;
    QString unitNote;  // the question's last words
  } cases[] = {
      {"no, then yes",
       DxfFile(DxfPolyline(Rect(0, 0, 150, 180)), 6),
       "big.dxf",
       {vls::PromptAnswer::No, vls::PromptAnswer::Yes},
       2,
       2,
       true},
      {"no, then the preview closed",
       DxfFile(DxfPolyline(Rect(0, 0, 150, 180)), 6),
       "big.dxf",
       {vls::PromptAnswer::No},
       1,
       2,
       false},
      {"an SVG: no, then yes",
       SvgFile(SvgRect(0, 0, 150, 180), 100),
       "big.svg",
       {vls::PromptAnswer::No, vls::PromptAnswer::Yes},
       2,
       2,
       true},
      {"an SVG: no, then the preview closed",
       SvgFile(SvgRect(0, 0, 150, 180), 100),
       "big.svg",
       {vls::PromptAnswer::No},
       1,
       2,
       false},
      // 60,000 × 80,000 read as millimetres, the unit its size suggests.
      {"a file without a unit",
       DxfFile(DxfPolyline(Rect(0, 0, 60000, 80000)), 0),
       "big.dxf",
       {vls::PromptAnswer::Yes},
       1,
       1,
       true,
       QStringLiteral("Единицы чертежа в файле не указаны: он прочитан в единицах «мм»")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dxf.shown = svg.shown = 0;
    dxf.takeTimes = svg.takeTimes = c.takes;
    const int before = Orders();
    const qsizetype asked = prompt.asked().size();
    for (vls::PromptAnswer a : c.answers) prompt.answer(a);
    Load(c.bytes, c.file);
    EXPECT_EQ(dxf.shown + svg.shown, c.shown);
    EXPECT_EQ(Orders(), before + (c.stored ? 1 : 0));
    const QList<vls::ScriptedPrompt::Asked> told = prompt.asked().mid(asked);
    ASSERT_EQ(told.size(), c.answers.size());
    for (const auto& q : told) {
      EXPECT_EQ(q.kind, vls::ScriptedPrompt::Kind::Question);
      EXPECT_EQ(q.title, QStringLiteral("Загрузка чертежа"));
      EXPECT_TRUE(
          q.text.startsWith(QStringLiteral("Помещение на чертеже — ") +
                            (c.unitNote.isEmpty() ? QStringLiteral("150 × 180 м") : QStringLiteral("60 × 80 м"))))
          << q.text.toStdString();
      EXPECT_TRUE(q.text.contains(QStringLiteral("потолок не бывает длиннее 50 м"))) << q.text.toStdString();
      if (!c.unitNote.isEmpty()) {
        EXPECT_TRUE(q.text.endsWith(c.unitNote)) << q.text.toStdString();
      }
    }
    if (c.stored) {
      EXPECT_NEAR(vls::test::EnclosedArea(Stored(Int(QStringLiteral("select max(id_zakaz) from zakaz"))).room),
                  c.unitNote.isEmpty() ? 15000.0 * 18000 : 6000.0 * 8000, 1);
    }
  }
}

VLS_INSTANTIATE_BACKEND_TEST(DrawnRoomsTest);

}  // namespace
