#include "orders/store/pendingstatus.h"

#include "platform/records/zakaz.h"
#include "platform/rowset.h"

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

const QString PendingStatusColumns = QStringLiteral("id_zakaz,id_server,nsatzak,lotxod,lobrez,id_garpun,statezak");

zakaz_lstate PendingStatusEntry(const RowSet& row, int target) {
  zakaz_lstate e;
  e.id_zakaz = int(zakaz::id_zakaz.in(row));
  e.id_server = zakaz::id_server.in(row);
  e.nsatzak = zakaz::nsatzak.in(row);
  e.statezak = zakaz::statezak.in(row);
  e.id_garpun = zakaz::id_garpun.in(row);
  e.lotxod = zakaz::Lotxod.in(row);
  e.lobrez = zakaz::Lobrez.in(row);
  e.target = target;
  return e;
}

}  // namespace vls::orders
