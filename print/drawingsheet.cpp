/*
 * Paints the drawing sheet of an order from top to bottom: header, dealer block, order panel, then
 * the drawing itself. A running y in sheet centimetres passes from one stage to the next, so a
 * change in the height of one block moves what follows. FitDrawing turns the space left into one
 * scale and origin, which the painter of a single outline and that of a multi-part order both use.
 * The single outline is painted in layers, with fills and art first, then seams and contours, then
 * letters, lengths and diagonals. Two registers, LabelPlaces for lines and captions and
 * LabelPlacer for caption boxes, are filled along the way, so the order of these steps decides
 * where later captions may stand.
 */
#include "print/drawingsheet.h"

#include "images/artprint.h"
#include "texts/languagefill.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "print/textids.h"

#include "platform/canvas.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "print/barcodes.h"
#include "print/dealerblock.h"
#include "geometry/labelplacer.h"
#include "print/labelplacement.h"
#include "print/partsdrawing.h"
#include "print/sheetdata.h"
#include "print/sheetlines.h"
#include "print/titleblock.h"
#include "geometry/lineshape.h"
#include "texts/texttable.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace vls::print {

// A top of 10 gives 14 cm, 20 gives 8 cm and 30 gives 1 cm. Exactly 28 gives 0, which FitDrawing
// replaces by 1 before it scales.
double AvailableHeight(double top) {
  double a = 14.0;
  if (top > 13.0) a = 28.0 - top;
  if (a < 0) a = 1.0;
  return a;
}

// The longer side of the shrunk box fills the available length. With 14 cm available, 40 pixels
// per cm and a box of 400 x 300 cm, the scale is 14 * 40 / 400 = 1.4 pixels per drawing cm.
DrawingFit FitDrawing(const SheetGeometry& g, double top, const std::vector<double>& x, const std::vector<double>& y,
                      double kusad, double kusady) {
  DrawingFit f;
  f.available = AvailableHeight(top);
  ShrinkFactors(kusad, kusady, f.kx, f.ky);
  // The search starts at 10000 and 0, so it relies on shrunk coordinates lying between these.
  double minX = 10000.0, minY = 10000.0, maxX = 0.0, maxY = 0.0;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    const double px = x[i] * f.kx, py = y[i] * f.ky;
    if (px < minX) minX = px;
    if (px > maxX) maxX = px;
    if (py < minY) minY = py;
    if (py > maxY) maxY = py;
  }
  // Without points the extremes still hold their starting values, so width and height stay 0 and
  // the scale stays 1.
  if (!x.empty() && !y.empty()) {
    f.width = maxX - minX;
    f.height = maxY - minY;
  }
  const double a = f.available > 0 ? f.available : 1.0;
  if (f.width > f.height) {
    if (f.width > 0) f.scale = a * g.PixelsPerCmX / f.width;
  } else if (f.height > 0) {
    f.scale = a * g.PixelsPerCmX / f.height;
  }
  // The left edge stands 3 cm in. minX is not subtracted here, so the outline is expected to begin
  // at x = 0.
  f.x0 = (2.0 + 1.0) * g.Scale * g.PixelsPerCmX - g.OriginX;
  // Drawing y grows upwards and sheet y downwards, so the origin lies at the foot of the box and
  // PixelY subtracts from it.
  f.y0 = (top + f.height * f.scale / g.PixelsPerCmY) * g.Scale * g.PixelsPerCmY - g.OriginY;
  return f;
}

namespace {

// The text is meaningful only for a set date; both places that print it first test dateplan >
// 2000.
QString PlanText(const SheetData& d, const QString& format) { return vls::fromDayNumber(d.dateplan).toString(format); }

// Header: the order code or the comment at the top, and the title line.
// Returns the running y.
double DrawHeader(Canvas& c, const SheetGeometry& g, const SheetData& d, const TextTable& texts) {
  const SheetOptions& o = d.options;
  auto at = [&](double x, double y, const QString& s) { c.TextOut(g.MapX(x), g.MapY(y), s); };
  double y = 3.1;
  const QString code = OrderCodeText(d);
  const int kind = d.par.fstyle[4];
  // Unless the comment takes the top of the page, the code stands at 1.2 cm and the text below
  // starts at 3.1 cm. With the comment there, a compact code moves down to 2.7 cm and the text to
  // 4.2 cm.
  if (o.printPrimOneLineUp != 1) {
    DrawCode(c, g, code, 1.2, OrderCodeLeft(d, kind, code), kind);
  } else {
    c.Font.Name = QStringLiteral("Monotype Corsiva");
    c.Font.Size = 26;
    SetStyle(c, false, false);
    // Lines broken between words to fit 1.5 .. 20 cm, each centred, cut off
    // at 6.2 cm.
    const int left = g.MapX(1.5), right = g.MapX(20.0), bottom = g.MapY(6.2);
    const QStringList wrapped = FitCommentLines(
        d.comment, [&c](const QString& s) { return c.TextWidth(s); }, right - left);
    int ty = g.MapY(0.2);
    for (const QString& line : wrapped) {
      // A line that would start below the limit is dropped; one that starts above it and runs over
      // is clipped by the TextRect bounds.
      if (ty >= bottom) break;
      const int w = c.TextWidth(line);
      c.TextRect(left, ty, right, bottom, left + (right - left - w) / 2, ty, line);
      ty += c.TextHeight(line);
    }
    // The comment's typeface must not carry over to the code and the title line.
    c.Font.Name = d.par.namefont;
    y = 4.2;
    CodeStyle compact;
    compact.compact = true;
    DrawCode(c, g, code, 2.7, OrderCodeLeft(d, kind, code), kind, compact);
  }
  c.Font.Name = d.par.namefont;
  // The first matching option wins: the installation address at the top suppresses both the
  // planned date and the figure caption or number in this header.
  if (o.adresMontUp == 1) {
    c.Font.Size = 30;
    SetStyle(c, true, false);
    // Centred on 10 cm by its pixel width, so the font has to be set before the text is measured.
    const int left = g.MapX(10.0) - c.TextWidth(d.zakulica) / 2;
    c.TextOut(left, g.MapY(y), d.zakulica);
    if (ContactPresent(d.deliveryDate))
      c.TextOut(left + c.TextWidth(d.zakulica + QStringLiteral("  ")), g.MapY(y),
                d.deliveryKind + u':' + d.deliveryDate);
    SetStyle(c, false, false);
  } else if (o.printPlanUp != 1) {
    c.Font.Size = 32;
    SetStyle(c, true, true);
    if (o.nikRis == 1) {
      // The smaller size must be set before TextWidth, or the number would be centred by the width
      // it has at 32 points.
      c.Font.Size = 18;
      at(10.0 - c.TextWidth(d.number) / g.PixelsPerCmX / 2, 1.0, d.number);
    } else if (o.capRis == 1) {
      at(8.0, 1.0, texts.text(txt::Figure));
    }
  } else {
    c.Font.Size = 18;
    SetStyle(c, true, false);
    // A day number of 2000 or less is treated as no planned date and prints nothing.
    if (d.dateplan > 2000)
      at(6.0, 3.0,
         texts.text(txt::PlannedOrders) + CaptionColon(texts.slot()) + u' ' +
             PlanText(d, QStringLiteral("ddd ") + vls::dayTimeTextFormat()));
    c.Font.Size = 24;
    SetStyle(c, true, true);
    if (o.capRis == 1) at(8.0, 3.7, texts.text(txt::Figure));
  }
  return y;
}

// Places the dealer block according to the sheet options and returns the y at which the order
// panel may start.
double DrawDealer(Canvas& c, const SheetGeometry& g, const SheetData& d, double y) {
  const SheetOptions& o = d.options;
  QImage logo = PrepareDealerLogo(d);
  DealerBlockLayout l;
  l.right = o.printCodeRight != 1;
  l.textLeftX = 2.0;
  // With 1.5 here, LogoPlace puts a wide logo on the right from 15.5 to 19.5 cm.
  l.logoLeftX = 1.5;
  l.rightX = 20.0;
  l.textTop = y;
  l.fontSize = 8;
  // A comment across the top of the page pushes the right-hand logo down to 2.5 cm.
  l.logoTop = l.right && o.printPrimOneLineUp == 1 ? 2.5 : 1.0;
  l.noLines = o.maxLogo != 0;
  // The large logo starts 1 cm from the top, where the comment would be, so with the comment there
  // the logo keeps its small box, still without lines.
  l.largeLogo = o.maxLogo != 0 && o.printPrimOneLineUp != 1;
  // An option value of 0 still gives a logo of 1 cm, and 10 gives 6 cm.
  l.maxLogoWidth = std::clamp(o.logoWidth, 1.0, 6.0);
  double result = DrawDealerBlock(c, g, l, d, logo);
  // DrawDealerBlock returns just textTop when it writes no lines, so the space for a large logo is
  // worked out here. At 4 cm a square logo ends at 5 cm; a 200 x 100 one ends at 3 cm and is
  // raised to the minimum of 3.5.
  if (l.right && l.largeLogo) {
    result = y;
    if (logo.width() > 0 && logo.height() > 0) {
      const CmRect r = LargeLogoPlace(l.maxLogoWidth, logo.width(), logo.height());
      result = std::max(r.bottom, 3.5);
    }
  }
  // The copy takes over the column positions only in part: text and logo heights go back to fixed
  // values, whatever the dealer block used, and the callee turns the block to the left.
  DealerBlockLayout details = l;
  details.textTop = 3.1;
  details.fontSize = 10;
  details.logoTop = 1.0;
  DrawDealerDetailsBlock(c, g, details, d);
  return result;
}

}  // namespace

// Writes the order's rows and totals from y0 down and returns the top of the drawing. y is the
// baseline for the whole method, so a row that is left out must also leave out its step of lh.
double DrawOrderPanel(Canvas& c, const SheetGeometry& g, const SheetData& d, const TextTable& texts, double y0) {
  const SheetOptions& o = d.options;
  auto T = [&texts](vls::TextId n) { return texts.text(n); };
  auto at = [&](double x, double y, const QString& s) { c.TextOut(g.MapX(x), g.MapY(y), s); };
  const double labels = 1.5, values = 6.0, dates = 14.5;
  const int size = int(d.par.fstyle[2] * g.Scale);
  c.Pen.Color = QColor(vcl::Black);
  c.Pen.Width = RulePen(g, 0.04, 1);
  c.Font.Size = size;
  SetStyle(c, true, false);
  // Measured once in the bold panel font and used as the step for all rows, including the comment
  // box with its smaller letters.
  const double lh = LineHeightCm(c, g);
  double y = y0 + 0.05;
  c.MoveTo(g.MapX(1.0), g.MapY(y));
  c.LineTo(g.MapX(20.0), g.MapY(y));
  y += lh;

  const SheetCustomer customer = ClientRowsOf(d);
  // Writes at the current y without moving it and leaves the font italic, so callers step on
  // themselves and set the style again where they need another.
  auto row = [&](const QString& caption, const QString& value) {
    SetStyle(c, false, true);
    at(labels, y, caption);
    at(values, y, value);
  };
  SetStyle(c, true, false);
  at(labels, y, T(txt::ClientClients) + CaptionColon(texts.slot()));
  at(values, y, d.client);
  SetStyle(c, false, false);
  y += lh;
  SetStyle(c, false, true);
  at(labels, y, T(txt::Number) + CaptionColon(texts.slot()));
  SetStyle(c, true, false);
  at(values, y, NumberWithMakerNumber(d.number, T(txt::ManufactNum), d.proizvnum));
  SetStyle(c, false, false);
  y += lh;
  row(T(txt::CompanyDocuments), customer.company);
  y += lh;
  // A customer outside the client base has no street row of his own: the
  // address his order card recorded, city included.
  row(T(txt::AddressPrint), d.OrderClient() ? customer.street : customer.Address());
  y += lh;
  // With adresMontUp at 1 the address already stands in the header and is not repeated here.
  if (o.adresMontUp == 0) {
    row(T(txt::MontageAddress), d.zakulica);
    if (ContactPresent(d.deliveryDate)) {
      SetStyle(c, true, false);
      c.TextOut(g.MapX(values) + c.TextWidth(d.zakulica + QStringLiteral("  ")), g.MapY(y),
                d.deliveryKind + u':' + d.deliveryDate);
      SetStyle(c, false, false);
    }
    y += lh;
  }
  row(T(txt::PhonePrint), customer.phone);
  y += lh;
  if (o.showClientTel == 1) {
    row(T(txt::ClientsName), d.name);
    y += lh;
    row(T(txt::MountPhone), d.tel);
    y += lh;
  }
  SetStyle(c, false, true);
  at(labels, y, T(txt::TextureColor));
  c.Font.Size = size;
  SetStyle(c, false, false);
  at(values, y, d.spayk ? T(txt::Multitextures) : d.texture + QStringLiteral(" / ") + d.colour);
  y += lh;

  // A planned date shown in the header is left out of the panel.
  const bool plan = d.dateplan > 2000 && o.printPlanUp == 0;
  const QString planText =
      T(txt::PlannedOrders) + CaptionColon(texts.slot()) + u' ' + PlanText(d, vls::dayTimeTextFormat());
  const QString orderDate = T(txt::DatePickers) + CaptionColon(texts.slot()) + u' ' + d.orderDate;
  auto harpoonRow = [&] {
    SetStyle(c, false, true);
    at(labels, y, T(txt::Harpoon));
    c.Font.Size = size;
    SetStyle(c, false, false);
    // Index 1 reads text 414, index 2 text 415; index 0 leaves the value blank.
    at(values, y, d.harpoonIndex ? T(vls::TextId::FromNumber(413 + d.harpoonIndex)) : QString());
  };
  // Both branches move y down by exactly one line, so the option changes which rows hold the dates
  // but not where the following rows stand.
  if (o.disUsadRis == 0) {
    SetStyle(c, false, false);
    at(labels, y, OrderShrinkLine(texts, d));
    at(dates, y, orderDate);
    y += lh;
    harpoonRow();
    if (plan) at(dates, y, planText);
  } else {
    harpoonRow();
    at(dates, y, orderDate);
    y += lh;
    if (plan) at(dates, y, planText);
  }

  const QStringList lines = CommentLines(d.comment);
  if (o.printPrimOneLine == 1) {
    y += lh;
    SetStyle(c, false, false);
    at(labels, y, T(txt::Comment) + CaptionColon(texts.slot()) + u' ');
    SetStyle(c, true, false);
    // The value column starts at 6 cm, so 13 cm of text ends at 19 cm, inside the rule that runs
    // to 20 cm.
    const QStringList wrapped = WrapComment(
        d.comment, [&c](const QString& s) { return c.TextWidth(s); }, 13.0 * g.PixelsPerCmX * g.Scale);
    for (int i = 0; i < wrapped.size(); ++i) {
      at(values, y, wrapped[i]);
      // No step after the last line: y has to stay on the last written row, as it does in the
      // other branches.
      if (i + 1 < wrapped.size()) y += lh;
    }
  } else if (o.printPrimOneLineUp == 0 && !lines.isEmpty()) {
    // This box stands beside the totals, not above them, so y is left untouched.
    c.Pen.Width = RulePen(g, 0.06, 2);
    c.Font.Size = int(8 * g.Scale);
    int widest = 0;
    for (int i = 0; i < lines.size(); ++i) {
      at(12.5, y + 0.5 + i * lh, lines[i]);
      widest = std::max(widest, c.TextWidth(lines[i]));
    }
    const int left = g.MapX(12.3), right = g.MapX(12.7) + widest;
    // The frame keeps 0.2 cm to the left and right of the text. Three lines at an lh of 0.4 cm
    // give a height of 1.3 cm.
    const int top = g.MapY(y + 0.5), low = g.MapY(y + 0.5 + lines.size() * lh + 0.1);
    c.MoveTo(left, top);
    c.LineTo(right, top);
    c.LineTo(right, low);
    c.LineTo(left, low);
    c.LineTo(left, top);
    c.Font.Size = int(10 * g.Scale);
    c.Pen.Width = RulePen(g, 0.04, 1);
  }

  y += 2 * lh;
  c.Font.Size = size;
  SetStyle(c, false, false);
  y += lh;
  const int digits = o.decimalDigits;
  at(1.5, y, T(txt::AnglesPrint));
  at(4.5, y, QString::number(d.cornerCount));
  // Lengths of practically nothing are left out along with their captions; the same limit guards
  // the cuts and levels below.
  if (d.pdug > 0.01) {
    at(6.5, y, u'*' + T(txt::CurvesPrint));
    at(10.5, y, SheetNumber(d.pdug, digits) + T(txt::M));
  }
  y += lh;
  at(1.5, y, T(txt::AreaPrint));
  at(4.5, y, SheetNumber(d.sopl, digits) + T(txt::M2));
  if (d.pcut > 0.01) {
    at(6.5, y, u'*' + T(txt::CutsPrint));
    at(10.5, y, SheetNumber(d.pcut, digits) + T(txt::M));
  }
  y += lh;
  at(1.5, y, T(txt::PerimeterPrint));
  at(4.5, y, SheetNumber(d.perimeter, digits) + T(txt::M));
  if (d.levelsLength > 0.01) {
    at(6.5, y, T(txt::Levels));
    // The levels length is kept in centimetres, so 250 prints as 2.5 m to the chosen digits. The
    // limit above is tested before this conversion.
    at(10.5, y, SheetNumber(d.levelsLength * 0.01, digits) + T(txt::M));
  }
  y += lh;
  if (o.flFotoprint) {
    at(1.5, y, u'*' + T(txt::Photoprint) + CaptionColon(texts.slot()) + u' ');
    at(4.5, y, SheetNumber(d.sfoto, digits) + T(txt::M2));
    at(6.5, y, u'*' + T(txt::TechnologyApply));
    at(10.5, y, SheetNumber(d.lapply, digits) + T(txt::M));
  }
  // The 2 cm left free here hold the view caption, which DrawSingle writes at top - 2.
  return y + lh + 2.0;
}

namespace {

struct Vertex {
  int contour = -1, index = -1;
};

// The vertex of a running label number.
Vertex VertexOf(const Rows& x, int number) {
  // Numbers start at 0 and run on through the contours. With contours of 4 and 3 vertices, number
  // 5 becomes index 1 of contour 1; number 7 is past the end and returns contour -1.
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (number < int(x[k].size())) return {int(k), number};
    number -= int(x[k].size());
  }
  return {};
}

// Where a length's caption of `size` asked for at `wanted` (its anchor at
// `anchor`) stands on the sheet: there when no label placed before lies
// under it, else beside the anchor; nothing when no place near it is free.
// The line search of the sheet keeps the captions off the drawn lines but
// lets a length lie on a vertex letter or on another length; `labels` holds
// every caption the sheet wrote.
geo::PlacedLabel PlaceLength(geo::LabelPlacer& labels, QPoint wanted, QSize size, QPoint anchor) {
  return labels.Place(wanted, size, QRect(anchor, QSize(1, 1)), geo::WhenCrowded::LeftOut);
}

// A side length's caption near its anchor (ax, ay): placed in free space
// when asked, framed to hide what lies beneath, with a dot on the anchor;
// false when no free place was found and nothing was painted.
bool DrawAnchoredLabel(Canvas& c, LabelPlaces& places, geo::LabelPlacer& labels, int ax, int ay, int r,
                       const QString& text, bool check) {
  // The dot on the anchor keeps a radius of at least 2 pixels at low resolutions.
  if (r < 2) r = 2;
  int x = ax, y = ay;
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  // This search works against the recorded lines and may shift x and y; the placer then tests the
  // shifted place against the captions already written.
  if (check && !places.FindFreePointLabelPlace(x, y, w, h)) return false;
  const geo::PlacedLabel place = PlaceLength(labels, QPoint(x, y), QSize(w, h), QPoint(ax, ay));
  if (!place.shown) return false;
  x = place.box.x();
  y = place.box.y();
  geo::DrawLeader(c, place);
  c.Rectangle(x, y, x + w, y + h);
  // The filled rectangle has already hidden what lies beneath, so the text goes on without a
  // background. The brush turns solid again for the dot and for the next caption's rectangle.
  c.Brush.Style = BrushStyle::Clear;
  c.TextOut(x, y, text);
  c.Brush.Style = BrushStyle::Solid;
  c.Ellipse(ax - r, ay - r, ax + r, ay + r);
  return true;
}

// The line figures of the shapes tab with their lengths, the level
// transitions as hatched bands and the old walls of wall shifts dashed, all at
// ceiling size (no shrink) over the single-part drawing.
void DrawLineFiguresAndBands(Canvas& c, const SheetGeometry& g, const SheetData& d, const DrawingFit& f) {
  // The mirror axis is handed on separately because the figures are placed from the unmirrored
  // outline.
  const std::optional<double> mirror = d.options.mirrored ? std::optional<double>(f.width) : std::nullopt;
  // The figures were placed on the drawing: turn them so that the first side
  // of the outline runs as the layout has it.
  if (!d.lineFigures.empty() && !d.cutX.empty() && !d.cutY.empty() && !d.cutX[0].empty() && !d.cutY[0].empty()) {
    c.Font.Size = 8;
    DrawLineFigures(c, g, d, d.cutX[0][0] * f.kx, d.cutY[0][0] * f.ky, FirstSideAngle(d.cutX[0], d.cutY[0]), int(f.x0),
                    int(f.y0), f.scale, mirror);
  }
  c.Pen.Color = QColor(vcl::Black);
  DrawBandsAndDashLines(c, g, d, f.x0, f.y0, f.scale, mirror);
  c.Brush.Style = BrushStyle::Solid;
}

// Paints a one-piece ceiling below top. It leaves the canvas with a white solid brush, plain style
// and black font for whatever is drawn next.
void DrawSingle(Canvas& c, const SheetGeometry& g, const SheetData& d, const TextTable& texts, double top,
                DrawingFit& f) {
  const SheetOptions& o = d.options;
  const int digits = o.decimalDigits;
  // Copies: the mirrored view mirrors these only.
  Rows cx = d.cutX, cy = d.cutY;
  std::vector<SeamPoint> seams = d.seams;
  if (o.mirrored) {
    // pixel() applies the shrink factor later, so the axis has to be the unshrunk width. With a
    // width of 368 and kx 0.92 the axis is 400: x = 100 becomes 300 and is drawn at 276, which is
    // 368 - 92.
    const double axis = f.width / f.kx;
    for (auto& contour : cx)
      for (double& v : contour) v = axis - v;
    for (SeamPoint& p : seams) p.x = axis - p.x;
  }
  const double xL = 2.0;
  c.TextOut(g.MapX(xL + 5.0), g.MapY(top - 2.0), texts.text(o.mirrored ? txt::ViewFaceSide : txt::ViewBackSide));

  auto pixel = [&](double x, double y) { return QPoint(f.PixelX(x), f.PixelY(y)); };
  // The fills come first, since a polygon painted later would cover lines and letters. Contour 0
  // takes the ceiling colour, and the holes are then painted white over it.
  if (o.colorView) {
    for (std::size_t k = 0; k < cx.size(); ++k) {
      // Contours of uneven length are cut to the shorter list, but cy must hold an entry for each
      // contour of cx.
      const std::size_t n = std::min(cx[k].size(), cy[k].size());
      if (n < 3) continue;
      c.Brush.Color = QColor(vcl::White);
      if (k == 0 && d.colourRgb > 0) c.Brush.Color = ColorFromTColor(d.colourRgb);
      QList<QPoint> points;
      for (std::size_t i = 0; i < n; ++i) points << pixel(cx[k][i], cy[k][i]);
      c.Polygon(points);
      c.Brush.Color = QColor(vcl::White);
    }
  }

  if (o.flFotoprint) {
    // The art prints in the strip frame, gathered on a bitmap and cut to the outline.
    vls::drawing::PaintView view;
    view.cutView = true;
    view.viaBitmap = true;
    view.stretchX = f.kx;
    view.stretchY = f.ky;
    view.scale = f.scale;
    view.extentWidth = f.width;
    view.extentHeight = f.height;
    view.originX = f.x0;
    // The view counts from the upper left corner, whereas f.y0 is the lower edge, hence the height
    // taken off.
    view.originY = f.y0 - int(f.scale * f.height);
    vls::images::ArtPrintSettings options;
    // PaintPictures gets the unmirrored contours with this flag, not the mirrored copies, or the
    // art would be turned twice.
    options.mirrored = o.mirrored;
    const vls::images::ArtPrintResult painted =
        vls::images::PaintPictures(c, view, d.drawingText, d.cutX, d.cutY, options);
    if (d.paintedArea) d.paintedArea->KeepPaintedArea(d.orderId, painted.photoPaintArea);
  }

  LabelPlaces places;
  geo::LabelPlacer labels;
  // Lengths that find no room are listed from the drawing's top downwards, and noteY is the next
  // free line.
  double noteY = top;
  c.Pen.Width = ParameterPen(g, d.par.line[1], 1);
  for (int seam = 0; seam < d.seamCount; ++seam) {
    std::vector<SeamPoint> points;
    for (const SeamPoint& p : seams)
      if (p.seam == seam) points.push_back(p);
    if (points.empty()) continue;
    // A seam runs vertically, so the x of one of its points serves for all its pieces.
    const int x = int(f.x0 + f.scale * points.back().x * f.kx);
    auto yOf = [&](double shrunk) { return int(f.y0 - f.scale * shrunk); };
    if (points.size() >= 4) {
      // Sorted from the top, the points pair up into pieces inside the film. Heights 500, 300, 200
      // and 0 give pieces from 300 to 500 and from 0 to 200, leaving the gap between 200 and 300
      // undrawn.
      std::stable_sort(points.begin(), points.end(), [](const SeamPoint& a, const SeamPoint& b) { return a.y > b.y; });
      for (std::size_t j = 0; j + 1 < points.size(); j += 2)
        DashedPiece(c, x, yOf(points[j + 1].y * f.ky), yOf(points[j].y * f.ky), g.PixelsPerCmY, places);
    } else {
      // With fewer than four points there is a single piece, from the lowest to the highest.
      auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                          [](const SeamPoint& a, const SeamPoint& b) { return a.y < b.y; });
      DashedPiece(c, x, yOf(lo->y * f.ky), yOf(hi->y * f.ky), g.PixelsPerCmY, places);
    }
  }

  // Contours.
  c.Pen.Color = QColor(vcl::Black);
  const int fontLabels = int(d.par.fstyle[0] * g.Scale);
  c.Font.Size = fontLabels;
  for (std::size_t k = 0; k < cx.size(); ++k) {
    const int m = int(std::min(cx[k].size(), cy[k].size()));
    // An empty contour has no first point to move to, and i % m below would divide by zero.
    if (m == 0) continue;
    if (k > 0) {
      c.Pen.Width = ParameterPen(g, d.par.line[0], 2);
      c.Font.Size = fontLabels;
      c.Pen.Color = QColor(vcl::Black);
    }
    for (int i = 0; i < m; ++i) {
      const QPoint p = pixel(cx[k][i], cy[k][i]);
      c.Ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
    }
    // Set after the dots, so the vertices of contour 0 are dotted with the thinner seam pen
    // setting.
    if (k == 0) c.Pen.Width = ParameterPen(g, d.par.line[0], 2);
    c.MoveTo(pixel(cx[k][0], cy[k][0]).x(), pixel(cx[k][0], cy[k][0]).y());
    // Running to m with i % m draws the closing side back to the first vertex.
    for (int i = 1; i <= m; ++i) {
      const QPoint a = pixel(cx[k][i - 1], cy[k][i - 1]), b = pixel(cx[k][i % m], cy[k][i % m]);
      c.LineTo(b.x(), b.y());
      // The sides of all contours must be recorded before the first letter is placed, or letters
      // of early contours could land on lines drawn later.
      places.AddSegmentRegion(a.x(), a.y(), b.x(), b.y());
    }
  }

  // Vertex labels, then the seam points' labels continuing the count.
  c.Font.Size = fontLabels;
  // Letters are written without a background so that they do not blot out the lines near them.
  c.Brush.Style = BrushStyle::Clear;
  // The count runs through all contours and on into the seam points: with 4 and 3 vertices the
  // first seam point is number 7. VertexOf and the notes rely on the same numbering.
  int number = 0;
  auto placeLabel = [&](QPoint p, double angle) {
    const QString text = d.PointLabel(number++);
    int x = p.x(), y = p.y();
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    places.FindFreeLabelPlace(x, y, w, h, angle);
    places.AddPointLabelRegion(x, y, x, y + h, x + w, y + h, x + w, y);
    // The box goes into both registers: the region above steers later line searches, this one
    // keeps the lengths off the letter.
    labels.Take(QRect(x, y, w, h));
    c.TextOut(x, y, text);
  };
  for (std::size_t k = 0; k < cx.size(); ++k) {
    const int m = int(std::min(cx[k].size(), cy[k].size()));
    for (int i = 0; i < m; ++i) {
      const int p = i == 0 ? m - 1 : i - 1;
      // The direction towards the previous vertex is passed to the search; coinciding points have
      // none and use 0.
      const double dx = cx[k][p] - cx[k][i], dy = cy[k][p] - cy[k][i];
      placeLabel(pixel(cx[k][i], cy[k][i]), dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx));
    }
  }
  c.Font.Bold = true;
  for (const SeamPoint& s : seams) placeLabel(pixel(s.x, s.y), 0.0);
  c.Font.Bold = false;
  c.Brush.Style = BrushStyle::Solid;

  // Side lengths from the drawing as built; a length that finds no place is
  // written in the note column at the right.
  const int fontLengths = int(d.par.fstyle[1] * g.Scale);
  c.Font.Size = fontLengths;
  c.Font.Color = QColor(vcl::Black);
  c.Pen.Color = QColor(128, 128, 128);
  c.Pen.Width = RulePen(g, 0.02, 1);
  // A length that finds no place on the drawing goes into the note column
  // at the right, which follows the sheet's origin like every other place.
  const auto writeNote = [&](const QString& note) {
    // The size stays changed on return, so callers set their own font again.
    c.Font.Size = int(d.par.fstyle[2] * g.Scale);
    c.TextOut(g.MapX(18.5), g.MapY(noteY), note);
    noteY += LineHeightCm(c, g);
  };
  // The label number of the current contour's first vertex.
  int offset = 0;
  for (std::size_t k = 0; k < cx.size(); ++k) {
    const int m = int(std::min(cx[k].size(), cy[k].size()));
    // A hole given point by point is a curve: its chords get no lengths.
    for (int i = 0; i < m && !(k < d.pointListRows.size() && d.pointListRows[k]); ++i) {
      const int j = i + 1 < m ? i + 1 : 0;
      double length = 0;
      // The caption stands on the shrunk cut, but its number comes from the built contour. The
      // larger of i and j is tested, which covers both indexes.
      if (k < d.contourX.size() && std::size_t(std::max(i, j)) < d.contourX[k].size() && k < d.contourY.size() &&
          std::size_t(std::max(i, j)) < d.contourY[k].size())
        length = std::hypot(d.contourX[k][i] - d.contourX[k][j], d.contourY[k][i] - d.contourY[k][j]);
      const QString text = SheetNumber(length, digits);
      const int ax = int(f.x0 + (cx[k][i] + cx[k][j]) * 0.5 * f.kx * f.scale);
      const int ay = int(f.y0 - (cy[k][i] + cy[k][j]) * 0.5 * f.ky * f.scale);
      if (!DrawAnchoredLabel(c, places, labels, ax, ay, int(0.05 * g.PixelsPerCmX), text, o.checkMeasures == 1)) {
        // The closing side is named from the first vertex: with offset 4 and m = 3 the note joins
        // the labels 4 and 6.
        const QString note = j == 0 ? d.PointLabel(offset) + d.PointLabel(offset + m - 1) + u'=' + text
                                    : d.PointLabel(offset + i) + d.PointLabel(offset + j) + u'=' + text;
        writeNote(note);
        c.Font.Size = fontLengths;
      }
    }
    // Curve holes count too, because their vertices were given letters although their chords get
    // no lengths.
    offset += m;
  }

  // Ticked diagonals, their lengths from the drawing as built (unshrunk, as
  // the sides).
  c.Pen.Width = ParameterPen(g, d.par.line[1], 1);
  c.Pen.Style = PenStyle::Solid;
  // Looks a vertex up in the built contours; false when they have no such point, so that the
  // caller can measure on the cut instead.
  auto builtPoint = [&](Vertex v, double& x, double& y) {
    x = y = 0;
    if (v.contour < 0 || std::size_t(v.contour) >= d.contourX.size() ||
        std::size_t(v.index) >= d.contourX[std::size_t(v.contour)].size() ||
        std::size_t(v.contour) >= d.contourY.size() ||
        std::size_t(v.index) >= d.contourY[std::size_t(v.contour)].size())
      return false;
    x = d.contourX[std::size_t(v.contour)][std::size_t(v.index)];
    y = d.contourY[std::size_t(v.contour)][std::size_t(v.index)];
    return true;
  };
  // Draws one diagonal between two label numbers with its length at the middle. An end beyond the
  // last vertex draws nothing.
  auto line = [&](int from, int to) {
    const Vertex a = VertexOf(cx, from), b = VertexOf(cx, to);
    if (b.contour < 0) return;
    QPointF pa(0, 0);
    if (a.contour >= 0) pa = QPointF(cx[a.contour][a.index], cy[a.contour][a.index]);
    const QPointF pb(cx[b.contour][b.index], cy[b.contour][b.index]);
    double bx1, by1, bx2, by2;
    // The second point may stay unset when the first lookup fails, so the built coordinates are
    // read only when known is true.
    const bool known = builtPoint(a, bx1, by1) && builtPoint(b, bx2, by2);
    // Without built points the distance is taken on the cut, with the shrink factors applied.
    const double length =
        known ? std::hypot(bx1 - bx2, by1 - by2) : std::hypot((pa.x() - pb.x()) * f.kx, (pa.y() - pb.y()) * f.ky);
    const QString text = SheetNumber(length, digits);
    const QPoint p1 = pixel(pa.x(), pa.y()), p2 = pixel(pb.x(), pb.y());
    c.MoveTo(p1.x(), p1.y());
    c.LineTo(p2.x(), p2.y());
    // Recorded at once, so that this caption and those of later diagonals can avoid the line.
    places.AddSegmentRegion(p1.x(), p1.y(), p2.x(), p2.y());
    const double mx = f.x0 + (pa.x() + pb.x()) * f.kx * f.scale * 0.5;
    const double my = f.y0 - (pa.y() + pb.y()) * f.ky * f.scale * 0.5;
    int x = int(mx), y = int(my);
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    const int m = int(cx[b.contour].size());
    const int prev = b.index == 0 ? m - 1 : b.index - 1;
    const double dx = cx[b.contour][prev] - pb.x(), dy = cy[b.contour][prev] - pb.y();
    places.FindFreeLabelPlace(x, y, w, h, dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx));
    const geo::PlacedLabel place = PlaceLength(labels, QPoint(x, y), QSize(w, h), QPoint(int(mx), int(my)));
    if (place.shown) {
      x = place.box.x();
      y = place.box.y();
      geo::DrawLeader(c, place);
      c.Rectangle(x, y, x + w, y + h);
      places.AddLabelRegion(x, y, x, y + h, x + w, y + h, x + w, y);
      c.Brush.Style = BrushStyle::Clear;
      c.TextOut(x, y, text);
      c.Brush.Style = BrushStyle::Solid;
    } else {
      // writeNote changes the font size; the saved font brings back the one used for lengths.
      const CanvasFont font = c.Font;
      writeNote(d.PointLabel(from) + d.PointLabel(to) + u'=' + text);
      c.Font = font;
    }
    const double r = 0.05 * g.Scale;
    c.Ellipse(int(mx - r * g.PixelsPerCmX), int(my - r * g.PixelsPerCmY), int(mx + r * g.PixelsPerCmX),
              int(my + r * g.PixelsPerCmY));
  };
  int total = 0;
  for (const auto& contour : cx) total += int(contour.size());
  for (const auto& [a, b] : d.diagonals) {
    // A second number of -1 stands for all diagonals of vertex a: with 4 vertices and a = 1 it
    // draws 1-0, 1-2 and 1-3.
    if (b != -1) {
      line(a, b);
    } else {
      for (int v = 0; v < total; ++v)
        if (v != a) line(a, v);
    }
  }

  // Signature.
  c.Pen.Width = 1;
  c.Pen.Color = QColor(vcl::Black);
  c.Font.Size = int(d.par.fstyle[2] * g.Scale);
  c.Pen.Width = RulePen(g, 0.02, 1);
  SetStyle(c, true, true);
  const QString signature = texts.text(txt::ClientsSignature);
  c.TextOut(g.MapX(xL + 8.0), g.MapY(28.5), signature);
  const int w = c.TextWidth(signature);
  const int ly = g.MapY(28.5 + LineHeightCm(c, g));
  // The rule starts 0.2 cm after the signature text and is 3.8 cm long, whatever the width of the
  // translated caption.
  c.MoveTo(g.MapX(xL + 8.2) + w, ly);
  c.LineTo(g.MapX(xL + 12.0) + w, ly);

  DrawLineFiguresAndBands(c, g, d, f);

  c.Brush.Style = BrushStyle::Solid;
  c.Brush.Color = QColor(vcl::White);
  SetStyle(c, false, false);
  c.Font.Size = 30;
  // The warning is light grey on colour sheets, so the drawing under it stays readable; on
  // black-and-white drafts it keeps the black set before.
  if (o.bwDraft == 0) c.Font.Color = QColor(200, 200, 200);
  // The warning appears only when the deviation exceeds the allowed maximum; an equal value prints
  // nothing.
  if (d.deltaform > o.pogrMax)
    c.TextOut(g.MapX(xL + 1.0), g.MapY(top + 15.0),
              texts.text(txt::ConstructionError) + u' ' + SheetNumber(d.deltaform, digits) + QStringLiteral(" %"));
  c.Font.Color = QColor(vcl::Black);
}

}  // namespace

void DrawDrawingSheet(SheetPage& page, const SheetData& d, const TextTable& texts) {
  // Without a canvas or a built drawing the page stays untouched, header included.
  if (!page.canvas || !d.drawingBuilt) return;
  Canvas& c = *page.canvas;
  const SheetGeometry& g = page.geometry;
  double y = DrawHeader(c, g, d, texts);
  c.Font.Size = int(d.par.fstyle[2] * g.Scale);
  y = DrawDealer(c, g, d, y);
  const double top = DrawOrderPanel(c, g, d, texts, y);
  static const std::vector<double> none;
  // Contour 0 alone sets the scale. A missing contour is passed as an empty list, for which
  // FitDrawing keeps a scale of 1.
  DrawingFit fit =
      FitDrawing(g, top, d.cutX.empty() ? none : d.cutX[0], d.cutY.empty() ? none : d.cutY[0], d.kusad, d.kusady);
  // A multi-part order has its own painter, which gets the same top and fit as the single outline.
  if (d.spayk) {
    DrawPartsDrawing(c, g, d, texts, top, fit);
    return;
  }
  DrawSingle(c, g, d, texts, top, fit);
}

}  // namespace vls::print
