// Drawings written by CAD and vector programs (copies in tests/data/files,
// each with its source and licence): the rooms they come in as, or the
// reason they are refused.

#include "construct/drawing/pointlabels.h"
#include "construct/drawing/storeddrawing.h"
#include "construct/vlsconstructunit.h"
#include "files/cadimport.h"
#include "files/import/svgimport.h"
#include "files/import/svgreader.h"
#include "platform/schema/ordersteps.h"
#include "tests/support/curvedistance.h"

#include <QFile>
#include <QPolygonF>
#include <QSizeF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using vls::files::CadDrawing;

QByteArray DataFile(const QString& name) {
  QFile f(qEnvironmentVariable("VLS_TEST_DATA") + QStringLiteral("/files/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

QSizeF Size(const QList<QPointF>& ring) {
  double minX = ring[0].x(), maxX = minX, minY = ring[0].y(), maxY = minY;
  for (const QPointF& p : ring) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  return {maxX - minX, maxY - minY};
}

// What a file gives: its rings in centimetres, the room first, or why it was
// refused.
struct Reading {
  QString refusal;  // empty when the file gave a room
  QList<QList<QPointF>> rings;
  int leftOut = 0;  // closed outlines outside the room or across its walls
};

QList<QPointF> PointsOf(const CShape& shape) {
  QList<QPointF> out;
  for (const pointdata& p : shape.Points) out << QPointF(p.x, p.y);
  return out;
}

Reading ReadDxf(const QByteArray& bytes) {
  CadDrawing d = vls::files::ReadCadDrawing(bytes, [](int i) { return vls::drawing::PointLabel(i, false); });
  Reading r;
  static const char* problems[] = {
      "", "binary", "decimal comma", "too large", "cancelled", "nothing", "no closed contour", "too small", "cut off"};
  r.refusal = QString::fromLatin1(problems[int(d.problem)]);
  if (d.outline.mainContour >= 0) r.rings << PointsOf(*d.shapes.contours[size_t(d.outline.mainContour)]);
  for (size_t i = 0; i < d.shapes.contours.size(); ++i)
    if (int(i) != d.outline.mainContour) r.rings << PointsOf(*d.shapes.contours[i]);
  r.leftOut = d.outline.crossing + d.outline.outside;
  return r;
}

Reading ReadSvg(const QByteArray& bytes) {
  using namespace vls::files::import;
  const SvgDrawing drawing = ReadSvgDrawing(bytes);
  Reading r;
  if (drawing.compressed) {
    r.refusal = QStringLiteral("compressed");
    return r;
  }
  const std::optional<vls::files::import::SvgRoom> room = PrepareSvgContours(drawing);
  if (!room) {
    r.refusal = QStringLiteral("nothing");
    return r;
  }
  r.rings = room->contours;
  r.leftOut = room->leftOut;
  return r;
}

constexpr double kPxCm = 2.54 / 96;

// Before the room was told from the rest, these nine files gave 1 right
// room, 4 right refusals and 4 wrong rooms: the slots stored 4 % small, the
// letter A with 31 corners, the other letters of a word and an image frame
// as cut-outs. Each now comes in as its room or is refused with its reason.
TEST(DrawingFilesOfOtherPrograms, ComeInAsTheirRoomsOrAreRefused) {
  const struct {
    const char* file;
    const char* source;  // repository, path
    const char* licence;
    const char* refusal;         // "" for a room
    double width, length, area;  // the room, cm and cm²
    QList<double> holeAreas;     // its cut-outs in order, cm²
    int corners = -1;            // the room's, as stored; -1: not counted
    int leftOut = 0;
  } files[] = {
      {"rect_1x1cm_polyline_r2004_mm.dxf",
       "skymakerolof/dxf, test/resources/1x1rectangle.dxf",
       "MIT",
       "too small",
       1,
       1,
       1,
       {}},
      {"square_with_circle_hole_r2004_mm.dxf",
       "skymakerolof/dxf, test/resources/squareandcircle.dxf",
       "MIT",
       "too small",
       1,
       1,
       1,
       {std::numbers::pi * 0.25}},
      // Two slots with round ends, stored with their own areas.
      {"rect_with_bulge_slot_holes_lwpoly_mm.dxf",
       "skymakerolof/dxf, test/resources/issue21.dxf",
       "MIT",
       "",
       34.0462,
       31.4713,
       1071.4757,
       {11.4156, 4.3522},
       4},
      // A closed spline letter: its straight runs are one side each.
      {"letter_A_closed_splines_cm.dxf",
       "mozman/ezdxf, integration_tests/data/no_layouts.dxf",
       "MIT",
       "",
       20.0001,
       20.0001,
       198.5515,
       {20.2239},
       8},
      // Letters of a word without units: the largest is the room, the other
      // eleven lie beside it.
      {"r12_polyline_vertex_no_header_letters.dxf",
       "gdsestimating/dxf-parser, test/data/polylines.dxf",
       "MIT",
       "",
       83.9427,
       60.0,
       3318.4013,
       {},
       13,
       11},
      {"binary_dxf_r12_three_lines.dxf",
       "mozman/ezdxf, integration_tests/data/bin_dxf_r12.dxf",
       "MIT",
       "binary",
       0,
       0,
       0,
       {}},
      // The image frame is the largest outline, the shape inside it its
      // cut-out: drawn twice, one path over the other, it is one.
      {"svg/resvg_compact_arc_flags_relative.svg",
       "linebender/resvg, crates/resvg/tests (path arcs)",
       "MIT or Apache-2.0",
       "",
       198 * kPxCm,
       198 * kPxCm,
       198 * 198 * kPxCm * kPxCm,
       {0.75 * std::numbers::pi * 625 * kPxCm * kPxCm},
       4},
      {"svg/resvg_path_invalid_data.svg",
       "linebender/resvg, crates/resvg/tests (path, invalid data)",
       "MIT or Apache-2.0",
       "",
       198 * kPxCm,
       198 * kPxCm,
       198 * 198 * kPxCm * kPxCm,
       {}},
      {"svg/resvg_gzip_compressed.svgz",
       "linebender/resvg, crates/resvg/tests/resources/image.svgz",
       "MIT or Apache-2.0",
       "compressed",
       0,
       0,
       0,
       {}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(std::string(f.file) + " from " + f.source + " (" + f.licence + ")");
    const QString name = QString::fromLatin1(f.file);
    const QByteArray bytes = DataFile(name);
    ASSERT_FALSE(bytes.isEmpty());
    const Reading r = name.endsWith(QLatin1String(".dxf")) ? ReadDxf(bytes) : ReadSvg(bytes);
    EXPECT_EQ(r.refusal, QString::fromLatin1(f.refusal));
    if (f.area == 0) continue;
    ASSERT_EQ(r.rings.size(), f.holeAreas.size() + 1);
    const QSizeF size = Size(r.rings[0]);
    EXPECT_NEAR(size.width(), f.width, 0.005 * f.width);
    EXPECT_NEAR(size.height(), f.length, 0.005 * f.length);
    EXPECT_NEAR(vls::test::EnclosedArea(r.rings[0]), f.area, 0.005 * f.area);
    if (f.corners >= 0) {
      EXPECT_EQ(r.rings[0].size(), f.corners);
    }
    EXPECT_EQ(r.leftOut, f.leftOut);
    for (qsizetype k = 0; k < f.holeAreas.size(); ++k)
      EXPECT_NEAR(vls::test::EnclosedArea(r.rings[k + 1]), f.holeAreas[k], 0.005 * f.holeAreas[k]) << "hole " << k + 1;
  }
}

// The holes of a file as it draws them, finely, in centimetres with y up.
// The DXF slots: the file's own polylines with their bulges, read here line
// by line, millimetres.
QList<QList<QPointF>> DxfPolylines(const QByteArray& bytes) {
  const QList<QByteArray> lines = bytes.split('\n');
  QList<QList<QPointF>> rings;
  QList<QList<double>> bulges;
  bool inPolyline = false;
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    const QByteArray code = lines[i].trimmed(), value = lines[i + 1].trimmed();
    if (code == "0") {
      inPolyline = value == "LWPOLYLINE";
      if (inPolyline) {
        rings.append(QList<QPointF>());
        bulges.append(QList<double>());
      }
    } else if (inPolyline && code == "10") {
      rings.last() << QPointF(value.toDouble() / 10, 0);
      bulges.last() << 0;
    } else if (inPolyline && code == "20") {
      rings.last().last().setY(value.toDouble() / 10);
    } else if (inPolyline && code == "42") {
      bulges.last().last() = value.toDouble();
    }
  }
  QList<QList<QPointF>> out;
  for (qsizetype k = 0; k < rings.size(); ++k) out << vls::test::BulgedRing(rings[k], bulges[k]);
  return out;
}

// The SVG's cut-out, drawn twice: three quarters of a circle of 25 px round
// (100, 100), from (75, 100) over the top to (100, 125) and back to the
// centre.
QList<QPointF> SvgThreeQuarters() {
  QList<QPointF> out{QPointF(100, 100) * kPxCm};
  for (QPointF p : vls::test::ArcPoints({100, 100}, 25, std::numbers::pi, 1.5 * std::numbers::pi)) out << p * kPxCm;
  for (QPointF& p : out) p.setY(-p.y());
  return out;
}

QList<QPointF> Moved(QList<QPointF> ring, QPointF by) {
  for (QPointF& p : ring) p += by;
  return ring;
}

// Each hole of both files is stored and built by the construction within a
// millimetre of the curve the file draws, and the construction's corners are
// the room's four. (Before, one slot was thinned to 12 points, its round ends
// single corners, and the construction dropped every side of a centimetre
// or less: the other slot and the SVG's cut-outs did not come out at all.)
TEST(DrawingFilesOfOtherPrograms, HolesAreBuiltWithinAMillimetreOfTheirCurves) {
  struct Built {
    QList<QList<QPointF>> rings;  // the room first
  };
  const auto rows = [](const DoubleRows& x, const DoubleRows& y) {
    Built b;
    for (size_t c = 0; c < x.size(); ++c) {
      QList<QPointF> ring;
      for (size_t i = 0; i < x[c].size(); ++i) ring << QPointF(x[c][i], y[c][i]);
      b.rings << ring;
    }
    return b;
  };
  const auto builds = [&](const QString& bform, const QString& dkoord) {
    QList<Built> out;
    CVLSConstruct engine;
    EXPECT_TRUE(engine.BuildDrawing(bform, QString(), dkoord, 0, true));
    out << rows(engine.ContourX, engine.ContourY);
    vls::drawing::StoredDrawingReader stored;
    const vls::drawing::StoredDrawing d =
        stored.Rebuild({dkoord, bform, vls::OrderSteps::MeasurementsGiven | vls::OrderSteps::DrawingBuilt});
    out << rows(d.ContourX, d.ContourY);
    return out;
  };

  // The DXF: the room is the file's third polyline; the drawing moves to its
  // corner.
  const QByteArray dxf = DataFile(QStringLiteral("rect_with_bulge_slot_holes_lwpoly_mm.dxf"));
  const QList<QList<QPointF>> drawn = DxfPolylines(dxf);
  ASSERT_EQ(drawn.size(), 3);
  const QPointF dxfCorner = QPolygonF(drawn[2]).boundingRect().topLeft();
  CadDrawing d = vls::files::ReadCadDrawing(dxf, [](int i) { return vls::drawing::PointLabel(i, false); });
  ASSERT_EQ(d.problem, CadDrawing::Problem::None);
  EXPECT_EQ(d.outline.holes, 2);
  const vls::files::OutlineTexts dxfTexts = vls::files::BuildOutlineTexts(d.shapes, d.outline);

  // The SVG: the frame is the room, solved from its sides and corners.
  namespace svg = vls::files::import;
  const std::optional<svg::SvgRoom> frame = svg::PrepareSvgContours(
      svg::ReadSvgDrawing(DataFile(QStringLiteral("svg/resvg_compact_arc_flags_relative.svg"))));
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->contours.size(), 2) << "the frame and its cut-out, drawn twice";
  const QString svgText = QString::fromLatin1(svg::SvgDrawingText(frame->contours));

  const struct {
    const char* file;
    QList<Built> built;
    QList<QList<QPointF>> holes;  // as drawn, in the built drawing's frame
  } files[] = {
      {"rect_with_bulge_slot_holes_lwpoly_mm.dxf",
       builds(dxfTexts.drawing, dxfTexts.coordinates),
       {Moved(drawn[0], -dxfCorner), Moved(drawn[1], -dxfCorner)}},
      {"svg/resvg_compact_arc_flags_relative.svg",
       builds(svgText, QString()),
       {Moved(SvgThreeQuarters(), QPointF(-1, 199) * kPxCm)}},
  };
  for (const auto& f : files)
    for (qsizetype b = 0; b < f.built.size(); ++b) {
      SCOPED_TRACE(std::string(f.file) + (b == 0 ? " (construction engine)" : " (order drawing build)"));
      const QList<QList<QPointF>>& rings = f.built[b].rings;
      ASSERT_EQ(rings.size(), f.holes.size() + 1);
      EXPECT_EQ(rings[0].size(), 4) << "the room's corners";
      EXPECT_NEAR(QPolygonF(rings[0]).boundingRect().left(), 0, 0.01);
      EXPECT_NEAR(QPolygonF(rings[0]).boundingRect().top(), 0, 0.01);
      for (qsizetype k = 0; k < f.holes.size(); ++k)
        EXPECT_LE(vls::test::RingsApart(rings[k + 1], f.holes[k]), 0.1) << "hole " << k + 1;
    }
}

}  // namespace
