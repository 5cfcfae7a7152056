/*
 * Builds the texts that pass on a whole drawing: the measure records of a joined outline, and the
 * mounting records and contour points for the free contour editor. The functions share no state,
 * and only StoreCombinedCeiling reaches the database.
 */
#include "editor/views/handoffs.h"

#include "geometry/measurewriter.h"
#include "geometry/recordparser.h"
#include "orders/store/orderstore.h"
#include "platform/schema/ordersteps.h"

#include <QStringList>

#include <algorithm>

namespace vls::editor {

QString CombinedCeilingText(const std::vector<double>& x, const std::vector<double>& y) {
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  return vls::geo::MeasureRecordsText(x, y, vls::geo::DiagonalsAfterFirstSide(n, vls::geo::FanDiagonals(n)),
                                      vls::geo::LengthText::TwoDecimalsShortest);
}

bool StoreCombinedCeiling(vls::Database& db, qint64 idZakaz, const QString& opened, const QString& bform) {
  return vls::orders::OrderStore(db).SetNewDrawingIfUnchanged(idZakaz, opened, bform, int(OrderSteps::NewDrawing));
}

ContourEditorHandOff PrepareContourEditor(const QString& bform, const DoubleRows& contourX,
                                          const DoubleRows& contourY) {
  ContourEditorHandOff out;
  QStringList records;
  SplitBySemicolon(records, bform);
  for (qsizetype r = 1; r < records.size(); ++r) {
    const QString record = records[r].trimmed();
    if (!record.startsWith(QLatin1StringView("Form"))) continue;
    int kind = 0, v2 = 0, v3 = 0, v4 = 0, number = 0;
    ParseShapeRecord(record, kind, v2, v3, v4, number);
    if (kind <= 19 || kind >= 50) continue;
    // The record is handed over as it stood; the trimmed copy serves only the prefix test and the
    // parsing.
    out.mountingRecords += records[r];
    out.highestMounting = std::max(out.highestMounting, number);
  }
  bool anyPoint = false;
  for (const auto& row : contourX) anyPoint = anyPoint || !row.empty();
  // Without a single point the contour text stays empty instead of becoming a run of bare `a`
  // marks. The mounting records are still returned.
  if (!anyPoint) return out;
  for (size_t c = 0; c < contourX.size() && c < contourY.size(); ++c) {
    // A contour through (0, 0) and (100, 50) gives `a0.0000;0.0000;100.0000;50.0000;`.
    out.contourText += u'a';
    for (size_t i = 0; i < contourX[c].size() && i < contourY[c].size(); ++i)
      out.contourText += QString::asprintf("%1.4f;%1.4f;", contourX[c][i], contourY[c][i]);
  }
  return out;
}

}  // namespace vls::editor
