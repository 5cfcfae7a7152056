/*
 * Turns one mounting element record into marks on the canvas and a caption line. SymbolPainter
 * picks a painter by kind; the painter maps ceiling points to device pixels through the pass's
 * drawing map, draws, and hands its number to ElementPass::Number. The painters share the canvas
 * state, so one that changes the copy mode or clears the brush sets it back before it returns.
 * Filled marks and the dimension's text are reported to the label placer through Take and
 * TakeText, and numbers may wait in a queue until the marks are drawn. Long runs of dashes or
 * teeth are first cut by VisibleSteps to the part near the page.
 */
#include "print/mountsymbols.h"

#include "mounting/planpainter.h"
#include "geometry/recordparser.h"
#include "platform/canvas.h"
#include "platform/numtext.h"
#include "texts/texttable.h"
#include "texts/valuewords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace vls::print {

namespace {

namespace mt = vls::mounting;

// The words of the captions.
namespace words {
constexpr vls::TextId Relative{41}, SurfaceChandelier{42}, HookChandelier{43}, PipeBypass{44}, SplitUnit{45},
    RoundChandelier{49}, Ventilation{315}, Alarm{316}, Transformer{317}, Speaker{318}, Cornice{319}, LooseWalls{320},
    TallFurniture{321}, TiledWalls{322}, LevelMount{323}, GypsumSheets{1127};
}  // namespace words

// The sizes that stay fixed on the device, in sheet cm at its vertical resolution.
constexpr double TransformerHalfCm = 0.4, LevelMountHalfCm = 0.2, LooseStrokeCm = 0.2, GypsumStrokeCm = 0.1,
                 TileToothCm = 0.2;

// Truncates to a device coordinate held within plus or minus MaxSheetPixel, so a huge ceiling
// value cannot overflow the int.
int Pixel(double v) { return mt::ClampedTrunc(v, -MaxSheetPixel, MaxSheetPixel); }

QPoint Map(const DrawingMap& m, QPointF p) { return m.Map(p); }

void MoveTo(Canvas& c, const DrawingMap& m, QPointF p) {
  const QPoint d = Map(m, p);
  c.MoveTo(d.x(), d.y());
}
void LineTo(Canvas& c, const DrawingMap& m, QPointF p) {
  const QPoint d = Map(m, p);
  c.LineTo(d.x(), d.y());
}
// The index runs 1, 2, 3, 0: the last line returns to the first corner and closes the figure.
void Outline(Canvas& c, const DrawingMap& m, const std::array<QPointF, 4>& q) {
  MoveTo(c, m, q[0]);
  for (int i = 1; i <= 4; ++i) LineTo(c, m, q[std::size_t(i % 4)]);
}

// One pixel of the drawing in ceiling cm.
double MinStep(const DrawingMap& m) { return m.D > 0 && std::isfinite(m.D) ? 1.0 / m.D : 1.0; }

// A length of `cm` sheet cm at the device's vertical resolution, in ceiling cm.
double FixedCeilingCm(const ElementPass& p, double cm) { return p.map.D > 0 ? cm * p.g.PixelsPerCmY / p.map.D : 0.0; }

// Up to here neighbouring whole numbers are distinct doubles, so ++k in the step loops really
// advances and the loops end.
constexpr double MaxWholeStep = 4503599627370496.0;  // 2^52
// Bounds the work of one run: at most this many steps, plus one, are walked.
constexpr double MaxVisibleSteps = 1e6;

// The range of k whose points base + (first + k step) dir may show, within
// [0, count); lo > hi when none does.
struct StepRange {
  // Empty as built, so an early return of it makes the callers' loops from lo to hi run zero
  // times.
  double lo = 0, hi = -1;
};
// Clips the line base + t dir against the box, then turns the range of t into a range of k.
// Example: base (0, 0), dir (1, 0), first 5, step 5, count 20 and a box from x = 22 to 41 that
// contains y = 0 give t in 22..41, so k in 3.4..7.2, widened to 2..9.
StepRange VisibleSteps(QPointF base, QPointF dir, double first, double step, double count, const QRectF& box) {
  StepRange r;
  // The negated comparison also turns away a NaN count.
  if (!(count > 0) || !(step != 0) || !std::isfinite(step)) return r;
  double tmin = -std::numeric_limits<double>::infinity(), tmax = std::numeric_limits<double>::infinity();
  const auto slab = [&](double b, double d, double lo, double hi) {
    if (d == 0) {
      // The line runs parallel to this pair of edges and outside them. An inverted range stays
      // inverted through the other slab, because tmin can only grow and tmax only shrink.
      if (b < lo || b > hi) tmin = 1, tmax = 0;
      return;
    }
    // With a negative d the far edge is met first, hence the min and max of the two values.
    const double a = (lo - b) / d, c = (hi - b) / d;
    tmin = std::max(tmin, std::min(a, c));
    tmax = std::min(tmax, std::max(a, c));
  };
  slab(base.x(), dir.x(), box.left(), box.right());
  slab(base.y(), dir.y(), box.top(), box.bottom());
  if (!(tmin <= tmax)) return r;
  double k1 = (tmin - first) / step, k2 = (tmax - first) / step;
  // A negative step walks t downwards, so the larger t belongs to the smaller k.
  if (k1 > k2) std::swap(k1, k2);
  // One step more on either side keeps a dash or tooth that crosses the edge of the box whole.
  r.lo = std::max(0.0, std::floor(k1) - 1);
  r.hi = std::min(count - 1, std::ceil(k2) + 1);
  // So far along a run its steps are no longer whole numbers of the double
  // type, nor its points told apart: nothing of it is drawn.
  if (!(r.hi < MaxWholeStep)) return {};
  r.hi = std::min(r.hi, r.lo + MaxVisibleSteps);
  return r;
}

// The picture stretched from the box's first corner (its lower left on the
// drawing) to its second: mirrored top to bottom, and left to right when the
// corners come the other way round; combined by the canvas's copy mode.
void StretchPicture(Canvas& c, QPoint a, QPoint b, mt::MarkPicture picture) {
  // Loaded once, on the first call. The order must follow the numeric values of mt::MarkPicture,
  // since the enum value is used as the index.
  static const QImage pictures[] = {mt::MarkImage(mt::MarkPicture::Fan), mt::MarkImage(mt::MarkPicture::Beacon),
                                    mt::MarkImage(mt::MarkPicture::Transformer),
                                    mt::MarkImage(mt::MarkPicture::Speaker)};
  // The upside-down copies are kept ready because they serve the usual call: ceiling y grows
  // upwards and device y downwards, so the lower left corner a has the larger device y.
  static const QImage flipped[] = {pictures[0].mirrored(false, true), pictures[1].mirrored(false, true),
                                   pictures[2].mirrored(false, true), pictures[3].mirrored(false, true)};
  // A box without width or height has no room for a picture.
  if (a.x() == b.x() || a.y() == b.y()) return;
  const int i = static_cast<int>(picture);
  const bool vertical = a.y() > b.y(), horizontal = a.x() > b.x();
  if (!horizontal)
    c.StretchDraw(a.x(), a.y(), b.x(), b.y(), vertical ? flipped[i] : pictures[i]);
  else
    c.StretchDraw(a.x(), a.y(), b.x(), b.y(), pictures[i].mirrored(true, vertical));
}

// The font is set before Number and reset right after it. That works for queued numbers too,
// because the queue stores a copy of the font as it is at the call.
void BoldNumber(ElementPass& p, QPoint at, const QRect& mark = {}) {
  p.canvas.Font.Bold = true;
  p.canvas.Font.Italic = p.canvas.Font.Underline = p.canvas.Font.StrikeOut = false;
  p.Number(at, QString::number(p.number), mark);
  p.canvas.Font.Bold = false;
}

// The kind's picture over the symbol's box, then the number at its centre on
// a clear brush, and the element brush back.
void PictureAndNumber(ElementPass& p, QPoint a, QPoint b, mt::MarkPicture picture, QPointF centre) {
  // The picture goes over a symbol that is already filled, and the box is taken before the number
  // is asked for. ElementBrush at the end makes the brush solid again even when the caller had
  // cleared it, as PaintLevelMount does.
  StretchPicture(p.canvas, a, b, picture);
  p.Take(a, b);
  p.Number(Map(p.map, centre), QString::number(p.number), QRect(a, b).normalized());
  p.ElementBrush();
}

void Append(ElementPass& p, const mt::MountElement& e, const QString& sides = {}) {
  p.elements << SymbolCaption(
      e, p.number, [&p](vls::TextId n) { return p.T(n); }, p.Label(e.corner), p.in.data.options.decimalDigits, sides);
}

// --- kinds

void PaintSurfaceChandelier(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  // Value 2 is the width of a rectangular chandelier but the diameter of a round one, hence the
  // halving for r. The caption agrees: it prints the same value after "D=".
  const QPointF c = f.position;
  if (!e.round()) {
    const double w = e.value(2), h = e.value(3);
    const double rho = f.turn(e.value(4));
    const auto corners = mt::CentredRectangle(c, w, h, rho);
    const QRectF visible = VisibleCeiling(p.g, p.map);
    for (const DashRun& run : RectangleDashRuns(corners, w, h, rho)) DrawDashRun(p.canvas, p.map, visible, run);
    BoldNumber(p, p.Anchor(c));
  } else {
    const double r = e.value(2) / 2;
    const QPoint a = Map(p.map, c - QPointF(r, r)), b = Map(p.map, c + QPointF(r, r));
    // The circle is dashed by arcs of 0.1 radian with gaps of 0.1. The last arc runs from 6.2 to
    // 6.3, just past the full turn of about 6.283, so the ring has no wide gap where it closes.
    for (int i = 0; i < 32; ++i) {
      const double t = 0.2 * i;
      const QPoint s = Map(p.map, c + QPointF(std::cos(t), std::sin(t)) * r);
      const QPoint z = Map(p.map, c + QPointF(std::cos(t + 0.1), std::sin(t + 0.1)) * r);
      p.canvas.Arc(a.x(), a.y(), b.x(), b.y(), s.x(), s.y(), z.x(), z.y());
    }
    const QPoint at = Map(p.map, c);
    // Both forms stand at the mapped centre without Anchor's shift; they differ in the font, bold
    // for an element measured from a corner.
    if (e.absolute())
      p.Number(at, QString::number(p.number));
    else
      BoldNumber(p, at);
  }
  Append(p, e);
}

// An upright cross through c with arms reaching `arm` cm from it.
void Cross(ElementPass& p, QPointF c, double arm) {
  MoveTo(p.canvas, p.map, c - QPointF(0, arm));
  LineTo(p.canvas, p.map, c + QPointF(0, arm));
  MoveTo(p.canvas, p.map, c - QPointF(arm, 0));
  LineTo(p.canvas, p.map, c + QPointF(arm, 0));
}

void PaintHookChandelier(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  // The arms reach 3 cm beyond value 2.
  Cross(p, f.position, e.value(2) + 3);
  BoldNumber(p, p.Anchor(f.position));
  Append(p, e);
}

// The pipe is drawn as the plan shows it: value 2 is its diameter.
void PaintPipeBypass(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  const QPointF c = f.position;
  const double r = e.value(2) / 2;
  const QPoint a = Map(p.map, c - QPointF(r, r)), b = Map(p.map, c + QPointF(r, r));
  p.canvas.Ellipse(a.x(), a.y(), b.x(), b.y());
  // The filled circle is taken first, then passed as the number's mark, so the number can be
  // placed beside it. The cross reaches 3 cm beyond the circle on each of its four arms.
  p.Take(a, b);
  Cross(p, c, r + 3);
  BoldNumber(p, p.Anchor(c), QRect(a, b).normalized());
  Append(p, e);
}

void PaintSplitUnit(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  const double w = e.value(2), h = e.value(3), alpha = f.turn(e.value(4));
  const auto corners = mt::CentredRectangle(f.position, w, h, alpha);
  const QRectF visible = VisibleCeiling(p.g, p.map);
  for (const DashRun& run : SplitUnitDashRuns(corners, w, h, alpha)) DrawDashRun(p.canvas, p.map, visible, run);
  BoldNumber(p, p.Anchor(f.position));
  Append(p, e);
}

// A point of the drawing moved by (dx, dy) sheet cm, the shift added before truncation.
QPoint Shifted(const ElementPass& p, QPointF at, double dx, double dy) {
  // Positive dx moves right and positive dy moves down, while at.y() grows upwards: hence the plus
  // before dy and the minus before at.y(). Truncating the sum once avoids the extra pixel of error
  // that two separate truncations could add.
  return {Pixel(p.map.OX + dx * p.g.Scale * p.g.PixelsPerCmX + at.x() * p.map.D),
          Pixel(p.map.OY + dy * p.g.Scale * p.g.PixelsPerCmY - at.y() * p.map.D)};
}

// The end points come straight from values 0 to 3 and the frame is not used. This kind writes its
// length in place of a number and adds no line to the element list.
void PaintDimension(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame&) {
  Canvas& c = p.canvas;
  // 0.04 cm at the vertical resolution: at 300 dpi, about 118.1 pixels per cm, that is 4.7,
  // truncated to 4 pixels.
  c.Pen.Width = Pixel(0.4 * p.g.PixelsPerCmY * 0.1);
  c.Pen.Color = QColor(vcl::Black);
  const QPointF a(e.value(0), e.value(1)), b(e.value(2), e.value(3));
  const double length = std::hypot(a.x() - b.x(), a.y() - b.y());
  MoveTo(c, p.map, a);
  LineTo(c, p.map, b);
  const QPointF middle((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
  // Dots at both ends and in the middle, 0.1 sheet cm across before scaling.
  for (const QPointF& at : {a, b, middle}) {
    const QPoint l = Shifted(p, at, -0.05, -0.05), r = Shifted(p, at, 0.05, 0.05);
    c.Ellipse(l.x(), l.y(), r.x(), r.y());
  }
  // The text is written without a filled ground so that it does not blot out the line or the
  // middle dot; ElementBrush below restores the solid brush.
  c.Brush.Style = BrushStyle::Clear;
  const QPoint t = Shifted(p, middle, 0.05, 0.05);
  const QString lengthText = mt::CaptionNumber(length, p.in.data.options.decimalDigits);
  c.TextOut(t.x(), t.y(), lengthText);
  // The cell is measured with the canvas's current font, so the font must still be the one the
  // text was written in.
  p.TakeText(t, lengthText);
  p.ElementBrush();
}

void PaintCornice(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  Append(p, e);
  const double w = e.value(2), l = e.value(3), a = f.turn(e.value(4));
  const std::vector<QPointF> line = mt::CornicePolyline(f.position, w, l, a);
  MoveTo(p.canvas, p.map, line.front());
  for (std::size_t i = 1; i < line.size(); ++i) LineTo(p.canvas, p.map, line[i]);
  const QPointF u(std::cos(a), std::sin(a)), v(-std::sin(a), std::cos(a));
  // The centre of the w by l box that starts at the element's position: for position (0, 0), w =
  // 100, l = 20 and no turn it is (50, 10).
  const QPointF m = f.position + u * (w / 2) + v * (l / 2);
  // An absolute cornice shifts its number by 5 device pixels, whatever the resolution; one
  // measured from a corner shifts it by 0.05 sheet cm.
  const QPoint at = e.absolute() ? Map(p.map, m) + QPoint(5, 5) : p.Anchor(m, 0.05);
  p.Number(at, QString::number(p.number));
  p.ElementBrush();
}

// Ventilation elements, alarm sensors and transformers: a circle or a square
// with the kind's picture in it and the number at the centre.
void PaintPointMark(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  // With a bitwise AND the white pixels of the picture leave the fill of the mark visible. The
  // mode is put back at the end, or it would affect later pictures on the same canvas.
  p.canvas.ImageMode = CopyMode::SrcAnd;
  Append(p, e);
  const QPointF c = f.position;
  const bool transformer = e.kind == mt::KindTransformer;
  // A transformer keeps its size on paper whatever the scale of the drawing. With 118 pixels per
  // cm and D = 2, 0.4 cm becomes 23.6 ceiling cm, which maps back to 47.2 pixels. For the other
  // kinds value 2 is a radius and is not halved.
  const double h = transformer ? FixedCeilingCm(p, TransformerHalfCm) : e.value(2);
  const QPoint a = Map(p.map, c - QPointF(h, h)), b = Map(p.map, c + QPointF(h, h));
  if (transformer)
    p.canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
  else
    p.canvas.Ellipse(a.x(), a.y(), b.x(), b.y());
  PictureAndNumber(p, a, b,
                   transformer                     ? mt::MarkPicture::Transformer
                   : e.kind == mt::KindVentilation ? mt::MarkPicture::Fan
                                                   : mt::MarkPicture::Beacon,
                   c);
  p.canvas.ImageMode = CopyMode::SrcCopy;
}

// Loose walls, tiled walls and gypsum-fibre sheets: every listed side marked,
// the sides named in the caption only.
void PaintSides(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame&) {
  const bool tiled = e.kind == mt::KindTiledWalls;
  const double s = FixedCeilingCm(p, e.kind == mt::KindGypsumSheets ? GypsumStrokeCm
                                     : tiled                        ? TileToothCm
                                                                    : LooseStrokeCm);
  const QRectF visible = VisibleCeiling(p.g, p.map);
  QString list;
  // The sides are read from the record's text, not from the element's values, so p.record must
  // hold the record being painted.
  for (int g : SheetSides(p.record)) {
    const auto side = mt::SideAt(p.planX, p.planY, g);
    // A number that names no side is skipped in the drawing and in the caption alike.
    if (!side) continue;
    list += p.Label(side->start) + p.Label(side->end) + u' ';
    MarkSide(p.canvas, p.map, visible, side->from, side->to, s, tiled ? SideMark::Sawtooth : SideMark::Strokes);
  }
  // The caption has to come last, since the loop above builds its list of sides.
  Append(p, e, list);
}

void PaintSpeaker(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  p.canvas.ImageMode = CopyMode::SrcAnd;
  const QPointF c = f.position;
  if (e.round()) {
    Append(p, e);
    // Here value 2 is the radius, unlike the diameter of a round chandelier; the caption prints it
    // after "R=".
    const double r = e.value(2);
    const QPoint a = Map(p.map, c - QPointF(r, r)), b = Map(p.map, c + QPointF(r, r));
    p.canvas.Ellipse(a.x(), a.y(), b.x(), b.y());
    PictureAndNumber(p, a, b, mt::MarkPicture::Speaker, c);
  } else {
    const double w = e.value(2), l = e.value(3);
    const double rho = f.turn(e.value(4));
    const auto corners = mt::CentredRectangle(c, w, l, rho);
    const QRectF visible = VisibleCeiling(p.g, p.map);
    for (const DashRun& run : RectangleDashRuns(corners, w, l, rho)) DrawDashRun(p.canvas, p.map, visible, run);
    // The picture fills an upright square as wide as the shorter side, which does not turn with
    // the speaker: 60 by 40 gives half = 20, a square of 40 by 40 about the centre.
    const double half = std::min(w, l) / 2;
    const QPoint a = Map(p.map, c - QPointF(half, half)), b = Map(p.map, c + QPointF(half, half));
    StretchPicture(p.canvas, a, b, mt::MarkPicture::Speaker);
    p.Take(a, b);
    BoldNumber(p, p.Anchor(c), QRect(a, b).normalized());
    Append(p, e);
  }
  p.canvas.ImageMode = CopyMode::SrcCopy;
}

void PaintTallFurniture(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  const double w = e.value(2), l = e.value(3), a = f.turn(e.value(4));
  // Two outlines about the same centre: the second is 8 cm smaller in both directions and so lies
  // 4 cm inside the first on every side.
  for (const double inset : {0.0, 8.0})
    Outline(p.canvas, p.map, mt::CentredRectangle(f.position, w - inset, l - inset, a));
  BoldNumber(p, p.Anchor(f.position));
  Append(p, e);
}

void PaintLevelMount(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& f) {
  p.canvas.ImageMode = CopyMode::SrcAnd;
  Append(p, e);
  const QPointF c = f.position;
  const double h = FixedCeilingCm(p, LevelMountHalfCm);
  // A level mount measured from a corner is drawn hollow, an absolute one filled. PictureAndNumber
  // brings the solid brush back.
  if (!e.absolute()) p.canvas.Brush.Style = BrushStyle::Clear;
  const QPoint a = Map(p.map, c - QPointF(h, h)), b = Map(p.map, c + QPointF(h, h));
  p.canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
  PictureAndNumber(p, a, b, mt::MarkPicture::Transformer, c);
  p.canvas.ImageMode = CopyMode::SrcCopy;
}

}  // namespace

QString ElementPass::T(vls::TextId id) const { return texts.text(id); }
QString ElementPass::Label(int vertex) const { return in.data.PointLabel(vertex); }
bool ElementPass::BlackAndWhite() const { return in.data.options.bwDraft != 0; }

// Same signs as in Shifted: the shift goes down the page while p.y() goes up. A sheet shift keeps
// the number at the same distance from its point at any drawing scale.
QPoint ElementPass::Anchor(QPointF p, double shift) const {
  return {Pixel(map.OX + shift * g.Scale * g.PixelsPerCmX + p.x() * map.D),
          Pixel(map.OY + shift * g.Scale * g.PixelsPerCmY - p.y() * map.D)};
}

void ElementPass::Take(QPoint a, QPoint b) const {
  // The corners often come as lower left and upper right, which makes a rectangle of negative
  // height until it is normalized. Without a placer nothing is recorded.
  if (places) places->Take(QRect(a, b).normalized());
}

void ElementPass::TakeText(QPoint at, const QString& text) const {
  if (places) places->Take(QRect(at, QSize(canvas.TextWidth(text), canvas.TextHeight(text))));
}

// With a queue the number is stored, with its font, to be placed later; otherwise it is written at
// once at the position asked for. The brush is copied and put back so that clearing it for the
// text does not reach the next mark.
void ElementPass::Number(QPoint at, const QString& text, const QRect& mark) const {
  if (numbers) {
    numbers->push_back({at, text, canvas.Font, mark});
    return;
  }
  const CanvasBrush brush = canvas.Brush;
  canvas.Brush.Style = BrushStyle::Clear;
  canvas.TextOut(at.x(), at.y(), text);
  canvas.Brush = brush;
}

void ElementPass::ElementBrush() const {
  canvas.Brush.Style = BrushStyle::Solid;
  canvas.Brush.Color = QColor(BlackAndWhite() ? vcl::Black : vcl::Green);
}

// Gives null for a kind without a painter here, so the result must be tested before it is called.
// A new kind needs a case here and, if its painter calls Append, one in SymbolCaption too.
KindPaint SymbolPainter(int kind) {
  switch (kind) {
    case mt::KindSurfaceChandelier:
      return PaintSurfaceChandelier;
    case mt::KindHookChandelier:
      return PaintHookChandelier;
    case mt::KindPipeBypass:
      return PaintPipeBypass;
    case mt::KindSplitUnit:
      return PaintSplitUnit;
    case mt::KindDimension:
      return PaintDimension;
    case mt::KindCornice:
      return PaintCornice;
    case mt::KindVentilation:
    case mt::KindAlarm:
    case mt::KindTransformer:
      return PaintPointMark;
    case mt::KindLooseWalls:
    case mt::KindTiledWalls:
    case mt::KindGypsumSheets:
      return PaintSides;
    case mt::KindSpeaker:
      return PaintSpeaker;
    case mt::KindTallFurniture:
      return PaintTallFurniture;
    case mt::KindLevelMount:
      return PaintLevelMount;
    default:
      return nullptr;
  }
}

// --- dashes

DashPlan PlanDashRun(const DashRun& run, double minStep) {
  // Until steps is set the plan holds 0 steps, which DrawDashRun takes as nothing to draw; the
  // early returns below rely on it.
  DashPlan plan{run};
  const bool finite = std::isfinite(run.first) && std::isfinite(run.step) && std::isfinite(run.length) &&
                      std::isfinite(run.base.x()) && std::isfinite(run.base.y()) && std::isfinite(run.dir.x()) &&
                      std::isfinite(run.dir.y());
  if (!finite || !(run.length > 0)) return plan;
  double step = run.step;
  // A step that is too short is lengthened but keeps its direction; a zero step becomes +minStep.
  // With minStep = 0.5, a run of 62 cm in steps of 0.01 is drawn in 124 steps, not 6200.
  if (!(std::abs(step) >= minStep)) step = run.step < 0 ? -minStep : minStep;
  // Guards the division below when both the step and minStep are zero.
  if (!(std::abs(step) > 0)) return plan;
  plan.run.step = step;
  // Rounded up, so the last step may pass the end of the side: 62 cm in steps of 5 makes 13 steps
  // and reaches 65 when the first is also 5.
  plan.steps = std::ceil(run.length / std::abs(step));
  return plan;
}

double DrawDashRun(Canvas& c, const DrawingMap& m, const QRectF& visible, const DashRun& run) {
  // The pen goes to the start even if no step follows.
  MoveTo(c, m, run.start);
  const DashPlan plan = PlanDashRun(run, MinStep(m));
  if (!(plan.steps > 0)) return 0;
  const StepRange r = VisibleSteps(plan.run.base, plan.run.dir, plan.run.first, plan.run.step, plan.steps, visible);
  // When leading steps are left out, the pen is set where the step before the first visible one
  // would have left it, so the first dash starts at its proper point.
  if (r.lo > 0 && r.lo <= r.hi) MoveTo(c, m, plan.At(r.lo - 1));
  // k stays a double because a count of steps may exceed the range of an int. The parity of the
  // original k decides between line and move, so clipping does not shift the pattern.
  for (double k = r.lo; k <= r.hi; ++k) {
    // The pen is down on the even steps: every run starts with it down.
    if (std::fmod(k, 2.0) == 0)
      LineTo(c, m, plan.At(k));
    else
      MoveTo(c, m, plan.At(k));
  }
  // Leaves the pen where the complete run would have ended, also when no step was visible.
  if (r.hi < plan.steps - 1) MoveTo(c, m, plan.At(plan.steps - 1));
  return plan.steps;
}

std::array<DashRun, 4> RectangleDashRuns(const std::array<QPointF, 4>& q, double w, double h, double rho) {
  // For 110 by 55 the dash is 5: the long side takes 22 steps, alternately line and move. The
  // fallback of 5 avoids a step of zero.
  double d = std::min(w, h) / 11;
  if (d == 0) d = 5;
  const QPointF u(std::cos(rho), std::sin(rho)), v(-std::sin(rho), std::cos(rho));
  // The first two runs go forward from q[0] and q[1]; the second opens with a dash of 0.05 w. The
  // last two walk back with a negative step from t = w and t = h, which is their own start point,
  // so their first line has no length and the first visible dash begins one step later.
  return {DashRun{q[0], q[0], u, d, d, w}, DashRun{q[1], q[1], v, 0.05 * w, d, h}, DashRun{q[2], q[3], u, w, -d, w},
          DashRun{q[3], q[0], v, h, -d, h}};
}

std::array<DashRun, 6> SplitUnitDashRuns(const std::array<QPointF, 4>& q, double w, double h, double alpha) {
  const QPointF u(std::cos(alpha), std::sin(alpha)), v(-std::sin(alpha), std::cos(alpha));
  // The angle of the diagonal to the width; a zero width would divide by zero. For 80 by 60 the
  // diagonal is 100 long, which makes 20 steps of 5.
  const double phi = w > 0 ? std::atan(h / w) : 0.0;
  const double diagonal = std::sqrt(w * w + h * h);
  // d1 leads from q[0] to the opposite corner q[2], d2 from q[3] down to q[1].
  const QPointF d1(std::cos(alpha + phi), std::sin(alpha + phi)), d2(std::cos(alpha - phi), std::sin(alpha - phi));
  return {DashRun{q[0], q[0], u, 5, 5, w},         DashRun{q[1], q[1], v, 0.05 * w, 5, h},
          DashRun{q[2], q[3], u, w, -5, w},        DashRun{q[3], q[0], v, h, -5, h},
          DashRun{q[0], q[0], d1, 5, 5, diagonal}, DashRun{q[3], q[3], d2, 5, 5, diagonal}};
}

// --- side marks

double MarkSide(Canvas& c, const DrawingMap& m, const QRectF& visible, QPointF p, QPointF q, double s, SideMark mark) {
  const double length = std::hypot(q.x() - p.x(), q.y() - p.y());
  if (!(s > 0) || !std::isfinite(s) || !std::isfinite(length)) return 0;
  const double a = std::atan2(q.y() - p.y(), q.x() - p.x());
  // u points along the side and w to its right: for a side running in +x, w is (0, -1), below it
  // on the drawing.
  const QPointF u(std::cos(a), std::sin(a)), w(std::sin(a), -std::cos(a));
  // A mark takes 2s, half of it the gap or the rising edge, and a remainder is left bare. A side
  // of 100 with s = 8 gives trunc(12.5) = 12 and so 6 marks; the last stroke spans 88 to 96.
  const double teeth = std::floor(std::trunc(length / s) / 2);
  if (mark == SideMark::Sawtooth) MoveTo(c, m, p);
  if (!(teeth > 0)) return 0;
  // Tooth j (from 0) spans [2j + 1, 2j + 2] s along the side.
  const StepRange r = VisibleSteps(p + w * s, u, 2 * s, 2 * s, teeth, visible);
  // A tooth starts on the side itself, where the one before it ended, so the pen is put there when
  // earlier teeth were left out.
  if (mark == SideMark::Sawtooth && r.lo > 0 && r.lo <= r.hi) MoveTo(c, m, p + u * (2 * r.lo * s));
  for (double j = r.lo; j <= r.hi; ++j) {
    const double i = 2 * (j + 1);
    if (mark == SideMark::Strokes) {
      MoveTo(c, m, p + w * s + u * ((i - 1) * s));
      LineTo(c, m, p + w * s + u * (i * s));
    } else {
      // Up to the parallel at (i - 1) s, then back to the side at i s; the first tooth goes from 0
      // over s to 2s.
      LineTo(c, m, p + w * s + u * ((i - 1) * s));
      LineTo(c, m, p + u * (i * s));
    }
  }
  // As with the dashes, the pen ends where the last tooth would have left it.
  if (mark == SideMark::Sawtooth && r.hi < teeth - 1) MoveTo(c, m, p + u * (2 * teeth * s));
  return teeth;
}

std::vector<int> SheetSides(const QString& record) {
  std::vector<double> values;
  vls::geo::ForEachRecordToken(record.trimmed(), [&](int k, QStringView token) {
    // Tokens with an index below 5 are not part of the side list; returning true goes on to the
    // next token.
    if (k >= 5) values.push_back(vls::LeadingNumber(token));
    return true;
  });
  std::vector<int> sides;
  // Comparing i + 1 with the size drops the last value and is also right for an empty list, where
  // size() - 1 would wrap round. Values 1, 3, 0 give the sides 1 and 3.
  for (std::size_t i = 0; i + 1 < values.size(); ++i)
    sides.push_back(std::isfinite(values[i]) ? mt::ClampedTrunc(values[i], -1, INT_MAX / 2) : -1);
  return sides;
}

QRectF VisibleCeiling(const SheetGeometry& g, const DrawingMap& m) {
  const double sx = g.Scale * g.PixelsPerCmX, sy = g.Scale * g.PixelsPerCmY;
  // Device bounds of the page of 21 by 29.7 cm with one page more on either side: from -21 to 42
  // cm across and from -29.7 to 59.4 cm down, relative to the device origin.
  const double left = -g.OriginX - 21 * sx, right = 42 * sx - g.OriginX;
  const double top = -g.OriginY - 29.7 * sy, bottom = 2 * 29.7 * sy - g.OriginY;
  // Without a positive scale the mapping cannot be inverted.
  if (!(m.D > 0)) return {};
  // The y axis is reversed, so the bottom of the device range gives the smaller ceiling y. This
  // keeps top() below bottom() in value, as VisibleSteps expects.
  return QRectF(QPointF((left - m.OX) / m.D, (m.OY - bottom) / m.D), QPointF((right - m.OX) / m.D, (m.OY - top) / m.D));
}

// --- captions

QString SymbolCaption(const mt::MountElement& e, int number, const std::function<QString(vls::TextId)>& text,
                      const QString& label, int digits, const QString& sides) {
  // Without a text function the words come out empty and the numbers remain.
  const auto t = [&](vls::TextId n) { return text ? text(n) : QString(); };
  const auto fixed = [&](int k, int decimals) { return mt::CaptionNumber(e.value(k), decimals); };
  const QString head = QString::number(number) + QStringLiteral(": ");
  // An absolute element names no corner, as its X and Y are not measured from one.
  const QString corner = e.absolute() ? QString() : t(words::Relative) + u' ' + label + u' ';
  // word, opening, the corner, X and Y, then the rest.
  const auto line = [&](vls::TextId word, const QString& open, int decimals, const QString& rest) {
    // Number 3 as an absolute round chandelier gives "3: ", the word, "[X=", x, ",Y=", y, ",D=",
    // the diameter and "]".
    return head + t(word) + open + corner + QStringLiteral("X=") + fixed(0, decimals) + QStringLiteral(",Y=") +
           fixed(1, decimals) + rest + u']';
  };
  const auto sizes = [&](int decimals) {
    return u',' + t(vls::TextValueWidth) + u'=' + fixed(2, decimals) + u',' + t(vls::TextValueLength) + u'=' +
           fixed(3, decimals);
  };
  const auto radius = [&](const char* key) { return QLatin1StringView(key) + fixed(2, digits); };
  // Some kinds print a fixed two decimals, others the digits from the order's options; the
  // brackets and spaces differ by kind as well, so the formats cannot be merged without changing
  // the list.
  switch (e.kind) {
    case mt::KindSurfaceChandelier:
      return e.round() ? line(words::RoundChandelier, QStringLiteral("["), 2, QStringLiteral(",D=") + fixed(2, 2))
                       : line(words::SurfaceChandelier, QStringLiteral("["), 2, sizes(2));
    case mt::KindHookChandelier:
      return line(words::HookChandelier, QStringLiteral("["), 2, {});
    case mt::KindPipeBypass:
      return line(words::PipeBypass, QStringLiteral("["), 2, QStringLiteral(",D=") + fixed(2, 2));
    case mt::KindSplitUnit:
      return line(words::SplitUnit, QStringLiteral(" ["), 2, sizes(2));
    case mt::KindCornice: {
      // The corner stands before the brackets here.
      const QString before = e.absolute() ? QString() : u' ' + t(words::Relative) + u' ' + label;
      return head + t(words::Cornice) + before + QStringLiteral("  =[X=") + fixed(0, digits) + QStringLiteral(",Y=") +
             fixed(1, digits) + sizes(digits) + u',' + t(vls::TextValueAngle) + u'=' + fixed(4, digits) + u']';
    }
    case mt::KindVentilation:
      return line(words::Ventilation, QStringLiteral(" =["), digits, radius(",R="));
    case mt::KindAlarm:
      return line(words::Alarm, QStringLiteral(" =["), digits, radius(",R="));
    case mt::KindTransformer:
      return line(words::Transformer, QStringLiteral(" =["), digits, {});
    case mt::KindSpeaker:
      return e.round() ? line(words::Speaker, QStringLiteral(" =["), digits, radius(",R="))
                       : line(words::Speaker, QStringLiteral("["), 2, sizes(2));
    case mt::KindTallFurniture:
      return line(words::TallFurniture, QStringLiteral(" ["), 2, sizes(2));
    case mt::KindLevelMount:
      return line(words::LevelMount, QStringLiteral(" =["), digits, {});
    case mt::KindLooseWalls:
      // The list already ends with a space after its last side, so the line closes as "AB CD ]".
      return head + t(words::LooseWalls) + QStringLiteral(" =[") + sides + u']';
    case mt::KindTiledWalls:
      return head + t(words::TiledWalls) + QStringLiteral(" =[") + sides + u']';
    case mt::KindGypsumSheets:
      return head + t(words::GypsumSheets) + QStringLiteral(" =[") + sides + u']';
    default:
      return {};
  }
}

}  // namespace vls::print
