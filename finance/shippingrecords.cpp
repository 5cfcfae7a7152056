/*
 * Carries out the commands on shipping specifications. Reads go through ShippingStore,
 * specification and placement rows are written through the typed columns, and the shipped marks of
 * orders are left to OrderStore. Nothing is erased: a specification or placement is live with
 * status 0 and taken out with status 1. Changes to a specification's own fields set canupdate,
 * which marks it for the server. Commands that touch several rows commit once at the end, so a
 * database error on the way leaves none of their writes.
 */
#include "finance/shippingrecords.h"

#include "catalog/clientname.h"
#include "finance/shippingstore.h"
#include "orders/store/orderstore.h"
#include "platform/daynumber.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/transaction.h"
#include "platform/records/specdata.h"
#include "platform/records/speczak.h"
#include "platform/schema/rowwrite.h"

namespace vls::finance {

namespace specdata = vls::records::specdata;
namespace speczak = vls::records::speczak;
namespace zakaz = vls::records::zakaz;
using vls::records::Holds;
using vls::records::Set;

// The seven text numbers must stay consecutive and in this order, since a way's place in the list
// is its number less 539.
QStringList ShippingWays(const std::function<QString(vls::TextId)>& text) {
  QStringList ways;
  for (int n = 539; n <= 545; ++n) ways << text(vls::TextId::FromNumber(n));
  return ways;
}

ShippingRecords::ShippingRecords(vls::Database& db, FinanceSession session) : m_db(db), m_session(session) {}

std::optional<vls::RowSet> ShippingRecords::List(const ShippingListFilter& filter) {
  return ShippingStore(m_db).List(filter.searchText, filter.searchKind, filter.from, filter.to);
}

// Works only on rows that carry the nik, name and company columns of List. There nik is already
// the shown name, not the bare column of the client table.
QString ShippingRecords::ListedBuyer(const vls::RowSet& rows, int row) {
  namespace client = vls::records::client;
  return catalog::ClientBuyerName(vls::variantToString(kListedNik.valueAt(rows, row)),
                                  vls::variantToString(client::name.valueAt(rows, row)),
                                  vls::variantToString(client::company.valueAt(rows, row)));
}

int ShippingRecords::NewSpecification(const QDate& today, const QString& firstWay) {
  vls::Transaction tx(m_db);
  // Taken inside the transaction, so a failed insert also undoes the step of the counter. An empty
  // number is stored as null.
  const QString number = NullIfEmpty(TakeCounterNumber(m_db, vls::orders::SdparamCounter::SpecificationNumber));
  const double day = vls::toDayNumber(today);
  // One number and one day fill all three pairs of columns; Save can set them apart later.
  // id_server starts at 0 and gets a value here only in a session that assigns its own keys.
  const int key = int(vls::records::Insert(
      m_db, {Set(specdata::numschet, number), Set(specdata::numsf, number), Set(specdata::numnakl, number),
             Set(specdata::primotgr, firstWay), Set(specdata::dateotgr, day), Set(specdata::datenakl, day),
             Set(specdata::datesf, day), Set(specdata::status, 0), Set(specdata::id_server, 0),
             Set(specdata::canupdate, true), Set(specdata::id_man, m_session.userId),
             Set(specdata::id_group, m_session.userGroup), Set(specdata::zakazstr, QStringLiteral(""))}));
  // Its own key is its server key at once.
  if (m_session.AssignsOwnKeys()) vls::records::Update(m_db, specdata::id_index, key, {Set(specdata::id_server, key)});
  tx.commit();
  return key;
}

// The refusals come before the transaction opens, so they write nothing. An id below 1 is refused
// without a query, and a missing or deleted order gives the same NoOrder.
AddOrderResult ShippingRecords::AddOrder(int specIndex, int orderServerId) {
  if (orderServerId < 1) return AddOrderResult::NoOrder;
  ShippingStore store(m_db);
  const vls::RowSet order = store.OrderToShip(orderServerId);
  if (order.isEmpty()) return AddOrderResult::NoOrder;
  // An order at step 2 is refused; one at step 3 or later is accepted.
  if (zakaz::nsatzak.in(order) < 3) return AddOrderResult::NotFinished;
  vls::Transaction tx(m_db);
  const int client = zakaz::id_client.in(order);
  // The client and the placement are written together. An order without a client leaves the
  // specification's client alone, and so does an order whose specification already has one.
  if (client != 0) store.TakeClientIfNone(specIndex, client);
  vls::records::Insert(
      m_db, {Set(speczak::id_zakaz, orderServerId), Set(speczak::schindex, specIndex), Set(speczak::status, 0)});
  tx.commit();
  return AddOrderResult::Added;
}

bool ShippingRecords::RemoveLine(int lineIndex, bool unship) {
  vls::Transaction tx(m_db);
  // Read before the update because it supplies the order and specification keys used below, and
  // LiveLine would no longer find the placement once its status is 1.
  const vls::RowSet line = ShippingStore(m_db).LiveLine(lineIndex);
  if (line.isEmpty()) {
    tx.commit();  // nothing written: a caller's transaction goes on
    return false;
  }
  // From here the placement no longer shows among the live lines. Without unship only the order's
  // shipping day is cleared and the specification is not marked as changed; with it, both the
  // shipped mark and the canupdate flag are dealt with.
  vls::records::Update(m_db, speczak::id_index, lineIndex, {Set(speczak::status, 1)});
  vls::orders::OrderStore store(m_db);
  if (unship)
    store.ClearShippedByServerId(speczak::id_zakaz.in(line));
  else
    store.ClearShippingDayByServerId(speczak::id_zakaz.in(line));
  if (unship)
    vls::records::Update(m_db, specdata::id_index, speczak::schindex.in(line), {Set(specdata::canupdate, true)});
  tx.commit();
  return true;
}

void ShippingRecords::Save(int specIndex, const ShippingFields& fields) {
  // Writes every field of the form over the stored ones, so the caller must fill them all. The
  // total goes through Cents, and an emptied number becomes null instead of an empty text.
  records::Assignments<specdata::Table> sets = {Set(specdata::canupdate, true),
                                                Set(specdata::primotgr, fields.way),
                                                Set(specdata::allprice, Cents(fields.total)),
                                                Set(specdata::numschet, NullIfEmpty(fields.number)),
                                                Set(specdata::numsf, NullIfEmpty(fields.sfNumber)),
                                                Set(specdata::numnakl, NullIfEmpty(fields.waybillNumber)),
                                                Set(specdata::dateotgr, vls::toDayNumber(fields.date)),
                                                Set(specdata::datesf, vls::toDayNumber(fields.sfDate)),
                                                Set(specdata::datenakl, vls::toDayNumber(fields.waybillDate))};
  // An empty note keeps the stored one.
  const QString note = fields.note.trimmed();
  if (!note.isEmpty()) sets.push_back(Set(specdata::prim, note));
  vls::records::Update(m_db, specdata::id_index, specIndex, sets);
}

// Reads only the columns that ShippingStore::Header selects; a new field here needs its column
// added there as well.
std::optional<SpecificationHeader> ReadSpecificationHeader(vls::Database& db, int specIndex) {
  const vls::RowSet spec = ShippingStore(db).Header(specIndex);
  if (spec.isEmpty()) return std::nullopt;
  auto day = [&](const vls::records::Column<double>& column) { return vls::fromDayNumber(column.in(spec)); };
  SpecificationHeader h;
  h.number = specdata::numschet.in(spec);
  h.date = day(specdata::dateotgr);
  h.waybillNumber = specdata::numnakl.in(spec);
  h.waybillDate = day(specdata::datenakl);
  h.sfNumber = specdata::numsf.in(spec);
  h.sfDate = day(specdata::datesf);
  h.clientServerId = specdata::id_client.in(spec);
  return h;
}

// Takes the way and day from the stored row, not from the screen, so edits must go through Save
// first. An unknown index does nothing, and the specification's own row is not written.
void ShippingRecords::Ready(int specIndex) {
  const vls::RowSet spec = ShippingStore(m_db).WayAndDay(specIndex);
  if (spec.isEmpty()) return;
  vls::orders::OrderStore(m_db).SetSpecificationShipped(specIndex, TextOrNull(specdata::primotgr.in(spec)),
                                                        specdata::dateotgr.value(spec));
}

void ShippingRecords::DeleteSpecification(int specIndex) {
  vls::Transaction tx(m_db);
  vls::records::Update(m_db, specdata::id_index, specIndex, {Set(specdata::status, 1), Set(specdata::canupdate, true)});
  // OrderStore gets only the specification's key and is called while the placements are still
  // live. Keep it ahead of the update that retires them.
  vls::orders::OrderStore(m_db).ClearSpecificationShipped(specIndex);
  // The condition limits the write to live placements; those taken out earlier are not written
  // again.
  vls::records::Update(m_db, speczak::schindex, specIndex, {Set(speczak::status, 1)}, Holds(speczak::status, 0));
  tx.commit();
}

void ShippingRecords::ChangeClient(int specIndex, int clientServerId) {
  // Marked changed: the new client must go to the server with the
  // specification; unmarked, the change would stay on this workstation.
  vls::records::Update(m_db, specdata::id_index, specIndex,
                       {Set(specdata::id_client, clientServerId), Set(specdata::canupdate, true)});
}

}  // namespace vls::finance
