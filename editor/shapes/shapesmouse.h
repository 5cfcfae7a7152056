#pragma once
// The mouse on the shapes canvas: panning the view, polygon elements picked
// by a click inside their outline and then moved or turned by a drag, and the
// red edit frame of picture elements and Apply strips with its eight grips,
// which moves, turns and resizes the element. A plain state machine: the canvas hands it the
// press, move and release in pixels, and it answers what the window does
// (select a list line and load the frame's values into the figure dialog,
// paint the frame, move the view, store the element). Nothing is written
// while the mouse moves; the release stores once.
//
// Main thread; no window.

#include "construct/vlsconstructunit.h"
#include "editor/shapes/figurerecords.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class CContour;
class CShape;

namespace vls {
class Canvas;
}

namespace vls::editor::shapes {

struct CanvasPoint {
  double x = 0, y = 0;
};

// The shapes view as the mouse sees it: drawing point of a pixel
// ((X - originX) / scale, (originY - Y) / scale) and the mirrored view.
struct MouseView {
  double originX = 0, originY = 0, scale = 1, extentX = 0;
  bool mirror = false;
  CanvasPoint PointOf(int x, int y) const;
};

// What the frame is drawn from: the reference corner, turn t (degrees),
// length a and proportion k (width a * k).
struct FrameShape {
  int corner = 0;
  double turn = 0, length = 0, proportion = 0;
};

// The direction of the side that starts at global vertex `corner` (0 when
// there is none; a side of no length keeps `previous`).
double SideAngle(const DoubleRows& contourX, const DoubleRows& contourY, int corner, bool mirror, double previous = 0);

// The centre of a picture or Apply element of the stored values
// (l1 along the reference side, l2 across it).
CanvasPoint FrameCentre(const DoubleRows& contourX, const DoubleRows& contourY, int corner, double l1, double l2,
                        const MouseView& view);

// The frame's corners P0..P3 around centre c, in drawing centimetres.
std::array<CanvasPoint, 4> FrameCorners(CanvasPoint c, double sideAngle, const FrameShape& shape, bool mirror);

// Paints the red frame and its eight grips around `centre` on the canvas.
void PaintEditFrame(vls::Canvas& canvas, const DoubleRows& contourX, const DoubleRows& contourY,
                    const FrameShape& shape, CanvasPoint centre, const MouseView& view);

// The grip a drawing point grabs on a frame: -1 outside it, 0 the frame
// itself, 1 to 8 the grips in their drawing order.
int FrameGripAt(CanvasPoint point, CanvasPoint centre, double sideAngle, const FrameShape& shape,
                const MouseView& view);

// The values a frame pick loads into the picture or Apply page.
struct FramePick {
  int line = -1;        // the element list line to select
  int number = 0;       // element number
  FigureFields fields;  // kind 16 or 54 with l1, l2, angle, a, k
  CanvasPoint centre;
};

class ShapesMouse {
 public:
  // Inputs of a press: the drawing text, the element numbers of the list's
  // lines and the selected line, the outline and the view.
  struct Scene {
    QString bform;
    std::vector<int> lineNumbers;
    int selectedLine = -1;
    const DoubleRows* contourX = nullptr;
    const DoubleRows* contourY = nullptr;
    MouseView view;
    // The polygon elements as the view shows them (CContour shapes; others
    // are passed over). A pick raises the contour's PickCount and sets its
    // pivot and turn points; a drag sets its offset or turn point.
    const QList<CShape*>* elementContours = nullptr;
  };

  // What the window does after an event.
  struct Action {
    std::optional<FramePick> pick;            // select the line, load the page
    std::optional<CanvasPoint> paintFrameAt;  // paint the frame around this centre
    std::optional<FrameShape> frame;          // the page's changed turn / length / proportion
    bool moveView = false;                    // set the view's origin to origin
    int originX = 0, originY = 0;
    bool repaint = false;  // repaint the whole canvas
    // Store the frame of this element number: the drag from start to end
    // around the centre of the press (grip 0 moves it; others resize or turn).
    int storeNumber = 0;
    CanvasPoint storeCentre, storeStart, storeEnd;
    int storeGrip = 0;
    // A polygon element: the contour picked by the press (drawn hatched at
    // once), the one the release stores as it was dragged, and the element
    // list lines the release selects.
    CContour* pickedContour = nullptr;
    CContour* storeContour = nullptr;
    std::vector<int> selectLines;
  };

  Action Press(int x, int y, const Scene& scene);
  // `elementContours`: the polygon elements of the press's scene.
  Action Move(int x, int y, bool rightButton, const MouseView& view, const QList<CShape*>* elementContours = nullptr);
  Action Release(int x, int y, const MouseView& view, const QList<CShape*>* elementContours = nullptr,
                 const std::vector<int>& lineNumbers = {});
  // The element whose frame lies under the last mouse position: the line to
  // open in the edit flow (-1: none). Switches the frame off.
  int DoubleClick(const Scene& scene);

  // The press state (one for the whole canvas).
  int FramePressCount = 0;
  int EditFrameGrip = 0;
  bool EditFrameOn = false;
  bool EditFrameApply = false;
  bool PanOn = false;
  double DragStartX = 0, DragStartY = 0;
  double FrameCentreX = 0, FrameCentreY = 0;
  double EditFrameTurn = 0, EditFrameHeight = 0, EditFrameProportion = 0;
  CanvasPoint MousePoint;
  FrameShape Frame;  // the live frame (the page's values)
  // The picked Apply strip's picture keeps its proportion (its scaling is
  // locked): the side grips change its length only.
  bool ApplyProportionFixed = false;

 private:
  struct Hit {
    int number = 0, kind = 0, grip = 0;
    FigureFields fields;
    CanvasPoint centre;
  };
  std::vector<Hit> FramesAt(CanvasPoint point, const Scene& scene) const;
  int m_pressX = 0, m_pressY = 0;
  int m_panOriginX = 0, m_panOriginY = 0, m_panMouseX = 0, m_panMouseY = 0;
  int m_number = 0;
  double m_sideAngle = 0;
  bool m_mirror = false;
};

// The drawing text with the released element stored where its drag took it:
// a point polygon turned and shifted as it was drawn, written in the frame of
// the outline's first side; a figure placed from a corner moved by the drag,
// its offsets or distances from the corners (`contourX`, `contourY`: the
// drawing as shown; `mirror`: shown mirrored; `offsetsByState`: the order
// places cut-outs by offsets) rewritten. The contour's drag state is cleared.
// Empty when the release stores no contour or its record is not found.
QString StoreReleasedContour(const QString& bform, const ShapesMouse::Action& release,
                             const QList<CShape*>& elementContours, const CShape* outline,
                             const DoubleRows& contourX = {}, const DoubleRows& contourY = {}, bool mirror = false,
                             bool offsetsByState = false);

// The drawing text with a released frame stored: the element's record
// rewritten by the placement from the drag and the live frame (turn and
// length with `lengthDecimals`, proportion with five decimals); the
// picture keys of the stored record are checked before they are written
// again. Empty when nothing is to be stored.
struct StoredFrame {
  QString bform;
  bool minimumLengthSet = false;
};
StoredFrame StoreReleasedFrame(const QString& bform, const ShapesMouse::Action& release, const FrameShape& frame,
                               const DoubleRows& contourX, const DoubleRows& contourY, const MouseView& view,
                               int lengthDecimals, double applyMinMetres = 0);

// "Центрировать": the drawing text with picture or Apply element `number`
// moved, with no drag, so that its centre is the middle (width / 2,
// height / 2) of the drawing's box; its turn, length, proportion and picture
// stay as stored. Empty for an element of another kind or without a record.
StoredFrame CentreElement(const QString& bform, int number, const DoubleRows& contourX, const DoubleRows& contourY,
                          double drawingWidth, double drawingHeight, bool mirror, int lengthDecimals);

}  // namespace vls::editor::shapes
