#pragma once
// The fax sheet: the title block, then the sheet lines below it. A printed
// title block taller than 18 cm sends the lines to a page of their own that
// opens with the caption "<fax order No.> <number> <sheet 2>".

#include "print/sheetpainters.h"

namespace vls {
class TextTable;
}

namespace vls::print {

struct SheetData;

inline constexpr double FaxBreakCm = 18.0;
inline constexpr double FaxSecondPageTop = 4.0;

// Whether the lines go to a second page after a title block of `height`.
bool FaxBreaks(double height, bool printing);

void DrawFaxSheet(SheetPage& page, const SheetData& data, const TextTable& texts);

}  // namespace vls::print
