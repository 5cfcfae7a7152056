// Drawings written by CAD and vector programs (copies in tests/data/files,
// each with its source and licence): the rooms they come in as, or the
// reason they are refused.

#include "construct/drawing/pointlabels.h"
#include "construct/vlsconstructunit.h"
#include "files/cadimport.h"
#include "files/import/svgimport.h"
#include "files/import/svgreader.h"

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

double Area(const QList<QPointF>& ring) {
  double sum = 0;
  for (qsizetype i = 0; i < ring.size(); ++i) {
    const QPointF& a = ring[i];
    const QPointF& b = ring[(i + 1) % ring.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(sum) / 2;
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
  static const char* problems[] = {"",          "binary",  "decimal comma",     "too large",
                                   "cancelled", "nothing", "no closed contour", "too small"};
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
      // The image frame is the largest outline, the two shapes inside it
      // its cut-outs.
      {"svg/resvg_compact_arc_flags_relative.svg",
       "linebender/resvg, crates/resvg/tests (path arcs)",
       "MIT or Apache-2.0",
       "",
       198 * kPxCm,
       198 * kPxCm,
       198 * 198 * kPxCm * kPxCm,
       {0.75 * std::numbers::pi * 625 * kPxCm * kPxCm, 0.75 * std::numbers::pi * 625 * kPxCm * kPxCm},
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
    EXPECT_NEAR(Area(r.rings[0]), f.area, 0.005 * f.area);
    if (f.corners >= 0) EXPECT_EQ(r.rings[0].size(), f.corners);
    EXPECT_EQ(r.leftOut, f.leftOut);
    for (qsizetype k = 0; k < f.holeAreas.size(); ++k)
      EXPECT_NEAR(Area(r.rings[k + 1]), f.holeAreas[k], 0.005 * f.holeAreas[k]) << "hole " << k + 1;
  }
}

// The drawing model keeps no side of 1 cm or less. The wider slot is thinned
// for it, keeping its area and rounded ends, and the construction builds it
// inside the room; the narrow curved one could only be thinned by losing
// its shape, so it is stored as it is, with its true area, and the
// construction, which drops its short sides, leaves it out.
TEST(DrawingFilesOfOtherPrograms, SlotHolesAreStoredWholeAndBuiltWhereTheModelHoldsThem) {
  CadDrawing d = vls::files::ReadCadDrawing(DataFile(QStringLiteral("rect_with_bulge_slot_holes_lwpoly_mm.dxf")),
                                            [](int i) { return vls::drawing::PointLabel(i, false); });
  ASSERT_EQ(d.problem, CadDrawing::Problem::None);
  const vls::files::OutlineTexts texts = vls::files::BuildOutlineTexts(d.shapes, d.outline);
  const double slotAreas[] = {11.4156, 4.3522};
  for (int k = 0; k < 2; ++k) {
    // The record "FormN(15,2,n,0,n,across,along,...)".
    const QString head = QStringLiteral("Form%1(").arg(k + 1);
    const QStringList values =
        texts.drawing.mid(texts.drawing.indexOf(head) + head.size()).section(')', 0, 0).split(',');
    QList<QPointF> stored;
    for (qsizetype i = 5; i + 1 < values.size(); i += 2)
      stored << QPointF(values[i].toDouble(), values[i + 1].toDouble());
    EXPECT_NEAR(Area(stored), slotAreas[k], 0.01 * slotAreas[k]) << "slot " << k + 1;
  }
  CVLSConstruct engine;
  ASSERT_TRUE(engine.BuildDrawing(texts.drawing, QString(), QString(), 0, true)) << texts.drawing.toStdString();
  ASSERT_EQ(engine.ContourX.size(), 2u) << texts.drawing.toStdString();
  const auto ring = [&](size_t c) {
    QList<QPointF> out;
    for (size_t i = 0; i < engine.ContourX[c].size(); ++i) out << QPointF(engine.ContourX[c][i], engine.ContourY[c][i]);
    return out;
  };
  EXPECT_NEAR(Area(ring(0)), 1071.4757, 0.005 * 1071.4757);
  const QPolygonF room(ring(0));
  EXPECT_NEAR(Area(ring(1)), slotAreas[0], 0.01 * slotAreas[0]);
  EXPECT_GE(ring(1).size(), 6) << "the slot keeps its rounded ends";
  for (const QPointF& p : ring(1)) EXPECT_TRUE(room.containsPoint(p, Qt::OddEvenFill));
}

}  // namespace
