#include "editor/views/handoffs.h"

#include "geometry/recordparser.h"
#include "platform/database.h"
#include "platform/numtext.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vls::editor {

QString CombinedCeilingText(const std::vector<double>& x, const std::vector<double>& y) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  auto d = [&](int a, int b) {
    const double len = std::hypot(x[static_cast<size_t>(b)] - x[static_cast<size_t>(a)],
                                  y[static_cast<size_t>(b)] - y[static_cast<size_t>(a)]);
    return vls::FloatToSqlText(vls::RoundHalfEven(len, 2));
  };
  auto record = [&](int a, int b) { return QStringLiteral("%1_%2=").arg(a).arg(b) + d(a, b) + u';'; };
  QString text = QStringLiteral("Last=%1;").arg(n);
  for (int i = 0; i < n; ++i) {
    text += record(i, i + 1 < n ? i + 1 : 0);
    if (i == 0 && n > 3)
      for (int b = 0; b <= (n >= 6 ? 2 : 1); ++b)
        for (int k = b + 2; k < n; ++k) text += record(b, k);
  }
  return text;
}

void StoreCombinedCeiling(vls::Database& db, qint64 idZakaz, const QString& bform) {
  db.exec(QStringLiteral("update zakaz set canupdate=1, bform=?, steps=31, dkoord=null where id_zakaz=?"),
          {bform, idZakaz});
}

ContourEditorHandOff PrepareContourEditor(const QString& bform, const DoubleRows& contourX, const DoubleRows& contourY) {
  ContourEditorHandOff out;
  QStringList records;
  SplitBySemicolon(records, bform);
  for (qsizetype r = 1; r < records.size(); ++r) {
    const QString record = records[r].trimmed();
    if (!record.startsWith(QLatin1StringView("Form"))) continue;
    int kind = 0, v2 = 0, v3 = 0, v4 = 0, number = 0;
    ParseShapeRecord(record, kind, v2, v3, v4, number);
    if (kind <= 19 || kind >= 50) continue;
    out.mountingRecords += records[r];
    out.highestMounting = std::max(out.highestMounting, number);
  }
  bool anyPoint = false;
  for (const auto& row : contourX) anyPoint = anyPoint || !row.empty();
  if (!anyPoint) return out;
  for (size_t c = 0; c < contourX.size() && c < contourY.size(); ++c) {
    out.contourText += u'a';
    for (size_t i = 0; i < contourX[c].size() && i < contourY[c].size(); ++i)
      out.contourText += QString::asprintf("%1.4f;%1.4f;", contourX[c][i], contourY[c][i]);
  }
  return out;
}

}  // namespace vls::editor
