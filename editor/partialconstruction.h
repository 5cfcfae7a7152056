#pragma once
// The picture of a room the construction engine could not solve: as many
// vertices as the measured distances and given angles allow are placed by a
// greedy triangulation of their own (the engine is not used), and the
// construction canvas shows the sides between placed vertices, their labels,
// the angles of vertices whose two neighbours are placed, the list of
// vertices that stay unsolved and a warning when the placed part crosses
// itself. Display only: nothing is stored.
//
// The placement runs at every rebuild of an unsolved room (every typed
// measurement), so the error sums of the candidates are kept incrementally:
// a candidate only adds the pairs that touch the vertex being placed.

#include "construct/vlsconstructunit.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vls {
class Canvas;
}

namespace vls::editor {

struct PartialLayout {
  int n = 0;
  std::vector<int> placed;   // 1 placed, 0 not
  std::vector<double> x, y;  // cm, the smallest corner of all vertices at (0, 0)
  double width = 0, height = 0;

  bool AllPlaced() const;
  // Vertices from 0 up to the first unplaced one.
  int PlacedPrefix() const;
};

// Places what can be placed of an outline of `n` vertices (measured: n x n,
// 0 = not measured; angles: per vertex a given flag 1.0 and the angle in
// radians) and moves the result so that its bounding box starts at (0, 0).
// With `sidesOnly` (the setting construct_only_side, under which the solve
// builds from the distances alone) the given angles are not used either.
PartialLayout PlacePartial(const DoubleRows& measured, const std::vector<AngleRecord>& angles, int n,
                           bool sidesOnly = false);

// Pixels per cm of a layout on a picture: (min(w, h) - 100) / larger extent,
// 1.0 when both extents are 0.
double PartialScale(const PartialLayout& layout, int pictureWidth, int pictureHeight);

// The angle at vertex i in degrees, when it and both its neighbours are
// placed (fixed with `decimals` decimals); empty otherwise.
QString PartialAngleText(const PartialLayout& layout, int i, int decimals);

// The texts the picture writes.
struct PartialTexts {
  QString unsolvedCaption;  // "Нерассчитанные Углы:"
  QString selfCrossing;     // "Фигура имеет самопересечение!"
  QString crossingAdvice;   // the advice shown while the crossing check is on
  bool checkSelfCrossing = false;
  bool numberLabels = false;
};

// The unsolved line: the caption followed by "C D " for the unplaced vertices;
// empty when every vertex is placed or the outline has fewer than 3 vertices.
QString UnsolvedLine(const PartialLayout& layout, const PartialTexts& texts);

// Paints the layout on a canvas of `width` x `height` pixels (50-pixel
// margins, y up). An outline of no vertex leaves the canvas untouched; one
// or two vertices give the cleared picture alone.
void PaintPartial(vls::Canvas& canvas, const PartialLayout& layout, int width, int height, const PartialTexts& texts);

// The marker and the label of vertex i at its pixel (origin, scale), the label
// put outside the corner that the neighbours p and n make.
void DrawVertexMarker(vls::Canvas& canvas, int i, bool numberLabels, double originX, double originY, double scale,
                      double xi, double yi, double xp, double yp, double xn, double yn);

}  // namespace vls::editor
