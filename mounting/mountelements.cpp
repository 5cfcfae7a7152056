/*
 * Turns the "Form" records of a drawing text into mounting elements and back, places them on the
 * plan, words their captions and measures tiled walls. ReadDrawingRecords splits the text and
 * ReadMountElement fills a MountElement, whose values mean different things for different kinds.
 * FrameOf then decides whether X and Y are plan coordinates or offsets from a corner, and the
 * light positions are built on that frame. Vertices are numbered in one run across all contours
 * and a side carries the number of its first vertex, so FindVertex and SideAt underlie the corner,
 * caption and length code. Values missing from a short record read as 0.
 */
#include "mounting/mountelements.h"

#include "geometry/recordparser.h"
#include "platform/numtext.h"
#include "construct/textids.h"
#include "mounting/textids.h"
#include "texts/valuewords.h"

#include <QStringBuilder>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vls::mounting {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Text numbers of the captions.
constexpr TextId TextLight = txt::Lamp;
constexpr TextId TextRelative = txt::Relative;
constexpr TextId TextSurfaceChandelier = txt::CeilingMountedChandelier;
constexpr TextId TextHookChandelier = txt::ChandelierHook;
constexpr TextId TextPipeBypass = txt::EdgingPipe;
constexpr TextId TextSplitUnit = txt::Split;
constexpr TextId TextDimension = txt::FittingDimensions;
constexpr TextId TextRoundChandelier = txt::CeilingMountedChandelierRound;
constexpr TextId TextVentilation = txt::Fan;
constexpr TextId TextAlarm = txt::Alarm;
constexpr TextId TextTransformer = txt::Transformer;
constexpr TextId TextSpeaker = txt::Speaker;
constexpr TextId TextCornice = txt::Ledge;
constexpr TextId TextLooseWalls = txt::SoftWall;
constexpr TextId TextTallFurniture = txt::Furniture;
constexpr TextId TextTiledWalls = txt::HardWall;
constexpr TextId TextLevelMount = txt::FixingPart;
constexpr TextId TextLightGroup = txt::SpotlightsGroup;
constexpr TextId TextGypsumSheets = txt::GypsumFiberSheet;

}  // namespace

// This relies on KindLight and KindGypsumSheets being the lowest and highest kind numbers;
// MountElementsOf drops a kind outside that range.
bool IsMountingKind(int kind) { return kind >= KindLight && kind <= KindGypsumSheets; }

// The values of these kinds are side numbers instead of positions and sizes, which changes how the
// record is written and captioned.
bool IsSideListKind(int kind) { return kind == KindLooseWalls || kind == KindTiledWalls || kind == KindGypsumSheets; }

// The bounds are compared as doubles before the cast, since casting a double that does not fit an
// int is undefined. 3.9 gives 3 and -3.9 gives -3; NaN and both infinities count as 0, moved to
// the nearer bound if 0 lies outside the range.
int ClampedTrunc(double value, int lo, int hi) {
  if (!std::isfinite(value)) return std::clamp(0, lo, hi);
  const double t = std::trunc(value);
  if (t <= double(lo)) return lo;
  if (t >= double(hi)) return hi;
  return static_cast<int>(t);
}

double MountElement::value(int k) const { return k >= 0 && k < valueCount() ? values[static_cast<size_t>(k)] : 0.0; }

// The last value is not a side: FormatMountElement writes a comma after each side, which leaves an
// empty field before the bracket. Values 3, 4, 0 therefore give sides 3 and 4. Anything negative
// becomes -1 or 0 after truncation, and FindVertex rejects -1.
std::vector<int> MountElement::sides() const {
  std::vector<int> result;
  for (int i = 0; i + 1 < valueCount(); ++i) result.push_back(ClampedTrunc(value(i), -1, INT_MAX / 2));
  return result;
}

bool IsFormRecord(const QString& record) { return record.trimmed().startsWith(QLatin1String("Form")); }

std::optional<MountElement> ReadMountElement(const QString& record) {
  const QString text = record.trimmed();
  if (!text.startsWith(QLatin1String("Form"))) return std::nullopt;
  MountElement e;
  // The first five tokens are the header, so value(0) is the sixth token. Non-finite numbers are
  // stored as 0 to keep them out of the geometry.
  vls::geo::ForEachRecordToken(text, [&](int k, QStringView token) {
    switch (k) {
      case 0:
        e.number = vls::LeadingInt(token);
        break;
      case 1:
        e.kind = vls::LeadingInt(token);
        break;
      case 2:
        e.t2 = vls::LeadingInt(token);
        break;
      case 3:
        e.mode = vls::LeadingInt(token);
        break;
      case 4:
        e.corner = vls::LeadingInt(token);
        break;
      default: {
        const double v = vls::LeadingNumber(token);
        e.values.push_back(std::isfinite(v) ? v : 0.0);
      }
    }
    return true;
  });
  return e;
}

QString FormatMountElement(const MountElement& e) {
  QString s = QStringLiteral("Form") + QString::number(e.number) + u'(' + QString::number(e.kind) + u',' +
              QString::number(e.t2) + u',' + QString::number(e.mode) + u',' + QString::number(e.corner);
  // Sides go out as whole numbers with a comma after each one: values 3, 4, 0 end the record as
  // ",3,4,);". That closing comma makes up for the last value that sides() leaves out, so a record
  // read and written again keeps its sides.
  if (IsSideListKind(e.kind)) {
    const std::vector<int> sides = e.sides();
    if (!sides.empty()) s += u',';
    for (int g : sides) s += QString::number(g) + u',';
  } else {
    for (double v : e.values) s += u',' + vls::FloatToSqlTextF(v, 4);
  }
  return s + QStringLiteral(");");
}

DrawingRecords ReadDrawingRecords(const QString& drawingText) {
  DrawingRecords d;
  SplitBySemicolon(d.records, drawingText);
  // The first record is never read as a form. Each form keeps its index in d.records, so a caller
  // can find the record it came from as long as the list keeps its order.
  for (qsizetype i = 1; i < d.records.size(); ++i)
    if (auto e = ReadMountElement(d.records.at(i))) d.forms.push_back({int(i), std::move(*e)});
  return d;
}

std::vector<MountElement> MountElementsOf(const QString& drawingText) {
  std::vector<MountElement> result;
  // The loop binds to a member of the temporary result, which keeps the whole result alive until
  // the loop ends, so the elements can be moved out instead of copied.
  for (auto& f : ReadDrawingRecords(drawingText).forms)
    if (IsMountingKind(f.element.kind)) result.push_back(std::move(f.element));
  return result;
}

// Forms of other kinds count as well, so the new number does not collide with theirs. A text
// without forms gives 1, and at INT_MAX the number stays there because adding one would overflow.
int NextElementNumber(const QString& drawingText) {
  int largest = 0;
  for (const auto& f : ReadDrawingRecords(drawingText).forms) largest = std::max(largest, f.element.number);
  return largest < INT_MAX ? largest + 1 : INT_MAX;
}

// --- contours and sides

int VertexTotal(const Rows& x) {
  size_t total = 0;
  for (const auto& row : x) total += row.size();
  return static_cast<int>(std::min<size_t>(total, INT_MAX));
}

// Walks the contours while adding up their sizes. With contours of 4 and 3 vertices, number 5 is
// not below 4 but is below 7, so it is contour 1, index 5 - 4 = 1. An empty contour takes up no
// numbers.
std::optional<VertexRef> FindVertex(const Rows& x, int number) {
  if (number < 0) return std::nullopt;
  int first = 0;
  for (size_t c = 0; c < x.size(); ++c) {
    const int n = static_cast<int>(x[c].size());
    if (number < first + n) return VertexRef{static_cast<int>(c), number - first};
    first += n;
  }
  return std::nullopt;
}

// Moves the plan so that its smallest x and y become 0, and keeps the shift so that positions can
// be carried over. For x from 100 to 450 the width is 350 and shiftX is 100.
PlanFrame ToPlanFrame(const Rows& x, const Rows& y) {
  PlanFrame f;
  f.x = x;
  f.y = y;
  double minX = 1e6, minY = 1e6, maxX = -1e6, maxY = -1e6;
  bool any = false;
  for (size_t c = 0; c < x.size(); ++c)
    for (size_t i = 0; i < x[c].size(); ++i) {
      const double vx = x[c][i];
      // A vertex without a matching y counts as 0 for the extent; f.y itself gets no entry for it.
      const double vy = c < y.size() && i < y[c].size() ? y[c][i] : 0.0;
      minX = std::min(minX, vx);
      maxX = std::max(maxX, vx);
      minY = std::min(minY, vy);
      maxY = std::max(maxY, vy);
      any = true;
    }
  // Without vertices the starting limits would yield a width of -2e6, so the frame is returned
  // before they are used.
  if (!any) return f;
  for (auto& row : f.x)
    for (double& v : row) v -= minX;
  for (auto& row : f.y)
    for (double& v : row) v -= minY;
  f.widthCm = maxX - minX;
  f.heightCm = maxY - minY;
  f.shiftX = minX;
  f.shiftY = minY;
  return f;
}

double Side::length() const { return std::hypot(to.x() - from.x(), to.y() - from.y()); }

namespace {

std::optional<QPointF> VertexPoint(const Rows& x, const Rows& y, int contour, int index) {
  // A negative number becomes a huge size_t, so the upper bound tests below reject it too.
  const auto c = static_cast<size_t>(contour);
  const auto i = static_cast<size_t>(index);
  if (c >= x.size() || c >= y.size() || i >= x[c].size() || i >= y[c].size()) return std::nullopt;
  return QPointF(x[c][i], y[c][i]);
}

}  // namespace

std::optional<Side> SideAt(const Rows& x, const Rows& y, int g) {
  const auto v = FindVertex(x, g);
  if (!v) return std::nullopt;
  const int n = static_cast<int>(x[static_cast<size_t>(v->contour)].size());
  // The last vertex of a contour joins back to the first, which closes the contour.
  const int nextIndex = v->index + 1 < n ? v->index + 1 : 0;
  const auto from = VertexPoint(x, y, v->contour, v->index);
  const auto to = VertexPoint(x, y, v->contour, nextIndex);
  if (!from || !to) return std::nullopt;
  Side s;
  s.start = g;
  // Stepping back by the index reaches the contour's first number. In a contour numbered 4 to 7,
  // side 7 has index 3 and next index 0, so its end is 7 - 3 + 0 = 4.
  s.end = g - v->index + nextIndex;
  s.from = *from;
  s.to = *to;
  return s;
}

// The letters repeat with a cycle number: 0 is A, 25 is Z, 26 is A1 and 52 is A2. A negative
// vertex has an empty label.
QString LetterLabel(int vertex) {
  if (vertex < 0) return QString();
  const int cycle = vertex / 26;
  const QString letter(QChar(u'A' + vertex % 26));
  return cycle == 0 ? letter : letter + QString::number(cycle);
}

QStringList SideNames(const Rows& x, const Rows& y, const LabelFn& label) {
  QStringList names;
  const int total = VertexTotal(x);
  for (int g = 0; g < total; ++g) {
    const auto s = SideAt(x, y, g);
    // A side whose points cannot be found still gets an entry, named with its own label twice, so
    // that the position in the list remains the side number.
    const int end = s ? s->end : g;
    names.append(label(g) + label(end));
  }
  return names;
}

// --- the corner frame

QPointF CornerFrame::vector(double u, double v) const {
  // v runs along the side that starts at the corner and u at right angles to it. For a side at
  // angle 0, vector(20, 30) is (30, -20).
  const double s = std::sin(angle), c = std::cos(angle);
  return QPointF(u * s + v * c, -u * c + v * s);
}

// A corner that names no vertex puts the element at the plan's origin.
QPointF CornerFrame::place(double X, double Y) const { return found ? origin + vector(X, Y) : QPointF(0, 0); }

// Undoes place() for a corner that was found, by projecting the distance from the origin onto the
// two axes of vector(). At angle 0 a point (30, -20) away from the corner gives back X = 20 and Y
// = 30.
QPointF CornerFrame::offsets(QPointF p) const {
  const double dx = p.x() - origin.x(), dy = p.y() - origin.y();
  const double s = std::sin(angle), c = std::cos(angle);
  return QPointF(dx * s - dy * c, dx * c + dy * s);
}

CornerFrame CornerFrameAt(const Rows& x, const Rows& y, int corner) {
  CornerFrame f;
  const auto side = SideAt(x, y, corner);
  if (!side) return f;
  f.found = true;
  f.origin = side->from;
  // A side of zero length has no direction, so the angle is left as it was.
  if (side->to != side->from) f.angle = std::atan2(side->to.y() - side->from.y(), side->to.x() - side->from.x());
  if (!std::isfinite(f.angle)) f.angle = 0;
  return f;
}

QPointF ElementFrame::vector(double u, double v) const { return absolute ? QPointF(u, v) : corner.vector(u, v); }

double ElementFrame::turn(double degrees) const {
  const double t = degrees * Pi / 180.0;
  // The X axis of the corner frame is the side's direction turned back by 90 degrees, hence the Pi
  // / 2: an element with angle 0 lies along that axis. The result is in radians.
  return absolute ? t : t + corner.angle - Pi / 2;
}

// Values 0 and 1 are the position in both cases: plan coordinates for an absolute element, offsets
// from the corner otherwise.
ElementFrame FrameOf(const MountElement& e, const Rows& x, const Rows& y) {
  ElementFrame f;
  f.absolute = e.absolute();
  if (f.absolute) {
    f.position = QPointF(e.value(0), e.value(1));
  } else {
    f.corner = CornerFrameAt(x, y, e.corner);
    f.position = f.corner.place(e.value(0), e.value(1));
  }
  return f;
}

// --- shapes

LightGroup LightGroupOf(const MountElement& e) {
  LightGroup g;
  // A record with at most four values describes a single light and leaves the group at its
  // defaults. The upper limit on the count bounds how many points Layout produces for a damaged
  // record.
  if (e.valueCount() > 4) {
    g.count = ClampedTrunc(e.value(3), INT_MIN / 2, MaxGroupLights);
    g.dx = e.value(4);
    g.dy = e.value(5);
    g.rho = e.value(6);
  }
  return g;
}

namespace {

// The first light is p0 itself; the group's values then choose a straight row (rho is 0), a full
// circle (no end offset) or an arc from p0 to the end offset. The map function turns offsets into
// plan directions, so one layout serves both corner and plan coordinates.
std::vector<QPointF> Layout(QPointF p0, const LightGroup& g, const std::function<QPointF(double, double)>& map) {
  std::vector<QPointF> points{p0};
  if (!g.group()) return points;
  const int k = g.count;
  if (g.rho == 0) {
    const QPointF end = map(g.dx, g.dy);
    // Dividing by k - 1 puts the last light exactly on the end: 3 lights over 100 stand at 0, 50
    // and 100. With k = 1 the loop does not run, so nothing is divided by zero.
    for (int i = 1; i < k; ++i) points.push_back(p0 + end * (double(i) / (k - 1)));
  } else if (g.dx == 0 && g.dy == 0) {
    for (int i = 1; i < k; ++i) {
      // Here the division is by k, since light k would fall on the first one again. The circle
      // passes through p0: 4 lights with rho 50 have offsets (-50, 50), (-100, 0) and (-50, -50)
      // from it.
      const double t = 2 * Pi * i / k;
      points.push_back(p0 + map(g.rho * (std::cos(t) - 1), g.rho * std::sin(t)));
    }
  } else {
    const double r = std::abs(g.rho);
    const double h = std::hypot(g.dx, g.dy) / 2;
    // No circle of radius r reaches both ends if half the distance h is larger than r, so only the
    // first light remains. The tests are written as negations so that NaN ends here too.
    if (!(r >= h) || !(h > 0)) return points;
    // phi is half the angle the shorter arc spans at the centre. For ends 60 apart and radius 50,
    // h is 30, phi about 36.87 degrees, and the centre lies 50 * cos(phi) = 40 from the midpoint.
    const double phi = std::asin(std::min(1.0, h / r));
    const QPointF q = p0 + map(g.dx, g.dy);
    const QPointF m = (p0 + q) / 2;
    const QPointF d = q - p0;
    const double len = std::hypot(d.x(), d.y());
    if (!(len > 0)) return points;
    const QPointF right(d.y() / len, -d.x() / len);
    const QPointF c = m + right * (r * std::cos(phi));
    const double sigma = std::atan2(p0.y() - c.y(), p0.x() - c.x());
    for (int i = 1; i < k; ++i) {
      // Both signs of rho use the same circle and reach the same end. A positive rho turns through
      // 2 * phi, the short way; a negative one turns the opposite way through the remaining 2 *
      // (Pi - phi). In the example above that is about 73.74 against 286.26 degrees.
      const double angle = g.rho > 0 ? sigma - 2 * phi * i / (k - 1) : sigma + 2 * (Pi - phi) * i / (k - 1);
      points.push_back(c + QPointF(std::cos(angle), std::sin(angle)) * r);
    }
  }
  return points;
}

}  // namespace

std::vector<QPointF> LightPositions(const MountElement& e, const ElementFrame& frame) {
  // The offsets pass through the frame, so a group measured from a corner turns with the side of
  // that corner.
  return Layout(frame.position, LightGroupOf(e), [&frame](double u, double v) { return frame.vector(u, v); });
}

std::vector<QPointF> LightLayout(QPointF first, const LightGroup& group) {
  return Layout(first, group, [](double u, double v) { return QPointF(u, v); });
}

// phi is in radians. Width 40 and length 20 around (100, 100) at angle 0 give (80, 90), (120, 90),
// (120, 110) and (80, 110), the same corner order as CornerRectangle.
std::array<QPointF, 4> CentredRectangle(QPointF centre, double w, double l, double phi) {
  const QPointF e1(std::cos(phi), std::sin(phi)), e2(-std::sin(phi), std::cos(phi));
  const QPointF q0 = centre - e1 * (w / 2) - e2 * (l / 2);
  return {q0, q0 + e1 * w, q0 + e1 * w + e2 * l, q0 + e2 * l};
}

std::array<QPointF, 4> CornerRectangle(QPointF corner, double w, double l, double phi) {
  const QPointF e1(std::cos(phi), std::sin(phi)), e2(-std::sin(phi), std::cos(phi));
  return {corner, corner + e1 * w, corner + e1 * w + e2 * l, corner + e2 * l};
}

std::vector<QPointF> CornicePolyline(QPointF p, double w, double l, double phi) {
  const auto r = CornerRectangle(p, w, l, phi);
  const QPointF e2(-std::sin(phi), std::cos(phi));
  std::vector<QPointF> points{r[0], r[1], r[2], r[3], r[0]};
  // After the closed outline the line goes on as a zigzag in one stroke: to the far edge at 0.1 of
  // the length, back to the near edge at 0.2, and so on until it ends on r[3]. The result has 15
  // points.
  for (int k = 2; k <= 10; k += 2) {
    points.push_back(r[1] + e2 * ((k - 1) / 10.0 * l));
    points.push_back(p + e2 * (k / 10.0 * l));
  }
  return points;
}

// --- captions

QString CaptionNumber(double value, int digits) {
  if (!std::isfinite(value)) value = 0.0;
  digits = std::clamp(digits, 0, 10);
  // Whole numbers (most sizes and positions) need no rounding: written at once.
  if (value == std::trunc(value) && std::abs(value) < 1e15) {
    QString text = QString::number(static_cast<qint64>(value));
    if (digits > 0) text += u'.' + QString(digits, u'0');
    return text;
  }
  return vls::FloatToSqlTextF(value, digits);
}

// The size is fixed on the drawing and not stored in the record: 10 divided by the scale, so scale
// 2 gives 5. A scale of zero or below gives 0 instead of a division by zero.
double TransformerHalfSide(double scale) { return scale > 0 ? 10.0 / scale : 0.0; }

double LevelMountHalfSide(const MountElement& e, double scale) {
  if (!(scale > 0)) return 0.0;
  return (e.absolute() ? 10.0 : 3.0) / scale;
}

QString Caption(const MountElement& e, int displayNumber, const CaptionContext& cx) {
  // Without a text table the words are empty but the numbers are still written.
  const auto t = [&](vls::TextId id) { return cx.texts ? cx.texts->Text(id) : QString(); };
  const auto num = [&](double v) { return CaptionNumber(v, cx.digits); };
  const auto v = [&](int k) { return num(e.value(k)); };
  const QString label = cx.label ? cx.label(e.corner) : LetterLabel(e.corner);
  const QString head = QString::number(displayNumber) + QStringLiteral(": ");
  const bool abs = e.absolute();
  // "X=..,Y=.." and the turned-rectangle tail.
  const QString xy = QStringLiteral("X=") + v(0) + QStringLiteral(",Y=") + v(1);
  // Values 2, 3 and 4 are width, length and angle for the kinds drawn as turned rectangles. This
  // part closes the bracket, so it must come last in a caption.
  const QString rectTail = u',' + t(vls::TextValueWidth) + u'=' + v(2) + u',' + t(vls::TextValueLength) + u'=' + v(3) +
                           u',' + t(vls::TextValueAngle) + u'=' + v(4) + u']';
  // The corner named before the brackets: " Относительно  B".
  const QString cornerBefore = abs ? QString() : u' ' + t(TextRelative) + u' ' + label;
  // Point marks: the corner inside the brackets, then X, Y and R.
  const auto pointMark = [&](vls::TextId text, double r) {
    return abs ? head + t(text) + QStringLiteral(" =[") + xy + QStringLiteral(",R=") + num(r) + u']'
               : head + t(text) + QStringLiteral(" =[") + t(TextRelative) + u' ' + label + u' ' + xy +
                     QStringLiteral(",R=") + num(r) + u']';
  };
  const auto turnedRectangle = [&](vls::TextId text) {
    return head + t(text) + cornerBefore + QStringLiteral("  =[") + xy + rectTail;
  };
  const auto sideList = [&](vls::TextId text) {
    QString sides;
    for (int g : e.sides()) {
      const auto s = SideAt(cx.x, cx.y, g);
      // A side number that matches no side of the plan is left out of the caption. In a first
      // contour of four vertices, side 3 reads "DA" with the plain letters.
      if (!s) continue;
      sides += (cx.label ? cx.label(g) : LetterLabel(g)) + (cx.label ? cx.label(s->end) : LetterLabel(s->end)) + u' ';
    }
    return head + t(text) + QStringLiteral(" =[") + sides + u']';
  };

  switch (e.kind) {
    case KindLight: {
      const LightGroup g = LightGroupOf(e);
      const QString group = g.group() ? u',' + t(vls::TextValueCount) + u'=' + QString::number(g.count) +
                                            QStringLiteral(",DX=") + v(4) + QStringLiteral(",DY=") + v(5) + u',' +
                                            t(vls::TextValueArc) + u'=' + v(6)
                                      : QString();
      const QString word = t(g.group() ? TextLightGroup : TextLight);
      if (abs) return head + word + QStringLiteral(" =[") + xy + QStringLiteral(",R=") + v(2) + group + u']';
      const QString gap = g.group() || e.valueCount() > 4 ? QStringLiteral(" ") : QString();
      return head + word + QStringLiteral(" =[") + t(TextRelative) + gap + label + u' ' + xy + QStringLiteral(",R=") +
             v(2) + group + u']';
    }
    case KindSurfaceChandelier:
      if (e.round())
        return head + t(TextRoundChandelier) + cornerBefore + (abs ? QStringLiteral(" =[") : QStringLiteral("  =[")) +
               xy + QStringLiteral(",D=") + v(2) + u']';
      return turnedRectangle(TextSurfaceChandelier);
    case KindHookChandelier:
      return head + t(TextHookChandelier) + cornerBefore + QStringLiteral(" =[") + xy + u']';
    case KindPipeBypass:
      return head + t(TextPipeBypass) + cornerBefore + QStringLiteral(" =[") + xy + QStringLiteral(",D=") + v(2) + u']';
    case KindSplitUnit:
      return turnedRectangle(TextSplitUnit);
    case KindDimension: {
      // A dimension holds two end points, values 0, 1 and 2, 3: from (0, 0) to (30, 40) the length
      // is 50. Its caption carries neither the display number nor a corner.
      const double length = std::hypot(e.value(0) - e.value(2), e.value(1) - e.value(3));
      return u' ' + t(TextDimension) + QStringLiteral(":[L=") + num(length) + u']';
    }
    case KindCornice:
      return turnedRectangle(TextCornice);
    case KindVentilation:
      return pointMark(TextVentilation, e.value(2));
    case KindAlarm:
      return pointMark(TextAlarm, e.value(2));
    case KindLooseWalls:
      return sideList(TextLooseWalls);
    case KindTransformer:
      // The R shown for a transformer comes from the drawing scale, not from the record's values.
      return pointMark(TextTransformer, TransformerHalfSide(cx.scale));
    case KindSpeaker:
      if (e.round())
        return head + t(TextSpeaker) + cornerBefore + (abs ? QStringLiteral(" =[") : QStringLiteral("  =[")) + xy +
               QStringLiteral(",R=") + v(2) + u']';
      return turnedRectangle(TextSpeaker);
    case KindTallFurniture:
      return turnedRectangle(TextTallFurniture);
    case KindTiledWalls:
      return sideList(TextTiledWalls);
    case KindLevelMount:
      return pointMark(TextLevelMount, LevelMountHalfSide(e, cx.scale));
    case KindGypsumSheets:
      return sideList(TextGypsumSheets);
    default:
      return QString();
  }
}

// --- tiled walls

double TiledWallRecordLength(const MountElement& e, const Rows& x, const Rows& y) {
  // Adds up the listed sides, turning centimetres into metres: sides of 350 and 250 give 6. A side
  // listed twice counts twice, one not on the plan adds nothing, and a length that is not finite
  // is skipped because it would spoil the whole sum.
  double metres = 0;
  for (int g : e.sides())
    if (const auto s = SideAt(x, y, g)) {
      const double l = s->length();
      if (std::isfinite(l)) metres += l * 0.01;
    }
  return metres;
}

double TiledWallLength(const QString& drawingText, const Rows& x, const Rows& y) {
  double metres = 0;
  for (const MountElement& e : MountElementsOf(drawingText))
    if (e.kind == KindTiledWalls) metres += TiledWallRecordLength(e, x, y);
  // Rounding happens once, on the total: two records of 1.004 give 2.01, whereas rounding each
  // first would give 2.00.
  return vls::RoundHalfEven(metres, 2);
}

}  // namespace vls::mounting
