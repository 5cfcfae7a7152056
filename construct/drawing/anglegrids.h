#pragma once
// The angle questions of vertices without a diagonal and the points and
// angles grids of the construction tab.

#include "construct/vlsconstructunit.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vls::drawing {

// Per vertex, the number of measured diagonals ending there: pairs j >= i + 2,
// the pair (0, N-1) being the closing side.
std::vector<int> DiagonalCounts(const DoubleRows& measured, int n);

// The checked lines stored in the order's angle-question text (column qang):
// every entry ended by "," read as its leading integer; text after the last
// "," is ignored.
std::vector<int> ReadAngleQuestionText(const QString& text);

// Mirrors vertex k in the line through its two neighbours (the vertex of a
// corner measured without a diagonal can lie on either side). A vertex that
// coincides with a neighbour stays.
void MirrorVertex(std::vector<double>& x, std::vector<double>& y, int k);

struct AngleQuestions {
  QStringList lines;  // labels of the vertices without a diagonal, in vertex order
  std::vector<bool> checked;
  std::vector<int> vertices;  // the vertex of each line
};

// The check list of the angle questions; lines whose index the stored text
// names are checked.
AngleQuestions BuildAngleQuestions(const std::vector<int>& diagonalCounts, const std::vector<int>& checkedLines,
                                   bool numberLabels);

// Subtracts the smallest x and y of the vertices from every vertex.
void ShiftToOrigin(std::vector<double>& x, std::vector<double>& y);

// Angle at each vertex in radians, 0 to 2 pi: the turn from the direction to
// the previous vertex to the direction to the next one (the interior angle of
// a clockwise outline).
std::vector<double> VertexAnglesOf(const std::vector<double>& x, const std::vector<double>& y);

// Rows of the points grid: "", "X", "Y", then label, x, y per vertex.
QList<QStringList> PointsGridRows(const std::vector<double>& x, const std::vector<double>& y, int digits,
                                  bool numberLabels, const QString& xTitle = QStringLiteral("X"),
                                  const QString& yTitle = QStringLiteral("Y"));

// Rows of the angles grid: the two titles, then label and the angle in degrees.
QList<QStringList> AnglesGridRows(const std::vector<double>& angles, int digits, bool numberLabels,
                                  const QString& vertexTitle, const QString& degreesTitle);

}  // namespace vls::drawing
