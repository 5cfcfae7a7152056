#include "stock/stockstore.h"

#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/records/sclad.h"
#include "platform/records/speccomp.h"
#include "platform/rowset.h"

namespace components = vls::records::components;
namespace sclad = vls::records::sclad;
namespace speccomp = vls::records::speccomp;

namespace vls::stock {

// Stores of the same name have no defined order unless ByKey adds the key to the sort.
QList<StoreRow> LiveStores(Database& db, StoreTies ties) {
  RowSet rows =
      db.query(ties == StoreTies::ByKey
                   ? QStringLiteral("select id_sclad,namesclad from sclad where status=0 "
                                    "order by namesclad,id_sclad")
                   : QStringLiteral("select id_sclad,namesclad from sclad where status=0 order by namesclad"));
  QList<StoreRow> out;
  for (rows.first(); !rows.eof(); rows.next()) out.append({sclad::id_sclad.in(rows), sclad::namesclad.in(rows)});
  return out;
}

QString OldestBatchFirst() { return QStringLiteral(" order by datepost nulls first,id_index"); }

int BatchOfPosition(Database& db, int positionIndex) {
  return variantToInt(db.scalar(QStringLiteral("select id_comp from speccomp where id_index=?"), {positionIndex}));
}

// Lprezerv of a returned position holds the quantity given back, which the balance rule subtracts
// from the written-off and used sums.
double ReturnedToBatch(Database& db, int batchId) {
  return db.scalar(QStringLiteral("select sum(Lprezerv) from speccomp where status=3 and id_comp=?"), {batchId})
      .toDouble();
}

std::optional<LiveDraws> LiveDrawsOnBatch(Database& db, int batchId) {
  // A position's reservation ends where its write-off begins: the write-off
  // tab records what was taken without clearing the reserve it came from.
  // The sums the statement names: reserved, used and written off.
  constexpr records::Column<double> kReserved{u"sr"};
  // These names must match the aliases in the statement below.
  constexpr records::Column<double> kUsed{u"si"};
  constexpr records::Column<double> kWritten{u"ss"};
  // The difference is cut off per position, before summing. A reserve of 5 with 3.72 written off
  // counts 1.28, and a reserve of 3 with 4 written off counts 0, so an overdrawn position does not
  // reduce what others hold back.
  RowSet live =
      db.query(QStringLiteral("select sum(case when coalesce(Lrezerv,0)>coalesce(Lspisan,0) "
                              "then coalesce(Lrezerv,0)-coalesce(Lspisan,0) else 0 end) as sr,"
                              "sum(Lisp) as si,sum(Lspisan) as ss from speccomp where status=0 and id_comp=?"),
               {batchId});
  // An aggregate without grouping yields a row even for a batch that no position draws on.
  if (live.isEmpty()) return std::nullopt;
  return LiveDraws{kReserved.in(live), kUsed.in(live), kWritten.in(live)};
}

// Must run after the batch's sums are stored, since it reads them from the row. Each column needs
// its coalesce, because a single null would make the whole remainder null. Without markForUpload,
// canupdate keeps its value instead of being cleared.
void SetBatchRemainder(Database& db, int batchId, bool markForUpload) {
  if (markForUpload)
    db.exec(QStringLiteral("update components set LOst=coalesce(LAll,0)-coalesce(Lbrak,0)-coalesce(Lrezerv,0)"
                           "-coalesce(Lprezerv,0)-coalesce(Lspisan,0),canupdate=1 where id_comp=?"),
            {batchId});
  else
    db.exec(QStringLiteral("update components set LOst=coalesce(LAll,0)-coalesce(Lbrak,0)-coalesce(Lrezerv,0)"
                           "-coalesce(Lprezerv,0)-coalesce(Lspisan,0) where id_comp=?"),
            {batchId});
}

QList<int> OrderFilmAndHarpoonBatches(Database& db, int orderId) {
  // There is no status filter, so batches of positions just marked deleted are found and can get
  // their quantity back. Components, typecomp 3, are not included.
  RowSet rows =
      db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and typecomp<3 and id_comp>0 "
                              "order by id_comp"),
               {orderId});
  QList<int> out;
  for (rows.first(); !rows.eof(); rows.next()) out << speccomp::id_comp.in(rows);
  return out;
}

QList<StockPosition> OrderStockPositions(Database& db, int orderId) {
  RowSet rows = db.query(QStringLiteral("select typecomp,Lprezerv,id_fakt,id_col,id_compnm,id_sclad from speccomp "
                                        "where id_zakaz=? and typecomp<4 and status=0 order by id_spec,id_index"),
                         {orderId});
  QList<StockPosition> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    StockPosition p;
    p.typecomp = speccomp::typecomp.in(rows);
    p.Lprezerv = speccomp::Lprezerv.in(rows);
    p.id_fakt = speccomp::id_fakt.in(rows);
    p.id_col = speccomp::id_col.in(rows);
    p.id_compnm = speccomp::id_compnm.in(rows);
    p.id_sclad = speccomp::id_sclad.in(rows);
    out << p;
  }
  return out;
}

namespace {

// Both backends look at the oldest delivery first.
bool AnyBatchHolds(Database& db, const QString& condition, QVariantList params, double above) {
  // The caller's condition starts with the typecomp value that completes the text before it, and
  // its placeholders come first, so the threshold has to be bound last.
  params << above;
  const RowSet found = db.query(QStringLiteral("select id_index from components where status=0 and typecomp=") +
                                    condition + QStringLiteral(" and LOst>?") + OldestBatchFirst(),
                                params);
  return !found.isEmpty();
}

}  // namespace

bool FilmBatchHolds(Database& db, int texture, int colour, int store, double above) {
  return AnyBatchHolds(db, QStringLiteral("1 and id_faktura=? and id_color=? and id_sclad=?"), {texture, colour, store},
                       above);
}

bool HarpoonArticleBatchHolds(Database& db, int article, int store, double above) {
  return AnyBatchHolds(db, QStringLiteral("2 and id_compname=? and id_sclad=?"), {article, store}, above);
}

bool HarpoonKindBatchHolds(Database& db, int kind, int store, double above) {
  // For harpoons of a built-in kind, id_faktura holds the kind instead of a film texture.
  return AnyBatchHolds(db, QStringLiteral("2 and id_faktura=? and id_sclad=?"), {kind, store}, above);
}

double ComponentHeld(Database& db, int article, int store) {
  // Overdrawn batches are left out rather than netted: balances of 5 and -2 give 5, not 3.
  return db
      .scalar(QStringLiteral("select sum(LOst) from components where status=0 and typecomp=3 and "
                             "id_compname=? and LOst>0 and id_sclad=?"),
              {article, store})
      .toDouble();
}

std::optional<QString> ArticleName(Database& db, int typecomp, int articleId) {
  // Articles are found by id_comp, the value that batches carry in id_compname and positions in
  // id_compnm. The status filter keeps a batch with the same id_comp from being taken for the
  // article.
  const RowSet row = db.query(
      QStringLiteral("select namecomp from components where status=5 and typecomp=? and id_comp=? order by id_index"),
      {typecomp, articleId});
  if (row.isEmpty()) return std::nullopt;
  return components::namecomp.read(row);
}

int OrderHarpoonCode(Database& db, int orderId) {
  // A null code reads as 0.
  return db.scalar(QStringLiteral("select id_garpun from zakaz where id_zakaz=?"), {orderId}).toInt();
}

}  // namespace vls::stock
