#pragma once
// Where the numbers of the mounting elements stand, on the mounting plan and
// on the mounting sheet. Elements set close together would write their
// numbers over each other, over a neighbour's filled mark or over the
// drawing's own captions. The painter first names what is taken (the
// captions it wrote, the filled marks of the elements) and then places each
// number in turn: at the place its kind asks for when that place is free,
// else at the nearest free place round the element's mark, and only when no
// place round it is free at the place asked for. A number that had to stand
// off its element is joined to it by a leader line.
//
// Device pixels, y down; a rectangle covers its pixels as QRect counts them.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace vls::mounting {

struct NumberPlace {
  QRect box;            // the text cell of the number
  bool moved = false;   // not at the place asked for
  bool leader = false;  // stands off its element: a line joins them
  QPoint from, to;      // the leader, from the element's mark to the box
};

class NumberPlaces {
 public:
  // Numbers stay inside `area` when it is not empty (the picture or the page).
  void SetArea(const QRect& area) { m_area = area; }
  // A caption or a filled mark that no number may cover.
  void Take(const QRect& r);
  bool IsFree(const QRect& r) const;

  // The place of a number of `size` asked for with its top left corner at
  // `wanted`, for an element whose mark covers `mark` (empty: the element is
  // a point at `wanted`); the number covers neither its own mark nor what is
  // taken. The place is taken.
  NumberPlace Place(QPoint wanted, QSize size, const QRect& mark = {});

  const std::vector<QRect>& Taken() const { return m_taken; }

 private:
  bool Fits(const QRect& r) const;

  QRect m_area;
  std::vector<QRect> m_taken;
};

}  // namespace vls::mounting
