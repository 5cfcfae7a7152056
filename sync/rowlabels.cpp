#include "sync/rowlabels.h"

#include "catalog/clientname.h"
#include "files/ordernumbertext.h"
#include "platform/database.h"
#include "platform/rowset.h"

namespace vls::sync {

namespace {

QString Text(const RowSet& rows, int row, const char* column) {
  const QVariant v = rows.valueAt(row, QLatin1String(column));
  return v.isNull() ? QString() : v.toString().trimmed();
}

// The first of the columns that holds a text.
QString FirstText(const RowSet& rows, std::initializer_list<const char*> columns) {
  for (const char* c : columns)
    if (const QString t = Text(rows, 0, c); !t.isEmpty()) return t;
  return QString();
}

}  // namespace

QString OrderLabelOf(const RowSet& rows, int row) {
  const bool components = rows.valueAt(row, QStringLiteral("fmultfakt")).toInt() != 0;
  const QString label = files::OrderLabel(components ? QStringLiteral("К-") : QString(), Text(rows, row, "nik"),
                                          Text(rows, row, "numzaks"), Text(rows, row, "dvers"));
  // Numbers run per client: the client tells two orders numbered 1 apart.
  const QString name = Text(rows, row, "name");
  if (label.isEmpty()) return name.isEmpty() ? QStringLiteral("№") + Text(rows, row, "id_zakaz") : name;
  return name.isEmpty() || label.contains(name) ? label : label + QStringLiteral(" (") + name + QLatin1Char(')');
}

QString OrderLabelOf(Database& db, qint64 key, bool byServerId) {
  const RowSet rows = db.query(QStringLiteral("select id_zakaz,nik,numzaks,dvers,fmultfakt,name from zakaz where %1=?")
                                   .arg(byServerId ? QStringLiteral("id_server") : QStringLiteral("id_zakaz")),
                               {key});
  return rows.isEmpty() ? QString() : OrderLabelOf(rows, 0);
}

QString ClientLabelOf(Database& db, qint64 idServer) {
  const RowSet rows = db.query(QStringLiteral("select nik,name,company from client where id_server=?"), {idServer});
  return rows.isEmpty()
             ? QString()
             : catalog::ClientDisplayName(Text(rows, 0, "nik"), Text(rows, 0, "name"), Text(rows, 0, "company"));
}

QString UserLabelOf(Database& db, qint64 idMan) {
  const RowSet rows = db.query(QStringLiteral("select name,uslog from movusers where id_man=?"), {idMan});
  return rows.isEmpty() ? QString() : FirstText(rows, {"name", "uslog"});
}

}  // namespace vls::sync
