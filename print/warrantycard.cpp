/*
 * Paints the order's warranty card from top to bottom in page centimetres: title, logo, order
 * line, texture line, then the wrapped terms. The running height y carries the position from block
 * to block, and only the terms loop can move on to a further page, through the sheet's NextPage
 * callback.
 */
#include "print/warrantycard.h"

#include "platform/canvas.h"
#include "platform/daytext.h"
#include "print/dealerblock.h"
#include "print/memolines.h"
#include "print/mountingsheet.h"
#include "print/sheetpainters.h"
#include "texts/texttable.h"

#include <stdexcept>

namespace vls::print {

namespace {

constexpr vls::TextId TextGuarantee{945}, TextIssuedFor{946}, TextOfTexture{947}, TextOfColour{948};

}  // namespace

int DrawWarrantySheet(SheetPage& page, const WarrantyInput& in, const TextTable& texts) {
  const SheetData& d = in.data;
  // Without a built drawing or a canvas nothing is painted, and the 0 returned equals that of a
  // card without continuation pages.
  if (!d.drawingBuilt || !page.canvas) return 0;
  Canvas& c = *page.canvas;
  const SheetGeometry& g = page.geometry;
  const auto T = [&texts](vls::TextId n) { return texts.text(n); };
  const auto at = [&](double x, double y, const QString& s) { c.TextOut(g.MapX(x), g.MapY(y), s); };
  const double x = 2.0;
  c.Font.Name = d.par.namefont;
  c.Font.Size = int(24 * g.Scale);
  SetStyle(c, true, true);
  const double lt = LineHeightCm(c, g);
  at(8, 1, T(TextGuarantee));
  double y = 1.0 + lt;
  c.Font.Size = int(10 * g.Scale);
  if (const QImage logo = SheetLogo(d); logo.width() >= 1 && logo.height() >= 1) {
    const QRect box = SheetLogoBox(g, logo.width(), logo.height());
    c.StretchDraw(box.left(), box.top(), box.right(), box.bottom(), logo);
  }
  c.Pen.Width = RulePen(g, 0.04, 1);
  c.Pen.Color = QColor(vcl::Black);
  c.Font.Size = int(ParSize(d.par.fstyle[0]) * g.Scale);
  SetStyle(c, false, false);
  // Measured again once the body font is set, since lt belongs to the title's font.
  const double L = LineHeightCm(c, g);
  y += 4 * L;
  at(x, y, T(TextIssuedFor) + NickedNumber(d) + QStringLiteral("    ") + vls::DayText(in.today));
  y += L;
  at(x, y, T(TextOfTexture) + u' ' + d.texture + QStringLiteral(", ") + T(TextOfColour) + d.colour);
  y += 2 * L;
  int pages = 0;
  for (const QString& line : MemoLines(d.par.datatxt, TermsBoxWidth)) {
    // Only printing breaks pages; otherwise the terms run on downwards. With L = 0.5 a line at y =
    // 27.5 still fits, ending exactly at 28.0, and the next one goes to 2.0 on a new page.
    if (page.printing && y + L > WarrantyPageBottomCm) {
      // A single picture ends with its page.
      if (!page.NextPage) break;
      if (!page.NextPage()) throw std::runtime_error(T(TextNoFurtherPage).toStdString());
      ++pages;
      y = WarrantyContinueTopCm;
    }
    at(x, y, line);
    y += L;
  }
  c.Font.Size = 8;
  return pages;
}

}  // namespace vls::print
