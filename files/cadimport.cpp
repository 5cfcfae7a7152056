#include "files/cadimport.h"

#include "geometry/arcshape.h"
#include "geometry/contour.h"
#include "geometry/lineshape.h"
#include "geometry/spline.h"
#include "geometry/splineshape.h"
#include "platform/database.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vls::files {
namespace {

constexpr double kPi = std::numbers::pi;
// A circle gets one point per 4 cm of radius; a radius of kilometres would ask
// for millions, so the ring stops at this many.
constexpr int kMaxCirclePoints = 10000;
// A spline through its fit points gets three curve points per fit point; the
// fit points beyond this many are not read.
constexpr int kMaxFitPoints = 2000;

bool Finite(std::initializer_list<double> values)
{
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

int Clamp(double count, int low, int high)
{
  const double t = std::trunc(count);
  if (!(t >= low)) return low;
  if (t > high) return high;
  return int(t);
}

void AddArcPiece(CadShapes& shapes, int n, double x1, double y1, double xm, double ym, double x2, double y2)
{
  auto arc = std::make_unique<CArcShape>(n, x1, y1, xm, ym, x2, y2);
  arc->RebuildArcPoints();
  shapes.segments.push_back(std::move(arc));
}

struct Pair {
  int code;
  QByteArray value;
};

double Number(const QByteArray& text)
{
  return vls::NumberTextOr(QString::fromLatin1(text), std::numeric_limits<double>::quiet_NaN());
}

void AddEntity(CadShapes& shapes, const QByteArray& type, const QList<Pair>& pairs, double unit)
{
  for (const Pair& p : pairs)
    if (p.code == 67 && p.value.trimmed().toInt() == 1) return;  // paper space
  auto first = [&](int code) {
    for (const Pair& p : pairs)
      if (p.code == code) return Number(p.value);
    return std::numeric_limits<double>::quiet_NaN();
  };
  // A length of the drawing in centimetres.
  auto length = [&](int code) { return first(code) * unit; };
  constexpr double degree = kPi / 180;
  if (type == "LINE") {
    const double x1 = length(10), y1 = length(20), x2 = length(11), y2 = length(21);
    if (Finite({x1, y1, x2, y2})) AddCadLine(shapes, x1, y1, x2, y2);
  } else if (type == "ARC") {
    const double cx = length(10), cy = length(20), r = length(40), a0 = first(50), a1 = first(51);
    // Degrees in the file; the arc's angles run from 0 to a whole turn.
    auto angle = [degree](double d) {
      const double r = std::fmod(d, 360.0);
      return (r < 0 ? r + 360.0 : r) * degree;
    };
    if (Finite({cx, cy, r, a0, a1})) AddCadArc(shapes, cx, cy, r, angle(a0), angle(a1));
  } else if (type == "CIRCLE") {
    const double cx = length(10), cy = length(20), r = length(40);
    if (Finite({cx, cy, r})) AddCadCircle(shapes, cx, cy, r);
  } else if (type == "LWPOLYLINE") {
    QList<QPointF> vertices;
    QList<double> bulges;
    for (const Pair& p : pairs) {
      const double v = Number(p.value);
      if (p.code == 10) {
        vertices.append(QPointF(v * unit, 0));
        bulges.append(0);
      } else if (p.code == 20 && !vertices.isEmpty()) {
        vertices.last().setY(v * unit);
      } else if (p.code == 42 && !bulges.isEmpty()) {
        bulges.last() = v;
      } else {
        continue;
      }
      if (!std::isfinite(v)) return;
    }
    if (!vertices.isEmpty()) AddCadPolyline(shapes, vertices, bulges);
  } else if (type == "SPLINE") {
    std::vector<double> control, knots;
    QList<QPointF> fit;
    for (const Pair& p : pairs) {
      const double v = Number(p.value);
      if (p.code != 10 && p.code != 20 && p.code != 30 && p.code != 40 && p.code != 11 && p.code != 21) continue;
      if (!std::isfinite(v)) return;
      if (p.code == 40) {
        knots.push_back(v);
      } else if (p.code == 10) {
        control.insert(control.end(), {v * unit, 0, 0});
      } else if (p.code == 11) {
        if (fit.size() < kMaxFitPoints) fit.append(QPointF(v * unit, 0));
      } else if (p.code == 21) {
        if (!fit.isEmpty() && fit.size() <= kMaxFitPoints) fit.last().setY(v * unit);
      } else if (!control.empty()) {
        control[control.size() - (p.code == 20 ? 2 : 1)] = v * unit;
      }
    }
    // A spline drawn through fit points that closes on itself is the ring
    // through them; any other spline is evaluated from its control points.
    if (!AddCadFitSpline(shapes, fit)) AddCadSpline(shapes, control, knots);
  }
}

}  // namespace

void AddCadLine(CadShapes& shapes, double x1, double y1, double x2, double y2)
{
  shapes.segments.push_back(std::make_unique<CLineShape>(x1, y1, x2, y2));
}

void AddCadArc(CadShapes& shapes, double cx, double cy, double radius, double startAngle, double endAngle)
{
  double phi = (startAngle + endAngle) / 2;
  if (startAngle > endAngle) phi += kPi;
  const int n = Clamp(0.1 * radius, 10, 36);
  AddArcPiece(shapes, n, cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle),
              cx + radius * std::cos(phi), cy + radius * std::sin(phi), cx + radius * std::cos(endAngle),
              cy + radius * std::sin(endAngle));
}

void AddCadCircle(CadShapes& shapes, double cx, double cy, double radius)
{
  const int n = Clamp(0.25 * radius, 12, kMaxCirclePoints);
  auto ring = std::make_unique<CContour>();
  for (int k = 0; k < n; ++k) {
    const double a = 2 * kPi * k / n;
    ring->AddPoint(QString(), cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  shapes.contours.push_back(std::move(ring));
}

void AddCadPolyline(CadShapes& shapes, const QList<QPointF>& vertices, const QList<double>& bulges)
{
  auto ring = std::make_unique<CContour>();
  // The ring's point of each vertex; -1 for a vertex dropped as a near-duplicate.
  QList<int> pointOf(vertices.size(), -1);
  for (qsizetype k = 0; k < vertices.size(); ++k) {
    const QPointF v = vertices[k];
    if (!ring->Points.isEmpty()) {
      const pointdata& last = ring->Points.last();
      const pointdata& first = ring->Points.first();
      const double dLast = std::pow(v.x() - last.x, 2) + std::pow(v.y() - last.y, 2);
      const double dFirst = std::pow(v.x() - first.x, 2) + std::pow(v.y() - first.y, 2);
      if (!(dLast > 1 && dFirst > 1)) continue;
    }
    pointOf[k] = int(ring->Points.size());
    ring->AddPoint(QString(), v.x(), v.y());
  }
  const QList<pointdata> points = ring->Points;
  shapes.contours.push_back(std::move(ring));

  // A bulge bends the side that starts at its own vertex; a dropped vertex
  // takes its bulge with it.
  const qsizetype count = points.size();
  for (qsizetype k = 0; k < vertices.size() && k < bulges.size(); ++k) {
    const double b = bulges[k];
    const int i = pointOf[k];
    if (b == 0 || i < 0 || count < 2) continue;
    const pointdata& p1 = points[i];
    const pointdata& p2 = points[i + 1 < count ? i + 1 : 0];
    const double c = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (c == 0) continue;
    const double s = b * c / 2;
    const double r = (c * c / 4 + s * s) / (2 * s);
    const double theta = std::atan2(p2.y - p1.y, p2.x - p1.x);
    const double mx = (p1.x + p2.x) / 2 + s * std::cos(theta - kPi / 2);
    const double my = (p1.y + p2.y) / 2 + s * std::sin(theta - kPi / 2);
    if (!Finite({r, mx, my})) continue;
    AddArcPiece(shapes, Clamp(0.25 * std::fabs(r), 6, 24), p1.x, p1.y, mx, my, p2.x, p2.y);
  }
}

void AddCadSpline(CadShapes& shapes, const std::vector<double>& controlXyz, const std::vector<double>& knots)
{
  if (controlXyz.size() < 2) return;
  const int m = int(controlXyz.size() / 3);
  const int k = int(knots.size());
  if (m < 1 || k < 1) return;
  BSpline spline(3, m, k);
  double greatest = 0, lastKnot = 0;
  for (int i = 0; i < k && i < m + 4; ++i) {
    spline.SetKnot(i, knots[i]);
    greatest = std::max(greatest, knots[i]);
    lastKnot = knots[i];
  }
  for (int i = 0; i < m; ++i) spline.SetControlPoint(i, controlXyz[3 * i], controlXyz[3 * i + 1], 0);

  const double step = 0.005 * greatest;
  if (!(step > 0)) return;
  double px = 0, py = 0;
  spline.Evaluate(0, px, py);
  double length = 0;
  for (double t = 0; t <= greatest; t += step) {
    double x = 0, y = 0;
    spline.Evaluate(t, x, y);
    length += std::hypot(x - px, y - py);
    px = x;
    py = y;
  }
  if (!(length > 10)) return;
  double n = std::ceil(length * 0.2);
  n = std::max(n, double(m));
  n = std::min(n, 200.0);
  n = std::max(n, 10.0);
  const double step2 = greatest / n;
  auto ring = std::make_unique<CContour>();
  for (double t = 0; t <= lastKnot; t += step2) {
    double x = 0, y = 0;
    spline.Evaluate(t, x, y);
    ring->AddPoint(QString(), x, y);
  }
  shapes.contours.push_back(std::move(ring));
}

bool AddCadFitSpline(CadShapes& shapes, const QList<QPointF>& fit)
{
  if (fit.size() < 2) return false;
  if (!SamePoint(fit.first().x(), fit.first().y(), fit.last().x(), fit.last().y())) return false;
  CSplineShape spline;
  spline.Points.resize(3 * fit.size());
  for (const QPointF& p : fit) spline.AddControlPoint(p.x(), p.y());
  spline.Rebuild();
  if (!spline.Built) return false;
  auto ring = std::make_unique<CContour>();
  for (const pointdata& p : spline.Points) {
    if (!Finite({p.x, p.y})) continue;
    if (!ring->Points.isEmpty()) {
      const pointdata& last = ring->Points.last();
      const pointdata& first = ring->Points.first();
      const double dLast = std::pow(p.x - last.x, 2) + std::pow(p.y - last.y, 2);
      const double dFirst = std::pow(p.x - first.x, 2) + std::pow(p.y - first.y, 2);
      if (!(dLast > 1 && dFirst > 1)) continue;
    }
    ring->AddPoint(QString(), p.x, p.y);
  }
  shapes.contours.push_back(std::move(ring));
  return true;
}

double DxfUnitInCentimetres(int insunits)
{
  switch (insunits) {
    case 1: return 2.54;          // inches
    case 2: return 30.48;         // feet
    case 3: return 160934.4;      // miles
    case 4: return 0.1;           // millimetres
    case 6: return 100;           // metres
    case 7: return 100000;        // kilometres
    case 8: return 2.54e-6;       // microinches
    case 9: return 2.54e-3;       // mils
    case 10: return 91.44;        // yards
    case 11: return 1e-8;         // angstroms
    case 12: return 1e-7;         // nanometres
    case 13: return 1e-4;         // microns
    case 14: return 10;           // decimetres
    case 15: return 1000;         // decametres
    case 16: return 10000;        // hectometres
    default: return 1;            // centimetres, unitless and the rest: as they stand
  }
}

bool IsBinaryDxf(QByteArrayView bytes) { return bytes.startsWith("AutoCAD Binary DXF"); }

CadShapes ReadDxfDrawing(QByteArrayView bytes)
{
  if (IsBinaryDxf(bytes)) return {};
  // Group code and value lines in turn.
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\n') continue;
    QByteArray line(bytes.data() + start, i - start);
    if (line.endsWith('\r')) line.chop(1);
    lines.append(line);
    start = i + 1;
  }
  QList<Pair> pairs;
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    bool ok = false;
    const int code = lines[i].trimmed().toInt(&ok);
    if (!ok) break;
    pairs.append({code, lines[i + 1].trimmed()});
  }

  // The drawing's unit from the header; without one a unit is a centimetre.
  double unit = 1;
  for (qsizetype i = 0; i + 1 < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    if (p.code == 0 && p.value == "ENDSEC") break;
    if (p.code == 9 && p.value == "$INSUNITS" && pairs[i + 1].code == 70) {
      unit = DxfUnitInCentimetres(pairs[i + 1].value.toInt());
      break;
    }
  }

  CadShapes shapes;
  bool inEntities = false;
  for (qsizetype i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    if (p.code != 0) continue;
    if (!inEntities) {
      if (p.value == "SECTION" && i + 1 < pairs.size() && pairs[i + 1].code == 2 &&
          pairs[i + 1].value == "ENTITIES")
        inEntities = true;
      continue;
    }
    if (p.value == "ENDSEC") {
      inEntities = false;
      continue;
    }
    qsizetype j = i + 1;
    while (j < pairs.size() && pairs[j].code != 0) ++j;
    AddEntity(shapes, p.value, pairs.mid(i + 1, j - i - 1), unit);
    i = j - 1;
  }
  return shapes;
}

bool WriteImportedDrawing(Database& db, int orderId, const OutlineTexts& texts)
{
  if (texts.drawing.isEmpty()) return false;
  db.exec(QStringLiteral("update zakaz set canupdate=1, dkoord=?, steps=31, bform=? where id_zakaz=?"),
          {texts.coordinates, texts.drawing, orderId});
  return true;
}

}  // namespace vls::files
