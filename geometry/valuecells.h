#pragma once
// The value buffers of the record readers: a run of real values in which a
// cell reads 0 until it is written. The readers keep a buffer of many
// thousand cells so a record of any length fits; memory is taken only up to
// the last cell written, so making a reader, or starting a drawing afresh,
// costs nothing for the cells no record reaches.

#include <cstddef>
#include <vector>

namespace vls::geo {

class ValueCells {
 public:
  explicit ValueCells(std::size_t size = 0) : m_size(size) {}

  std::size_t size() const { return m_size; }
  // Cell `i` (below size()): its last value, 0 when never written.
  double operator[](std::size_t i) const { return i < m_written.size() ? m_written[i] : 0.0; }
  double back() const { return (*this)[m_size - 1]; }

  // Writes cell `i`, growing the size to hold it.
  void set(std::size_t i, double value) {
    if (i >= m_size) m_size = i + 1;
    if (i >= m_written.size()) m_written.resize(i + 1, 0.0);
    m_written[i] = value;
  }
  // `size` cells; those beyond it are dropped.
  void resize(std::size_t size) {
    m_size = size;
    if (m_written.size() > size) m_written.resize(size);
  }
  // `size` cells, every one 0 again.
  void clear(std::size_t size) {
    m_written.clear();
    m_size = size;
  }
  // The first `count` cells (count is at most size()).
  std::vector<double> first(std::size_t count) const {
    std::vector<double> out(count, 0.0);
    for (std::size_t i = 0; i < count && i < m_written.size(); ++i) out[i] = m_written[i];
    return out;
  }

 private:
  std::size_t m_size = 0;
  std::vector<double> m_written;  // the cells from 0 up to the last one written
};

}  // namespace vls::geo
