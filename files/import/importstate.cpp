#include "files/import/importstate.h"

#include "platform/settings.h"
#include "texts/texttable.h"

namespace vls::files::import {

QString ImportContext::Text(vls::TextId id, const QString& fallback) const {
  if (!texts) return fallback;
  const QString t = texts->text(id);
  return t.isEmpty() ? fallback : t;
}

bool ImportContext::OwnKeyMode() const {
  // The local database outside the networked dealer mode numbers its own
  // rows as well: its orders name their clients, and the order card finds
  // an order's client, by that key. A row left at 0 would be shown with the
  // first other client at 0, and the card would save that client's texts
  // into the order.
  if (settings.SqlServerMode == 1) return settings.mssql_replication == 0;
  return settings.NetDealerMode != 1;
}

}  // namespace vls::files::import
