#include "stock/stockbalance.h"

#include "platform/database.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;

QString OldestBatchFirst() { return QStringLiteral(" order by datepost nulls first,id_index"); }

StockBalance::StockBalance(Database& db, int stockBlocked) : m_db(db), m_blocked(stockBlocked) {}

void StockBalance::UpdateComponentBalance(int batchId) { Apply(batchId, true); }

int StockBalance::BatchOfPosition(int positionIndex) {
  return variantToInt(m_db.scalar(QStringLiteral("select id_comp from speccomp where id_index=?"), {positionIndex}));
}

void StockBalance::RecalcComponentBalance(int batchId) { Apply(batchId, false); }

void StockBalance::Apply(int batchId, bool markForUpload) {
  if (m_blocked != 0) return;
  Transaction tx(m_db);
  const double returned =
      m_db.scalar(QStringLiteral("select sum(Lprezerv) from speccomp where status=3 and id_comp=?"), {batchId})
          .toDouble();
  // A position's reservation ends where its write-off begins: the write-off
  // tab records what was taken without clearing the reserve it came from.
  // The sums the statement names: reserved, used and written off.
  constexpr records::Column<double> kReserved{u"sr"};
  constexpr records::Column<double> kUsed{u"si"};
  constexpr records::Column<double> kWritten{u"ss"};
  RowSet live =
      m_db.query(QStringLiteral("select sum(case when coalesce(Lrezerv,0)>coalesce(Lspisan,0) "
                                "then coalesce(Lrezerv,0)-coalesce(Lspisan,0) else 0 end) as sr,"
                                "sum(Lisp) as si,sum(Lspisan) as ss from speccomp where status=0 and id_comp=?"),
                 {batchId});
  if (live.isEmpty()) return;
  const double reserved = kReserved.in(live);
  const double used = kUsed.in(live);
  const double written = kWritten.in(live);
  records::Update(m_db, components::id_comp, batchId,
                  {records::Set(components::Lprezerv, reserved), records::Set(components::Lspisan, written - returned),
                   records::Set(components::Lisp, used - returned)});
  // A separate statement, so the balance is computed from the values just written.
  if (markForUpload)
    m_db.exec(QStringLiteral("update components set LOst=coalesce(LAll,0)-coalesce(Lbrak,0)-coalesce(Lrezerv,0)"
                             "-coalesce(Lprezerv,0)-coalesce(Lspisan,0),canupdate=1 where id_comp=?"),
              {batchId});
  else
    m_db.exec(QStringLiteral("update components set LOst=coalesce(LAll,0)-coalesce(Lbrak,0)-coalesce(Lrezerv,0)"
                             "-coalesce(Lprezerv,0)-coalesce(Lspisan,0) where id_comp=?"),
              {batchId});
  tx.commit();
}

void StockBalance::RecalcOrderStock(int orderId) {
  if (m_blocked != 0) return;
  Transaction tx(m_db);
  RowSet batches =
      m_db.query(QStringLiteral("select distinct id_comp from speccomp where id_zakaz=? and typecomp<3 and id_comp>0 "
                                "order by id_comp"),
                 {orderId});
  for (batches.first(); !batches.eof(); batches.next()) Apply(speccomp::id_comp.in(batches), false);
  tx.commit();
}

void StockBalance::DeleteOrderSpec(int orderId, bool calculated) {
  m_db.exec(QStringLiteral("update speccomp set status=1,canupdate=1 where id_zakaz=? and numcomp=?"),
            {orderId, calculated ? 1 : 2});
}

}  // namespace vls::stock
