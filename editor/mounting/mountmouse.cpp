#include "editor/mounting/mountmouse.h"

#include "geometry/geometralg.h"
#include "geometry/pointdata.h"
#include "platform/numtext.h"
#include "editor/textids.h"

#include <algorithm>
#include <cmath>

namespace vls::mounting {

namespace {

bool ScaleOk(double s) { return s > 0 && std::isfinite(s); }
constexpr TextId TextCoordinate = txt::Coordinates;  // "Координата:"
constexpr TextId TextOutsideTheCeiling =
    txt::PointLiesOutsideCeiling;  // an element set into the film placed off the ceiling

QList<pointdata> RingOf(const Rows& x, const Rows& y, std::size_t c) {
  QList<pointdata> ring;
  if (c >= x.size() || c >= y.size()) return ring;
  for (std::size_t i = 0; i < x[c].size() && i < y[c].size(); ++i) ring.push_back({QString(), x[c][i], y[c][i]});
  return ring;
}

// The kinds a click with an element tool places.
bool PlacesWithClick(int kind) {
  switch (kind) {
    case KindLight:
    case KindSurfaceChandelier:
    case KindHookChandelier:
    case KindPipeBypass:
    case KindSplitUnit:
    case KindCornice:
    case KindVentilation:
    case KindAlarm:
    case KindTransformer:
    case KindSpeaker:
    case KindTallFurniture:
    case KindLevelMount:
      return true;
    default:
      return false;
  }
}

bool Within(double d, double half) { return -half < d && d < half; }

double& ValueAt(MountElement& e, int k) {
  if (e.valueCount() <= k) e.values.resize(size_t(k) + 1, 0.0);
  return e.values[size_t(k)];
}

// The sizes of an element placed with one click: the light's radius `s` (its
// page's radius, 4 when that is 0 or less) stands in for a missing width of
// the sized kinds, a missing length is 4 and a missing pipe diameter 8. The
// radii of ventilation elements, alarm sensors and speakers are taken as
// typed.
MountElement WithPlacingDefaults(MountElement e, double s) {
  switch (e.kind) {
    case KindLight:
      ValueAt(e, 2) = s;
      break;
    case KindSurfaceChandelier:
    case KindSplitUnit:
    case KindCornice:
    case KindTallFurniture:
      if (!(ValueAt(e, 2) > 0)) ValueAt(e, 2) = s;
      if (!(ValueAt(e, 3) > 0)) ValueAt(e, 3) = 4.0;
      break;
    case KindPipeBypass:
      if (!(ValueAt(e, 2) > 0)) ValueAt(e, 2) = DefaultSize(KindPipeBypass);
      break;
    default:
      break;
  }
  return e;
}

// The sizes a drag writes from the page: a radius (light, ventilation
// element, alarm sensor, speaker) of 0 or less is 4, a pipe diameter 8.
// Lengths, angles and the values kept from the record stay as they are.
MountElement WithDragDefaults(MountElement e) {
  switch (e.kind) {
    case KindLight:
    case KindPipeBypass:
    case KindVentilation:
    case KindAlarm:
    case KindSpeaker:
      if (!(ValueAt(e, 2) > 0)) ValueAt(e, 2) = DefaultSize(e.kind);
      break;
    default:
      break;
  }
  return e;
}

const QPointF* VertexAt(const Rows& x, const Rows& y, int contour, int index, QPointF& out) {
  if (contour < 0 || size_t(contour) >= x.size() || size_t(contour) >= y.size()) return nullptr;
  const auto& xs = x[size_t(contour)];
  const auto& ys = y[size_t(contour)];
  if (index < 0 || size_t(index) >= xs.size() || size_t(index) >= ys.size()) return nullptr;
  out = QPointF(xs[size_t(index)], ys[size_t(index)]);
  return &out;
}

}  // namespace

bool StandsInTheFilm(int kind) {
  switch (kind) {
    case KindLight:
    case KindSurfaceChandelier:
    case KindHookChandelier:
    case KindPipeBypass:
    case KindVentilation:
    case KindAlarm:
    case KindSpeaker:
      return true;
    default:
      return false;
  }
}

namespace {

// Whether a point lies on a side of contour `c`, to a hundred-thousandth of a
// millimetre: the crossing count alone takes a point on a side facing one
// way for inside and on one facing the other way for outside, and an offset
// of 0 from a corner puts a typed element exactly there.
bool OnASide(const Rows& x, const Rows& y, std::size_t c, QPointF p) {
  constexpr double Reach = 1e-6;  // cm
  if (c >= x.size() || c >= y.size()) return false;
  const std::size_t n = std::min(x[c].size(), y[c].size());
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF a(x[c][i], y[c][i]), b(x[c][(i + 1) % n], y[c][(i + 1) % n]);
    const QPointF side = b - a, to = p - a;
    const double length = std::hypot(side.x(), side.y());
    if (length == 0) {
      if (std::hypot(to.x(), to.y()) <= Reach) return true;
      continue;
    }
    const double across = std::abs(side.x() * to.y() - side.y() * to.x()) / length;
    const double along = (side.x() * to.x() + side.y() * to.y()) / length;
    if (across <= Reach && along >= -Reach && along <= length + Reach) return true;
  }
  return false;
}

}  // namespace

bool OnTheCeiling(const Rows& x, const Rows& y, QPointF point) {
  const auto inside = [&](std::size_t c) {
    return vls::geo::PointInRing(RingOf(x, y, c), point.x(), point.y(), vls::geo::RingRule::CrossingEndsIncluded);
  };
  if (!inside(0) && !OnASide(x, y, 0, point)) return false;
  // The edge of a cut-out is still film.
  for (std::size_t c = 1; c < x.size(); ++c)
    if (inside(c) && !OnASide(x, y, c, point)) return false;
  return true;
}

bool StandsWhereItMay(const MountElement& element, const Rows& x, const Rows& y) {
  return !StandsInTheFilm(element.kind) || OnTheCeiling(x, y, FrameOf(element, x, y).position);
}

QPointF PlanPointOf(QPointF pixel, double scale, int imageHeight) {
  return QPointF((pixel.x() - 50) / scale, (imageHeight - pixel.y() - 50) / scale);
}

bool HitsElement(const MountElement& e, const ElementFrame& frame, QPointF p, double scale) {
  const QPointF d = p - frame.position;
  const double S = e.value(2), L = e.value(3);
  const double phi = frame.turn(e.value(4));
  const double u = d.x() * std::cos(phi) + d.y() * std::sin(phi);
  const double w = -d.x() * std::sin(phi) + d.y() * std::cos(phi);
  const auto square = [&](double half) { return Within(d.x(), half) && Within(d.y(), half); };
  const auto rectangle = [&] { return Within(u, S / 2) && Within(w, L / 2); };
  switch (e.kind) {
    case KindLight:
    case KindHookChandelier:
    case KindVentilation:
    case KindAlarm:
    case KindSpeaker:
      return square(S);
    case KindSurfaceChandelier:
      return e.round() ? square(S) : rectangle();
    case KindPipeBypass:
      return square(S / 2);
    case KindSplitUnit:
    case KindTallFurniture:
      return rectangle();
    case KindCornice:
      return 0 < u && u < S && 0 < w && w < L;
    case KindTransformer:
      return scale > 0 && square(10 / scale);
    case KindLevelMount:
      return scale > 0 && square(3 / scale);
    default:
      return false;
  }
}

std::optional<VertexRef> PickVertex(const Rows& x, const Rows& y, QPointF p, double scale) {
  if (!(scale > 0) || x.empty() || x.front().empty()) return std::nullopt;
  const double t = 5 / scale;
  for (size_t c = 0; c < x.size() && c < y.size(); ++c)
    for (size_t j = 0; j < x[c].size() && j < y[c].size(); ++j) {
      const double vx = x[c][j], vy = y[c][j];
      if (std::trunc(vx - t) <= p.x() && p.x() <= std::trunc(vx + t) && std::trunc(vy - t) <= p.y() &&
          p.y() <= std::trunc(vy + t))
        return VertexRef{int(c), int(j)};
    }
  return std::nullopt;
}

QPointF SnapToVertex(const Rows& x, const Rows& y, QPointF p, double scale) {
  for (size_t c = 0; c < x.size() && c < y.size(); ++c)
    for (size_t j = 0; j < x[c].size() && j < y[c].size(); ++j)
      if (std::abs(p.x() - x[c][j]) * scale < 5 && std::abs(p.y() - y[c][j]) * scale < 5) p = QPointF(x[c][j], y[c][j]);
  return p;
}

QPointF CornerOffsets(const Rows& x, const Rows& y, int corner, QPointF p) {
  const CornerFrame frame = CornerFrameAt(x, y, corner);
  return frame.found ? frame.offsets(p) : QPointF(0, 0);
}

std::vector<ListedRecord> ListedRecordsOf(const QString& drawingText) {
  std::vector<ListedRecord> lines;
  const DrawingRecords records = ReadDrawingRecords(drawingText);
  for (const auto& f : records.forms)
    if (IsMountingKind(f.element.kind)) lines.push_back({f.recordIndex, f.element.number, f.element.kind});
  return lines;
}

QString StatusText(const QString& caption, QPointF p) {
  return caption + QStringLiteral(" X=") + vls::FloatToSqlTextF(p.x(), 2) + QStringLiteral(",  Y=") +
         vls::FloatToSqlTextF(p.y(), 2);
}

MountMouse::MountMouse(MountMouseHost& host) : m_host(host) {}

void MountMouse::Status(QPointF p) { m_host.status(StatusText(m_host.text(TextCoordinate), p)); }

void MountMouse::ToolChosen() { MountPressed = false; }

void MountMouse::ElementChosen(QPointF position) {
  MountPressed = true;
  MountDragState = 1;
  MountDragOriginX = position.x();
  MountDragOriginY = position.y();
}

void MountMouse::ResetRuler() {
  RulerOpen = false;
  RulerPoints.clear();
}

void MountMouse::ContoursShown(const Rows& x, const Rows& y) {
  if (x == m_shownX && y == m_shownY) return;
  m_shownX = x;
  m_shownY = y;
  ResetRuler();
}

void MountMouse::Press(const MountMouseEvent& event) {
  const MountScene scene = m_host.scene();
  // Before the plan is painted with a contour its scale is 0: a press means nothing yet.
  if (!ScaleOk(scene.scale)) return;
  const QPointF p = PlanPointOf(event.pixel, scene.scale, scene.imageHeight);
  if (scene.armedTool == KindDimension)
    PressDimension(scene, p);
  else if (scene.armedTool != 0)
    PressCreate(scene, p);
  else
    PressSelect(scene, p);
  if (scene.ruler || scene.protractor) PickRulerVertex(m_host.scene(), p);
}

void MountMouse::PressDimension(const MountScene& scene, QPointF p) {
  p = SnapToVertex(scene.x, scene.y, p, scene.scale);
  if (!MountDimPending) {
    MountDimStartX = p.x();
    MountDimStartY = p.y();
    MountDimPending = true;
    return;
  }
  MountDimPending = false;
  // Only the dimensions page lays a dimension.
  if (scene.pageKind != KindDimension) return;
  MountElement e;
  e.number = NextElementNumber(scene.drawingText);
  e.kind = KindDimension;
  e.values = {MountDimStartX, MountDimStartY, p.x(), p.y()};
  if (m_host.store(AppendRecord(scene.drawingText, ElementRecord(e)))) {
    const MountScene now = m_host.scene();
    if (!now.lines.empty()) m_host.selectLine(int(now.lines.size()) - 1);
  }
}

void MountMouse::PressCreate(const MountScene& scene, QPointF p) {
  const double typed = m_host.pageElement(KindLight).value(2);
  const double s = typed > 0 ? typed : DefaultSize(KindLight);
  // A page that places nothing writes nothing (the drawing text would be
  // unchanged); the light page still takes the press and the size default.
  if (!PlacesWithClick(scene.pageKind)) {
    m_host.lightEdits(p, s);
    return;
  }
  // A light or a fitting set beside the ceiling could not be mounted, and
  // the sheet would print it there: the press stores nothing.
  if (StandsInTheFilm(scene.pageKind) && !OnTheCeiling(scene.x, scene.y, p)) {
    Refuse();
    return;
  }
  MountElement e = m_host.pageElement(scene.pageKind);
  e.number = NextElementNumber(scene.drawingText);
  e.kind = scene.pageKind;
  const QPointF xy = e.absolute() ? p : CornerOffsets(scene.x, scene.y, e.corner, p);
  if (e.values.size() < 2) e.values.resize(2, 0.0);
  e.values[0] = xy.x();
  e.values[1] = xy.y();
  const MountElement stored = WithPlacingDefaults(e, s);
  if (!m_host.store(AppendRecord(scene.drawingText, PlainMarkRecord(stored)))) return;
  const MountScene now = m_host.scene();
  if (!now.lines.empty()) m_host.selectLine(int(now.lines.size()) - 1);
  double size = 0;
  switch (stored.kind) {
    case KindPipeBypass:
      size = stored.value(2) / 2;
      break;
    case KindSurfaceChandelier:
    case KindSplitUnit:
    case KindCornice:
    case KindTallFurniture:
    case KindVentilation:
    case KindAlarm:
    case KindSpeaker:
      size = stored.value(2);
      break;
    default:
      size = s;
  }
  // The light's fields show it as stored and listed (from its corner, or
  // absolute), not the press; another kind leaves the light page the press.
  m_host.lightEdits(stored.kind == KindLight ? QPointF(stored.value(0), stored.value(1)) : p, size);
}

void MountMouse::PressSelect(const MountScene& scene, QPointF p) {
  if (scene.lines.empty()) return;
  int selected = scene.selectedLine;
  const DrawingRecords records = ReadDrawingRecords(scene.drawingText);
  for (const auto& f : records.forms) {
    const MountElement& e = f.element;
    if (!IsMountingKind(e.kind)) continue;
    ElementFrame frame = FrameOf(e, scene.x, scene.y);
    // A record without its two coordinates stands at the plan's origin.
    if (e.valueCount() < 2) frame.position = QPointF(0, 0);
    if (!HitsElement(e, frame, p, scene.scale)) continue;
    // The line of exactly this record.
    for (size_t i = 0; i < scene.lines.size(); ++i) {
      const ListedRecord& line = scene.lines[i];
      if (line.recordIndex != f.recordIndex || line.number != e.number) continue;
      m_host.showOnPage(e);
      // A press on another line only selects it; a further press on the
      // selected line arms the drag. Elements lying one over the other end
      // with the later one selected and no drag armed.
      MountDragState = selected == int(i) ? MountDragState + 1 : 1;
      selected = int(i);
      m_host.selectLine(selected);
      MountPressed = true;
      MountPressX = p.x();
      MountPressY = p.y();
      MountDragOriginX = frame.position.x();
      MountDragOriginY = frame.position.y();
    }
  }
  if (!MountPressed) return;
  const QPointF origin(MountDragOriginX, MountDragOriginY);
  m_host.overlay(origin);
  Status(origin);
}

void MountMouse::PickRulerVertex(const MountScene& scene, QPointF p) {
  const auto v = PickVertex(scene.x, scene.y, p, scene.scale);
  if (!v) return;
  RulerPoints.push_back(v->contour);
  RulerPoints.push_back(v->index);
  RulerOpen = !RulerOpen;
  m_host.vertexPicked(RulerOpen);
}

void MountMouse::Move(const MountMouseEvent& event) {
  const MountScene scene = m_host.scene();
  if (!ScaleOk(scene.scale)) return;
  const QPointF p = PlanPointOf(event.pixel, scene.scale, scene.imageHeight);
  if (scene.armedTool != 0) {
    m_host.overlay(p);
    Status(p);
    return;
  }
  if (!MountPressed || MountDragState != 2) return;
  const QPointF q(MountDragOriginX + p.x() - MountPressX, MountDragOriginY + p.y() - MountPressY);
  m_host.overlay(q);
  Status(q);
}

void MountMouse::Release(const MountMouseEvent& event) {
  m_host.raiseTools();
  const MountScene scene = m_host.scene();
  if (MountPressed && MountDragState == 2) {
    MountDragState = 1;
    if (ScaleOk(scene.scale) && scene.selectedLine >= 0 && size_t(scene.selectedLine) < scene.lines.size()) {
      const QPointF p = PlanPointOf(event.pixel, scene.scale, scene.imageHeight);
      CommitDrag(scene, QPointF(MountDragOriginX + p.x() - MountPressX, MountDragOriginY + p.y() - MountPressY));
    }
  }
  MountPressed = false;
  if (scene.ruler && !scene.protractor && RulerPoints.size() >= 3) ListRuler(m_host.scene());
}

std::optional<MountElement> MountMouse::DraggedElement(const MountScene& scene, const MountElement& stored,
                                                       QPointF q) const {
  if (!PlacesWithClick(stored.kind)) return std::nullopt;
  const MountElement page = m_host.pageElement(stored.kind);
  MountElement e;
  e.number = stored.number;
  e.kind = stored.kind;
  e.t2 = (stored.kind == KindSurfaceChandelier || stored.kind == KindSpeaker) ? page.t2 : 0;
  e.mode = page.mode;
  e.corner = page.corner;
  const QPointF xy = page.absolute() ? q : CornerOffsets(scene.x, scene.y, page.corner, q);
  e.values = {xy.x(), xy.y()};
  const auto from = [&](const MountElement& source, int first, int last) {
    for (int k = first; k <= last; ++k) e.values.push_back(source.value(k));
  };
  switch (stored.kind) {
    case KindLight:
      from(page, 2, 6);
      break;
    case KindSurfaceChandelier:
    case KindSplitUnit:
    case KindCornice:
    case KindTallFurniture:
      from(stored, 2, 4);
      break;
    case KindHookChandelier:
      e.values.push_back(4.0);
      break;
    case KindPipeBypass:
    case KindVentilation:
    case KindAlarm:
      from(page, 2, 2);
      break;
    case KindSpeaker:
      from(page, 2, 4);
      break;
    default:
      break;  // the transformer and the level-transition mount carry no more
  }
  return WithDragDefaults(e);
}

void MountMouse::Refuse() const { m_host.refused(m_host.text(TextOutsideTheCeiling)); }

void MountMouse::CommitDrag(const MountScene& scene, QPointF q) {
  const int line = scene.selectedLine;
  const ListedRecord& listed = scene.lines[size_t(line)];
  const auto stored = ListedElement(scene.drawingText, listed);
  if (!stored) return;
  const auto moved = DraggedElement(scene, *stored, q);
  if (!moved) return;
  // Dragged off the ceiling, the element stays where it stood.
  if (!StandsWhereItMay(*moved, scene.x, scene.y)) {
    Refuse();
    return;
  }
  if (!m_host.store(ReplaceListedRecord(scene.drawingText, listed, PlainMarkRecord(*moved)))) return;
  m_host.selectLine(line);
  m_host.showOnPage(*moved);
  MountPressed = true;  // the stored element stays picked for the overlay
  m_host.overlay(q);
}

void MountMouse::ListRuler(const MountScene& scene) {
  QStringList lines;
  std::vector<int> firstOf;  // running number of each contour's first vertex
  int running = 0;
  for (const auto& c : scene.x) {
    firstOf.push_back(running);
    running += int(c.size());
  }
  const auto label = [&](int k) { return m_host.label(k); };
  for (size_t g = 0; g + 3 < RulerPoints.size(); g += 4) {
    const int c1 = RulerPoints[g], j1 = RulerPoints[g + 1], c2 = RulerPoints[g + 2], j2 = RulerPoints[g + 3];
    QPointF a, b;
    // A pair whose vertices are gone is left out.
    if (!VertexAt(scene.x, scene.y, c1, j1, a) || !VertexAt(scene.x, scene.y, c2, j2, b)) continue;
    lines << label(firstOf[size_t(c1)] + j1) + label(firstOf[size_t(c2)] + j2) + u'=' +
                 CaptionNumber(std::hypot(b.x() - a.x(), b.y() - a.y()), scene.digits);
  }
  m_host.rulerLines(lines);
}

}  // namespace vls::mounting
