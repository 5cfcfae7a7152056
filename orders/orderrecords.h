#pragma once

// The display records of the order list: one `COrder` per order that the
// list has shown, with the texts its grid paints in the local mode (the
// client's name and street from the client base, the displayed number, the
// note) and the changed flag. The card's writers update a record so that the
// grid shows a change without reloading the list. Records are never removed.

#include <QHash>
#include <QString>
#include <QVector>

struct COrder {
  int id_zakaz = 0;
  int id_server = 0;
  bool changed = false;  // a copy of `canupdate`
  QString clientName;
  QString numzaks;
  QString dvers;
  QString numberText;  // the displayed order number
  QString clientStreet;
  QString note;  // `prim`
};

class COrdersContainer {
 public:
  // Position of the record of this order, -1 when there is none.
  int IndexOf(int id_zakaz) const;
  // Throws std::out_of_range for a position outside 0 .. Count() - 1.
  COrder& At(int position);
  const COrder& At(int position) const;
  int Count() const { return int(m_records.size()); }

  // The record of an order, made when missing.
  COrder& Ensure(int id_zakaz);

 private:
  QVector<COrder> m_records;
  QHash<int, int> m_positions;  // id_zakaz -> position
};
