#pragma once
// The text cells a recording canvas holds, and the first two of them that lie
// on each other: the check that a painter's labels keep clear of each other.

#include "platform/canvas.h"

#include <QRect>
#include <QString>

#include <vector>

namespace vls::test {

struct TextCell {
  QString text;
  QRect box;
};

// Every text written, in drawing order, with the cell the canvas's metrics
// give it (`CharWidth` pixels a character, `LineHeight` pixels high); an
// empty text covers nothing.
inline std::vector<TextCell> TextCells(const RecordingCanvas& canvas) {
  std::vector<TextCell> cells;
  for (const CanvasOp& op : canvas.opsOf(CanvasOp::Text))
    if (!op.text.isEmpty())
      cells.push_back({op.text, QRect(op.points[0], QSize(canvas.CharWidth * int(op.text.size()), canvas.LineHeight))});
  return cells;
}

// "" when no two cells intersect, else the first pair, named with their places.
inline QString FirstOverlap(const std::vector<TextCell>& cells) {
  const auto named = [](const TextCell& c) {
    return QStringLiteral("\"%1\" at (%2, %3)").arg(c.text).arg(c.box.x()).arg(c.box.y());
  };
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j)
      if (cells[i].box.intersects(cells[j].box)) return named(cells[i]) + QStringLiteral(" on ") + named(cells[j]);
  return {};
}

inline QString FirstOverlap(const RecordingCanvas& canvas) { return FirstOverlap(TextCells(canvas)); }

}  // namespace vls::test
