#pragma once
// Rulers of the drawing views: measuring lines the user lays over the
// construction, cutting or shapes picture. A line is started by one click and
// ended by the next; a finished line shows its length and is kept as a
// dimension record ("Form" n "(56,0,3,0,u0,w0,u1,w1);" on the construction
// view, kind 157 on the cutting view, kind 55 with the vertex references on
// the shapes view). Construction and cutting records live in memory while the
// ruler is on; shapes records go into the drawing text when the
// "save_measures" setting is 1, as one undo step.
//
// Stored lines are kept in the frame of their container, so they stay on the
// outline when the drawing is turned and rebuilt. The container's `Angle` is
// the direction of the outline's first side, atan2(dy, dx), like every angle
// of the drawing build; the records themselves carry the frame whose second
// axis runs along that side, so the conversion turns by pi/2 - Angle.
//
// No window: a view feeds its clicks and moves in pixels with its origin,
// scale and mirror; `PaintRulers` draws the lines over its picture.

#include <QString>
#include <QStringList>

#include <vector>

class CMultiFactory;
class CShape;
class RecordParser;

namespace vls {
class Canvas;
class Database;
}  // namespace vls

namespace vls::editor {

class DrawingEdits;

// Kinds of the dimension records.
enum RulerKind : int {
  RulerShapes = 55,
  RulerConstruction = 56,
  RulerCutting = 157,
};

// Where a view puts drawing point (0, 0) and how it shows the drawing.
struct RulerViewGeometry {
  double originX = 0, originY = 0;  // pixels
  double scale = 0;                 // pixels per cm; 0 = the ruler does nothing
  double W = 0;                     // extent the mirrored view flips x about
  bool mirror = false;
};

// The rotation the records of `kind` are written with: pi/2 - Angle for the
// construction and shapes containers (framed by the outline's first side),
// the container's Angle as it stands for the cutting view (identity frame).
double RecordFrameTurn(const CMultiFactory& container, int kind);
// A drawing point into the container's frame and back.
void ToRulerFrame(const CMultiFactory& container, int kind, double& x, double& y);
void FromRulerFrame(const CMultiFactory& container, int kind, double& x, double& y);

// 1 + the largest element number of the "Form" records from `first` on; 1
// when there is none.
int NextElementNumber(const QStringList& records, int first);

// "Form" n "(kind,0,3,0,u0,w0,u1,w1);" (and ",c0,i0,c1,i1" before ")" for
// the shapes kind), coordinates with four decimals.
QString DimensionRecord(int number, int kind, const CShape& line);

// The ruler of one view.
class RulerTool {
 public:
  explicit RulerTool(int kind) : m_kind(kind) {}

  bool On = false;
  QString Text;                   // the records of this view (construction and cutting views)
  int LineIndex = -1;             // the line being drawn in the container; -1 none
  double MouseX = 0, MouseY = 0;  // cm, the last position while the ruler is on

  int Kind() const { return m_kind; }

  // The ruler button: on or off; the container is emptied and the line being
  // drawn abandoned; switching off forgets the records.
  void Toggle(CMultiFactory& container);
  // The container emptied (another order, a rebuild): no line is being drawn.
  void Forget() { LineIndex = -1; }

  // A click at pixel (mx, my). The first click starts a line, the next ends
  // it and stores its record. Either point snaps to the first vertex whose
  // window of 5 pixels each way, its bounds cut to whole centimetres, holds
  // the click; with `contourSizes` (vertices per contour, in the order of
  // the vertex lists) the point keeps that vertex's contour and index
  // (-1, -1 without a snap). Returns false when nothing happened (scale 0).
  bool Click(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my,
             const std::vector<double>& vertexX, const std::vector<double>& vertexY,
             const std::vector<int>& contourSizes = {});
  // The same with the vertices grouped by contour, each contour in turn
  // moving the point onto its first vertex within the window and the next
  // contour tried from there, so where contours meet the point ends on the
  // vertex of the last of them (whose contour and index it keeps).
  bool Click(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my,
             const std::vector<std::vector<double>>& contoursX, const std::vector<std::vector<double>>& contoursY);
  // A move: the end of the line being drawn follows the mouse (no snap).
  bool Move(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my);

  // Turns the last line of the container into a record of `Text` (kind 56 or
  // 157). Nothing for an empty container or a last shape that is no line.
  void Store(CMultiFactory& container, const RulerViewGeometry& view);

 private:
  // Snaps the click to the contours' vertices (the first vertex of all, or
  // each contour in turn), then starts or ends the line. The snap keeps the
  // contour and vertex index for the first `indexedContours` contours.
  bool Snap(CMultiFactory& container, const RulerViewGeometry& view, int mx, int my,
            const std::vector<std::vector<double>>& contoursX, const std::vector<std::vector<double>>& contoursY,
            bool eachContourInTurn, int indexedContours);

  int m_kind;
};

// The shapes ruler's record appended to a drawing text: the last line of the
// container converted into its frame (x flipped about W first for a mirrored
// view), numbered above every element of the text. `firstExamined` is 1 for
// the drawing text (its count record is skipped), 0 for a memory text.
// Nothing changes (and the text comes back as it was) when the container's
// last shape is no line.
QString AppendShapesDimension(const QString& text, int firstExamined, CMultiFactory& container,
                              const RulerViewGeometry& view);

// The shapes ruler with "save_measures" 1: the record written into the
// order's drawing text as one recorded edit (marked for upload). The undo
// pair is recorded only after the write succeeded; a failure throws
// vls::DatabaseError and leaves the history as it was.
void StoreShapesDimension(vls::Database& db, DrawingEdits& edits, qint64 idZakaz, CMultiFactory& container,
                          const RulerViewGeometry& view);

// Draws the lines of a container over a view's picture: dotted green, the line
// being drawn as it is, every stored line converted from its frame (and
// mirrored for a mirrored view), each with its length.
void PaintRulers(vls::Canvas& canvas, CMultiFactory& container, int kind, int lineIndex, const RulerViewGeometry& view);

}  // namespace vls::editor
