#include "editor/outlinetransforms.h"

#include "editor/measurements.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <QStringList>

#include <functional>

namespace vls::editor {

namespace {

using VertexMap = std::function<std::optional<int>(int)>;

// A measurement record with its vertex numbers mapped. The record is cut into
// tokens at "_", "=" and ":" before its closing character; two or more
// separators make a side or diagonal (tokens after the length are dropped),
// one separator an angle. A vertex the map refuses leaves the record as it is.
QString RenumberMeasurement(const QString& record, const VertexMap& map) {
  QStringList tokens{QString()};
  for (qsizetype c = 0; c + 1 < record.size(); ++c) {
    const QChar ch = record[c];
    if (ch == u'_' || ch == u'=' || ch == u':')
      tokens << QString();
    else
      tokens.last() += ch;
  }
  const qsizetype separators = tokens.size() - 1;
  if (separators >= 2) {
    const auto i = map(vls::LeadingInt(tokens[0]));
    const auto j = map(vls::LeadingInt(tokens[1]));
    if (!i || !j) return record;
    return QString::number(*i) + u'_' + QString::number(*j) + u'=' + tokens[2] + u';';
  }
  if (separators == 1) {
    const auto i = map(vls::LeadingInt(tokens[0]));
    if (!i) return record;
    return QString::number(*i) + u':' + tokens[1] + u';';
  }
  return record;
}

// An element record with its reference corner (the number between the
// fourth and fifth of the separators "(", ")" and "," counted from the fifth
// character) mapped; everything else keeps its exact text.
QString RenumberElementCorner(const QString& record, const VertexMap& map) {
  qsizetype fourth = -1, fifth = -1;
  int seen = 0;
  for (qsizetype c = 4; c < record.size(); ++c) {
    const QChar ch = record[c];
    if (ch != u'(' && ch != u')' && ch != u',') continue;
    ++seen;
    if (seen == 4) fourth = c;
    if (seen == 5) {
      fifth = c;
      break;
    }
  }
  if (fifth < 0) return record;
  const auto corner = map(vls::LeadingInt(QStringView(record).mid(fourth + 1, fifth - fourth - 1)));
  if (!corner) return record;
  const qsizetype restEnd = record.endsWith(u';') ? record.size() - 1 : record.size();
  return record.left(fourth + 1) + QString::number(*corner) + record.mid(fifth, restEnd - fifth) + u';';
}

// Every record after the first rewritten by tag.
std::optional<QString> Renumbered(const QString& bform, int vertexCount, const VertexMap& measurement,
                                  const VertexMap& corner) {
  QStringList records;
  SplitBySemicolon(records, bform);
  if (records.isEmpty() || vertexCount <= 0) return std::nullopt;
  QString text = records.first();
  for (qsizetype r = 1; r < records.size(); ++r) {
    const QString& record = records[r];
    const QString tag = RecordTag(record);
    if (tag == u"Form")
      text += corner ? RenumberElementCorner(record, corner) : record;
    else if (tag == u"Last" || tag == u"Shov")
      text += record;
    else
      text += RenumberMeasurement(record, measurement);
  }
  return text;
}

}  // namespace

std::optional<QString> ReorientedText(const QString& bform, int vertexCount) {
  const int n = vertexCount;
  return Renumbered(
      bform, n,
      [n](int v) -> std::optional<int> {
        if (v < 0 || v >= n) return std::nullopt;
        return v == 0 ? 0 : n - v;
      },
      nullptr);
}

std::optional<QString> ShiftedStartText(const QString& bform, int vertexCount, int s, int cornerLimit) {
  const int n = vertexCount;
  if (s <= 0 || s >= n) return std::nullopt;
  // Numbers at or above N are shifted without wrapping.
  const auto shift = [n, s](int v) { return v - s < 0 ? v - s + n : v - s; };
  return Renumbered(
      bform, n, [shift](int v) -> std::optional<int> { return shift(v); },
      [shift, cornerLimit](int c) -> std::optional<int> {
        if (c >= cornerLimit) return std::nullopt;
        return shift(c);
      });
}

}  // namespace vls::editor
