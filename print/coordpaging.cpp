/*
 * Counts the rows of the coordinates sheet panel by panel, turns them into pages and keeps the
 * state of the paging buttons. Reset must come first, as Next and Prev only step from the state it
 * leaves.
 */
#include "print/coordpaging.h"

#include <cmath>

namespace vls::print {

int CoordinateRowCount(const std::vector<std::vector<double>>& cutX, const std::vector<SeamPoint>& seams,
                       int seamCount) {
  if (cutX.empty() || cutX[0].empty()) return 0;
  double minX = 100000.0, maxX = 0.0;
  for (double x : cutX[0]) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
  const double w0 = maxX - minX;
  int rows = 0;
  double left = 0.0;
  for (int s = 0; s <= seamCount; ++s) {
    double right = 0.0;
    bool last = s == seamCount;
    if (last) {
      right = w0;
    } else {
      // The last point listed for a seam decides the panel's right edge.
      for (const SeamPoint& p : seams)
        if (p.seam == s) right = p.x;
      // A seam without a point ends the walk: this panel takes all the remaining width.
      if (right == 0.0) {
        right = w0;
        last = true;
      }
    }
    rows += 1;
    for (const auto& contour : cutX)
      for (double x : contour)
        if (left <= x && x <= right) ++rows;
    for (const SeamPoint& p : seams)
      if (left <= p.x && p.x <= right) ++rows;
    if (last) break;
    left = right;
  }
  return rows;
}

int CoordinateRowsPerPage(int fontSize) {
  switch (fontSize) {
    case 10:
      return 50;
    case 11:
      return 45;
    case 12:
    case 13:
      return 40;
    case 14:
      return 35;
    default:
      return 50;
  }
}

int CoordinatePageCount(int rows, int perPage) {
  if (perPage <= 0) return 0;
  // Divided as doubles, since integer division would drop a part page: 101 rows at 50 make 3
  // pages.
  return int(std::ceil(double(rows) / double(perPage)));
}

QString CoordinatePageText(const QString& pageWord, int page, int pageCount) {
  return pageWord + QString::number(page) + u'/' + QString::number(pageCount);
}

void CoordinatePaging::Reset(int rows, int perPage) {
  rowCount = rows;
  rowsPerPage = perPage;
  page = 1;
  PrevEnabled = false;
  NextEnabled = PanelShown();
}

// Does not stop at the last page itself; it relies on the caller honouring NextEnabled.
void CoordinatePaging::Next() {
  ++page;
  PrevEnabled = true;
  if (page >= PageCount()) NextEnabled = false;
}

void CoordinatePaging::Prev() {
  --page;
  if (page >= 2) {
    NextEnabled = true;
  } else {
    page = 1;
    PrevEnabled = false;
    NextEnabled = true;
  }
}

}  // namespace vls::print
