#pragma once
// The free contour editor without its window: the room outline (contour 0)
// and the inner contours as points in centimetres, their text form that
// serves as the undo snapshot, undo and redo, the editing modes, the
// dimension records of the ruler, the view mapping between centimetres and
// pixels, the grid, and every tool that changes the points. The window
// (editor/contour/ui) only turns its controls into calls of these functions
// and paints what they leave.
//
// Coordinates are centimetres with the y axis up. Points are numbered by one
// running index over all contours, contour 0 first.

#include "construct/vlsconstructunit.h"
#include "editor/textids.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vls::editor::contour {

// A measured distance between two contour points. An end is bound to the
// point (cont, point); -1 means no point.
struct Dimension {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double length = 0;  // cm, two decimals
  int cont1 = -1, point1 = -1;
  int cont2 = -1, point2 = -1;
  QString name;
  bool HasFirstEnd() const { return cont1 != -1 && point1 != -1; }
};

// Text numbers of the editor's own messages.
constexpr TextId TextChoosePoint = txt::SelectPoint;  // "Выберите точку" (the point panel's OK)
constexpr TextId TextChoosePointDelete = txt::SelectPointContour;  // "Выберите точку" (the point panel's delete)
constexpr TextId TextOutlineUndefined = txt::ContourNotDefined;  // "Контур не определен"
constexpr TextId TextPointCountsDiffer =
    txt::OrdersDraftNewContour;  // "Базовые контура фигур имеют разное число вершин"
constexpr TextId TextContoursMustMatch = txt::OrdersDraftNewContourMust;  // "Контура фигур должны совпадать"
constexpr TextId TextDrawingChanged =
    txt::OrderDrawingChangedAfter;  // the order's drawing changed since the editor opened
constexpr TextId TextNotRebuilt = txt::OutlineMeasurementsGiveAnother;  // the measurements rebuild another room
constexpr TextId TextBadPicture = txt::PictureEmptyCannotRead;          // a picture without pixels
constexpr TextId TextScaleOutOfRange = txt::AfterScalingPointsWould;    // the scaled points leave the plane
constexpr TextId TextBadRounding = txt::RoundingEnterNumber20;          // a rounding count outside -2..4

// The points may lie within this distance of the origin (cm).
inline constexpr double CoordinateLimit = 100000.0;

// Rounding counts of the new-contour snap: the counts a decimal rounding is
// defined for.
inline constexpr int MinRoundingCount = -20;
inline constexpr int MaxRoundingCount = 20;

// "A".."Z", then the letter and the cycle ("A1" for 26, "M38" for 1000).
QString PointLabel(int index);
// x with `digits` fixed decimals (0 to 4; any other count writes 4), ".".
QString FormatNumber(int digits, double x);
// A typed number: "," counts as ".", then the leading number (0 when none).
double ReadTypedNumber(const QString& text);
// The rounding count of the new-contour snap: the leading integer of the
// text (empty or no digits: 0); nothing when it lies outside -20..20.
std::optional<int> ParseRoundingCount(const QString& text);
// The zoom percentage of a text, limited to 25..1000 ("abc" gives 25).
int ZoomPercent(const QString& text);
// The grid step for a grid height: one tenth of the height rounded up at its
// first digit (50 for no height), doubled until at most `maxLines` lines run
// along either extent.
double GridStepFor(double height, double width, int maxLines = 200);

// The size a background picture of `width` by `height` pixels is stretched
// to on a drawing layer of `viewWidth` by `viewHeight`: the layer's width
// when the picture is wider than 4:3 (a JPEG picture: 5:3), else the layer's
// height, the other side following the picture's proportion.
QSize PictureSize(int width, int height, bool jpeg, int viewWidth, int viewHeight);

class ContourDesign {
 public:
  // --- the drawing
  DoubleRows ContX, ContY;
  QString ContoursText;  // "a" per contour, "x;y;" per point, four decimals

  // --- undo and redo: entry i of both lists holds the text before and after change i
  QStringList UndoStates, RedoStates;
  int UndoCount = 0;

  // --- the order
  qint64 OrderId = 0;
  QString OpenedDrawingText;  // bform as the editor opened it
  QString KeptRecords;        // element records of kinds 20 to 49
  int MaxElementNumber = 0;

  // --- modes
  bool EditPointMode = true;
  bool NewPointMode = false;
  bool NewContourMode = false;
  bool MeasureMode = false;
  bool SideLengthsShown = false;
  bool GridShown = false;
  bool PictureShown = false;

  // --- ruler
  std::vector<Dimension> Dimensions;
  Dimension CurDimension;

  // --- view: the drawing layer's size, the scales and the pan
  int ViewWidth = 0, ViewHeight = 0;
  double Scale = 0, MouseScale = 0;
  int OffsetX = 0, OffsetY = 0;
  QString ZoomText = QStringLiteral("100%");
  double GridWidth = 0, GridHeight = 0, GridStep = 50;
  int GridCols = 0, GridRows = 0;

  // --- the point under the pointer and the pointer's state
  double PointerX = 0, PointerY = 0;
  int HotContour = -1, HotPoint = -1, HotPrev = -1, HotNext = -1;
  bool PointDragging = false;
  bool Panning = false;
  int PanStartOffsetX = 0, PanStartOffsetY = 0, PanStartX = 0, PanStartY = 0;
  bool OrthoSnap = true;
  int RoundingCount = 1;

  // Opens on the given contours (copied when contour 0 has a point) and
  // drawing text: the mounting records kept, the text built.
  void Open(qint64 orderId, const QString& bform, const DoubleRows& x, const DoubleRows& y);

  // --- contours text
  QString BuildContoursText() const;
  void LoadContoursText();

  // --- running point index
  int PointCount() const;
  // Contour and point of running index i; false outside.
  bool Locate(int index, int& contour, int& point) const;
  QStringList PointListLines() const;  // "B1: x=120.50, y=-3.00"

  // --- shared steps
  // Records the current contours as one change; a change after undos drops
  // the undone entries, so redo never returns to an abandoned state.
  void RecordChange();
  // Back one change (true when there was one); the contours are reloaded.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return UndoCount > 0; }
  bool CanRedo() const { return UndoCount < RedoStates.size(); }
  // A new contour being drawn that has no point is dropped; the mode ends.
  void LeaveContourMode();
  void ClearCurDimension();
  // The save wrote the order: nothing before it can be undone.
  void ForgetHistory();

  // --- view
  // Moves the points so that contour 0 (or, while it is empty, all points)
  // touches both axes, fits the scale into the view and gives the grid the
  // extents. Records no change.
  void FitToView();
  // FitToView, then the zoom of ZoomText; "100%" also resets the pan when
  // `resetPanAt100`.
  void FitAndZoom(bool resetPanAt100 = true);
  void ComputeGrid();  // GridStep, GridRows, GridCols
  int ToPixelX(double x, double scale) const;
  int ToPixelY(double y, double scale) const;
  // The pointer pixel in cm by MouseScale ((-5, -5) without a scale).
  void FromPixel(int X, int Y, double& x, double& y) const;
  // First point within 4 pixels of (x, y), contour order; false when none.
  bool FindHotPoint(double x, double y, int& contour, int& point) const;

  // --- modes
  void ToggleEditPoint();
  void ToggleNewPoint();
  void ToggleNewContour();
  void ToggleMeasure();
  void ResetMeasure();
  void ToggleSideLengths();
  void ToggleGrid();

  // --- tools. Each records one change when it changed the points.
  // Sets point `index` to (x, y); a point set beyond the view brings every
  // point into view (ShowEveryPoint).
  bool SetPoint(int index, double x, double y);
  // The scale and pan that show every point of every contour, the points
  // where they are.
  void ShowEveryPoint();
  // Drops the point; dimension records follow their points or go with it.
  bool DeletePoint(int index);
  void DeleteAll();
  // Scales about point A so that AB gets `answer` ("," as "."). Nothing
  // when the answer is not above 0 or AB has no length; a message number
  // when the points would leave the plane.
  enum class ScaleResult { Scaled, Unchanged, OutOfRange };
  ScaleResult ScaleToSide(const QString& answer);
  double SideAB() const;  // 0 without two points in contour 0
  bool SetGridWidth(const QString& answer);
  void GridToFigure();
  bool Mirror();
  // Zoom by the wheel (+5 / -5 percent) or the combo box text.
  void Wheel(bool up);
  void ZoomChosen(const QString& text);

 private:
  void DropRecordsOf(int contour, int point);
};

}  // namespace vls::editor::contour
