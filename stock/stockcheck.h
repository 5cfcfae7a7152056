#pragma once

// The stock check of an order before its status step writes material off:
// for each stock position of the order, whether the position's store holds
// batches enough of its material, and a text that names what is lacking. It
// binds nothing and writes nothing.
//
// Film and harpoon are covered only by one batch that alone holds the need
// (a roll is never pieced together); a component is covered by the sum of its
// batches. Balances are the batches' `LOst`, kept by the balance rule
// (stockbalance.h). The tolerance is 0.01 of the material's unit.

#include "stock/stockstore.h"  // StockPosition

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CDataCatalog;

namespace vls {
class Database;
}  // namespace vls

namespace vls::stock {

// What the check needs besides the positions.
struct StockCheckContext {
  // The order's harpoon code `id_garpun`: 1 and 2 the built-in kinds, 3..9
  // an entry of harpoonArticleIds (index code - 1), 10 and above an article.
  int harpoonCode = 0;
  // The orders tab's harpoon list, parallel to its items; the three built-in
  // choices carry -1.
  QList<int> harpoonArticleIds = {-1, -1, -1};
  // The names of the first two items of that list.
  QStringList harpoonKindNames;
  // Names textures and colours of lacking film; none: every film reads as
  // "not in the catalogue".
  const CDataCatalog* catalog = nullptr;
  // The words of the lacking text in the interface language.
  QString unknownFilm = QStringLiteral("пленки необходимого артикула");
  QString harpoon = QStringLiteral("Гарпун");
  QString notSet = QStringLiteral("не задан");
};

class StockCheck {
 public:
  explicit StockCheck(vls::Database& db) : m_db(db) {}

  // True when at least one position lacks stock; `lacking` (empty on entry)
  // then names every lacking material in position order.
  bool CheckOrderStock(const QList<StockPosition>& positions, const StockCheckContext& context, QString& lacking);

  // The order's live stock positions (typecomp below 4, status 0) in id_spec order.
  QList<StockPosition> OrderPositions(int orderId);
  // The whole check of one order (its positions and harpoon code read from
  // the database): the lacking text, or nothing when everything is covered.
  std::optional<QString> LackingStock(int orderId, StockCheckContext context);

 private:
  vls::Database& m_db;
};

// The Access-mode hook consulted instead of the check: it never asks for one.
bool StockRequirementsHook(const QString& requirements);

}  // namespace vls::stock
