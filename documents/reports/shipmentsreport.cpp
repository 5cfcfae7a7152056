// The shipments report: the live shipping specifications of a period, newest
// first, with their client, delivery note, sum and note.

#include "documents/reports/reports.h"

#include "catalog/clientname.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>

#include <algorithm>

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
  const QString rowsSql =
      QStringLiteral("select id_index,numschet,dateotgr,allprice,id_client,numnakl,prim from specdata where ") + where +
      QStringLiteral(" order by dateotgr desc,numschet desc,id_index");
  QHash<int, QString> nicks;
  // The client by the name every list shows it by.
  const QString clientSql =
      QStringLiteral("select id_server,%1 from client where (status=0)and").arg(catalog::ClientDisplayNameSql());
  int i = 0;
  // One shipment's line, the i-th of the sheet.
  auto write = [&](double day, int client, const QString& numnakl, double allprice, const QString& prim) {
    QString nick;
    if (context.perRowStatements) {
      RowSet c = context.Query(clientSql + QStringLiteral("(id_server=%1) order by id_client").arg(client));
      nick = c.isEmpty() ? QString() : variantToString(c.row(0).value(1));
    } else {
      nick = nicks.value(client);
    }
    const int row = i++ + 4;
    sheet.AddCell(row, 2, CreportGenerator::Border, CreportGenerator::Text,
                  day > 0 ? ReportDate(vls::dateFromDayNumber(std::floor(day))) : QString());
    sheet.AddCell(row, 3, CreportGenerator::Border, CreportGenerator::Text, nick);
    sheet.AddCell(row, 4, CreportGenerator::Border, CreportGenerator::Text, numnakl);
    sheet.AddCell(row, 5, CreportGenerator::Border, CreportGenerator::Number, CommaGeneral(allprice));
    sheet.AddCell(row, 6, CreportGenerator::Border, CreportGenerator::Text, prim);
  };
  if (context.perRowStatements) {
    RowSet rows = context.Query(rowsSql);
    const int n = rows.recordCount();
    if (n > 0) context.Progress(0);
    for (int k = 0; k < n; ++k) {
      context.Progress(k * 100 / n);
      const RowValues r(rows.row(k));
      write(r.doubleAt(2), r.intAt(4), r.textAt(5), r.doubleAt(3), r.textAt(6));
    }
  } else {
    RowSet clients = context.Query(clientSql + QStringLiteral("(id_server in (select id_client from specdata where ") +
                                   where + QStringLiteral(")) order by id_client"));
    for (int k = clients.recordCount() - 1; k >= 0; --k)
      nicks.insert(variantToInt(clients.row(k).value(0)), variantToString(clients.row(k).value(1)));
    // The shipments come newest first: the bar goes by the days gone through.
    const double span = double(e + 1 - b);
    int shown = -1;
    context.ForEachRow(rowsSql, [&](const RowReader& r) {
      const double day = r.doubleAt(2);
      const int percent = i == 0 ? 0 : int(std::clamp((double(e + 1) - day) * 100.0 / span, 0.0, 99.0));
      if (percent != shown) context.Progress(shown = percent);
      write(day, r.intAt(4), r.textAt(5), r.doubleAt(3), r.textAt(6));
    });
  }
  return sheet;
}

}  // namespace vls::documents::reports
