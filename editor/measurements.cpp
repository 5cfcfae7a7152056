/*
 * Converts measurements between three forms: the record text of a drawing, the MeasureState matrix
 * and the memo a user types. ReadMeasurements turns text into state, MeasureMemoText turns state
 * into a memo, and MemoMeasurementRecords turns a memo back into state and records, which
 * ReplaceMeasurementRecords then puts into the drawing text. The single-value rewrites work on the
 * list of records instead and join it again. Nothing is stored here: callers save the returned
 * text and take the matching stage bits from the StepsAfter functions.
 */
#include "editor/measurements.h"

#include "construct/drawing/pointlabels.h"
#include "geometry/measuretext.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vls::editor {

namespace {

QString Label(int i) { return vls::drawing::PointLabel(i, false); }

// The text of a record before its closing ";".
QString Body(const QString& record) { return record.endsWith(u';') ? record.chopped(1) : record; }

// The fields of a record body split at "_" and "=".
QStringList PairFields(const QString& body) {
  // "0_1=350.0000" splits into three fields, while an angle such as "2:1.57" stays one field,
  // since ":" is no separator here. Callers tell the two apart by the field count.
  static const QRegularExpression separators(QStringLiteral("[_=]"));
  return body.split(separators);
}

QString PairRecord(int i, int j, double d) { return vls::geo::PairRecordText(i, j, d); }

using vls::geo::AngleRecordText;

QStringList Records(const QString& text) { return vls::geo::DrawingRecords(text); }

}  // namespace

double MeasureState::Distance(int i, int j) const {
  // A pair outside the outline reads as 0, the same as an unmeasured one. The test uses
  // VertexCount, not the size of the matrix, so Clear has to follow each change of the count
  // before distances are used.
  if (i < 0 || j < 0 || i >= VertexCount || j >= VertexCount) return 0;
  return MeasuredDistances[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

void MeasureState::SetDistance(int i, int j, double d) {
  if (i < 0 || j < 0 || i >= VertexCount || j >= VertexCount) return;
  MeasuredDistances[static_cast<size_t>(i)][static_cast<size_t>(j)] = d;
  MeasuredDistances[static_cast<size_t>(j)][static_cast<size_t>(i)] = d;
}

void MeasureState::Clear() {
  const auto n = static_cast<size_t>(std::max(VertexCount, 0));
  MeasuredDistances.assign(n, std::vector<double>(n, 0.0));
  GivenAngles.assign(n, AngleRecord{});
}

int StepsAfterMeasurementChange(int steps) {
  // Coordinates and an accepted cut rest on the old measurements, so both bits go; the other bits
  // of `steps` pass through unchanged.
  return (steps & ~(OrderSteps::CoordinatesKept | OrderSteps::CutAccepted)) | OrderSteps::MeasurementsGiven;
}

QString RecordTag(const QString& record) { return vls::geo::RecordTag(record).toString(); }

bool IsMeasurementRecord(const QString& record) { return vls::geo::IsMeasurementRecord(record); }

MeasureState ReadMeasurements(const QString& bform) {
  MeasureState m;
  const vls::geo::MeasureText text = vls::geo::ReadMeasureText(bform);
  // A text without any record is a drawing not begun: no vertex yet.
  if (text.records.isEmpty()) return m;
  // The clamp raises a negative count to 0. A count above the maximum is then set to 0 rather than
  // left at the maximum, so an absurd text reads as having no vertices.
  m.VertexCount = std::clamp(text.vertexCount, 0, vls::geo::MaxMeasuredVertexCount);
  if (text.vertexCount > vls::geo::MaxMeasuredVertexCount) m.VertexCount = 0;  // no room has that many corners
  // Sizes the matrix and the angles for the new count, so it must come before the loops that fill
  // them.
  m.Clear();
  const int n = m.VertexCount;
  for (const vls::geo::MeasuredAngle& a : text.angles)
    if (a.vertex < n) m.GivenAngles[static_cast<size_t>(a.vertex)] = {1.0, a.angle};
  // Pairs are set in text order, so when a pair is recorded twice the later length stays.
  for (const vls::geo::MeasuredPair& p : text.pairs) m.SetDistance(p.first, p.second, p.length);
  return m;
}

// From three vertices on there are n sides with n-2 children each, so n=4 gives 12 nodes with the
// sides at 0, 3, 6 and 9. A diagonal is listed from both ends: 0-2 appears under side 0-1 and
// again, as 2-0, under side 2-3.
std::vector<SideNode> SidesTree(int n) {
  std::vector<SideNode> nodes;
  if (n < 2) return nodes;
  auto side = [&](int a, int b, auto&& children) {
    nodes.push_back({a, b, -1});
    // The parent is kept as an index because the vector may reallocate while children are added.
    const int parent = static_cast<int>(nodes.size()) - 1;
    children(parent);
  };
  side(0, 1, [&](int p) {
    for (int l = 2; l < n; ++l) nodes.push_back({0, l, p});
  });
  for (int i = 1; i <= n - 2; ++i)
    side(i, i + 1, [&](int p) {
      for (int l = 0; l < n; ++l)
        if (l != i && l != i + 1) nodes.push_back({i, l, p});
    });
  // The closing side is built apart because i + 1 would run past the last vertex. With two
  // vertices it would only repeat side 0-1.
  if (n > 2)
    side(n - 1, 0, [&](int p) {
      for (int l = 1; l <= n - 2; ++l) nodes.push_back({n - 1, l, p});
    });
  return nodes;
}

QString NodeCaption(const MeasureState& m, const SideNode& node, int decimals) {
  QString caption = Label(node.first) + Label(node.second);
  const double d = m.Distance(node.first, node.second);
  if (d > 0) caption += u':' + vls::FloatToSqlTextF(d, decimals);
  return caption;
}

// Lengths get two decimals here against four in the drawing text, so a memo read back does not
// carry the further digits. Angles are stored in radians and shown in degrees: 1.5708 becomes
// 90.00.
QString MeasureMemoText(const MeasureState& m) {
  QString text;
  const int n = m.VertexCount;
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n; ++j)
      if (m.Distance(i, j) > 0) text += Label(i) + Label(j) + u'=' + vls::FloatToSqlTextF(m.Distance(i, j), 2) + u';';
    const AngleRecord& a = m.GivenAngles[static_cast<size_t>(i)];
    if (a.flag == 1.0) text += Label(i) + u':' + vls::FloatToSqlTextF(a.angle * 180.0 / M_PI, 2) + u';';
  }
  return text;
}

// Letters are matched by key position, not by look: Cyrillic "В" gives "D", not "B". Small letters
// and all characters without an entry come back as typed.
QChar MemoKey(QChar typed) {
  if (typed == u',') return u'.';
  static const QHash<char16_t, char16_t> keys = {
      {u'А', u'F'}, {u'В', u'D'}, {u'Г', u'U'}, {u'Д', u'L'}, {u'Е', u'T'}, {u'З', u'P'}, {u'И', u'B'},
      {u'Й', u'Q'}, {u'К', u'R'}, {u'Л', u'K'}, {u'М', u'V'}, {u'Н', u'Y'}, {u'О', u'J'}, {u'П', u'G'},
      {u'Р', u'H'}, {u'С', u'C'}, {u'Т', u'N'}, {u'У', u'E'}, {u'Ф', u'A'}, {u'Ц', u'W'}, {u'Ч', u'X'},
      {u'Ш', u'I'}, {u'Щ', u'O'}, {u'Ы', u'S'}, {u'Ь', u'M'}, {u'Я', u'Z'}};
  const auto it = keys.constFind(typed.unicode());
  return it == keys.cend() ? typed : QChar(it.value());
}

namespace {

// The side, diagonal and angle records of a memo whose names are labels of
// the first `labels` vertices, in text order; values not above 0 are left out.
struct MemoRecords {
  std::vector<vls::geo::MeasuredPair> pairs;
  std::vector<vls::geo::MeasuredAngle> angles;  // degrees
};

MemoRecords ReadMemo(const QString& memo, int labels) {
  MemoRecords out;
  QHash<QString, int> vertexOf;
  // Runs downwards so that, should two vertices share a label, the lower one is inserted last and
  // wins.
  for (int i = labels - 1; i >= 0; --i) vertexOf.insert(Label(i), i);
  // Two labels one after the other name a pair; labels are a letter and digits,
  // so at most one split of the name gives two labels.
  auto pairOf = [&](const QString& name) -> std::optional<std::pair<int, int>> {
    // Tries each split point: with labels "A1" and "B", the name "A1B" fails as "A" + "1B" and
    // matches as "A1" + "B". A vertex paired with itself is refused.
    for (qsizetype k = 1; k < name.size(); ++k) {
      const auto a = vertexOf.constFind(name.left(k));
      const auto b = vertexOf.constFind(name.mid(k));
      if (a != vertexOf.cend() && b != vertexOf.cend() && *a != *b) return std::pair{*a, *b};
    }
    return std::nullopt;
  };

  const QString text = memo.trimmed();
  const QStringList pieces = text.split(u';');
  for (qsizetype p = 0; p + 1 < pieces.size(); ++p) {  // text after the last ";" is no record
    const QString& record = pieces[p];
    const qsizetype equals = record.indexOf(u'=');
    const QString head = equals < 0 ? record : record.left(equals);
    // Angles: every ":" before the first "=".
    for (qsizetype colon = head.indexOf(u':'); colon >= 0; colon = head.indexOf(u':', colon + 1)) {
      const double value = vls::LeadingNumber(QStringView(record).mid(colon + 1));
      // The name is everything before this colon. In "B:90:5" the second colon would give the name
      // "B:90", which is no label, so only the first counts.
      const auto v = vertexOf.constFind(record.left(colon));
      if (value > 0 && v != vertexOf.cend()) out.angles.push_back({*v, value});
    }
    if (equals < 0) continue;
    const double value = vls::LeadingNumber(QStringView(record).mid(equals + 1));
    if (const auto pair = pairOf(head); pair && value > 0) out.pairs.push_back({pair->first, pair->second, value});
  }
  return out;
}

}  // namespace

// The caller sets the vertex count beforehand; labels beyond it are not recognised. Records are
// built from the filled matrix, not copied from the memo, so duplicates merge: with A and B as
// vertices 0 and 1, "AB=300;BA=350;" gives one record of 350.
QString MemoMeasurementRecords(const QString& memo, MeasureState& m) {
  const int n = m.VertexCount;
  m.Clear();
  const MemoRecords read = ReadMemo(memo, n);
  for (const vls::geo::MeasuredAngle& a : read.angles)
    m.GivenAngles[static_cast<size_t>(a.vertex)] = {1.0, a.angle * M_PI / 180.0};
  for (const vls::geo::MeasuredPair& p : read.pairs) m.SetDistance(p.first, p.second, p.length);

  QString records;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j)
      if (m.Distance(i, j) > 0) records += PairRecord(i, j, m.Distance(i, j));
    const AngleRecord& a = m.GivenAngles[static_cast<size_t>(i)];
    if (a.flag == 1.0) records += AngleRecordText(i, a.angle);
  }
  return records;
}

int MemoHighestVertex(const QString& memo) {
  // Reads with the widest label range, because with the outline's own count ReadMemo would already
  // have dropped the names looked for here. A result of 5 means the memo needs at least six
  // vertices.
  const MemoRecords read = ReadMemo(memo, vls::geo::MaxMeasuredVertexCount);
  int highest = -1;
  for (const vls::geo::MeasuredAngle& a : read.angles) highest = std::max(highest, a.vertex);
  for (const vls::geo::MeasuredPair& p : read.pairs) highest = std::max({highest, p.first, p.second});
  return highest;
}

// Old measurement records match no branch and so disappear. If the count or seam occurs more than
// once, the last one is kept.
QString ReplaceMeasurementRecords(const QString& bform, const QString& records) {
  QString count, elements, seam;
  for (const QString& record : Records(bform)) {
    const QString tag = RecordTag(record);
    if (tag == u"Last")
      count = record;
    else if (tag == u"Form")
      elements += record;
    else if (tag == u"Shov")
      seam = record;
  }
  // The count has to lead, since RewriteVertexCount skips the first record by position.
  return count + records + elements + seam;
}

// ".5", "-3" and "12 cm" are accepted, "abc" and "-" are not. The sign is kept, so a caller that
// needs a positive length must test for it.
std::optional<double> TypedLength(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  const double value = vls::LeadingNumber(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// A length of 0 does not delete an existing record but rewrites it with 0, which ReadMeasurements
// then treats as unmeasured.
QString RewritePairLength(const QString& bform, int first, int second, double length) {
  QStringList records = Records(bform);
  bool matched = false;
  for (QString& record : records) {
    if (!IsMeasurementRecord(record)) continue;
    const QStringList fields = PairFields(Body(record));
    if (fields.size() < 3) continue;
    const int i = vls::LeadingInt(fields[0]);
    const int j = vls::LeadingInt(fields[1]);
    if ((i == first && j == second) || (i == second && j == first)) {
      record = PairRecord(i, j, length);
      matched = true;
    }
  }
  if (!matched && length > 0) records << PairRecord(first, second, length);
  return records.join(QString());
}

std::optional<VertexAngleRewrite> RewriteVertexAngle(const QString& bform, MeasureState& m, int v, bool writeAngle,
                                                     double g) {
  const int n = m.VertexCount;
  if (v < 0 || v >= n) return std::nullopt;
  VertexAngleRewrite out;
  double b = 0, c = 0;
  if (v == 0) {
    out.previous = n - 1;
    out.next = 1;
    b = m.Distance(0, n - 1);
    c = m.Distance(0, 1);
  } else if (v == n - 1) {
    out.previous = n - 2;
    out.next = 0;
    b = m.Distance(n - 1, n - 2);
    c = m.Distance(0, n - 1);
  } else {
    out.previous = v - 1;
    out.next = v + 1;
    b = m.Distance(v - 1, v);
    c = m.Distance(v, v + 1);
  }
  // Law of cosines: sides of 300 and 400 around a right angle give 500. The max keeps rounding
  // from passing a tiny negative value to sqrt, as can happen when the sides are equal and the
  // angle is near 0.
  out.diagonal = std::sqrt(std::max(0.0, b * b + c * c - 2 * b * c * std::cos(g)));
  const double d = out.diagonal;
  // With a single vertex `next` is 1, outside the outline, so the write is skipped.
  if (out.next >= 0 && out.next < n && out.previous >= 0 && out.previous < n)
    m.MeasuredDistances[static_cast<size_t>(out.next)][static_cast<size_t>(out.previous)] = d;
  if (bform.isEmpty()) return out;

  QStringList records = Records(bform);
  bool distanceReplaced = false;
  bool hadAngle = false;
  for (qsizetype r = 0; r < records.size(); ++r) {
    if (!IsMeasurementRecord(records[r])) continue;
    const QString body = Body(records[r]);
    // Unlike PairFields this also splits at ":", so an angle record has two fields and a pair
    // record three.
    static const QRegularExpression separators(QStringLiteral("[_=:]"));
    const QStringList fields = body.split(separators);
    if (fields.size() == 2) {
      if (vls::LeadingInt(fields[0]) == v) {
        hadAngle = true;
        if (writeAngle) records[r] = AngleRecordText(v, g);
      }
    } else if (fields.size() >= 3 && d > 0.01) {
      const int i = vls::LeadingInt(fields[0]);
      const int j = vls::LeadingInt(fields[1]);
      // In a triangle the two neighbours are joined by a side, so it is that side's record which
      // is replaced.
      if ((i == out.previous && j == out.next) || (i == out.next && j == out.previous)) {
        records[r] = PairRecord(i, j, d);
        distanceReplaced = true;
      }
    }
  }
  if (!distanceReplaced && d > 0.01) records << PairRecord(out.next, out.previous, d);
  if (!hadAngle && writeAngle) records << AngleRecordText(v, g);
  out.text = records.join(QString());
  return out;
}

QString RewriteVertexCount(const QString& bform, int count) {
  const QStringList records = Records(bform);
  QString text = vls::geo::CountRecordText(count);
  // Starts at 1 because the new count record already stands in place of the first one.
  for (qsizetype r = 1; r < records.size(); ++r) {
    if (!IsMeasurementRecord(records[r])) continue;
    const QString body = Body(records[r]);
    const qsizetype colon = body.indexOf(u':');
    if (colon >= 0) {
      const int i = vls::LeadingInt(QStringView(body).left(colon));
      if (i >= 0 && i < count) text += records[r];
      continue;
    }
    const QStringList fields = PairFields(body);
    if (fields.size() >= 2) {
      const int i = vls::LeadingInt(fields[0]);
      const int j = vls::LeadingInt(fields[1]);
      // Going from 5 vertices to 4 drops "3_4=..." but keeps "0_3=...", which was a diagonal and
      // is now the closing side.
      if (i >= 0 && i < count && j >= 0 && j < count) text += records[r];
    } else {
      text += records[r];
    }
  }
  return text;
}

// Only CurvedOutline is carried over from `steps`; StepsAfterMeasurementChange, by contrast, keeps
// most of the bits it is given.
int StepsAfterVertexCount(int steps) { return OrderSteps::NewDrawing | (steps & OrderSteps::CurvedOutline); }

std::optional<std::vector<int>> ImpossibleTriangle(const MeasureState& m) {
  const int n = m.VertexCount;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double ij = m.Distance(i, j);
      if (ij <= 0) continue;
      for (int k = j + 1; k < n; ++k) {
        const double ik = m.Distance(i, k), jk = m.Distance(j, k);
        if (ik <= 0 || jk <= 0) continue;
        // This is the cosine of the angle at i. Lengths ij=100, ik=100 and jk=300 give -3.5, so no
        // triangle exists; 100, 200 and 300 give -1, a straight line, which is accepted. The tests
        // above also keep the divisor from being 0.
        const double c = (ij * ij + ik * ik - jk * jk) / (2 * ik * ij);
        if (std::fabs(c) > 1) return std::vector<int>{i, j, k};
      }
    }
  return std::nullopt;
}

std::optional<int> LastVertexOfLabel(const QString& label) {
  // Returns the lowest match. The labels of vertices 0 and 1 give nothing, so a vertex found here,
  // taken as the last one, means at least three corners.
  for (int v = 2; v <= 199; ++v)
    if (Label(v) == label) return v;
  return std::nullopt;
}

}  // namespace vls::editor
