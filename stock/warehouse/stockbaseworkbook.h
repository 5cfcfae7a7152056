#pragma once
// The stock base as a workbook the user edits: every live texture, every
// harpoon and component article and every live batch of every store, one
// row each under 18 column titles on the sheet "Sheet1". The export writes
// a fresh workbook; the import reads it back and applies what the user
// changed: texture prices, article names and prices, batch quantities and
// states. Rows are found again by their key in column 1; nothing is
// inserted. Only rows whose values differ are written, in one transaction,
// and every batch whose figures changed gets its balances from the balance
// rule.

#include "stock/warehouse/torg13import.h"
#include "stock/warehouse/warehousepages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CDataCatalog;

namespace vls {
class Database;
}

namespace vls::stock {

// What a long run of the export or import is doing, for its progress window.
enum class StockBaseStage {
  Textures,    // export: textures and articles (shown as the film step)
  Film,        // export: film rolls
  Harpoon,     // export: harpoon batches
  Components,  // export: component batches
  Cells,       // export: writing the rows into the sheet
  Loading,     // import: applying the sheet's rows
  Recomputing  // import: the balances of the listed batches
};
// Called before each row with the stage and the whole part of
// row × 100 / rows of that stage.
using StockBaseProgress = std::function<void(StockBaseStage stage, int percent)>;

// The 18 column titles, Russian for language slot 0, English otherwise.
QStringList StockBaseTitles(int langIndex);

// The data rows (18 values each, numbers as numbers) in the export's order:
// textures, articles, film rolls, harpoon batches, component batches.
QList<QVariantList> StockBaseRows(vls::Database& db, const CDataCatalog* catalog, int langIndex,
                                  const StockBaseProgress& progress = {});

// Writes a new workbook at `path`. False with a reason when it cannot be written.
bool ExportStockBase(vls::Database& db, const CDataCatalog* catalog, int langIndex, const QString& path, QString* error,
                     const StockBaseProgress& progress = {});

struct StockBaseImport {
  bool readable = false;
  bool tooLarge = false;          // refused unread: beyond the workbook reading limits
  SheetReadFailure sheetFailure;  // why the workbook was not read (kind None when it was)
  int texturesChanged = 0;
  int articlesChanged = 0;
  int batchesChanged = 0;
};

// Applies the rows of the workbook at `path`, then brings every batch that
// the receipts lists `receiptLists` show into line with its positions (also
// when the workbook could not be read). `stockBlocked` is "sclad_block".
StockBaseImport ImportStockBase(vls::Database& db, const QString& path, int stockBlocked,
                                const QList<PageQuery>& receiptLists, QString* error,
                                const StockBaseProgress& progress = {});

}  // namespace vls::stock
