#include "print/sheetframe.h"

#include "platform/canvas.h"
#include "print/sheetdata.h"
#include "print/sheetlines.h"
#include "print/titleblock.h"
#include "print/textids.h"
#include "texts/texttable.h"

namespace vls::print {

bool FaxBreaks(double height, bool printing) { return printing && height > FaxBreakCm; }

void DrawFaxSheet(SheetPage& page, const SheetData& data, const TextTable& texts) {
  if (!data.drawingBuilt || !page.canvas) return;
  Canvas& c = *page.canvas;
  const SheetGeometry& g = page.geometry;
  double height = DrawSheetTitle(c, g, data, texts);
  // The lines get a page of their own, never painted over the title block;
  // without a further page they follow the title block where it ended.
  if (FaxBreaks(height, page.printing) && page.NextPage && page.NextPage()) {
    c.Font.Bold = true;
    c.Font.Italic = false;
    c.Font.Underline = false;
    c.Font.StrikeOut = false;
    // "Факс Заказ № 12, лист 2": the number and the page apart.
    const QString caption = texts.text(txt::FaxOrderNo) + data.number + QStringLiteral(", ") + texts.text(txt::Sheet2);
    c.TextOut(g.MapX(20.0) - c.TextWidth(caption), g.MapY(1.0), caption);
    height = FaxSecondPageTop;
  }
  DrawSheetLines(c, g, data, texts, height);
}

}  // namespace vls::print
