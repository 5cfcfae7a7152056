#pragma once
// The order the sheet tests print on: K-17 of the client Nord (client 5),
// with a built drawing, film shrinking 7 % across, its captions in DejaVu
// Sans and its lines of the usual widths. Each test adds its room.

#include "print/sheetdata.h"

#include <QString>

namespace vls::print {

inline SheetData NordOrderSheet() {
  SheetData d;
  d.drawingBuilt = true;
  d.number = QStringLiteral("K-17");
  d.nick = QStringLiteral("Nord");
  d.client = QStringLiteral("Nord");
  d.clientId = 5;
  d.kusad = 0.07;
  d.par.namefont = QStringLiteral("DejaVu Sans");
  d.par.line = {0.5, 0.3, 0};
  return d;
}

}  // namespace vls::print
