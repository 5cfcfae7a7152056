#pragma once
// Places taken on a sheet being painted, and the search for a free place for
// a caption. Two independent lists: the label list (bands of drawn segments
// and drawing labels) and the point-label list (point captions such as side
// lengths). A region is a four-corner polygon filled by the winding rule; a
// rectangle meets it when a pixel of the half-open rectangle lies inside.
// All coordinates are device pixels, y down; angles in radians in those
// coordinates.

#include <QPolygon>
#include <QRect>
#include <QRegion>

#include <vector>

namespace vls::print {

class LabelPlaces {
 public:
  struct Region {
    QRect bounds;
    QRegion area;
  };

  void Clear();
  void AddLabelRegion(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
  void AddPointLabelRegion(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
  // The band 1 pixel to one side of the segment and 3 pixels to the other.
  void AddSegmentRegion(int x1, int y1, int x2, int y2);

  // Whether a region of the list holds a pixel of (left, top)..(right, bottom),
  // right and bottom excluded.
  bool IsLabelPlaceTaken(int left, int top, int right, int bottom) const;
  bool IsPointLabelPlaceTaken(int left, int top, int right, int bottom) const;

  // A free w x h box near the anchor (x, y): first on five rings round the
  // anchor starting in the direction angle - pi/2, then at the fixed offsets.
  // On success x, y become the box's top left corner and the box is taken.
  bool FindFreeLabelPlace(int& x, int& y, int w, int h, double angle);
  // A free w x h point caption at the fixed offsets of the anchor; only 80 %
  // of the box is tested, the whole box is taken.
  bool FindFreePointLabelPlace(int& x, int& y, int w, int h);

  const std::vector<Region>& Labels() const { return m_labels; }
  const std::vector<Region>& PointLabels() const { return m_points; }

 private:
  static Region MakeRegion(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
  static bool Taken(const std::vector<Region>& list, int left, int top, int right, int bottom);

  std::vector<Region> m_labels;
  std::vector<Region> m_points;
};

}  // namespace vls::print
