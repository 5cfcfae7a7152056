// Speed of reading a large DXF drawing and joining its pieces into rings, as
// both CAD imports do before the preview shows:
//
// - `dxf_300k_lines`: a DXF of 300,000 text lines (some 14,000 LINE entities
//   that close 3,500 rooms, each drawn with its lines in a shuffled order and
//   direction); target under 1 s;
// - `dxf_one_ring`: one outline of 50,000 lines, drawn from both ends
//   towards the middle, so that the chain grows at both of its ends;
//   target under 1 s;
// - `dxf_300k_entities`: 300,000 LINE entities (4.8 million text lines);
//   target under 10 s;
// - `dxf_300k_segment_rectangle`: one rectangle of 30 × 20 m drawn as
//   300,000 LINE segments head to tail, its walls straight runs of
//   75,000 points each to merge; target under 5 s (it used to take minutes);
// - `dxf_300k_vertex_rectangle`: the same rectangle as one closed LWPOLYLINE
//   of 300,000 vertices; target under 2 s.
//
// Each figure is the median of 3 runs.
//
// Usage: bench_cadimport

#include "bench/support/figures.h"
#include "construct/drawing/pointlabels.h"
#include "files/cadimport.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

void AddLine(QByteArray& out, double x1, double y1, double x2, double y2) {
  out += "  0\nLINE\n  8\n0\n 10\n" + QByteArray::number(x1, 'f', 4) + "\n 20\n" + QByteArray::number(y1, 'f', 4) +
         "\n 30\n0.0\n 11\n" + QByteArray::number(x2, 'f', 4) + "\n 21\n" + QByteArray::number(y2, 'f', 4) +
         "\n 31\n0.0\n";
}

QByteArray Wrap(const QByteArray& entities) {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n4\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities +
         "  0\nENDSEC\n  0\nEOF\n";
}

// Rooms of 4 lines on a grid, the lines of all rooms shuffled, each drawn in
// either direction, until the text holds `textLines` lines.
QByteArray ShuffledRooms(qsizetype textLines) {
  struct L {
    double x1, y1, x2, y2;
  };
  std::vector<L> lines;
  const qsizetype perLine = 16;  // text lines of one LINE entity
  const qsizetype rooms = textLines / perLine / 4;
  for (qsizetype k = 0; k < rooms; ++k) {
    const double x = 5000.0 * double(k % 60), y = 4000.0 * double(k / 60);
    const double w = 3000 + double(k % 7) * 100, h = 2500 + double(k % 5) * 100;
    lines.push_back({x, y, x + w, y});
    lines.push_back({x + w, y, x + w, y + h});
    lines.push_back({x + w, y + h, x, y + h});
    lines.push_back({x, y + h, x, y});
  }
  std::mt19937 random(77);
  std::shuffle(lines.begin(), lines.end(), random);
  QByteArray out;
  out.reserve(textLines * 10);
  for (const L& l : lines) {
    if (random() % 2)
      AddLine(out, l.x1, l.y1, l.x2, l.y2);
    else
      AddLine(out, l.x2, l.y2, l.x1, l.y1);
  }
  return Wrap(out);
}

// One ring of `count` lines round a circle, written from both ends inwards.
QByteArray OneRing(int count) {
  QByteArray out;
  auto point = [count](int i) {
    const double a = 2 * 3.141592653589793 * i / count;
    return std::pair{100000 * std::cos(a), 100000 * std::sin(a)};
  };
  for (int k = 0; k < count / 2; ++k)
    for (int i : {k, count - 1 - k}) {
      const auto [x1, y1] = point(i);
      const auto [x2, y2] = point((i + 1) % count);
      AddLine(out, x1, y1, x2, y2);
    }
  return Wrap(out);
}

// A rectangle of 30 × 20 m in millimetres drawn as `segments` pieces, a
// quarter on each wall: as LINE entities head to tail, or as the vertices of
// one closed LWPOLYLINE.
QByteArray SegmentedRectangle(int segments, bool polyline) {
  const double w = 30000, h = 20000;
  const int perWall = segments / 4;
  std::vector<std::pair<double, double>> points;
  points.reserve(size_t(segments));
  const std::pair<double, double> corners[] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
  for (int c = 0; c < 4; ++c) {
    const auto [x0, y0] = corners[c];
    const auto [x1, y1] = corners[(c + 1) % 4];
    for (int i = 0; i < perWall; ++i) points.emplace_back(x0 + (x1 - x0) * i / perWall, y0 + (y1 - y0) * i / perWall);
  }
  QByteArray out;
  if (polyline) {
    out += "  0\nLWPOLYLINE\n  8\n0\n100\nAcDbPolyline\n 90\n" + QByteArray::number(qsizetype(points.size())) +
           "\n 70\n1\n";
    for (const auto& [x, y] : points)
      out += " 10\n" + QByteArray::number(x, 'f', 4) + "\n 20\n" + QByteArray::number(y, 'f', 4) + "\n";
  } else {
    for (size_t i = 0; i < points.size(); ++i) {
      const auto [x1, y1] = points[i];
      const auto [x2, y2] = points[(i + 1) % points.size()];
      AddLine(out, x1, y1, x2, y2);
    }
  }
  return Wrap(out);
}

double Seconds(const QByteArray& dxf, size_t& rings) {
  std::vector<double> runs;
  for (int r = 0; r < 3; ++r) {
    const auto start = std::chrono::steady_clock::now();
    const vls::files::CadDrawing d =
        vls::files::ReadCadDrawing(dxf, [](int i) { return vls::drawing::PointLabel(i, false); });
    runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    rings = d.shapes.contours.size();
  }
  return vls::bench::Median(runs);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const struct {
    const char* name;
    QByteArray dxf;
  } drawings[] = {
      {"dxf_300k_lines", ShuffledRooms(300000)},
      {"dxf_one_ring", OneRing(50000)},
      {"dxf_300k_entities", ShuffledRooms(300000 * 16)},
      {"dxf_300k_segment_rectangle", SegmentedRectangle(300000, false)},
      {"dxf_300k_vertex_rectangle", SegmentedRectangle(300000, true)},
  };
  for (const auto& d : drawings) {
    size_t rings = 0;
    const double s = Seconds(d.dxf, rings);
    const std::string note = std::to_string(d.dxf.count('\n')) + " text lines, " + std::to_string(rings) + " rings";
    vls::bench::PrintFigure(d.name, s, "s", 3, note);
  }
  return 0;
}
