#pragma once

// The stock's statements: the live stores (`sclad` rows of status 0) as the
// store choices of the calculation tab, the write-off page and the reports
// list them, and what the balance rule (stockbalance.h) and the stock check
// of an order (stockcheck.h) read and write of batches (`components`) and
// positions (`speccomp`). Every function throws vls::DatabaseError when its
// statement fails.

#include <QList>
#include <QString>

#include <optional>

namespace vls {
class Database;
}

namespace vls::stock {

struct StoreRow {
  int id_sclad = 0;
  QString namesclad;
};

// How stores of one name follow each other: as the database returns them,
// or by key.
enum class StoreTies { AsStored, ByKey };

QList<StoreRow> LiveStores(vls::Database& db, StoreTies ties = StoreTies::AsStored);

// The "order by" that every draw on the stock lists its batches in: the
// oldest delivery first, and the older row of one delivery moment. A batch
// without a delivery date comes first on both backends, as SQLite sorts a
// missing value; PostgreSQL on its own would draw it last, so the same stock
// would give a need another batch there.
QString OldestBatchFirst();

// The balance rule's reads and writes.

// The batch (`id_comp`) a position (`speccomp.id_index`) draws on as stored; 0: none.
int BatchOfPosition(vls::Database& db, int positionIndex);
// What the returned positions (status 3) of a batch gave back: the sum of their Lprezerv.
double ReturnedToBatch(vls::Database& db, int batchId);
// What the live positions (status 0) of a batch draw on it.
struct LiveDraws {
  double reserved = 0.0;  // each position's reserve less what it wrote off, never below 0
  double used = 0.0;      // Lisp
  double written = 0.0;   // Lspisan
};
// Nothing when the statement returns no row.
std::optional<LiveDraws> LiveDrawsOnBatch(vls::Database& db, int batchId);
// LOst = LAll - Lbrak - Lrezerv - Lprezerv - Lspisan of the batch, from the
// values as stored; `markForUpload` also sets its canupdate.
void SetBatchRemainder(vls::Database& db, int batchId, bool markForUpload);
// The batches (id_comp > 0) the film and harpoon positions of an order draw
// on, any status, each once, by key.
QList<int> OrderFilmAndHarpoonBatches(vls::Database& db, int orderId);

// The stock check's reads.

// One stock position (`speccomp`), as the check reads it.
struct StockPosition {
  int typecomp = 0;
  double Lprezerv = 0.0;  // the need
  int id_fakt = 0;
  int id_col = 0;
  int id_compnm = 0;
  int id_sclad = 0;
};
// The order's live stock positions (typecomp below 4, status 0) in id_spec order.
QList<StockPosition> OrderStockPositions(vls::Database& db, int orderId);
// Whether one live batch of the store holds more than `above`: a film of a
// texture and colour, a harpoon of an article (id_compname), a harpoon of a
// built-in kind (id_faktura 1 or 2).
bool FilmBatchHolds(vls::Database& db, int texture, int colour, int store, double above);
bool HarpoonArticleBatchHolds(vls::Database& db, int article, int store, double above);
bool HarpoonKindBatchHolds(vls::Database& db, int kind, int store, double above);
// What the live batches of a component article hold in a store together
// (those holding anything).
double ComponentHeld(vls::Database& db, int article, int store);
// The name of an article (status 5) of a kind (a null text where it has
// none); nothing when there is no such article.
std::optional<QString> ArticleName(vls::Database& db, int typecomp, int articleId);
// The order's harpoon code (`zakaz.id_garpun`).
int OrderHarpoonCode(vls::Database& db, int orderId);

}  // namespace vls::stock
