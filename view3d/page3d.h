#pragma once
// The printed page of the 3D view: the title "3D Потолок", the dealer's logo,
// two caption lines about the order and the 3D picture in a square of 16 cm.
// The title and the captions are fixed Russian texts of the page, as the
// other printed sheets' titles are; they do not follow the interface language.

#include "print/sheetgeometry.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QString>

namespace vls {
class Canvas;
}

namespace vls::view3d {

struct Page3DInput {
  QString fontName;       // namefont of the warranty sheet's print parameters
  int captionPoints = 8;  // its fstyle1
  QImage logo;            // the dealer's logo; none: no logo
  QString orderNumber;    // the displayed order number
  QString texture, colour;
  QDate today;
  QImage picture;  // the 3D picture
};

inline constexpr double PagePictureSideCm = 16.0;

// The logo box on the device: 2.0 cm high from (2.4, 0.7), or 4.0 cm wide
// when the picture is at least twice as wide as high, the other side by the
// picture's proportions; an empty rectangle for a picture without size.
QRect LogoBox(const vls::print::SheetGeometry& g, int w, int h);

QString CaptionLine1(const QString& orderNumber, const QDate& today);
QString CaptionLine2(const QString& texture, const QString& colour);

// Paints the page; the geometry holds the target's pixels per cm and offsets.
void PaintPage3D(vls::Canvas& canvas, const vls::print::SheetGeometry& g, const Page3DInput& page);

}  // namespace vls::view3d
