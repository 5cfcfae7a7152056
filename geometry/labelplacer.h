#pragma once
// Where the labels of a drawing stand: the numbers of the mounting elements,
// the side and diagonal lengths, the vertex letters, the grid's distances and
// the columns written beside a drawing. Labels set close together would write
// over each other, over a neighbour's filled mark or over the drawing's own
// captions. The painter first names what is taken (the captions it wrote, the
// filled marks) and then places each label in turn: at the place its drawing
// asks for when that place is free, else at the nearest free place round what
// it names, and only when no place round it is free at the place asked for,
// or nowhere when the painter would rather leave it out than cover another.
// A label that had to stand off what it names is joined to it by a leader
// line. Placed labels keep a pixel apart, so that two framed labels never
// share a frame line.
//
// Device pixels, y down; a rectangle covers its pixels as QRect counts them.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace vls {
class Canvas;
}

namespace vls::geo {

struct PlacedLabel {
  QRect box;            // the text cell of the label
  bool shown = true;    // false: no free place and the label is left out
  bool moved = false;   // not at the place asked for
  bool leader = false;  // stands off what it names: a line joins them
  QPoint from, to;      // the leader, from the named mark to the box
};

// What becomes of a label that finds no free place.
enum class WhenCrowded {
  AtWanted,  // written where it was asked for, over what lies there
  LeftOut,   // not written: the labels round it stay readable
};

class LabelPlacer {
 public:
  // Labels stay inside `area` when it is not empty (the picture or the page).
  void SetArea(const QRect& area) { m_area = area; }
  // A caption or a filled mark that no label may cover.
  void Take(const QRect& r);
  bool IsFree(const QRect& r) const;
  // A label whose place its drawing fixes (a grid distance under its line, a
  // table cell): taken and true when the place is free, else nothing is
  // taken and the label is not to be written.
  bool TakeIfFree(const QRect& r);

  // The place of a label of `size` asked for with its top left corner at
  // `wanted`, for what covers `mark` (empty: a point at `wanted`); the label
  // covers neither that mark nor what is taken. The place is taken unless
  // the label is left out.
  // `reach` is how many rings of places round the mark are tried: 1 keeps
  // the label beside what it names (no leader), so that a label that does not
  // fit there is left out or written where asked instead of far away.
  PlacedLabel Place(QPoint wanted, QSize size, const QRect& mark = {}, WhenCrowded crowded = WhenCrowded::AtWanted,
                    int reach = MostRings);
  static constexpr int MostRings = 12;

  const std::vector<QRect>& Taken() const { return m_taken; }

 private:
  bool Fits(const QRect& r) const;

  QRect m_area;
  std::vector<QRect> m_taken;
};

// The leader of a placed label, with the canvas's pen; nothing when it has none.
void DrawLeader(Canvas& canvas, const PlacedLabel& place);

}  // namespace vls::geo
