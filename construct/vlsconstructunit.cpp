// The engine object and the readers of the drawing text.

#include "construct/vlsconstructunit.h"

#include "construct/textnumbers.h"
#include "geometry/lineshape.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <cmath>

CVLSConstruct::CVLSConstruct() : ValueBuffer(DefaultValueCells, 0.0) {}

CVLSConstruct::~CVLSConstruct() = default;

namespace vls::construct {

QStringView TrimRecord(QStringView record) {
  // Blanks and control characters alike.
  qsizetype b = 0, e = record.size();
  while (b < e && record[b].unicode() <= u' ') ++b;
  while (e > b && record[e - 1].unicode() <= u' ') --e;
  return record.mid(b, e - b);
}

QStringView RecordTag(QStringView record) { return TrimRecord(record).left(4); }

double ReadReal(QStringView text) {
  const double v = vls::LeadingNumber(text);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace vls::construct

bool CVLSConstruct::ParseMeasureText(const QString& measureText) {
  using namespace vls::construct;
  QStringList pieces;
  SplitBySemicolon(pieces, measureText);
  Records.clear();
  int n = 3;
  for (const QString& piece : std::as_const(pieces)) {
    if (piece.size() > 2) Records.append(piece);
    // The fifth character, normally "=", is not examined.
    if (piece.size() > 5 && piece.startsWith(u"Last")) n = vls::LeadingInt(QStringView(piece).mid(5));
  }
  VertexCount = n;
  Distances.clear();
  AngleTable.clear();
  if (n < 0 || n > MaxVertexCount) return false;
  // One spare row and one spare cell per row, as the stores have always had.
  Distances.assign(n + 1, std::vector<double>(n + 1, 0.0));
  AngleTable.assign(n + 1, AngleRecord{});

  for (const QString& record : std::as_const(Records)) {
    const QStringView tag = RecordTag(record);
    if (tag == u"Last" || tag == u"Form" || tag == u"Shov") continue;
    QString indexText, angleText;
    bool angle = false;
    QList<QStringView> parts;
    qsizetype partStart = 0;
    const qsizetype last = record.size() - 1;  // the closing ";" is not scanned
    for (qsizetype k = 0; k < last; ++k) {
      const QChar c = record[k];
      if (c == u':') {
        angle = true;
      } else if (angle) {
        angleText += c;
      } else {
        indexText += c;
      }
      if (c == u'_' || c == u'=') {
        parts.append(QStringView(record).mid(partStart, k - partStart));
        partStart = k + 1;
      }
    }
    parts.append(QStringView(record).mid(partStart, last - partStart));
    if (angle) {
      const int i = vls::LeadingInt(indexText);
      const double a = ReadReal(angleText);
      if (i < n) {
        if (i < 0) return false;
        AngleTable[i] = {1.0, a};
      }
    }
    if (parts.size() > 1) {
      if (parts.size() < 3) return false;
      const int i = vls::LeadingInt(parts[0]);
      const int j = vls::LeadingInt(parts[1]);
      const double d = ReadReal(parts[2]);
      if (i < n && j < n && d > 0) {
        if (i < 0 || j < 0) return false;
        Distances[i][j] = d;
        Distances[j][i] = d;
      }
    }
  }
  return true;
}

int CVLSConstruct::ParseNumberList(const QString& record, int& number, int& kind, int& t2, int& t3, int& t4) {
  using namespace vls::construct;
  int count = 0;
  vls::geo::ForEachRecordToken(record, [&](int token, QStringView text) {
    switch (token) {
    case 0: number = vls::LeadingInt(text); break;
    case 1: kind = vls::LeadingInt(text); break;
    case 2: t2 = vls::LeadingInt(text); break;
    case 3: t3 = vls::LeadingInt(text); break;
    case 4: t4 = vls::LeadingInt(text); break;
    default: {
      const size_t k = static_cast<size_t>(token - 5);
      // Beyond the cells of construction the buffer takes exactly this record's length.
      if (k + 1 > static_cast<size_t>(DefaultValueCells) && k + 1 != ValueBuffer.size()) ValueBuffer.resize(k + 1);
      ValueBuffer[k] = ReadReal(text);
      ++count;
    }
    }
    return true;
  });
  return count;
}
