#pragma once
// The warehouse's statements. Here: the lists the warehouse window and its
// batch dialog choose from: stores, suppliers, textures, the colours linked
// to a texture, the harpoon and component articles and the units component
// batches already use. Each entry pairs an identifier with the name shown.
// Every function throws vls::DatabaseError when its statement fails.

#include "stock/warehouse/warehousepages.h"

#include "platform/rowset.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vls {
class Database;
class SqlDialect;
}  // namespace vls

namespace vls::stock {

struct ListEntry {
  int id = 0;
  QString name;
  int extra = 0;     // articles: the harpoon type (id_faktura)
  double width = 0;  // textures: the roll width in cm
};

// Live stores by name.
QList<ListEntry> StoreList(vls::Database& db);
// Suppliers: live clients of group 4 with a server identifier, by id_server.
QList<ListEntry> SupplierList(vls::Database& db);
// Live textures by name (id_server, name, width).
QList<ListEntry> TextureList(vls::Database& db);
// The roll width in cm of every texture, live or not: a roll keeps its area
// after its texture leaves the lists.
QHash<int, double> TextureWidths(vls::Database& db);
// Colours of the live links of one texture, by name.
QList<ListEntry> ColourList(vls::Database& db, int texture);
// The live texture-colour links with their colour's name (`id` the texture,
// `extra` the colour), as the database returns them.
QList<ListEntry> FilmLinks(vls::Database& db);
// Live articles of a kind (status 5, id_comp above 0), by name.
QList<ListEntry> ArticleList(vls::Database& db, StockKind kind);
// Units already given to component batches, distinct, in order.
QStringList ComponentUnits(vls::Database& db);

// The intake sheet's read: the live batches of a kind (1 film, 2 harpoon, 3
// components) delivered on `day` (any time of it), of a store (0: any) and
// a supplier (`postav`; none: any), by name; film rows with their texture,
// colour and roll width named texture, colour and width, the others with
// namecomp; each with LAll, edizmer and sprice2.
vls::RowSet DeliveredBatches(vls::Database& db, int kind, int store, std::optional<int> supplier, const QDate& day);

// The goods receipt's (TORG-13) reads and writes.

// Whether a live batch carries the receipt number `number`.
bool ReceiptNumberTaken(vls::Database& db, const QString& number);
// The article (status 5) of a name, the oldest first, with the components
// columns id_comp, namecomp and edizmer; no row when there is none.
vls::RowSet ArticleNamed(vls::Database& db, const QString& name);
// The live texture of a name (its id_server; 0: none).
int LiveTextureNamed(vls::Database& db, const QString& name);
// The colour of a name linked live to a texture (its id_server; 0: none).
int LinkedColourNamed(vls::Database& db, int texture, const QString& name);
// A received batch: live, nothing reserved, used or written off, its whole
// quantity left, marked for upload.
struct ReceivedBatch {
  int typecomp = 0;
  QVariant edizmer;
  QVariant namecomp;
  QVariant id_compname;
  QString numord;
  int id_faktura = 0;
  int id_color = 0;
  double sprice2 = 0.0;
  double datepost = 0.0;  // a day number as the backend stores it
  double quantity = 0.0;  // LAll and LOst
  int id_sclad = 0;
};
// Stores the batch, addressable at once (`id_comp` = its key); returns its key.
qint64 InsertReceivedBatch(vls::Database& db, const ReceivedBatch& batch);

// The stock base workbook's reads and writes.

// The live textures by name, with id_server, name, price and priced.
vls::RowSet LiveTexturesWithPrices(vls::Database& db);
// The harpoon and component articles (status 5) by name, with id_index,
// id_comp, typecomp, namecomp, sprice and sprice1.
vls::RowSet LiveArticlesWithPrices(vls::Database& db);
// The live batches of a kind (1 film, 2 harpoon, 3 components) by store
// name, then by texture and colour or by name: id_index, id_comp, typecomp,
// numord, datepost, LAll, Lbrak, Lrezerv, Lspisan, LOst, namecomp,
// id_compname, id_faktura, id_color and the store's namesclad, a film
// batch also its colour's name as colorname.
vls::RowSet LiveBatchesByStore(vls::Database& db, int kind);
// The live textures' id_server, price and priced.
vls::RowSet LiveTexturePrices(vls::Database& db);
// The live batches and the articles (status 0 or 5) of every kind: id_index,
// id_comp, status, namecomp, sprice, sprice1, LAll, Lbrak and Lrezerv.
vls::RowSet StockBaseStoredRows(vls::Database& db);
// Each write marks its rows for upload. A price is a number or null.
void SetTexturePrices(vls::Database& db, int texture, const QVariant& price, const QVariant& priced);
void SetArticleNameAndPrices(vls::Database& db, int index, const QString& name, const QVariant& retail,
                             const QVariant& wholesale);
// The article's harpoon and component batches take its new name.
void RenameArticleBatches(vls::Database& db, int article, const QString& name);
void SetBatchQuantities(vls::Database& db, int index, int status, double all, double brak, double rezerv);
// A batch row without an id_comp takes its key as one.
void AddressBatchByKey(vls::Database& db, int index);
// The id_comp of the row of a key (0: none).
int BatchIdOfRow(vls::Database& db, int index);

// The warehouse pages' reads (stock/warehouse/warehousepages.h).

// The statement of the page and the condition of its totals.
PageQuery BuildPageQuery(const vls::SqlDialect& dialect, const PageRequest& request);
// The rows of a page's statement as it was built.
vls::RowSet ReadPage(vls::Database& db, const PageQuery& page);
// Sums over the batches of a totals condition.
StockTotals SumTotals(vls::Database& db, StockKind kind, const Condition& condition);
// The balances of one remnants row: the sums over its live batches. Film:
// `item` the texture, `colour` the colour; harpoon and components: `item`
// the article. `store` 0 sums every store.
RemnantBalances SumRemnant(vls::Database& db, StockKind kind, int item, int colour, int store);

// The batch commands' reads and writes (stock/warehouse/warehousecommands.h).

// The batch row of a key with its components columns id_comp, status,
// id_compname, typecomp, id_sclad, LOst, Lspisan, Lprezerv and edizmer; no
// row when there is none.
vls::RowSet BatchOfRow(vls::Database& db, qint64 index);
// The waiting positions (no batch yet) of one material in one store, in
// orders in production, by key, with speccomp's id_index and Lprezerv: a
// film of a texture (`item`, 0 none) and colour; a harpoon or component of
// an article, without one those of every article of the kind.
vls::RowSet WaitingPositions(vls::Database& db, StockKind kind, int store, std::optional<int> item, int colour);
// The waiting positions of every store in orders in production, by key,
// with speccomp's id_index, id_compnm, typecomp, id_fakt, id_col, Lprezerv
// and id_sclad and the order's dateproiz, nik, numzak, numzaks, dvers and
// fmultfakt.
vls::RowSet WaitingPositionsInProduction(vls::Database& db);
// The addressable live batches (id_comp above 0) of a material in a store by
// key, with their id_comp: a film of a texture and colour, else an article
// of the kind. The Overdrawn form: only those whose balance is below 0, with
// LOst too.
vls::RowSet LiveBatchesOfMaterial(vls::Database& db, StockKind kind, int store, int item, int colour);
vls::RowSet OverdrawnBatchesOfMaterial(vls::Database& db, StockKind kind, int store, int item, int colour);
// An overdrawn batch's received quantity loses its overdraft; the balance
// becomes 0; marked.
void LevelOverdrawnBatch(vls::Database& db, int batch);
// A new batch as the dialog gave it (null where a box was left empty):
// nothing reserved, used or written off yet, live, marked for upload.
struct NewBatch {
  int typecomp = 0;
  QVariant edizmer, numord, namecomp, id_compname, postav, id_faktura, id_color;
  QVariant sprice3, sprice1, sprice2, datepost, datespis;
  QVariant LAll, Lrezerv, Lbrak, Lobrez, Lotxod, SOst, LOst;
  int id_sclad = 0;
};
// Stores it (id_comp 0, for AddressBatchByKey); returns its key.
qint64 InsertNewBatch(vls::Database& db, const NewBatch& batch);
// A batch's figures as the dialog gave them (null where a box was left
// empty); marked. A film takes its texture and colour, a harpoon or
// component its article and name, a harpoon its type, a component its unit.
struct BatchEdit {
  QVariant numord, postav, datepost, datespis, LAll, Lbrak, Lrezerv, sprice3, sprice1, sprice2;
  QVariant id_faktura, id_color;            // film; a harpoon's type in id_faktura
  QVariant namecomp, id_compname, edizmer;  // harpoon and components; edizmer components only
};
void UpdateBatch(vls::Database& db, qint64 index, StockKind kind, const BatchEdit& edit);
// A waiting position takes a batch, written off on `day` (a day number as
// the backend stores it); marked. The Article form records the batch's
// article too.
void BindPositionToBatch(vls::Database& db, qint64 position, qint64 batch, double day);
void BindPositionToArticleBatch(vls::Database& db, qint64 position, int batch, int article, double day);
// How many live stock positions (typecomp below 4) draw on a batch.
int LivePositionsOnBatch(vls::Database& db, int batch);
// Marks the batch of a key deleted (status 1); marked for upload.
void MarkBatchDeleted(vls::Database& db, qint64 index);
// A live batch of a key written off whole, its free quantity kept as its
// reserve; false when it was not live.
bool WriteOffLiveBatch(vls::Database& db, qint64 index);
// A written-off batch of a key made live again; false when it was not
// written off.
bool ReturnWrittenOffBatch(vls::Database& db, qint64 index);
// The figures whose change marks a recomputed batch for upload: LOst,
// Lprezerv, Lisp, Lspisan, Lotxod and Lobrez of the batch of a key.
vls::RowSet BatchBalanceFigures(vls::Database& db, qint64 index);
// The names of those figures, in the order of their read.
QStringList BatchBalanceColumns();
// A roll's waste and offcuts become the sums of its live positions'.
void SumRollCutsIntoBatch(vls::Database& db, int batch, qint64 index);
// A roll's remaining area follows its remaining length and its texture's
// width (left as it is without a texture).
void FollowRollArea(vls::Database& db, qint64 index);
// Marks the batch of a key for upload.
void MarkBatchForUpload(vls::Database& db, qint64 index);
// The oldest live addressable batch of a store that holds more than `floor`
// of a material: kind 1 a film of a texture and colour, a harpoon or
// component of an article (`item` above 0), any harpoon (kind 2, no
// article); its id_comp, nothing when none.
std::optional<int> OldestBatchHolding(vls::Database& db, int kind, int item, int colour, double floor, int store);

}  // namespace vls::stock
