/*
 * Turns an order row into the text shown to the user. The overload that takes a key reads the row
 * through SyncStore and passes row 0 to the other one, which works on any RowSet with the same
 * columns.
 */
#include "sync/rowlabels.h"

#include "files/ordernumbertext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "sync/syncstore.h"

namespace zakaz = vls::records::zakaz;

namespace vls::sync {

namespace {

// A null or blank-only value becomes an empty string, so the isEmpty tests below treat both as
// missing.
template <class C>
QString Text(const RowSet& rows, int row, const C& column) {
  const QVariant v = column.valueAt(rows, row);
  return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

QString OrderLabelOf(const RowSet& rows, int row) {
  const bool components = zakaz::fmultfakt.valueAt(rows, row).toInt() != 0;
  const QString label = files::OrderLabel(components ? QStringLiteral("К-") : QString(), Text(rows, row, zakaz::nik),
                                          Text(rows, row, zakaz::numzaks), Text(rows, row, zakaz::dvers));
  // Numbers run per client: the client tells two orders numbered 1 apart.
  const QString name = Text(rows, row, zakaz::name);
  if (label.isEmpty()) return name.isEmpty() ? QStringLiteral("№") + Text(rows, row, zakaz::id_zakaz) : name;
  // Label "7" with name "Client" gives "7 (Client)"; a label that already contains the name is
  // left alone.
  return name.isEmpty() || label.contains(name) ? label : label + QStringLiteral(" (") + name + QLatin1Char(')');
}

QString OrderLabelOf(Database& db, qint64 key, bool byServerId) {
  const RowSet rows = SyncStore(db).OrderLabel(key, byServerId);
  return rows.isEmpty() ? QString() : OrderLabelOf(rows, 0);
}

}  // namespace vls::sync
