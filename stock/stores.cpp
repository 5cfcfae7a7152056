#include "stock/stores.h"

#include "platform/database.h"
#include "platform/rowset.h"

namespace vls::stock {

QList<StoreRow> LiveStores(Database& db, StoreTies ties) {
  RowSet rows =
      db.query(ties == StoreTies::ByKey
                   ? QStringLiteral("select id_sclad,namesclad from sclad where status=0 "
                                    "order by namesclad,id_sclad")
                   : QStringLiteral("select id_sclad,namesclad from sclad where status=0 order by namesclad"));
  QList<StoreRow> out;
  for (rows.first(); !rows.eof(); rows.next())
    out.append({rows.asInt(QStringLiteral("id_sclad")), rows.asString(QStringLiteral("namesclad"))});
  return out;
}

}  // namespace vls::stock
