/*
 * Reads an SVG document into point lists in centimetres with y up. ReadSvgDrawing walks the XML
 * and keeps a stack of transforms, one for each open element; ElementContours turns a shape into
 * points in the element's own units, and the stack's top maps these to centimetres. Curves are
 * flattened before that mapping, so the scale of the transform is handed down to set how fine the
 * flattening must be. Path data goes through PathReader, which takes its numbers from
 * NumberScanner and keeps what it read before the first error. Contours and their open flags
 * travel as two lists that must stay the same length.
 */
#include "files/import/svgreader.h"

#include "files/cadimport.h"

#include <QTransform>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>
#include <optional>

namespace vls::files::import {

namespace {

// A user unit is a CSS pixel, 96 to the inch, so one unit is 2.54 / 96, about 0.0265 cm.
constexpr double PxPerInch = 96.0;
constexpr double CmPerInch = 2.54;

// ---- numbers and lengths

// A reader of SVG number lists: numbers separated by blanks and at most one
// comma; "1.5.5" and "1-2" are two numbers each.
class NumberScanner {
 public:
  // Holds a view, not a copy: the text has to live as long as the scanner.
  explicit NumberScanner(QStringView text) : m_text(text) {}

  void SkipBlanks() {
    while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) ++m_pos;
  }
  void SkipSeparator() {
    // Takes one comma at most. In "1,,2" the second comma stays, and the number after it is not
    // reached.
    SkipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == u',') {
      ++m_pos;
      SkipBlanks();
    }
  }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  QChar Peek() const { return AtEnd() ? QChar() : m_text[m_pos]; }
  void Step() { ++m_pos; }
  bool StartsNumber() const {
    if (AtEnd()) return false;
    const QChar c = m_text[m_pos];
    return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
  }

  std::optional<double> Number() {
    SkipSeparator();
    // The scan runs on `p`, and m_pos moves past the number when it has proved valid. "1.5.5"
    // stops at the second point, giving 1.5 and then .5. On failure the separators before it stay
    // consumed.
    const qsizetype start = m_pos;
    qsizetype p = m_pos;
    if (p < m_text.size() && (m_text[p] == u'-' || m_text[p] == u'+')) ++p;
    bool digits = false;
    while (p < m_text.size() && m_text[p].isDigit()) {
      ++p;
      digits = true;
    }
    if (p < m_text.size() && m_text[p] == u'.') {
      ++p;
      while (p < m_text.size() && m_text[p].isDigit()) {
        ++p;
        digits = true;
      }
    }
    if (!digits) return std::nullopt;
    if (p < m_text.size() && (m_text[p] == u'e' || m_text[p] == u'E')) {
      // The e belongs to the number only when a digit follows, with or without a sign. In "2em"
      // the number is 2 and "em" is left for the unit.
      qsizetype e = p + 1;
      if (e < m_text.size() && (m_text[e] == u'-' || m_text[e] == u'+')) ++e;
      if (e < m_text.size() && m_text[e].isDigit()) {
        while (e < m_text.size() && m_text[e].isDigit()) ++e;
        p = e;
      }
    }
    bool ok = false;
    const double value = m_text.sliced(start, p - start).toString().toDouble(&ok);
    // A value beyond the range of a double, such as 1e999, is refused like a missing one.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    m_pos = p;
    return value;
  }

  // An arc flag: one "0" or "1", with or without separators around it.
  std::optional<bool> Flag() {
    // Takes a single character, so flags written without separators come apart: "0110,5" is flag
    // 0, flag 1, then the numbers 10 and 5. Number() would read 110 there.
    SkipSeparator();
    if (AtEnd()) return std::nullopt;
    const QChar c = m_text[m_pos];
    if (c != u'0' && c != u'1') return std::nullopt;
    ++m_pos;
    return c == u'1';
  }

  qsizetype Position() const { return m_pos; }

 private:
  static bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

  QStringView m_text;
  qsizetype m_pos = 0;
};

QList<double> NumberList(QStringView text) {
  QList<double> out;
  NumberScanner scan(text);
  while (true) {
    const std::optional<double> v = scan.Number();
    // Ends at the first thing that is no number and keeps those before it.
    if (!v) break;
    out << *v;
  }
  return out;
}

// A length with its unit, in `perUnit` of the unit named (user units for
// the attributes of shapes).
struct Length {
  double value = 0.0;
  QString unit;
};

std::optional<Length> ParseLength(QStringView text) {
  NumberScanner scan(text.trimmed());
  const std::optional<double> v = scan.Number();
  if (!v) return std::nullopt;
  // Position() counts within the trimmed text, so the unit is cut from the same trimmed text. "
  // 12.5 MM" gives 12.5 and "mm".
  return Length{*v, text.trimmed().sliced(scan.Position()).toString().trimmed().toLower()};
}

// User units (px) per unit of a shape's length.
double PxPerUnit(const QString& unit) {
  if (unit == u"mm") return PxPerInch / 25.4;
  if (unit == u"cm") return PxPerInch / CmPerInch;
  if (unit == u"in") return PxPerInch;
  if (unit == u"pt") return PxPerInch / 72.0;
  if (unit == u"pc") return PxPerInch / 6.0;
  // No unit, "px" and any unit not listed count as user units.
  return 1.0;
}

double UserLength(const QXmlStreamAttributes& attrs, const char* name, double fallback = 0.0) {
  const std::optional<Length> l = ParseLength(attrs.value(QLatin1StringView(name)));
  // The fallback stands in when the attribute is absent or starts with no number; a number with an
  // unknown unit is still used.
  return l ? l->value * PxPerUnit(l->unit) : fallback;
}

// ---- transforms

// The transform list of an attribute; functions apply right to left.
QTransform ParseTransform(QStringView text) {
  QTransform result;
  qsizetype pos = 0;
  while (pos < text.size()) {
    const qsizetype open = text.indexOf(u'(', pos);
    if (open < 0) break;
    const qsizetype close = text.indexOf(u')', open);
    if (close < 0) break;
    QString name = text.sliced(pos, open - pos).toString().trimmed();
    while (name.startsWith(u',')) name = name.mid(1).trimmed();
    const QList<double> a = NumberList(text.sliced(open + 1, close - open - 1));
    // Moved on before the function is looked at, so the `continue` for an unknown one cannot loop
    // on the same spot.
    pos = close + 1;
    // Gives the optional arguments their defaults: a missing second scale repeats the first, a
    // missing rotation centre is the origin.
    const auto arg = [&a](int i, double fallback) { return i < a.size() ? a[i] : fallback; };
    QTransform q;
    if (name == u"matrix" && a.size() >= 6)
      q = QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
    else if (name == u"translate" && !a.isEmpty())
      q = QTransform::fromTranslate(a[0], arg(1, 0.0));
    else if (name == u"scale" && !a.isEmpty())
      q = QTransform::fromScale(a[0], arg(1, a[0]));
    else if (name == u"rotate" && !a.isEmpty()) {
      const double cx = arg(1, 0.0);
      const double cy = arg(2, 0.0);
      // In a QTransform product the left factor applies first: the centre goes to the origin, the
      // turn happens there, and the centre goes back.
      q = QTransform::fromTranslate(-cx, -cy) * QTransform().rotate(a[0]) * QTransform::fromTranslate(cx, cy);
    } else if (name == u"skewX" && !a.isEmpty())
      q = QTransform(1, 0, std::tan(a[0] * std::numbers::pi / 180.0), 1, 0, 0);
    else if (name == u"skewY" && !a.isEmpty())
      q = QTransform(1, std::tan(a[0] * std::numbers::pi / 180.0), 0, 1, 0, 0);
    else
      continue;  // an unknown or short function changes nothing
    // The later function goes on the left and so applies first. "translate(10) scale(2)" takes x =
    // 1 to 2 and then to 12; the other order would give 22.
    result = q * result;
  }
  return result;
}

// The root's map from its user units to centimetres with y up.
QTransform RootTransform(const QXmlStreamAttributes& attrs) {
  const QList<double> box = NumberList(attrs.value(QLatin1StringView("viewBox")));
  const std::optional<Length> width = ParseLength(attrs.value(QLatin1StringView("width")));
  const std::optional<Length> height = ParseLength(attrs.value(QLatin1StringView("height")));
  // Centimetres per unit of the root's width and height.
  const auto cmPer = [](const Length& l) { return CmPerInch / PxPerInch * PxPerUnit(l.unit); };
  // Without a usable viewBox this is the scale, and width and height have no effect on it.
  double sx = CmPerInch / PxPerInch;
  double sy = sx;
  double minX = 0.0, minY = 0.0;
  // The box sizes are divisors below, so zero or negative ones are refused along with a list of
  // the wrong length.
  const bool hasBox = box.size() == 4 && box[2] > 0 && box[3] > 0;
  if (hasBox) {
    minX = box[0];
    minY = box[1];
    const bool w = width && width->unit != u"%" && width->value > 0;
    const bool h = height && height->unit != u"%" && height->value > 0;
    // Width 500mm over a box 1000 wide: 500 * 0.1 / 1000 = 0.05 cm per unit.
    if (w) sx = width->value * cmPer(*width) / box[2];
    if (h) sy = height->value * cmPer(*height) / box[3];
    // With one side given, the other takes its scale, so the drawing is not stretched.
    if (w && !h)
      sy = sx;
    else if (h && !w)
      sx = sy;
    // Two different scales survive only with "none"; otherwise the smaller one holds for both, so
    // angles and proportions are kept.
    if (w && h && !attrs.value(QLatin1StringView("preserveAspectRatio")).trimmed().startsWith(u"none"))
      sx = sy = std::min(sx, sy);
  }
  // The box's corner goes to the origin before scaling. The minus turns y up, so what lies below
  // the box's top edge gets negative y.
  return QTransform::fromTranslate(-minX, -minY) * QTransform::fromScale(sx, -sy);
}

// Holds for the children as well: ReadSvgDrawing skips everything inside an element named here.
bool DrawsNothing(QStringView name) {
  static const QStringList skipped{
      QStringLiteral("defs"),           QStringLiteral("clipPath"), QStringLiteral("mask"),
      QStringLiteral("pattern"),        QStringLiteral("marker"),   QStringLiteral("symbol"),
      QStringLiteral("metadata"),       QStringLiteral("title"),    QStringLiteral("desc"),
      QStringLiteral("style"),          QStringLiteral("script"),   QStringLiteral("linearGradient"),
      QStringLiteral("radialGradient"), QStringLiteral("filter")};
  return skipped.contains(name.toString());
}

// ---- path data

// The cubic control points of the arc of an SVG arc command, each piece
// turning at most a quarter; empty for a straight arc.
QList<std::array<QPointF, 4>> ArcAsCubics(QPointF p0, double rx, double ry, double phiDeg, bool large, bool sweep,
                                          QPointF p1) {
  QList<std::array<QPointF, 4>> out;
  rx = std::abs(rx);
  ry = std::abs(ry);
  const double phi = phiDeg * std::numbers::pi / 180.0;
  const double c = std::cos(phi), s = std::sin(phi);
  const double dx2 = (p0.x() - p1.x()) / 2.0, dy2 = (p0.y() - p1.y()) / 2.0;
  // Half the chord, turned into the ellipse's own axes, where the centre is easier to find.
  const double x1p = c * dx2 + s * dy2;
  const double y1p = -s * dx2 + c * dy2;
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // Above 1 the radii are too small to reach both ends, and both grow by the same factor. Radius 3
  // for ends 10 apart: lambda is 25/9, so the radius becomes 5.
  if (lambda > 1.0) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // At the smallest radius that reaches, `num` is 0 and rounding may leave it slightly negative,
  // hence the floor before the root.
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
  // Two ellipses pass through both ends; the sign picks the centre that fits the pair of flags.
  if (large == sweep) coef = -coef;
  const double cxp = coef * rx * y1p / ry;
  const double cyp = -coef * ry * x1p / rx;
  const double cx = c * cxp - s * cyp + (p0.x() + p1.x()) / 2.0;
  const double cy = s * cxp + c * cyp + (p0.y() + p1.y()) / 2.0;
  const auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  // atan2 gives the shorter turn. A full turn is added or taken off where its sign goes against
  // the sweep flag, which yields the long way round.
  if (!sweep && delta > 0)
    delta -= 2 * std::numbers::pi;
  else if (sweep && delta < 0)
    delta += 2 * std::numbers::pi;
  if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy))
    return out;  // radii beyond double range: the caller draws a line
  // The small allowance keeps a quarter that rounding made a hair too large from becoming two
  // pieces. 180 degrees give 2 pieces, 200 give 3.
  const int pieces = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
  const double step = delta / pieces;
  // Length of the control arms relative to the tangent at the piece's ends; about 0.552 for a
  // quarter turn.
  const double k = 4.0 / 3.0 * std::tan(step / 4.0);
  const auto at = [&](double t) {
    const double ex = rx * std::cos(t), ey = ry * std::sin(t);
    return QPointF(c * ex - s * ey + cx, s * ex + c * ey + cy);
  };
  const auto tangent = [&](double t) {
    const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
    return QPointF(c * ex - s * ey, s * ex + c * ey);
  };
  QPointF start = p0;
  for (int i = 0; i < pieces; ++i) {
    const double t0 = theta1 + i * step, t1 = t0 + step;
    // The last piece ends on p1 itself rather than on a computed point, so the next segment joins
    // without a gap.
    const QPointF end = i + 1 == pieces ? p1 : at(t1);
    out.append({start, start + k * tangent(t0), end - k * tangent(t1), end});
    start = end;
  }
  return out;
}

// Reads the path data of one element and is used for one Read call, since the contours gather in
// its members. m_contours and m_closed grow together, one entry for each subpath.
class PathReader {
 public:
  explicit PathReader(double cmPerUnit) : m_cmPerUnit(cmPerUnit) {}

  SvgPath Read(QStringView data) {
    NumberScanner scan(data);
    QChar command;
    while (true) {
      scan.SkipBlanks();
      if (scan.AtEnd()) break;
      // A number or comma where a command could stand repeats the previous command, so "L 1 2 3 4"
      // draws two lines.
      if (!scan.StartsNumber() && scan.Peek() != u',') {
        command = scan.Peek();
        scan.Step();
        if (command == u'Z' || command == u'z') {
          Close();
          continue;
        }
      } else if (command.isNull() || command == u'Z' || command == u'z') {
        break;  // numbers with no command to take them
      }
      if (m_contours.isEmpty() && command != u'M' && command != u'm') break;  // path data begins with a move

      // A command with missing or bad numbers ends the reading; the subpaths gathered so far are
      // still returned.
      if (!Command(command, scan)) break;
      // A move's further pairs are lines.
      if (command == u'M')
        command = u'L';
      else if (command == u'm')
        command = u'l';
    }
    SvgPath out;
    out.contours = m_contours;
    // A subpath that ends where it started is closed without the command.
    const double same = 0.01 / (m_cmPerUnit > 0 ? m_cmPerUnit : 1.0);
    for (qsizetype k = 0; k < m_contours.size(); ++k) {
      const SvgContour& c = m_contours[k];
      const bool ends = c.size() > 2 && std::hypot(c.front().x() - c.back().x(), c.front().y() - c.back().y()) <= same;
      out.open << !(m_closed[k] || ends);
    }
    return out;
  }

 private:
  bool Command(QChar command, NumberScanner& scan) {
    const bool rel = command.isLower();
    // Absolute commands get a zero base, so one formula serves both forms. For a curve, all its
    // points are relative to where the curve starts.
    const QPointF base = rel ? m_current : QPointF();
    const auto num = [&scan]() { return scan.Number(); };
    switch (command.toUpper().unicode()) {
      case u'M': {
        // The declarators are evaluated from left to right, so x takes the first number and y the
        // second. As arguments of one function call, their order would not be fixed.
        const auto x = num(), y = num();
        if (!x || !y) return false;
        m_current = base + QPointF(*x, *y);
        m_start = m_current;
        m_contours.append({m_current});
        m_closed.append(false);
        m_open = true;
        return true;
      }
      case u'L': {
        const auto x = num(), y = num();
        if (!x || !y) return false;
        LineTo(base + QPointF(*x, *y));
        return true;
      }
      case u'H': {
        const auto x = num();
        if (!x) return false;
        LineTo({rel ? m_current.x() + *x : *x, m_current.y()});
        return true;
      }
      case u'V': {
        const auto y = num();
        if (!y) return false;
        LineTo({m_current.x(), rel ? m_current.y() + *y : *y});
        return true;
      }
      case u'C': {
        double v[6];
        for (double& d : v) {
          const auto n = num();
          if (!n) return false;
          d = *n;
        }
        CubicTo(base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]), base + QPointF(v[4], v[5]));
        return true;
      }
      case u'S': {
        double v[4];
        for (double& d : v) {
          const auto n = num();
          if (!n) return false;
          d = *n;
        }
        // Mirrors the last control point about the current point, for a smooth join: at (10,0)
        // with the last control at (8,3) the new one is (12,-3). Without a stored one, the current
        // point stands in.
        const QPointF c1 = m_lastCubic ? 2 * m_current - *m_lastCubic : m_current;
        CubicTo(c1, base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]));
        return true;
      }
      case u'Q': {
        const auto qx = num(), qy = num(), x = num(), y = num();
        if (!qx || !qy || !x || !y) return false;
        QuadTo(base + QPointF(*qx, *qy), base + QPointF(*x, *y));
        return true;
      }
      case u'T': {
        const auto x = num(), y = num();
        if (!x || !y) return false;
        // QuadTo stores this mirrored point in its turn, so a chain of T commands keeps mirroring
        // the one before.
        const QPointF q = m_lastQuad ? 2 * m_current - *m_lastQuad : m_current;
        QuadTo(q, base + QPointF(*x, *y));
        return true;
      }
      case u'A': {
        const auto rx = num(), ry = num(), phi = num();
        const auto large = scan.Flag();
        const auto sweep = scan.Flag();
        const auto x = num(), y = num();
        if (!rx || !ry || !phi || !large || !sweep || !x || !y) return false;
        const QPointF end = base + QPointF(*x, *y);
        // A zero radius makes the arc a straight line, and equal ends make it nothing. Both are
        // settled here because ArcAsCubics divides by the radii.
        if (*rx == 0.0 || *ry == 0.0 || end == m_current) {
          if (end != m_current) LineTo(end);
          return true;
        }
        const auto pieces = ArcAsCubics(m_current, *rx, *ry, *phi, *large, *sweep, end);
        if (pieces.isEmpty()) {
          LineTo(end);
          return true;
        }
        // Needed before the curves are added, since they go to the last contour. The pieces
        // computed above stay right: after a close the current point is already the subpath's
        // start.
        EnsureOpen();
        for (const auto& c : pieces) AppendCurve(c[0], c[1], c[2], c[3]);
        m_current = end;
        m_lastCubic.reset();
        m_lastQuad.reset();
        return true;
      }
      default:
        return false;  // no command of the grammar: the rest is not read
    }
  }

  // After a close, drawing on starts a new subpath at the closed one's start.
  void EnsureOpen() {
    if (!m_open) {
      // In "M0 0 H10 V10 Z L5 5" the last line starts a second contour at (0,0) instead of adding
      // to the closed one.
      m_contours.append({m_start});
      m_closed.append(false);
      m_current = m_start;
      m_open = true;
    }
  }

  void LineTo(QPointF p) {
    EnsureOpen();
    m_contours.last().append(p);
    m_current = p;
    m_lastCubic.reset();
    m_lastQuad.reset();
  }

  void AppendCurve(QPointF p0, QPointF p1, QPointF p2, QPointF p3) {
    // The segment's first point is the current point, already in the contour.
    const QList<QPointF> points = FlattenCubicCurve(p0, p1, p2, p3, m_cmPerUnit);
    m_contours.last().append(points.mid(1));
  }

  void CubicTo(QPointF c1, QPointF c2, QPointF end) {
    EnsureOpen();
    AppendCurve(m_current, c1, c2, end);
    m_current = end;
    // Kept for a following S command; dropping the other kind stops a T from mirroring a cubic's
    // control point.
    m_lastCubic = c2;
    m_lastQuad.reset();
  }

  void QuadTo(QPointF q, QPointF end) {
    EnsureOpen();
    // The same curve raised to a cubic: each control point lies two thirds of the way from its end
    // to q. From (0,0) over (3,3) to (6,0) they are (2,2) and (4,2).
    AppendCurve(m_current, m_current + 2.0 / 3.0 * (q - m_current), end + 2.0 / 3.0 * (q - end), end);
    m_current = end;
    m_lastQuad = q;
    m_lastCubic.reset();
  }

  void Close() {
    // The flag is set only while the subpath is open, so a second close in a row changes nothing
    // but the stored points' reset.
    if (m_open && !m_closed.isEmpty()) m_closed.last() = true;
    m_current = m_start;
    m_open = false;
    m_lastCubic.reset();
    m_lastQuad.reset();
  }

  double m_cmPerUnit;
  QList<SvgContour> m_contours;
  QList<bool> m_closed;  // per subpath: ended by a close command
  QPointF m_current;
  QPointF m_start;
  // Whether the last contour still takes points; false before the first move and after a close.
  bool m_open = false;
  std::optional<QPointF> m_lastCubic;
  std::optional<QPointF> m_lastQuad;
};

// ---- elements

// The centimetres a unit of an element's own coordinates can become: the
// largest singular value of its transform's linear part.
double CmPerUnit(const QTransform& t) {
  const double p = t.m11(), q = t.m21(), r = t.m12(), s = t.m22();
  // `sum` is the total of the squared singular values and `d` their product up to sign. Scales 3
  // and 4: sum 25, d 12, inner root 7, so the result is the root of 32 / 2, which is 4.
  const double sum = p * p + q * q + r * r + s * s;
  const double d = p * s - q * r;
  const double scale = std::sqrt(std::max(0.0, (sum + std::sqrt(std::max(0.0, sum * sum - 4 * d * d))) / 2));
  return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

SvgPath ElementContours(QStringView name, const QXmlStreamAttributes& attrs, double cmPerUnit) {
  const auto closed = [](QList<SvgContour> contours) {
    SvgPath out;
    out.open = QList<bool>(contours.size(), false);
    out.contours = std::move(contours);
    return out;
  };
  if (name == u"polygon" || name == u"polyline") {
    const QList<double> n = NumberList(attrs.value(QLatin1StringView("points")));
    SvgContour c;
    // Takes the numbers in pairs; a last one without a partner is left out. A polyline counts as
    // closed just like a polygon.
    for (qsizetype i = 0; i + 1 < n.size(); i += 2) c << QPointF(n[i], n[i + 1]);
    return closed({c});
  }
  if (name == u"rect") {
    const double x = UserLength(attrs, "x"), y = UserLength(attrs, "y");
    const double w = UserLength(attrs, "width"), h = UserLength(attrs, "height");
    // Also true for a width or height not given, which reads as 0.
    if (!(w > 0) || !(h > 0)) return {};
    // Rounded corners: a radius not given (or negative, which is no radius)
    // takes the other one, and neither is more than half the side; one of 0
    // keeps the corners sharp.
    double rx = UserLength(attrs, "rx", -1), ry = UserLength(attrs, "ry", -1);
    // -1 marks a radius not given. With ry alone at 5, rx becomes 5; with neither, both stay -1
    // and the corners are sharp.
    if (!(rx >= 0)) rx = ry;
    if (!(ry >= 0)) ry = rx;
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (!(rx > 0) || !(ry > 0))
      return closed({{QPointF(x, y + h), QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h)}});
    // The outline as the path of the same shape, its corners quarter arcs.
    QStringList d;
    const auto to = [&d](const char* command, std::initializer_list<double> values) {
      d << QString::fromLatin1(command);
      // 17 significant digits bring the same double back when the path text is read.
      for (double v : values) d << QString::number(v, 'g', 17);
    };
    const auto corner = [&](double ex, double ey) { to("A", {rx, ry, 0, 0, 1, ex, ey}); };
    to("M", {x + rx, y});
    to("H", {x + w - rx});
    corner(x + w, y + ry);
    to("V", {y + h - ry});
    corner(x + w - rx, y + h);
    to("H", {x + rx});
    corner(x, y + h - ry);
    to("V", {y + ry});
    corner(x + rx, y);
    to("Z", {});
    return ReadSvgPath(d.join(u' '), cmPerUnit);
  }
  if (name == u"circle") {
    const double r = UserLength(attrs, "r");
    return closed({EllipseRing(UserLength(attrs, "cx"), UserLength(attrs, "cy"), r, r, cmPerUnit)});
  }
  if (name == u"ellipse")
    return closed({EllipseRing(UserLength(attrs, "cx"), UserLength(attrs, "cy"), UserLength(attrs, "rx"),
                               UserLength(attrs, "ry"), cmPerUnit)});
  if (name == u"path") return ReadSvgPath(attrs.value(QLatin1StringView("d")), cmPerUnit);
  // Groups end up here as well: they draw nothing themselves, but their transform is already on
  // the stack for their children.
  return {};
}

}  // namespace

QList<QPointF> FlattenCubicCurve(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double cmPerUnit) {
  const double scale = std::isfinite(cmPerUnit) && cmPerUnit > 0 ? cmPerUnit : 1.0;
  const double polygon = std::hypot(p1.x() - p0.x(), p1.y() - p0.y()) + std::hypot(p2.x() - p1.x(), p2.y() - p1.y()) +
                         std::hypot(p3.x() - p2.x(), p3.y() - p2.y());
  // The allowed deviation is chosen for the size in centimetres and turned back into the curve's
  // units. The control polygon is never shorter than the curve, so its length serves as the
  // curve's size.
  const double deviation = vls::files::ChordDeviation(polygon * scale) / scale;
  const vls::files::CadPath points = vls::files::CubicPath(p0, p1, p2, p3, deviation);
  return QList<QPointF>(points.begin(), points.end());
}

QList<QPointF> EllipseRing(double cx, double cy, double rx, double ry, double cmPerUnit) {
  const double scale = std::isfinite(cmPerUnit) && cmPerUnit > 0 ? cmPerUnit : 1.0;
  const double radius = std::max(std::abs(rx), std::abs(ry)) * scale;
  // At least 8 points, so that a tiny circle still has a round shape.
  const int n = std::max(8, vls::files::ArcSteps(radius, 2 * std::numbers::pi, vls::files::ChordDeviation(radius)));
  QList<QPointF> out;
  out.reserve(n);
  for (int k = 0; k < n; ++k) {
    // Runs to n - 1: the point at the full turn would repeat the first, and the contour closes by
    // itself.
    const double a = 2.0 * k * std::numbers::pi / n;
    out << QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a));
  }
  return out;
}

SvgPath ReadSvgPath(QStringView data, double cmPerUnit) {
  return PathReader(std::isfinite(cmPerUnit) && cmPerUnit > 0 ? cmPerUnit : 1.0).Read(data);
}

QList<SvgContour> ReadSvgPathData(QStringView data, double cmPerUnit) { return ReadSvgPath(data, cmPerUnit).contours; }

SvgDrawing ReadSvgDrawing(QByteArrayView bytes) {
  SvgDrawing out;
  // The first two bytes of a gzip stream. They are compared as unsigned because a plain char may
  // be signed, and 0x8b would then be negative.
  if (bytes.size() >= 2 && quint8(bytes[0]) == 0x1f && quint8(bytes[1]) == 0x8b) {
    out.compressed = true;
    out.fault = SvgDrawing::Fault::Compressed;
    out.error = QStringLiteral("gzip-compressed");
    return out;
  }
  QXmlStreamReader xml(bytes.toByteArray());
  QList<QTransform> stack;  // the transform to centimetres of each open element
  int skipDepth = 0;        // open elements inside one that draws nothing
  bool root = true;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = xml.name();
      const QXmlStreamAttributes attrs = xml.attributes();
      if (root) {
        // name() is the name without its namespace prefix, so a root written as "svg:svg" passes
        // too.
        if (name != u"svg") {
          out.fault = SvgDrawing::Fault::NoSvgRoot;
          out.error = QStringLiteral("no svg root");
          return out;
        }
        root = false;
        // The root's own transform works in user units and so applies before the step to
        // centimetres.
        stack << ParseTransform(attrs.value(QLatin1StringView("transform"))) * RootTransform(attrs);
        continue;
      }
      // The element's own transform applies first, then those of its ancestors up to the root.
      const QTransform ctm = ParseTransform(attrs.value(QLatin1StringView("transform"))) * stack.last();
      // Pushed for skipped elements too, because every end tag pops one entry.
      stack << ctm;
      if (skipDepth > 0 || DrawsNothing(name)) {
        // Counts the skipped element and all below it: defs, a group in it and a path in that give
        // 1, 2, 3, and the end tags bring it back to 0, where drawing resumes.
        ++skipDepth;
        continue;
      }
      const SvgPath element = ElementContours(name, attrs, CmPerUnit(ctm));
      for (qsizetype k = 0; k < element.contours.size(); ++k) {
        SvgContour mapped;
        mapped.reserve(element.contours[k].size());
        for (const QPointF& p : element.contours[k]) mapped << ctm.map(p);
        out.contours << mapped;
        // One flag for each contour added, so that both lists keep the same indexes.
        out.open << element.open.value(k, false);
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (!stack.isEmpty()) stack.removeLast();
      if (skipDepth > 0) --skipDepth;
    }
  }
  // `root` is still true when no element was found, as in an empty file; that is reported as a
  // missing root even though the parser has an error of its own.
  if (xml.hasError() || root) {
    out.error = root ? QStringLiteral("no svg root") : xml.errorString();
    out.errorLine = xml.lineNumber();
    out.fault = root                                                           ? SvgDrawing::Fault::NoSvgRoot
                : xml.error() == QXmlStreamReader::PrematureEndOfDocumentError ? SvgDrawing::Fault::CutOff
                                                                               : SvgDrawing::Fault::NotWellFormed;
    // The contours read before the error are thrown away, so a damaged file does not yield part of
    // a room.
    out.contours.clear();
    out.open.clear();
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace vls::files::import
