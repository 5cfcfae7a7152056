/*
 * Works out which parts of a divided ceiling survive a new outline, words the question for the
 * user and writes the result. CarryParts builds the drawing on the old contours, matches vertices
 * by position, switches off the parts that lose a corner or gain a new one, and writes the text in
 * the new frame. It then builds that text on the new contours to find the orders whose drawing
 * differs. CarriedPartsQuestion and StoreCarriedParts both start from its CarriedParts, and the
 * store needs the same new contours, because the rewrite flags go by part position.
 */
#include "editor/multi/outlinechange.h"

#include "editor/editorstore.h"
#include "files/ordernumbertext.h"
#include "geometry/geometralg.h"
#include "geometry/multifactory.h"
#include "geometry/recordparser.h"
#include "orders/ordernumbering.h"
#include "platform/transaction.h"
#include "construct/textids.h"
#include "texts/texttable.h"
#include "platform/records/zakaz.h"

#include <cmath>

namespace zakaz = vls::records::zakaz;

namespace vls::editor::multi {

namespace {

// The outline's vertices in running order, as the drawing's vertex markers.
QList<pointdata> Vertices(const DoubleRows& x, const DoubleRows& y) {
  QList<pointdata> points;
  for (size_t c = 0; c < x.size() && c < y.size(); ++c)
    for (size_t k = 0; k < x[c].size() && k < y[c].size(); ++k) points.append({QString(), x[c][k], y[c][k]});
  return points;
}

// Contour `c` alone, cut to the shorter of its x and y rows just as Vertices cuts it, so that ring
// sizes add up to positions in the Vertices list. A contour that does not exist gives an empty
// ring.
QList<pointdata> Ring(const DoubleRows& x, const DoubleRows& y, size_t c) {
  QList<pointdata> ring;
  if (c >= x.size() || c >= y.size()) return ring;
  for (size_t k = 0; k < x[c].size() && k < y[c].size(); ++k) ring.append({QString(), x[c][k], y[c][k]});
  return ring;
}

// The first point within the tolerance wins, so of two vertices at one spot the earlier index is
// returned; -1 when none matches.
int IndexOf(const QList<pointdata>& points, const pointdata& p) {
  for (int i = 0; i < points.size(); ++i)
    if (vls::geo::SamePoint(points[i], p)) return i;
  return -1;
}

// Whether a point lies on a side of the ring (within the tolerance) or in it.
bool OnOrIn(const pointdata& p, const QList<pointdata>& ring) {
  const int n = int(ring.size());
  for (int i = 0; i < n; ++i) {
    const pointdata& a = ring[i];
    const pointdata& b = ring[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The foot of the perpendicular as a fraction of the side, held to its ends: for the side
    // (0,0)-(100,0) and the point (120,0), t is 1.2, becomes 1, and the distance is 20. A side of
    // no length is measured from its start.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) <= vls::geo::JoinTolerance) return true;
  }
  return InsidePolygon(p, ring);
}

// The frame BuildMultiTextureParts gives the drawing of these contours.
void FrameOf(const DoubleRows& x, const DoubleRows& y, CMultiFactory& f) {
  if (x.empty() || y.empty() || x[0].size() < 2 || y[0].size() < 2) return;
  f.OriginX = x[0][0];
  f.OriginY = y[0][0];
  const double dx = x[0][1] - x[0][0], dy = y[0][1] - y[0][0];
  // The arguments are dx, dy, so the angle counts from the y axis: a first side along +y gives 0,
  // one along +x gives pi/2.
  f.Angle = dx == 0 && dy == 0 ? 0.0 : std::atan2(dx, dy);
}

// `number` and `bform` are filled only when `live` is set; otherwise the part is named by its
// position.
struct PartOrder {
  bool live = false;
  QString number;  // "1-2"
  QString bform;
};

PartOrder ReadPartOrder(vls::Database& db, const CShape& part) {
  PartOrder o;
  if (part.PartAttr1 <= 0) return o;
  const vls::RowSet r = vls::editor::EditorStore(db).LivePartOrder(part.PartAttr1);
  if (r.isEmpty()) return o;
  o.live = true;
  const QString number = zakaz::numzaks.in(r);
  o.number = vls::orders::OrderNumberText(
      QString(), number.isEmpty() ? vls::variantToString(zakaz::numzak.value(r)) : number, zakaz::dvers.in(r));
  o.bform = zakaz::bform.in(r);
  return o;
}

// The records of a part order's drawing text that its part gave it: the
// vertex count, the sides and diagonals, the polygons of the cut-outs and
// parts inside it (kind 15); not the seam and the elements added on it.
QString PartDrawingOf(const QString& bform) {
  QStringList records;
  SplitBySemicolon(records, bform);
  QString out;
  for (const QString& record : records) {
    const QString r = record.trimmed();
    const bool element = r.startsWith(QLatin1String("Form"));
    // Without a bracket indexOf gives -1 and mid(0) the whole record, which begins with "Form" and
    // so is not taken for a polygon.
    const bool polygon = element && r.mid(r.indexOf(u'(') + 1).startsWith(QLatin1String("15,"));
    const bool measure = !element && !r.startsWith(QLatin1String("Shov")) && r.contains(u'=');
    if (polygon || measure) out += record;
  }
  return out;
}

QString PartName(const vls::TextTable& texts, int position) {
  return texts.text(txt::NumberSignText) + QString::number(position);  // "№"
}

}  // namespace

CarriedParts CarryParts(vls::Database& db, qint64 parentId, const DoubleRows& oldX, const DoubleRows& oldY,
                        const DoubleRows& newX, const DoubleRows& newY, const QString& fpoint,
                        const vls::TextTable& texts, const vls::drawing::FilmLookup& films) {
  Q_UNUSED(parentId);
  CarriedParts out;
  out.fpoint = fpoint;
  if (CMultiFactory::PartRecordsOf(fpoint).isEmpty()) return out;
  const QList<pointdata> before = Vertices(oldX, oldY), after = Vertices(newX, newY);
  // Compared place by place: the same vertices starting from another corner count as a change,
  // since the parts hold indices.
  bool same = before.size() == after.size();
  for (int i = 0; same && i < before.size(); ++i) same = vls::geo::SamePoint(before[i], after[i]);
  if (same) return out;

  CMultiFactory f;
  f.Text = fpoint;
  if (!vls::drawing::BuildMultiTextureParts(f, oldX, oldY, false, texts, films)) return out;
  const int oldMarkers = int(before.size()), newMarkers = int(after.size());

  // New inner contours, each wholly inside one part, are cut-outs of that part.
  QList<bool> newVertex(after.size());
  for (int i = 0; i < after.size(); ++i) newVertex[i] = IndexOf(before, after[i]) < 0;

  for (int p = 0; p < f.Parts.size(); ++p) {
    CShape* part = f.Parts[p];
    bool keep = true;
    for (int& member : part->Members) {
      // The outline's vertices come first in the shape list. A member among them is looked up by
      // position; one behind them only shifts by the difference in count: with 4 old and 8 new
      // vertices, member 5 becomes 9.
      if (member < oldMarkers) {
        const int moved = member >= 0 && member < before.size() ? IndexOf(after, before[member]) : -1;
        if (moved < 0) keep = false;
        member = moved;
      } else {
        member = member - oldMarkers + newMarkers;
      }
    }
    // A new vertex of the outline on or in the part changes the part's
    // shape; an inner contour lying in it whole is a cut-out of the part.
    int running = 0;
    for (size_t c = 0; keep && c < newX.size() && c < newY.size(); ++c) {
      const QList<pointdata> ring = Ring(newX, newY, c);
      // `allIn` speaks of the new vertices only, and the outer contour (c = 0) can never be a
      // cut-out.
      bool anyNew = false, allIn = !ring.isEmpty();
      for (int k = 0; k < ring.size(); ++k) {
        if (!newVertex[running + k]) continue;
        anyNew = true;
        if (c == 0 || !InsidePolygon(ring[k], part->Points)) allIn = false;
      }
      // A ring that is not such a cut-out drops the part as soon as one of its new vertices
      // touches or enters it.
      if (anyNew && !(c > 0 && allIn)) {
        for (int k = 0; k < ring.size() && keep; ++k)
          if (newVertex[running + k] && OnOrIn(ring[k], part->Points)) keep = false;
      }
      // Keeps `newVertex[running + k]` in step with the ring, so it must advance for unchanged
      // rings too.
      running += int(ring.size());
    }
    if (!keep) {
      part->Active = false;
      const PartOrder order = ReadPartOrder(db, *part);
      out.dropped << (order.live ? order.number : PartName(texts, p + 1));
    }
  }
  // Must come before WriteFormText, as the build above left the frame of the old outline in `f`.
  FrameOf(newX, newY, f);
  out.fpoint = f.WriteFormText();
  out.changed = out.fpoint != fpoint;

  // The kept parts on the new outline: an order that no longer holds its
  // part's drawing is written again.
  CMultiFactory g;
  // Built afresh from the new text, so `rewrite` is indexed by the parts of that text, not by
  // those of `fpoint`.
  g.Text = out.fpoint;
  vls::drawing::BuildMultiTextureParts(g, newX, newY, false, texts, films);
  WeldedSides welded;
  for (int p = 0; p < g.Parts.size(); ++p) {
    const PartOrder order = ReadPartOrder(db, *g.Parts[p]);
    const ChildDrawing drawing = BuildChildDrawing(g, p, texts.text(TextWeldedSidesHead), welded);
    const bool rewrite = order.live && PartDrawingOf(order.bform) != drawing.text;
    out.rewrite << rewrite;
    const QString name = order.live ? order.number : PartName(texts, p + 1);
    (rewrite ? out.rewritten : out.kept) << name;
  }
  return out;
}

QString CarriedPartsQuestion(const CarriedParts& carried, const vls::TextTable& texts) {
  QStringList lines{texts.text(TextOutlineOfParts)};
  // Groups without names add no line to the question.
  const auto list = [](const QStringList& names) { return names.join(QStringLiteral(", ")); };
  if (!carried.kept.isEmpty()) lines << texts.text(TextPartsKept).arg(list(carried.kept));
  if (!carried.rewritten.isEmpty()) lines << texts.text(TextOrdersRewritten).arg(list(carried.rewritten));
  if (!carried.dropped.isEmpty()) lines << texts.text(TextPartsDropped).arg(list(carried.dropped));
  lines << texts.text(TextGoOn);
  return lines.join(u'\n');
}

void StoreCarriedParts(vls::Database& db, const ChildOrderSession& session, qint64 parentId,
                       const CarriedParts& carried, const DoubleRows& newX, const DoubleRows& newY,
                       const vls::TextTable& texts, const vls::drawing::FilmLookup& films) {
  // Both are tested because an order can need rewriting while the part text stays equal. The early
  // returns of CarryParts leave both false, and nothing is written.
  if (!carried.changed && !carried.AsksFirst()) return;
  vls::Transaction tx(db);
  CMultiFactory g;
  g.Text = carried.fpoint;
  vls::drawing::BuildMultiTextureParts(g, newX, newY, false, texts, films);
  WeldedSides welded;
  // Sized to the parts just built; a part beyond the end of `rewrite` stays false.
  QList<bool> live(g.Parts.size(), false);
  for (int p = 0; p < g.Parts.size() && p < carried.rewrite.size(); ++p) live[p] = carried.rewrite[p];
  MakeChildOrders(db, session, parentId, g, live, texts.text(TextWeldedSidesHead), welded, &carried.rewrite);
  tx.commit();
}

}  // namespace vls::editor::multi
