// The drawing exports loaded back: ceilings built by the drawing build from
// their order texts, written as DXF and as the SVG drawing sheet, and read
// again by the program's own DXF and SVG readers into the texts of an order,
// which build the same room; and the files cut off on their way, which the
// readers refuse.

#include "construct/drawing/pointlabels.h"
#include "construct/drawing/storeddrawing.h"
#include "files/cadimport.h"
#include "files/contourexport.h"
#include "files/import/svgcontours.h"
#include "files/import/svgimport.h"
#include "files/import/svgreader.h"
#include "geometry/measurewriter.h"
#include "platform/schema/ordersteps.h"
#include "tests/support/curvedistance.h"
#include "files/textids.h"

#include <gtest/gtest.h>

namespace {

using vls::files::CadDrawing;

QString Label(int i) { return vls::drawing::PointLabel(i, false); }

using Rings = QList<QList<QPointF>>;

Rings RingsOf(const DoubleRows& x, const DoubleRows& y) {
  Rings out;
  for (size_t c = 0; c < x.size(); ++c) {
    QList<QPointF> ring;
    for (size_t i = 0; i < x[c].size(); ++i) ring << QPointF(x[c][i], y[c][i]);
    if (!ring.isEmpty()) out << ring;
  }
  return out;
}

double SignedArea(const QList<QPointF>& ring) {
  double sum = 0;
  for (qsizetype i = 0; i < ring.size(); ++i) {
    const QPointF a = ring[i], b = ring[(i + 1) % ring.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum / 2;
}

// The room an order's texts build, as the drawing views get it.
Rings Built(const QString& dkoord, const QString& bform, int steps) {
  vls::drawing::StoredDrawingReader reader;
  const vls::drawing::StoredDrawing d = reader.Rebuild({dkoord, bform, steps});
  return RingsOf(d.ContourX, d.ContourY);
}

struct Room {
  const char* name;
  QString dkoord, bform;
};

const QString kRect = QStringLiteral("Last=4;0_1=300;1_2=400;2_3=300;3_0=400;0_2=500;1_3=500;");
const QString kRectCoordinates = QStringLiteral("0;0;0;300;400;300;400;0;");

QList<Room> Rooms() {
  // The L-room's sides and diagonals as the contour editor writes them.
  const std::vector<double> lx{0, 0, 200, 200, 400, 400}, ly{0, 300, 300, 150, 150, 0};
  const QString lRoom =
      vls::geo::MeasureRecordsText(lx, ly, vls::geo::DiagonalsAfterFirstSide(6, vls::geo::FanDiagonals(6)));
  return {
      {"rectangle", kRectCoordinates, kRect},
      {"L-room", QStringLiteral("0;0;0;300;200;300;200;150;400;150;400;0;"), lRoom},
      // an arc 40 cm high over the side B-C, of 11 points
      {"curved side", kRectCoordinates, kRect + QStringLiteral("Form1(4,0,0,1,40,0,0,11);")},
      // a rectangular cut-out 80 x 60 cm
      {"cut-out", kRectCoordinates, kRect + QStringLiteral("Form1(1,2,0,1,100,50,50,80,60,1);")},
  };
}

// What each format gives back: the texts of the new drawing.
struct Loaded {
  QString dkoord, bform;
};

Loaded ThroughDxf(const DoubleRows& x, const DoubleRows& y, double scale) {
  CadDrawing d = vls::files::ReadCadDrawing(vls::files::DxfDrawing(x, y, scale), Label);
  EXPECT_EQ(d.problem, CadDrawing::Problem::None);
  const vls::files::OutlineTexts texts = vls::files::BuildOutlineTexts(d.shapes, d.outline);
  return {texts.coordinates, texts.drawing};
}

Loaded ThroughSvg(const DoubleRows& x, const DoubleRows& y) {
  namespace svg = vls::files::import;
  const svg::SvgDrawing drawing = svg::ReadSvgDrawing(vls::files::SvgDrawingSheet(x, y, Label));
  EXPECT_TRUE(drawing.ok) << drawing.error.toStdString();
  const std::optional<svg::SvgRoom> room = svg::PrepareSvgContours(drawing);
  if (!room) {
    ADD_FAILURE() << "no room in the SVG";
    return {};
  }
  // The sheet is drawn at the room's size: the user types no side length.
  return {QString::fromLatin1(svg::SvgCoordinateText(room->contours)),
          QString::fromLatin1(svg::SvgDrawingText(room->contours))};
}

// Written and loaded again, each room builds as it was: the same contours
// with the same points (the curve's points among them) within a tenth of a
// millimetre, turning the same way, at the same place.
TEST(ExportRoundTrip, RoomsComeBackAsTheyWereWritten) {
  const int steps = vls::OrderSteps::MeasurementsGiven | vls::OrderSteps::DrawingBuilt;
  for (const Room& room : Rooms()) {
    vls::drawing::StoredDrawingReader reader;
    const vls::drawing::StoredDrawing d = reader.Rebuild({room.dkoord, room.bform, steps});
    const Rings written = RingsOf(d.ContourX, d.ContourY);
    ASSERT_FALSE(written.isEmpty()) << room.name;
    const struct {
      const char* format;
      Loaded loaded;
    } formats[] = {{"DXF", ThroughDxf(d.ContourX, d.ContourY, 1.0)},
                   // "svg_zoom" 10: the file in millimetres, which it names
                   {"DXF in millimetres", ThroughDxf(d.ContourX, d.ContourY, 10.0)},
                   {"SVG", ThroughSvg(d.ContourX, d.ContourY)}};
    for (const auto& f : formats) {
      SCOPED_TRACE(std::string(room.name) + " through " + f.format);
      const Rings back = Built(f.loaded.dkoord, f.loaded.bform, vls::OrderSteps::ImportedDrawing);
      ASSERT_EQ(back.size(), written.size());
      for (qsizetype c = 0; c < written.size(); ++c) {
        EXPECT_EQ(back[c].size(), written[c].size()) << "contour " << c;
        EXPECT_LE(vls::test::RingsApart(back[c], written[c]), 0.01) << "contour " << c;
        EXPECT_GT(SignedArea(back[c]) * SignedArea(written[c]), 0) << "contour " << c << " turns the other way";
      }
    }
  }
}

// A DXF file cut off anywhere inside a section (half copied, half
// downloaded, a disk that filled up) is refused with its own
// message, not read as the room its first lines make: a polyline cut after
// three of its corners was a triangle room. So is a file whose lines stop
// being group codes and values there. Cut after its entities, the room is
// whole and is read.
TEST(ExportRoundTrip, ADxfFileCutOffIsRefused) {
  const QList<Room> rooms = Rooms();
  const Room& withHole = rooms[3];
  vls::drawing::StoredDrawingReader reader;
  const vls::drawing::StoredDrawing d = reader.Rebuild(
      {withHole.dkoord, withHole.bform, vls::OrderSteps::MeasurementsGiven | vls::OrderSteps::DrawingBuilt});
  const QByteArray whole = vls::files::DxfDrawing(d.ContourX, d.ContourY, 1.0);
  const QList<QByteArray> lines = whole.split('\n');
  const qsizetype entitiesEnd = lines.lastIndexOf("ENDSEC\r");
  ASSERT_GT(entitiesEnd, 0);

  int roomsRead = 0;
  bool inSection = false;
  for (qsizetype cut = 1; cut < lines.size(); ++cut) {
    if (lines[cut - 1] == "SECTION\r") inSection = true;
    if (lines[cut - 1] == "ENDSEC\r") inSection = false;
    const QByteArray part = lines.mid(0, cut).join('\n') + '\n';
    const CadDrawing read = vls::files::ReadCadDrawing(part, Label);
    if (inSection) {
      EXPECT_EQ(read.problem, CadDrawing::Problem::Cut) << "cut after line " << cut;
    } else if (cut <= entitiesEnd) {
      // Between two sections before the entities: nothing to read.
      EXPECT_EQ(read.problem, CadDrawing::Problem::NothingToRead) << "cut after line " << cut;
    } else {
      EXPECT_EQ(read.problem, CadDrawing::Problem::None) << "cut after line " << cut;
      ++roomsRead;
    }
  }
  EXPECT_GT(roomsRead, 0);

  // The group code of the last vertex's y turned to noise: the reading stops there.
  QList<QByteArray> damaged = lines;
  damaged[lines.lastIndexOf(" 20\r")] = "#\x01\x02\r";
  EXPECT_EQ(vls::files::ReadCadDrawing(damaged.join('\n'), Label).problem, CadDrawing::Problem::Cut);

  // The message says what happened and what to do, in the interface language.
  CadDrawing cutOff;
  cutOff.problem = CadDrawing::Problem::Cut;
  EXPECT_EQ(vls::files::CadProblemMessage(cutOff, [](vls::TextId id) { return QString::number(id.number()); }),
            QString::number(vls::txt::DrawingFileEndsMidway.number()));
}

// The SVG reader refuses its own sheets cut off anywhere: the XML does not
// end.
TEST(ExportRoundTrip, AnSvgSheetCutOffIsRefused) {
  const QList<Room> rooms = Rooms();
  vls::drawing::StoredDrawingReader reader;
  const vls::drawing::StoredDrawing d = reader.Rebuild(
      {rooms[3].dkoord, rooms[3].bform, vls::OrderSteps::MeasurementsGiven | vls::OrderSteps::DrawingBuilt});
  const QByteArray whole = vls::files::SvgDrawingSheet(d.ContourX, d.ContourY, Label);
  for (qsizetype cut = 0; cut < whole.size() - 8; cut += 37)
    EXPECT_FALSE(vls::files::import::ReadSvgDrawing(whole.left(cut)).ok) << "cut after byte " << cut;
}

}  // namespace
