/*
 * Builds a multi-part ceiling drawing from its form text, writes it back and finds the seams
 * between its parts. Reading goes record by record: points, arcs and splines are appended to
 * Shapes, and a part record then joins some of them, by index, into the ring of a part contour.
 * The seam search works on those finished rings and compares points by position, so it has to run
 * again after the parts change. The factory owns the shapes, contours, parts and recorded sides it
 * holds by pointer. ElementCount and PointCount run on across the shapes and give each its number
 * or letters.
 */
#include "geometry/multifactory.h"

#include "geometry/arcshape.h"
#include "geometry/contour.h"
#include "geometry/geometralg.h"
#include "geometry/lineshape.h"
#include "geometry/partcontour.h"
#include "geometry/recordparser.h"
#include "geometry/splineshape.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace vls::geo;

namespace {

// Largest number of curve points a spline record may ask for.
constexpr int MaxSplinePoints = 100;

double distance(const pointdata& a, const pointdata& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The kind of a "Form" record and the values after it.
std::pair<int, QList<double>> RecordValues(const QString& record) {
  // Token 1 is the kind and the tokens from 2 on are the values; what stands before them is
  // ignored.
  int kind = 0;
  QList<double> values;
  ForEachRecordToken(record, [&](int k, QStringView token) {
    if (k == 1)
      kind = vls::LeadingInt(token);
    else if (k >= 2)
      values.append(vls::LeadingNumber(token));
    return true;
  });
  return {kind, values};
}

// A part record's values: film, shrinks, child order, then the shapes with
// their directions; nothing without a shape.
std::optional<PartRecord> PartOfValues(const QList<double>& values) {
  // Six header values and at least one shape index are needed.
  if (values.size() < 7) return std::nullopt;
  PartRecord part;
  part.TextureId = TruncToInt(values[0]);
  part.ColorId = TruncToInt(values[1]);
  part.ShrinkAcross = values[2];
  part.ShrinkAlong = values[3];
  part.ChildOrderId = TruncToInt(values[4]);
  part.ChildServerId = TruncToInt(values[5]);
  // Shapes come as index and direction pairs. A last index without a direction gets 0: values 3,
  // 1, 5 mean shape 3 with direction 1, then shape 5 with direction 0.
  for (qsizetype v = 6; v < values.size(); v += 2) {
    part.ShapeIndices.append(TruncToInt(values[v]));
    part.ShapeDirs.append(v + 1 < values.size() ? TruncToInt(values[v + 1]) : 0);
  }
  return part;
}

// The older layout walked as it was written: pairs of point coordinates,
// then sections that start at a letter "a" or "b", fields ended by ";":
// the letter's field, texture, colour, shrink across, child order, its
// server id, shrink along, then the shapes (walked forward).
template <typename OnPoint, typename OnPart>
void WalkOlderLayout(const QString& text, OnPoint&& point, OnPart&& part) {
  // For example "100;200;a;3;7;0.08;0;0;0.1;0;1;" reports the point (100, 200), then one part with
  // texture 3, colour 7, shrink across 0.08, no child order, shrink along 0.1 and the shapes 0 and
  // 1.
  PartRecord section;
  int sections = 0;
  int field = 0;
  QString token;
  double x = 0;
  const auto endSection = [&] {
    // A section without shapes is dropped. This also covers the call made at the first letter,
    // when no section has been filled yet.
    if (!section.ShapeIndices.isEmpty()) {
      section.ShapeDirs = QList<int>(section.ShapeIndices.size(), 0);
      part(section);
    }
    section = PartRecord();
  };
  for (const QChar c : text) {
    // A letter restarts the field count, so its own field is number 1. Whatever was collected
    // since the last ";" is discarded.
    if (c == u'a' || c == u'b') {
      ++sections;
      token.clear();
      field = 0;
      token += c;
      continue;
    }
    if (c != u';') {
      token += c;
      continue;
    }
    ++field;
    // Before the first letter, odd fields are x and even fields y; a point is reported only when
    // its y arrives.
    if (sections == 0) {
      if (field % 2 == 1)
        x = vls::LeadingNumber(token);
      else
        point(x, vls::LeadingNumber(token));
    } else {
      switch (field) {
        // The previous section is handed over here, once the letter's field ends, and before field
        // 2 starts to fill the new one.
        case 1:
          endSection();
          break;
        case 2:
          section.TextureId = vls::LeadingInt(token);
          break;
        case 3:
          section.ColorId = vls::LeadingInt(token);
          break;
        case 4:
          section.ShrinkAcross = vls::LeadingNumber(token);
          break;
        case 5:
          section.ChildOrderId = vls::LeadingInt(token);
          break;
        case 6:
          section.ChildServerId = vls::LeadingInt(token);
          break;
        case 7:
          section.ShrinkAlong = vls::LeadingNumber(token);
          break;
        default:
          section.ShapeIndices.append(vls::LeadingInt(token));
          break;
      }
    }
    token.clear();
  }
  // No letter follows the last section, so it is handed over here.
  if (sections > 0) endSection();
}

}  // namespace

CMultiFactory::CMultiFactory() = default;

// Clear leaves Sides alone, so the sides need their own release.
CMultiFactory::~CMultiFactory() {
  Clear();
  clearSides();
}

// 0 gives "A", 25 "Z", 26 "A1", 27 "B1" and 52 "A2".
QString CMultiFactory::PointName(int i) {
  if (i < 0) return QString();
  const QChar letter(u'A' + i % 26);
  if (i < 26) return QString(letter);
  return QString(letter) + QString::number(i / 26);
}

// A hidden point uses up a letter but no element number. The shape goes to the end of Shapes,
// where the readers pick it up with Shapes.last().
void CMultiFactory::AddPoint(bool visible, double x, double y) {
  auto* dot = new CMultiDot(visible, PointName(PointCount), x, y);
  ++PointCount;
  if (visible) {
    ++ElementCount;
    dot->Number = ElementCount;
    dot->Kind = 1;
  } else {
    dot->Kind = 0;
  }
  Shapes.append(dot);
}

void CMultiFactory::AddArc(int pointCount, double xA, double yA, double xB, double yB, double xC, double yC) {
  auto* arc = new CArcShape(pointCount, xA, yA, xB, yB, xC, yC);
  ++ElementCount;
  arc->Number = ElementCount;
  Shapes.append(arc);
}

void CMultiFactory::AddSpline() {
  auto* spline = new CSplineShape();
  ++ElementCount;
  spline->Number = ElementCount;
  Shapes.append(spline);
}

void CMultiFactory::AddLine() { Shapes.append(new CLineShape()); }

void CMultiFactory::AddBaseContour() { Contours.append(new CBaseContour()); }

void CMultiFactory::AddContour() { Contours.append(new CContour()); }

bool CMultiFactory::AddPartContour(const QList<int>& indices, int count, const QList<int>& directions) {
  // The count is held between 0 and the number of indices, so the loop below cannot run past the
  // list.
  count = std::max(0, std::min<int>(count, int(indices.size())));
  auto* part = new CPartContour();
  Parts.append(part);
  part->Members = QList<int>(count, 0);
  part->Directions = QList<int>(count, 0);
  part->Points.clear();
  int names = 0;
  // Appends one ring point under the part's own lettering, which starts at A for each part and is
  // independent of PointCount. Dropped points use no letter: corners taken as A, B, C and A again
  // leave a ring of three.
  const auto take = [&](const pointdata& p) {
    QList<pointdata>& ring = part->Points;
    // A point on the last one is one corner (a shape starting where the part
    // stands, as an arc drawn from a vertex); from the third point on, one on
    // the first closes the ring.
    if (!ring.isEmpty() && SamePoint(p, ring.last())) return;
    if (ring.size() >= 2 && SamePoint(p, ring.first())) return;
    part->AddPoint(PointName(names), p.x, p.y);
    ++names;
  };
  for (int j = 0; j < count; ++j) {
    const int index = indices[j];
    // An index that names no shape adds no points; the ring goes on with the next shape.
    if (index < 0 || index >= Shapes.size() || !Shapes[index]) continue;
    const int dir = j < directions.size() ? directions[j] : 0;
    part->Members[j] = index;
    part->Directions[j] = dir;
    const QList<pointdata>& pts = Shapes[index]->Points;
    // Direction 1 takes the shape's points from last to first, any other value in stored order, so
    // that an arc can be followed from either end.
    if (dir == 1) {
      for (qsizetype k = pts.size() - 1; k >= 0; --k) take(pts[k]);
    } else {
      for (const pointdata& p : pts) take(p);
    }
  }
  ++ElementCount;
  part->Number = ElementCount;
  part->Kind = 2;
  // The part is already in Parts and numbered, whatever this test says. One that fails stays in
  // the list inactive, and WriteFormText leaves it out.
  part->Active = part->IsClockwise();
  return part->Active;
}

void CMultiFactory::FitToView(int viewWidth, int viewHeight) {
  // The limits start inverted so that the first point replaces them. Without a contour the extents
  // stay negative and Scale stays 1.
  double minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  if (!Contours.isEmpty() && Contours[0]) {
    for (const pointdata& p : Contours[0]->Points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  BoxWidth = maxX - minX;
  BoxHeight = maxY - minY;
  // Gives a contour of no width a box to scale by, so that a single point does not end with two
  // zero extents.
  if (BoxWidth == 0) BoxWidth = 100;
  Scale = 1;
  // The longer box side is fitted to the shorter view side, less 100 pixels. A 500 by 300 cm box
  // in a 900 by 700 view gives 600 / 500 = 1.2 pixels per cm.
  const double view = std::min(viewWidth, viewHeight) - 100.0;
  if (BoxWidth > BoxHeight) {
    if (BoxWidth > 0) Scale = view / BoxWidth;
  } else if (BoxHeight > 0) {
    Scale = view / BoxHeight;
  }
  FitScale = Scale;
}

// Free shapes come before parts because a part record refers to shapes by index, and reading
// resolves the index at once against the shapes added so far.
QString CMultiFactory::WriteFormText() {
  Text.clear();
  for (CShape* shape : Shapes)
    if (shape && shape->Active) Text += shape->FormText(OriginX, OriginY, Angle);
  for (CShape* part : Parts)
    if (part && part->Active) Text += part->FormText(OriginX, OriginY, Angle);
  return Text;
}

// Nothing is cleared first. Part records count from the start of Shapes, so they meet their own
// shapes only if Shapes was empty. OriginX, OriginY and Angle must be set beforehand, as each
// shape is rotated by them when it is added.
void CMultiFactory::ReadFormText() {
  if (Text.size() < 5) return;
  if (Text.startsWith(QStringLiteral("Form")))
    readCurrentLayout();
  else
    readOlderLayout();
}

void CMultiFactory::readCurrentLayout() {
  QStringList records;
  SplitBySemicolon(records, Text);
  ElementCount = 0;
  for (const QString& record : records) {
    const auto [kind, values] = RecordValues(record);
    switch (kind) {
      case 1:
        if (values.size() >= 2) {
          AddPoint(true, values[0], values[1]);
          Shapes.last()->Rotate(OriginX, OriginY, Angle);
        }
        break;
      case 3:
        if (values.size() >= 7) {
          // The record keeps the point count after the three coordinate pairs, while AddArc takes
          // it first.
          AddArc(TruncToInt(values[6]), values[0], values[1], values[2], values[3], values[4], values[5]);
          CShape* arc = Shapes.last();
          arc->Rotate(OriginX, OriginY, Angle);
          // Arc and spline points continue the lettering of the single points: after points A and
          // B, an arc of three points gets C, D and E.
          for (pointdata& p : arc->Points) p.name = PointName(PointCount++);
        }
        break;
      case 4:
        if (values.size() >= 2) {
          // The count comes from the text and sizes an array, so it is limited: 500 becomes 100
          // and a negative count 0.
          const int n = std::clamp(TruncToInt(values[0]), 0, MaxSplinePoints);
          AddSpline();
          auto* spline = static_cast<CSplineShape*>(Shapes.last());
          spline->Points.resize(n);
          // Control points are x and y pairs after the count; a last x without its y is ignored.
          for (qsizetype v = 1; v + 1 < values.size(); v += 2) spline->AddControlPoint(values[v], values[v + 1]);
          spline->Rotate(OriginX, OriginY, Angle);
          for (pointdata& p : spline->Points) p.name = PointName(PointCount++);
        }
        break;
      case 2:
        if (const std::optional<PartRecord> part = PartOfValues(values)) addPart(*part);
        break;
      default:
        break;
    }
  }
}

void CMultiFactory::readOlderLayout() {
  WalkOlderLayout(
      Text,
      [this](double x, double y) {
        AddPoint(true, x, y);
        Shapes.last()->Rotate(OriginX, OriginY, Angle);
      },
      [this](const PartRecord& part) { addPart(part); });
}

void CMultiFactory::addPart(const PartRecord& record) {
  // A part that fails the clockwise test stays in Parts without film, shrinks or child order.
  if (!AddPartContour(record.ShapeIndices, int(record.ShapeIndices.size()), record.ShapeDirs)) return;
  CShape* part = Parts.last();
  part->TextureId = record.TextureId;
  part->ColorId = record.ColorId;
  part->ShrinkAcross = record.ShrinkAcross;
  part->ShrinkAlong = record.ShrinkAlong;
  // The two generic attributes carry the child order's id and its server id.
  part->PartAttr1 = record.ChildOrderId;
  part->PartAttr2 = record.ChildServerId;
  part->Active = true;
}

// Uses the same parsing as ReadFormText, which appends a part for each of these records even if
// its ring fails the clockwise test. Entry n here therefore matches Parts[n] of a drawing read
// from the same text into empty lists.
QList<PartRecord> CMultiFactory::PartRecordsOf(const QString& text) {
  QList<PartRecord> parts;
  if (text.size() < 5) return parts;
  if (!text.startsWith(QStringLiteral("Form"))) {
    WalkOlderLayout(
        text, [](double, double) {}, [&parts](const PartRecord& part) { parts.append(part); });
    return parts;
  }
  QStringList records;
  SplitBySemicolon(records, text);
  for (const QString& record : records) {
    const auto [kind, values] = RecordValues(record);
    if (kind != 2) continue;
    if (const std::optional<PartRecord> part = PartOfValues(values)) parts.append(*part);
  }
  return parts;
}

void CMultiFactory::Clear() {
  for (CShape* shape : std::as_const(Shapes)) delete shape;
  for (CShape* contour : std::as_const(Contours)) delete contour;
  for (CShape* part : std::as_const(Parts)) {
    // A part contour also owns the shapes in OwnShapes; they have to go before the part, which
    // holds the only list of them used here.
    if (auto* pc = dynamic_cast<CPartContour*>(part)) {
      for (CShape* own : std::as_const(pc->OwnShapes)) delete own;
      pc->OwnShapes.clear();
    }
    delete part;
  }
  Shapes.clear();
  Contours.clear();
  Parts.clear();
  ElementCount = 0;
  PointCount = 0;
}

void CMultiFactory::clearSides() {
  for (SideSpayk* side : std::as_const(Sides)) delete side;
  Sides.clear();
}

void CMultiFactory::MatchSharedSide(int part, int from, int to, double length) {
  MatchSharedSide(Sides, part, from, to, length);
}

// Sides are compared by the position of their ends, since one seam has different part and point
// indices in each of the two parts it joins.
void CMultiFactory::MatchSharedSide(QList<SideSpayk*>& sides, int part, int from, int to, double length) const {
  const auto pointOf = [this](int p, int i) -> const pointdata* {
    if (p < 0 || p >= Parts.size() || !Parts[p]) return nullptr;
    const QList<pointdata>& pts = Parts[p]->Points;
    return (i >= 0 && i < pts.size()) ? &pts[i] : nullptr;
  };
  const pointdata* a = pointOf(part, from);
  const pointdata* b = pointOf(part, to);
  // If an end cannot be found, there is nothing to compare and the side is recorded untested.
  if (a && b) {
    for (const SideSpayk* r : std::as_const(sides)) {
      const pointdata* ra = pointOf(r->Part, r->From);
      const pointdata* rb = pointOf(r->Part, r->To);
      if (!ra || !rb) continue;
      // The crossed comparison is needed because two neighbouring rings with the same turning
      // direction run along their common edge in opposite directions.
      if ((SamePoint(*a, *ra) && SamePoint(*b, *rb)) || (SamePoint(*a, *rb) && SamePoint(*b, *ra))) return;
    }
  }
  sides.append(new SideSpayk{part, from, to, length});
}

// An empty point list counts as inside, so callers must deal with empty parts themselves.
bool CMultiFactory::AllInside(const QList<pointdata>& points, const QList<pointdata>& ring) {
  return std::all_of(points.begin(), points.end(),
                     [&](const pointdata& p) { return PointInRing(ring, p.x, p.y, RingRule::CrossingHalfOpen); });
}

QList<int> CMultiFactory::IslandsOf(int m) const {
  QList<int> out;
  if (m < 0 || m >= Parts.size() || !Parts[m]) return out;
  const auto contains = [](const QList<pointdata>& ring, const pointdata& p) {
    return std::any_of(ring.begin(), ring.end(), [&](const pointdata& q) { return SamePoint(p, q); });
  };
  for (int k = 0; k < Parts.size(); ++k) {
    if (k == m || !Parts[k] || Parts[k]->Points.isEmpty()) continue;
    const QList<pointdata>& island = Parts[k]->Points;
    // One point in common with any other part, m included, is enough to rule out an island.
    bool touches = false;
    for (int o = 0; o < Parts.size() && !touches; ++o) {
      if (o == k || !Parts[o]) continue;
      touches =
          std::any_of(island.begin(), island.end(), [&](const pointdata& p) { return contains(Parts[o]->Points, p); });
    }
    if (!touches && AllInside(island, Parts[m]->Points)) out.append(k);
  }
  return out;
}

// The three passes below can name the same side more than once, for instance when two other parts
// contain both its ends. The list keeps these repeats; MatchSharedSide removes them when the sides
// are recorded.
QList<WeldedSideName> CMultiFactory::WeldedSidesOf(int m) const {
  QList<WeldedSideName> out;
  if (m < 0 || m >= Parts.size() || !Parts[m]) return out;
  const QList<pointdata>& ring = Parts[m]->Points;
  const int n = int(ring.size());
  const auto next = [](int i, int count) { return i + 1 < count ? i + 1 : 0; };
  const auto contains = [](const QList<pointdata>& points, const pointdata& p) {
    return std::any_of(points.begin(), points.end(), [&](const pointdata& q) { return SamePoint(p, q); });
  };

  // Sides that part m has in common with another part.
  for (int j = 0; j < n; ++j) {
    const int end = next(j, n);
    for (int k = 0; k < Parts.size(); ++k) {
      if (k == m || !Parts[k]) continue;
      // Both ends must be points of the other part, but they need not be neighbours in its ring.
      if (contains(Parts[k]->Points, ring[j]) && contains(Parts[k]->Points, ring[end]))
        out.append({PointName(j), PointName(end), m, j, end, distance(ring[j], ring[end])});
    }
  }

  // Islands inside part m: their vertices are lettered on from m's own, the
  // closing side back to the island's first letter.
  int label = n;
  for (int k : IslandsOf(m)) {
    const QList<pointdata>& island = Parts[k]->Points;
    const int count = int(island.size());
    const int first = label;
    for (int l = 0; l < count; ++l) {
      const int end = next(l, count);
      // The labels follow m's lettering, while the part and point indices refer to the island's
      // own ring.
      out.append(
          {PointName(label), PointName(end == 0 ? first : label + 1), k, l, end, distance(island[l], island[end])});
      ++label;
    }
  }

  // Part m lying inside another part: all its sides are welded.
  for (int k = 0; k < Parts.size(); ++k) {
    if (k == m || !Parts[k] || !AllInside(ring, Parts[k]->Points)) continue;
    for (int l = 0; l < n; ++l) {
      const int end = next(l, n);
      out.append({PointName(l), PointName(end), m, l, end, distance(ring[l], ring[end])});
    }
  }
  return out;
}

void CMultiFactory::FindSharedSides() {
  SidesLength = 0;
  // Old sides must go first, or MatchSharedSide would take them as already recorded and the new
  // search would add to a stale list.
  clearSides();
  for (int i = 0; i < Parts.size(); ++i) {
    if (!Parts[i]) continue;
    QString names;
    // A seam is reported from both of its parts. Each part keeps the names in its own lettering,
    // such as "BC CD ", but the side is recorded once.
    for (const WeldedSideName& side : WeldedSidesOf(i)) {
      names += side.from + side.to + u' ';
      MatchSharedSide(side.part, side.first, side.second, side.length);
    }
    Parts[i]->SharedSides = names;
  }
  // Summed over the recorded sides, not over the parts' lists, so a 300 cm seam between two parts
  // adds 300 and not 600.
  for (const SideSpayk* side : std::as_const(Sides)) SidesLength += side->Length;
}
