// The shipments report: the live shipping specifications of a period, newest
// first, with their client, delivery note, sum and note.

#include "documents/reports/reports.h"

#include "documents/reports/reportstore.h"
#include "platform/rowreader.h"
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
  ReportStore store(context);
  QHash<int, QString> nicks;
  int i = 0;
  // One shipment's line, the i-th of the sheet.
  auto write = [&](double day, int client, const QString& numnakl, double allprice, const QString& prim) {
    QString nick;
    if (context.perRowStatements) {
      RowSet c = store.ShownClient(client);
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
    RowSet rows = store.Shipments(b, e + 1);
    const int n = rows.recordCount();
    if (n > 0) context.Progress(0);
    for (int k = 0; k < n; ++k) {
      context.Progress(k * 100 / n);
      const RowValues r(rows.row(k));
      write(r.doubleAt(2), r.intAt(4), r.textAt(5), r.doubleAt(3), r.textAt(6));
    }
  } else {
    RowSet clients = store.ShipmentClients(b, e + 1);
    for (int k = clients.recordCount() - 1; k >= 0; --k)
      nicks.insert(variantToInt(clients.row(k).value(0)), variantToString(clients.row(k).value(1)));
    // The shipments come newest first: the bar goes by the days gone through.
    const double span = double(e + 1 - b);
    int shown = -1;
    store.EachShipment(b, e + 1, [&](const RowReader& r) {
      const double day = r.doubleAt(2);
      const int percent = i == 0 ? 0 : int(std::clamp((double(e + 1) - day) * 100.0 / span, 0.0, 99.0));
      if (percent != shown) context.Progress(shown = percent);
      write(day, r.intAt(4), r.textAt(5), r.doubleAt(3), r.textAt(6));
    });
  }
  return sheet;
}

}  // namespace vls::documents::reports
