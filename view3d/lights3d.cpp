/*
 * Turns the element records of a drawing text into light spheres. SceneLights passes each record
 * after the first to ParseLightRecord, which splits it with RecordTokens and reads the numbers,
 * and LightPositions then spreads the group along a row, circle or arc. The number readers report
 * no failure: text without a number reads as 0, so a record is refused by its tag, kind, token
 * count or a number that is not finite. Nothing is kept between calls.
 */
#include "view3d/lights3d.h"

#include "geometry/measuretext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace vls::view3d {

QStringList SplitRecords(const QString& bform) { return vls::geo::DrawingRecordsWithTail(bform); }

// The first four characters are dropped unchecked, so callers test IsFormRecord first.
// "Form3(20,0,1);" gives "3", "20", "0", "1": token 0 is the record's number and token 1 its kind.
// Two separators in a row give an empty token, which keeps the later positions in place.
QStringList RecordTokens(const QString& record) {
  QStringList tokens;
  QString current;
  for (qsizetype i = 4; i < record.size(); ++i) {
    const QChar ch = record.at(i);
    if (ch == u'(' || ch == u')' || ch == u',') {
      tokens.append(current);
      current.clear();
    } else {
      current.append(ch);
    }
  }
  return tokens;
}

namespace {

qsizetype SkipBlanks(const QString& t) {
  qsizetype i = 0;
  while (i < t.size() && t.at(i).isSpace()) ++i;
  return i;
}

}  // namespace

int LeadingInt(const QString& text) {
  qsizetype i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) negative = text.at(i++) == u'-';
  long long value = 0;
  // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
  // value, hence the ASCII limit.
  while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
    // The cap stops a long run of digits from overflowing; it lies above the int range, so the
    // clamp below still ends at the int limit.
    value = std::min<long long>(value * 10 + (text.at(i).unicode() - '0'), 1LL << 40);
    ++i;
  }
  value = negative ? -value : value;
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

double LeadingDouble(const QString& text) {
  const QByteArray bytes = text.mid(SkipBlanks(text)).toLatin1();
  // The longest prefix that forms a number: sign, digits, fraction, exponent.
  qsizetype i = 0;
  const qsizetype n = bytes.size();
  auto digits = [&] {
    const qsizetype from = i;
    while (i < n && bytes[i] >= '0' && bytes[i] <= '9') ++i;
    return i - from;
  };
  if (i < n && (bytes[i] == '+' || bytes[i] == '-')) ++i;
  qsizetype mantissa = digits();
  if (i < n && bytes[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // A lone sign or point holds no digit and reads as 0.
  if (mantissa == 0) return 0;
  qsizetype end = i;
  if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
    ++i;
    if (i < n && (bytes[i] == '+' || bytes[i] == '-')) ++i;
    // An exponent counts only with digits after it: "2e+" reads as 2, "1.5e2" as 150.
    if (digits() > 0) end = i;
  }
  const char* first = bytes.constData();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  double v = 0;
  const auto [ptr, ec] = std::from_chars(first, bytes.constData() + end, v);
  if (ec == std::errc::result_out_of_range) {
    // Too small is 0; too large is infinite, so the record reading it is refused.
    const qsizetype e = bytes.indexOf('e') >= 0 ? bytes.indexOf('e') : bytes.indexOf('E');
    if (e >= 0 && e + 1 < end && bytes[e + 1] == '-') return 0;
    return bytes[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return ec == std::errc() ? v : 0;
}

bool IsFormRecord(const QString& record) { return vls::geo::RecordTag(record) == u"Form"; }

int CountMountingElements(const QStringList& records) {
  int count = 0;
  for (qsizetype i = 1; i < records.size(); ++i) {
    if (!IsFormRecord(records[i])) continue;
    const QStringList tokens = RecordTokens(records[i]);
    if (tokens.size() > 1 && LeadingInt(tokens[1]) > 19) ++count;
  }
  return count;
}

std::optional<LightRecord> ParseLightRecord(const QString& record) {
  if (!IsFormRecord(record)) return std::nullopt;
  const QStringList tokens = RecordTokens(record);
  // For example "Form1(20,0,1,0,50,60,5);" has exactly the 8 tokens needed and gives mode 1,
  // corner 0, X 50, Y 60 and R 5.
  if (tokens.size() < 2 || LeadingInt(tokens[1]) != 20) return std::nullopt;
  // Tokens 0 to 4 are whole numbers, the rest decimal numbers: at least X, Y and R.
  if (tokens.size() < 8) return std::nullopt;
  std::vector<double> numbers;
  for (qsizetype i = 5; i < tokens.size(); ++i) numbers.push_back(LeadingDouble(tokens[i]));
  for (double v : numbers)
    if (!std::isfinite(v)) return std::nullopt;
  LightRecord l;
  l.mode = LeadingInt(tokens[3]);
  l.corner = LeadingInt(tokens[4]);
  l.X = numbers[0];
  l.Y = numbers[1];
  l.R = numbers[2];
  // The group needs both N and DX; with N alone it stays 0 and the record is a single light.
  if (numbers.size() > 4) {
    const double n = numbers[3];
    // The bound keeps the cast within the range of long long; a fraction is cut off.
    l.N = std::fabs(n) < 9e15 ? static_cast<long long>(n) : 0;
    l.DX = numbers[4];
    l.DY = numbers.size() > 5 ? numbers[5] : 0;
    l.C = numbers.size() > 6 ? numbers[6] : 0;
  }
  return l;
}

std::vector<QPointF> LightPositions(const LightRecord& l, const Rows& cx, const Rows& cy) {
  // The frame: the reference point V and the direction phi of the side.
  double vx = 0, vy = 0, phi = std::numbers::pi / 2;
  bool cornerFound = true;
  if (l.mode != 1) {
    cornerFound = false;
    phi = 0;
    int number = 0;
    for (size_t c = 0; c < cx.size() && c < cy.size() && !cornerFound; ++c) {
      const size_t n = std::min(cx[c].size(), cy[c].size());
      // The number runs on from contour to contour: with contours of 4 and 3 vertices, corner 5 is
      // the second vertex of the second one.
      for (size_t i = 0; i < n; ++i, ++number) {
        if (number != l.corner) continue;
        const size_t next = i + 1 == n ? 0 : i + 1;
        vx = cx[c][i];
        vy = cy[c][i];
        phi = std::atan2(cy[c][next] - vy, cx[c][next] - vx);
        cornerFound = true;
        break;
      }
    }
  }
  const double ex = std::cos(phi), ey = std::sin(phi);   // along the side
  const double mx = std::sin(phi), my = -std::cos(phi);  // across it
  // With an unknown corner the group starts at the origin, with phi 0.
  const QPointF p0 = cornerFound ? QPointF(vx + l.X * mx + l.Y * ex, vy + l.X * my + l.Y * ey) : QPointF(0, 0);
  std::vector<QPointF> points{p0};
  if (l.N <= 1 || l.N > MaxLightsInGroup) return points;
  const long long n = l.N;
  const QPointF w(l.DX * mx + l.DY * ex, l.DX * my + l.DY * ey);
  if (l.C == 0) {
    // Both ends carry a light, hence n - 1: five lights stand a quarter of w apart.
    for (long long k = 1; k < n; ++k) points.push_back(p0 + w * (double(k) / double(n - 1)));
    return points;
  }
  if (l.DX == 0 && l.DY == 0) {
    for (long long k = 1; k < n; ++k) {
      // A closed circle divides by n, or the last light would land on the first. In mode 1 with N
      // 4 and C 50, the others lie at (-50, 50), (-100, 0) and (-50, -50) from the first.
      const double t = 2 * std::numbers::pi * double(k) / double(n);
      points.push_back(p0 + QPointF(mx, my) * (l.C * (std::cos(t) - 1)) + QPointF(ex, ey) * (l.C * std::sin(t)));
    }
    return points;
  }
  const double h = std::sqrt(l.DX * l.DX + l.DY * l.DY) / 2;
  const double radius = std::fabs(l.C);
  // A radius shorter than half the chord reaches no such arc, so just the first light remains.
  if (radius < h) return points;
  const double alpha = std::asin(h / radius);
  const double beta = std::atan2(l.DY, l.DX);
  // The centre lies at a right angle to the chord's middle: DX 60, DY 0 and C 50 give h 30 and a
  // distance of 40.
  const QPointF centre = p0 + w / 2 - QPointF(std::cos(phi + beta), std::sin(phi + beta)) * (radius * std::cos(alpha));
  const double gamma0 = std::atan2(p0.y() - centre.y(), p0.x() - centre.x());
  for (long long k = 1; k < n; ++k) {
    const double f = double(k) / double(n - 1);
    // The sign of C picks the arc between the same two ends. In that example, 50 sweeps the short
    // one of about 74 degrees, and -50 the long one of about 286 the other way round.
    const double gamma = l.C > 0 ? gamma0 - 2 * alpha * f : gamma0 + 2 * (std::numbers::pi - alpha) * f;
    points.push_back(centre + QPointF(std::cos(gamma), std::sin(gamma)) * radius);
  }
  return points;
}

std::vector<LightSphere> SceneLights(const QStringList& records, const Rows& cx, const Rows& cy) {
  std::vector<LightSphere> spheres;
  for (qsizetype i = 1; i < records.size(); ++i) {
    const std::optional<LightRecord> light = ParseLightRecord(records[i]);
    if (!light) continue;
    for (const QPointF& p : LightPositions(*light, cx, cy)) spheres.push_back({p.x(), p.y(), light->R});
  }
  return spheres;
}

}  // namespace vls::view3d
