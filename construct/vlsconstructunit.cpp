// The engine object and the readers of the drawing text.

#include "construct/vlsconstructunit.h"

#include "construct/textnumbers.h"
#include "geometry/lineshape.h"
#include "geometry/measuretext.h"
#include "geometry/recordparser.h"
#include "platform/numtext.h"

#include <cmath>

// Turns drawing text into the numbers the engine works on. ParseMeasureText replaces the record
// list, vertex count, distances and angles for a whole text, while ParseNumberList takes one
// element record apart, sending its leading integers to the caller and its reals to the shared
// ValueBuffer. The next record overwrites that buffer from cell 0, so its values must be used
// before another is read.
CVLSConstruct::CVLSConstruct() : ValueBuffer(DefaultValueCells) {}

CVLSConstruct::~CVLSConstruct() = default;

namespace vls::construct {

// The result is a view into the caller's text, which must outlive it; an all-blank record gives an
// empty view.
QStringView TrimRecord(QStringView record) {
  // Blanks and control characters alike.
  qsizetype b = 0, e = record.size();
  while (b < e && record[b].unicode() <= u' ') ++b;
  while (e > b && record[e - 1].unicode() <= u' ') --e;
  return record.mid(b, e - b);
}

QStringView RecordTag(QStringView record) { return vls::geo::RecordTag(record); }

double ReadReal(QStringView text) {
  const double v = vls::LeadingNumber(text);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace vls::construct

bool CVLSConstruct::ParseMeasureText(const QString& measureText) {
  const vls::geo::MeasureText m = vls::geo::ReadMeasureText(measureText);
  Records = m.records;
  VertexCount = m.vertexCount;
  Distances.clear();
  AngleTable.clear();
  // Both tables are already empty here, but Records and VertexCount hold the new text's values.
  if (m.malformed) return false;
  const int n = m.vertexCount;
  // One spare row and one spare cell per row, as the stores have always had.
  Distances.assign(n + 1, std::vector<double>(n + 1, 0.0));
  AngleTable.assign(n + 1, AngleRecord{});
  // With n = 4, vertex 4 would fit the spare row but is skipped.
  for (const vls::geo::MeasuredAngle& a : m.angles)
    if (a.vertex < n) AngleTable[a.vertex] = {1.0, a.angle};
  for (const vls::geo::MeasuredPair& p : m.pairs)
    if (p.first < n && p.second < n) {
      // Both halves are written to keep the matrix symmetric; a repeated pair keeps its last
      // length.
      Distances[p.first][p.second] = p.length;
      Distances[p.second][p.first] = p.length;
    }
  return true;
}

int CVLSConstruct::ParseNumberList(const QString& record, int& number, int& kind, int& t2, int& t3, int& t4) {
  using namespace vls::construct;
  int count = 0;
  vls::geo::ForEachRecordToken(record, [&](int token, QStringView text) {
    switch (token) {
      case 0:
        number = vls::LeadingInt(text);
        break;
      case 1:
        kind = vls::LeadingInt(text);
        break;
      case 2:
        t2 = vls::LeadingInt(text);
        break;
      case 3:
        t3 = vls::LeadingInt(text);
        break;
      case 4:
        t4 = vls::LeadingInt(text);
        break;
      default: {
        // Token 5 fills cell 0, token 7 cell 2. Cells past the returned count may hold an earlier
        // record's values.
        const size_t k = static_cast<size_t>(token - 5);
        // Beyond the cells of construction the buffer takes exactly this record's length.
        if (k + 1 > static_cast<size_t>(DefaultValueCells) && k + 1 != ValueBuffer.size()) ValueBuffer.resize(k + 1);
        ValueBuffer.set(k, ReadReal(text));
        ++count;
      }
    }
    return true;
  });
  return count;
}
