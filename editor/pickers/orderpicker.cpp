/*
 * Turns a stored order row into an outline in preview coordinates and derives from it what a
 * figure dialog takes over. Search replaces the rows and hands over to Select, which resets all
 * outline state before it rebuilds, so the outline always belongs to the current row. The free
 * functions work on plain coordinate vectors and keep no state.
 */
#include "editor/pickers/orderpicker.h"

#include "editor/shapes/figurerecords.h"
#include "orders/recentorderstore.h"
#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "platform/daytext.h"

#include <cmath>

namespace vls::editor::pickers {

RecentOrderPicker::RecentOrderPicker(vls::Database& db, vls::orders::RecentOrderList list, bool crossCheck)
    : m_db(db), m_list(list), m_reader(crossCheck) {}

bool RecentOrderPicker::Search(const QString& text, QString* error) {
  try {
    m_rows = vls::orders::ReadRecentOrders(m_db, m_list, text);
  } catch (const vls::DatabaseError& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
  // Select must run even if row 0 was current before, because the rows behind that index have just
  // been replaced.
  Select(m_rows.isEmpty() ? -1 : 0);
  return true;
}

// The outline, extent and AB length are cleared first, so each early return leaves an empty
// outline, not the previous row's.
void RecentOrderPicker::Select(int row) {
  m_current = row >= 0 && row < m_rows.size() ? row : -1;
  m_x.clear();
  m_y.clear();
  m_extent = {};
  m_sideAB = 0;
  if (m_current < 0) return;
  const vls::orders::RecentOrderRow& r = m_rows[m_current];
  vls::drawing::StoredDrawing drawing = m_reader.Rebuild({r.dkoord, r.bform, r.steps});
  m_x = std::move(drawing.ContourX[0]);
  m_y = std::move(drawing.ContourY[0]);
  // An outline of fewer than two points is none.
  if (m_x.size() < 2 || m_y.size() != m_x.size()) {
    m_x.clear();
    m_y.clear();
    return;
  }
  m_extent = vls::drawing::ToPreviewFrame(m_x, m_y);
  if (m_x.size() > 2) m_sideAB = std::hypot(m_x[1] - m_x[0], m_y[1] - m_y[0]);
}

QStringList RecentOrderCells(const vls::orders::RecentOrderRow& row) {
  return {vls::DayText(row.zakdate.date()), vls::orders::RecentOrderClient(row), row.numzaks};
}

std::vector<FigureSide> FigureSidesAndDiagonals(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<FigureSide> sides;
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  if (n < 3) return sides;
  // Cuts rather than rounds: 12.3456 gives 12.345.
  const auto length = [&](int i, int j) {
    const double d = std::hypot(x[static_cast<size_t>(j)] - x[static_cast<size_t>(i)],
                                y[static_cast<size_t>(j)] - y[static_cast<size_t>(i)]);
    return std::trunc(d * 1000) / 1000;
  };
  // For n = 8 the chosen vertices are 2 and 4 and the chosen end is 6, so only (3, 5), (3, 7) and
  // (5, 7) get length 0.
  const auto given = [n](int i, int j) {
    return i == 0 || i == 1 || i == n / 3 || j == n / 3 || i == n / 2 || j == n / 2 || j == n - 2;
  };
  for (int i = 0; i + 1 < n; ++i) {
    sides.push_back({i, i + 1, length(i, i + 1)});
    for (int j = i + 2; j < n; ++j) sides.push_back({i, j, given(i, j) ? length(i, j) : 0.0});
  }
  // The loop has already listed this pair at i = 0, so it appears twice with the same length; a
  // triangle gives four entries.
  sides.push_back({0, n - 1, length(0, n - 1)});
  return sides;
}

std::vector<std::pair<QString, QString>> PolygonPoints(const std::vector<double>& x, const std::vector<double>& y,
                                                       double sideAB, const QString& wanted, const QString& dx,
                                                       const QString& dy) {
  const double want = vls::editor::shapes::FieldNumber(wanted);
  // Wanted 50 on a side of 40 gives k = 1.25; x = 10 with a shift of 5 becomes 17.5, the shift
  // itself staying unscaled.
  const double k = want > 0 && sideAB > 0 ? want / sideAB : 1.0;
  const double shiftX = vls::editor::shapes::FieldNumber(dx), shiftY = vls::editor::shapes::FieldNumber(dy);
  std::vector<std::pair<QString, QString>> points;
  for (size_t i = 0; i < x.size() && i < y.size(); ++i)
    points.emplace_back(vls::FloatToSqlTextF(x[i] * k + shiftX, 2), vls::FloatToSqlTextF(y[i] * k + shiftY, 2));
  return points;
}

}  // namespace vls::editor::pickers
