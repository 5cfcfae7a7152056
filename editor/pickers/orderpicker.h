#pragma once
// The logic of the two pickers that take a figure from another order: the
// recent-order list with its search, the drawing of the current row rebuilt
// from its stored texts and brought into the preview's frame, and what the
// figure dialog takes over (the sides and diagonals of the figure picker, the
// scaled and shifted points of the polygon picker). No widgets: the dialogs
// of pickerdialogs.h show what this holds.

#include "construct/drawing/storeddrawing.h"
#include "orders/recentorders.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

namespace vls {
class Database;
}

namespace vls::editor::pickers {

class RecentOrderPicker {
 public:
  RecentOrderPicker(vls::Database& db, vls::orders::RecentOrderList list, bool crossCheck = false);

  // Runs the list's statement for the typed text and makes its first row
  // current (none when it is empty). A statement the database refuses leaves
  // the list and the current row as they were: false, with its message.
  bool Search(const QString& text, QString* error = nullptr);
  const QVector<vls::orders::RecentOrderRow>& Rows() const { return m_rows; }

  // Makes `row` current (-1 or out of range: none) and rebuilds its drawing.
  void Select(int row);
  int CurrentRow() const { return m_current; }

  // The outline of the current row in the preview's frame: first side along
  // +y, lowest x and y 0 (cm). Empty when the row gives no outline.
  const std::vector<double>& OutlineX() const { return m_x; }
  const std::vector<double>& OutlineY() const { return m_y; }
  const vls::drawing::PreviewExtent& Extent() const { return m_extent; }
  // Length of side AB (point 0 to point 1), 0 when the outline has fewer than
  // three points.
  double SideAB() const { return m_sideAB; }

 private:
  vls::Database& m_db;
  vls::orders::RecentOrderList m_list;
  vls::drawing::StoredDrawingReader m_reader;
  QVector<vls::orders::RecentOrderRow> m_rows;
  int m_current = -1;
  std::vector<double> m_x, m_y;
  vls::drawing::PreviewExtent m_extent;
  double m_sideAB = 0;
};

// The date, client and number texts of a listed order, as the grid shows them.
QStringList RecentOrderCells(const vls::orders::RecentOrderRow& row);

// A side or diagonal of a taken figure: its two vertices and its length, cut
// to 0.001 cm; 0 for a diagonal that is not given.
struct FigureSide {
  int first = 0;
  int second = 0;
  double length = 0;
};

// The sides and diagonals of a figure of n >= 3 points, in the order of the
// polygon page's list: for every vertex i up to n - 2 its side (i, i + 1) and
// its diagonals (i, j), j from i + 2 to n - 1 (the pair (0, n - 1) included),
// then the closing side (0, n - 1). Sides always carry their lengths;
// diagonals only from vertices 0 and 1, touching vertex n / 3 or n / 2, or
// ending at n - 2, so that the polygon is fixed without every diagonal.
std::vector<FigureSide> FigureSidesAndDiagonals(const std::vector<double>& x, const std::vector<double>& y);

// The polygon page's points of a taken outline: point i is
// (x * k + dx, y * k + dy), with k the wanted AB length over `sideAB` when
// both are above 0, else 1; the three inputs read as typed numbers ("12,5" is
// 12.5, text that is no number 0). Each as [x, y] with 2 decimals.
std::vector<std::pair<QString, QString>> PolygonPoints(const std::vector<double>& x, const std::vector<double>& y,
                                                       double sideAB, const QString& wanted, const QString& dx,
                                                       const QString& dy);

}  // namespace vls::editor::pickers
