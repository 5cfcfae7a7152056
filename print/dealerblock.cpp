/*
 * Draws the logo and text lines of the issuing firm, with positions kept in centimetres and turned
 * into pixels by SheetGeometry. PrepareDealerLogo picks the starting picture, which the caller
 * hands to DrawDealerBlock as a working image; that method may replace it by the client's logo and
 * greys it for black-and-white drafts before placing it. The y it returns lets the sheet go on
 * below the text. DrawDealerDetailsBlock works separately, from the row and logo already held in
 * the sheet data.
 */
#include "print/dealerblock.h"

#include "platform/canvas.h"
#include "print/sheetdata.h"

namespace vls::print {

// Empty text and a single blank are absent; "-" or two blanks count as given.
bool ContactPresent(const QString& text) { return QString::compare(text, QStringLiteral(" ")) > 0; }

QString ContactLine(const QString& telmob, const QString& email) {
  if (!ContactPresent(email)) return telmob;
  return ContactPresent(telmob) ? telmob + QStringLiteral(", Email: ") + email : QStringLiteral("Email: ") + email;
}

// A 100 x 100 logo becomes 2 x 2 cm. A 400 x 100 logo on the left becomes 4 x 1 cm, centred from
// logoTop + 0.5 to logoTop + 1.5; on the right a wide logo keeps to logoTop instead. h must not be
// 0, which the callers check first.
CmRect LogoPlace(const DealerBlockLayout& l, int w, int h) {
  const double r = double(w) / double(h);
  if (!l.right) {
    if (r < 2) return {l.logoLeftX, l.logoTop, l.logoLeftX + 2 * r, l.logoTop + 2};
    return {l.logoLeftX, l.logoTop + 1 - 2 / r, l.logoLeftX + 4, l.logoTop + 1 + 2 / r};
  }
  if (r < 2) return {l.rightX - 2 * r, l.logoTop, l.rightX, l.logoTop + 2};
  return {l.logoLeftX + 14, l.logoTop, l.logoLeftX + 18, l.logoTop + 4 / r};
}

// With a side of 4, a 200 x 100 logo takes 4 x 2 cm and a square one 4 x 4 cm.
CmRect LargeLogoPlace(double side, int w, int h) {
  if (w > h) return {20.0 - side, 1.0, 20.0, 1.0 + side * h / w};
  return {20.0 - side * w / h, 1.0, 20.0, 1.0 + side};
}

QImage GreyLogo(const QImage& image) {
  return image.isNull() ? image : image.convertToFormat(QImage::Format_Grayscale8);
}

void DrawImageCm(Canvas& canvas, const SheetGeometry& g, const CmRect& r, const QImage& image) {
  canvas.StretchDraw(g.MapX(r.left), g.MapY(r.top), g.MapX(r.right), g.MapY(r.bottom), image);
}

void SetStyle(Canvas& canvas, bool bold, bool italic) {
  canvas.Font.Bold = bold;
  canvas.Font.Italic = italic;
}

// 0.04 cm at 60 pixels per cm gives 2.4, so 2 pixels; at 20 it truncates to 0 and floor takes its
// place.
int RulePen(const SheetGeometry& g, double fraction, int floor) {
  const int w = int(g.PixelsPerCmY * fraction);
  return w >= 1 ? w : floor;
}

double LineHeightCm(Canvas& canvas, const SheetGeometry& g) {
  return canvas.TextHeight(QStringLiteral("Ар")) / g.PixelsPerCmY;
}

QImage PrepareDealerLogo(const SheetData& data) {
  QImage logo = data.options.bwDraft == 1 ? GreyLogo(data.baseLogo) : data.baseLogo;
  // A load that yields no picture keeps the base logo. The own row's logo is not greyed here;
  // DrawDealerBlock does that at its end.
  if (const ClientRow* own = data.FindClient(1); own && RowHasLogo(own->datalogo) && data.loadLogo) {
    const QImage loaded = data.loadLogo(own->datalogo);
    if (!loaded.isNull() && loaded.width() > 0 && loaded.height() > 0) logo = loaded;
  }
  return logo;
}

namespace {

double DrawLines(Canvas& canvas, const SheetGeometry& g, const DealerBlockLayout& l, const ClientRow& row) {
  canvas.Font.Size = int(l.fontSize * g.Scale);
  const double lh = LineHeightCm(canvas, g);
  double y = l.textTop;
  for (const QString& line : {row.company, row.ulica, ContactLine(row.telmob, row.email)}) {
    const int x = l.right ? g.MapX(l.rightX) - canvas.TextWidth(line) : g.MapX(l.textLeftX);
    canvas.TextOut(x, g.MapY(y), line);
    y += lh;
  }
  return y;
}

}  // namespace

double DrawDealerBlock(Canvas& canvas, const SheetGeometry& g, const DealerBlockLayout& l, const SheetData& data,
                       QImage& logo) {
  double y = l.textTop;
  const ClientRow* client = data.FindClient(data.clientId);
  if (client && RowHasLogo(client->datalogo) && data.loadLogo) {
    const QImage loaded = data.loadLogo(client->datalogo);
    if (!loaded.isNull() && loaded.width() > 0 && loaded.height() > 0) logo = loaded;
  }
  const bool large = l.right && l.largeLogo;
  if (!(l.right && l.noLines)) {
    // A client without a logo, or no client found: the dealer's own row.
    const ClientRow* shown = client && RowHasLogo(client->datalogo) ? client : data.FindClient(1);
    if (shown) y = DrawLines(canvas, g, l, *shown);
  }
  // Greying follows the replacement, so that a client's logo loaded in colour is covered too.
  if (data.options.bwDraft == 1) logo = GreyLogo(logo);
  if (logo.width() > 0 && logo.height() > 0) {
    const CmRect place =
        large ? LargeLogoPlace(l.maxLogoWidth, logo.width(), logo.height()) : LogoPlace(l, logo.width(), logo.height());
    DrawImageCm(canvas, g, place, logo);
  }
  return y;
}

void DrawDealerDetailsBlock(Canvas& canvas, const SheetGeometry& g, const DealerBlockLayout& layout,
                            const SheetData& data) {
  if (!data.details || !DetailsHaveLogo(data.details->datalogo)) return;
  DealerBlockLayout l = layout;
  l.right = false;
  const QImage logo = data.options.bwDraft == 1 ? GreyLogo(data.detailsLogo) : data.detailsLogo;
  if (logo.width() > 0 && logo.height() > 0) DrawImageCm(canvas, g, LogoPlace(l, logo.width(), logo.height()), logo);
  const ClientRow& row = *data.details;
  canvas.Font.Size = int(l.fontSize * g.Scale);
  const double lh = LineHeightCm(canvas, g);
  double y = l.textTop;
  canvas.TextOut(g.MapX(l.textLeftX), g.MapY(y), row.company);
  y += lh;
  if (canvas.TextWidth(row.ulica) > 0) canvas.TextOut(g.MapX(l.textLeftX), g.MapY(y), row.ulica);
  // An empty street still uses up its line, which keeps the contact text on the third one.
  y += lh;
  const QString contact = ContactPresent(row.email) ? row.telmob + QStringLiteral(", Email: ") + row.email : row.telmob;
  canvas.TextOut(g.MapX(l.textLeftX), g.MapY(y), contact);
}

}  // namespace vls::print
