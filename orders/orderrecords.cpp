/*
 * Finds order records in a vector through a hash of their positions, which stay valid because
 * records are only appended.
 */
#include "orders/orderrecords.h"

#include <stdexcept>

int COrdersContainer::IndexOf(int id_zakaz) const { return m_positions.value(id_zakaz, -1); }

COrder& COrdersContainer::At(int position) {
  if (position < 0 || position >= Count()) throw std::out_of_range("order record position out of range");
  return m_records[position];
}

const COrder& COrdersContainer::At(int position) const {
  if (position < 0 || position >= Count()) throw std::out_of_range("order record position out of range");
  return m_records[position];
}

COrder& COrdersContainer::Ensure(int id_zakaz) {
  int pos = IndexOf(id_zakaz);
  if (pos < 0) {
    pos = Count();
    // Appending may move the records in memory: references returned earlier by At or Ensure must
    // not be used afterwards.
    m_records.append(COrder{});
    m_records[pos].id_zakaz = id_zakaz;
    m_positions.insert(id_zakaz, pos);
  }
  return m_records[pos];
}
