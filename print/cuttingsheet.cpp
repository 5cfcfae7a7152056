/*
 * Lays out and paints the cutting sheet: header, order bar code, film strips with measures, the
 * cut contours, and tables of areas and coordinates. LoadPartCuttingSheets prepares one sheet for
 * each part of a divided order, and DrawCuttingSheet then paints those instead of the order
 * itself. Drawing runs down the page with a cursor in centimetres, while the layout has its own
 * mapping from film units to pixels. Canvas font, pen and brush are shared by all steps, so each
 * step depends on what the previous one left set.
 */
#include "print/cuttingsheet.h"

#include "construct/cut/ordercut.h"
#include "construct/drawing/drawingstate.h"
#include "orders/ceilingparts.h"
#include "platform/canvas.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"
#include "print/dealerblock.h"
#include "print/printparams.h"
#include "print/sheetdata.h"
#include "print/sheetlines.h"
#include "print/titleblock.h"
#include "print/unittables.h"
#include "texts/languagefill.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "print/textids.h"
#include "texts/texttable.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace vls::print {

namespace {

// Captions of the cutting sheet.
constexpr vls::TextId TextCutNumbers{1872}, TextTexturesAndAreas{1873}, TextTextureShort{1874}, TextColour{1875},
    TextByTexture{1876}, TextOrderFrom{1877}, TextOrderNumber{1878}, TextDate{1879};

// Element widths of the order's bar code in centimetres; the narrow one is about 0.029.
constexpr double CodeWide = 0.08;
constexpr double CodeNarrow = 0.08 * 0.35714285714285715;

// Line n of a column, and the lines a column holds above the page's foot.
constexpr double TableTop = 5.4, TableStep = 0.4, TableFoot = 29.2;
// 23.8 cm at 0.4 cm a line is 59.5, cut down to 59 whole lines.
const int LinesPerColumn = int((TableFoot - TableTop) / TableStep);

}  // namespace

// Always gives 15 characters: start, seven digits of the id, six of the date, stop. A short id is
// filled with zeros on the right ("123" becomes 1230000), a longer one is cut after seven, and
// anything that is not a digit counts as 0. An invalid date gives six zeros.
QList<int> CuttingCodeCharacters(const QString& serverIdText, const QDate& date) {
  QList<int> out{TwoOfFiveStartStop};
  auto digits = [&out](const QString& text, int count) {
    for (int i = 0; i < count; ++i) {
      const QChar c = i < text.size() ? text[i] : QChar(u'0');
      out << (c.isDigit() ? c.digitValue() : 0);
    }
  };
  digits(serverIdText, 7);
  digits(date.isValid() ? date.toString(QStringLiteral("ddMMyy")) : QString(), 6);
  out << TwoOfFiveStartStop;
  return out;
}

TableCell CoordinateLine(int n) {
  const int column = n / LinesPerColumn;
  return {18.2 - 2.8 * column, TableTop + TableStep * (n % LinesPerColumn)};
}

// A cell without a readable number falls back to 0, so it adds nothing to its texture's sum.
double AreaOf(const QString& cell) { return vls::NumberTextOr(cell, 0.0); }

// Splits the width at the seams: with seams at 150 and 300 in a width of 400 the strips are 0 to
// 150, 150 to 300 and 300 to 400. Each strip's low and high come from its right seam's points and
// from the outline points within it.
std::vector<CuttingStrip> CuttingStrips(const SheetData& d, double w, double h) {
  std::vector<CuttingStrip> strips;
  double left = 0;
  for (int k = 0; k <= d.seamCount; ++k) {
    CuttingStrip s;
    s.left = left;
    // The limits start crossed, low above the layout and high below it. If no point moves them,
    // high stays under low and the strip counts as not reached.
    double lo = h + 1, hi = -1, right = 0;
    bool last = k == d.seamCount;
    if (last) {
      right = w;
    } else {
      for (const SeamPoint& p : d.seams)
        if (p.seam == k) {
          right = p.x;
          lo = std::min(lo, p.y);
          hi = std::max(hi, p.y);
        }
      // No point was found for this seam, so the strip runs to the right edge and is the last one.
      if (right == 0) {
        right = w;
        last = true;
      }
    }
    if (!d.splitX.empty() && !d.splitY.empty())
      for (std::size_t i = 0; i < d.splitX[0].size() && i < d.splitY[0].size(); ++i)
        if (d.splitX[0][i] >= left && d.splitX[0][i] <= right) {
          // Both strip edges are included, so a point lying on a seam counts for the strips on
          // either side.
          lo = std::min(lo, d.splitY[0][i]);
          hi = std::max(hi, d.splitY[0][i]);
        }
    s.right = right;
    s.low = lo;
    s.high = hi;
    s.reached = hi >= lo;
    strips.push_back(s);
    left = right;
    if (last) break;
  }
  return strips;
}

namespace {

void Dot(Canvas& c, int x, int y) { c.Ellipse(x - 2, y - 2, x + 2, y + 2); }

// Text running upward from its reference point.
void UpwardText(Canvas& c, int x, int y, const QString& text) {
  // The orientation is in tenths of a degree, so 900 turns the text a quarter. Restoring the whole
  // font brings the text that follows back to horizontal.
  const CanvasFont kept = c.Font;
  c.Font.Size = 6;
  c.Font.Bold = false;
  c.Font.Orientation = 900;
  c.TextOut(x, y, text);
  c.Font = kept;
}

// Gives the shift of a label's upper left corner from its vertex, chosen by the directions of the
// edges that enter and leave it. A set bit means the edge runs right (8 in, 4 out) or up (2 in, 1
// out), level edges included. With all four set, a label of 40 by 12 pixels moves by (-40, -12)
// and ends at the vertex.
QPoint LabelOffset(bool dxIn, bool dxOut, bool dyIn, bool dyOut, int w, int h) {
  const int key = (dxIn ? 8 : 0) | (dxOut ? 4 : 0) | (dyIn ? 2 : 0) | (dyOut ? 1 : 0);
  switch (key) {
    case 0b1111:
      return {-w, -h};
    case 0b0111:
      return {-int(1.2 * w), -(h / 2)};
    case 0b1011:
      return {0, 0};
    case 0b1101:
      return {-(w / 2), 0};
    case 0b1110:
      return {-w, -h};
    case 0b0011:
      return {-w, 0};
    case 0b0101:
      return {-int(1.2 * w), -(h / 2)};
    case 0b0110:
      return {-int(1.2 * w), -int(1.2 * h)};
    case 0b1001:
      return {0, 0};
    case 0b1010:
      return {0, -h};
    case 0b1100:
      return {0, -h};
    case 0b1000:
      return {0, 0};
    case 0b0100:
      return {-int(1.2 * (w + 1)), -(h / 2)};
    case 0b0010:
      return {-((w + 1) / 2), -h};
    default:
      return {0, 0};
  }
}

}  // namespace

void LoadPartCuttingSheets(SheetData& data, vls::Database& db, const vls::Settings& settings, const QString& dataFolder,
                           bool serverMode, const SeamCaptionOf& seamCaption) {
  // Cleared before the checks, so loading again never adds to old sheets, and an order that is not
  // divided is drawn as a single sheet.
  data.partCuttingSheets.clear();
  if (!data.spayk || data.orderId <= 0) return;
  for (const vls::orders::PartOrder& part :
       vls::orders::CeilingPartOrders(db, int(data.orderId), vls::orders::PartState::Live)) {
    SheetData sheet;
    sheet.options = data.options;
    vls::drawing::DrawingState drawing;
    const vls::cut::CutStageResult cut = vls::cut::LayStoredOrderCut(db, part.id, settings, drawing);
    // The drawing is copied even if the cut did not run; the layout and seam caption only when it
    // did.
    CopyDrawing(sheet, drawing);
    if (cut.ran) {
      CopyCut(sheet, cut.layout);
      if (seamCaption) sheet.cutting = seamCaption(cut, drawing);
    }
    LoadOrderPart(sheet, db, part.id, ParPanels, settings, dataFolder, serverMode);
    // Set after the load, so these values stand whatever it stored; the client is taken from the
    // main order.
    sheet.number = part.number;
    sheet.client = data.client;
    data.partCuttingSheets.push_back(std::move(sheet));
  }
}

// With part sheets present it calls itself once for each and paints nothing of the order's own
// layout.
void DrawCuttingSheet(SheetPage& page, const SheetData& d, const TextTable& texts) {
  if (!d.partCuttingSheets.empty()) {
    for (size_t i = 0; i < d.partCuttingSheets.size(); ++i) {
      // The first part uses the page already open. Every further one needs a new page, so on
      // screen, or when no page can be had, drawing ends after the sheets done so far.
      if (i > 0 && !(page.printing && page.NextPage && page.NextPage())) return;
      DrawCuttingSheet(page, d.partCuttingSheets[i], texts);
    }
    return;
  }
  if (!page.canvas || !d.drawingBuilt || (d.steps & OrderSteps::MeasurementsGiven) == 0) return;
  Canvas& c = *page.canvas;
  const SheetGeometry& g = page.geometry;
  const double z = g.Scale;
  const int digits = d.options.decimalDigits;
  auto T = [&texts](vls::TextId n) { return texts.text(n); };
  auto at = [&](double x, double y, const QString& s) { c.TextOut(g.MapX(x), g.MapY(y), s); };
  auto number = [digits](double v) { return SheetNumber(v, digits); };

  c.Pen.Style = PenStyle::Solid;
  c.Font.Name = QStringLiteral("Arial Cyr");
  c.Font.Bold = c.Font.Italic = false;

  // Header. The title stands whole above the company line: its box ends
  // where that line begins, and the lines under it leave it unpainted.
  c.Font.Size = int(30 * z);
  // Pixels are turned back into sheet centimetres, the unit `at` expects. A title 1.3 cm high
  // starts at 0.7 instead of 1.0, so that it ends at 2.0.
  const double titleHeight = double(c.TextHeight(T(txt::Cutting))) / (z * g.PixelsPerCmY);
  c.Brush.Style = BrushStyle::Clear;
  at(12.5, std::min(1.0, 2.0 - titleHeight), T(txt::Cutting));
  c.Font.Size = int(10 * z);
  at(12.5, 2.0, T(TextOrderFrom) + CustomerOf(d).company);
  at(12.5, 2.4, T(txt::ManagerPrint) + CaptionColon(texts.slot()) + u' ' + d.managerName);
  c.Brush.Style = BrushStyle::Solid;
  c.Font.Size = int(6 * z);
  const QImage logo = d.options.bwDraft == 1 ? GreyLogo(d.baseLogo) : d.baseLogo;
  // An empty logo is skipped, which also keeps its height from being a zero divisor below.
  if (logo.width() >= 1 && logo.height() >= 1) {
    const int top = g.MapY(1.0);
    // StretchDraw takes the right and bottom edges, not a size. The logo is 1.4 cm high and keeps
    // its proportions: one of 200 by 100 pixels is 2.8 cm wide and ends at 4.7 cm.
    const int bottom = int(1.0 * z * g.PixelsPerCmY - g.OriginY + 1.4 * z * g.PixelsPerCmY);
    const int right =
        int(logo.width() * 1.4 * z * g.PixelsPerCmX / logo.height() + 1.9 * z * g.PixelsPerCmX - g.OriginX);
    c.StretchDraw(g.MapX(1.9), top, right, bottom, logo);
  }
  at(1.5, 2.5, QStringLiteral("VLS Dealer %1").arg(QCoreApplication::applicationVersion()));
  c.MoveTo(g.MapX(1.5), g.MapY(3.0));
  c.LineTo(g.MapX(20.0), g.MapY(3.0));
  c.Font.Size = int(11 * z);
  c.Font.Bold = true;
  at(1.5, 3.2, T(TextOrderNumber));
  const QString numbers = NumberWithMakerNumber(NickedNumber(d), T(txt::ManufactNum), d.proizvnum);
  at(5.5, 3.2, numbers);
  // A long client nick in the number pushes the date along instead of
  // running into it.
  const double numberEnd = 5.5 + double(c.TextWidth(numbers)) / (z * g.PixelsPerCmX) + 0.3;
  // A number 8 cm wide ends at 13.8 with its gap, so the date starts there; a short one leaves it
  // at 11.5.
  at(std::max(11.5, numberEnd), 3.2, T(TextDate) + d.orderDate);
  c.Font.Bold = false;
  c.Font.Size = int(10 * z);

  // The order's 2-of-5 code from 5.5 cm, bars from 1 to 2 cm.
  double x = 5.5;
  // Where an element is less than a pixel wide, pens of 1 and 2 pixels still keep narrow and wide
  // bars apart.
  const int narrowPen = int(CodeNarrow * g.PixelsPerCmX) < 1 ? 1 : int(CodeNarrow * g.PixelsPerCmY);
  const int widePen = int(CodeWide * g.PixelsPerCmX) < 1 ? 2 : int(CodeWide * g.PixelsPerCmY);
  for (int ch : CuttingCodeCharacters(d.serverIdText, d.zakdate)) {
    const QLatin1StringView bars = TwoOfFiveBars(ch), spaces = TwoOfFiveSpaces(ch);
    double previous = CodeNarrow;
    for (int e = 0; e < 10; ++e) {
      const bool bar = e % 2 == 0;
      // Bars and spaces carry separate patterns of five, taken in turn: even elements from `bars`,
      // odd ones from `spaces`.
      const bool wide = (bar ? bars[e / 2] : spaces[e / 2]) == '1';
      const double width = wide ? CodeWide : CodeNarrow;
      if (e == 9 && !wide) {
        x += previous == CodeNarrow ? CodeNarrow / 2 : CodeWide / 2 + CodeNarrow / 2;
      } else {
        // x is the centre of the element, because the pen stroke spreads evenly to both sides.
        x += width / 2 + previous / 2;
      }
      previous = width;
      // Spaces only move x on; nothing is drawn for them.
      if (bar) {
        c.Pen.Width = wide ? widePen : narrowPen;
        c.MoveTo(g.MapX(x), g.MapY(1.0));
        c.LineTo(g.MapX(x), g.MapY(2.0));
      }
    }
  }
  // White strokes along both ends of the bars cut them square, so they must follow the loop. The
  // pen goes back to black for the rules below.
  c.Pen.Width = int(CodeWide * g.PixelsPerCmY);
  c.Pen.Color = QColor(vcl::White);
  c.MoveTo(g.MapX(4.0), g.MapY(2.0));
  c.LineTo(g.MapX(x), g.MapY(2.0));
  c.MoveTo(g.MapX(4.0), g.MapY(1.0));
  c.LineTo(g.MapX(x), g.MapY(1.0));
  c.Pen.Color = QColor(vcl::Black);
  c.Font.Size = int(10 * z);
  at(7.3, 2.1, d.serverIdText + (d.zakdate.isValid() ? d.zakdate.toString(QStringLiteral("ddMMyy")) : QString()));

  c.Pen.Width = RulePen(g, 0.04, 1);
  const double lh = LineHeightCm(c, g);
  c.Font.Size = int(10 * z);
  double cursor = 3.2 + lh + 0.3;
  c.MoveTo(g.MapX(1.5), g.MapY(cursor));
  c.LineTo(g.MapX(20.0), g.MapY(cursor));
  cursor += 0.3;

  // Fit: the larger extent of the layout spans the available height.
  double a = 29.0 - cursor - 4.0;
  if (a < 0) a = 1;
  // The layout gets at most 13 cm. With a cursor at 4.2 the formula gives 20.8, so this limit is
  // what normally applies.
  if (a > 13) a = 13;
  // Starting from 0 keeps the layout's origin within the extent. Only contour 0, the outline, is
  // measured.
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (!d.cutX.empty() && !d.cutY.empty())
    for (std::size_t i = 0; i < d.cutX[0].size() && i < d.cutY[0].size(); ++i) {
      minX = std::min(minX, d.cutX[0][i]);
      maxX = std::max(maxX, d.cutX[0][i]);
      minY = std::min(minY, d.cutY[0][i]);
      maxY = std::max(maxY, d.cutY[0][i]);
    }
  const double w = maxX - minX, h = maxY - minY;
  // Pixels per film unit. It stays 1 when the outline has no extent, which avoids dividing by
  // zero.
  double scale = 1.0;
  if (w > h && w > 0)
    scale = a * g.PixelsPerCmX / w;
  else if (w <= h && h > 0)
    scale = a * g.PixelsPerCmX / h;

  // Cut numbers.
  c.Font.Size = 12;
  c.Font.Bold = c.Font.Italic = true;
  if (!d.mshov.isEmpty()) {
    at(2.0, cursor, T(TextCutNumbers));
    cursor += lh;
    int sum = 0;
    for (const auto& row : d.cutList) {
      // Half the strip's width is added before its number and half after, so each number starts at
      // the middle of its strip: widths of 150 and 200 put them at 75 and 250.
      const int half = vls::LeadingInt(row[2]) / 2;
      sum += half;
      c.TextOut(int(2 * z * g.PixelsPerCmX + sum * scale - g.OriginX), g.MapY(cursor), row[0]);
      sum += half;
    }
  }
  c.Font.Bold = c.Font.Italic = false;
  // Leaves 3 cm above the layout, where the LL, RR and W measures are drawn.
  cursor += 3;
  const double y0 = cursor;
  auto X = [&](double v) { return int(2 * z * g.PixelsPerCmX - g.OriginX + scale * v); };
  // Film heights grow upward and sheet positions downward, hence the minus. At a sheet scale of 1,
  // v = h lands at y0 and v = 0 at the layout's foot. It stays a double so that callers can add a
  // text offset before truncating.
  auto Yr = [&](double v) { return (scale * h / g.PixelsPerCmY + y0) * z * g.PixelsPerCmY - g.OriginY - scale * v; };
  auto Y = [&](double v) { return int(Yr(v)); };

  // Strips; one that no seam or outline point reaches has nothing to show.
  c.Pen.Style = PenStyle::Solid;
  const int stripPen = RulePen(g, 0.02, 1);
  c.Pen.Width = stripPen;
  double ll = 0, rr = 0;
  const std::vector<CuttingStrip> strips = CuttingStrips(d, w, h);
  for (std::size_t k = 0; k < strips.size(); ++k) {
    const CuttingStrip& s = strips[k];
    // LL and RR are the widths of the first and last strips when these are narrower than the film,
    // otherwise 0. With film 200 wide, a width of 500 and seams at 200 and 400, LL is 0 and RR is
    // 100. They are taken before the skip below, so an unreached strip still counts.
    if (k == 0 && d.stripWidth > s.right) ll = s.right;
    if (k + 1 == strips.size() && k > 0 && d.stripWidth > w - s.left) rr = w - s.left;
    if (!s.reached) continue;
    const QString length = number(s.high - s.low);
    const int tw = c.TextWidth(length), th = c.TextHeight(length);
    const double m = (s.left + s.right) / 2;
    c.Pen.Color = QColor(vcl::Black);
    // The brush is solid here, so the rectangle is filled; the contours have to be drawn later or
    // the strips would cover them.
    c.Rectangle(X(s.left), Y(s.high), X(s.right), Y(s.low));
    c.Pen.Color = QColor(vcl::Gray);
    c.MoveTo(X(m), Y(s.high));
    c.LineTo(X(m), Y(s.low));
    // The middle line goes on from the strip's lowest point down to the layout's foot, and a
    // second label gives that distance.
    if (s.low < h) {
      c.MoveTo(X(m), Y(s.low));
      c.LineTo(X(m), Y(0));
      Dot(c, X(m), Y(0));
    }
    Dot(c, X(m), Y(s.low));
    Dot(c, X(m), Y(s.high));
    // The text runs upward from its start, so it begins half its width below the middle, and one
    // text height left of the line.
    UpwardText(c, X(m) - th, int(Yr((s.high + s.low) / 2) + tw / 2), length);
    if (s.low < h) UpwardText(c, X(m) - th, int(Yr(s.low / 2) + tw / 2), number(s.low));
  }

  // Overall measures.
  c.Pen.Color = QColor(vcl::Black);
  c.Font.Size = int(7 * z);
  // Draws a level line with a dot at each end and the text centred above it. `from` may lie right
  // of `to`, and equal ends leave just the dots and the text.
  auto measure = [&](const QString& caption, double value, double from, double to, double sheetY) {
    const QString text = caption + number(value);
    const int tw = c.TextWidth(text), th = c.TextHeight(text);
    const int row = g.MapY(sheetY);
    c.MoveTo(X(from), row);
    c.LineTo(X(to), row);
    Dot(c, X(to), row);
    Dot(c, X(from), row);
    c.TextOut(X((from + to) / 2) - tw / 2, row - th, text);
  };
  // LL and RR share a row, as they start from opposite edges; W has its own row nearer the layout.
  measure(QStringLiteral("LL="), ll, ll, 0, y0 - 1.2);
  measure(QStringLiteral("RR="), rr, w - rr, w, y0 - 1.2);
  measure(QStringLiteral("W="), w, w, 0, y0 - 0.6);
  {
    // In the margin left of the layout, which starts 2 cm from the sheet's
    // edge: no line, letter or strip of the layout crosses it there.
    const QString text = QStringLiteral("L=") + number(h);
    const int tw = c.TextWidth(text);
    const int column = g.MapX(1.5);
    c.MoveTo(column, Y(0));
    c.LineTo(column, Y(h));
    Dot(c, column, Y(0));
    Dot(c, column, Y(h));
    UpwardText(c, g.MapX(1.0), Y(h / 2) + tw / 2, text);
  }

  // Contours with their labels; the layout is drawn as stored (it is already
  // in film size). The workshop cuts along them: solid black lines of the
  // sheet's contour pen, as on the other sheets.
  c.Font.Size = int(8 * z);
  c.Pen.Style = PenStyle::Solid;
  c.Pen.Color = QColor(vcl::Black);
  c.Pen.Width = ParameterPen(g, d.par.line[0], 2);
  // Point labels are numbered through all contours: after one with 4 points the next starts at 4.
  int base = 0;
  for (std::size_t k = 0; k < d.cutX.size() && k < d.cutY.size(); ++k) {
    const auto& cx = d.cutX[k];
    const auto& cy = d.cutY[k];
    const int n = int(std::min(cx.size(), cy.size()));
    // An empty contour has no first point to move the pen to.
    if (n == 0) continue;
    for (int i = 0; i < n; ++i) {
      // The neighbours wrap around, so the first and last vertices get their label position from
      // the closing edge as well.
      const int p = i == 0 ? n - 1 : i - 1, q = i + 1 < n ? i + 1 : 0;
      Dot(c, X(cx[i]), Y(cy[i]));
      const QString label = d.PointLabel(base + i);
      const QPoint o = LabelOffset(cx[i] - cx[p] >= 0, cx[q] - cx[i] >= 0, cy[i] - cy[p] >= 0, cy[q] - cy[i] >= 0,
                                   c.TextWidth(label), c.TextHeight(label));
      c.TextOut(X(cx[i]) + o.x(), Y(cy[i]) + o.y(), label);
    }
    c.MoveTo(X(cx[0]), Y(cy[0]));
    // Running to n with the remainder returns to point 0 and closes the contour.
    for (int i = 1; i <= n; ++i) c.LineTo(X(cx[i % n]), Y(cy[i % n]));
    base += n;
  }
  // Seam labels continue after the last contour vertex. This count uses cutX alone, so it matches
  // the labels above only while cutX and cutY are equally long.
  int vertices = 0;
  for (const auto& contour : d.cutX) vertices += int(contour.size());
  c.Font.Bold = true;
  for (std::size_t j = 0; j < d.seams.size(); ++j)
    c.TextOut(X(d.seams[j].x) + 3, Y(d.seams[j].y) + 3, d.PointLabel(vertices + int(j)));
  c.Font.Bold = false;
  c.Pen.Style = PenStyle::Solid;

  // Texture and area table.
  if (!d.mshov.isEmpty()) {
    c.Font.Size = int(10 * z);
    const double tlh = LineHeightCm(c, g);
    double y = y0;
    at(14.0, y, T(TextTexturesAndAreas));
    y += tlh;
    at(14.0, y, T(txt::NumberSignText));
    at(16.3, y, T(TextTextureShort));
    at(17.5, y, QStringLiteral("S, ") + T(txt::M2));
    at(18.8, y, T(TextColour));
    y += tlh;
    std::vector<std::pair<QString, double>> sums;
    for (std::size_t r = 0; r < d.cutList.size(); ++r) {
      const auto& row = d.cutList[r];
      at(14.0, y, QString::number(r + 1));
      at(16.3, y, row[1]);
      at(17.8, y, row[3]);
      at(18.8, y, row[4]);
      y += tlh;
      // Areas are summed per texture in the order the textures first appear: M 5, G 3, M 2 gives M
      // 7, then G 3. The list is short enough to search from the start for every row.
      auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == row[1]; });
      if (it == sums.end())
        sums.emplace_back(row[1], AreaOf(row[3]));
      else
        it->second += AreaOf(row[3]);
    }
    y += 2 * tlh;
    at(14.0, y, T(TextByTexture));
    y += tlh;
    for (std::size_t j = 0; j < sums.size(); ++j) {
      at(14.0, y, QString::number(j + 1));
      at(16.3, y, sums[j].first);
      at(17.8, y, vls::FloatToSqlText(sums[j].second));
      y += tlh;
    }
  }

  // Coordinates table.
  if (d.options.coordinates) {
    const int kept = c.Font.Size;
    c.Font.Size = 8;
    at(18.2, TableTop, T(txt::CoordinatesPrint) + CaptionColon(texts.slot()));
    int line = 1;
    auto row = [&](const QString& label, double px, double py) {
      const TableCell cell = CoordinateLine(line++);
      at(cell.x, cell.y, label);
      at(cell.x + 0.5, cell.y, number(px));
      // Heights are given from the top of the layout downward: with h = 300, a point stored at 300
      // shows 0.
      at(cell.x + 1.5, cell.y, number(h - py));
    };
    {
      const TableCell cell = CoordinateLine(line++);
      at(cell.x + 0.5, cell.y, QStringLiteral("x"));
      at(cell.x + 1.5, cell.y, QStringLiteral("y"));
    }
    // Counts contour points first and seams after them, the same order as the labels in the
    // drawing, so a row can be matched to its point.
    int index = 0;
    for (std::size_t k = 0; k < d.cutX.size() && k < d.cutY.size(); ++k)
      for (std::size_t i = 0; i < d.cutX[k].size() && i < d.cutY[k].size(); ++i)
        row(d.PointLabel(index++), d.cutX[k][i], d.cutY[k][i]);
    for (const SeamPoint& s : d.seams) row(d.PointLabel(index++), s.x, s.y);
    c.Font.Size = kept;
  }
}

}  // namespace vls::print
