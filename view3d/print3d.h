#pragma once
// Printing the 3D view's page on one sheet of the printer the print
// parameters chose: one printer document per print. While the page is drawn
// the page geometry holds the printer's pixels per centimetre and offsets;
// afterwards, on every path, the screen's again. A print that fails is
// aborted (nothing half-printed is left queued) and its reason returned.

#include "print/printrun.h"
#include "print/sheetgeometry.h"
#include "view3d/page3d.h"

#include <QString>

namespace vls::view3d {

struct Print3DResult {
  bool printed = false;
  QString error;  // empty when printed
  // The file the document could not write (a PDF output): nothing printed.
  QString unwrittenFile;
};

class Page3DPrinter {
 public:
  explicit Page3DPrinter(vls::print::SheetGeometry screen) : Geometry(screen), m_screen(screen) {}

  // The page geometry: the printer's while a page is drawn, else the screen's.
  vls::print::SheetGeometry Geometry;

  // Prints the page on the document; no document means no printer.
  Print3DResult Print(vls::print::DirectDocument* document, const Page3DInput& page);

 private:
  vls::print::SheetGeometry m_screen;
};

}  // namespace vls::view3d
