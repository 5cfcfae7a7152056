// Speed of reading a large DXF drawing and joining its pieces into rings, as
// both CAD imports do before the preview shows, and the room each drawing
// gives (its corners and area, which must be the room drawn: a figure beside
// a wrong room says so, and the program ends with 1):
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
//   of 300,000 vertices; target under 2 s;
// - `dxf_300k_short_pieces`: a rectangle of 40 × 30 m drawn as 300,000 LINE
//   entities in a shuffled order and direction, 0.533 mm long on the long
//   walls and 0.4 mm on the short ones, below the joining tolerance (it was
//   refused as open chains); target under 5 s;
// - `dxf_240k_tolerance_pieces`: the same room of 60,000 pieces a wall,
//   0.67 and 0.5 mm long; target under 5 s;
// - `dxf_20k_line_curve`: a room of 4 × 3 m whose one wall is an arc drawn
//   as 20,000 LINE entities 0.16 mm long in a shuffled order, their ends a
//   hair apart: the crowded ends of a curve; target under 0.5 s;
// - `dxf_20k_crowded_ends`, `dxf_80k_crowded_ends`: a room of 4 × 3 m
//   with 20,000 and 80,000 lines up to 0.3 mm long crowded within 5 mm in
//   its middle, ends that almost meet by the thousand in one place; target
//   under 1 s (the time grows faster than the count: the joining of crowded
//   ends still compares them in pairs);
// - `dxf_300k_short_pieces_stop`: how long the reading of
//   `dxf_300k_short_pieces` takes to end after "Отмена" asked half-way;
//   target under 0.2 s.
//
// Each figure is the median of 3 runs.
//
// Usage: bench_cadimport [part of a figure's name: only those drawings]

#include "bench/support/figures.h"
#include "construct/drawing/pointlabels.h"
#include "files/cadimport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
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

struct Line {
  double x1, y1, x2, y2;
};

// The file of `lines` in a shuffled order, each drawn either way round.
QByteArray ShuffledText(std::vector<Line> lines, std::mt19937& random) {
  std::shuffle(lines.begin(), lines.end(), random);
  QByteArray out;
  out.reserve(qsizetype(lines.size()) * 100);
  for (const Line& l : lines) {
    if (random() % 2)
      AddLine(out, l.x1, l.y1, l.x2, l.y2);
    else
      AddLine(out, l.x2, l.y2, l.x1, l.y1);
  }
  return Wrap(out);
}

// Rooms of 4 lines on a grid, the lines of all rooms shuffled, each drawn in
// either direction, until the text holds `textLines` lines.
QByteArray ShuffledRooms(qsizetype textLines) {
  std::vector<Line> lines;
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
  return ShuffledText(std::move(lines), random);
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

// A rectangle of `w` × `h` cm drawn as `perWall` LINE entities a wall, in a
// shuffled order and each either way round, in millimetres.
QByteArray PiecedRectangle(double w, double h, int perWall) {
  std::vector<Line> lines;
  lines.reserve(size_t(perWall) * 4);
  const std::pair<double, double> corners[] = {{0, 0}, {0, h * 10}, {w * 10, h * 10}, {w * 10, 0}};
  for (int c = 0; c < 4; ++c) {
    const auto [x0, y0] = corners[c];
    const auto [x1, y1] = corners[(c + 1) % 4];
    for (int i = 0; i < perWall; ++i)
      lines.push_back({x0 + (x1 - x0) * i / perWall, y0 + (y1 - y0) * i / perWall, x0 + (x1 - x0) * (i + 1) / perWall,
                       y0 + (y1 - y0) * (i + 1) / perWall});
  }
  std::mt19937 random(150);
  return ShuffledText(std::move(lines), random);
}

// A room of 400 × 300 cm (in millimetres) whose wall x = 400 bulges out as
// an arc 50 cm deep drawn as `count` LINE entities, each its own way round
// and in a shuffled order, their ends a hair apart (up to 0.005 mm off the
// arc, as a CAD program's rounding leaves them): the crowded ends of a curve.
QByteArray CurvedRoom(int count) {
  std::vector<Line> lines{{0, 0, 0, 3000}, {0, 3000, 4000, 3000}, {4000, 0, 0, 0}};
  // The arc through (4000, 3000), (4500, 1500) and (4000, 0).
  const double depth = 500, half = 1500;
  const double radius = (half * half + depth * depth) / (2 * depth);
  const double cx = 4000 + depth - radius, cy = 1500;
  const double sweep = std::asin(half / radius);
  std::mt19937 random(20000);
  std::uniform_real_distribution<double> hair(-0.005, 0.005);
  auto at = [&](int i) {
    const double a = sweep - 2 * sweep * i / count;
    return std::pair{cx + radius * std::cos(a), cy + radius * std::sin(a)};
  };
  for (int i = 0; i < count; ++i) {
    const auto [x1, y1] = at(i);
    const auto [x2, y2] = at(i + 1);
    lines.push_back({x1 + hair(random), y1 + hair(random), x2 + hair(random), y2 + hair(random)});
  }
  return ShuffledText(std::move(lines), random);
}

// The area of CurvedRoom in m²: the rectangle and the circle's segment.
double CurvedRoomSquareMetres() {
  const double depth = 50, half = 150;
  const double radius = (half * half + depth * depth) / (2 * depth);
  const double sweep = std::asin(half / radius);
  return (400 * 300 + radius * radius * (2 * sweep - std::sin(2 * sweep)) / 2) / 1e4;
}

// A room of 400 × 300 cm (in millimetres) with `count` LINE entities up to
// 0.3 mm long crowded within 5 mm in its middle (a detail a converter drew
// as specks over and over): thousands of ends that almost meet in one place.
QByteArray CrowdedEnds(int count) {
  QByteArray out;
  AddLine(out, 0, 0, 0, 3000);
  AddLine(out, 0, 3000, 4000, 3000);
  AddLine(out, 4000, 3000, 4000, 0);
  AddLine(out, 4000, 0, 0, 0);
  std::mt19937 random(4242);
  std::uniform_real_distribution<double> place(-2.5, 2.5), step(-0.3, 0.3);
  for (int i = 0; i < count; ++i) {
    const double x = 2000 + place(random), y = 1500 + place(random);
    AddLine(out, x, y, x + step(random), y + step(random));
  }
  return Wrap(out);
}

vls::files::CadDrawing Read(const QByteArray& dxf, vls::files::CadProgress* progress = nullptr) {
  return vls::files::ReadCadDrawing(
      dxf, [](int i) { return vls::drawing::PointLabel(i, false); }, progress);
}

double Seconds(const QByteArray& dxf, vls::files::CadDrawing& last) {
  std::vector<double> runs;
  for (int r = 0; r < 3; ++r) {
    const auto start = std::chrono::steady_clock::now();
    last = Read(dxf);
    runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return vls::bench::Median(runs);
}

// Asks to stop at the first poll from half-way on, and keeps the time.
class StopHalfWay : public vls::files::CadProgress {
 public:
  bool Continue(double done) override {
    if (done < 0.5) return true;
    if (!asked) asked = std::chrono::steady_clock::now();
    return false;
  }
  std::optional<std::chrono::steady_clock::time_point> asked;
};

// The time from "Отмена" asked half-way to the end of the reading; -1 when
// the reading was not stopped.
double SecondsToStop(const QByteArray& dxf) {
  std::vector<double> runs;
  for (int r = 0; r < 3; ++r) {
    StopHalfWay stop;
    const vls::files::CadDrawing d = Read(dxf, &stop);
    const auto end = std::chrono::steady_clock::now();
    if (d.problem != vls::files::CadDrawing::Problem::Cancelled || !stop.asked) return -1;
    runs.push_back(std::chrono::duration<double>(end - *stop.asked).count());
  }
  return vls::bench::Median(runs);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray shortPieces = PiecedRectangle(4000, 3000, 75000);
  // The room each drawing must give: its corners (-1: not counted, a circle
  // of chords) and its area.
  const struct {
    const char* name;
    QByteArray dxf;
    int corners;
    double squareMetres;
  } drawings[] = {
      {"dxf_20k_line_curve", CurvedRoom(20000), -1, CurvedRoomSquareMetres()},
      {"dxf_20k_crowded_ends", CrowdedEnds(20000), 4, 12},
      {"dxf_80k_crowded_ends", CrowdedEnds(80000), 4, 12},
      {"dxf_300k_lines", ShuffledRooms(300000), 4, 360 * 290 / 1e4},
      {"dxf_one_ring", OneRing(50000), -1, 3.141592653589793 * 1e4 * 1e4 / 1e4},
      {"dxf_300k_entities", ShuffledRooms(300000 * 16), 4, 360 * 290 / 1e4},
      {"dxf_300k_segment_rectangle", SegmentedRectangle(300000, false), 4, 600},
      {"dxf_300k_vertex_rectangle", SegmentedRectangle(300000, true), 4, 600},
      {"dxf_300k_short_pieces", shortPieces, 4, 1200},
      {"dxf_240k_tolerance_pieces", PiecedRectangle(4000, 3000, 60000), 4, 1200},
  };
  bool rooms = true;
  const std::string only = argc > 1 ? argv[1] : "";
  for (const auto& d : drawings) {
    if (std::string(d.name).find(only) == std::string::npos) continue;
    vls::files::CadDrawing last;
    const double s = Seconds(d.dxf, last);
    const int corners = last.outline.pointCount;
    const double area = last.outline.mainArea / 1e4;
    const bool right = last.problem == vls::files::CadDrawing::Problem::None &&
                       (d.corners < 0 || corners == d.corners) &&
                       std::fabs(area - d.squareMetres) <= 0.002 * d.squareMetres;
    rooms = rooms && right;
    std::string note = std::to_string(d.dxf.count('\n')) + " text lines, room of " + std::to_string(corners) +
                       " corners and " + QString::number(area, 'f', 2).toStdString() + " m²";
    if (!right)
      note += ", NOT THE ROOM DRAWN (problem " + std::to_string(int(last.problem)) + ", open chains " +
              std::to_string(last.outline.openChains) + ")";
    vls::bench::PrintFigure(d.name, s, "s", 3, note);
  }
  if (!only.empty()) return rooms ? 0 : 1;
  const double stop = SecondsToStop(shortPieces);
  vls::bench::PrintFigure("dxf_300k_short_pieces_stop", stop, "s", 3, stop < 0 ? "NOT STOPPED" : "");
  return rooms && stop >= 0 ? 0 : 1;
}
