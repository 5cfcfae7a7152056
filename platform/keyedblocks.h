#pragma once

#include <QHash>
#include <QList>
#include <QVariantList>

#include <algorithm>

namespace vls {

// A long list of rows known first by their keys, in the list's order, whose
// rows are read a block at a time as a view shows them: a search over tens of
// thousands of rows reads their keys only, and a screen reads its block. A
// row read before stays for the next list of keys (a row is the same in every
// search) until too many blocks pile up. `Row` has a `found` flag: a key whose
// row the read did not give (deleted since the keys were read) is shown as an
// empty row with `found` false.
template <typename Row>
class KeyedBlocks {
 public:
  static constexpr int kBlock = 64;
  static constexpr int kMaxBlocks = 64;

  void SetKeys(QList<int> keys) { m_keys = std::move(keys); }
  void Clear() { m_keys.clear(); }
  int Count() const { return int(m_keys.size()); }
  int KeyAt(int row) const { return m_keys.value(row); }
  int RowOf(int key) const { return int(m_keys.indexOf(key)); }

  // The row at `row` (0 <= row < Count()). When it was not read yet, its
  // whole block is: `read(keys, rows)` puts the rows of `keys` it finds into
  // `rows` by key.
  template <typename Read>
  const Row& At(int row, Read&& read) {
    const int key = m_keys.at(row);
    if (const auto it = m_rows.constFind(key); it != m_rows.constEnd()) return *it;
    const int first = row / kBlock * kBlock;
    const int end = std::min(int(m_keys.size()), first + kBlock);
    QVariantList keys;
    for (int i = first; i < end; ++i) keys << m_keys[i];
    if (m_rows.size() > kMaxBlocks * kBlock) m_rows.clear();
    return ReadInto(keys, key, read);
  }

  // The row at `row` read anew by itself: what a choice takes.
  template <typename Read>
  const Row& Reread(int row, Read&& read) {
    const int key = m_keys.at(row);
    m_rows.remove(key);
    return ReadInto({key}, key, read);
  }

 private:
  template <typename Read>
  const Row& ReadInto(const QVariantList& keys, int key, Read& read) {
    read(keys, m_rows);
    if (const auto it = m_rows.constFind(key); it != m_rows.constEnd()) return *it;
    Row gone;
    gone.found = false;
    return *m_rows.insert(key, gone);
  }

  QList<int> m_keys;
  QHash<int, Row> m_rows;
};

}  // namespace vls
