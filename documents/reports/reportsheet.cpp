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

void BeginReadOnly(Database& db) {
  // A deferred transaction on SQLite: it reads one snapshot and never holds
  // the write lock, so other workstations go on writing meanwhile.
  db.exec(db.backend() == Backend::Postgres ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                            : QStringLiteral("BEGIN"));
}

void EndReadOnly(Database& db) noexcept {
  try {
    db.exec(QStringLiteral("ROLLBACK"));
  } catch (...) {
  }
}

QString CommaFixed(double value, int digits) { return vls::FloatToSqlTextF(value, digits, 16).replace(u'.', u','); }

double ReportTotal(long double sum) { return vls::calc::MoneyRound(sum, -2); }

QString CommaGeneral(double value) { return vls::FloatToSqlText(value).replace(u'.', u','); }

QString OrderLabel(bool multiTexture, const QString& nick, const QString& number, const QString& version) {
  return vls::files::OrderLabel(multiTexture ? QStringLiteral("К-") : QString(), nick, number, version);
}

std::vector<OrderDay> OrderDays(ReportContext& context, const QString& orderTable, const QString& clause) {
  std::vector<OrderDay> days;
  context.ForEachRow(
      QStringLiteral("SELECT zakdate,count(*) from ") + orderTable + QStringLiteral(" where ") + clause +
          QStringLiteral(" group by zakdate order by zakdate"),
      [&](const RowReader& r) {
        days.push_back({r.isNull(0) ? std::nullopt : std::optional<double>(r.doubleAt(0)), r.int64At(1)});
      });
  return days;
}

qint64 OrdersOf(const std::vector<OrderDay>& days) {
  qint64 total = 0;
  for (const OrderDay& d : days) total += d.orders;
  return total;
}

std::vector<OrderPass> OrderPasses(const std::vector<OrderDay>& days, qint64 most) {
  std::vector<OrderPass> passes;
  qint64 inPass = 0;
  double from = 0, to = 0;
  const auto close = [&] {
    if (inPass > 0)
      passes.push_back(
          OrderPass{QStringLiteral(" and (zakaz.zakdate>=?) and (zakaz.zakdate<=?)"), QVariantList{from, to}, inPass});
    inPass = 0;
  };
  for (const OrderDay& d : days) {
    if (!d.day) {
      close();
      passes.push_back(OrderPass{QStringLiteral(" and (zakaz.zakdate is null)"), {}, d.orders});
      continue;
    }
    if (inPass > 0 && inPass + d.orders > most) close();
    if (inPass == 0) from = *d.day;
    to = *d.day;
    inPass += d.orders;
  }
  close();
  return passes;
}

}  // namespace vls::documents::reports
