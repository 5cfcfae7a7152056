#pragma once
// The block of the firm that issues a sheet: its logo and three lines
// (company, street, phone and e-mail). The firm is the dealer (the own client
// row, id_server 1) unless the order's client has a logo of its own; a second
// block of the dealer-details row may follow on the left.

#include "print/sheetgeometry.h"

#include <QImage>
#include <QString>

namespace vls {
class Canvas;
}

namespace vls::print {

struct SheetData;
struct ClientRow;

struct DealerBlockLayout {
  bool right = true;  // the lines end at rightX; else they start at textLeftX
  double textLeftX = 2.0;
  double logoLeftX = 2.0;  // the left logo; the wide logo on the right starts 14 cm after it
  double rightX = 20.0;
  double textTop = 3.1;
  int fontSize = 8;  // points
  double logoTop = 1.0;
  // The drawing sheet's logo-only header on the right: no lines, and (with
  // largeLogo) the logo stretched to maxLogoWidth cm on its longer side.
  bool noLines = false;
  bool largeLogo = false;
  double maxLogoWidth = 4.0;
};

// Whether a telephone or e-mail text counts as given: it sorts after a single
// blank (its first character is above the blank, or it is a blank followed by
// more).
bool ContactPresent(const QString& text);
// "telmob, Email: email", "Email: email" or telmob alone.
QString ContactLine(const QString& telmob, const QString& email);

struct CmRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};
// Where a logo of w x h pixels stands in the layout's 4 x 2 cm box.
CmRect LogoPlace(const DealerBlockLayout& layout, int w, int h);
// The drawing sheet's large logo, right-aligned at 20 cm from 1 cm down.
CmRect LargeLogoPlace(double longerSide, int w, int h);

// The picture the block shows when the order's client has none: the
// dealer's logo, grey on black-and-white sheets, replaced by the own row's
// logo when it has one.
QImage PrepareDealerLogo(const SheetData& data);

// Draws the block; `logo` is the working picture (replaced by the client's
// logo when the client has one). Returns the y below the last line, or
// textTop when no row is shown.
double DrawDealerBlock(Canvas& canvas, const SheetGeometry& g, const DealerBlockLayout& layout, const SheetData& data,
                       QImage& logo);
// The dealer-details block on the left, when that row has a logo.
void DrawDealerDetailsBlock(Canvas& canvas, const SheetGeometry& g, const DealerBlockLayout& layout,
                            const SheetData& data);

// The grey picture of black-and-white sheets.
QImage GreyLogo(const QImage& image);
// Draws an image stretched into a rectangle of sheet centimetres.
void DrawImageCm(Canvas& canvas, const SheetGeometry& g, const CmRect& r, const QImage& image);
// The font style of a sheet text (underline and strike-out stay).
void SetStyle(Canvas& canvas, bool bold, bool italic);
// A pen of `fraction` cm across (truncated), at least `floor` pixels.
int RulePen(const SheetGeometry& g, double fraction, int floor);
// Text height of "Ар" in the canvas font, in cm down the sheet.
double LineHeightCm(Canvas& canvas, const SheetGeometry& g);

}  // namespace vls::print
