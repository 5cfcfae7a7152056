// Sheet geometry (screen pages, zoom, sheet images for a printer) and the
// coordinates sheet's rows and paging.
#include "print/coordpaging.h"
#include "print/sheetgeometry.h"

#include <gtest/gtest.h>

using namespace vls::print;

TEST(SheetGeometry, SheetImageForAPrinter) {
  const struct {
    double dpi, offsetX, offsetY;
    bool landscape;
    QPoint origin;
    QSize size;
  } cases[] = {
      {600, 100, 120, false, {50, 60}, {2380, 3387}},
      {600, 0, 0, false, {0, 0}, {2480, 3507}},
      {600, 0, 0, true, {0, 0}, {3507, 2480}},
      {300, 30, 30, false, {30, 30}, {2420, 3447}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    // Printer offsets are rescaled to the image's resolution and taken off both sides of an A4
    // sheet. In the first row 100 dots at 600 dpi become 50 at 300, and 21 cm is 2480 pixels, so
    // the width is 2480 - 2 * 50 = 2380.
    const SheetImageLayout layout = ImageSheetLayout({c.dpi, c.dpi, c.offsetX, c.offsetY}, 300, c.landscape);
    EXPECT_EQ(QPoint(int(layout.geometry.OriginX), int(layout.geometry.OriginY)), c.origin);
    EXPECT_EQ(layout.size, c.size);
    EXPECT_DOUBLE_EQ(layout.geometry.PixelsPerCmX, 300 / 2.54);
  }
}

TEST(SheetGeometry, PointsAreTruncatedAfterTheOrigin) {
  SheetGeometry g;
  g.PixelsPerCmX = g.PixelsPerCmY = 100;
  g.Scale = 1.5;
  g.OriginX = 10;
  g.OriginY = 20;
  EXPECT_EQ(g.Map(1.0, 2.0), QPoint(140, 280));
  // 0.05 * 100 * 1.5 - 10 is -2.5 and 0.09 * 100 * 1.5 - 20 is -6.5; rounding down would give -3
  // and -7.
  EXPECT_EQ(g.Map(0.05, 0.09), QPoint(-2, -6));  // toward zero
}

TEST(SheetGeometry, ScreenPagesAndZoom) {
  const struct {
    double dpi;
    const char* zoom;
    QSize size;
  } cases[] = {{96, "100%", {793, 1122}}, {120, "100%", {992, 1403}}, {96, "150%", {1190, 1683}},
               {96, "50%", {396, 561}},   {96, "75", {595, 841}},     {96, "abc", {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    // Sizes are cut to whole pixels: 21 cm at 96 dpi is 793.7, giving 793. The percent sign may be
    // missing, and text that is no number gives an empty page.
    EXPECT_EQ(PageSize(ScreenGeometry(c.dpi, c.dpi, ZoomFactor(QString::fromLatin1(c.zoom)))), c.size);
  }
  EXPECT_EQ(PageSize(ScreenGeometry(96, 96), CoordinatesPageHeightCm), QSize(793, 1171));
  EXPECT_EQ(CentredLeft(1000, 793, false), 103);
  EXPECT_EQ(CentredLeft(500, 793, true), 0);
  EXPECT_EQ(CentredLeft(795, 793, false), 1);
}

// The counts fit one row for each panel plus one for each vertex and seam point in it. With the
// middle seam, two panels hold two vertices and both seam points each: 2 * (1 + 2 + 2) = 10. A
// vertex on the seam adds one row to either panel, giving 12.
TEST(CoordinatesSheet, RowsOfPanelsAndSeams) {
  const std::vector<std::vector<double>> room = {{0, 400, 400, 0}};
  const struct {
    const char* what;
    std::vector<std::vector<double>> cutX;
    std::vector<SeamPoint> seams;
    int seamCount;
    int rows;
  } cases[] = {
      {"no seams: one panel from 0 to the width", room, {}, 0, 5},
      {"a seam in the middle", room, {{0, 200, 0}, {0, 200, 300}}, 1, 10},
      {"a vertex on the seam counts in both panels", {{0, 200, 400, 400, 0}}, {{0, 200, 0}, {0, 200, 300}}, 1, 12},
      {"a seam without points ends the walk", room, {{1, 200, 0}}, 2, 6},
      {"a seam at x 0 is one without points", room, {{0, 0, 0}}, 1, 6},
      {"no outline: no rows", {}, {}, 0, 0},
      {"outline at negative x: width is 0 - min", {{-300, -100, -100, -300}}, {}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CoordinateRowCount(c.cutX, c.seams, c.seamCount), c.rows);
  }
}

TEST(CoordinatesSheet, RowsPerPageAndPaging) {
  const std::pair<int, int> sizes[] = {{10, 50}, {11, 45}, {12, 40}, {13, 40}, {14, 35}, {9, 50}, {15, 50}, {0, 50}};
  for (const auto& [size, rows] : sizes) EXPECT_EQ(CoordinateRowsPerPage(size), rows) << size;
  // A part page counts as a whole one, while 50 rows at 50 a page need no second page.
  EXPECT_EQ(CoordinatePageCount(95, 40), 3);
  EXPECT_EQ(CoordinatePageCount(51, 50), 2);
  EXPECT_EQ(CoordinatePageCount(50, 50), 1);

  CoordinatePaging paging;
  paging.Reset(100, 50);
  EXPECT_TRUE(paging.PanelShown());
  EXPECT_EQ(CoordinatePageText(QStringLiteral("Page "), paging.page, paging.PageCount()), "Page 1/2");
  EXPECT_TRUE(paging.NextEnabled);
  EXPECT_FALSE(paging.PrevEnabled);
  paging.Next();
  EXPECT_EQ(paging.page, 2);
  EXPECT_FALSE(paging.NextEnabled);
  EXPECT_TRUE(paging.PrevEnabled);
  paging.Prev();
  EXPECT_EQ(paging.page, 1);
  EXPECT_FALSE(paging.PrevEnabled);
  EXPECT_TRUE(paging.NextEnabled);

  // A single page needs no paging, so the panel goes and Next is off.
  paging.Reset(50, 50);
  EXPECT_FALSE(paging.PanelShown());
  EXPECT_FALSE(paging.NextEnabled);
}
