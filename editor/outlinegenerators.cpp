/*
 * Turns a few typed numbers into a whole drawing text: the vertex count, the sides and the
 * diagonals that brace them. Cones and ellipses are first laid out as coordinates and then written
 * down as distances, while four-cornered shapes go straight to text. The generators touch no
 * database; they hand back the text with stage bits, an optional note and a mask of columns to
 * clear, or an empty optional when the input is refused. StoreGeneratedOutline is the separate
 * last step that writes such a result to the order row.
 */
#include "editor/outlinegenerators.h"

#include "construct/vlsconstructunit.h"
#include "editor/measurements.h"
#include "geometry/recordparser.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/schema/rowwrite.h"

#include <QStringList>
#include <QVariant>

#include <cmath>
#include <numbers>
#include <vector>

namespace vls::editor {

namespace {

constexpr int MaxVertices = CVLSConstruct::MaxVertexCount;

// Starts at the origin, and two shapes rely on it: the apex of a full cone and vertex 0 of a whole
// circle are not assigned anywhere.
struct CornerXY {
  double x = 0, y = 0;
};

double Distance(const CornerXY& a, const CornerXY& b) { return std::hypot(a.x - b.x, a.y - b.y); }

QString General(double v) { return vls::FloatToSqlText(v); }
QString Fixed(double v) { return vls::FloatToSqlTextF(v, 4); }

QString MeasuredPair(int i, int j, double d) {
  return QString::number(i) + u'_' + QString::number(j) + u'=' + Fixed(d) + u';';
}

// The element and seam records of a drawing text after its first record.
QString KeptElementRecords(const QString& bform) {
  // Record 0 is skipped because the new text brings its own vertex count. Old measurements are
  // dropped, as they describe the outline being replaced.
  QStringList records;
  SplitBySemicolon(records, bform);
  QString kept;
  for (qsizetype r = 1; r < records.size(); ++r) {
    const QString tag = RecordTag(records[r]);
    if (tag == u"Form" || tag == u"Shov") kept += records[r];
  }
  return kept;
}

// A four-corner outline: sides a, b, a, b and one diagonal.
QString FourCornerText(double a, double b, const char* diagonal) {
  // With a = 300 and b = 400 the diagonal is 500. Four sides alone could shear; a rectangle's
  // diagonals are equal, so the caller may name either 0_2 or 1_3.
  const double d = std::sqrt(a * a + b * b);
  return QStringLiteral("Last=4;0_1=") + General(a) + QStringLiteral(";1_2=") + General(b) + QStringLiteral(";2_3=") +
         General(a) + QStringLiteral(";0_3=") + General(b) + u';' + QLatin1StringView(diagonal) + u'=' + Fixed(d) +
         u';';
}

bool Positive(double v) { return std::isfinite(v) && v > 0; }

// Records of a polygon whose every length came out a finite number; nothing
// when one overflowed.
bool AllFinite(const std::vector<CornerXY>& points) {
  for (const CornerXY& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// "Last=N;", the sides, the closing side, then the diagonals from the
// vertices N div 4 and N div 3 to every vertex but their neighbours.
QString DevelopmentRecords(const std::vector<CornerXY>& v) {
  const int n = static_cast<int>(v.size());
  QString text = QStringLiteral("Last=%1;").arg(n);
  for (int i = 0; i + 1 < n; ++i) text += MeasuredPair(i, i + 1, Distance(v[size_t(i)], v[size_t(i + 1)]));
  text += MeasuredPair(0, n - 1, Distance(v[0], v[size_t(n - 1)]));
  // For N = 24 the braces start at vertices 6 and 8, and vertex 6 is tied to 0 .. 4 and 8 .. 23.
  // The polygons passed in have at least 13 vertices, so neither start is 0 or N - 1 and the
  // neighbour test needs no wrap.
  for (const int k : {n / 4, n / 3})
    for (int j = 0; j < n; ++j)
      if (j < k - 1 || j > k + 1) text += MeasuredPair(k, j, Distance(v[size_t(k)], v[size_t(j)]));
  return text;
}

// Points on an arc: `count` points from angle 0 to `sweep` at `radius`.
double ArcAngle(int q, int count, double sweep) { return q * sweep / (count - 1); }

}  // namespace

std::optional<GeneratedOutline> RectangleOutline(double a, double b) {
  if (!Positive(a) || !Positive(b) || !std::isfinite(std::hypot(a, b))) return std::nullopt;
  GeneratedOutline g;
  g.bform = FourCornerText(a, b, "0_2");
  g.steps = OrderSteps::NewDrawing;
  g.nulled = NullDkoord | NullQang | NullFpoint;
  return g;
}

// A width of 465 with kpr 0.07 gives 465 / 0.93 = 500. Requiring kpr below 1 keeps the divisor
// above zero.
double CutOffWidth(const std::optional<TextureWidth>& texture) {
  // An unknown texture is taken as one without a width.
  if (texture && texture->sfakt > 0 && texture->kpr < 1) return texture->sfakt / (1 - texture->kpr);
  return 100.0;
}

std::optional<GeneratedOutline> CutOffOutline(double length, double width) {
  if (!Positive(length) || !Positive(width) || !std::isfinite(std::hypot(length, width))) return std::nullopt;
  GeneratedOutline g;
  g.bform = FourCornerText(length, width, "1_3");
  g.steps = OrderSteps::NewDrawing;
  g.nulled = NullDkoord | NullQang | NullDang | NullDcut | NullDscut;
  return g;
}

GeneratorResult ConeOutline(double r1, double r2, double h, const QString& oldBform, const QString& ellipseNote) {
  GeneratorResult result;
  // A negative radius is a typing error, not a shape.
  if (!Positive(h) || !(Positive(r1) || Positive(r2)) || r1 < 0 || r2 < 0 || !std::isfinite(r1) || !std::isfinite(r2))
    return result;
  GeneratedOutline g;
  g.nulled = NullDkoord | NullQang | NullDang | NullDcut | NullDscut;
  // Equal radii unroll to a rectangle of h by the circumference, and the cone formulas below would
  // divide by R - r = 0. For r1 = 10 and h = 50 the sides are 50 and 62.83, the diagonal 80.30.
  if (r1 == r2) {
    const double c = 2 * std::numbers::pi * r1;
    const double d = std::sqrt(h * h + r1 * (r1 * 39.47841760435743));
    if (!std::isfinite(d)) return result;
    g.bform = QStringLiteral("Last=4;0_1=") + General(h) + QStringLiteral(";1_2=") + General(c) +
              QStringLiteral(";2_3=") + General(h) + QStringLiteral(";0_3=") + General(c) + QStringLiteral(";1_3=") +
              Fixed(d) + u';';
    g.steps = OrderSteps::NewDrawing;
    g.vertexCount = 4;
    result.outline = g;
    return result;
  }
  const double r = std::min(r1, r2), R = std::max(r1, r2);
  const double s = std::hypot(R - r, h);
  // Slant distance from the apex to the smaller rim, by similar triangles; ro reaches the larger
  // rim. Radii 30 and 60 with h = 40 give s = 50, t = 50, ro = 100 and theta = 3.77 rad, so the
  // outer arc is 377 long, the larger rim's circumference.
  const double t = r * s / (R - r);
  const double ro = t + s;
  const double theta = (R - r) * 2 * std::numbers::pi / s;
  // A smaller rim no more than 1 from the apex along the slant is treated as a point, which also
  // covers a radius of 0.
  const bool truncated = t > 1;
  // One arc point per 20 cm of circumference, at least 12; counted in
  // floating point so that a huge radius cannot overflow the count.
  const double arcPoints = std::max(12.0, std::trunc((truncated ? r : R) * 2 * std::numbers::pi * 0.05));
  // Two arcs of equal count, or one arc and the apex. The limit is tested before the cast to int,
  // so the cast cannot overflow.
  const double total = truncated ? 2 * arcPoints : arcPoints + 1;
  if (!(total <= MaxVertices)) return result;
  const int n = static_cast<int>(arcPoints);
  std::vector<CornerXY> v;
  if (truncated) {
    v.resize(size_t(2 * n));
    // The inner arc is stored backwards so that the numbering runs round the outline: along the
    // larger rim, across from n - 1 to n, and back along the smaller rim to 2n - 1, next to vertex
    // 0.
    for (int q = 0; q < n; ++q) {
      const double a = ArcAngle(q, n, theta);
      v[size_t(q)] = {ro * std::cos(a), ro * std::sin(a)};
      v[size_t(2 * n - 1 - q)] = {t * std::cos(a), t * std::sin(a)};
    }
  } else {
    v.resize(size_t(n + 1));
    for (int i = 0; i < n; ++i) {
      const double a = ArcAngle(i, n, theta);
      v[size_t(i + 1)] = {ro * std::cos(a), ro * std::sin(a)};
    }
  }
  if (!AllFinite(v)) return result;
  g.vertexCount = static_cast<int>(v.size());
  g.bform = DevelopmentRecords(v) + KeptElementRecords(oldBform);
  g.steps = OrderSteps::NewDrawing | OrderSteps::CurvedOutline;
  g.prim = ellipseNote + QStringLiteral(" R1=") + General(r) + QStringLiteral(", R2=") + General(R);
  result.outline = g;
  return result;
}

GeneratorResult EllipseOutline(const EllipseInput& in, const QString& oldBform, int oldSteps, const QString& circleNote,
                               const QString& ellipseNote) {
  GeneratorResult result;
  if (!(in.r1 > 0)) {
    result.error = GeneratorError::NoRadius;
    return result;
  }
  const bool ellipse = in.r2 > 0 && in.r2 != in.r1;
  const double r2 = ellipse ? in.r2 : in.r1;
  int n = in.typedCount;
  // A typed count outside 4 .. 199 falls back to the old drawing: "Last=12;" gives 12 once its
  // first five characters are skipped, and a text without records gives 4. The fallback may also
  // be 3, or 200 and more.
  if (n < 4 || n >= 200) {
    QStringList records;
    SplitBySemicolon(records, oldBform);
    n = records.isEmpty() ? 4 : vls::LeadingInt(QStringView(records.first().trimmed()).mid(5));
  }
  // A drawing whose count gives no polygon, or more corners than the
  // construction takes, is refused.
  if (n < 3 || n > MaxVertices) return result;

  std::vector<CornerXY> v(static_cast<size_t>(n));
  const double pi = std::numbers::pi;
  // Vertices 0 and 1 are the two ends of the diameter, so side 0_1 is the straight edge. With n =
  // 5 the angles are 180, 0, 45, 90 and 135 degrees.
  if (in.half) {
    v[0] = {in.r1 * std::cos(pi), r2 * std::sin(pi)};
    for (int i = 1; i < n; ++i) {
      const double t = pi * (i - 1) / (n - 1);
      v[size_t(i)] = {in.r1 * std::cos(t), r2 * std::sin(t)};
    }
  } else if (ellipse) {
    for (int i = 0; i < n; ++i) {
      const double t = 2 * pi * i / n;
      v[size_t(i)] = {in.r1 * std::cos(t), r2 * std::sin(t)};
    }
  } else {
    for (int i = 1; i < n; ++i) {
      const double t = 2 * pi * i / n;
      v[size_t(i)] = {in.r1 - in.r1 * std::cos(t), in.r1 * std::sin(t)};
    }
  }
  if (!AllFinite(v) || !std::isfinite(Distance(v[0], v[size_t(n / 2)]))) return result;

  QString text = QStringLiteral("Last=%1;").arg(n);
  for (int i = 0; i + 1 < n; ++i) text += MeasuredPair(i, i + 1, Distance(v[size_t(i)], v[size_t(i + 1)]));
  // A fan from vertex 0 cuts the polygon into triangles, and its last spoke is the closing side.
  // For n = 5 that is 4 sides and 3 spokes.
  for (int k = 2; k < n; ++k) text += MeasuredPair(0, k, Distance(v[0], v[size_t(k)]));

  GeneratedOutline g;
  g.vertexCount = n;
  g.bform = text + KeptElementRecords(oldBform);
  g.nulled = NullFpoint | NullDang | NullDcut | NullDscut | NullQang | NullDkoord;
  if (ellipse) {
    g.prim = ellipseNote + QStringLiteral(" R1=") + General(in.r1) + QStringLiteral(", R2=") + General(in.r2);
    g.steps = OrderSteps::NewDrawing | OrderSteps::CurvedOutline;
  } else {
    g.prim = circleNote + QStringLiteral(" R=") + General(in.r1);
    // A circle builds on the order's previous stage bits, whereas an ellipse starts afresh from
    // NewDrawing.
    g.steps = (oldSteps & ~OrderSteps::CoordinatesKept) | OrderSteps::CurvedOutline | OrderSteps::MeasurementsGiven;
  }
  result.outline = g;
  return result;
}

namespace {

// The write of a laid outline: the drawing text and stage bits, null in the
// columns it made stale, the note when given.
vls::records::Assignments<vls::records::zakaz::Table> OutlineWrite(const GeneratedOutline& outline) {
  namespace zakaz = vls::records::zakaz;
  using vls::records::Set;
  // A set bit writes null; a clear one leaves the column out of the write, so its stored value
  // stays.
  vls::records::Assignments<zakaz::Table> sets;
  if (outline.nulled & NullDkoord) sets.push_back(Set(zakaz::dkoord, std::nullopt));
  if (outline.nulled & NullQang) sets.push_back(Set(zakaz::qang, std::nullopt));
  if (outline.nulled & NullFpoint) sets.push_back(Set(zakaz::fpoint, std::nullopt));
  if (outline.nulled & NullDang) sets.push_back(Set(zakaz::dang, std::nullopt));
  if (outline.nulled & NullDcut) sets.push_back(Set(zakaz::dcut, std::nullopt));
  if (outline.nulled & NullDscut) sets.push_back(Set(zakaz::dscut, std::nullopt));
  sets.push_back(Set(zakaz::bform, outline.bform));
  sets.push_back(Set(zakaz::steps, outline.steps));
  if (outline.prim) sets.push_back(Set(zakaz::prim, *outline.prim));
  return sets;
}

}  // namespace

void StoreGeneratedOutline(vls::Database& db, qint64 idZakaz, const GeneratedOutline& outline) {
  const vls::records::Assignments<vls::records::zakaz::Table> sets = OutlineWrite(outline);
  vls::orders::OrderStore(db).SetFields(idZakaz, sets, true);
}

}  // namespace vls::editor
