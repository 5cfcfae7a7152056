#pragma once
// The warranty card of an order: the title, the dealer's logo, the line
// naming the order with the day it is issued, the texture line and the
// warranty terms kept in the print parameters (row 9), wrapped as the terms
// box of the print parameters shows them. Terms longer than the page continue
// on a further page when the card is printed or exported.

#include "print/sheetdata.h"

#include <QDate>
#include <QString>

namespace vls {
class TextTable;
}

namespace vls::print {

struct SheetPage;

struct WarrantyInput {
  SheetData data;  // the order, its clients, print parameters row 9, the settings
  QDate today;     // the day of issue, from the program's clock
};

// The terms' lines start this far below the page top on a continuation page,
// and a line that would end below the bottom starts the next page.
inline constexpr double WarrantyPageBottomCm = 28.0;
inline constexpr double WarrantyContinueTopCm = 2.0;

// Paints the card; returns the continuation pages started.
int DrawWarrantySheet(SheetPage& page, const WarrantyInput& input, const TextTable& texts);

}  // namespace vls::print
