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
}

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

}  // namespace vls::stock
