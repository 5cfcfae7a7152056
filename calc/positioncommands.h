#pragma once

// Hand-made changes of an order's positions (`speccomp`) that the
// calculation tab's commands write: a markup or discount added from the
// list, a position deleted with its stock given back, and a position moved to
// another stock batch. Each command is one transaction: a new `id_spec` is
// taken inside it with the order row locked (SpecPositions::NextSpecNumber),
// and a position change commits together with the batch balances it causes.

#include <QList>
#include <QString>
#include <QStringList>

namespace vls {
class Database;
}
namespace vls::stock {
class StockBalance;
}

namespace vls::calc {

// What the commands read of the current order (`zakaz`).
class SpecPositions;

struct OrderRef {
  int id_zakaz = 0;
  int id_server = 0;
  int nsatzak = 0;  // production status 1..5
  int status = 0;
  int id_faktura = 0;
  int id_color = 0;
  int id_client = 0;
};

// The order row; id_zakaz 0 when there is none.
OrderRef ReadOrderRef(vls::Database& db, int orderId);

// Adds the markup or discount `componentId` (typecomp 5 or 6) with the
// percentage (or money amount) `percent`: reserved below production status 4,
// written off from 4 on; its price is the trade price at the place's price
// level 1, else the retail one; the place's store; stamped for upload. False
// (nothing written) when the catalogue row is gone.
bool AddMarkupPosition(vls::Database& db, SpecPositions& positions, const OrderRef& order, int componentId,
                       double percent);

// Marks position `id_index` deleted and gives the stock of a film, harpoon
// or component position back to its batch. False when the position is gone.
// `stockBound` tells whether the stock lists changed.
bool DeletePosition(vls::Database& db, vls::stock::StockBalance& balance, int id_index, bool* stockBound = nullptr);

// The batches a position may move to, parallel lists; item 0 stands for the
// present state (its batch, or `noneText` without one).
struct BatchChoices {
  QStringList items;
  QList<int> ids;
};

// A film position is offered the rolls of its own texture and colour, any
// other the live batches of its article, only those of `store` that still
// hold something, oldest first for rolls. Empty when none is found.
BatchChoices PositionBatchChoices(vls::Database& db, int id_index, int store, const QString& noneText);

// Moves position `id_index` to batch `newBatch`. At production status 3 the
// batch it leaves and the one it joins are brought up to date (after the
// move, so the old batch no longer counts it). Below 3 no balance changes.
void MovePositionToBatch(vls::Database& db, vls::stock::StockBalance& balance, const OrderRef& order, int id_index,
                         int newBatch);

}  // namespace vls::calc
