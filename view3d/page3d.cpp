/*
 * Lays out the printed sheet of the 3D view from top to bottom: title, logo, two caption lines and
 * the square picture. Places are kept in centimetres and turned into pixels by the sheet geometry;
 * y runs down the page by text heights measured on the canvas, so each font must be set before its
 * height is taken.
 */
#include "view3d/page3d.h"

#include "platform/canvas.h"
#include "platform/daytext.h"

#include <cmath>

namespace vls::view3d {

using vls::print::SheetGeometry;

QRect LogoBox(const SheetGeometry& g, int w, int h) {
  // The null box tells PaintPage3D to leave out the logo, and both divisions below are spared a
  // zero.
  if (w <= 0 || h <= 0) return {};
  const int left = g.MapX(2.4);
  const int top = g.MapY(0.7);
  int right = 0, bottom = 0;
  // Fits the logo into 4 x 2 cm with its proportions kept: 200 x 200 pixels become 2 x 2 cm by
  // height, 300 x 100 become 4 x 1.33 cm by width.
  if (w * 2.0 / h < 4.0) {
    right = int(std::trunc(w * 2.0 * g.PixelsPerCmX / h + 2.4 * g.PixelsPerCmX - g.OriginX));
    bottom = int(std::trunc(0.7 * g.PixelsPerCmY - g.OriginY + 2.0 * g.PixelsPerCmY));
  } else {
    right = int(std::trunc(2.4 * g.PixelsPerCmX - g.OriginX + 4.0 * g.PixelsPerCmX));
    bottom = int(std::trunc(h * 4.0 * g.PixelsPerCmY / w + 0.7 * g.PixelsPerCmY - g.OriginY));
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QString CaptionLine1(const QString& orderNumber, const QDate& today) {
  return QStringLiteral("Натяжной потолок № ") + orderNumber + QStringLiteral("    ") + vls::DayText(today);
}

QString CaptionLine2(const QString& texture, const QString& colour) {
  return QStringLiteral("фактуры - ") + texture + QStringLiteral(", цвета - ") + colour;
}

void PaintPage3D(vls::Canvas& canvas, const SheetGeometry& g, const Page3DInput& page) {
  canvas.Brush.Style = vls::BrushStyle::Clear;
  canvas.Font.Name = page.fontName;
  canvas.Font.Size = 24;
  canvas.Font.Bold = true;
  canvas.Font.Italic = true;
  const double titleHeight = canvas.TextHeight(QStringLiteral("Ар")) / g.PixelsPerCmY;
  canvas.TextOut(g.MapX(8.0), g.MapY(1.0), QStringLiteral("3D Потолок"));
  double y = 1.0 + titleHeight;

  if (const QRect box = LogoBox(g, page.logo.width(), page.logo.height()); !box.isNull())
    canvas.StretchDraw(box.left(), box.top(), box.right(), box.bottom(), page.logo);

  canvas.Font.Size = page.captionPoints;
  canvas.Font.Bold = false;
  canvas.Font.Italic = false;
  const double captionHeight = canvas.TextHeight(QStringLiteral("Ар")) / g.PixelsPerCmY;
  y += 4 * captionHeight;
  canvas.TextOut(g.MapX(2.0), g.MapY(y), CaptionLine1(page.orderNumber, page.today));
  y += captionHeight;
  canvas.TextOut(g.MapX(2.0), g.MapY(y), CaptionLine2(page.texture, page.colour));
  y += 2 * captionHeight;

  // Without a picture the sheet still carries its title, logo and captions.
  if (page.picture.isNull()) return;
  const int left = g.MapX(2.4);
  const int top = g.MapY(y);
  const int right = int(std::trunc(2.4 * g.PixelsPerCmX - g.OriginX + PagePictureSideCm * g.PixelsPerCmX));
  const int bottom = g.MapY(y + PagePictureSideCm);
  canvas.StretchDraw(left, top, right, bottom, page.picture);
}

}  // namespace vls::view3d
