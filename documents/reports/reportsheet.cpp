#include "documents/reports/reportsheet.h"

#include "calc/estimate.h"
#include "files/ordernumbertext.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <algorithm>

namespace vls::documents::reports {

RowSet ReportContext::Query(const QString& sql, const QVariantList& params) {
  if (cancelled()) throw ReportCancelled();
  ++statements;
  return db.query(sql, params);
}

void ReportContext::ForEachRow(const QString& sql, const std::function<void(const RowReader& row)>& row) {
  ForEachRow(sql, {}, row);
}

void ReportContext::ForEachRow(const QString& sql, const QVariantList& params,
                               const std::function<void(const RowReader& row)>& row) {
  if (cancelled()) throw ReportCancelled();
  ++statements;
  RowReader reader = db.stream(sql, params);
  int seen = 0;
  while (reader.next()) {
    row(reader);
    if (++seen % 4096 == 0 && cancelled()) throw ReportCancelled();
  }
}

void ReportContext::Progress(int percent) const { run.progress(percent); }

QString CommaFixed(double value, int digits) { return vls::FloatToSqlTextF(value, digits, 16).replace(u'.', u','); }

double ReportTotal(long double sum) { return vls::calc::MoneyRound(sum, -2); }

QString CommaGeneral(double value) { return vls::FloatToSqlText(value).replace(u'.', u','); }

QString OrderLabel(bool multiTexture, const QString& nick, const QString& number, const QString& version) {
  return vls::files::OrderLabel(multiTexture ? QStringLiteral("К-") : QString(), nick, number, version);
}

}  // namespace vls::documents::reports
