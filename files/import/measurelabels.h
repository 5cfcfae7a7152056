#pragma once

// The vertex labels a measurement text names its vertices, sides and
// diagonals by ("A".."Z", "A1".., or "1", "2".. when the main window names
// points by numbers), and the searches of a pair of vertices whose two labels,
// in either order, spell a text. Every layout of the measurement texts uses
// this one table; the searches differ only in which of several spellings wins.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace vls::files::import {

class VertexLabels {
 public:
  // The labels of vertices 0 to count-1.
  explicit VertexLabels(bool numberLabels, int count = 1000);

  bool numberLabels() const { return m_numbers; }
  QString label(int vertex) const;
  // The vertex whose label is `text` exactly; 0 when none is.
  int FindVertex(QStringView text) const;

  // Every pair (a, b), a <= b, of vertices below `below` whose labels
  // spell `text` in one order or the other.
  QList<std::pair<int, int>> Spellings(QStringView text, int below) const;

  // The measured-distance search: the first pair (i, j), i < j < vertexCount,
  // in order of i and then j.
  std::optional<std::pair<int, int>> FirstPair(QStringView text, int vertexCount) const;
  // The additional forms' entry search over vertices 0 to 99: the pair with
  // the largest first vertex wins; (0, 0) when none spells the text.
  std::pair<int, int> LastPairBelow100(QStringView text) const;
  // The seam's direction number among n vertices: side i (i to i+1, the last
  // back to 0) is i; every other pair (i, j), j >= i + 2, is n plus its place
  // in order of i and then j, and a match there wins over a side (so the
  // closing side is 2n - 3). 0 when nothing matches.
  int SeamPairNumber(QStringView text, int n) const;

 private:
  bool m_numbers;
  QStringList m_labels;
  QHash<QString, int> m_index;
};

}  // namespace vls::files::import
