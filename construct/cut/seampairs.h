#pragma once
// The vertex pairs offered for the seam direction and the choice of one of
// them: the seam angle, the main point the seams are measured from and the
// pair's name.
//
// Rows are the points of the drawing's contours, contour 0 first. The pair
// list numbers first every row with the next one (0-1, 1-2, ...), then the
// closing pair (n-1, 0), then every (i, j) with j >= i + 2 by ascending i and
// j; n rows give n + (n-1)(n-2)/2 positions and the pair (0, n-1) appears
// twice (the second time its direction is turned by pi so that both agree).

#include <QString>

#include <optional>
#include <vector>

namespace vls::cut {

using Rows = std::vector<std::vector<double>>;

struct ContourPoint {
  int contour = 0;
  int point = 0;
};

// One row of the seam reference points: the vertex label number and where the
// vertex is.
struct SeamRefRow {
  int label = 0;
  ContourPoint at;
};

enum class PairKind { Neighbour, Closing, Diagonal };

struct SeamPair {
  long long position = 0;
  int a = 0;  // first row
  int b = 0;  // second row
  PairKind kind = PairKind::Neighbour;
};

// Number of positions of the pair list of n rows (0 when n < 2).
long long SeamPairCount(long long n);

// The pair at `position`; nothing when the position names no pair.
std::optional<SeamPair> SeamPairAt(long long n, long long position);

// Label of vertex `number`: "A".."Z", then the letter and the cycle number;
// with numberLabels the number + 1.
QString VertexLabel(int number, bool numberLabels);

// The name of a pair: the labels of its two rows ("AB", "AC"); the closing
// pair is named by the label of number 0 and that of the last row.
QString SeamPairName(const std::vector<SeamRefRow>& rows, const SeamPair& pair, bool numberLabels);

struct SeamChoice {
  bool found = false;
  SeamPair pair;
  double theta = 0;                // radians; the layout turns the drawing by it
  ContourPoint main;               // the point the seams are measured from
  ContourPoint pointA, pointB;     // the pair's two points (the main point twice when none)
  int captionU = 0, captionV = 0;  // rows the caption names
  QString name;                    // empty when no pair was found
};

// The pair at `position` of the rows' list, its angle atan2(xB - xA, yB - yA)
// (0 when A and B coincide), turned by -pi for the diagonal form of the
// closing pair and by -pi/2 for perpendicular seams. A position naming no
// pair, or a row pointing at no point, gives angle 0 (then -pi/2 for
// perpendicular seams) and the main point (0, 0).
SeamChoice ChooseSeamPair(const std::vector<SeamRefRow>& rows, const Rows& x, const Rows& y, long long position,
                          bool perpendicular, bool numberLabels);

// A seam choice given as a side number by an imported drawing file: the side
// starting at running vertex `side` (over all contours) is looked up by name
// in the pair list, either way round; the last matching position wins, so the
// closing side lands on its diagonal form. Nothing when no pair matches.
std::optional<long long> PositionOfImportedSide(const std::vector<SeamRefRow>& rows, const Rows& x, long long side,
                                                bool numberLabels);

}  // namespace vls::cut
