#include "editor/multi/outlinejoin.h"

#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vls::editor::multi {

namespace {

double Whole(double v) { return vls::RoundHalfEven(v, 0); }

bool Meet(const Outline& a, int i, const Outline& b, int j) {
  return Whole(a.x[i]) == Whole(b.x[j]) && Whole(a.y[i]) == Whole(b.y[j]);
}

// Both rounded coordinates differ: the two outlines go separate ways.
bool Part(const Outline& a, int i, const Outline& b, int j) {
  return Whole(a.x[i]) != Whole(b.x[j]) && Whole(a.y[i]) != Whole(b.y[j]);
}

int Next(int i, int n) { return i + 1 < n ? i + 1 : 0; }
int Prior(int i, int n) { return i > 0 ? i - 1 : n - 1; }

void Append(Outline& to, const Outline& from, int k) {
  to.x.push_back(from.x[k]);
  to.y.push_back(from.y[k]);
}

// From `a` to `b`, both included, stepping forward or backward with wrap-round.
void Walk(Outline& to, const Outline& from, int a, int b, bool forward) {
  const int n = from.size();
  for (int k = a, guard = 0; guard <= n; k = forward ? Next(k, n) : Prior(k, n), ++guard) {
    Append(to, from, k);
    if (k == b) break;
  }
}

void Move(Outline& o, double dx, double dy) {
  for (double& v : o.x) v += dx;
  for (double& v : o.y) v += dy;
}

// Drops the vertices that lie on the straight run from the vertex before to
// the vertex after (within half a centimetre of it, between its ends): where
// two outlines are joined along a wall, the wall goes on straight through
// the joint, and a corner there would be measured, counted and priced as an
// angle of the room.
void DropStraightRunVertices(Outline& o) {
  for (bool dropped = true; dropped && o.size() > 3;) {
    dropped = false;
    const int n = o.size();
    for (int k = 0; k < n; ++k) {
      const int a = Prior(k, n), b = Next(k, n);
      const double ux = o.x[k] - o.x[a], uy = o.y[k] - o.y[a];
      const double vx = o.x[b] - o.x[k], vy = o.y[b] - o.y[k];
      const double chord = std::hypot(o.x[b] - o.x[a], o.y[b] - o.y[a]);
      if (chord <= 0 || ux * vx + uy * vy <= 0) continue;
      if (std::fabs(ux * (o.y[b] - o.y[a]) - uy * (o.x[b] - o.x[a])) / chord >= 0.5) continue;
      o.x.erase(o.x.begin() + k);
      o.y.erase(o.y.begin() + k);
      dropped = true;
      break;
    }
  }
}

// A manual end equal to its begin (or none) is the vertex before the begin.
int ManualEnd(int begin, int end, int n) { return end < 0 || end == begin ? Prior(begin, n) : end; }

}  // namespace

JoinResult JoinContours(const Outline& contour1, const Outline& contour2, const JoinControls& c) {
  JoinResult out;
  const int n1 = contour1.size(), n2 = contour2.size();
  if (n1 == 0 || n2 == 0 || c.side1 < 0 || c.side1 >= n1 || c.side2 < 0 || c.side2 >= n2) return out;
  out.joined = true;
  out.sideEnd1 = Next(c.side1, n1);
  out.sideEnd2 = Next(c.side2, n2);

  Outline p1{{contour1.x.begin(), contour1.x.begin() + n1}, {contour1.y.begin(), contour1.y.begin() + n1}};
  Outline p2{{contour2.x.begin(), contour2.x.begin() + n2}, {contour2.y.begin(), contour2.y.begin() + n2}};

  int i1 = c.side1, j1 = out.sideEnd1, i2 = c.side2, j2 = out.sideEnd2;
  if (c.type == JoinType::Plus) std::swap(i2, j2);

  // Direction of side 1; a side of no length points along +x.
  double a1 = 0;
  if (p1.x[j1] != p1.x[i1] || p1.y[j1] != p1.y[i1]) a1 = std::atan2(p1.y[j1] - p1.y[i1], p1.x[j1] - p1.x[i1]);
  const double dx = c.shift * std::cos(a1), dy = c.shift * std::sin(a1);
  double r = -a1;
  if (p2.x[j2] != p2.x[i2] || p2.y[j2] != p2.y[i2]) {
    const double a2 = std::atan2(p2.y[j2] - p2.y[i2], p2.x[j2] - p2.x[i2]);
    r = c.type == JoinType::Mirror ? -a1 - a2 : a2 - a1;
  }

  // Contour 2 onto side 1: its vertex i2 on vertex i1 (moved by the shift),
  // its side along side 1; reflected in the line of side 1 for "Зеркальное".
  const double px = p2.x[i2], py = p2.y[i2];
  r += c.turn * std::numbers::pi / 180.0;
  const double cr = std::cos(r), sr = std::sin(r);
  for (int k = 0; k < n2; ++k) {
    const double x = p2.x[k] - px, y = p2.y[k] - py;
    if (c.type == JoinType::Mirror) {
      p2.x[k] = x * cr - y * sr;
      p2.y[k] = -y * cr - x * sr;
    } else {
      p2.x[k] = x * cr + y * sr;
      p2.y[k] = y * cr - x * sr;
    }
  }
  Move(p2, p1.x[i1] + dx, p1.y[i1] + dy);

  // The joint vertices: which runs of the two outlines the joined one keeps.
  if (c.manual) {
    i1 = std::clamp(c.begin1, 0, n1 - 1);
    j1 = ManualEnd(i1, c.end1 < n1 ? c.end1 : -1, n1);
    i2 = std::clamp(c.begin2, 0, n2 - 1);
    j2 = ManualEnd(i2, c.end2 < n2 ? c.end2 : -1, n2);
  } else if (c.type == JoinType::Minus && c.shift == 0) {
    // The common run of the two outlines around the chosen sides, ending on
    // its last shared vertex, or one further while a coordinate still agrees.
    i1 = j1 = c.side1;
    i2 = j2 = c.side2;
    for (int count = 0;;) {
      if (!Meet(p1, i1, p2, i2)) break;
      i1 = Next(i1, n1);
      i2 = Next(i2, n2);
      ++count;
      if (Part(p1, i1, p2, i2)) {
        i1 = Prior(i1, n1);
        i2 = Prior(i2, n2);
      }
      if (count > n1) break;
    }
    for (int count = 0;;) {
      if (!Meet(p1, j1, p2, j2)) break;
      j1 = Prior(j1, n1);
      j2 = Prior(j2, n2);
      if (Part(p1, j1, p2, j2)) {
        j1 = Next(j1, n1);
        j2 = Next(j2, n2);
      }
      ++count;
      if (count > n1) break;
    }
  } else if (c.type != JoinType::Plus) {
    i1 = Next(c.side1, n1);
    j1 = c.side1;
    i2 = Next(c.side2, n2);
    j2 = c.side2;
  }
  out.begin1 = i1;
  out.end1 = j1;
  out.begin2 = i2;
  out.end2 = j2;

  Outline joined;
  if (c.type == JoinType::Plus) {
    Walk(joined, p1, j1, i1, true);
    Walk(joined, p2, i2, j2, true);
  } else {
    Walk(joined, p1, i1, j1, true);
    Walk(joined, p2, j2, i2, false);
  }

  // One origin for the three, so that everything lies in non-negative coordinates.
  double minX = 100000.0, minY = 100000.0;
  for (const Outline* o : {&joined, &p1, &p2})
    for (int k = 0; k < o->size(); ++k) {
      minX = std::min(minX, o->x[k]);
      minY = std::min(minY, o->y[k]);
    }
  for (Outline* o : {&joined, &p1, &p2}) Move(*o, -minX, -minY);

  // Vertices meeting the one before are merged; a closing vertex meeting the first goes.
  const int n = joined.size();
  Outline clean;
  Append(clean, joined, 0);
  const bool closed = n > 1 && Meet(joined, n - 1, joined, 0);
  for (int k = 0; k < (closed ? n - 1 : n); ++k)
    if (!Meet(joined, k, clean, clean.size() - 1)) Append(clean, joined, k);
  DropStraightRunVertices(clean);
  out.result = std::move(clean);
  out.contour1 = std::move(p1);
  out.contour2 = std::move(p2);
  return out;
}

}  // namespace vls::editor::multi
