#include "editor/shapes/figuresketches.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace vls::editor::shapes {

namespace {

constexpr int SketchWidth = 184;
constexpr double WallX = 84;        // the side's line, the base corner at its foot, clear of the words
constexpr double NextCornerY = 22;  // below the next-corner word

const QColor CeilingFill(236, 242, 250);
const QColor FigureColor(0, 0, 200);
const QColor FigureFill(200, 215, 255, 150);
const QColor MeasureColor(110, 110, 110);
const QColor NameColor(170, 0, 0);

QFont SketchFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  return font;
}

QPointF Unit(QPointF v) {
  const double length = std::hypot(v.x(), v.y());
  return length > 0 ? v / length : QPointF();
}

// Paints in side coordinates: `along` up the side from the base corner,
// `across` to the right of it, into the ceiling (negative: out of it).
class Sketcher {
 public:
  Sketcher(QPainter& painter, QSize size, const QStringList& labels)
      : m_p(painter), m_size(size), m_baseY(size.height() - 17.0), m_labels(labels) {}

  QPointF At(double along, double across) const { return {WallX + across, m_baseY - along}; }
  double SideLength() const { return m_baseY - NextCornerY; }
  QPointF Base() const { return At(0, 0); }
  QPointF Next() const { return At(SideLength(), 0); }
  // The name of field `field` as its label gives it.
  QString Name(int field) const { return SketchName(m_labels.value(field)); }

  // The ceiling to the right of the side, its walls, the base corner marked
  // with a filled dot and the next corner with an open one. A cut corner
  // starts the walls `cutAlong` up the side and `cutAcross` along the bottom.
  void Room(double cutAlong = 0, double cutAcross = 0) {
    const double right = m_size.width() - 2.0;
    QPolygonF ceiling{At(cutAlong, 0), Next(), {right, NextCornerY}, {right, m_baseY}, At(0, cutAcross)};
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(CeilingFill);
    m_p.drawPolygon(ceiling);
    m_p.setBrush(Qt::NoBrush);
    m_p.setPen(QPen(Qt::black, 2));
    m_p.drawLine(At(cutAlong, 0), Next());
    m_p.drawLine(Next(), QPointF(right, NextCornerY));
    m_p.drawLine(At(0, cutAcross), QPointF(right, m_baseY));
    m_p.setPen(QPen(Qt::black, 1.5));
    m_p.setBrush(Qt::white);
    m_p.drawEllipse(Next(), 3, 3);
    m_p.setBrush(QColor(200, 0, 0));
    m_p.setPen(Qt::NoPen);
    m_p.drawEllipse(Base(), 4, 4);
    m_p.setBrush(Qt::NoBrush);
  }

  void Figure(const QPolygonF& points) {
    m_p.setPen(QPen(FigureColor, 2));
    m_p.setBrush(FigureFill);
    m_p.drawPolygon(points);
    m_p.setBrush(Qt::NoBrush);
  }
  void Figure(std::initializer_list<QPointF> points) { Figure(QPolygonF(points)); }

  // A measured distance from a to b, named beside its middle on the side
  // `side` (+1: left of the way from a to b on the screen, -1: right).
  void Measure(QPointF a, QPointF b, int field, int side = 1, double gap = 8) {
    m_p.setPen(QPen(MeasureColor, 1, Qt::DashLine));
    m_p.drawLine(a, b);
    const QPointF d = Unit(b - a);
    const QPointF normal(d.y(), -d.x());
    Text((a + b) / 2 + side * gap * normal, Name(field));
  }

  // A distance along the side from `from` to `to`, drawn `offset` pixels off
  // the side (negative: outside the ceiling); named at its far end when it
  // starts at the base corner, else at its middle.
  void AlongSide(double from, double to, double offset, int field) {
    m_p.setPen(QPen(MeasureColor, 1));
    m_p.drawLine(At(from, offset), At(to, offset));
    for (double along : {from, to}) m_p.drawLine(At(along, offset - 3), At(along, offset + 3));
    const QPointF end = At(to, offset);
    Text(end + QPointF(offset < 0 ? -8 : 8, from == 0 ? 0 : (to - from) / 2), Name(field));
  }

  // A distance across the side at `along`, from the side to `across`.
  void AcrossSide(double along, double across, int field, double lift = 7) {
    m_p.setPen(QPen(MeasureColor, 1, Qt::DashLine));
    m_p.drawLine(At(along, 0), At(along, across));
    Text(At(along, across / 2) + QPointF(0, -lift), Name(field));
  }

  // A name centred on `at`, kept inside the picture.
  void Text(QPointF at, const QString& text) {
    if (text.isEmpty()) return;
    m_p.setFont(SketchFont());
    const QFontMetrics metrics(m_p.font());
    QRectF cell(0, 0, metrics.horizontalAdvance(text) + 2, metrics.height());
    cell.moveCenter(at);
    cell.moveLeft(std::clamp(cell.left(), 1.0, m_size.width() - cell.width() - 1));
    cell.moveTop(std::clamp(cell.top(), 1.0, m_size.height() - cell.height() - 1));
    m_p.setPen(NameColor);
    m_p.drawText(cell, Qt::AlignCenter, text);
  }

  QPainter& Painter() { return m_p; }

 private:
  QPainter& m_p;
  QSize m_size;
  double m_baseY;
  const QStringList& m_labels;
};

// Field positions of the pages, in the order the dialog lists the fields.
enum : int { L1 = 0, L2 = 1, L3 = 2, L4 = 3, L5 = 4, L6 = 5 };

void DrawTriangle(Sketcher& s, bool cutOut) {
  enum : int { Base = 3, EndSide = 4, StartSide = 5 };
  if (!cutOut) {
    s.Room();
    const QPointF start = s.At(35, 0), end = s.At(95, 0), apex = s.At(65, -45);
    s.Figure({start, end, apex});
    s.AlongSide(0, 35, 8, L1);
    s.Text(s.At(65, 10), s.Name(Base));
    s.Measure(start, apex, StartSide, -1);
    s.Measure(end, apex, EndSide, 1);
    return;
  }
  s.Room();
  const QPointF p1 = s.At(40, 30), p2 = s.At(95, 40), apex = s.At(60, 85);
  s.Figure({p1, p2, apex});
  s.Measure(s.Base(), p1, L1, -1);
  s.Measure(s.Next(), p1, L2, 1);
  s.Measure(s.Next(), p2, L3, -1);
  s.Text((p1 + p2) / 2 + QPointF(-9, 0), s.Name(Base));
  s.Text((p1 + apex) / 2 + QPointF(0, 8), s.Name(StartSide));
  s.Text((p2 + apex) / 2 + QPointF(8, -4), s.Name(EndSide));
}

void DrawRectangle(Sketcher& s, Sketch sketch) {
  enum : int { Side = 3, Depth = 4 };
  s.Room();
  if (sketch == Sketch::RectangleOnSide) {
    s.Figure({s.At(35, 0), s.At(95, 0), s.At(95, -40), s.At(35, -40)});
    s.AlongSide(0, 35, 8, L1);
    s.Text(s.At(65, 10), s.Name(Side));
    s.Text(s.At(95, -20) + QPointF(0, -8), s.Name(Depth));
    return;
  }
  const QPointF p1 = s.At(35, 30), p2 = s.At(90, 30), p3 = s.At(90, 78), p4 = s.At(35, 78);
  s.Figure({p1, p2, p3, p4});
  if (sketch == Sketch::RectangleCutOut) {
    s.Measure(s.Base(), p1, L1, -1);
    s.Measure(s.Next(), p1, L2, 1);
    s.Measure(s.Next(), p2, L3, -1);
  } else {
    s.AlongSide(0, 35, -8, L1);
    s.AcrossSide(35, 30, L2);
    s.AcrossSide(90, 30, L3);
  }
  s.Text(s.At(62, 30) + QPointF(9, 0), s.Name(Side));
  s.Text(s.At(90, 54) + QPointF(0, -8), s.Name(Depth));
}

void DrawParallelogram(Sketcher& s, bool cutOut) {
  s.Room();
  if (!cutOut) {
    // Leaves the side at l3 and l5; the first edge ends at (l1 along, l2 out).
    const QPointF s1 = s.At(30, 0), v1 = s.At(50, -40), v2 = s.At(100, -40), s2 = s.At(80, 0);
    s.Figure({s1, v1, v2, s2});
    s.AlongSide(0, 30, 8, L3);
    s.AlongSide(0, 50, 20, L1);
    s.AlongSide(0, 80, 32, L5);
    s.AcrossSide(50, -40, L2);
    return;
  }
  const QPointF first = s.At(20, 30), second = s.At(35, 85), third = s.At(95, 95);
  s.Figure({first, first + third - second, third, second});
  s.AlongSide(0, 20, -8, L1);
  s.AlongSide(0, 35, -20, L3);
  s.AlongSide(0, 95, -32, L5);
  s.AcrossSide(20, 30, L2);
  s.AcrossSide(35, 85, L4);
  s.AcrossSide(95, 95, L6);
}

void DrawTrapezium(Sketcher& s, bool cutOut) {
  enum : int { Far = 6 };
  s.Room();
  if (!cutOut) {
    const QPointF s1 = s.At(25, 0), v1 = s.At(40, -40), v2 = s.At(80, -40), s2 = s.At(100, 0);
    s.Figure({s1, v1, v2, s2});
    s.AlongSide(0, 25, 8, L3);
    s.AlongSide(0, 40, 20, L1);
    s.AlongSide(0, 100, 32, L5);
    s.AcrossSide(40, -40, L2);
    s.Text(s.At(60, -40) + QPointF(-9, 0), s.Name(Far));
    return;
  }
  // Three corners by their offsets, the fourth at a from the first.
  const QPointF v1 = s.At(30, 30), v2 = s.At(20, 85), v3 = s.At(100, 85), v4 = s.At(85, 30);
  s.Figure({v1, v2, v3, v4});
  s.AlongSide(0, 20, -8, L3);
  s.AlongSide(0, 30, -20, L1);
  s.AlongSide(0, 100, -32, L5);
  s.AcrossSide(30, 30, L2);
  s.AcrossSide(20, 85, L4, -7);
  s.AcrossSide(100, 85, L6);
  s.Text(s.At(57, 30) + QPointF(9, 0), s.Name(Far));
}

void DrawSegment(Sketcher& s) {
  enum : int { Height = 0, Chord = 1, Offset = 2, Arc = 4 };
  s.Room();
  const double from = 30, to = 100, height = 28;
  QPainterPath arc(s.At(from, 0));
  arc.quadTo(s.At((from + to) / 2, 2 * height), s.At(to, 0));
  QPainter& p = s.Painter();
  p.setPen(QPen(FigureColor, 2));
  p.setBrush(FigureFill);
  p.drawPath(arc);
  p.setBrush(Qt::NoBrush);
  s.AlongSide(0, from, -8, Offset);
  s.AlongSide(from, to, -8, Chord);
  s.AcrossSide((from + to) / 2, height, Height);
  const QString arcName = s.Name(Arc);
  const QFontMetrics metrics(SketchFont());
  s.Text(s.At((from + to) / 2 + 14, height) + QPointF(6 + metrics.horizontalAdvance(arcName) / 2.0, 0), arcName);
}

void DrawCutCorner(Sketcher& s) {
  enum : int { Forward = 0, Back = 1 };
  const double along = 45, across = 50;
  s.Room(along, across);
  QPainter& p = s.Painter();
  p.setPen(QPen(MeasureColor, 1, Qt::DotLine));
  p.drawPolyline(QPolygonF{s.At(along, 0), s.Base(), s.At(0, across)});
  p.setPen(QPen(FigureColor, 2));
  p.drawLine(s.At(along, 0), s.At(0, across));
  s.AlongSide(0, along, -8, Forward);
  p.setPen(QPen(MeasureColor, 1));
  const QPointF under(0, 8);
  p.drawLine(s.Base() + under, s.At(0, across) + under);
  s.Text(s.At(0, across / 2) + QPointF(0, 9), s.Name(Back));
}

// The circle and the ellipse: `rx` across, `ry` along.
void DrawRound(Sketcher& s, Sketch sketch, double rx, double ry, int radius1, int radius2) {
  s.Room();
  const double centreAlong = s.SideLength() * 0.55, centreAcross = ry == rx ? 50 : 62;
  const QPointF centre = s.At(centreAlong, centreAcross);
  QPainter& p = s.Painter();
  p.setPen(QPen(FigureColor, 2));
  p.setBrush(FigureFill);
  p.drawEllipse(centre, rx, ry);
  p.setBrush(Qt::NoBrush);
  // The point of the outline on the way to a corner.
  const auto edgeToward = [&](QPointF corner) {
    const QPointF u = Unit(corner - centre);
    const double k = 1 / std::hypot(u.x() / rx, u.y() / ry);
    return centre + k * u;
  };
  const bool fromCorners = sketch == Sketch::CircleFromCorners || sketch == Sketch::CircleFromCornersToCentre ||
                           sketch == Sketch::EllipseFromCorners;
  const bool toCentre = sketch == Sketch::CircleFromCornersToCentre || sketch == Sketch::CircleSquareToCentre ||
                        sketch == Sketch::EllipseSquareToCentre;
  if (fromCorners) {
    s.Measure(s.Base(), toCentre ? centre : edgeToward(s.Base()), L1, -1);
    s.Measure(s.Next(), toCentre ? centre : edgeToward(s.Next()), L2, 1);
  } else if (toCentre) {
    s.AlongSide(0, centreAlong, -8, L1);
    s.AcrossSide(centreAlong, centreAcross, L2);
  } else {
    s.AlongSide(0, centreAlong - ry, -8, L1);
    s.AcrossSide(centreAlong, centreAcross - rx, L2);
    p.setPen(QPen(MeasureColor, 1, Qt::DotLine));
    p.drawLine(s.At(centreAlong - ry, 0), s.At(centreAlong - ry, centreAcross));
  }
  if (toCentre) {
    p.setPen(Qt::NoPen);
    p.setBrush(FigureColor);
    p.drawEllipse(centre, 2, 2);
    p.setBrush(Qt::NoBrush);
  }
  // The radii.
  p.setPen(QPen(FigureColor, 1));
  const QPointF right = centre + QPointF(rx, 0);
  p.drawLine(centre, right);
  s.Text((centre + right) / 2 + QPointF(0, 7), s.Name(radius1));
  if (radius2 >= 0) {
    const QPointF up = centre - QPointF(0, ry);
    p.drawLine(centre, up);
    s.Text((centre + up) / 2 + QPointF(10, 0), s.Name(radius2));
  }
}

void DrawPolygon(Sketcher& s, bool square) {
  s.Room();
  const QPointF a = s.At(22, 28), b = s.At(50, 32);
  s.Figure({a, b, s.At(62, 70), s.At(40, 95), s.At(14, 72)});
  if (square) {
    s.AlongSide(0, 22, -8, L1);
    s.AcrossSide(22, 28, L2, -7);
    s.AcrossSide(50, 32, L3);
  } else {
    s.Measure(s.Base(), a, L1, -1);
    s.Measure(s.Next(), a, L2, 1);
    s.Measure(s.Next(), b, L3, -1);
  }
}

// The first corner P0 at l1 along the side and l2 across it, the second P1
// of the side a at l3 across, the diagonal d from P0.
void DrawRhombus(Sketcher& s) {
  enum : int { Side = 3, Diagonal = 4 };
  s.Room();
  const QPointF p0 = s.At(25, 28), p1 = s.At(80, 38);
  // The side P0 P1 turned into the ceiling gives the side P0 P3.
  const QPointF u = p1 - p0;
  const double turn = 60.0 * 3.14159265358979 / 180.0, c = std::cos(turn), n = std::sin(turn);
  const QPointF v(u.x() * c - u.y() * n, u.x() * n + u.y() * c);
  const QPointF p3 = p0 + v, p2 = p1 + v;
  s.Figure({p0, p1, p2, p3});
  s.AlongSide(0, 25, -8, L1);
  s.AcrossSide(25, 28, L2);
  s.AcrossSide(80, 38, L3);
  s.Text((p0 + p1) / 2 + QPointF(-9, 0), s.Name(Side));
  QPainter& p = s.Painter();
  p.setPen(QPen(MeasureColor, 1, Qt::DashLine));
  p.drawLine(p0, p2);
  s.Text((p0 + p2) / 2 + QPointF(8, 6), s.Name(Diagonal));
}

}  // namespace

QSize SketchSize(Sketch sketch) {
  switch (sketch) {
    case Sketch::CircleFromCorners:
    case Sketch::CircleSquareToEdge:
    case Sketch::CircleSquareToCentre:
    case Sketch::CircleFromCornersToCentre:
      return {SketchWidth, 116};
    case Sketch::PolygonFromCorners:
    case Sketch::PolygonSquare:
      return {SketchWidth, 105};
    default:
      return {SketchWidth, 150};
  }
}

QString SketchName(const QString& label) {
  const QString trimmed = label.trimmed();
  const QString last = trimmed.section(u' ', -1);
  return last.size() <= 2 && !last.isEmpty() && last.front().isLetter() ? last : trimmed;
}

void DrawPictureHints(QPainter& painter, const std::vector<PictureHint>& hints) {
  const QFont font = SketchFont();
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font);
  for (const PictureHint& hint : hints) {
    const QRect cell(hint.at, QSize(metrics.horizontalAdvance(hint.text), metrics.height()));
    painter.fillRect(cell, Qt::white);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, hint.text);
  }
}

QImage FigureSketch(Sketch sketch, const QStringList& labels, const std::vector<PictureHint>& hints) {
  const QSize size = SketchSize(sketch);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Sketcher s(p, size, labels);
  switch (sketch) {
    case Sketch::TriangleOnSide:
      DrawTriangle(s, false);
      break;
    case Sketch::TriangleCutOut:
      DrawTriangle(s, true);
      break;
    case Sketch::RectangleOnSide:
    case Sketch::RectangleCutOut:
    case Sketch::RectangleCutOutSquare:
      DrawRectangle(s, sketch);
      break;
    case Sketch::ParallelogramOnSide:
      DrawParallelogram(s, false);
      break;
    case Sketch::ParallelogramCutOut:
      DrawParallelogram(s, true);
      break;
    case Sketch::TrapeziumOnSide:
      DrawTrapezium(s, false);
      break;
    case Sketch::TrapeziumCutOut:
      DrawTrapezium(s, true);
      break;
    case Sketch::Segment:
      DrawSegment(s);
      break;
    case Sketch::CutCorner:
      DrawCutCorner(s);
      break;
    case Sketch::CircleFromCorners:
    case Sketch::CircleSquareToEdge:
    case Sketch::CircleSquareToCentre:
    case Sketch::CircleFromCornersToCentre:
      DrawRound(s, sketch, 20, 20, 3, -1);
      break;
    case Sketch::PolygonFromCorners:
      DrawPolygon(s, false);
      break;
    case Sketch::PolygonSquare:
      DrawPolygon(s, true);
      break;
    case Sketch::EllipseFromCorners:
    case Sketch::EllipseSquareToEdge:
    case Sketch::EllipseSquareToCentre:
      DrawRound(s, sketch, 34, 20, 3, 4);
      break;
    case Sketch::Rhombus:
      DrawRhombus(s);
      break;
  }
  DrawPictureHints(p, hints);
  return image;
}

}  // namespace vls::editor::shapes
