#include "orders/orderlistrows.h"

#include "catalog/clientname.h"
#include "orders/ordernumbering.h"
#include "platform/daynumber.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/records/statuszak.h"

#include <algorithm>

namespace vls::orders {

namespace statuszak = vls::records::statuszak;
namespace zakaz = vls::records::zakaz;

QString ListedClient(const OrderListRow& row) { return catalog::ClientDisplayName(row.nik, row.name, row.company); }

OrderListRows::OrderListRows(Database& db, int blockSize, int maxBlocks, int headSize)
    : m_db(db), m_blockSize(qMax(1, blockSize)), m_maxBlocks(qMax(1, maxBlocks)), m_headSize(qMax(1, headSize)) {}

namespace {

// The client's name, street and whether the base holds the client, as
// RowColumns names them.
constexpr records::Column<QString> kClientName{u"clientname"};
constexpr records::Column<QString> kClientStreet{u"clientstreet"};
constexpr records::Column<int> kClientFound{u"clientfound"};

}  // namespace

void OrderListRows::Close() {
  m_keys.clear();
  ClearRowIndex();
  m_statement = SqlStatement();
  m_complete = true;
  DropRows();
  m_open = false;
}

void OrderListRows::ReadRemainingKeys() { ReadRest(true); }

void OrderListRows::ReadRest(bool tell) {
  if (m_complete || !m_open) return;
  QVector<int> all = LoadOrderKeys(m_db, m_statement);
  m_complete = true;
  const int had = Count();
  const bool continues = all.size() >= had && std::equal(m_keys.cbegin(), m_keys.cend(), all.cbegin());
  if (continues && all.size() == had) return;
  Change apply = [this, &all, continues, had] {
    m_keys = std::move(all);
    ClearRowIndex();
    // Rows read for the head stay right when the rest only follows it, except
    // the head's last block, which was read short.
    if (!continues)
      DropRows();
    else
      DropBlocksFrom(had / m_blockSize);
  };
  if (!tell)
    apply();
  else if (m_owner && continues)
    m_owner->Growing(had, int(all.size()) - 1, apply);
  else if (m_owner)
    m_owner->Replacing(apply);
  else
    apply();
}

void OrderListRows::DropRows() {
  m_blocks.clear();
  m_blockOrder.clear();
}

void OrderListRows::InsertKey(int row, int id_zakaz, const RowSet* known) {
  // A row within the head keeps the head a true beginning of the list (the
  // rest, read later, holds the order at that row); beyond it, the rest is
  // read now and usually holds the order already.
  if (!m_complete && row > Count()) {
    ReadRest(false);
    if (FindRow(id_zakaz) >= 0) return;
  }
  row = qBound(0, row, Count());
  m_keys.insert(row, id_zakaz);
  // The row index is not walked: the insert is noted, and a look-up moves
  // the row it finds past the inserts made after it. Many inserts make
  // look-ups slow, so the index is read again then.
  if (m_insertedRows.size() >= kMaxNotedInserts) {
    ClearRowIndex();
  } else {
    m_insertedKeys.insert(id_zakaz, int(m_insertedRows.size()));
    m_insertedRows.append(row);
  }
  ShiftBlocks(row, id_zakaz, known);
}

void OrderListRows::ShiftBlocks(int row, int id_zakaz, const RowSet* known) {
  // The new row's block, when it is in memory, takes the new row (read alone
  // unless the caller has it), and its last row moves to the front of the next block, and so on through
  // the blocks in memory that follow one another: a new order shown in the
  // block on screen costs one row's read, not the block's. A block whose
  // predecessor is not in memory cannot know its new first row and is read
  // again when shown.
  const int first = row / m_blockSize;
  auto it = m_blocks.find(first);
  if (it == m_blocks.end()) {
    DropBlocksFrom(first);
    return;
  }
  it.value().insert(row % m_blockSize, known && !known->isEmpty() ? Calculate(*known) : ReadRow(id_zakaz));
  int block = first;
  for (;;) {
    QVector<OrderListRow>& rows = m_blocks[block];
    if (rows.size() <= m_blockSize) break;  // the list's last block grew by one
    OrderListRow moved = rows.takeLast();
    auto next = m_blocks.find(++block);
    if (next == m_blocks.end()) break;  // read again from its keys when shown
    next.value().prepend(std::move(moved));
  }
  // The blocks after the last one shifted hold rows of the keys before the insert.
  DropBlocksFrom(block + 1);
}

void OrderListRows::ClearRowIndex() {
  m_rowOfKey.clear();
  m_rowIndexBuilt = false;
  m_insertedKeys.clear();
  m_insertedRows.clear();
}

void OrderListRows::DropBlocksFrom(int first) {
  for (auto it = m_blockOrder.begin(); it != m_blockOrder.end();) {
    if (*it >= first) {
      m_blocks.remove(*it);
      it = m_blockOrder.erase(it);
    } else {
      ++it;
    }
  }
}

int OrderListRows::FindRow(int id_zakaz) const {
  int row = -1;
  qsizetype later = 0;  // the first insert made after the row was noted
  if (const auto inserted = m_insertedKeys.constFind(id_zakaz); inserted != m_insertedKeys.cend()) {
    row = m_insertedRows[inserted.value()];
    later = inserted.value() + 1;
  } else {
    if (!m_rowIndexBuilt) {
      // Read from the keys as they are now, which the noted inserts are part of.
      m_insertedKeys.clear();
      m_insertedRows.clear();
      m_rowOfKey.clear();
      m_rowOfKey.reserve(m_keys.size());
      for (int i = 0; i < m_keys.size(); ++i) m_rowOfKey.insert(m_keys[i], i);
      m_rowIndexBuilt = true;
    }
    row = m_rowOfKey.value(id_zakaz, -1);
    if (row < 0) return -1;
  }
  for (qsizetype i = later; i < m_insertedRows.size(); ++i)
    if (row >= m_insertedRows[i]) ++row;
  return row;
}

int OrderListRows::RowOf(int id_zakaz) {
  const int row = FindRow(id_zakaz);
  if (row >= 0 || m_complete || id_zakaz < 1) return row;
  ReadRest(true);
  return FindRow(id_zakaz);
}

const OrderListRow& OrderListRows::At(int row) {
  if (row < 0 || row >= Count()) {
    m_missing = OrderListRow{};
    return m_missing;
  }
  const int block = row / m_blockSize;
  auto it = m_blocks.find(block);
  if (it == m_blocks.end()) {
    LoadBlock(block);
    it = m_blocks.find(block);
  }
  return it.value()[row % m_blockSize];
}

OrderListRow OrderListRows::Calculate(const RowSet& r) {
  OrderListRow o;
  o.id_zakaz = int(zakaz::id_zakaz.in(r));
  o.id_server = zakaz::id_server.in(r);
  o.id_client = zakaz::id_client.in(r);
  o.id_man = zakaz::id_man.in(r);
  o.id_group = zakaz::id_group.in(r);
  o.parent = zakaz::parent.in(r);
  o.status = zakaz::status.in(r);
  o.nsatzak = zakaz::nsatzak.in(r);
  o.statezak = zakaz::statezak.in(r);
  o.stateopl = zakaz::stateopl.in(r);
  o.numzak = zakaz::numzak.in(r);
  o.steps = zakaz::steps.in(r);
  o.flotgr = zakaz::flotgr.in(r);
  o.id_garpun = zakaz::id_garpun.in(r);
  o.id_fabrik = zakaz::id_fabrik.in(r);
  o.canupdate = zakaz::canupdate.in(r);
  o.zakdate = zakaz::zakdate.in(r);
  o.dateproiz = zakaz::dateproiz.in(r);
  o.dateizg = zakaz::dateizg.in(r);
  o.lotxod = zakaz::Lotxod.in(r);
  o.lobrez = zakaz::Lobrez.in(r);
  o.nik = zakaz::nik.in(r);
  o.name = zakaz::name.in(r);
  o.company = zakaz::company.in(r);
  o.numzaks = zakaz::numzaks.in(r);
  o.dvers = zakaz::dvers.in(r);
  o.prim = zakaz::prim.in(r);
  o.numschet = zakaz::numschet.in(r);
  o.statuszak = statuszak::statuszak.in(r);
  o.clientFound = kClientFound.in(r) > 0;
  o.clientName = kClientName.in(r);
  o.clientStreet = kClientStreet.in(r);

  o.Verszak = OrderNumberText(m_prefix, o.numzaks, o.dvers);
  o.ZakTime =
      zakaz::zakdate.isNull(r) ? QString() : fromDayNumber(o.zakdate).time().toString(QStringLiteral("hh:mm:ss"));
  o.ordersdata = o.prim;

  COrder& rec = m_records.Ensure(o.id_zakaz);
  rec.id_server = o.id_server;
  rec.clientName = o.clientFound ? o.clientName : o.name;
  rec.numzaks = o.numzaks;
  rec.dvers = o.dvers;
  rec.numberText = o.Verszak;
  rec.note = o.prim;
  if (m_addressMode && o.clientFound) rec.clientStreet = o.clientStreet;
  rec.changed = o.canupdate;
  return o;
}

int OrderListRows::Refresh(int id_zakaz) {
  const int row = FindRow(id_zakaz);
  if (row < 0) return -1;
  auto it = m_blocks.find(row / m_blockSize);
  if (it == m_blocks.end()) return -1;
  it.value()[row % m_blockSize] = ReadRow(id_zakaz);
  return row;
}

}  // namespace vls::orders
