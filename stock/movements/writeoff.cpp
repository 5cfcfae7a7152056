/*
 * Writes off stock for an order's positions and moves positions between batches. Positions reads
 * the rows and resolves their display names, and such a row is later handed to Accept, Batches or
 * ChangeBatch. The two commands take only the position's key from that row and reread the rest
 * from the database, since the row may be out of date. Both write the position first and then have
 * StockBalance recompute the batches, as the balance is summed from stored positions.
 */
#include "stock/movements/writeoff.h"

#include "catalog/datacatalog.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"
#include "stock/movements/movementstore.h"
#include "stock/stockbalance.h"
#include "stock/stockstore.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
using records::Set;

// The bounds check covers a names list shorter than ids; an unknown store gives an empty name.
QString StoreNames::NameOf(int storeId) const {
  const int at = int(ids.indexOf(storeId));
  return at >= 0 && at < names.size() ? names.at(at) : QString();
}

WriteOff::WriteOff(Database& db, StockBalance& balance, const CDataCatalog* catalog, StoreNames stores, QString noBatch,
                   QString unnamedHarpoon, std::function<QString(const QDate&)> shortDate)
    : m_db(db),
      m_balance(balance),
      m_catalog(catalog),
      m_stores(std::move(stores)),
      m_noBatch(std::move(noBatch)),
      m_unnamedHarpoon(std::move(unnamedHarpoon)),
      m_shortDate(std::move(shortDate)) {}

QList<WriteOffRow> WriteOff::Positions(int orderId) {
  RowSet rows = OrderWriteOffPositions(m_db, orderId);
  QList<WriteOffRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    WriteOffRow r;
    r.id_index = int(speccomp::id_index.in(rows));
    r.id_spec = speccomp::id_spec.in(rows);
    r.id_comp = speccomp::id_comp.in(rows);
    r.typecomp = speccomp::typecomp.in(rows);
    r.Lprezerv = speccomp::Lprezerv.in(rows);
    r.Lrezerv = speccomp::Lrezerv.in(rows);
    r.Lisp = speccomp::Lisp.in(rows);
    r.Lspisan = speccomp::Lspisan.in(rows);
    r.id_fakt = speccomp::id_fakt.in(rows);
    r.id_col = speccomp::id_col.in(rows);
    r.id_compnm = speccomp::id_compnm.in(rows);
    r.id_sclad = speccomp::id_sclad.in(rows);
    r.datespis = speccomp::datespis.value(rows);
    r.Kol = r.Lspisan;
    // Stays in place when the position has no batch or no number is found for its batch.
    r.numpart = m_noBatch;
    if (r.id_comp >= 1) {
      // A batch without a number shows its empty number; "Нет" is for no batch.
      if (const std::optional<QString> number = BatchNumber(m_db, r.id_comp)) r.numpart = *number;
    }
    r.namesclad = m_stores.NameOf(r.id_sclad);
    if (r.typecomp == 1) {
      // Without a catalogue both indexes are -1 and the film's name stays empty; it is also empty
      // when just one of texture and colour is found.
      const int f = m_catalog ? m_catalog->IndexOfFactura(r.id_fakt) : -1;
      const int c = m_catalog ? m_catalog->IndexOfColor(r.id_col) : -1;
      if (f >= 0 && c >= 0)
        r.namecomp = m_catalog->Factura(f).displayname + QLatin1Char('-') + m_catalog->Color(c).name;
    } else {
      // An id below 1 refers to no article, so the query is skipped and the fallback name is used.
      std::optional<QString> name = r.id_compnm < 1 ? std::nullopt : ArticleName(m_db, r.typecomp, r.id_compnm);
      if (name && name->isNull()) name.reset();  // a nameless article reads as none
      if (r.typecomp == 2)
        r.namecomp = name.value_or(m_unnamedHarpoon);
      else
        r.namecomp = name.value_or(QStringLiteral(" "));
    }
    out.append(r);
  }
  return out;
}

bool WriteOff::Accept(const WriteOffRow& row, const QString& typed) {
  const double value = LeadingNumber(typed);
  // Compared with the stored quantity, not row.Lspisan, which may be older than another change.
  if (value == PositionWrittenOff(m_db, row.id_index)) return false;
  Transaction tx(m_db);
  // The balance rule counts only the part of a reserve not yet written off. With a reserve of 5,
  // going from 0 to 3.72 lowers the batch's reserved sum by 3.72 and raises its written sum by
  // 3.72, so the remainder stays. Going from 0 to 6 frees 5 and takes 6, so the remainder drops by
  // 1.
  records::Update(m_db, speccomp::id_index, row.id_index,
                  {Set(speccomp::Lspisan, value), Set(speccomp::Lisp, value), Set(speccomp::canupdate, true)});
  const int batch = m_balance.BatchOfPosition(row.id_index);
  // A position without a batch has no balance to recompute, but its new quantity is still
  // committed.
  if (batch > 0) m_balance.UpdateComponentBalance(batch);
  tx.commit();
  return true;
}

QList<WriteOffBatch> WriteOff::Batches(const WriteOffRow& row) {
  RowSet rows = BatchesHolding(m_db, row.typecomp, row.id_compnm, row.id_fakt, row.id_col);
  QList<WriteOffBatch> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    const QVariant day = components::datepost.value(rows);
    // A missing date or formatter leaves the date empty; calling an empty std::function would
    // throw.
    const QString date = day.isNull() || !m_shortDate ? QString() : m_shortDate(fromDayNumber(day.toDouble()).date());
    out.append({components::id_comp.in(rows), m_stores.NameOf(components::id_sclad.in(rows)) + QStringLiteral(" - [") +
                                                  components::numord.in(rows) + QStringLiteral("] ") + date +
                                                  QStringLiteral(" (") + FloatToSqlText(components::LOst.in(rows)) +
                                                  QLatin1Char(')')});
  }
  return out;
}

bool WriteOff::ChangeBatch(const WriteOffRow& row, int batchId) {
  Transaction tx(m_db);
  // Read inside the transaction, because this batch must get its quantity back even if the row
  // shows another one.
  const int given = m_balance.BatchOfPosition(row.id_index);
  if (batchId == given) return false;
  const std::optional<int> store = StoreOfBatch(m_db, batchId);
  if (!store) return false;
  // The store has to follow the batch, as the position keeps its own id_sclad. This precedes both
  // recomputations, which would otherwise still count the position under the old batch.
  records::Update(m_db, speccomp::id_index, row.id_index,
                  {Set(speccomp::id_comp, batchId), Set(speccomp::id_sclad, *store), Set(speccomp::canupdate, true)});
  m_balance.UpdateComponentBalance(batchId);
  if (given > 0) m_balance.UpdateComponentBalance(given);
  tx.commit();
  return true;
}

}  // namespace vls::stock
