#include "calc/gridedit.h"

#include "calc/positioncommands.h"
#include "calc/positionstore.h"
#include "calc/pricestore.h"
#include "platform/records/speccomp.h"
#include "platform/schema/rowwrite.h"
#include "platform/transaction.h"
#include "stock/stockbalance.h"

#include <cmath>

namespace vls::calc {

namespace speccomp = vls::records::speccomp;
using vls::records::Set;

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
  if (!PriceStore(db).IsListedArticle(article)) return false;
  return PositionStore(db).ArticleStock(article, store) < quantity;
}

// The position `index` takes the values.
void Write(Database& db, int index, std::initializer_list<records::Assignment<speccomp::Table>> sets) {
  records::Update(db, speccomp::id_index, index, sets);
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
      Write(db, N, {Set(speccomp::Sopl, Q), Set(speccomp::canupdate, true), Set(speccomp::sprice, P)});
      break;
    case LineEditor::Component: {
      if (ctx.blockSpis == 1 && ArticleShort(db, line.id_compnm, ctx.store, Q)) return LineEditResult::ShortOfStock;
      const bool same = SameQuantity(line.quantity, Q);
      if (ctx.returnMode) {
        if (same && P == line.price) {
          tx.commit();
          return LineEditResult::Unchanged;
        }
        Write(db, N,
              {Set(speccomp::canupdate, true), Set(speccomp::sprice, P), Set(speccomp::Lisp, Q),
               Set(speccomp::Lprezerv, Q), Set(speccomp::Lspisan, Q)});
        recomputeBatch = true;
      } else if (same) {
        const int store = order.nsatzak < 3 && v.store >= 0 ? v.store : line.id_sclad;
        const QString unit = v.unit.isEmpty() ? line.unit : v.unit;
        Write(db, N,
              {Set(speccomp::id_sclad, store), Set(speccomp::edizm, unit), Set(speccomp::canupdate, true),
               Set(speccomp::sprice, P)});
      } else if (order.nsatzak >= 4) {
        Write(db, N,
              {Set(speccomp::canupdate, true), Set(speccomp::sprice, P), Set(speccomp::Lisp, Q),
               Set(speccomp::Lprezerv, Q), Set(speccomp::Lspisan, Q), Set(speccomp::Lrezerv, 0.0)});
        recomputeBatch = true;
      } else if (order.nsatzak == 3) {
        Write(db, N,
              {Set(speccomp::canupdate, true), Set(speccomp::sprice, P), Set(speccomp::Lisp, 0.0),
               Set(speccomp::Lprezerv, Q), Set(speccomp::Lspisan, 0.0), Set(speccomp::Lrezerv, Q)});
        recomputeBatch = true;
      } else {
        Write(db, N,
              {Set(speccomp::canupdate, true), Set(speccomp::sprice, P), Set(speccomp::Lisp, 0.0),
               Set(speccomp::Lprezerv, Q), Set(speccomp::Lspisan, 0.0)});
        recomputeBatch = true;
      }
      break;
    }
    case LineEditor::Reserve:
      if (order.nsatzak < 4)
        Write(db, N,
              {Set(speccomp::Lrezerv, Q), Set(speccomp::canupdate, true), Set(speccomp::sprice, P),
               Set(speccomp::Lprezerv, Q)});
      else
        Write(db, N,
              {Set(speccomp::Lrezerv, 0.0), Set(speccomp::canupdate, true), Set(speccomp::Lisp, Q),
               Set(speccomp::Lspisan, Q), Set(speccomp::sprice, P), Set(speccomp::Lprezerv, Q)});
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
