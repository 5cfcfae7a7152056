#pragma once
// The printable sheets of an order and the painters that draw them. A painter
// is registered per sheet kind by the subsystem that draws it; a sheet without
// a painter is not offered (its page is disabled and no command prints it
// blank). Every painter draws on the canvas it is given through the geometry
// it is given, on the screen page, a sheet image or the printer alike.

#include "print/sheetgeometry.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace vls {
class Canvas;
}

namespace vls::print {

enum class SheetKind { Fax, Picture, WorkingDrawing, Panels, Coordinates, Warranty, Mounting };

// How each sheet is filed and printed.
struct SheetInfo {
  SheetKind kind;
  int idPar;                // its row of the print parameters
  const char* page;         // the print tab's page
  const char* fileStem;     // sheet image: id_zakaz + stem (+ page number) + ".png"
  const char* titleSuffix;  // job title: id_zakaz + suffix (+ page number)
  const char* directTitle;  // direct printing: prefix + id_zakaz
  int copiesSetting;        // n_page1 .. n_page5; 0: one copy
};

const SheetInfo& InfoOf(SheetKind kind);
// The sheet of a print parameters row (1 .. 5, 9, 10); nothing for others.
std::optional<SheetKind> SheetOfParRow(int idPar);
// The sheet of a print tab page by its objectName.
std::optional<SheetKind> SheetOfPage(const QString& pageName);
inline constexpr SheetKind AllSheets[] = {SheetKind::Fax,     SheetKind::Picture,     SheetKind::WorkingDrawing,
                                          SheetKind::Panels,  SheetKind::Coordinates, SheetKind::Warranty,
                                          SheetKind::Mounting};

// What a painter receives.
struct SheetPage {
  Canvas* canvas = nullptr;
  SheetGeometry geometry;
  bool printing = false;  // a print command runs: the sheet may continue on further pages
  qint64 orderId = 0;
  QString orderNumber;      // the displayed order number
  int coordinatesPage = 1;  // the page of the coordinates sheet to paint
  // Printing only: ends the page and starts a fresh one (the next sheet image
  // or printer page); false when no further page can be made.
  std::function<bool()> NextPage;
};

using SheetPainter = std::function<void(SheetPage& page)>;

class SheetPainterRegistry {
 public:
  void Register(SheetKind kind, SheetPainter painter) { m_painters[kind] = std::move(painter); }
  void Unregister(SheetKind kind) { m_painters.erase(kind); }
  bool Has(SheetKind kind) const { return m_painters.count(kind) > 0; }
  const SheetPainter* Find(SheetKind kind) const {
    auto it = m_painters.find(kind);
    return it == m_painters.end() ? nullptr : &it->second;
  }

 private:
  std::map<SheetKind, SheetPainter> m_painters;
};

}  // namespace vls::print
