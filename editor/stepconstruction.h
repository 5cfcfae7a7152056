#pragma once
// Step-by-step construction of the room outline: a path of triangles is
// planned from the measured lengths, each placing one new vertex from two
// placed ones by the law of cosines, and then replayed one triangle at a time
// so that the user confirms or mirrors every placement. The accepted layout
// becomes the order's coordinate text.
//
// Plain classes: the construction tab asks the questions and paints.

#include "construct/vlsconstructunit.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vls {
class Canvas;
}

namespace vls::editor {

// One triangle of the path: placed vertices a (the pivot) and b, new vertex
// c, and which of the two positions c takes (1: the first candidate, 0: the
// second).
struct StepRecord {
  int a = 0, b = 0, c = 0, flag = 0;
  bool operator==(const StepRecord&) const = default;
};

// The path that places every vertex of `measured` (N x N, above 0 =
// measured); nothing when the lengths do not chain into triangles (fewer
// than 3 vertices, missing diagonals, contradictory triangles).
std::optional<std::vector<StepRecord>> PlanStepPath(const DoubleRows& measured, int n);

class StepReplay {
 public:
  static constexpr double Unplaced = -10000000.0;

  // `measured` is read as a symmetric matrix (of a pair measured both ways
  // the later entry in row order counts).
  StepReplay(const DoubleRows& measured, int n, std::vector<StepRecord> path);

  const std::vector<StepRecord>& Path() const { return m_path; }
  int VertexCount() const { return m_n; }
  std::vector<double> X, Y;  // cm, y up; x Unplaced: not placed yet

  // The first record's pivot at (0, 0) and its second vertex straight above.
  void Start();
  // Places the new vertex of record `k` at its planned candidate, or at the
  // other one.
  void Place(int k);
  void TakeOther(int k);

  // The accepted layout: mirrored when it runs counter-clockwise (from 4
  // vertices), moved to the origin, as the coordinate text "x;y;..." with
  // four decimals.
  QString CoordinateText();

 private:
  void PlaceAt(int k, bool first);
  int m_n = 0;
  DoubleRows m_solved;
  std::vector<StepRecord> m_path;
};

// The step picture: the placed vertices with their labels and the sides
// between placed neighbours, fitted into a width x height canvas.
void PaintSteps(vls::Canvas& canvas, const std::vector<double>& x, const std::vector<double>& y, int width, int height,
                const std::function<QString(int)>& label);

}  // namespace vls::editor
