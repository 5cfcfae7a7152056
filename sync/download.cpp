/*
 * Brings the local tables in step with the service by posting the stamps kept in `sdparam` and
 * applying the records that come back. A run first sends a counters request, whose reply lowers
 * local stamps that are ahead and gives a backlog to plan passes from. Each pass then reads the
 * stamps afresh, posts them and hands the reply to applyReply, which writes rows and new stamps in
 * one transaction. The next request thus starts from what the last commit stored, so passes must
 * run one after another. A process-wide flag lets one run go at a time, and failures come back in
 * the report.
 */
#include "sync/download.h"
#include "documents/textids.h"
#include "sync/textids.h"

#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "platform/records/sdparam.h"
#include "platform/transaction.h"
#include "sync/rowlabels.h"
#include "sync/syncstore.h"
#include "sync/upload.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSyncDownload, "vls.sync.download")

namespace sdparam = vls::records::sdparam;

namespace vls::sync {

namespace {

// Shared by every DataDownload in the process and set through RunGuard. It is atomic, so
// DownloadRunning can read it from another thread without a lock.
std::atomic_bool g_running{false};

// The passes go on while a pass brought a full batch for some table, up to
// this many.
constexpr int MaxPasses = 1000;

// Counters reply fields that correct a local stamp; fields 8 and 9 also
// count the rows that are behind.
// The stamp is the one of table code `code`.
struct CounterField {
  // Position in CountersReply::fields, counted from zero; PlanPasses skips the entry when the
  // reply is shorter.
  int field;
  // Written in lower case because it is looked up directly among the keys of ReadStamps, which are
  // lowered; a capital here would find no stamp.
  const char* column;
  int code;
  // Whether the distance between the service's value and the local stamp is added to the backlog
  // that sets the number of passes.
  bool behind;
};
constexpr CounterField kCounterFields[] = {{1, "updatecolor", 2, false}, {2, "updatefakt", 3, false},
                                           {3, "upfaktwc", 4, false},    {5, "updateuser", 6, false},
                                           {8, "updatezak", 8, true},    {9, "upstrar", 9, true}};

void SetStamp(Database& db, int tableCode, qint64 value) { SyncStore(db).SetDownloadStamp(tableCode, value); }

// Claims g_running for the length of a scope. `owned` records whether this guard made the change
// from false to true; a guard that lost must not clear the flag on leaving, or a refused second
// run would open the way for a third while the first still works.
struct RunGuard {
  bool owned = false;
  RunGuard() {
    bool expected = false;
    owned = g_running.compare_exchange_strong(expected, true);
  }
  ~RunGuard() {
    if (owned) g_running = false;
  }
};

// Drops the trailing slashes of the base, so one ending in "//" loses both. No separator is put
// back: the script name has to bring its own leading slash.
QString ScriptUrl(const CloudConfig& config, const char* script) {
  QString base = config.serviceUrl.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + QLatin1String(script);
}

// A request that failed: a reply that broke off is told as one, whatever
// layer noticed it.
DownloadReport::Outcome TransferOutcome(const HttpResult& result) {
  return result.failure == HttpFailure::CutShort ? DownloadReport::Outcome::CutShort
                                                 : DownloadReport::Outcome::NoConnection;
}

}  // namespace

bool DownloadRunning() { return g_running.load(); }

QString StampColumn(int code) { return SyncStore::StampColumn(code); }

// Takes the first row of the stamps as text, keyed by lower-case column name. A null stamp becomes
// an empty string and an empty table an empty hash, so for callers a missing stamp and a null one
// look the same.
QHash<QString, QString> ReadStamps(Database& db) {
  QHash<QString, QString> out;
  const RowSet rows = SyncStore(db).DownloadStamps();
  if (rows.isEmpty()) return out;
  const QStringList names = rows.fieldNames();
  for (int c = 0; c < names.size(); ++c) {
    const QVariant v = rows.valueAt(0, names[c]);
    out.insert(names[c].toLower(), v.isNull() ? QString() : v.toString());
  }
  return out;
}

// The stamp of one column of ReadStamps, which keys them in lower case.
template <class T>
QString Stamp(const QHash<QString, QString>& stamps, const records::Column<T>& column) {
  return stamps.value(column.name().toLower());
}

// Expects the hash made by ReadStamps. The stamps go out as the text stored, except `priceup`,
// which is reduced to its leading integer and sent as `upprice`.
FormFields CountersRequest(const CloudConfig& config, const QHash<QString, QString>& s) {
  return {{QStringLiteral("prog"), QStringLiteral("vls_dat")},
          {QStringLiteral("logus"), config.loginNumber},
          {QStringLiteral("test"), config.checkValue},
          {QStringLiteral("updatezak"), Stamp(s, sdparam::updatezak)},
          {QStringLiteral("updateuser"), Stamp(s, sdparam::updateuser)},
          {QStringLiteral("updategr"), Stamp(s, sdparam::updategr)},
          {QStringLiteral("updatefakt"), Stamp(s, sdparam::updatefakt)},
          {QStringLiteral("updatecolor"), Stamp(s, sdparam::updatecolor)},
          {QStringLiteral("updateart"), Stamp(s, sdparam::updateart)},
          {QStringLiteral("upclient"), Stamp(s, sdparam::upclient)},
          {QStringLiteral("upfaktwc"), Stamp(s, sdparam::upfaktwc)},
          {QStringLiteral("upkontr"), Stamp(s, sdparam::upkontr)},
          {QStringLiteral("upar"), Stamp(s, sdparam::upar)},
          {QStringLiteral("upprice"), QString::number(LeadingInt(Stamp(s, sdparam::priceup)))},
          {QStringLiteral("upstrar"), Stamp(s, sdparam::upstrar)},
          {QStringLiteral("count_cl"), QStringLiteral("10")},
          {QStringLiteral("count_zak"), QStringLiteral("10")},
          {QStringLiteral("id_man_s"), QString::number(config.dealerServerId)}};
}

// Unlike the counters request this one carries the user's login and password among its fields.
// `config.indexCount` goes out as the batch size under two names, so run() passes a config holding
// the plan's text: the size asked for must be the one a full batch is later judged by.
FormFields DataRequest(const CloudConfig& config, int userId, const QHash<QString, QString>& s) {
  auto v = [&s](const auto& column) { return Stamp(s, column); };
  // Unless orders are saved on the server, a fixed value replaces the local `updatezak` stamp;
  // applyReply keeps to the same condition and then leaves the stamp of code 8 alone. The
  // `upstrar` stamp is sent twice, as `upcomp` and under its own name.
  return {{QStringLiteral("prog"), QStringLiteral("vls_dat")},
          {QStringLiteral("logus"), config.loginNumber},
          {QStringLiteral("test"), config.checkValue},
          {QStringLiteral("updatezak"), config.saveOnServer == 1 ? v(sdparam::updatezak) : QStringLiteral("99999999")},
          {QStringLiteral("updateuser"), v(sdparam::updateuser)},
          {QStringLiteral("updategr"), v(sdparam::updategr)},
          {QStringLiteral("updatefakt"), v(sdparam::updatefakt)},
          {QStringLiteral("updatecolor"), v(sdparam::updatecolor)},
          {QStringLiteral("updateart"), v(sdparam::updateart)},
          {QStringLiteral("upclient"), v(sdparam::upclient)},
          {QStringLiteral("upfaktwc"), v(sdparam::upfaktwc)},
          {QStringLiteral("upkontr"), v(sdparam::upkontr)},
          {QStringLiteral("upar"), v(sdparam::upar)},
          {QStringLiteral("upcomp"), v(sdparam::upstrar)},
          {QStringLiteral("upopl"), v(sdparam::oplup)},
          {QStringLiteral("upschet"), v(sdparam::schetup)},
          {QStringLiteral("uptech"), v(sdparam::techup)},
          {QStringLiteral("upspec"), v(sdparam::specup)},
          {QStringLiteral("upfabrik"), v(sdparam::upfabrik)},
          {QStringLiteral("upcatalog"), v(sdparam::upcatalog)},
          {QStringLiteral("updatetypecompl"), v(sdparam::typecomplup)},
          {QStringLiteral("upsclad"), v(sdparam::upsclad)},
          {QStringLiteral("id_man_s"), QString::number(config.dealerServerId)},
          {QStringLiteral("upstrar"), v(sdparam::upstrar)},
          {QStringLiteral("count_cl"), config.indexCount},
          {QStringLiteral("count_zak"), config.indexCount},
          {QStringLiteral("m_user"), QString::number(userId)},
          {QStringLiteral("id_client_d"), config.dealerClientId},
          {QStringLiteral("user_log"), config.login},
          {QStringLiteral("user_pass"), config.password}};
}

// Besides planning, this writes: a local stamp ahead of the service is set back to the service's
// value, so the data requests must read the stamps again afterwards.
PassPlan PlanPasses(Database& db, const CountersReply& counters, const QString& indexCount) {
  PassPlan plan;
  const QHash<QString, QString> stamps = ReadStamps(db);
  // Starts at one, so even without a backlog a pass is planned. Example: `updatezak` 2100 behind
  // and `upstrar` 10 behind give 2111; at 1000 rows per pass that is 2111 / 1000 + 1 = 3 passes.
  qint64 expected = 1;
  for (const CounterField& f : kCounterFields) {
    if (f.field >= counters.fields.size()) continue;
    const QString column = QString::fromLatin1(f.column);
    const int local = LeadingInt(stamps.value(column));
    const int service = counters.fields[f.field];
    // A stamp that was ahead adds nothing to the backlog. The subtraction is done in 64 bits,
    // since two ints far apart could overflow an int.
    if (local > service)
      SetStamp(db, f.code, service);
    else if (f.behind)
      expected += qint64(service) - local;
  }
  // A batch size below 1 falls back to 1000, which also keeps the division below from dividing by
  // zero. The upper bound is applied before the cast, because converting a double too large for an
  // int is undefined. Number and text are set under the same condition, so both fall back
  // together.
  const double perPass = LeadingNumber(indexCount);
  plan.rowsPerPass = perPass >= 1 ? int(std::min(perPass, 1.0e9)) : 1000;
  plan.rowsPerPassText = perPass >= 1 ? indexCount.trimmed() : QStringLiteral("1000");
  plan.passes = int(std::min<qint64>(expected / plan.rowsPerPass + 1, MaxPasses));
  return plan;
}

// m_appliers is built from the member m_context, so m_context has to stay declared before it in
// the class: members are initialised in declaration order, not in the order written here.
DataDownload::DataDownload(Database& db, CloudConfig config, ApplyContext context)
    : m_db(db), m_config(std::move(config)), m_context(context), m_appliers(m_context) {}

// Checks the whole reply before opening the transaction, then walks its records in order: data
// records go to the applier of their table, summary records decide whether that table's stamp
// advances. On false the reason is in `report.outcome` and `rowsPerTable` is left untouched.
bool DataDownload::applyReply(const QByteArray& reply, DownloadReport& report, QList<int>* rowsPerTable) {
  const DataReply parsed = ReadDataReply(reply, m_config.checkValue.toLatin1());
  if (!parsed.valid()) {
    // A wrong check value is told first, then a reply with its check record but broken off later,
    // and last one without any check record. In that last case the body may be a plain message, so
    // its words are kept for the user.
    report.outcome = parsed.checkFailed ? DownloadReport::Outcome::CheckFailed
                     : parsed.hasCheck  ? DownloadReport::Outcome::CutShort
                                        : DownloadReport::Outcome::Unchecked;
    report.error = parsed.checkFailed ? QStringLiteral("the reply carried another check value")
                   : parsed.hasCheck  ? QStringLiteral("the reply was cut short")
                                      : QStringLiteral("the reply ended before its check record");
    if (report.outcome == DownloadReport::Outcome::Unchecked)
      report.serviceWords = ServiceWordsOf(reply, m_config.checkValue);
    return false;
  }
  // Indexed by table code itself, hence the extra element.
  QList<int> received(MaxTableCode + 1, 0);
  ApplyReport applied;
  int mismatches = 0;
  Transaction tx(m_db);
  m_appliers.beginReply();
  const qsizetype total = parsed.records.size();
  int shown = -1;
  ReplyRecord r;  // one record's fields at a time, its list reused
  // The applier of the last data record, which may still hold some of its
  // rows: they are written before anything of another table.
  RecordApplier* holding = nullptr;
  const auto writeHeld = [&] {
    if (holding) holding->flush(m_db, applied);
    holding = nullptr;
  };
  for (qsizetype i = 0; i < total; ++i) {
    // Asked before each record. The rollback undoes this reply's rows and stamps together; replies
    // of earlier passes are already committed and stay.
    if (cancelled()) {
      tx.rollback();
      report.outcome = DownloadReport::Outcome::Cancelled;
      return false;
    }
    // Dividing by total + 1 keeps the figure below 100, which run() reports at the end. Steps of
    // at least 5 spare the progress callback a call per record: with 1000 records the first comes
    // at 4 percent.
    const int percent = int(i * 100 / (total + 1));
    if (percent >= shown + 5) {
      shown = percent;
      progress(percent, txt::DataProcessing);
    }
    parsed.records.read(i, r);
    if (r.isData()) {
      RecordApplier* applier = m_appliers.forCode(r.code);
      // A record passed over here is not counted, so a summary that includes it will not match.
      // One that is taken counts before it is applied, whatever the applier then does with it.
      if (!applier || !IsTaken(r, applier->lastField())) continue;
      ++received[r.code];
      if (applier != holding) writeHeld();
      holding = applier;
      applier->apply(m_db, r, applied);
      continue;
    }
    // A summary record: its stamp is written when its count matches, after
    // the rows it counts.
    writeHeld();
    // A summary too short to hold a stamp and a count is ignored: it stores nothing and is no
    // mismatch.
    if (r.fields.size() < 4) continue;
    const int stamp = FieldInt(r.fields[2]);
    const int count = FieldInt(r.fields[3]);
    // The comparison is with all rows of the table taken so far in this reply. On a mismatch the
    // rows stay but the stamp does not move, so the next request still carries the old one.
    if (count != received[r.code]) {
      ++mismatches;
      continue;
    }
    const QString column = StampColumn(r.code);
    // A stamp of zero or less is not stored, nor one for a code without a column.
    if (stamp > 0 && !column.isEmpty() && (r.code != 8 || m_config.saveOnServer == 1)) SetStamp(m_db, r.code, stamp);
  }
  // The reply may end on data records, with no summary to trigger the flush; rows still held must
  // be written before the commit.
  writeHeld();
  tx.commit();
  // The report is added to after the commit, so a reply rolled back leaves no counts behind.
  report.mismatches += mismatches;
  report.applied.refused += applied.refused;
  report.applied.refusals += applied.refusals;
  report.applied.kept += applied.kept;
  if (rowsPerTable) *rowsPerTable = received;
  return true;
}

DownloadReport DataDownload::run() {
  DownloadReport report;
  RunGuard guard;
  if (!guard.owned) {
    report.outcome = DownloadReport::Outcome::Busy;
    return report;
  }
  HttpClient http(m_config.http);
  http.setCancelFlag(m_cancel);
  http.setProgressCounters(m_received, m_expected);
  try {
    progress(0, txt::DownloadDataServer);
    const HttpResult counters =
        http.postForm(ScriptUrl(m_config, CountersScript), CountersRequest(m_config, ReadStamps(m_db)));
    if (counters.cancelled) {
      report.outcome = DownloadReport::Outcome::Cancelled;
      return report;
    }
    // The body is parsed before the transfer's success is looked at, but below a failed transfer
    // takes precedence over a missing check value.
    const CountersReply reply = ReadCountersReply(counters.body, m_config.checkValue.toLatin1());
    if (!counters.ok || !reply.valid) {
      report.outcome = counters.ok ? DownloadReport::Outcome::Unchecked : TransferOutcome(counters);
      report.error = counters.ok ? QStringLiteral("the counters reply lacks the check value") : counters.error;
      // A service that refuses the dealer answers in words ("Неверный пароль
      // дилера"): those are what the user is to read.
      if (counters.ok) report.serviceWords = ServiceWordsOf(counters.body, m_config.checkValue);
      report.failure = counters.failure;
      report.status = counters.status;
      qCWarning(lcSyncDownload).noquote() << "counters request failed:" << report.error;
      return report;
    }
    const PassPlan plan = PlanPasses(m_db, reply, m_config.indexCount);
    CloudConfig passConfig = m_config;
    passConfig.indexCount = plan.rowsPerPassText;
    bool full = false;
    // The plan is a minimum, not a limit: while the last reply filled a batch for some table the
    // loop goes on past it, up to MaxPasses. With 3 passes planned, a full third reply brings a
    // fourth.
    for (int pass = 0; pass < MaxPasses && (pass < plan.passes || full); ++pass) {
      if (cancelled()) {
        report.outcome = DownloadReport::Outcome::Cancelled;
        return report;
      }
      progress(0, txt::DownloadDataServer);
      const HttpResult data =
          http.postForm(ScriptUrl(m_config, DataScript), DataRequest(passConfig, m_context.userId, ReadStamps(m_db)));
      if (data.cancelled) {
        report.outcome = DownloadReport::Outcome::Cancelled;
        return report;
      }
      if (!data.ok) {
        report.outcome = TransferOutcome(data);
        report.error = data.error;
        report.failure = data.failure;
        report.status = data.status;
        qCWarning(lcSyncDownload).noquote() << "data request failed:" << data.error;
        return report;
      }
      QList<int> rows;
      if (!applyReply(data.body, report, &rows)) {
        if (report.outcome != DownloadReport::Outcome::Cancelled)
          qCWarning(lcSyncDownload).noquote() << "data reply refused:" << report.error;
        return report;
      }
      ++report.passes;
      // Counted over all passes of the run. A summary that keeps failing leaves its stamp in place
      // and could bring the same rows again and again; the sixth mismatch ends the loop.
      if (report.mismatches > 5) break;
      full = std::any_of(rows.begin(), rows.end(), [&plan](int n) { return n >= plan.rowsPerPass; });
    }
    progress(100, txt::DataProcessing);
  } catch (const DatabaseError& e) {
    report.outcome = DownloadReport::Outcome::Failed;
    report.error = e.message();
    // current_exception is taken inside the handler, where it still refers to the caught error;
    // the pointer keeps that error alive for whoever gets the report.
    report.databaseFailure = std::current_exception();
    qCWarning(lcSyncDownload).noquote() << "download stopped:" << e.message();
  }
  // Naming the kept rows has its own try, so an error here is logged and does not change the
  // outcome of the download. A row of another table, or one whose label cannot be read, is shown
  // by its key.
  for (KeptRow& k : report.applied.kept) {
    qCInfo(lcSyncDownload).noquote() << "kept local change waiting for upload:" << k.table << k.key;
    if (!k.label.isEmpty()) continue;
    try {
      if (k.table == QLatin1String("zakaz")) k.label = OrderLabelOf(m_db, k.key, true);
    } catch (const DatabaseError& e) {
      qCWarning(lcSyncDownload).noquote() << "kept row not named:" << e.message();
    }
    if (k.label.isEmpty()) k.label = QString::number(k.key);
  }
  return report;
}

}  // namespace vls::sync
