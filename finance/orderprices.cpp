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
      db.query(QStringLiteral("select id_index,typecomp,id_fakt,id_compnm,id_comp from speccomp where id_zakaz=? "
                              "order by id_spec,id_index"),
               {orderId});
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
  }
  tx.commit();
  return positions.recordCount();
}

}  // namespace vls::finance
