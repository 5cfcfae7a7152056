/*
 * Reads the stores of status 0 from the database into plain rows, sorted by name.
 */
#include "stock/stores.h"

#include "platform/database.h"
#include "platform/rowset.h"
#include "platform/records/sclad.h"

namespace sclad = vls::records::sclad;

namespace vls::stock {

QList<StoreRow> LiveStores(Database& db, StoreTies ties) {
  // ByKey makes the order repeatable: two stores of one name with ids 7 and 3 come as 3, then 7.
  RowSet rows =
      db.query(ties == StoreTies::ByKey
                   ? QStringLiteral("select id_sclad,namesclad from sclad where status=0 "
                                    "order by namesclad,id_sclad")
                   : QStringLiteral("select id_sclad,namesclad from sclad where status=0 order by namesclad"));
  QList<StoreRow> out;
  for (rows.first(); !rows.eof(); rows.next()) out.append({sclad::id_sclad.in(rows), sclad::namesclad.in(rows)});
  return out;
}

}  // namespace vls::stock
