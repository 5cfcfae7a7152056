/*
 * Recomputes a batch's stored quantities from the positions that draw on it. Both public balance
 * methods go through Apply, which writes the sums first and derives the remainder from them.
 * Callers must store their position change beforehand, or the old figures are summed again. A
 * non-zero block setting stops the balances but not DeleteOrderSpec.
 */
#include "stock/stockbalance.h"

#include "stock/stockstore.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;

StockBalance::StockBalance(Database& db, int stockBlocked) : m_db(db), m_blocked(stockBlocked) {}

void StockBalance::UpdateComponentBalance(int batchId) { Apply(batchId, true); }

// The stock:: qualifier is needed because the member's name hides the free function.
int StockBalance::BatchOfPosition(int positionIndex) { return stock::BatchOfPosition(m_db, positionIndex); }

void StockBalance::RecalcComponentBalance(int batchId) { Apply(batchId, false); }

void StockBalance::Apply(int batchId, bool markForUpload) {
  if (m_blocked != 0) return;
  Transaction tx(m_db);
  const double returned = ReturnedToBatch(m_db, batchId);
  const std::optional<LiveDraws> live = LiveDrawsOnBatch(m_db, batchId);
  if (!live) return;
  // Live positions that wrote off 4 and returned ones holding 1.5 give an Lspisan of 2.5. The
  // batch's own Lrezerv is not written here, though the remainder subtracts it.
  records::Update(
      m_db, components::id_comp, batchId,
      {records::Set(components::Lprezerv, live->reserved), records::Set(components::Lspisan, live->written - returned),
       records::Set(components::Lisp, live->used - returned)});
  // A separate statement, so the balance is computed from the values just written.
  SetBatchRemainder(m_db, batchId, markForUpload);
  tx.commit();
}

void StockBalance::RecalcOrderStock(int orderId) {
  if (m_blocked != 0) return;
  Transaction tx(m_db);
  for (const int batch : OrderFilmAndHarpoonBatches(m_db, orderId)) Apply(batch, false);
  tx.commit();
}

// Changes the rows whatever status they had. RecalcOrderStock can still find their batches
// afterwards, but only those of film and harpoon.
void StockBalance::DeleteOrderSpec(int orderId, bool calculated) {
  records::Update(m_db, speccomp::id_zakaz, orderId,
                  {records::Set(speccomp::status, 1), records::Set(speccomp::canupdate, true)},
                  records::Holds(speccomp::numcomp, calculated ? 1 : 2));
}

}  // namespace vls::stock
