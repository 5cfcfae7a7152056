#pragma once
// A list that grows by fixed blocks and never moves what it holds: the
// grouped reports read hundreds of thousands of rows into one, and a single
// growing array would be copied again (into fresh memory) at every doubling.

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

namespace vls::documents::reports {

template <typename T>
class BlockList {
 public:
  void append(T value) {
    if (m_size % kBlock == 0) m_blocks.push_back(std::make_unique<T[]>(kBlock));
    m_blocks.back()[m_size % kBlock] = std::move(value);
    ++m_size;
  }
  const T& at(qsizetype i) const { return m_blocks[size_t(i / kBlock)][i % kBlock]; }
  qsizetype size() const { return m_size; }
  bool isEmpty() const { return m_size == 0; }

 private:
  static constexpr qsizetype kBlock = 4096;
  std::vector<std::unique_ptr<T[]>> m_blocks;
  qsizetype m_size = 0;
};

}  // namespace vls::documents::reports
