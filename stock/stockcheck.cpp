/*
 * Compares each stock position of an order with the balances in its store and collects the names
 * of what is lacking. LackingStock reads the harpoon code and the positions, then passes them to
 * CheckOrderStock, which picks a query by typecomp. Every position is compared on its own with the
 * stored balances.
 */
#include "stock/stockcheck.h"
#include "stock/stockstore.h"

#include "catalog/datacatalog.h"

namespace vls::stock {

namespace {
constexpr double kTolerance = 0.01;
}

bool StockCheck::CheckOrderStock(const QList<StockPosition>& positions, const StockCheckContext& context,
                                 QString& lacking) {
  bool result = false;
  for (const StockPosition& p : positions) {
    const double need = p.Lprezerv;
    if (p.typecomp >= 4) continue;
    if (p.typecomp == 1) {
      // The query compares strictly, so for a need of 3.72 a batch must hold more than 3.71.
      if (FilmBatchHolds(m_db, p.id_fakt, p.id_col, p.id_sclad, need - kTolerance)) continue;
      const int f = context.catalog ? context.catalog->IndexOfFactura(p.id_fakt) : -1;
      QString name;
      // The index is -1 without a catalogue too, so the pointer is dereferenced below only when it
      // is set.
      if (f < 0) {
        name = context.unknownFilm;
      } else {
        const int c = context.catalog->IndexOfColor(p.id_col);
        name = context.catalog->Factura(f).displayname;
        if (c >= 0) name += QStringLiteral(" - ") + context.catalog->Color(c).name;
      }
      // Every lacking film is named, each after what was found lacking before it.
      lacking += (lacking.isEmpty() ? QString() : QStringLiteral(" ")) + name;
      result = true;
    } else if (p.typecomp == 2) {
      const int h = context.harpoonCode;
      std::optional<int> article;  // the harpoon article searched for, when any
      bool covered = false;
      if (h >= 10) {
        article = h;
      } else if (h >= 3) {
        // Code 4 reads entry 3. A code beyond the list leaves no article, which counts as lacking
        // and is named by notSet.
        if (h - 1 < context.harpoonArticleIds.size()) article = context.harpoonArticleIds.at(h - 1);
      }
      if (h >= 3) {
        covered = article && HarpoonArticleBatchHolds(m_db, *article, p.id_sclad, need - kTolerance);
      } else {
        // Any code below 3 other than 1 is looked up as kind 2.
        covered = HarpoonKindBatchHolds(m_db, h == 1 ? 1 : 2, p.id_sclad, need - kTolerance);
      }
      if (covered) continue;
      result = true;
      if (h >= 3) {
        const std::optional<QString> name = article ? ArticleName(m_db, 2, *article) : std::nullopt;
        lacking += QLatin1Char(' ') + context.harpoon + QStringLiteral(" - ") + name.value_or(context.notSet);
      } else if (h == 1 || h == 2) {
        lacking += QLatin1Char(' ') + context.harpoon + QStringLiteral(" -") + context.harpoonKindNames.value(h - 1);
      }
    } else {
      // Here the sum may equal the lowered need, and a need of 0 is covered even when the store
      // has no batch.
      if (ComponentHeld(m_db, p.id_compnm, p.id_sclad) >= need - kTolerance) continue;
      result = true;
      lacking += QStringLiteral(" ") + ArticleName(m_db, 3, p.id_compnm).value_or(QString());
    }
  }
  return result;
}

QList<StockPosition> StockCheck::OrderPositions(int orderId) { return OrderStockPositions(m_db, orderId); }

// The context is taken by value, so the harpoon code set here does not reach the caller's copy.
// Callers should test the optional and not the text, which can be empty although something is
// lacking.
std::optional<QString> StockCheck::LackingStock(int orderId, StockCheckContext context) {
  context.harpoonCode = OrderHarpoonCode(m_db, orderId);
  QString lacking;
  if (!CheckOrderStock(OrderPositions(orderId), context, lacking)) return std::nullopt;
  return lacking;
}

bool StockRequirementsHook(const QString&) { return false; }

}  // namespace vls::stock
