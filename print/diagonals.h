#pragma once
// The diagonal trees of the print tab: for N vertices (all contours, contour
// 0 first) a first-level node per vertex k, each followed by the pairs (k, n)
// for n > k; a node's index is its position in that order. The order column
// `pdiag` keeps the ticked indexes as "i;j;..." in ascending order.

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace vls {
class Database;
}

namespace vls::print {

struct DiagonalNodeData {
  int first = 0;
  int second = -1;  // -1 for a first-level node
  QString name;     // the two labels joined; empty for a first-level node
};

// The nodes of the tree for `vertexCount` vertices, labelled by `label`.
QList<DiagonalNodeData> DiagonalNodes(int vertexCount, const std::function<QString(int)>& label);
// Index of the first-level node of k, and of the pair (k, n).
int DiagonalNodeIndex(int vertexCount, int k, int n = -1);

// The indexes of a stored text that lie within a tree of `nodeCount` nodes:
// each run before a ";" read as a leading integer (blanks, a sign, digits;
// no digits reads 0); what follows the last ";" is ignored.
QSet<int> ParseDiagonalChoice(const QString& pdiag, int nodeCount);
// The text of the ticked nodes.
QString DiagonalChoiceText(const QList<bool>& ticked);

// Writes the choice of an order (null when `text` is empty) and marks the row
// for upload.
void StoreDiagonalChoice(vls::Database& db, qint64 idZakaz, const QString& text);

}  // namespace vls::print
