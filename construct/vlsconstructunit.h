#pragma once
// Measurement construction engine: solves the vertex coordinates of a room
// outline from measured sides, diagonals and angles, scores a layout against its
// measurements, builds an order's contours from its stored drawing texts and
// cuts the ceiling into film strips along its seam record.
//
// Units: centimetres and radians, y axis up. The engine is used from one thread,
// one call at a time; it is not re-entrant. A caller writes the input members,
// calls one of the three operations of ICVLSConstruct and reads the result
// members before the next call.

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "construct/figures.h"
#include "geometry/measuretext.h"
#include "geometry/valuecells.h"

class CLineShape;

namespace vls::construct {
class SolveProgress;
}

/// Rows of doubles: a matrix (row i, cell j) or a set of contours (row k holds
/// the x, or the y, of the points of contour k). Rows may differ in length.
using DoubleRows = std::vector<std::vector<double>>;

/// The angle record of one vertex: the interior angle `angle` (radians) counts
/// as given when `flag`, truncated to an integer, is 1.
struct AngleRecord {
  double flag = 0.0;
  double angle = 0.0;
};

/// One row of the point index of the built contours: the running number of a
/// point over all contours, its contour and its index in that contour.
struct PointRef {
  int number = 0;
  int contour = 0;
  int point = 0;
};

/// The three operations every user of the engine calls.
class ICVLSConstruct {
 public:
  /// Vertex coordinates of an N-gon from measured distances and given angles.
  ///  D          N x N measured distances (> 0 measured, 0 not), read only.
  ///  D2         work matrix: a copy of D completed with computed distances;
  ///             holds the state of the last pass that ran.
  ///  A          per vertex {flag, angle}; missing rows count as not given.
  ///  placed     out: 1 per vertex of the accepted layout (all of them); after
  ///             a failure the flags the last pass left.
  ///  X, Y       out: coordinates of the accepted layout (0 on failure).
  ///  err        out: summed percentage deviation of the accepted layout,
  ///             100000.0 when none was accepted.
  ///  crossCheck true: layouts whose outline crosses itself are rejected.
  /// Returns true when a layout was accepted. N below 3, or a D with fewer than
  /// N rows of N cells, returns false (N <= 0 leaves every argument untouched).
  /// Reads SolveMode: 1 places vertices in the sweeps from triangles only.
  virtual bool SolveCoordinates(const DoubleRows& D, DoubleRows& D2, const std::vector<AngleRecord>& A,
                                std::vector<int>& placed, std::vector<double>& X, std::vector<double>& Y, double& err,
                                int N, bool crossCheck) = 0;

  /// Sum over the placed pairs i < j with D[i][j] > 0 of
  /// |D[i][j] - |P_i P_j|| * 100 / D[i][j] (a sum of percentages).
  virtual double MeasureDeviation(const DoubleRows& D, const std::vector<int>& placed, const std::vector<double>& X,
                                  const std::vector<double>& Y, int N) = 0;

  /// Builds one order's contours (ContourX/ContourY) and seam lines
  /// (SeamShapes) from its drawing text `bform`, coordinate text `dkoord` and
  /// construction-state bits `steps`. flipText is not used (callers pass an
  /// empty text). crossCheck is handed to the build's own solves. Returns false
  /// when the outline got no coordinates, the text declares no vertex, the
  /// drawing text is malformed, or a vertex or contour point is not a finite
  /// number (lengths so large that the geometry overflows); the result
  /// contours are then empty. Figure
  /// geometry comes from construct/figures.h; after every record, points that
  /// start a side of 1 cm or less, or that are not numbers, are dropped, and
  /// contours left with two points or fewer disappear.
  virtual bool BuildDrawing(const QString& measureText, const QString& flipText, const QString& coordText, int steps,
                            bool crossCheck) = 0;

 protected:
  ~ICVLSConstruct() = default;  // never deleted through the interface
};

class CVLSConstruct final : public ICVLSConstruct {
 public:
  /// Largest vertex count a drawing text may declare with "Last=". The
  /// distance matrices grow with its square, so a larger count is refused as
  /// malformed instead of sizing anything by it.
  static constexpr int MaxVertexCount = vls::geo::MaxMeasuredVertexCount;
  /// Cells of ValueBuffer at construction.
  static constexpr int DefaultValueCells = 100000;

  CVLSConstruct();
  ~CVLSConstruct();
  CVLSConstruct(const CVLSConstruct&) = delete;
  CVLSConstruct& operator=(const CVLSConstruct&) = delete;

  bool SolveCoordinates(const DoubleRows& D, DoubleRows& D2, const std::vector<AngleRecord>& A,
                        std::vector<int>& placed, std::vector<double>& X, std::vector<double>& Y, double& err, int N,
                        bool crossCheck) override;
  double MeasureDeviation(const DoubleRows& D, const std::vector<int>& placed, const std::vector<double>& X,
                          const std::vector<double>& Y, int N) override;
  bool BuildDrawing(const QString& measureText, const QString& flipText, const QString& coordText, int steps,
                    bool crossCheck) override;

  /// Splits a drawing text into Records and fills VertexCount, Distances and
  /// AngleTable from its "Last=", side, diagonal and angle records, as
  /// vls::geo::ReadMeasureText reads them (a text without a count record
  /// counts as many vertices as its measurements name, at least 3). Returns
  /// false for a malformed text (a negative or too large vertex count, a
  /// negative vertex index in a record that stores, a side record without a
  /// length part); the stores are then partly filled and not to be read.
  bool ParseMeasureText(const QString& measureText);

  /// Reads the tokens of one "Form" record (scanning from its fifth
  /// character): element number, kind, t2, t3, t4, then the values into
  /// ValueBuffer from cell 0. Outputs whose token is missing keep their value.
  /// Returns the number of values read.
  int ParseNumberList(const QString& record, int& number, int& kind, int& t2, int& t3, int& t4);

  /// Cuts the result contours into film strips along the seam record
  /// ("Shov(direction,reference,pair,1,side,offset)") and fills SeamShapes
  /// with the seam segments, relative to the outline (point 0 of contour 0 at
  /// the origin, the outline's first side along +y).
  void ApplySeams(const QString& ShovRecord);

  /// Brings the figure polygon FigureVertexX/Y into standard position: vertex
  /// 0 at the origin, vertex 1 on the positive y axis, and clockwise when it
  /// has four or more vertices. Does nothing when flag is false.
  void NormalizeFigure(bool flag, int count);

  // --- members, in the order of the engine's own description ---------------
  std::vector<int> CoordKnown;                            ///< per vertex: 1 when it has coordinates
  DoubleRows WorkContourX, WorkContourY;                  ///< contours as a record pass reads them
  std::vector<double> FigurePointX, FigurePointY;         ///< base points of a side curve
  std::vector<AngleRecord> AngleTable;                    ///< N+1 rows {given flag, angle}
  std::vector<bool> FigurePlaced;                         ///< placed flags of the polygon cut-out's solve
  std::vector<double> FigureVertexX, FigureVertexY;       ///< vertices of the polygon cut-out
  DoubleRows FigureDistances;                             ///< measured distances of the polygon cut-out
  std::vector<AngleRecord> FigureAngles;                  ///< angle table of the polygon cut-out
  ClipperLib::Paths ClipSubject, ClipClip, ClipSolution;  ///< the film pieces of the last seam cutting in ClipSubject
  bool BuildFlag = false;                                 ///< crossCheck of the last BuildDrawing
  vls::geo::ValueCells ValueBuffer;                       ///< values of the Form record being applied
  int SeamRefContour = 0;
  int SeamRefPoint = 0;
  int SeamDirection = 0;  ///< 1: seams across the reference pair
  int SeamReference = 0;  ///< anchor of the seam grid
  int SeamPairNumber = 0;
  int SeamSide = 0;  ///< 0: offset subtracted from the anchor
  double SeamOffset = 0.0;
  std::vector<PointRef> PointIndex;                     ///< one row per point of the result contours
  std::vector<std::unique_ptr<CLineShape>> SeamShapes;  ///< seam lines, owned here
  DoubleRows Distances;                                 ///< (N+1) x (N+1) measured distances
  std::vector<double> VertexX, VertexY;                 ///< the room outline's vertices
  DoubleRows ContourX, ContourY;                        ///< result contours; row 0 the room outline
  std::vector<char> PointListRows;  ///< per contour row: a cut-out given point by point, which keeps its short sides
  DoubleRows RotContourX, RotContourY;  ///< result contours in the strip frame
  double RollWidth = 100.0;             ///< film roll width, cm
  double ShrinkX = 0.0;                 ///< shrink across the strips, fraction
  double ShrinkY = 0.0;                 ///< shrink along the strips (not used by any result)
  double SeamShift = 0.0;               ///< seam shift, cm; reset to 0 when wider than the roll
  double CriticalStripWidth = 1.0;      ///< cm: a narrower rest joins the previous strip
  QStringList Records;                  ///< records of the last parsed drawing text
  int VertexCount = 0;                  ///< N
  bool SkipKind11 = false;              ///< set: BuildDrawing skips kind-11 records
  int SolveMode = 0;                    ///< 1: the sweeps place vertices from triangles only
  double CutoutPerimeter = 0.0;         ///< summed outline length of the circle and ellipse cut-outs of a build
  /// Polled by SolveCoordinates while it runs (not owned; none by default).
  /// When it asks to stop, the solve returns false with X, Y and placed
  /// zeroed, err 100000.0, D2 partly worked, and SolveCancelled set.
  vls::construct::SolveProgress* Progress = nullptr;
  bool SolveCancelled = false;  ///< the last SolveCoordinates was stopped through Progress
  /// Rooms of at least this many vertices share the solver's passes among the
  /// processor's threads; the layout is the same either way.
  int ParallelSolveFrom = 25;

 private:
  /// The tokens of the element record a pass applies, and the pass's contour
  /// mark (a contour that the post-record step leaves out, -1 for none).
  struct RecordPass {
    int kind = -1;
    int t2 = -1;
    int t3 = -1;
    int t4 = -1;
    int valueCount = 0;
    int steps = 0;
    int contourMark = -1;
  };
  void ApplyRecord(const QString& record, int steps);
  /// Builds the record's figure at point m of contour h; returns the number of
  /// points inserted into contour h after m.
  int ApplyFigure(RecordPass& pass, int h, int m);
  /// The record's per-contour step after the walk over contour h (wall
  /// shift, level transitions).
  void ApplyContourFigure(RecordPass& pass, int h);
  /// The record of a pass as the figure dispatcher reads it: its own values
  /// only.
  vls::construct::FigureRecord FigureRecordOf(const RecordPass& pass) const;
  /// The measured polygon of a kind-7 record solved in its own frame (into
  /// FigureVertexX/Y too); false when a vertex stays unplaced.
  bool SolveFigurePolygon(const RecordPass& pass, std::vector<double>& x, std::vector<double>& y);
  /// Replaces result contour h by the given points.
  void SetRow(int h, const std::vector<vls::construct::Point>& row);
  /// Value k of the record being applied (cells past the buffer read as 0).
  double Value(int k) const;
};
