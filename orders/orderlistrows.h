#pragma once

// The rows of the order list as the grid reads them. Opening the list reads
// only the keys of its first rows (the head), in the list's order; the keys of
// the rest are read when something needs them: the grid scrolled to the end of
// what it has, or an order looked up that the head does not hold. A row's
// columns are read when the grid first asks for it, a block of neighbouring
// rows at a time, and a limited number of blocks stay in memory. So a list of
// a hundred thousand orders shows its first screen after two small statements.
//
// Each row read also fills the order's display record (COrdersContainer): the
// displayed number, the note and the client's name and street from the client
// base (live clients with a key at the cloud service that are not store
// clients), which the local mode's grid paints.
//
// Its statements are in orders/orderliststore.cpp with the subsystem's others.

#include "orders/orderlistquery.h"
#include "orders/orderrecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace vls {
class Database;
class RowSet;
}  // namespace vls

namespace vls::orders {

// One row of the order list with its calculated fields.
struct OrderListRow {
  int id_zakaz = 0;
  int id_server = 0;
  int id_client = 0;
  int id_man = 0;
  int id_group = 0;
  int parent = 0;
  int status = 0;
  int nsatzak = 0;
  int statezak = 0;
  int stateopl = 0;
  int numzak = 0;
  int steps = 0;
  int flotgr = 0;
  int id_garpun = 0;
  int id_fabrik = 0;
  bool canupdate = false;
  double zakdate = 0.0;  // day number
  double dateproiz = 0.0;
  double dateizg = 0.0;
  double lotxod = 0.0;
  double lobrez = 0.0;
  QString nik, name, company, numzaks, dvers, prim, numschet, statuszak;
  // Calculated fields of the list.
  QString Verszak;     // the displayed order number
  QString ZakTime;     // time of the order date, "hh:mm:ss"
  QString ordersdata;  // the note
  bool fl_ll = false;
  bool fl_cc = false;
  // The client of the row as the client base has it (empty when the client
  // is not in it).
  QString clientName;
  QString clientStreet;
  bool clientFound = false;
};

// The client a list row names: the dealer's nick, or, for an order without
// one (an office without a nick), the customer it was taken for.
QString ListedClient(const OrderListRow& row);

class OrderListRows {
 public:
  explicit OrderListRows(vls::Database& db, int blockSize = 64, int maxBlocks = 64, int headSize = 256);

  // How the owner learns that the keys change outside Open: `apply` makes the
  // change, and the owner calls it between telling its views before and after.
  // Without an owner the change is simply made.
  using Change = std::function<void()>;
  class Owner {
   public:
    // The rest of the keys follows the head: rows first..last are added.
    virtual void Growing(int first, int last, const Change& apply) = 0;
    // The rest was read, but the list changed since the head was (an order
    // written meanwhile): every key is replaced.
    virtual void Replacing(const Change& apply) = 0;

   protected:
    ~Owner() = default;
  };
  void SetOwner(Owner* owner) { m_owner = owner; }

  // The list-mode prefix of the displayed number ("К-", "B-" or none) and
  // whether the street search mode (`adres_serach` 1) keeps client streets.
  void SetNumberPrefix(const QString& prefix) { m_prefix = prefix; }
  void SetAddressMode(bool on) { m_addressMode = on; }

  // Reads the head of the keys of a statement made with
  // OrderListQuery::Select::Keys (one that ends with its ordering).
  void Open(const SqlStatement& keys);
  void Close();
  bool IsOpen() const { return m_open; }
  // The number of keys Open reads first (the head); at least 1.
  void SetHeadSize(int rows) { m_headSize = qMax(1, rows); }
  int HeadSize() const { return m_headSize; }
  // Whether every key of the statement has been read.
  bool Complete() const { return m_complete; }
  // Reads the keys beyond the head (nothing when Complete()).
  void ReadRemainingKeys();

  // The rows the keys read so far give.
  int Count() const { return int(m_keys.size()); }
  int KeyAt(int row) const { return row >= 0 && row < m_keys.size() ? m_keys.at(row) : 0; }
  // The row of an order, -1 when the list does not hold it; the rest of the
  // keys is read first when the head does not hold it.
  int RowOf(int id_zakaz);
  // The row's columns, read when first asked for. A row whose order has gone
  // from the table meanwhile reads as an empty row with its key.
  const OrderListRow& At(int row);
  // Reads one order's row again when it is in memory (after a write); its
  // row in the list, -1 when it was not in memory.
  int Refresh(int id_zakaz);
  // Forgets every row read, keeping the keys (a change of the prefix).
  void DropRows();
  // Puts an order into the list at `row` (its row in the whole list) without
  // reading the list again: the rows from there on move one down, and a row
  // in memory stays there (only the new order's row is read). The caller
  // tells its views (a row beyond the head reads the rest of the keys first,
  // which may hold the order already).
  // `known`, when the caller has read it, is the order's row with the
  // columns of RowColumns() (extra columns before them are passed over).
  void InsertKey(int row, int id_zakaz, const vls::RowSet* known = nullptr);

  COrdersContainer& Records() { return m_records; }

  // The statement that reads the rows of a set of keys (for tests and the
  // benchmark: the number of parameters is the number of keys).
  static QString RowsSql(int keyCount);
  // The columns a row is read with (what follows SELECT in RowsSql).
  static QString RowColumns();

 private:
  Owner* m_owner = nullptr;
  void LoadBlock(int block);
  int FindRow(int id_zakaz) const;
  // Forgets the row of every key (the keys were replaced).
  void ClearRowIndex();
  void DropBlocksFrom(int block);
  // Moves the rows in memory one down from `row`, where the key `id_zakaz`
  // was put (see InsertKey).
  void ShiftBlocks(int row, int id_zakaz, const vls::RowSet* known);
  // One order's row; an empty row with its key when it has gone from the table.
  OrderListRow ReadRow(int id_zakaz);
  // Reads the keys beyond the head; `tell` lets the owner know.
  void ReadRest(bool tell);
  OrderListRow Calculate(const vls::RowSet& rows);

  vls::Database& m_db;
  int m_blockSize;
  int m_maxBlocks;
  int m_headSize;
  bool m_open = false;
  bool m_complete = true;
  SqlStatement m_statement;  // what Open read the head of
  bool m_addressMode = false;
  QString m_prefix;
  QVector<int> m_keys;
  // The row of each key, built on first use; the keys inserted since are
  // noted apart (InsertKey), with the row each was put at, in order.
  static constexpr int kMaxNotedInserts = 256;
  mutable QHash<int, int> m_rowOfKey;
  mutable bool m_rowIndexBuilt = false;
  mutable QHash<int, int> m_insertedKeys;  // key -> its place in m_insertedRows
  mutable QVector<int> m_insertedRows;
  QHash<int, QVector<OrderListRow>> m_blocks;
  QList<int> m_blockOrder;  // least recently loaded first
  OrderListRow m_missing;
  COrdersContainer m_records;
};

}  // namespace vls::orders
