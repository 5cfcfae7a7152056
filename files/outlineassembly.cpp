#include "files/outlineassembly.h"

#include "geometry/arcshape.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"

#include <algorithm>
#include <cmath>

namespace vls::files {
namespace {

bool Same(const pointdata& a, const pointdata& b) { return SamePoint(a.x, a.y, b.x, b.y); }

// Offers a line to a contour: a side already there changes nothing; a line
// starting at a point of the contour adds its end.
void OfferLine(const CLineShape& line, CShape& contour)
{
  const pointdata& s = line.Points[0];
  const pointdata& e = line.Points[1];
  const qsizetype n = contour.Points.size();
  for (qsizetype i = 0; i < n; ++i) {
    const pointdata& p = contour.Points[i];
    const pointdata& q = contour.Points[(i + 1) % n];
    if ((Same(p, s) && Same(q, e)) || (Same(p, e) && Same(q, s))) return;
  }
  for (const pointdata& p : contour.Points)
    if (Same(p, s)) {
      contour.AddPoint(QString(), e.x, e.y);
      return;
    }
}

struct ArcMatch {
  CShape* contour = nullptr;
  qsizetype side = -1;
  bool forward = true;
};

// Lays an arc over the side it matches: the side's two ends give way to the
// arc's points (reversed for a backward match).
void OfferArc(const CArcShape& arc, ShapeOwner& contours)
{
  if (arc.BasePoints.size() < 3 || arc.Points.isEmpty()) return;
  const pointdata& start = arc.BasePoints[0];
  const pointdata& end = arc.BasePoints[2];
  ArcMatch match;
  for (const auto& c : contours) {
    const qsizetype n = c->Points.size();
    for (qsizetype i = 0; i < n; ++i) {
      const pointdata& p = c->Points[i];
      const pointdata& q = c->Points[(i + 1) % n];
      const bool forward = Same(p, start) && Same(q, end);
      const bool backward = Same(p, end) && Same(q, start);
      if (forward || backward) {
        match = {c.get(), i, forward};
        break;
      }
    }
  }
  if (!match.contour) return;
  QList<pointdata> arcPoints;
  for (const pointdata& p : arc.Points) arcPoints.append({QString(), p.x, p.y});
  if (!match.forward) std::reverse(arcPoints.begin(), arcPoints.end());
  const QList<pointdata>& old = match.contour->Points;
  const qsizetype n = old.size();
  const qsizetype i = match.side;
  QList<pointdata> rebuilt;
  if (i == n - 1) {
    // The closing side: the arc ends on the first point, which stays first.
    rebuilt = old.mid(0, n - 1);
    arcPoints.removeLast();
    rebuilt += arcPoints;
  } else {
    rebuilt = old.mid(0, i);
    rebuilt += arcPoints;
    rebuilt += old.mid(i + 2);
  }
  for (pointdata& p : rebuilt) p.name.clear();
  match.contour->Points = rebuilt;
}

}  // namespace

bool SamePoint(double x1, double y1, double x2, double y2)
{
  auto grid = [](double v) { return std::trunc(v * 100); };
  return grid(x1) == grid(x2) && grid(y1) == grid(y2);
}

std::optional<AssembledOutline> AssembleOutline(CadShapes& shapes, const std::function<QString(int)>& label)
{
  // Seeding: pieces without a ring start one from the first piece, unless
  // the drawing is one line and nothing else.
  const CShape* seed = nullptr;
  if (shapes.contours.empty() && !shapes.segments.empty()) {
    CShape* first = shapes.segments.front().get();
    const bool singleLine = shapes.segments.size() == 1 && dynamic_cast<CLineShape*>(first);
    if (!singleLine) {
      auto contour = std::make_unique<CContour>();
      for (const pointdata& p : first->Points) contour->AddPoint(QString(), p.x, p.y);
      shapes.contours.push_back(std::move(contour));
      seed = first;
    }
  }
  if (shapes.contours.empty()) return std::nullopt;

  for (const auto& segment : shapes.segments) {
    if (const auto* line = dynamic_cast<const CLineShape*>(segment.get())) {
      if (line->Points.size() < 2) continue;
      for (const auto& c : shapes.contours) OfferLine(*line, *c);
    } else if (const auto* arc = dynamic_cast<const CArcShape*>(segment.get())) {
      // An arc that seeded the ring already is the ring: laid again over the
      // ring's closing chord it would run out along itself and back.
      if (arc == seed) continue;
      OfferArc(*arc, shapes.contours);
    }
  }

  AssembledOutline result;
  double best = 0.0;
  for (size_t i = 0; i < shapes.contours.size(); ++i) {
    const double area = shapes.contours[i]->GetArea();
    if (area > best) {
      best = area;
      result.mainContour = int(i);
    }
  }

  // The bounds start from the first point, so that a drawing far from the
  // origin is measured as well as one near it.
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool anyPoint = false;
  for (const auto& c : shapes.contours)
    for (const pointdata& p : c->Points) {
      if (!anyPoint) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        anyPoint = true;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  int k = 0;
  for (const auto& c : shapes.contours)
    for (pointdata& p : c->Points) {
      p.x -= minX;
      p.y -= minY;
      p.name = label(k++);
    }
  result.width = maxX - minX;
  result.length = maxY - minY;
  if (result.width == 0) result.width = 1;
  if (result.length == 0) result.length = 1;
  result.pointCount = k;
  return result;
}

OutlineTexts BuildOutlineTexts(CadShapes& shapes, const AssembledOutline& outline)
{
  OutlineTexts texts;
  if (shapes.contours.size() == 1) {
    auto* only = dynamic_cast<CContour*>(shapes.contours[0].get());
    if (!only) return texts;
    texts.drawing = only->MeasureText();
    texts.coordinates = only->CoordinatesText();
    return texts;
  }
  // Several rings without one that has an area give no room outline:
  // nothing to write.
  if (outline.mainContour < 0 || outline.mainContour >= int(shapes.contours.size())) return texts;
  auto* main = dynamic_cast<CContour*>(shapes.contours[outline.mainContour].get());
  if (!main || main->Points.isEmpty()) return texts;
  // The coordinate text moves the room to its own corner; the other rings
  // move with it so that their records keep their place in the room.
  double minX = main->Points[0].x, minY = main->Points[0].y;
  for (const pointdata& p : main->Points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  texts.drawing = main->MeasureText();
  texts.coordinates = main->CoordinatesText();
  const double x0 = main->Points[0].x, y0 = main->Points[0].y;
  double alpha = 0;
  if (main->Points.size() > 1) {
    const double x1 = main->Points[1].x, y1 = main->Points[1].y;
    if (x1 != x0 || y1 != y0) alpha = std::atan2(y1 - y0, x1 - x0);
    if (!std::isfinite(alpha)) alpha = 0;
  }
  int number = 0;
  for (size_t i = 0; i < shapes.contours.size(); ++i) {
    if (int(i) == outline.mainContour) continue;
    ++number;
    auto* other = dynamic_cast<CContour*>(shapes.contours[i].get());
    if (!other) continue;
    for (pointdata& p : other->Points) {
      p.x -= minX;
      p.y -= minY;
    }
    texts.drawing += other->FormRecordText(number, x0, y0, alpha);
  }
  return texts;
}

}  // namespace vls::files
