#pragma once
// The mouse editor of the mounting plan: a press places a new element of the
// active page, lays the ends of an installation dimension, or picks the
// element under the pointer (a further press on the picked element arms a
// drag); a move previews what would be placed or dragged; the release stores
// a drag. With the ruler on, presses pick contour vertices and the release
// lists the distances of the picked pairs.
//
// A plain class fed by pixels: the plan view hands it each event and reads
// what it needs (scale, contours, drawing text, list, tools, the page's
// element) through its host. Every change of the drawing goes through the
// host's store step, one undo step per store.

#include "editor/mounting/mountedits.h"
#include "mounting/mountelements.h"
#include "texts/textid.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vls::mounting {

// One mouse event of the plan view: the pixel and the buttons held (every
// button presses alike).
struct MountMouseEvent {
  QPointF pixel;
  int buttons = 1;
};

// What the plan view shows when an event arrives.
struct MountScene {
  double scale = 0;     // pixels per cm of the last painting; nothing happens while not positive
  int imageHeight = 0;  // of the plan image
  Rows x, y;            // the contours in the plan frame
  QString drawingText;
  std::vector<ListedRecord> lines;  // the record of each list line
  int selectedLine = -1;
  int armedTool = 0;  // the kind whose tool is down (KindDimension for the dimension tool), 0 none
  int pageKind = 0;   // the kind of the active element page (19: the hint page)
  bool ruler = false, protractor = false;
  int digits = 1;  // decimals of coordinates and ruler lengths
};

// What the editor reads of the plan view and hands back to it. Only the
// scene, the page's element and the store are asked of every view; the rest
// answers "nothing shown" unless the view has somewhere to show it.
class MountMouseHost {
 public:
  virtual ~MountMouseHost() = default;

  virtual MountScene scene() const = 0;
  // The element the page of `kind` describes as typed (number 0).
  virtual MountElement pageElement(int kind) const = 0;
  // Stores a new drawing text with one undo step and repaints; true when written.
  virtual bool store(const QString& changed) = 0;
  virtual void selectLine(int /*line*/) {}
  // Fills the element's page from it.
  virtual void showOnPage(const MountElement& /*element*/) {}
  // The overlay at a plan point (the preview of the active page, or the rubber line).
  virtual void overlay(QPointF /*point*/) {}
  virtual void status(const QString& /*text*/) {}
  // After a placement: the light page's X, Y and radius edits.
  virtual void lightEdits(QPointF /*press*/, double /*size*/) {}
  virtual void rulerLines(const QStringList& /*lines*/) {}
  // A vertex was picked; `open` after an odd number of picks.
  virtual void vertexPicked(bool /*open*/) {}
  // Raises the one-click element tools.
  virtual void raiseTools() {}
  virtual QString label(int vertex) const { return LetterLabel(vertex); }  // vertex names
  virtual QString text(vls::TextId /*id*/) const { return QString(); }     // the text table
  // A press or a drag the editor refuses, told to the user (the text says
  // what happened and what to do); nothing was stored.
  virtual void refused(const QString& /*text*/) {}
};

// The plan point of a pixel: ((X - 50) / s, (H - Y - 50) / s).
QPointF PlanPointOf(QPointF pixel, double scale, int imageHeight);

// Whether a plan point lies on an element standing as `frame` says; kinds
// 25, 29, 33, 35 and any other are never hit. `scale` sizes the marks given in pixels.
bool HitsElement(const MountElement& element, const ElementFrame& frame, QPointF point, double scale);

// The first vertex within 5 pixels of a plan point (whole centimetres), as
// (contour, index); nothing when none is.
std::optional<VertexRef> PickVertex(const Rows& x, const Rows& y, QPointF point, double scale);

// A plan point snapped to the last vertex under 5 pixels away in x and in y.
QPointF SnapToVertex(const Rows& x, const Rows& y, QPointF point, double scale);

// Whether an element of `kind` is set into the film (a light, a chandelier,
// a pipe bypass, a vent, an alarm sensor, a speaker): it can stand only on
// the ceiling.
bool StandsInTheFilm(int kind);

// Whether a plan point lies on the ceiling: inside the outline (contour 0,
// its sides included) and in none of the cut-outs (the further contours; a
// point on a cut-out's side is on the ceiling).
bool OnTheCeiling(const Rows& x, const Rows& y, QPointF point);
// Whether an element may stand where its record puts it: one set into the
// film only on the ceiling, every other kind anywhere.
bool StandsWhereItMay(const MountElement& element, const Rows& x, const Rows& y);

// The offsets of a plan point from a corner; (0, 0) when no vertex has its number.
QPointF CornerOffsets(const Rows& x, const Rows& y, int corner, QPointF point);

// The list lines of a drawing text: the record of each mounting element.
std::vector<ListedRecord> ListedRecordsOf(const QString& drawingText);

// "Координата: X=120.50,  Y=80.00" with the caption of the text table.
QString StatusText(const QString& caption, QPointF point);

class MountMouse {
 public:
  // `host` outlives the editor.
  explicit MountMouse(MountMouseHost& host);

  void Press(const MountMouseEvent& event);
  void Move(const MountMouseEvent& event);
  void Release(const MountMouseEvent& event);

  // A tool click or a list choice: the element state they leave.
  void ToolChosen();
  void ElementChosen(QPointF position);
  void DimensionToolClicked() { MountDimPending = false; }
  // The ruler's picks belong to the contours they were made on.
  void ContoursShown(const Rows& x, const Rows& y);
  void ResetRuler();

  // The element state of the plan.
  bool MountPressed = false;  // an element is picked (the overlay shows it in red)
  int MountDragState = 0;     // 2: the press on the picked element armed a drag; 1: picked only
  double MountPressX = 0, MountPressY = 0;
  double MountDragOriginX = 0, MountDragOriginY = 0;
  // The installation dimension being laid.
  bool MountDimPending = false;
  double MountDimStartX = 0, MountDimStartY = 0;
  // The ruler: picked vertices as (contour, index) pairs.
  bool RulerOpen = false;
  std::vector<int> RulerPoints;

  // The records of the element a drag would store at `position` (exposed for tests).
  std::optional<MountElement> DraggedElement(const MountScene& scene, const MountElement& stored,
                                             QPointF position) const;

 private:
  void PressDimension(const MountScene& scene, QPointF p);
  void PressCreate(const MountScene& scene, QPointF p);
  void PressSelect(const MountScene& scene, QPointF p);
  void PickRulerVertex(const MountScene& scene, QPointF p);
  void CommitDrag(const MountScene& scene, QPointF p);
  void ListRuler(const MountScene& scene);
  void Status(QPointF p);
  void Refuse() const;

  MountMouseHost& m_host;
  Rows m_shownX, m_shownY;
};

}  // namespace vls::mounting
