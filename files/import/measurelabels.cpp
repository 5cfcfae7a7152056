/*
 * Builds a table of vertex labels once, with a hash from label back to index, and uses it to find
 * which two vertices a run-together text names. Spellings gathers the candidates in order of the
 * cut, not of the vertices, so each search built on it compares all of them by its own rule.
 */
#include "files/import/measurelabels.h"

#include "construct/drawing/pointlabels.h"

#include <algorithm>

namespace vls::files::import {

VertexLabels::VertexLabels(bool numberLabels, int count) : m_numbers(numberLabels) {
  m_labels.reserve(count);
  for (int i = 0; i < count; ++i) {
    m_labels << vls::drawing::PointLabel(i, numberLabels);
    m_index.insert(m_labels.last(), i);
  }
}

// A vertex outside the table still gets a label, made on the spot, but FindVertex cannot find that
// label again.
QString VertexLabels::label(int vertex) const {
  if (vertex >= 0 && vertex < m_labels.size()) return m_labels[vertex];
  return vls::drawing::PointLabel(vertex, m_numbers);
}

// An unknown text gives 0, the same answer as the label of vertex 0.
int VertexLabels::FindVertex(QStringView text) const { return m_index.value(text.toString(), 0); }

QList<std::pair<int, int>> VertexLabels::Spellings(QStringView text, int below) const {
  // Labels are short: try every cut of the text into two labels.
  QList<std::pair<int, int>> pairs;
  if (text.size() > 16) return pairs;
  for (qsizetype cut = 1; cut < text.size(); ++cut) {
    const auto a = m_index.constFind(text.left(cut).toString());
    const auto b = m_index.constFind(text.mid(cut).toString());
    // With number labels "123" cuts into 1|23 and 12|3, giving (0, 22) and (2, 11); a limit of 12
    // drops the first.
    if (a == m_index.constEnd() || b == m_index.constEnd() || *a >= below || *b >= below) continue;
    pairs << std::minmax(*a, *b);
  }
  return pairs;
}

std::optional<std::pair<int, int>> VertexLabels::FirstPair(QStringView text, int vertexCount) const {
  std::optional<std::pair<int, int>> best;
  for (const auto& p : Spellings(text, vertexCount))
    if (p.first < p.second && (!best || p < *best)) best = p;
  return best;
}

std::pair<int, int> VertexLabels::LastPairBelow100(QStringView text) const {
  std::optional<std::pair<int, int>> best;
  // For "123" this picks (2, 11), where FirstPair with enough vertices picks (0, 22).
  for (const auto& p : Spellings(text, 100)) {
    if (p.first >= p.second) continue;
    // The scan takes the first j of each i and keeps the last i.
    if (!best || p.first > best->first || (p.first == best->first && p.second < best->second)) best = p;
  }
  return best.value_or(std::pair<int, int>{0, 0});
}

int VertexLabels::SeamPairNumber(QStringView text, int n) const {
  if (n <= 0) return 0;
  const QList<std::pair<int, int>> pairs = Spellings(text, n);
  // Second pass: the first pair (i, j), j >= i + 2, in order.
  std::optional<std::pair<int, int>> other;
  for (const auto& p : pairs)
    if (p.second >= p.first + 2 && (!other || p < *other)) other = p;
  if (other) {
    // With n = 5 the pair (1, 3) starts at 5, skips the three pairs of vertex 0 and gets 8.
    qint64 place = n;
    for (int i = 0; i < other->first; ++i) place += std::max(0, n - i - 2);
    return int(place + (other->second - other->first - 2));
  }
  // First pass: the sides, the last one back to vertex 0.
  int side = -1;
  // Reached only when no pair lies two or more apart; the lowest side wins.
  for (const auto& p : pairs) {
    int i = -1;
    if (p.second == p.first + 1)
      i = p.first;
    else if (p.first == 0 && p.second == n - 1)
      i = n - 1;
    else if (p.first == p.second && n == 1)
      i = 0;
    if (i >= 0 && (side < 0 || i < side)) side = i;
  }
  return std::max(side, 0);
}

}  // namespace vls::files::import
