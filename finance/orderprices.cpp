#include "finance/orderprices.h"

#include "calc/clientprice.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "platform/records/speccomp.h"

namespace speccomp = vls::records::speccomp;

namespace vls::finance {

int RepriceOrderPositions(vls::Database& db, int orderId, int clientServerId, int priceLevel) {
  vls::Transaction tx(db);
  const vls::RowSet positions =
      db.query(QStringLiteral("select id_index,typecomp,id_fakt,id_compnm,id_comp,status from speccomp where "
                              "id_zakaz=? order by id_spec,id_index"),
               {orderId});
  int shown = 0;
  for (int i = 0; i < positions.recordCount(); ++i) {
    auto v = [&](const auto& column) { return vls::variantToInt(column.valueAt(positions, i)); };
    const int kind = v(speccomp::typecomp);
    int entry = 0;
    switch (kind) {
      case 1:
        entry = v(speccomp::id_fakt);
        break;
      case 2:
      case 3:
        if (v(speccomp::id_compnm) <= 0) continue;
        entry = v(speccomp::id_compnm);
        break;
      case 4:
        entry = v(speccomp::id_comp);
        break;
      default:
        continue;
    }
    const double price = vls::calc::GetClientPrice(db, entry, kind, clientServerId, priceLevel);
    db.exec(QStringLiteral("update speccomp set sprice=?,canupdate=1 where id_index=?"),
            {price, v(speccomp::id_index)});
    // What the estimate lists (live and returned positions) is what the
    // user counts; a deleted position is repriced unseen.
    const int status = v(speccomp::status);
    if (status == 0 || status == 3) ++shown;
  }
  tx.commit();
  return shown;
}

}  // namespace vls::finance
