/*
 * Restores the plan picture onto the canvas and lays one element, or the rubber line of a
 * dimension, over it, converting plan centimetres with the same PlanPixel the plan uses.
 * PaintOverlay builds an Overlay for a single call, and its Draw checks for a contour and a scale,
 * copies the plan and picks the branch. For an element it first fills the radius, the frame and
 * the pen that Element reads, so Element cannot run on its own. The coordinates for the page's
 * edits are worked out from the same point, before the shape is drawn.
 */
#include "mounting/mountoverlay.h"

#include "mounting/planpainter.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <cmath>
#include <numbers>

namespace vls::mounting {

namespace {

// Green mode's sizes of a rectangle whose width or length is not typed.
constexpr double PreviewWidth = 8.0, PreviewLength = 4.0;

// Keeps references to the input and the canvas, so both must outlive it.
class Overlay {
 public:
  Overlay(const OverlayInput& in, vls::Canvas& c) : m_in(in), m_c(c) {}

  OverlayResult Draw(const QImage& plan);

 private:
  QPoint px(QPointF p) const { return PlanPixel(p.x(), p.y(), m_in.scale, m_in.imageHeight); }
  bool red() const { return m_in.mode == OverlayMode::Picked; }
  double v(int k) const { return m_in.page.value(k); }
  // A size as typed; in green mode `fallback` where it is not positive.
  double Size(int k, double fallback) const { return red() || v(k) > 0 ? v(k) : fallback; }
  void Line(QPointF a, QPointF b);
  void Closed(const std::array<QPointF, 4>& q);
  void Circle(QPointF c, double r);
  void Cross(QPointF c, double arm);
  void DashedCircle(QPointF c, double r);
  void Stamp(MarkPicture picture, QPointF c, double half);
  void Ruler();
  void Element();

  const OverlayInput& m_in;
  vls::Canvas& m_c;
  ElementFrame m_frame;
  // The light radius in cm, set by Draw. It also stands in for the size of pipes, fans, beacons
  // and round speakers whose own value is not positive.
  double m_r = 4;
};

void Overlay::Line(QPointF a, QPointF b) {
  const QPoint pa = px(a), pb = px(b);
  m_c.MoveTo(pa.x(), pa.y());
  m_c.LineTo(pb.x(), pb.y());
}

void Overlay::Closed(const std::array<QPointF, 4>& q) {
  m_c.Polyline({px(q[0]), px(q[1]), px(q[2]), px(q[3]), px(q[0])});
}

// Plan y grows upward and pixel y downward, so the first corner is the lower left on the screen
// and the second the upper right.
void Overlay::Circle(QPointF c, double r) {
  const QPoint a = px({c.x() - r, c.y() - r}), b = px({c.x() + r, c.y() + r});
  m_c.Ellipse(a.x(), a.y(), b.x(), b.y());
}

void Overlay::Cross(QPointF c, double arm) {
  Line({c.x(), c.y() - arm}, {c.x(), c.y() + arm});
  Line({c.x() - arm, c.y()}, {c.x() + arm, c.y()});
}

// 63 dashes of 0.05 radian, one every 0.1 radian from angle 0.
void Overlay::DashedCircle(QPointF c, double r) {
  const QPoint a = px({c.x() - r, c.y() - r}), b = px({c.x() + r, c.y() + r});
  // The last dash starts near 6.2 and ends near 6.25, just short of the full turn of about 6.283,
  // so it does not run into the first.
  for (double t = 0; t < 2 * std::numbers::pi; t += 0.1) {
    const QPoint s = px(c + QPointF(std::cos(t), std::sin(t)) * r);
    const QPoint e = px(c + QPointF(std::cos(t + 0.05), std::sin(t + 0.05)) * r);
    m_c.Arc(a.x(), a.y(), b.x(), b.y(), s.x(), s.y(), e.x(), e.y());
  }
}

// The mark's picture over its square, combined by AND so that its white
// leaves the plan visible; upside down as the plan stamps it.
void Overlay::Stamp(MarkPicture picture, QPointF c, double half) {
  // Loaded and mirrored once, at the first stamp. The list is indexed with the MarkPicture value
  // below, so its order has to follow that enumeration.
  static const QImage images[] = {
      MarkImage(MarkPicture::Fan).mirrored(false, true), MarkImage(MarkPicture::Beacon).mirrored(false, true),
      MarkImage(MarkPicture::Transformer).mirrored(false, true), MarkImage(MarkPicture::Speaker).mirrored(false, true)};
  const QPoint a = px({c.x() - half, c.y() - half}), b = px({c.x() + half, c.y() + half});
  // A square that shrinks to no pixels in either direction has nothing to stretch into; leaving
  // here also keeps the copy mode unchanged.
  if (a.x() == b.x() || a.y() == b.y()) return;
  m_c.ImageMode = vls::CopyMode::SrcAnd;
  m_c.StretchDraw(a.x(), a.y(), b.x(), b.y(), images[static_cast<int>(picture)]);
  m_c.ImageMode = vls::CopyMode::SrcCopy;
}

void Overlay::Ruler() {
  m_c.Pen = {QColor(vls::vcl::Black), 1, vls::PenStyle::Dot};
  Line(m_in.dimStart, m_in.point);
  m_c.Brush.Style = vls::BrushStyle::Clear;
  const double s = m_in.scale;
  const QPointF a = m_in.dimStart, b = m_in.point;
  // The middle of the line in pixels, with the plan's 50 pixel margin: at scale 2, ends at x 10
  // and 30 give 30 + 10 + 50 = 90.
  const int tx = int(std::trunc(s * b.x() * 0.5 + s * a.x() * 0.5)) + 50;
  const int ty = m_in.imageHeight - 50 - int(std::trunc(s * b.y() * 0.5 + s * a.y() * 0.5));
  // The length comes from the plan points, not from pixels, so it is in cm and stays the same at
  // every zoom.
  m_c.TextOut(tx, ty, vls::FloatToSqlTextF(std::hypot(a.x() - b.x(), a.y() - b.y()), 2));
  m_c.Brush.Style = vls::BrushStyle::Solid;
}

void Overlay::Element() {
  const MountElement& e = m_in.page;
  const QPointF p = m_in.point;
  // Worked out for every kind, though just the rectangles use it; a page without value 4 reads as
  // 0 degrees.
  const double turn = m_frame.turn(v(4));
  switch (e.kind) {
    case KindLight: {
      MountElement group = e;
      // Seven values make index 2 writable and leave absent group fields at 0. A count of 0 is no
      // group, so such a page shows a single light.
      group.values.resize(std::max<size_t>(group.values.size(), 7), 0.0);
      group.values[2] = m_r;
      const std::vector<QPointF> lights = LightPositions(group, m_frame);
      for (size_t i = 0; i < lights.size(); ++i) {
        // In red the pen is 2 wide, so the first light of a group stands out from the rest; in
        // green it is 1 already.
        if (i == 1) m_c.Pen.Width = 1;
        Circle(lights[i], m_r);
      }
      break;
    }
    case KindSurfaceChandelier: {
      const double w = Size(2, PreviewWidth), l = Size(3, PreviewLength);
      if (e.round())
        DashedCircle(p, w / 2);
      else
        Closed(CentredRectangle(p, w, l, turn));
      break;
    }
    case KindHookChandelier:
      Cross(p, 4 + 3);
      break;
    case KindPipeBypass: {
      // Value 2 is a diameter while the fallback is already a radius. A typed 10 gives a circle of
      // radius 5 and a cross with arms of 8, reaching 3 cm beyond it.
      const double r = v(2) > 0 ? v(2) / 2 : m_r;
      Circle(p, r);
      Cross(p, r + 3);
      break;
    }
    case KindSplitUnit: {
      const auto q = CentredRectangle(p, Size(2, PreviewWidth), Size(3, PreviewLength), turn);
      // One stroke covers the outline and the diagonal from q0 to q2; the second diagonal needs a
      // line of its own.
      m_c.Polyline({px(q[0]), px(q[1]), px(q[2]), px(q[3]), px(q[0]), px(q[2])});
      Line(q[1], q[3]);
      break;
    }
    case KindDimension:
      // While placing, a dimension has no preview here; its rubber line belongs to the Dimension
      // mode.
      if (red()) {
        m_c.Pen.Width = 1;
        Line(m_in.dimStart, p);
      }
      break;
    case KindCornice:
      Closed(CornerRectangle(p, Size(2, PreviewWidth), Size(3, PreviewLength), turn));
      break;
    case KindVentilation:
    case KindAlarm: {
      // For these two kinds value 2 is the radius itself, not a diameter.
      const double r = v(2) > 0 ? v(2) : m_r;
      Circle(p, r);
      Stamp(e.kind == KindVentilation ? MarkPicture::Fan : MarkPicture::Beacon, p, r);
      break;
    }
    case KindTransformer: {
      const double h = TransformerHalfSide(m_in.scale);
      const QPoint a = px({p.x() - h, p.y() - h}), b = px({p.x() + h, p.y() + h});
      m_c.Rectangle(a.x(), a.y(), b.x(), b.y());
      Stamp(MarkPicture::Transformer, p, h);
      break;
    }
    case KindSpeaker: {
      double half = 0;
      // A picked round speaker uses one radius for circle and picture. While placing, the circle
      // takes the typed radius or 8 cm, and the picture keeps the light radius.
      if (e.round()) {
        if (red()) {
          half = v(2) > 0 ? v(2) : m_r;
          Circle(p, half);
        } else {
          DashedCircle(p, v(2) > 0 ? v(2) : PreviewWidth);
          half = m_r;
        }
      } else {
        const double w = Size(2, PreviewWidth), l = Size(3, PreviewLength);
        Closed(CentredRectangle(p, w, l, turn));
        // Half the shorter side keeps the picture within the unturned rectangle: 8 by 4 gives 2.
        half = w > l ? l / 2 : w / 2;
      }
      Stamp(MarkPicture::Speaker, p, half);
      break;
    }
    case KindTallFurniture:
      Closed(CentredRectangle(p, Size(2, PreviewWidth), Size(3, PreviewLength), turn));
      break;
    case KindLevelMount: {
      // The mark under edit is 3 pixels either side at any zoom, whatever
      // its coordinate choice.
      const double h = 3.0 / m_in.scale;
      const QPoint a = px({p.x() - h, p.y() - h}), b = px({p.x() + h, p.y() + h});
      m_c.Rectangle(a.x(), a.y(), b.x(), b.y());
      if (!red()) Stamp(MarkPicture::Transformer, p, h);
      break;
    }
    default:
      break;
  }
}

OverlayResult Overlay::Draw(const QImage& plan) {
  OverlayResult result;
  // Without a contour or a scale there is no plan to draw over.
  if (m_in.x.empty() || !(m_in.scale > 0) || !std::isfinite(m_in.scale)) return result;
  result.drawn = true;
  // The previous overlay left the canvas in AND mode, which would mix the plan with the old
  // picture instead of replacing it.
  m_c.ImageMode = vls::CopyMode::SrcCopy;
  m_c.Draw(0, 0, plan);
  if (m_in.mode == OverlayMode::Dimension) {
    Ruler();
  } else {
    const MountElement& e = m_in.page;
    m_r = m_in.lightRadius > 0 ? m_in.lightRadius : 4.0;
    m_frame.absolute = e.absolute();
    if (!m_frame.absolute) m_frame.corner = CornerFrameAt(m_in.x, m_in.y, e.corner);
    m_frame.position = m_in.point;
    // Kinds positioned by one point. While placing they report the point, or its offsets from the
    // corner, or (0, 0) when the corner does not exist. When picked they report just in absolute
    // mode; in corner mode the result stays empty and the edits keep their text.
    const bool placed = IsMountingKind(e.kind) && e.kind != KindDimension && !IsSideListKind(e.kind);
    if (placed && !red())
      result.coordinates = e.absolute()           ? m_in.point
                           : m_frame.corner.found ? m_frame.corner.offsets(m_in.point)
                                                  : QPointF(0, 0);
    else if (placed && e.absolute())
      result.coordinates = m_in.point;
    m_c.Pen = red() ? vls::CanvasPen{QColor(vls::vcl::Red), 2, vls::PenStyle::Dot}
                    : vls::CanvasPen{QColor(vls::vcl::Green), 1, vls::PenStyle::Dot};
    Element();
  }
  // The canvas is handed back in the mode BaseLayer leaves it in, so pictures copied later let the
  // plan show through.
  m_c.ImageMode = vls::CopyMode::SrcAnd;
  return result;
}

}  // namespace

OverlayResult PaintOverlay(const OverlayInput& input, const QImage& plan, vls::Canvas& canvas) {
  Overlay overlay(input, canvas);
  return overlay.Draw(plan);
}

}  // namespace vls::mounting
