#pragma once
// The contour editor's pointer: presses, moves and releases over the drawing
// as plain events, turned into dragged points, placed points of a new
// contour (with the orthogonal snap), inserted points, ruler measurements and
// panning. Each event says what the window has to paint afterwards.

#include "editor/contour/contourdesign.h"

#include <functional>
#include <optional>

namespace vls::editor::contour {

struct PointerEvent {
  enum Kind { Press, Move, Release };
  Kind kind = Move;
  int X = 0, Y = 0;  // pixel on the drawing layer
};

// What the window paints after an event.
enum class PointerPaint {
  None,            // nothing (a hover without a hit keeps the last frame)
  Refresh,         // the full repaint, then shown
  GridAndRefresh,  // the grid layer first (the pan moved it), then the full repaint
  MeasureOverlay,  // the last full painting restored, the ruler or rubber band over it
  HotFrame,        // the full repaint with the frame of the hot point
  DragPreview,     // the full repaint with the dragged point's preview
};

struct PointerOutcome {
  PointerPaint paint = PointerPaint::None;
  bool pointListChanged = false;   // the point list is filled anew
  bool dimensionsChanged = false;  // the ruler's memo is written anew
  bool modesChanged = false;       // a press on a point turned point editing on
  int droppedPoint = -1;           // running index of the point a drag put down; -1 none
};

// The choice of the new-point dialog: a new contour, or contour `contour`
// with the new point at running index `position`.
struct NewPointChoice {
  bool newContour = false;
  int contour = 0;
  int position = 0;
};

class ContourPointer {
 public:
  explicit ContourPointer(ContourDesign& design) : m_design(design) {}

  // Asked when a point is inserted while two or more points exist; nothing
  // when the user cancels (no point and no change then).
  std::function<std::optional<NewPointChoice>(int pointCount, int contourCount)> ChooseInsertion;

  PointerOutcome Handle(const PointerEvent& e);

  // The ruler's memo after a completed measurement: `title` ("Линейка:")
  // then one line per record.
  static QStringList MemoLines(const ContourDesign& design, const QString& title);

 private:
  PointerOutcome Press(int X, int Y);
  PointerOutcome Move(int X, int Y);
  PointerOutcome Release();
  void RulerPress(double x, double y);
  double Rounded(double v) const;
  void Insert(PointerOutcome& out);

  ContourDesign& m_design;
};

}  // namespace vls::editor::contour
