#pragma once
// The symbols of the mounting elements on the mounting sheet: one painter per
// element kind, each drawing its symbol into the sheet's drawing, writing its
// number and appending its caption line to the element list. The rectangles,
// positions and side walks come from the element model, so the sheet and the
// mounting plan agree; the pictures are the plan's.
//
// Two drawing routines serve several kinds: a run of hand-made dashes (the
// sides and diagonals of chandeliers, split units and rectangular speakers)
// and the marking of a side with strokes or a sawtooth (loose walls, tiled
// walls, gypsum-fibre sheets). Neither steps by less than one device pixel nor
// walks a line beyond the page, so a hostile size cannot stall the sheet.

#include "mounting/mountelements.h"
#include "geometry/labelplacer.h"
#include "platform/canvas.h"
#include "print/mountingmap.h"
#include "print/sheetgeometry.h"
#include "texts/textid.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vls {
class TextTable;
}  // namespace vls

namespace vls::print {

// A number of the element pass waiting for every mark to be drawn.
struct PendingNumber {
  QPoint at;
  QString text;
  CanvasFont font;
  QRect mark;
};

// Everything the element painters share while the element pass runs.
struct ElementPass {
  Canvas& canvas;
  const SheetGeometry& g;
  const DrawingMap& map;
  const MountingSheetInput& in;
  const TextTable& texts;
  const vls::mounting::Rows& planX;
  const vls::mounting::Rows& planY;
  QStringList& elements;
  int number = 1;
  QString record;  // the text of the record being painted
  // On the sheet the numbers wait in `numbers` and are placed in `places`
  // once every mark is drawn; without them a number is written at once.
  std::vector<PendingNumber>* numbers = nullptr;
  vls::geo::LabelPlacer* places = nullptr;

  QString T(vls::TextId id) const;
  QString Label(int vertex) const;
  bool BlackAndWhite() const;
  // A ceiling point moved `shift` sheet cm right and down, the shift added before truncation.
  QPoint Anchor(QPointF p, double shift = 0.1) const;
  // Solid brush in the element colour: green, or black on black-and-white sheets.
  void ElementBrush() const;
  // An element's number, or a light's, asked for at `at` beside the filled
  // mark `mark` of its element, written on a clear ground in the current
  // font. The brush is the element's again afterwards.
  void Number(QPoint at, const QString& text, const QRect& mark = {}) const;
  // A filled mark from corner a to corner b, or a caption's text cell: no
  // number covers it.
  void Take(QPoint a, QPoint b) const;
  void TakeText(QPoint at, const QString& text) const;
};

// The painter of one element kind; the pass numbers the elements.
using KindPaint = void (*)(ElementPass&, const vls::mounting::MountElement&, const vls::mounting::ElementFrame&);
KindPaint SymbolPainter(int kind);

// --- the run of hand-made dashes

// The pen first moves to `start`; then steps k = 0, 1, ... go to base + t dir,
// t starting at `first` and changing by `step`, with a line while the pen is
// down and a move while it is up, the pen toggling after each step. The run
// makes ceil(length / |step|) steps (none for a length of 0 or less).
struct DashRun {
  QPointF start, base, dir;
  double first = 0, step = 0, length = 0;
};
// The run as drawn: its step raised to at least `minStep` (one device pixel
// in ceiling cm), the number of steps and where step k lands.
struct DashPlan {
  DashRun run;
  double steps = 0;  // a whole number
  QPointF At(double k) const { return run.base + run.dir * (run.first + k * run.step); }
};
DashPlan PlanDashRun(const DashRun& run, double minStep);
// Draws the run on the canvas, the steps outside `visible` (ceiling cm) left
// out; the strokes that show are those of the whole run. Returns the steps made.
double DrawDashRun(Canvas& canvas, const DrawingMap& map, const QRectF& visible, const DashRun& run);

// The sides of a rectangle P0..P3 dashed as chandeliers and rectangular
// speakers are, w along the angle rho and h across it: dash d = min(w, h) / 11
// (5 cm for a zero side).
std::array<DashRun, 4> RectangleDashRuns(const std::array<QPointF, 4>& corners, double w, double h, double rho);
// The six runs of a split unit: its sides and both diagonals in 5 cm steps.
std::array<DashRun, 6> SplitUnitDashRuns(const std::array<QPointF, 4>& corners, double w, double h, double alpha);

// --- side marks

enum class SideMark { Strokes, Sawtooth };
// Marks the side from p to q with strokes of s on the parallel at distance s
// on its right, or with a sawtooth of teeth s high and 2s long. Returns the
// strokes or teeth: floor(trunc(|pq| / s) / 2).
double MarkSide(Canvas& canvas, const DrawingMap& map, const QRectF& visible, QPointF p, QPointF q, double s,
                SideMark mark);
// The side numbers of a side-list record as written: every value but the last,
// truncated toward zero; a value that is not finite names no vertex (-1).
std::vector<int> SheetSides(const QString& record);

// The ceiling rectangle whose points may show on the page (the page with a
// page's margin on every side), for the drawing mapping.
QRectF VisibleCeiling(const SheetGeometry& g, const DrawingMap& map);

// --- captions

// The caption line of an element with its number, in the sheet's formats.
// Side-list kinds take the side list (e.g. "AB CD "); kind 25 has none.
QString SymbolCaption(const vls::mounting::MountElement& e, int number, const std::function<QString(vls::TextId)>& text,
                      const QString& cornerLabel, int digits, const QString& sideList = {});

}  // namespace vls::print
