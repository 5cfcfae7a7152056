#pragma once

// The stock movements' statements: what the three batch dialogs (film roll,
// harpoon batch, component batch) read of textures and articles, what the
// write-off of an order's positions reads of positions and batches, and the
// consumption lists' reads.
// Every function throws vls::DatabaseError when its statement fails.

#include <QList>
#include <QString>

#include "orders/ordernumbering.h"
#include "platform/rowset.h"
#include "platform/schema/tablecolumn.h"

#include <QVariant>

#include <optional>

namespace vls {
class Database;
}

namespace vls::stock {

struct NamedId {
  int id = 0;
  QString name;
};

// The live colour links of a texture with the colour names, by name.
QList<NamedId> TextureColours(vls::Database& db, int texture);
// The live articles (status 5, id_comp > 0) of a kind (2 harpoon, 3 components), by name.
QList<NamedId> LiveArticles(vls::Database& db, int typecomp);
// The harpoon type (0, 1 or 2) of an article; nothing when it has none of these.
std::optional<int> HarpoonTypeOf(vls::Database& db, int article);

// The write-off's reads.

// The order's live stock positions (typecomp below 4, status 0) in id_spec
// order, with the speccomp columns id_index, id_spec, id_comp, typecomp,
// Lprezerv, Lrezerv, Lisp, Lspisan, id_fakt, id_col, id_compnm, id_sclad and
// datespis.
vls::RowSet OrderWriteOffPositions(vls::Database& db, int orderId);
// The number (`numord`) of a batch; nothing when there is no such batch.
std::optional<QString> BatchNumber(vls::Database& db, int batchId);
// What a position has written off as stored (Lspisan).
double PositionWrittenOff(vls::Database& db, int positionIndex);
// The store of a batch; nothing when there is no such batch.
std::optional<int> StoreOfBatch(vls::Database& db, int batchId);
// The live batches holding anything of a material, oldest delivery first,
// with the components columns numord, id_comp, id_sclad, datepost and LOst:
// a component (typecomp 3) of an article, a harpoon (2) of an article or of
// any article for `article` below 1, a film (1) of a texture and colour.
vls::RowSet BatchesHolding(vls::Database& db, int typecomp, int article, int texture, int colour);

// The consumption lists' reads. Each row names its columns fmultfakt,
// Lrezerv, Lspisan, datespis, dvers, nik, numzak, numzaks, proizvnum and
// status, a film row also fname, fwidth and cname (its texture, roll width
// and colour), an article row namecomp; newest write-off first, a position
// without a write-off date after every written-off one.

// The live film positions drawing on a batch, of live orders and archived ones.
vls::RowSet FilmConsumptionOfBatch(vls::Database& db, int batchId);
// The live film positions of a texture and colour drawing on any batch (of
// one store; 0: any), of live orders and archived ones.
vls::RowSet FilmConsumptionOfMaterial(vls::Database& db, int texture, int colour, int store);
// The same of live orders only.
vls::RowSet LiveFilmConsumptionOfMaterial(vls::Database& db, int texture, int colour, int store);
// The harpoon or component positions (live or returned) of live or
// archived-status orders drawing on a batch.
vls::RowSet ArticleConsumptionOfBatch(vls::Database& db, int typecomp, int batchId);
// The harpoon positions of live orders, or the component positions (live or
// returned) of live or archived-status orders, of an article, drawing on any
// batch (of one store; 0: any).
vls::RowSet ArticleConsumptionOfArticle(vls::Database& db, int typecomp, int article, int store);
// The live textures by name (id_server, name).
QList<NamedId> LiveTextures(vls::Database& db);

// The store transfer's reads and writes (stock/movements/transfer.h).

// The stores with a client (the ones a transfer goes between), live, by
// key, with sclad's id_sclad, namesclad and id_client.
vls::RowSet TransferStoreRows(vls::Database& db);
// The live transfer sheets (specdata type 1), newest shipping day first,
// with id_index, numschet, dateotgr, allprice, id_client, datenakl, numnakl.
vls::RowSet LiveTransferSheets(vls::Database& db);
// The company of the client of a server id, the first by key; empty when none.
QString CompanyOfServerClient(vls::Database& db, int serverId);
// The order's server id a transfer sheet is linked to; nothing when none.
std::optional<int> OrderLinkOfSheet(vls::Database& db, int sheet);
// The order of a server id, the first by key, with zakaz's nsatzak and
// id_zakaz; no row when none.
vls::RowSet OrderStepOfServerId(vls::Database& db, int serverId);
// The highest production step of the order a position belongs to; 0 when none.
int OrderStepOfPosition(vls::Database& db, int position);
// The live positions of a transfer order by line and key, with speccomp's
// id_index, id_spec, id_comp, typecomp, edizm, Lrezerv, Lisp, Lspisan,
// sprice, status, Sopl, id_fakt, id_col, Lprezerv, id_compnm and id_sclad:
// by the order's server id, or by its key.
vls::RowSet TransferPositionsOfServerOrder(vls::Database& db, int serverId);
vls::RowSet TransferPositionsOfOrder(vls::Database& db, int orderId);
// The name of the first batch of an article (by id_compname); of the
// article itself (by id_comp). Empty when none.
QString NameOfArticleBatches(vls::Database& db, int article);
QString NameOfArticle(vls::Database& db, int article);

// The texture and colour of a film in stock, as FilmLinksInStore names them.
inline constexpr records::Column<int> kTransferFilmTexture{u"fid"};
inline constexpr records::Column<QString> kTransferFilmTextureName{u"fname"};
inline constexpr records::Column<int> kTransferFilmColour{u"cid"};
inline constexpr records::Column<QString> kTransferFilmColourName{u"cname"};
// Every live colour link of a live texture that has a roll with a remainder
// in the store (any colour of the texture qualifies it).
vls::RowSet FilmLinksInStore(vls::Database& db, int store);
// The harpoon articles (status 5) with a live batch holding anything in the
// store, with components' id_comp, id_faktura, id_color and namecomp.
vls::RowSet HarpoonArticlesInStore(vls::Database& db, int store);
// The component articles (status 5) with id_comp, namecomp, edizmer and
// sprice, by name: those with a live batch holding anything in the store,
// or those whose name matches a LIKE pattern (escaped with a backslash).
vls::RowSet ComponentArticlesInStore(vls::Database& db, int store);
vls::RowSet ComponentArticlesLike(vls::Database& db, const QString& pattern);
// What the live batches of a material hold in a store (sum of LOst).
double FilmLeftInStore(vls::Database& db, int texture, int colour, int store);
double HarpoonLeftInStore(vls::Database& db, int article, int store);
// A client's own price of a component article; 0 when none.
double ClientComponentPrice(vls::Database& db, int article, int clientId);
// The live batches holding anything of a material, oldest first, with
// components' id_comp and numord: a film of a texture and colour, a harpoon
// (typecomp 2) or component (3) of an article.
vls::RowSet FilmBatchChoices(vls::Database& db, int texture, int colour);
vls::RowSet ArticleBatchChoices(vls::Database& db, int typecomp, int article);

// The live batches a transfer position may draw on, oldest first, with
// components' id_comp, LOst, Lrezerv, Lbrak, edizmer and id_compname.
// Holding anything: a batch of a key of a kind (1 or 2); a film of a
// texture and colour; a harpoon of an article; a component batch of a key;
// a component of an article.
vls::RowSet FreeBatchOfKey(vls::Database& db, int batch, int typecomp);
vls::RowSet FreeFilmBatches(vls::Database& db, int texture, int colour);
vls::RowSet FreeHarpoonBatches(vls::Database& db, int article);
vls::RowSet FreeComponentBatchOfKey(vls::Database& db, int batch);
vls::RowSet FreeComponentBatches(vls::Database& db, int article);
// Of a store and holding more than `least`: a batch of a key of a kind; a
// film of a texture and colour; a harpoon of an article.
vls::RowSet BatchOfKeyHolding(vls::Database& db, int typecomp, int batch, double least, int store);
vls::RowSet FilmBatchesHolding(vls::Database& db, int texture, int colour, double least, int store);
vls::RowSet HarpoonBatchesHolding(vls::Database& db, int article, double least, int store);
// Of a store and holding anything: a component batch of a key; a component
// of an article.
vls::RowSet ComponentBatchOfKeyInStore(vls::Database& db, int store, int batch);
vls::RowSet ComponentBatchesInStore(vls::Database& db, int store, int article);

// The highest number of the transfer orders (fmultfakt 1) of a client's
// nick, of the live orders or of the archive, within a period (none: any).
int HighestTransferNumber(vls::Database& db, const QString& nik, const std::optional<orders::Period>& period,
                          bool archived);
// The receiving client of a server id, the first by key, with client's
// id_client, cod, nik, name, company, ulica, dom, gorod, postind, strana,
// email, tel, telmob, faks, prim and idprice; no row when none.
vls::RowSet TransferReceiver(vls::Database& db, int serverId);
// The name of a user (movusers); empty when none.
QString UserNameOfId(vls::Database& db, int userId);
// Whether the number counters' row (sdparam) exists.
bool NumberCountersStored(vls::Database& db);
// A new transfer sheet (specdata type 1), live, marked for upload: its
// number as its sheet and waybill number, dated `day` thrice, its order's
// key in zakazstr. Returns its key.
struct TransferSheet {
  QVariant number;
  double day = 0;
  QString orderList;  // zakazstr
  int id_client = 0, id_man = 0, id_group = 0;
};
qint64 InsertTransferSheet(vls::Database& db, const TransferSheet& sheet);
// Links a transfer sheet to its order.
void LinkSheetToOrder(vls::Database& db, qint64 sheet, int orderId);
// Marks a position deleted; marked for upload.
void MarkPositionDeleted(vls::Database& db, int position);

// The reservation's writes of a position, each marked for upload.
// A position that is no stock: its whole need reserved.
void ReservePositionNeed(vls::Database& db, int position);
// A roll or harpoon position takes a batch, `take` reserved and needed, its
// area scaled by `share`, written off on `day`.
void BindPositionToRoll(vls::Database& db, int position, int batch, double take, double share, double day);
// A component position takes a batch for its whole need; for `quantity`.
void BindPositionWholeToBatch(vls::Database& db, int position, int batch, double day);
void BindPositionPartToBatch(vls::Database& db, int position, int batch, double quantity, double day);
// A position leaves its batch (not marked).
void UnbindPosition(vls::Database& db, int position);
// A component position's need reserved, written off on `day`.
void ReservePositionNeedOn(vls::Database& db, int position, double day);
// The shipment: the position's need used and written off, nothing reserved.
void ShipPosition(vls::Database& db, int position);
// The batch of an id_comp, the first by key, with components' typecomp,
// edizmer, postav, id_faktura, id_color, sprice1, sprice2 and sprice3; no
// row when none.
vls::RowSet SourceOfBatch(vls::Database& db, int batch);
// A batch arrived in the receiving store: live, its whole quantity left,
// marked for upload. Returns its key.
struct ArrivedBatch {
  QVariant typecomp, namecomp, edizmer, postav, id_faktura, id_color, sprice1, sprice2, sprice3;
  double datepost = 0;
  double quantity = 0;  // LAll and LOst
  int id_compname = 0;
  int id_sclad = 0;
};
qint64 InsertArrivedBatch(vls::Database& db, const ArrivedBatch& batch);
// The batch of a key takes its key as its id_comp.
void AddressArrivedBatch(vls::Database& db, qint64 index);
// A film position's store, need, area and price; an article position's
// store, unit (null for none), need and price. Marked.
void UpdateFilmPosition(vls::Database& db, int position, int store, double quantity, double area, double price);
void UpdateArticlePosition(vls::Database& db, int position, int store, const QVariant& unit, double quantity,
                           double price);

}  // namespace vls::stock
