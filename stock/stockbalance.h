#pragma once

// The one balance rule of the stock: a batch (a `components` row with status 0
// and typecomp 1, 2 or 3) keeps its reserved, written-off, used and remaining
// quantities equal to what the positions (`speccomp` rows) that draw on it say.
// Every command that binds, rebinds, changes or deletes a position calls it for
// each batch concerned; nothing else computes a remainder.
//
// After the rule, for batch B with live positions L (status 0) and returned
// positions T (status 3):
//   Lprezerv = sum over L of what it still holds back: Lrezerv less what it
//              has already written off (never below 0), so material that was
//              reserved and then written off counts once, as written off
//   Lspisan  = sum L.Lspisan - sum T.Lprezerv
//   Lisp     = sum L.Lisp    - sum T.Lprezerv
//   LOst     = LAll - Lbrak - Lrezerv - Lprezerv - Lspisan
// Positions of status 1 never count. The setting "sclad_block" non-zero stops
// every balance write.
//
// Each operation runs inside a transaction scope: called inside the caller's
// transaction it joins it, so the position change and the balances it causes
// are committed or undone together.

#include "stock/stockstore.h"  // OldestBatchFirst, which the draws on the stock order by

namespace vls {
class Database;
}  // namespace vls

namespace vls::stock {

class StockBalance {
 public:
  // `stockBlocked`: the value of "sclad_block"; non-zero freezes the balances.
  StockBalance(vls::Database& db, int stockBlocked);

  // The rule for one batch (`id_comp`), marking it changed for upload: the
  // callers are commands a user gave.
  void UpdateComponentBalance(int batchId);
  // The batch a position draws on as stored now (0: none). A list or grid
  // row may be older than a move made since (another workstation, the
  // warehouse window): the balance to recompute is the one that holds the
  // position, read inside the caller's transaction.
  int BatchOfPosition(int positionIndex);
  // The same values with the batch's `canupdate` left as it was (repairs and
  // the batch a rebinding gave up).
  void RecalcComponentBalance(int batchId);
  // The rule, `canupdate` kept, for the batch of every film and harpoon
  // position of an order (any status: a just-deleted position's batch too).
  void RecalcOrderStock(int orderId);
  // Marks deleted (status 1, canupdate 1) the order's positions of one
  // origin: `calculated` those of the automatic calculation (numcomp 1),
  // otherwise those of the mounting calculation (numcomp 2). Balances are
  // left to the caller.
  void DeleteOrderSpec(int orderId, bool calculated);

 private:
  void Apply(int batchId, bool markForUpload);

  vls::Database& m_db;
  int m_blocked;
};

}  // namespace vls::stock
