/*
 * Paints the mounting plan from the contours and the drawing text and collects what the caller
 * shows beside it. PaintPlan moves the contours into the plan frame, fits the scale and hands both
 * to a Plan, which draws BaseLayer first and Elements second. The order matters: BaseLayer builds
 * the side list that the wall kinds mark and sets the AND mode that the pictures rely on. Captions
 * and filled marks are entered in one label placer as they are drawn, and the element numbers are
 * placed against them at the end. The free functions settle scale, grid step, pixel conversion,
 * zoom and mark pictures.
 */
#include "mounting/planpainter.h"

#include "geometry/labelplacer.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vls::mounting {

namespace {

Q_LOGGING_CATEGORY(lcPlan, "vls.mounting.plan")

constexpr double Pi = 3.14159265358979323846;
// Pixel coordinates are held within this range before they become integers.
constexpr int PixelLimit = 1 << 22;

const QColor BtnFace(240, 240, 240);
const QColor GridGrey(200, 200, 200);
const QString PlanFont = QStringLiteral("Arial Cyr");

// Converting a double beyond the range of int is undefined, so the value is held within 4194304
// either way first. That leaves ample room to add margins and offsets afterwards.
int TruncPixel(double v) { return ClampedTrunc(v, -PixelLimit, PixelLimit); }

// The painting of one plan: the canvas, the scale and the image height.
class Plan {
 public:
  // The input, canvas and result are kept by reference and must outlive the Plan. The scale has to
  // be positive, since the grid and the wall pitch divide by it.
  Plan(const PlanInput& in, vls::Canvas& canvas, PlanResult& out, double scale, int height)
      : m_in(in), m_c(canvas), m_out(out), m_s(scale), m_h(height) {}

  QPoint px(double x, double y) const { return PlanPixel(x, y, m_s, m_h); }
  QPoint px(QPointF p) const { return px(p.x(), p.y()); }

  void BaseLayer();
  void Elements();

 private:
  QString Text(vls::TextId id) const { return m_in.host ? m_in.host->Text(id) : QString(); }
  QString Label(int n) const { return m_in.label ? m_in.label(n) : LetterLabel(n); }
  // The contours come from the result, already moved so that their smallest coordinates are 0;
  // PaintPlan has to fill them before a Plan draws.
  const Rows& X() const { return m_out.planX; }
  const Rows& Y() const { return m_out.planY; }

  void Contour(size_t c, int firstVertex);
  void VertexLabel(int k, QPoint p, QPointF prev, QPointF at, QPointF next);
  void Grid();
  void Polylines(const Rows& xs, const Rows& ys, bool closed);

  // Every element starts from the same canvas state.
  void ElementState(int penWidth, vls::PenStyle style);
  // The element's number asked for at `at` moved by (dx, dy), beside the
  // element's filled mark `mark`; written once every mark is drawn.
  void NumberLabel(QPoint at, int dx, int dy, const QRect& mark = {});
  void WriteNumbers();
  // The text cell of a caption written at (x, y): no number covers it.
  void TakeCaption(int x, int y, const QString& text);
  QRect MarkBox(QPoint a, QPoint b) const { return QRect(a, b).normalized(); }
  void AddLine(const MountElement& e, bool numbered);
  void Line(QPointF a, QPointF b);
  void Outline(const std::vector<QPointF>& points);
  void Cross(QPointF p, double arm);
  void DashedCircle(QPointF centre, double radius, bool offsetBeforeTrunc);
  void Picture(MarkPicture picture, QPointF centre, double half);

  void Light(const MountElement& e);
  void SurfaceChandelier(const MountElement& e);
  void HookOrPipe(const MountElement& e);
  void SplitOrCornice(const MountElement& e);
  void Dimension(const MountElement& e);
  void PointMark(const MountElement& e);
  void Sides(const MountElement& e);
  void Speaker(const MountElement& e);
  void TallFurniture(const MountElement& e);
  void LevelMount(const MountElement& e);

  const PlanInput& m_in;
  vls::Canvas& m_c;
  PlanResult& m_out;
  double m_s;
  int m_h;
  // The number of the next element, shared by its caption line and its number on the plan.
  int m_display = 1;
  // A number waiting for WriteNumbers. Its text is fixed when it is queued, because the display
  // number has moved on by the time it is written.
  struct PendingNumber {
    QPoint at;
    QString text;
    QRect mark;
  };
  std::vector<PendingNumber> m_numbers;
  // Collects the occupied pixels of the whole plan: vertex labels, grid and dimension captions,
  // filled marks.
  vls::geo::LabelPlacer m_places;
};

void Plan::BaseLayer() {
  // The whole picture is grey at first; the first contour is then filled white, and later contours
  // grey again, so they read as openings.
  m_c.Brush = {BtnFace, vls::BrushStyle::Solid};
  m_c.FillRect(0, 0, m_in.imageSize.width(), m_in.imageSize.height());
  m_c.Brush = {QColor(vls::vcl::White), vls::BrushStyle::Solid};
  m_c.Font = vls::CanvasFont{};
  m_c.Font.Name = PlanFont;
  m_c.Font.Size = 10;
  m_c.Pen = {QColor(vls::vcl::Maroon), 2, vls::PenStyle::Solid};

  // The running number of a contour's first vertex. With contours of 4 and 3 vertices the second
  // starts at 4, so labels continue across contours.
  int first = 0;
  for (size_t c = 0; c < X().size(); ++c) {
    Contour(c, first);
    first += static_cast<int>(X()[c].size());
  }

  if (m_in.spayk) {
    m_c.Pen.Width = 1;
    m_c.Pen.Style = vls::PenStyle::Dot;
    Polylines(m_in.joinedX, m_in.joinedY, true);
  }
  // The host paints from pixel (50, height - 50), which is where PlanPixel puts the plan's origin.
  if ((m_in.photoPrintCount >= 1 || m_in.applyPictureCount >= 1) && m_in.host)
    m_in.host->PaintArtPrint(m_c, QPointF(50, m_h - 50), m_s);
  // Pictures copied onto the plan from now on show it through their white parts.
  m_c.ImageMode = vls::CopyMode::SrcAnd;
  // Pairs of pointers, so the rows are not copied. An empty set is skipped without touching the
  // pen.
  for (const auto& [xs, ys] : {std::pair{&m_in.extraX, &m_in.extraY}, std::pair{&m_in.rulerX, &m_in.rulerY}}) {
    if (xs->empty()) continue;
    m_c.Pen = {QColor(vls::vcl::Maroon), 1, vls::PenStyle::Dot};
    Polylines(*xs, *ys, false);
    m_c.Pen = {QColor(vls::vcl::Blue), 1, vls::PenStyle::Solid};
  }

  // One entry per side in running order, so a side number can serve as the index when Sides sets
  // its flags.
  const QStringList names = SideNames(X(), Y(), [this](int k) { return Label(k); });
  for (const QString& name : names) m_out.sides.push_back({name});
}

void Plan::Contour(size_t c, int firstVertex) {
  const auto& xs = X()[c];
  const auto& ys = c < Y().size() ? Y()[c] : std::vector<double>();
  // The shorter of the two rows, so a vertex lacking one coordinate is dropped rather than read
  // past the end.
  const size_t n = std::min(xs.size(), ys.size());
  // An empty first contour goes on, because the grid is drawn from within it.
  if (c > 0 && n == 0) return;
  m_c.Brush = {c == 0 ? QColor(vls::vcl::White) : BtnFace, vls::BrushStyle::Solid};
  m_c.Pen.Color = QColor(vls::vcl::Blue);
  m_c.Pen.Width = 2;
  m_c.Font.Name = PlanFont;
  m_c.Font.Size = 9;
  QList<QPoint> polygon;
  for (size_t i = 0; i < n; ++i) polygon.append(px(xs[i], ys[i]));
  if (!polygon.isEmpty()) m_c.Polygon(polygon);
  // The grid follows the white fill, which would otherwise cover it, and precedes the later
  // contours, whose grey fill hides it inside the openings.
  if (c == 0 && m_in.gridShown) Grid();
  m_c.Brush = {BtnFace, vls::BrushStyle::Solid};
  // Grid leaves the pen 1 wide, so the width is set again for the vertex dots.
  m_c.Pen.Width = 2;
  for (size_t i = 0; i < n; ++i) {
    const QPoint p = polygon.at(static_cast<qsizetype>(i));
    m_c.Ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
    // Adding n before taking 1 off keeps the unsigned index from wrapping. With 4 vertices, vertex
    // 0 has neighbours 3 and 1, and vertex 3 has 2 and 0.
    const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    VertexLabel(firstVertex + static_cast<int>(i), p, {xs[prev], ys[prev]}, {xs[i], ys[i]}, {xs[next], ys[next]});
  }
}

// The label of a vertex beside it, on the side away from its two sides; the
// 25 x 15 box keeps the lines under it visible (it is combined like a
// picture with a white ground).
void Plan::VertexLabel(int k, QPoint p, QPointF prev, QPointF at, QPointF next) {
  const QString text = Label(k);
  const vls::CanvasFont keep = m_c.Font;
  const vls::CanvasBrush keepBrush = m_c.Brush;
  m_c.Font = vls::CanvasFont{};
  m_c.Font.Size = 10;
  const int wt = m_c.TextWidth(text), ht = m_c.TextHeight(text);
  // The signs tell whether the incoming side runs right (a) and up (c), and whether the outgoing
  // one runs up (d); level or upright sides count as true. With vertices (0, 0), (0, 100), (200,
  // 100), the middle one has all three true, so its label moves left by its width and up by its
  // height, outside the corner. Combinations not listed put the label's top left on the vertex.
  const bool a = at.x() - prev.x() >= 0, c = at.y() - prev.y() >= 0, d = next.y() - at.y() >= 0;
  int ox = 0, oy = 0;
  if (d) {
    if (a && c)
      ox = -wt, oy = -ht;
    else if (a)
      ox = -(wt / 2), oy = 0;
    else
      ox = static_cast<int>(std::trunc(-1.2 * wt)), oy = -(ht / 2);
  } else {
    if (a && c)
      ox = 0, oy = -ht;
    else if (!a && c)
      ox = static_cast<int>(std::trunc(-0.5 * (wt + 1))), oy = -ht;
  }
  m_c.Brush.Style = vls::BrushStyle::Clear;
  const int left = p.x() + ox, top = p.y() + oy;
  m_c.TextRect(left, top, left + 25, top + 15, left, top, text);
  // Just the visible part is taken: the text cell, cut to the 25 x 15 box it is clipped to.
  m_places.Take(QRect(left, top, std::min(wt, 25), std::min(ht, 15)));
  // Contour fills the next vertex dot with the brush it set before the loop, so the clear style
  // must not remain.
  m_c.Font = keep;
  m_c.Brush = keepBrush;
}

GridStep StepFor(const PlanInput& in, double w, double h) { return GridStepOf(in.gridStepText, w, h); }

void Plan::Grid() {
  m_c.Brush = {BtnFace, vls::BrushStyle::Solid};
  m_c.Pen = {GridGrey, 1, vls::PenStyle::Dot};
  m_c.Font.Size = 7;
  m_c.Font.Color = QColor(vls::vcl::Gray);
  const GridStep g = StepFor(m_in, std::max(0.0, m_out.widthCm), std::max(0.0, m_out.heightCm));
  m_out.gridStep = g.step;
  m_out.gridStepTextSet = g.automatic;
  m_out.gridStepText = g.text;
  const int width = m_in.imageSize.width();
  const double unit = m_s * g.step;
  // Whole steps between the 50 pixel margin and the right edge. A picture 850 wide at scale 2 with
  // step 50 gives 800 / 2 / 50 = 8 columns, hence 9 lines from x 50 to 850. The cap bounds the
  // loops for a tiny step or scale.
  m_out.gridColumns = ClampedTrunc((width - 50) / m_s / g.step, 0, 100000);
  m_out.gridRows = ClampedTrunc((m_h - 50) / m_s / g.step, 0, 100000);
  // The pixel row of the highest horizontal line, so the vertical lines end on it and not at the
  // picture's edge.
  const int top = m_h - 50 - TruncPixel(m_out.gridRows * unit);
  for (int i = 0; i <= m_out.gridColumns; ++i) {
    const int x = 50 + TruncPixel(i * g.step * m_s);
    m_c.MoveTo(x, top);
    m_c.LineTo(x, m_h - 50);
    m_c.TextOut(x, m_h - 25, CaptionNumber(i * g.step, 0));
    TakeCaption(x, m_h - 25, CaptionNumber(i * g.step, 0));
  }
  const int right = 50 + TruncPixel(m_out.gridColumns * g.step * m_s);
  for (int j = 0; j <= m_out.gridRows; ++j) {
    const int y = m_h - 50 - TruncPixel(j * m_s * g.step);
    m_c.MoveTo(50, y);
    m_c.LineTo(right, y);
    m_c.TextOut(10, y, CaptionNumber(j * g.step, 0));
    TakeCaption(10, y, CaptionNumber(j * g.step, 0));
  }
  m_c.Pen.Style = vls::PenStyle::Solid;
  m_c.Pen.Color = QColor(vls::vcl::Blue);
  m_c.Font.Color = QColor(vls::vcl::Black);
}

// Rows and points without a partner in the other coordinate are left out. A closed line repeats
// its first point, since Polyline does not join the ends.
void Plan::Polylines(const Rows& xs, const Rows& ys, bool closed) {
  for (size_t l = 0; l < xs.size() && l < ys.size(); ++l) {
    const size_t n = std::min(xs[l].size(), ys[l].size());
    if (n == 0) continue;
    QList<QPoint> points;
    for (size_t i = 0; i < n; ++i) points.append(px(xs[l][i], ys[l][i]));
    if (closed) points.append(points.first());
    m_c.Polyline(points);
  }
}

// --- elements

void Plan::Elements() {
  const DrawingRecords records = ReadDrawingRecords(m_in.drawingText);
  // Counts every element record, figures included, and not just the mounting kinds drawn below.
  if (m_in.vertexCount >= 1) m_out.formRecordCount = static_cast<int>(records.forms.size());
  CaptionContext cx{m_in.host, [this](int k) { return Label(k); }, m_in.coordDigits, m_s, X(), Y()};
  for (const auto& f : records.forms) {
    const MountElement& e = f.element;
    if (!IsMountingKind(e.kind)) continue;
    // The caption, number, kind and record index are added together, so the four lists match by
    // position and a selected line leads back to its record.
    m_out.lines.append(Caption(e, m_display, cx));
    m_out.elementNumbers.push_back(e.number);
    m_out.elementKinds.push_back(e.kind);
    m_out.recordIndices.push_back(f.recordIndex);
    switch (e.kind) {
      case KindLight:
        Light(e);
        break;
      case KindSurfaceChandelier:
        SurfaceChandelier(e);
        break;
      case KindHookChandelier:
      case KindPipeBypass:
        HookOrPipe(e);
        break;
      case KindSplitUnit:
      case KindCornice:
        SplitOrCornice(e);
        break;
      case KindDimension:
        Dimension(e);
        break;
      case KindVentilation:
      case KindAlarm:
      case KindTransformer:
        PointMark(e);
        break;
      case KindLooseWalls:
      case KindTiledWalls:
      case KindGypsumSheets:
        Sides(e);
        break;
      case KindSpeaker:
        Speaker(e);
        break;
      case KindTallFurniture:
        TallFurniture(e);
        break;
      case KindLevelMount:
        LevelMount(e);
        break;
      default:
        break;
    }
    // The step comes after drawing, so caption and plan show the same number. A light, a dimension
    // and a speaker get 1, none and 2.
    if (e.kind != KindDimension) ++m_display;
  }
  WriteNumbers();
}

void Plan::ElementState(int penWidth, vls::PenStyle style) {
  m_c.Pen = {QColor(vls::vcl::Green), penWidth, style};
  m_c.Brush = {BtnFace, vls::BrushStyle::Solid};
  m_c.Font = vls::CanvasFont{};
  m_c.Font.Name = PlanFont;
  m_c.Font.Size = 10;
}

void Plan::NumberLabel(QPoint at, int dx, int dy, const QRect& mark) {
  m_numbers.push_back({at + QPoint(dx, dy), QString::number(m_display), mark});
}

// Measures with the canvas font of the moment, so it must be called before the font the caption
// was written in changes.
void Plan::TakeCaption(int x, int y, const QString& text) {
  m_places.Take(QRect(x, y, m_c.TextWidth(text), m_c.TextHeight(text)));
}

// The numbers go on last, so that no mark drawn after a number covers it,
// each where it covers no caption, mark or number before it.
void Plan::WriteNumbers() {
  m_places.SetArea(QRect(QPoint(0, 0), m_in.imageSize));
  // The text cells are measured in the loop below, so the font must be complete, bold included,
  // before it starts.
  m_c.Font = vls::CanvasFont{};
  m_c.Font.Name = PlanFont;
  m_c.Font.Size = 10;
  m_c.Font.Color = QColor(vls::vcl::Green);
  m_c.Font.Bold = true;
  m_c.Pen = {QColor(vls::vcl::Green), 1, vls::PenStyle::Solid};
  // Without a clear brush each number would blank the lines under its cell.
  m_c.Brush.Style = vls::BrushStyle::Clear;
  for (const PendingNumber& n : m_numbers) {
    const vls::geo::PlacedLabel place =
        m_places.Place(n.at, QSize(m_c.TextWidth(n.text), m_c.TextHeight(n.text)), n.mark);
    vls::geo::DrawLeader(m_c, place);
    m_c.TextOut(place.box.x(), place.box.y(), n.text);
  }
  m_numbers.clear();
  m_c.Font.Color = QColor(vls::vcl::Black);
  m_c.Font.Bold = false;
  m_c.Brush.Style = vls::BrushStyle::Solid;
}

void Plan::Line(QPointF a, QPointF b) {
  const QPoint pa = px(a), pb = px(b);
  m_c.MoveTo(pa.x(), pa.y());
  m_c.LineTo(pb.x(), pb.y());
}

void Plan::Outline(const std::vector<QPointF>& points) {
  QList<QPoint> pixels;
  for (const QPointF& p : points) pixels.append(px(p));
  m_c.Polyline(pixels);
}

void Plan::Cross(QPointF p, double arm) {
  Line({p.x(), p.y() - arm}, {p.x(), p.y() + arm});
  Line({p.x() - arm, p.y()}, {p.x() + arm, p.y()});
}

// A circle of 63 dashes of 0.05 radian from angle 0, counter-clockwise.
void Plan::DashedCircle(QPointF c, double r, bool offsetBeforeTrunc) {
  const QPoint a = px(c.x() - r, c.y() - r), b = px(c.x() + r, c.y() + r);
  const auto at = [&](double t) {
    const double x = c.x() + r * std::cos(t), y = c.y() + r * std::sin(t);
    QPoint p = px(x, y);
    // The two ways differ where the scaled x is negative. At -0.5 the usual conversion gives 50 +
    // 0 = 50, while adding the margin first gives 49.5, cut to 49.
    if (offsetBeforeTrunc) p.setX(TruncPixel(m_s * x + 50));
    return p;
  };
  for (double t = 0; t < 2 * Pi; t += 0.1) {
    const QPoint s = at(t), e = at(t + 0.05);
    m_c.Arc(a.x(), a.y(), b.x(), b.y(), s.x(), s.y(), e.x(), e.y());
  }
}

// The picture stretched over the mark's box with its top at the lower edge
// (mirrored top to bottom), combined with the plan by AND.
void Plan::Picture(MarkPicture picture, QPointF c, double half) {
  const QPoint lowLeft = px(c.x() - half, c.y() - half), upRight = px(c.x() + half, c.y() + half);
  static const QImage fan = MarkImage(MarkPicture::Fan).mirrored(false, true);
  static const QImage beacon = MarkImage(MarkPicture::Beacon).mirrored(false, true);
  static const QImage transformer = MarkImage(MarkPicture::Transformer).mirrored(false, true);
  static const QImage speaker = MarkImage(MarkPicture::Speaker).mirrored(false, true);
  const QImage* image = &fan;
  switch (picture) {
    case MarkPicture::Fan:
      image = &fan;
      break;
    case MarkPicture::Beacon:
      image = &beacon;
      break;
    case MarkPicture::Transformer:
      image = &transformer;
      break;
    case MarkPicture::Speaker:
      image = &speaker;
      break;
  }
  // A box without width or height in pixels has nothing to stretch into.
  if (lowLeft.x() == upRight.x() || lowLeft.y() == upRight.y()) return;
  m_c.StretchDraw(lowLeft.x(), lowLeft.y(), upRight.x(), upRight.y(), *image);
}

void Plan::Light(const MountElement& e) {
  ElementState(2, vls::PenStyle::Solid);
  const ElementFrame frame = FrameOf(e, X(), Y());
  const double r = e.value(2);
  // Null until the first light is drawn. The group has one number, asked for beside its first
  // light, while every light's box is taken so that other numbers keep off them too.
  QRect first;
  for (const QPointF& p : LightPositions(e, frame)) {
    const QPoint a = px(p.x() - r, p.y() - r), b = px(p.x() + r, p.y() + r);
    m_c.Ellipse(a.x(), a.y(), b.x(), b.y());
    m_places.Take(MarkBox(a, b));
    if (first.isNull()) first = MarkBox(a, b);
  }
  NumberLabel(px(frame.position), 5, 5, first);
}

void Plan::SurfaceChandelier(const MountElement& e) {
  const ElementFrame frame = FrameOf(e, X(), Y());
  const QPointF c = frame.position;
  if (!e.round()) {
    ElementState(1, vls::PenStyle::Dash);
    const auto q = CentredRectangle(c, e.value(2), e.value(3), frame.turn(e.value(4)));
    Outline({q[0], q[1], q[2], q[3], q[0]});
  } else {
    // The round form is made of separate arcs, so its pen is solid; the rectangle gets its dashes
    // from the pen.
    ElementState(1, vls::PenStyle::Solid);
    DashedCircle(c, e.value(2) / 2, false);
  }
  // No mark is passed or taken: the shape is a bare outline, so a number may stand inside it.
  NumberLabel(px(c), 5, 5);
}

void Plan::HookOrPipe(const MountElement& e) {
  ElementState(2, vls::PenStyle::Solid);
  const QPointF p = FrameOf(e, X(), Y()).position;
  QRect pipe;
  if (e.kind == KindHookChandelier) {
    // The arms reach 3 cm beyond value 2: a value of 4 gives 7 cm either way.
    Cross(p, e.value(2) + 3);
  } else {
    // Value 2 is the pipe's diameter: 10 gives a circle of radius 5 and cross arms of 8 cm.
    const double half = e.value(2) / 2;
    const QPoint a = px(p.x() - half, p.y() - half), b = px(p.x() + half, p.y() + half);
    m_c.Ellipse(a.x(), a.y(), b.x(), b.y());
    pipe = MarkBox(a, b);
    m_places.Take(pipe);
    Cross(p, half + 3);
  }
  NumberLabel(px(p), 5, 5, pipe);
}

void Plan::SplitOrCornice(const MountElement& e) {
  ElementState(1, vls::PenStyle::Solid);
  const ElementFrame frame = FrameOf(e, X(), Y());
  const QPointF p = frame.position;
  const double w = e.value(2), l = e.value(3), phi = frame.turn(e.value(4));
  if (e.kind == KindSplitUnit) {
    const auto q = CentredRectangle(p, w, l, phi);
    Outline({q[0], q[1], q[2], q[3], q[0], q[2]});
    Line(q[1], q[3]);
    NumberLabel(px(p), 5, 5);
  } else {
    Outline(CornicePolyline(p, w, l, phi));
    const QPointF e1(std::cos(phi), std::sin(phi)), e2(-std::sin(phi), std::cos(phi));
    const int off = e.absolute() ? 5 : 0;
    // A cornice is positioned by its first corner, so its middle has to be worked out for the
    // number. Unturned at (30, 40), with width 200 and length 10, it lies at (130, 45).
    NumberLabel(px(p + e1 * (w / 2) + e2 * (l / 2)), off, off);
  }
}

// The four values are the two ends in plan cm, read directly without a frame, so the record's mode
// and corner play no part. The length takes the place of an element number and is entered as a
// caption, so that numbers keep off it.
void Plan::Dimension(const MountElement& e) {
  ElementState(1, vls::PenStyle::Solid);
  const QPointF a(e.value(0), e.value(1)), b(e.value(2), e.value(3));
  const double length = std::hypot(a.x() - b.x(), a.y() - b.y());
  m_c.Pen.Color = QColor(vls::vcl::Black);
  Line(a, b);
  const QPointF middle(a.x() / 2 + b.x() / 2, a.y() / 2 + b.y() / 2);
  for (const QPointF& p : {a, b, middle}) {
    const QPoint q = px(p);
    m_c.Ellipse(q.x() - 2, q.y() - 2, q.x() + 2, q.y() + 2);
  }
  m_c.Brush.Style = vls::BrushStyle::Clear;
  m_c.Font.Size = 8;
  const QPoint m = px(middle);
  m_c.TextOut(m.x(), m.y(), CaptionNumber(length, m_in.coordDigits));
  TakeCaption(m.x(), m.y(), CaptionNumber(length, m_in.coordDigits));
}

void Plan::PointMark(const MountElement& e) {
  ElementState(2, vls::PenStyle::Solid);
  const QPointF p = FrameOf(e, X(), Y()).position;
  // The transformer has a fixed size in pixels, turned into cm here so that it can pass through px
  // like the typed radii.
  const double r = e.kind == KindTransformer ? TransformerHalfSide(m_s) : e.value(2);
  const QPoint a = px(p.x() - r, p.y() - r), b = px(p.x() + r, p.y() + r);
  if (e.kind == KindTransformer)
    m_c.Rectangle(a.x(), a.y(), b.x(), b.y());
  else
    m_c.Ellipse(a.x(), a.y(), b.x(), b.y());
  // Drawn after the filled shape, since AND keeps what lies beneath: the picture's white shows the
  // shape's grey.
  Picture(e.kind == KindVentilation ? MarkPicture::Fan
          : e.kind == KindAlarm     ? MarkPicture::Beacon
                                    : MarkPicture::Transformer,
          p, r);
  m_places.Take(MarkBox(a, b));
  const int off = e.absolute() ? 5 : 7;
  NumberLabel(px(p), off, off, MarkBox(a, b));
}

// Loose walls (dashes), tiled walls (zigzag) and sheets (dashes) beside each
// listed side, on its right as it runs from its start vertex.
void Plan::Sides(const MountElement& e) {
  ElementState(1, vls::PenStyle::Solid);
  m_c.Pen.Color = QColor(vls::vcl::Maroon);
  // A fixed pitch on the screen expressed in cm: at scale 2 it is 1.5 cm for sheets and 3 cm for
  // the walls.
  const double pitch = (e.kind == KindGypsumSheets ? 3.0 : 6.0) / m_s;
  for (int g : e.sides()) {
    const auto side = SideAt(X(), Y(), g);
    // A number that names no side is passed over before it is used as an index into the side list.
    if (!side) continue;
    // Each kind sets its own flag and clears none, so a side listed in several records gathers
    // them all.
    PlanSideItem& item = m_out.sides[static_cast<size_t>(g)];
    if (e.kind == KindLooseWalls)
      item.loose = true;
    else if (e.kind == KindTiledWalls)
      item.tiled = true;
    else
      item.gypsum = true;
    const QPointF p0 = side->from;
    const double a = side->to != side->from ? std::atan2(side->to.y() - p0.y(), side->to.x() - p0.x()) : 0.0;
    // u runs along the side and v points to its right: for a side going straight up, u is (0, 1)
    // and v is (1, 0).
    const QPointF u(std::cos(a), std::sin(a)), v(std::sin(a), -std::cos(a));
    // A side of 100 cm with a pitch of 3 has 33 steps. The loop takes them in pairs up to 32,
    // which makes 16 teeth, the last ending 96 cm along.
    const int steps = ClampedTrunc(side->length() / pitch, 0, 1000000);
    const QPoint start = px(p0);
    // The zigzag continues from the current point, so the pen must stand on the side's start
    // before the first tooth.
    m_c.MoveTo(start.x(), start.y());
    for (int k = 2; k <= steps; k += 2) {
      const QPoint tooth = px(p0 + u * ((k - 1) * pitch) + v * pitch);
      // Tiled walls go out to the tooth and back to the side without lifting the pen. The other
      // kinds lift it each time and draw a dash one pitch long, parallel to the side and one pitch
      // off it.
      if (e.kind == KindTiledWalls) {
        const QPoint back = px(p0 + u * (k * pitch));
        m_c.LineTo(tooth.x(), tooth.y());
        m_c.LineTo(back.x(), back.y());
      } else {
        const QPoint end = px(p0 + u * (k * pitch) + v * pitch);
        m_c.MoveTo(tooth.x(), tooth.y());
        m_c.LineTo(end.x(), end.y());
      }
    }
  }
  // The calculation reads the length of the record painted last.
  if (e.kind == KindTiledWalls) m_out.tiledWallLength = TiledWallRecordLength(e, X(), Y());
}

void Plan::Speaker(const MountElement& e) {
  const ElementFrame frame = FrameOf(e, X(), Y());
  const QPointF p = frame.position;
  double half = 0;
  if (e.round()) {
    ElementState(1, vls::PenStyle::Solid);
    DashedCircle(p, e.value(2), true);
    half = e.value(2);
  } else {
    ElementState(1, vls::PenStyle::Dash);
    const double w = e.value(2), l = e.value(3);
    const auto q = CentredRectangle(p, w, l, frame.turn(e.value(4)));
    Outline({q[0], q[1], q[2], q[3], q[0]});
    // Half the shorter side, so the picture fits an unturned rectangle: 30 by 20 gives 10.
    half = std::min(w, l) / 2;
  }
  Picture(MarkPicture::Speaker, p, half);
  // Just the picture's square is taken, so a number may still stand in the rest of a long
  // rectangle.
  const QRect picture = MarkBox(px(p.x() - half, p.y() - half), px(p.x() + half, p.y() + half));
  m_places.Take(picture);
  NumberLabel(px(p), 5, 5, picture);
}

void Plan::TallFurniture(const MountElement& e) {
  ElementState(1, vls::PenStyle::Solid);
  const ElementFrame frame = FrameOf(e, X(), Y());
  const double w = e.value(2), l = e.value(3), phi = frame.turn(e.value(4));
  // The second outline is 8 cm smaller in both directions about the same centre, so it runs 4 cm
  // inside the first: 60 by 40 becomes 52 by 32.
  for (const double inset : {0.0, 8.0}) {
    const auto q = CentredRectangle(frame.position, w - inset, l - inset, phi);
    Outline({q[0], q[1], q[2], q[3], q[0]});
  }
  NumberLabel(px(frame.position), 5, 5);
}

void Plan::LevelMount(const MountElement& e) {
  ElementState(2, vls::PenStyle::Solid);
  const double r = LevelMountHalfSide(e, m_s);
  const QPointF p = FrameOf(e, X(), Y()).position;
  // The square stays open so that the plan shows through. For the same reason it is not taken as a
  // mark, and its number is asked for without one.
  m_c.Brush.Style = vls::BrushStyle::Clear;
  const QPoint a = px(p.x() - r, p.y() - r), b = px(p.x() + r, p.y() + r);
  m_c.Rectangle(a.x(), a.y(), b.x(), b.y());
  m_c.Brush.Style = vls::BrushStyle::Solid;
  const int off = e.absolute() ? 5 : 7;
  NumberLabel(px(p), off, off);
}

}  // namespace

// Fits the larger plan extent into the shorter picture side less 50 pixels at each end. A plan of
// 400 by 300 cm in 900 by 700 pixels gives 600 / 400 = 1.5. It returns 0 for a picture below
// MinPlanImage, which PaintPlan takes as background alone, and 1 when both extents are 0.
double FitScale(double w, double h, QSize image) {
  const int m = std::min(image.width(), image.height());
  if (m < MinPlanImage) return 0;
  if (w > h && w > 0) return (m - 100) / w;
  if (h > 0) return (m - 100) / h;
  return 1.0;
}

GridStep GridStepOf(const QString& field, double w, double h) {
  GridStep g;
  // A positive typed number wins and leaves the automatic flag and the text unset, so the caller
  // can tell that the field needs no new text.
  const int typed = vls::LeadingInt(field);
  if (typed > 0) {
    g.step = typed;
    return g;
  }
  g.automatic = true;
  const double d = h > w ? h : w;
  if (!(d > 0) || !std::isfinite(d)) {
    g.step = 1;
    g.text = QStringLiteral("1");
    return g;
  }
  // The larger extent is rounded up in its leading digit and a twentieth of that is the step. For
  // 437 the power is 100, 4.37 rises to 5, and 500 * 0.05 gives 25.
  const double p = std::pow(10.0, std::floor(std::log10(d)));
  g.step = p * std::ceil(d / p) * 0.05;
  g.text = vls::FloatToSqlText(g.step);
  if (g.step < 1) g.step = 1;
  return g;
}

// Turns plan cm into pixels, with the plan's origin 50 pixels from the left and the bottom edge
// and y reversed. At scale 2 in a picture 600 high, (10, 20) lands on (70, 510). The plan and its
// overlay both use it, which keeps them aligned.
QPoint PlanPixel(double x, double y, double scale, int imageHeight) {
  return QPoint(50 + TruncPixel(scale * x), imageHeight - 50 - TruncPixel(scale * y));
}

PlanResult PaintPlan(const PlanInput& in, vls::Canvas& canvas) {
  PlanResult out;
  // Without a loaded order or a contour the canvas is left alone and painted stays false; a
  // picture too small for the plan still counts as painted.
  if (!in.orderLoaded || in.contourX.empty()) return out;
  out.painted = true;
  PlanFrame frame = ToPlanFrame(in.contourX, in.contourY);
  out.planX = std::move(frame.x);
  out.planY = std::move(frame.y);
  out.widthCm = frame.widthCm;
  out.heightCm = frame.heightCm;
  out.scale = FitScale(out.widthCm, out.heightCm, in.imageSize);
  if (out.scale <= 0) {
    // Too small to hold the plan and its margins: the background alone.
    canvas.Brush = {BtnFace, vls::BrushStyle::Solid};
    canvas.FillRect(0, 0, in.imageSize.width(), in.imageSize.height());
    return out;
  }
  Plan plan(in, canvas, out, out.scale, in.imageSize.height());
  plan.BaseLayer();
  plan.Elements();
  return out;
}

PlanResult PaintPlanImage(const PlanInput& in, QImage& image) {
  // An image of the right size is reused. A new one is at least 1 x 1, because a painter cannot
  // open an empty image, while the fit still goes by the size asked for.
  if (image.size() != in.imageSize) image = QImage(in.imageSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  vls::PainterCanvas canvas(image);
  return PaintPlan(in, canvas);
}

// The text is a percentage: "150" gives 1.5. Zero, negative, non-finite values and those above
// MaxZoom give nothing; they are not pulled to the nearest limit.
std::optional<double> ZoomOfText(const QString& text) {
  const double percent = vls::LeadingNumber(text);
  const double zoom = percent * 0.01;
  if (!std::isfinite(zoom) || !(zoom > 0) || zoom > MaxZoom) return std::nullopt;
  return zoom;
}

// Fractions of a pixel are cut off: a box of 801 by 600 at 1.5 gives 1201 by 900.
QSize ZoomedBitmapSize(QSize box, double zoom) {
  return QSize(ClampedTrunc(box.width() * zoom, 0, PixelLimit), ClampedTrunc(box.height() * zoom, 0, PixelLimit));
}

QSize ZoomedImageSize(QSize box, double zoom) {
  const QSize b = ZoomedBitmapSize(box, zoom);
  return QSize(b.width() - 5, b.height() - 5);
}

// The pictures are loaded at the first call and live until the program ends, so the returned
// reference stays valid.
const QImage& MarkImage(MarkPicture picture) {
  static const QImage images[] = {
      QImage(QStringLiteral(":/mounting/fan.png")),
      QImage(QStringLiteral(":/mounting/beacon.png")),
      QImage(QStringLiteral(":/mounting/transformer.png")),
      QImage(QStringLiteral(":/mounting/speaker.png")),
  };
  const QImage& image = images[static_cast<int>(picture)];
  // Painting may ask for a missing picture again and again, so the warning is logged once for all
  // of them. The null image is still returned.
  if (image.isNull()) {
    static bool logged = false;
    if (!logged) qCWarning(lcPlan) << "a mark picture of the mounting plan is missing";
    logged = true;
  }
  return image;
}

}  // namespace vls::mounting
