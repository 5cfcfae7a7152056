#pragma once

// The stock movements' statements: what the three batch dialogs (film roll,
// harpoon batch, component batch) read of textures and articles, what the
// write-off of an order's positions reads of positions and batches, and the
// consumption lists' reads.
// Every function throws vls::DatabaseError when its statement fails.

#include <QList>
#include <QString>

#include "platform/rowset.h"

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

}  // namespace vls::stock
