#pragma once
// Every statement the calculation keeps an order's positions with
// (`speccomp`): their numbers, the batches they draw on, the lines of the
// estimate, the upload stamps; the stock batches (`components` rows of a
// store) a position is taken from; and what the calculation reads of the
// order rows (`zakaz`) besides the row the current order holds: its stored
// production step, its child orders, a joined ceiling's part orders, the
// figures of the manual calculation. A position's own row is written
// through the typed columns (platform/schema/rowwrite.h) by the code that
// decides it; the order row's writes are the order store's. Every value is
// bound. Failures throw vls::DatabaseError.

#include "platform/records/zakaz.h"
#include "platform/rowset.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vls {
class Database;
}

namespace vls::calc {

class PositionStore {
 public:
  explicit PositionStore(vls::Database& db) : m_db(db) {}

  // ---- positions
  // Locks the order row until the transaction ends (PostgreSQL; an SQLite
  // write transaction already holds the whole file).
  void LockOrder(int orderId);
  // The highest position number of the order, deleted positions counted; 0 for none.
  int HighestNumber(int orderId);
  // Every never-uploaded, unstamped position stamped with its own key and
  // the dealer's code.
  void StampUnstamped(int repcode);
  // Every position of the order stamped with its own key, the order's cloud
  // identifier and the dealer's code.
  void StampOrder(int orderId, int orderServerId, int repcode);
  // How many positions the order has (any status), and how many live
  // automatic ones (numcomp 1).
  int PositionCount(int orderId);
  int LiveAutomaticCount(int orderId);
  // The stock batches the order's positions of stock draw on (typecomp
  // below 4), each once in key order: all of them, those of the automatic
  // calculation (numcomp 1), the live mounting ones (numcomp 2).
  QList<int> BoundBatches(int orderId);
  QList<int> AutomaticBatches(int orderId);
  QList<int> MountingBatches(int orderId);
  // The live positions of a pass (numcomp) that own a technology link
  // (id_compnm, Lprezerv), in key order.
  RowSet LinkOwners(int orderId, int numcomp);
  // The live and returned positions the estimate lists, by number; without
  // the harpoon line (id_spec 2) unless `withHarpoon`.
  RowSet EstimatePositions(int orderId, bool withHarpoon);
  // One position by its key: its kind and batch (typecomp, id_comp), and
  // what its batch choices need (with id_compnm, id_fakt, id_col).
  RowSet KindAndBatch(int positionIndex);
  RowSet BatchKeys(int positionIndex);
  // The batch of one position; 0 for none.
  int BatchOfPosition(int positionIndex);

  // ---- stock batches (live `components` rows), the oldest delivery first
  // The film roll of texture and colour in the store holding more than `more`; 0 for none.
  int FilmBatch(int texture, int colour, double more, int store);
  // The harpoon batch of a kind (id_faktura 1 or 2) or of an article
  // holding more than `more` in the store (id_comp, id_compname).
  RowSet HarpoonBatchOfKind(int kind, double more, int store);
  RowSet HarpoonBatchOfArticle(int article, double more, int store);
  // The first batch of an article holding more than `more`, in any store, by key.
  int ArticleBatch(int article, double more);
  // The batch a component is returned to (any store), one batch itself and
  // the article's batch that holds more than `more` in the store; 0 for none.
  int ReturnBatch(int article);
  int BatchHolding(int batch, int store, double more);
  int ArticleBatchHolding(int article, int store, double more);
  // The article a live batch belongs to; 0 for none.
  int ArticleOfBatch(int batch);
  // The rolls of a texture and colour and the batches of an article that
  // the store still holds (numord, id_comp; rolls with datepost too).
  RowSet Rolls(int texture, int colour, int store);
  RowSet Batches(int article, int store);
  // The batches of an article, in any store, with stock left (numord, id_comp).
  RowSet BatchesWithStock(int article);
  // What the store holds of a film or harpoon for a hand-added position
  // (id_comp, LOst).
  RowSet FilmRollsHolding(int texture, int colour, int store);
  RowSet HarpoonBatchesHolding(int article, int store);
  // The number of a batch (numord); empty for none.
  QString BatchNumber(int batch);
  // The stock of an article in a store.
  double ArticleStock(int article, int store);

  // ---- order rows
  // The columns the hand-made position commands read of the order
  // (id_zakaz, id_server, nsatzak, status, id_faktura, id_color, id_client).
  RowSet OrderRefColumns(int orderId);
  // The order's production step as stored now; nothing when the order is gone.
  std::optional<int> StoredStep(int orderId);
  // The live child orders of the order with cloud identifier `parent`,
  // whole rows and keys alone, in key order.
  std::vector<vls::records::zakaz::Row> ChildOrders(int parent);
  QList<int> ChildOrderKeys(int parent);
  // The figures of the manual calculation of the order and of its live
  // child orders (id_server, id_faktura, id_color, sopl, pform, dang, pdug,
  // pcut, nik, dvers, numzaks).
  RowSet ManualFigures(int orderId);
  RowSet ManualChildFigures(int parent);
  // A live part order of a joined ceiling by its cloud identifier or its key
  // (id_faktura, id_color, splenm, sopl, Lobrez, Lotxod, numzak, numzaks, dvers).
  RowSet PartOrder(bool byServerId, int key);

 private:
  vls::Database& m_db;
};

}  // namespace vls::calc
