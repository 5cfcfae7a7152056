// The shipments report: the live shipping specifications of a period, newest
// first, with their client, delivery note, sum and note.

#include "documents/reports/reports.h"

#include "catalog/clientname.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>

#include <cmath>

namespace vls::documents::reports {

ReportSheet ReportShipments(const ReportFilter& filter, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::Shipments);
  sheet.headingRow = 3;
  // The sheet's title is part of the (Russian) document in every language.
  sheet.AddCell(1, 3, 0, CreportGenerator::Text,
                QStringLiteral("Отчет по отгрузкам за период от ") + ReportDate(filter.begin) + QStringLiteral(" по ") +
                    ReportDate(filter.end));
  const qint64 b = qint64(vls::toDayNumber(filter.begin));
  const qint64 e = qint64(vls::toDayNumber(filter.end));
  // Every shipment of the end day counts, whatever its time of day.
  const QString where = QStringLiteral("(status=0)and(dateotgr>=%1)and(dateotgr<%2)").arg(b).arg(e + 1);
  RowSet rows = context.Query(QStringLiteral("select id_index,numschet,dateotgr,allprice,id_client,numnakl,prim from "
                                             "specdata where ") +
                              where + QStringLiteral(" order by dateotgr desc,numschet desc,id_index"));
  const int n = rows.recordCount();
  if (n > 0) context.Progress(0);
  QHash<int, QString> nicks;
  // The client by the name every list shows it by.
  const QString clientSql =
      QStringLiteral("select id_server,%1 from client where (status=0)and").arg(catalog::ClientDisplayNameSql());
  if (!context.perRowStatements) {
    RowSet clients = context.Query(clientSql + QStringLiteral("(id_server in (select id_client from specdata where ") +
                                   where + QStringLiteral(")) order by id_client"));
    for (int i = clients.recordCount() - 1; i >= 0; --i)
      nicks.insert(variantToInt(clients.row(i).value(0)), variantToString(clients.row(i).value(1)));
  }
  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / n);
    auto field = [&](const char* name) { return rows.valueAt(i, QString::fromLatin1(name)); };
    const int client = variantToInt(field("id_client"));
    QString nick;
    if (context.perRowStatements) {
      RowSet c = context.Query(clientSql + QStringLiteral("(id_server=%1) order by id_client").arg(client));
      nick = c.isEmpty() ? QString() : variantToString(c.row(0).value(1));
    } else {
      nick = nicks.value(client);
    }
    const int row = i + 4;
    const double day = variantToDouble(field("dateotgr"));
    sheet.AddCell(row, 2, CreportGenerator::Border, CreportGenerator::Text,
                  day > 0 ? ReportDate(vls::dateFromDayNumber(std::floor(day))) : QString());
    sheet.AddCell(row, 3, CreportGenerator::Border, CreportGenerator::Text, nick);
    sheet.AddCell(row, 4, CreportGenerator::Border, CreportGenerator::Text, variantToString(field("numnakl")));
    sheet.AddCell(row, 5, CreportGenerator::Border, CreportGenerator::Number,
                  CommaGeneral(variantToDouble(field("allprice"))));
    sheet.AddCell(row, 6, CreportGenerator::Border, CreportGenerator::Text, variantToString(field("prim")));
  }
  return sheet;
}

}  // namespace vls::documents::reports
