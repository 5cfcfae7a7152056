#include "print/labelplacement.h"

#include <cmath>
#include <numbers>

namespace vls::print {

namespace {

struct Offset {
  double fx, fy;
};
constexpr Offset LabelOffsets[] = {{-1.2, -0.1}, {-1.2, -0.9}, {0.2, -0.9}, {0.2, -0.1},
                                   {-1.2, 0.1},  {-1.2, -1.1}, {0.2, -1.1}, {0.2, 0.1}};
constexpr Offset PointLabelOffsets[] = {{-1, 0}, {-1, -1}, {0, 0}, {0, -1}, {-1, -0.5}, {0, -0.5}};

int Up(double v) { return int(std::ceil(v)); }

}  // namespace

LabelPlaces::Region LabelPlaces::MakeRegion(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  QPolygon polygon;
  polygon << QPoint(x0, y0) << QPoint(x1, y1) << QPoint(x2, y2) << QPoint(x3, y3);
  Region r;
  r.area = QRegion(polygon, Qt::WindingFill);
  r.bounds = r.area.boundingRect();
  return r;
}

void LabelPlaces::Clear() {
  m_labels.clear();
  m_points.clear();
}

void LabelPlaces::AddLabelRegion(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  m_labels.push_back(MakeRegion(x0, y0, x1, y1, x2, y2, x3, y3));
}

void LabelPlaces::AddPointLabelRegion(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  m_points.push_back(MakeRegion(x0, y0, x1, y1, x2, y2, x3, y3));
}

void LabelPlaces::AddSegmentRegion(int x1, int y1, int x2, int y2) {
  const double e = (x1 == x2 && y1 == y2) ? std::numbers::pi / 2 : std::atan2(double(y2 - y1), double(x2 - x1));
  const int ax = Up(std::cos(e - std::numbers::pi / 2)), ay = Up(std::sin(e - std::numbers::pi / 2));
  const int bx = Up(3 * std::cos(e + std::numbers::pi / 2)), by = Up(3 * std::sin(e + std::numbers::pi / 2));
  AddLabelRegion(x1 + ax, y1 + ay, x1 + bx, y1 + by, x2 + bx, y2 + by, x2 + ax, y2 + ay);
}

bool LabelPlaces::Taken(const std::vector<Region>& list, int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return false;
  const QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  for (const Region& r : list)
    if (r.bounds.intersects(rect) && r.area.intersects(rect)) return true;
  return false;
}

bool LabelPlaces::IsLabelPlaceTaken(int left, int top, int right, int bottom) const {
  return Taken(m_labels, left, top, right, bottom);
}

bool LabelPlaces::IsPointLabelPlaceTaken(int left, int top, int right, int bottom) const {
  return Taken(m_points, left, top, right, bottom);
}

bool LabelPlaces::FindFreeLabelPlace(int& x, int& y, int w, int h, double angle) {
  const double q = std::sqrt(double(w * w) * 0.25 + double(h * h) * 0.25);
  double r = 1.1 * q;
  double a = angle - std::numbers::pi / 2;
  auto take = [&](int bx, int by) {
    AddLabelRegion(bx, by, bx, by + h, bx + w, by + h, bx + w, by);
    x = bx;
    y = by;
    return true;
  };
  for (int ring = 0; ring < 5; ++ring) {
    for (int direction = 0; direction < 32; ++direction) {
      const int bx = int(std::trunc(std::cos(a) * r)) + x - w / 2;
      const int by = int(std::trunc(std::sin(a) * r)) + y - h / 2;
      if (!IsLabelPlaceTaken(bx, by, bx + w, by + h)) return take(bx, by);
      a += std::numbers::pi / 16;
    }
    r += 0.1 * q;
  }
  for (const Offset& o : LabelOffsets) {
    const int ox = int(std::trunc(o.fx * w)), oy = int(std::trunc(o.fy * h));
    const int bx = x + ox, by = y + oy;
    const long long cx = ox + w / 2, cy = oy + h / 2;
    if (cx * cx + cy * cy >= 1000000) continue;
    if (!IsLabelPlaceTaken(bx, by, bx + w, by + h)) return take(bx, by);
  }
  return false;
}

bool LabelPlaces::FindFreePointLabelPlace(int& x, int& y, int w, int h) {
  for (const Offset& o : PointLabelOffsets) {
    const int bx = x + int(std::trunc(o.fx * w)), by = y + int(std::trunc(o.fy * h));
    if (IsPointLabelPlaceTaken(bx, by, int(std::trunc(bx + 0.8 * w)), int(std::trunc(by + 0.8 * h)))) continue;
    AddPointLabelRegion(bx, by, bx, by + h, bx + w, by + h, bx + w, by);
    x = bx;
    y = by;
    return true;
  }
  return false;
}

}  // namespace vls::print
