#include "geometry/labelplacer.h"

#include "platform/canvas.h"

#include <algorithm>
#include <array>

namespace vls::geo {

namespace {

// The room a placed label keeps from every other, pixels.
constexpr int LabelGap = 1;

// The point of `r` nearest to `p`.
QPoint NearestOf(const QRect& r, QPoint p) {
  return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

}  // namespace

void LabelPlacer::Take(const QRect& r) {
  if (r.isValid()) m_taken.push_back(r);
}

bool LabelPlacer::IsFree(const QRect& r) const {
  return std::none_of(m_taken.begin(), m_taken.end(), [&r](const QRect& t) { return t.intersects(r); });
}

bool LabelPlacer::Fits(const QRect& r) const { return (m_area.isEmpty() || m_area.contains(r)) && IsFree(r); }

// Rings of places round the mark, each a step further out (MostRings: far
// enough for a dense cluster of lights, near enough that a label stays by
// what it names).
PlacedLabel LabelPlacer::Place(QPoint wanted, QSize size, const QRect& mark, WhenCrowded crowded, int reach) {
  PlacedLabel place;
  place.box = QRect(wanted, size.expandedTo(QSize(1, 1)));
  const QRect own = mark.normalized();
  // What the label names is never covered either.
  const auto fits = [this, &own](const QRect& box) {
    return Fits(box) && IsFree(box.adjusted(-LabelGap, -LabelGap, LabelGap, LabelGap)) &&
           !(own.isValid() && own.intersects(box));
  };
  if (fits(place.box)) {
    Take(place.box);
    return place;
  }
  const QRect core = own.isValid() ? own : QRect(wanted, QSize(1, 1));
  const int w = place.box.width(), h = place.box.height();
  const int step = std::max(2, h / 2);
  const QPoint centre = core.center();
  for (int ring = 0; ring < std::clamp(reach, 1, MostRings); ++ring) {
    const int gap = 1 + ring * step;
    const int right = core.right() + 1 + gap, left = core.left() - gap - w;
    const int below = core.bottom() + 1 + gap, above = core.top() - gap - h;
    const int midX = centre.x() - w / 2, midY = centre.y() - h / 2;
    // Right of the mark and below it first, where the mounting numbers stand; the corners, off a round mark, come after
    // the four sides.
    const std::array<QPoint, 8> corners{QPoint(right, midY), QPoint(midX, below),  QPoint(left, midY),
                                        QPoint(midX, above), QPoint(right, below), QPoint(right, above),
                                        QPoint(left, below), QPoint(left, above)};
    for (const QPoint& at : corners) {
      const QRect box(at, place.box.size());
      if (!fits(box)) continue;
      place.box = box;
      place.moved = true;
      place.leader = ring > 0;
      if (place.leader) {
        place.to = NearestOf(box, centre);
        place.from = NearestOf(core, place.to);
      }
      Take(box);
      return place;
    }
  }
  if (crowded == WhenCrowded::LeftOut) {
    place.shown = false;
    return place;
  }
  // Nowhere free: where it was asked for.
  Take(place.box);
  return place;
}

bool LabelPlacer::TakeIfFree(const QRect& r) {
  if (!Fits(r)) return false;
  Take(r);
  return true;
}

void DrawLeader(Canvas& canvas, const PlacedLabel& place) {
  if (!place.shown || !place.leader) return;
  canvas.MoveTo(place.from.x(), place.from.y());
  canvas.LineTo(place.to.x(), place.to.y());
}

}  // namespace vls::geo
