#pragma once
// Curved walls and the angle count of the cut layout. Curved walls are drawn
// as many short sides; the angle count leaves out the vertices inside curves.
// Curves are found from the geometry (when detection is on) and from the
// user's choice of sides stored in the order column angcurv ("2;3;").
//
// Sides are numbered g = 0, 1, ... over all cut contours in order, side g
// running from vertex g to the next vertex of the same contour.

#include "construct/cut/seampairs.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vls::cut {

struct CurveSettings {
  bool detect = false;       // find curves from the geometry
  double maxSegment = 30.0;  // cm: longer edges are no part of a curve
  double maxTurn = 10.0;     // degrees between neighbouring edges of a curve
  double window = 3.0;       // edges examined together
  int harpoonType = 0;       // 3 (no harpoon): the angle count is 0
  int curveVertexCount = 0;  // vertices inside curves as the drawing construction counted them
  QString chosenSides;       // angcurv
  // Per cut contour: a hole given point by point, whose vertices are no
  // corners; the detection counts none of them (the construction already
  // counts them among the curve vertices).
  std::vector<char> pointListContours;
};

struct CurveSegment {
  double x1, y1, x2, y2;  // strip frame, cm
};

struct CurveResult {
  double length = 0;                            // cm
  double lengthFilm = 0;                        // cm, film size
  int curveVertexCount = 0;                     // the value in force after the run
  int angleCount = 0;                           // what the angle boxes show ("0" for harpoon type 3)
  std::vector<std::vector<double>> pointFlags;  // detection: 1.0 per vertex inside a curve
  QStringList sideNames;                        // one per side: its two vertex labels
  std::vector<int> chosen;                      // sides of angcurv, ascending
  std::vector<bool> ticked;                     // per side: chosen
  std::vector<CurveSegment> chosenSegments;
};

// x, y: the cut contours in the strip frame before film sizing; sx, sy the
// film factors across and along.
CurveResult CountCurves(const Rows& x, const Rows& y, double sx, double sy, const CurveSettings& settings,
                        bool numberLabels = false);

}  // namespace vls::cut
