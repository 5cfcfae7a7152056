#pragma once
// The coordinates sheet's paging: its rows (a heading per panel, then every
// contour vertex and every seam point that lies within the panel, points on a
// panel edge counted in both panels), the rows a page holds by the coordinates
// font size, and the page count the screen page and the print commands share.

#include <QString>

#include <vector>

namespace vls::print {

// A seam point in the cutting orientation: its seam number and position.
struct SeamPoint {
  int seam = 0;
  double x = 0;
  double y = 0;
};

// Rows of the sheet for the contours of the cut outline (contour 0 the room)
// and the seam points; panels 0 .. seamCount. No contour 0: no rows.
int CoordinateRowCount(const std::vector<std::vector<double>>& cutX, const std::vector<SeamPoint>& seams,
                       int seamCount);

// Rows per page by the coordinates font size (printpar row 5, fstyle1).
int CoordinateRowsPerPage(int fontSize);

// Pages of `rows` at `perPage`, rounded up.
int CoordinatePageCount(int rows, int perPage);

// The page counter: text 931 ("Страница "), the page, "/", the page count.
QString CoordinatePageText(const QString& pageWord, int page, int pageCount);

// Paging state of the coordinates page: the buttons' rules.
struct CoordinatePaging {
  int rowCount = 0;
  int rowsPerPage = 50;
  int page = 1;

  int PageCount() const { return CoordinatePageCount(rowCount, rowsPerPage); }
  bool PanelShown() const { return rowCount > rowsPerPage; }
  bool NextEnabled = false;
  bool PrevEnabled = false;

  // A fresh count: page 1, the next button on when there is a second page.
  void Reset(int rows, int perPage);
  void Next();
  void Prev();
};

}  // namespace vls::print
