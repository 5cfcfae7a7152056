#pragma once
// The measurements of an order's drawing text (`bform`) and the rewrites the
// construction tab's tools make of that text.
//
// Records end with ";". The first is the vertex count "Last=N;"; then sides
// and diagonals i "_" j "=" d ";" (cm, zero-based vertices), given angles
// i ":" a ";" (radians), element records "Form..." and the seam record
// "Shov...". Every number written here uses "." (lengths with four decimals,
// angles with eight). Plain functions: the callers store what they return.

#include "construct/vlsconstructunit.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vls::editor {

// Vertex count, measured distances (N x N, 0 = not measured, kept both ways)
// and given angles of a drawing text.
struct MeasureState {
  int VertexCount = 0;
  DoubleRows MeasuredDistances;
  std::vector<AngleRecord> GivenAngles;

  double Distance(int i, int j) const;
  void SetDistance(int i, int j, double d);  // both ways; ignored outside 0..N-1
  void Clear();                              // every distance and angle unmeasured
};

// `steps` after a change of the measurements: MeasurementsGiven set, CutAccepted
// and CoordinatesKept cleared.
int StepsAfterMeasurementChange(int steps);

// The tag of a record: its first four characters after trimming.
QString RecordTag(const QString& record);
bool IsMeasurementRecord(const QString& record);  // none of "Last", "Form", "Shov"

// Reads the measurements of a drawing text. Pieces of two characters or
// fewer stay at the start of the next record; records naming a vertex
// outside the outline and distances not above 0 are ignored.
MeasureState ReadMeasurements(const QString& bform);

// One node of the sides-and-diagonals tree: a side at the top level, the
// pairs seen from its first vertex below it. Listed in tree order.
struct SideNode {
  int first = 0;
  int second = 0;
  int parent = -1;  // index of the side node above a diagonal; -1 for a side
};
std::vector<SideNode> SidesTree(int vertexCount);

// Caption of a node: the two labels, then ":" and the length with
// `decimals` decimals when the pair is measured.
QString NodeCaption(const MeasureState& m, const SideNode& node, int decimals);

// The measurement memo text: "AB=350.00;" per measured pair (row order), then
// "B:90.00;" per given angle in degrees.
QString MeasureMemoText(const MeasureState& m);

// The memo's key filter: "," becomes "."; a Cyrillic capital on a Russian
// keyboard becomes the Latin capital on the same key.
QChar MemoKey(QChar typed);

// Reads a memo into `m` (all measurements cleared first; names that match no
// pair or vertex, values not above 0 and text after the last ";" change
// nothing) and returns the measurement records it gives, in row order.
QString MemoMeasurementRecords(const QString& memo, MeasureState& m);

// The largest vertex that a readable record of the memo names, whatever the
// outline's count (-1 for none). A memo naming a vertex beyond the count would
// lose those measurements when it is applied to the outline as it is.
int MemoHighestVertex(const QString& memo);

// The drawing text with its measurement records replaced by `records`: the
// count record, then the records, then every element record in order, then
// the seam record.
QString ReplaceMeasurementRecords(const QString& bform, const QString& records);

// A typed length: the leading number of the text; nothing when the text does
// not begin with a number (such a text is refused, not read as 0).
std::optional<double> TypedLength(const QString& text);

// The drawing text with the length of the pair (first, second) set to `length`:
// every record of the pair rewritten in its own vertex order, or one record
// appended when there was none and the length is above 0.
QString RewritePairLength(const QString& bform, int first, int second, double length);

// An angle given at a vertex, stored as the diagonal between its neighbours.
struct VertexAngleRewrite {
  int previous = 0;
  int next = 0;
  double diagonal = 0;
  std::optional<QString> text;  // the new drawing text; nothing when bform is empty
};
// `m` gets the diagonal (next, previous). Vertex outside the outline: nothing.
std::optional<VertexAngleRewrite> RewriteVertexAngle(const QString& bform, MeasureState& m, int vertex,
                                                     bool writeAngleRecord, double angle);

// The drawing text for `count` vertices: the count record replaced, element
// and seam records dropped, measurements naming a vertex beyond the outline
// dropped.
QString RewriteVertexCount(const QString& bform, int count);
// `steps` after a new vertex count: NewDrawing, keeping CurvedOutline.
int StepsAfterVertexCount(int steps);

// The first triple (i < j < k) of measured pairs that cannot form a triangle.
std::optional<std::vector<int>> ImpossibleTriangle(const MeasureState& m);

// The vertex whose label is `label`, among 2 .. 199; nothing otherwise.
std::optional<int> LastVertexOfLabel(const QString& label);

}  // namespace vls::editor
