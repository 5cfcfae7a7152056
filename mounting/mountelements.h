#pragma once
// The mounting elements of a drawing text: the records of kinds 20 to 35 that
// the mounting tab, its element pages, the mouse editor, the mounting sheet and
// the calculation all read. Everything they share lives here, without windows
// or a canvas: reading and writing the records, the coordinate mode, the
// corner frame and its inverse, the plan frame of the contours, the layout of a
// light group, the turned rectangles, the sides of the wall kinds, the caption
// of each element and the tiled-wall length.
//
// Every record is read into its own MountElement: a value the record does not
// carry reads as 0, never as a value of another record.

#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "texts/textid.h"

namespace vls::mounting {

using Rows = std::vector<std::vector<double>>;

enum MountKind : int {
  KindLight = 20,
  KindSurfaceChandelier = 21,
  KindHookChandelier = 22,
  KindPipeBypass = 23,
  KindSplitUnit = 24,
  KindDimension = 25,
  KindCornice = 26,
  KindVentilation = 27,
  KindAlarm = 28,
  KindLooseWalls = 29,
  KindTransformer = 30,
  KindSpeaker = 31,
  KindTallFurniture = 32,
  KindTiledWalls = 33,
  KindLevelMount = 34,
  KindGypsumSheets = 35,
};

bool IsMountingKind(int kind);
// Kinds whose values are side numbers (loose walls, tiled walls, sheets).
bool IsSideListKind(int kind);

// The most lights a group counts; a larger count is taken as this.
inline constexpr int MaxGroupLights = 1000;

// A real turned into an integer toward zero and held within [lo, hi]; a value
// that is not finite gives 0 (or the nearer bound when 0 lies outside).
int ClampedTrunc(double value, int lo, int hi);

struct MountElement {
  int number = 0;              // element number (token 0)
  int kind = 0;                // token 1
  int t2 = 0;                  // kind-specific: the shape of a surface chandelier or speaker
  int mode = 0;                // coordinate mode: 1 absolute, any other value a corner
  int corner = 0;              // reference corner, a running vertex number
  std::vector<double> values;  // the record's own reals, value 0 first

  int valueCount() const { return static_cast<int>(values.size()); }
  // Value k of the record; 0 past its own values.
  double value(int k) const;
  bool absolute() const { return mode == 1; }
  // Kinds 21 and 31: any t2 but 0 is the round form.
  bool round() const { return t2 != 0; }
  // Kinds 29, 33 and 35: the listed side numbers (every value but the last,
  // the empty token after the last comma).
  std::vector<int> sides() const;
};

// Whether a record of a drawing text is an element record: after trimming it
// begins with "Form".
bool IsFormRecord(const QString& record);

// Reads one "Form" record (of any kind) through the shared record tokens;
// nothing for a record that is not one. Values that are not finite read as 0.
std::optional<MountElement> ReadMountElement(const QString& record);

// The text of a record as the element pages write it: integers plain, values
// with four decimals and ".", side numbers each followed by ",".
QString FormatMountElement(const MountElement& element);

// The records of a drawing text (each keeping its ";") and the element records
// among them from the second record on, in text order, every kind included.
struct DrawingRecords {
  QStringList records;
  struct Entry {
    int recordIndex = 0;
    MountElement element;
  };
  std::vector<Entry> forms;
};
DrawingRecords ReadDrawingRecords(const QString& drawingText);
// The mounting elements (kinds 20 to 35) of a drawing text, in text order.
std::vector<MountElement> MountElementsOf(const QString& drawingText);

// The number for a new element: the largest element number of the text's
// element records (figures included, the first record and negative numbers
// not counted) plus 1.
int NextElementNumber(const QString& drawingText);

// --- contours and sides

int VertexTotal(const Rows& x);
struct VertexRef {
  int contour = 0;
  int index = 0;
};
std::optional<VertexRef> FindVertex(const Rows& x, int number);

// The contours moved into the plan frame: the smallest x and y of all
// contours at 0. The extents are the largest minus the smallest coordinate
// (0 with no vertex).
struct PlanFrame {
  Rows x, y;
  double widthCm = 0, heightCm = 0;
  double shiftX = 0, shiftY = 0;  // what was subtracted
};
PlanFrame ToPlanFrame(const Rows& x, const Rows& y);

// Side g of the drawing: from vertex g to the next vertex of its contour (the
// contour's first after its last).
struct Side {
  int start = 0, end = 0;  // running vertex numbers
  QPointF from, to;
  double length() const;
};
std::optional<Side> SideAt(const Rows& x, const Rows& y, int g);

// Vertex names: letters "A".."Z", then the letter and the cycle ("A1").
using LabelFn = std::function<QString(int)>;
QString LetterLabel(int vertex);
// Every side name in running order ("AB", "BC", ..., "DA", "EF", ...).
QStringList SideNames(const Rows& x, const Rows& y, const LabelFn& label);

// --- the corner frame

// An element's position measured from a corner: Y along the side that leaves
// the corner, X across it, to the right of the side's direction.
struct CornerFrame {
  QPointF origin;    // the corner; (0, 0) when no vertex has that number
  double angle = 0;  // direction of the corner's side; 0 for a side of zero length
  bool found = false;
  // Plan point of the offsets (X, Y) ((0, 0) when no vertex has the corner's
  // number), and plan vector of (u, v) in the side axes.
  QPointF place(double X, double Y) const;
  QPointF vector(double u, double v) const;
  // The inverse: the offsets (X, Y) of a plan point.
  QPointF offsets(QPointF planPoint) const;
};
CornerFrame CornerFrameAt(const Rows& x, const Rows& y, int corner);

// Where an element stands and how its axes lie on the plan. In absolute mode
// the axes are the plan's own; in corner mode those of its corner frame.
struct ElementFrame {
  bool absolute = true;
  CornerFrame corner;
  QPointF position;
  QPointF vector(double u, double v) const;  // an element vector on the plan
  // The plan angle of a shape turned by `degrees`: from +x in absolute mode,
  // from the corner's X axis (across the side) in corner mode.
  double turn(double degrees) const;
};
ElementFrame FrameOf(const MountElement& element, const Rows& x, const Rows& y);

// --- shapes

// The lights of a kind-20 record. The group fields are read only when the
// record carries more than four values; a count above 1 is a group.
struct LightGroup {
  int count = 0;  // truncated, at most MaxGroupLights
  double dx = 0, dy = 0, rho = 0;
  bool group() const { return count > 1; }
};
LightGroup LightGroupOf(const MountElement& element);
// Every light's plan position, the first at the element's position.
std::vector<QPointF> LightPositions(const MountElement& element, const ElementFrame& frame);
// The same for an absolute group at `first` (the layout in plan axes).
std::vector<QPointF> LightLayout(QPointF first, const LightGroup& group);

// A rectangle centred on `centre`, width along e1 = (cos phi, sin phi), length
// along e2 = (-sin phi, cos phi); corners Q0..Q3 from C - w/2 e1 - l/2 e2.
std::array<QPointF, 4> CentredRectangle(QPointF centre, double width, double length, double phi);
// The same with its first corner at `corner` (the cornice).
std::array<QPointF, 4> CornerRectangle(QPointF corner, double width, double length, double phi);
// The cornice's outline and zigzag as one polyline from its first corner.
std::vector<QPointF> CornicePolyline(QPointF corner, double width, double length, double phi);

// --- captions

// The text table in the current language, as the captions and the plan read it.
class MountTexts {
 public:
  virtual ~MountTexts() = default;
  virtual QString Text(vls::TextId id) const = 0;
};

struct CaptionContext {
  const MountTexts* texts = nullptr;  // none: empty texts
  LabelFn label;                      // vertex names
  int digits = 1;                     // decimals of the numbers
  double scale = 1.0;                 // pixels per cm (transformer and mount marks)
  Rows x, y;                          // the contours (side names of the wall kinds)
};
// A caption number: fixed, `digits` decimals, ".".
QString CaptionNumber(double value, int digits);
// The list line of an element with its display number (kind 25 takes none).
QString Caption(const MountElement& element, int displayNumber, const CaptionContext& context);
// Half side in cm of the fixed-size marks: the transformer (10 pixels), the
// level-transition mount (10 pixels absolute, 3 from a corner).
double TransformerHalfSide(double scale);
double LevelMountHalfSide(const MountElement& element, double scale);

// --- tiled walls

// Metres of the sides a tiled-walls record lists (a side listed twice counts twice).
double TiledWallRecordLength(const MountElement& element, const Rows& x, const Rows& y);
// Every tiled-walls record of the drawing summed, in metres to the hundredth.
double TiledWallLength(const QString& drawingText, const Rows& x, const Rows& y);

}  // namespace vls::mounting
