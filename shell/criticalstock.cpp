/*
 * Lists the film colours and then the articles of one store whose remaining stock is below their
 * critical amount. Both halves work alike: the amounts left are fetched once into a hash, then
 * each critical value is looked up in it.
 */
#include "shell/criticalstock.h"

#include "platform/numtext.h"
#include "shell/criticalstockstore.h"

namespace vls::shell {

namespace {

QString amountText(double value) { return FloatToSqlTextF(value, 1, 16); }

}  // namespace

QList<CriticalStockRow> FindStockBelowCritical(Database& db, int storeId, const QString& harpoon,
                                               const QString& colon) {
  QList<CriticalStockRow> rows;

  const QHash<std::pair<int, int>, BatchesLeft> film = FilmBatchesLeft(db, storeId);
  for (const ColourCritical& c : ColourCriticals(db)) {
    if (c.critical <= 0) continue;
    const auto found = film.constFind({c.textureId, c.colourId});
    // Colours without batches are left out rather than reported as zero, and the limit itself is
    // still enough: with critical 5, 5 left gives no row and 4.5 left gives one.
    if (found == film.cend() || found->count == 0 || !(found->left < c.critical)) continue;
    rows.append({c.texture + QStringLiteral(" - ") + c.colour, amountText(c.critical), amountText(found->left)});
  }

  const QHash<int, BatchesLeft> articles = ArticleBatchesLeft(db, storeId);
  for (const ArticleCritical& a : ArticleCriticals(db)) {
    // As with colours, a critical amount of zero or less means no limit is watched.
    if (a.critical <= 0) continue;
    const auto found = articles.constFind(a.id);
    if (found == articles.cend() || found->count == 0 || !(found->left < a.critical)) continue;
    rows.append(
        {a.harpoon ? harpoon + colon + u' ' + a.name : a.name, amountText(a.critical), amountText(found->left)});
  }
  return rows;
}

}  // namespace vls::shell
