#pragma once
// The mounting sheet: the A4 page (or run of pages) the installers take to
// the site. A title block with the dealer's logo, the order's data and the
// notes for the crew; the ceiling drawing fitted into a square box with its
// grid, vertex labels and axes; every mounting element of the drawing text
// with its symbol and number; the table of the outline's coordinates and the
// list of the elements' lines, which on a printed or exported sheet continues
// on further pages.
//
// Painted through the canvas adapter from a snapshot; nothing of the mounting
// tab or the database is read or changed. The drawing is taken in the plan
// frame of the element model (smallest x and y at 0), so absolute elements
// land where the mounting plan shows them.

#include "mounting/mountelements.h"
#include "print/mountingmap.h"
#include "print/sheetdata.h"
#include "print/sheetgeometry.h"
#include "print/textids.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vls {
class Canvas;
class TextTable;
}  // namespace vls

namespace vls::print {

struct SheetPage;

// Every element kind has its painter on the sheet: it is printed and exported
// like the other sheets.
inline constexpr bool MountingSheetComplete = true;

// The list grows down to this sheet line before it continues on a new page.
inline constexpr double MountingPageBottomCm = 28.0;
inline constexpr double MountingContinueTopCm = 2.0;
// Told when a printer cannot start the page a sheet continues on.
inline constexpr TextId TextNoFurtherPage = txt::PrinterCouldNotStart;

// --- title block

// The logo's box, in device pixels, for a picture of w x h pixels with its top
// left corner at the sheet point (2.4, 0.7): 2 cm high when 2w / h < 4, else
// 4 cm wide.
QRect SheetLogoBox(const SheetGeometry& g, int w, int h);
// The dealer's logo (the own row, id_server 1), grey on black-and-white
// sheets; a null picture when it has none or it cannot be loaded.
QImage SheetLogo(const SheetData& data);
// A font size of the print parameters; the default 10 points when the row is
// missing or gives 0.
int ParSize(int points);

// --- drawing area

// The side of the square drawing box below the title block ending at y0.
double DrawingBoxSide(double y0);

DrawingMap FitDrawing(const SheetGeometry& g, double y0, double widthCm, double heightCm);

// Where a vertex label stands relative to the vertex, by the turn of the
// outline there (prev -> vertex -> next) and the label's size in pixels.
QPoint VertexLabelOffset(QPointF prev, QPointF vertex, QPointF next, int w, int h);

// --- element pass

// What one painting leaves: the element list and the number given to each
// element record (0: none), in the order of the records.
struct MountingResult {
  bool painted = false;
  QStringList elements;
  std::vector<int> numbers;            // per element record of the drawing text (every kind)
  int formCount = 0;                   // element records counted
  int pagesBroken = 0;                 // continuation pages started
  int gridLinesX = 0, gridLinesY = 0;  // grid lines drawn across and down
  double gridStep = 0;
  DrawingMap map;
  double titleBottom = 0;  // y0
};

// The list lines of a light record (kind 20): its caption and, for a group,
// one line per light with its ceiling position.
QStringList LightLines(const vls::mounting::MountElement& element, const std::vector<QPointF>& lights, int number,
                       const std::function<QString(vls::TextId)>& text, const QString& cornerLabel, int digits);

// Paints the sheet; on a printed or exported sheet the element list continues
// through page.NextPage. Without NextPage (a single picture) the list stops at
// the page's end; a page that cannot be started throws std::runtime_error.
MountingResult DrawMountingSheet(SheetPage& page, const MountingSheetInput& input, const TextTable& texts);

}  // namespace vls::print
