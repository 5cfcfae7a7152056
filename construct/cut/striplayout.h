#pragma once
// The cut layout: the drawing turned into the strip frame (every seam a line
// x = const, strips running along y, contour 0's bounding box from (0, 0)),
// film strips of the roll width laid across it, the contours cut along the
// strip boundaries into film pieces with Clipper, the seam segments where two
// strips meet, the labelled points of the pieces, and the conversion to film
// size (reduced by the shrink across and along the roll).
//
// One implementation serves the cutting tab, the multi-texture parts and the
// construction engine's seam lines, so all of them cut an order alike.
//
// Clipping works on integer points: centimetres x 1000, truncated toward
// zero (one unit is 0.01 mm); subject paths are closed, the fill even-odd.

#include "construct/cut/seampairs.h"
#include "construct/textids.h"

#include <QString>

#include <polyclipping/clipper.hpp>

#include <optional>
#include <vector>

namespace vls::cut {

// Text shown when the seam allowance does not fit the roll ("wrong data").
inline constexpr TextId WrongDataText = txt::WrongData;

struct StripSettings {
  double rollWidth = 100.0;         // R, cm: the texture's roll width
  bool textureKnown = true;         // false: one sheet 10000 cm wide covers the ceiling
  double shrinkAcross = 0.0;        // fraction, across the roll
  double shrinkAlong = 0.0;         // fraction, along the roll
  double seamAllowance = 0.0;       // s, cm: overlap of neighbouring strips
  double criticalStripWidth = 1.0;  // a narrower rest joins the previous strip
  bool perpendicular = false;       // seams perpendicular to the chosen pair
  bool manualCutList = false;       // a manual cut list exists: the parallel references apply
  int reference = 0;                // reference item (see FirstSeamPosition)
  int offsetSide = 0;               // 0 offset to the left, 1 to the right
  double offset = 0.0;              // cm
  // Per contour: a hole given point by point, whose points are no corners:
  // they get no names, and the seam ends are named on from the other points.
  std::vector<char> pointListContours;
};

// A seam end: the contour edge it lies on (-1 until matched), the strip left
// of the seam, and its position.
struct SeamEnd {
  int contour = -1;
  int point = -1;
  int strip = 0;
  double x = 0;
  double y = 0;
};

// A labelled point of a film piece; number -1 when it is neither a contour
// vertex nor a seam end.
struct CutPoint {
  QString name;
  int strip = 0;
  int number = -1;
  double x = 0;
  double y = 0;
};

// A seam segment: x1..y2 the integer ends; X1..Y2 the same as doubles, in
// film centimetres after ToFilmSize.
struct SeamLine {
  QString name1, name2;
  int strip = 0;
  int number1 = 0, number2 = 0;
  qint64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct CutLayout {
  // Set when the layout could not be made; nothing below is then meaningful.
  bool refused = false;
  std::optional<TextId> messageText{};  // WrongDataText when the allowance does not fit the roll
  bool allowanceReset = false;          // wider than the roll: laid with allowance 0
  bool stripsLaid = false;              // false: every contour is one piece (one sheet)
  bool filmSize = false;                // ToFilmSize has run

  double kx = 1, ky = 1, sx = 1, sy = 1;
  double rollWidth = 100;   // R
  double stripWidth = 100;  // W, ceiling size (the roll width after ToFilmSize)
  double allowance = 0;     // s as laid
  bool textureKnown = true;
  double theta = 0;
  int closedContourCount = 0;

  Rows rotatedX, rotatedY;        // every contour turned by theta, not shifted
  Rows cutX, cutY;                // every contour in the strip frame; closed ones in film size after ToFilmSize
  double shiftX = 0, shiftY = 0;  // what was subtracted after the turn
  double width = 0, height = 0;   // contour 0's bounding box in the strip frame (ceiling size)

  int seamCount = 0;                  // strips are numbered 0 .. seamCount
  double firstSeam = 0;               // x of the first seam before the strips were laid
  std::vector<double> seamPositions;  // x of the seam right of each strip 0 .. seamCount-1
  std::vector<SeamEnd> seamEnds;
  std::vector<SeamLine> seamLines;
  ClipperLib::Paths pieces;                          // integer units; film size after ToFilmSize
  std::vector<std::vector<CutPoint>> pieceOutlines;  // integer units; film cm after ToFilmSize
  Rows seamedX, seamedY;                             // closed contours with the seam ends inserted
  double lastStripFraction = 0;
  double seamLength = 0;            // cm, shrink along the roll applied
  std::vector<int> subjectNumbers;  // running number of every subject point, contour by contour
};

// Lays the strips over the contours (drawing centimetres; contour 0 the
// outline, the first closedContourCount contours closed). `choice` gives the
// angle, the main point and the pair (ChooseSeamPair). Points are named with
// VertexLabel. Bounded: the first seam is found in a bounded number of steps,
// at most MaxStrips strips are cut, and a step that an allowance at or above
// half the roll leaves without advance takes the pitch of one roll (with
// WrongDataText).
CutLayout LayStrips(const Rows& x, const Rows& y, int closedContourCount, const SeamChoice& choice,
                    const StripSettings& settings, bool numberLabels = false);

// Converts the layout to the size of the film as it is cut: piece outlines to
// film centimetres, seam lines, closed contours, seamed contours and seam
// ends by sx across and sy along, the pieces' integer points likewise, and the
// strip width to the roll width. Runs once.
void ToFilmSize(CutLayout& layout);

// Most strips one layout cuts; more would mean an allowance that leaves the
// strips almost nothing of the roll.
inline constexpr int MaxStrips = 64;

// The grid position moves by whole steps w: "while s > bound, s -= w" and
// "while s <= bound, s += w", far from the bound in one jump so no offset can
// stall them. False when w cannot move s.
bool StepDownWhileAbove(double& s, double w, double bound);
bool StepUpWhileAtOrBelow(double& s, double w, double bound);

}  // namespace vls::cut
