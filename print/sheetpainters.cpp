/*
 * Keeps one table of the sheets' filing data and searches it by kind, parameter row or page name.
 */
#include "print/sheetpainters.h"

namespace vls::print {

namespace {

const SheetInfo Sheets[] = {
    {SheetKind::Fax, 1, "TabFaks", "f", "_fax", "Fax", 1},
    {SheetKind::Picture, 2, "TabRis", "", "_Image", "Image", 2},
    {SheetKind::WorkingDrawing, 3, "TabRabRis", "r", "_Draft", "Draft", 3},
    {SheetKind::Panels, 4, "TabSheetCut2", "cut", "_cut", "Cut", 5},
    {SheetKind::Coordinates, 5, "TabKoord2", "c", "_coord_", "Coord", 4},
    {SheetKind::Warranty, 9, "TabGar", "g", "_guarantee", "Gar", 0},
    {SheetKind::Mounting, 10, "TabMont", "m", "_mont", "Mont", 0},
};

}  // namespace

// Returns a reference into the static table, so it stays valid; a kind that is not found yields
// the first row, the fax.
const SheetInfo& InfoOf(SheetKind kind) {
  for (const SheetInfo& s : Sheets)
    if (s.kind == kind) return s;
  return Sheets[0];
}

// Row numbers have a gap: 5 gives the coordinates sheet, 6 gives nothing, 9 the warranty.
std::optional<SheetKind> SheetOfParRow(int idPar) {
  for (const SheetInfo& s : Sheets)
    if (s.idPar == idPar) return s.kind;
  return std::nullopt;
}

// The match is exact and case-sensitive.
std::optional<SheetKind> SheetOfPage(const QString& pageName) {
  for (const SheetInfo& s : Sheets)
    if (pageName == QLatin1StringView(s.page)) return s.kind;
  return std::nullopt;
}

}  // namespace vls::print
