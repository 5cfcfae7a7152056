#include "calc/gridedit.h"

#include "calc/positioncommands.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"

#include <cmath>

namespace vls::calc {

LineEditor EditorForKind(int kind) {
  if (kind == KindFilm) return LineEditor::Film;
  if (kind == KindComponent) return LineEditor::Component;
  return LineEditor::Reserve;
}

bool SameQuantity(double a, double b) {
  return static_cast<long long>(std::trunc(a * 1000)) == static_cast<long long>(std::trunc(b * 1000));
}

namespace {

// The stock of the article in the store, when the article is in the list.
bool ArticleShort(Database& db, int article, int store, double quantity) {
  if (db.query(QStringLiteral("select id_comp from components where typecomp=3 and status=5 and id_comp=?"), {article})
          .isEmpty())
    return false;
  const double stock = variantToDouble(
      db.scalar(QStringLiteral("select sum(LOst) from components where status=0 and typecomp=3 and id_compname=? and "
                               "id_sclad=?"),
                {article, store}));
  return stock < quantity;
}

}  // namespace

LineEditResult ApplyLineEdit(Database& db, stock::StockBalance& balance, const OrderRef& order, const calcdataS& line,
                             const LineEditValues& v, const LineEditContext& ctx) {
  const double P = v.price, Q = v.quantity;
  const int N = line.id_index;
  Transaction tx(db);
  bool recomputeBatch = false;
  switch (EditorForKind(line.kind)) {
    case LineEditor::Film:
      // The area and the price only: the roll's reservation is the line's
      // length, which this edit leaves alone, so the roll is not touched.
      db.exec(QStringLiteral("update speccomp set sopl=?,canupdate=1,sprice=? where id_index=?"), {Q, P, N});
      break;
    case LineEditor::Component: {
      if (ctx.blockSpis == 1 && ArticleShort(db, line.id_compnm, ctx.store, Q)) return LineEditResult::ShortOfStock;
      const bool same = SameQuantity(line.quantity, Q);
      if (ctx.returnMode) {
        if (same && P == line.price) {
          tx.commit();
          return LineEditResult::Unchanged;
        }
        db.exec(QStringLiteral("update speccomp set canupdate=1,sprice=?,Lisp=?,Lprezerv=?,Lspisan=? where id_index=?"),
                {P, Q, Q, Q, N});
        recomputeBatch = true;
      } else if (same) {
        const int store = order.nsatzak < 3 && v.store >= 0 ? v.store : line.id_sclad;
        const QString unit = v.unit.isEmpty() ? line.unit : v.unit;
        db.exec(QStringLiteral("update speccomp set id_sclad=?,edizm=?,canupdate=1,sprice=? where id_index=?"),
                {store, unit, P, N});
      } else if (order.nsatzak >= 4) {
        db.exec(QStringLiteral(
                    "update speccomp set canupdate=1,sprice=?,Lisp=?,Lprezerv=?,Lspisan=?,Lrezerv=0 where id_index=?"),
                {P, Q, Q, Q, N});
        recomputeBatch = true;
      } else if (order.nsatzak == 3) {
        db.exec(QStringLiteral(
                    "update speccomp set canupdate=1,sprice=?,Lisp=0,Lprezerv=?,Lspisan=0,Lrezerv=? where id_index=?"),
                {P, Q, Q, N});
        recomputeBatch = true;
      } else {
        db.exec(QStringLiteral("update speccomp set canupdate=1,sprice=?,Lisp=0,Lprezerv=?,Lspisan=0 where id_index=?"),
                {P, Q, N});
        recomputeBatch = true;
      }
      break;
    }
    case LineEditor::Reserve:
      if (order.nsatzak < 4)
        db.exec(QStringLiteral("update speccomp set Lrezerv=?,canupdate=1,sprice=?,Lprezerv=? where id_index=?"),
                {Q, P, Q, N});
      else
        db.exec(QStringLiteral(
                    "update speccomp set Lrezerv=0,canupdate=1,Lisp=?,Lspisan=?,sprice=?,Lprezerv=? where id_index=?"),
                {Q, Q, P, Q, N});
      // A harpoon line's quantity is what it reserves or writes off from its
      // batch, so the batch follows at once, as it does for a component.
      recomputeBatch = line.kind < KindWorks;
      break;
  }
  // The batch that holds the position now: the grid's line may be older.
  if (recomputeBatch)
    if (const int batch = balance.BatchOfPosition(N); batch > 0) balance.UpdateComponentBalance(batch);
  tx.commit();
  return LineEditResult::Written;
}

}  // namespace vls::calc
