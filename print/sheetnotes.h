#pragma once
// The line the print tab shows above a sheet that prints less than its name
// promises, saying why and where the rest is: the working drawing and the
// coordinates sheets print white (the drawing and the points are on other
// sheets), the warranty card prints its terms only once they are written in
// the print parameters, and the cutting sheet names the manager only when the
// user who wrote the order is in the users list; a divided ceiling's cutting
// sheet says that it prints each part order's strips on a page of its own.

#include "print/sheetpainters.h"

#include <QString>

namespace vls {
class TextTable;
}

namespace vls::print {

struct SheetData;

// The sheet's note in the interface language; empty when the sheet prints
// what it says. `data` is what the sheet was painted from (read for the
// warranty and the cutting sheets only).
QString SheetNote(SheetKind sheet, const SheetData& data, const vls::TextTable& texts);

}  // namespace vls::print
