#include "geometry/measuretext.h"

#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vls::geo {

namespace {

QStringView Trimmed(QStringView record) {
  qsizetype b = 0, e = record.size();
  while (b < e && record[b].unicode() <= u' ') ++b;
  while (e > b && record[e - 1].unicode() <= u' ') --e;
  return record.mid(b, e - b);
}

double ReadReal(QStringView text) {
  const double v = vls::LeadingNumber(text);
  return std::isfinite(v) ? v : 0.0;
}

// A side or angle record as written, before the count is known.
struct RawPair {
  int first, second;
  double length;
};

}  // namespace

QStringList DrawingRecords(const QString& text) {
  QStringList records;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u';') {
      records.append(text.mid(start, i - start + 1));
      start = i + 1;
    }
  return records;
}

QStringList DrawingRecordsWithTail(const QString& text) {
  QStringList records = DrawingRecords(text);
  qsizetype used = 0;
  for (const QString& r : std::as_const(records)) used += r.size();
  if (used < text.size()) records.append(text.mid(used));
  return records;
}

QStringView RecordTag(QStringView record) { return Trimmed(record).left(4); }

bool IsMeasurementRecord(QStringView record) {
  const QStringView tag = RecordTag(record);
  return tag != u"Last" && tag != u"Form" && tag != u"Shov";
}

MeasureText ReadMeasureText(const QString& text) {
  MeasureText m;
  for (const QString& piece : DrawingRecords(text))
    if (piece.size() > 2) m.records.append(piece);

  std::vector<RawPair> pairs;
  for (const QString& record : std::as_const(m.records)) {
    if (RecordTag(record) == u"Last") {
      // Only a record that begins with "Last" gives the count: the number
      // from its sixth character on (the fifth, normally "=", is not
      // examined). "Last;" names no count, and " Last=12;" (a blank first)
      // is kept among the records but changes nothing.
      if (record.startsWith(u"Last") && record.size() > 5) {
        m.vertexCount = vls::LeadingInt(QStringView(record).mid(5));
        m.countGiven = true;
      }
      continue;
    }
    if (!IsMeasurementRecord(record)) continue;
    // The closing ";" is no part of the values.
    const QStringView body = QStringView(record).left(record.size() - 1);
    // An angle: the vertex before the first ":", the angle after it.
    if (const qsizetype colon = body.indexOf(u':'); colon >= 0) {
      QString angleText = body.mid(colon + 1).toString();
      angleText.remove(u':');
      const int vertex = vls::LeadingInt(body.left(colon));
      if (vertex < 0)
        m.malformed = true;
      else
        m.angles.push_back({vertex, ReadReal(angleText)});
    }
    // A side or diagonal: the parts between "_" and "=".
    QList<QStringView> parts;
    qsizetype from = 0;
    for (qsizetype k = 0; k < body.size(); ++k)
      if (body[k] == u'_' || body[k] == u'=') {
        parts.append(body.mid(from, k - from));
        from = k + 1;
      }
    if (parts.isEmpty()) continue;
    parts.append(body.mid(from));
    if (parts.size() < 3) {
      m.malformed = true;
      continue;
    }
    const double length = ReadReal(parts[2]);
    if (length > 0) pairs.push_back({vls::LeadingInt(parts[0]), vls::LeadingInt(parts[1]), length});
  }

  for (const MeasuredAngle& a : m.angles) m.highestVertex = std::max(m.highestVertex, a.vertex);
  for (const RawPair& p : pairs) {
    if (p.first < 0 || p.second < 0) {
      // A negative vertex beside one the count holds cannot be stored anywhere.
      if (!m.countGiven || (p.first < m.vertexCount && p.second < m.vertexCount)) m.malformed = true;
      continue;
    }
    m.pairs.push_back({p.first, p.second, p.length});
    m.highestVertex = std::max({m.highestVertex, p.first, p.second});
  }
  // A vertex as high as INT_MAX names a count beyond any that is built: kept
  // just past the largest, so the check below refuses it without overflowing.
  if (!m.countGiven)
    m.vertexCount = int(std::clamp<qint64>(qint64(m.highestVertex) + 1, 3, qint64(MaxMeasuredVertexCount) + 1));
  if (m.vertexCount < 0 || m.vertexCount > MaxMeasuredVertexCount) m.malformed = true;
  return m;
}

QString CountRecordText(int vertexCount) { return QStringLiteral("Last=") + QString::number(vertexCount) + u';'; }

QString PairRecordText(int first, int second, double length) {
  return QString::number(first) + u'_' + QString::number(second) + u'=' + vls::FloatToSqlTextF(length, 4) + u';';
}

QString AngleRecordText(int vertex, double angle) {
  return QString::number(vertex) + u':' + vls::FloatToSqlTextF(angle, 8) + u';';
}

QString WithVertexCount(const QString& text, int vertexCount) {
  QStringList records = DrawingRecordsWithTail(text);
  for (QString& record : records)
    if (RecordTag(record) == u"Last") {
      record = CountRecordText(vertexCount);
      return records.join(QString());
    }
  return CountRecordText(vertexCount) + text;
}

}  // namespace vls::geo
