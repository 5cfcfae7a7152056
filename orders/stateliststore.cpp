#include "orders/stateliststore.h"

#include "orders/ordernumbering.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/indexorder.h"
#include "platform/schema/searchindex.h"
#include "platform/sqldialect.h"
#include "platform/sqlitefunctions.h"

#include <QHash>

#include <algorithm>

namespace vls::orders {

namespace {

using M = StateFilterMatch;

// A typed text matched without regard to case. On PostgreSQL both sides are
// lowered and compared with LIKE, which scans a large list about twice as
// fast as ILIKE; the escape character stays the dialect's.
QString MatchesNoCase(const vls::SqlDialect& d, const QString& expr) { return d.likeFolded(expr, QStringLiteral("?")); }

// Whether every character of a typed text is one that no case folding
// changes and that nothing else folds to (ASCII digits, signs and blanks):
// such a text is found in a label as it is, by a plain search of the text.
bool CaselessText(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80 && !c.isLetter(); });
}

// On the server, the orders whose status the status table holds: what the
// inner join with that table (one row per status, its key) keeps, tested
// against the few statuses read once, which costs a listed order less than
// the join's probe.
QString StatusKnownSql() { return QStringLiteral("(zakaz.nsatzak = any(array(select id_statzak from statuszak)))"); }

// The written-off film area of a defective order, in square metres.
QString DefectAreaSql() { return QStringLiteral("coalesce(fk.sfakt,0)*coalesce(sp.film,0)*0.01"); }

// The stage date of each status box.
const char* const kStageDates[5] = {"zakdate", "dateobr", "dateproiz", "dateizg", "dateotgr"};

}  // namespace

StateListStatements::StateListStatements(const StateListConfig& config, const vls::SqlDialect& dialect, bool labelIndex)
    : m_config(config), m_dialect(dialect), m_labelIndex(labelIndex && !dialect.isPostgres()) {}

QString StateListStatements::From(bool names) const {
  // Names come from derived tables with one row per key, so a catalogue row
  // listed twice never lists an order twice; an order whose texture, colour
  // or manager row is missing is listed with an empty name.
  //
  // SQLite would begin with the few status rows and build an index of every
  // order's status for each statement; its CROSS JOIN keeps the orders first,
  // read through their own indexes (a typed beginning's, the list order's).
  // The server tests the status in the condition instead (StatusKnownSql).
  QString from = m_dialect.isPostgres()
                     ? QStringLiteral(" from zakaz")
                     : QStringLiteral(" from zakaz cross join statuszak on zakaz.nsatzak=statuszak.id_statzak");
  // Each derived table lists one row per key, so leaving them out changes
  // neither which orders a count or a key list reads nor how many.
  if (!names) return from;
  from += QStringLiteral(
      " left join (select id_server, min(name) as name, min(sfakt) as sfakt from faktura group by id_server) fk"
      " on fk.id_server=zakaz.id_faktura"
      " left join (select id_server, min(name) as name from mcolor group by id_server) mc"
      " on mc.id_server=zakaz.id_color");
  if (m_config.kind == StateListKind::Defects) {
    // The film area of each order in one grouped statement: the reserved
    // lengths of its live film positions times the roll width.
    from += QStringLiteral(
        " left join (select id_zakaz, sum(lprezerv) as film from speccomp where status=0 and typecomp=1"
        " and id_zakaz in (select id_zakaz from zakaz where flbrak=1)"
        " group by id_zakaz) sp on sp.id_zakaz=zakaz.id_zakaz");
  } else {
    from += QStringLiteral(
        " left join (select id_man, min(name) as name from movusers group by id_man) mgr"
        " on mgr.id_man=zakaz.idmanobr");
  }
  return from;
}

SqlStatement StateListStatements::Condition(const StateListFilter& filter, bool helpers) const {
  SqlStatement s;
  QStringList parts{QStringLiteral("(zakaz.status=0)")};
  if (m_dialect.isPostgres()) parts << StatusKnownSql();
  if (m_config.kind == StateListKind::Defects) parts << QStringLiteral("(zakaz.flbrak=1)");

  // The typed filters, in slot order.
  QList<const StateListFilterControl*> controls;
  for (const StateListFilterControl& f : m_config.filters) controls << &f;
  std::sort(controls.begin(), controls.end(), [](auto* a, auto* b) { return a->slot < b->slot; });
  for (const StateListFilterControl* f : controls) {
    const QString text = filter.Text(f->name);
    if (text.isEmpty()) continue;
    switch (f->match) {
      case M::Contains: {
        const QString number = QStringLiteral("zakaz.") + f->expression;
        const bool label = f->expression == QLatin1String("numzaks");
        const bool trigrams = text.toUcs4().size() >= schema::SearchIndexMinLength;
        if (label && m_dialect.isPostgres() && trigrams) {
          // The label written as the server's trigram index of it, so the
          // index serves the list; ILIKE folds both sides with lower() as
          // the scan's test does. A shorter text has no trigram, which that
          // index cannot narrow: it would hand over every order it holds to
          // be checked again (half a second at a million orders), so such a
          // text is compared in a form the index does not serve, on the
          // orders the other conditions read.
          parts << QStringLiteral("(%1 and %2 is not null)")
                       .arg(m_dialect.likeNoCase(OrderLabelSql(m_dialect, QStringLiteral("zakaz.nik"), number),
                                                 QStringLiteral("?")),
                            number);
          s.params << vls::SqlDialect::likeContains(text);
          break;
        }
        const QString numberText = m_dialect.cstr(number);
        if (CaselessText(text)) {
          // Digits and signs, which no case folding changes, are looked for
          // in the label as they are: a built-in search of the text instead
          // of a folding comparison on every listed order, read from the
          // order date's index, which holds nick and number. A text without
          // the label's minus is in the nick or in the number.
          if (text.contains(u'-')) {
            parts << QStringLiteral("(%1 and %2 is not null)")
                         .arg(m_dialect.holdsText(OrderLabelSql(m_dialect, QStringLiteral("zakaz.nik"), numberText),
                                                  QStringLiteral("?")),
                              number);
            s.params << text;
          } else {
            parts << QStringLiteral("((%1 or (%2 and trim(zakaz.nik)<>'')) and %3 is not null)")
                         .arg(m_dialect.holdsText(numberText, QStringLiteral("?")),
                              m_dialect.holdsText(QStringLiteral("zakaz.nik"), QStringLiteral("?")), number);
            s.params << text << text;
          }
        } else {
          const QString expr = OrderLabelSql(m_dialect, QStringLiteral("zakaz.nik"), numberText);
          parts << QStringLiteral("(%1 and %2 is not null)").arg(MatchesNoCase(m_dialect, expr), number);
          s.params << vls::SqlDialect::likeContains(text);
        }
        // SQLite's search index holds the label folded: the orders whose
        // label holds the typed text are among those it names, and the test
        // above stays the test.
        if (helpers && label && m_labelIndex && trigrams) {
          parts << QStringLiteral("(zakaz.id_zakaz in (select rowid from %1 where %1 match ?))")
                       .arg(QString(schema::OrderSearchTable));
          s.params << schema::SearchIndexQuery(QLatin1StringView("label"), text);
        }
        break;
      }
      case M::StartsWith: {
        QString expr = f->expression;
        if (f->expression == QLatin1String("proizvnum")) expr = m_dialect.cstr(QStringLiteral("zakaz.proizvnum"));
        // SQLite: the column's folded index reads only the texts that begin
        // with the typed one, and that range is the LIKE's own test (both
        // fold code point by code point as Qt folds a text), so it stands in
        // for the LIKE, whose call on every listed order costs as much as
        // reading it. PostgreSQL finds its index from the LIKE itself.
        if (helpers && !m_dialect.isPostgres() && schema::PrefixIndexedExpressions().contains(expr)) {
          const QString folded = foldForLike(text);
          parts << QStringLiteral("(vls_fold(%1) >= ?)").arg(expr);
          s.params << folded;
          if (const std::optional<QString> end = schema::FoldedPrefixEnd(folded)) {
            parts << QStringLiteral("(vls_fold(%1) < ?)").arg(expr);
            s.params << *end;
          }
          break;
        }
        parts << QStringLiteral("(%1)").arg(MatchesNoCase(m_dialect, expr));
        s.params << vls::SqlDialect::likeStartsWith(text);
        break;
      }
      case M::DateStarts:
        parts << QStringLiteral("(%1 and %2 is not null)")
                     .arg(MatchesNoCase(m_dialect, m_dialect.dateToText(f->expression, QStringLiteral("dd.mm.yyyy"))),
                          f->expression);
        s.params << vls::SqlDialect::likeStartsWith(text);
        break;
      case M::Equals:
        parts << QStringLiteral("(%1=?)").arg(f->expression);
        s.params << text;
        break;
    }
  }

  // Status boxes and period. The period covers whole days: from the first
  // day's 0:00 up to the next day after the last.
  const auto period = [&](const QString& column) {
    s.params << toDayNumber(filter.end) + 1 << toDayNumber(filter.begin);
    return QStringLiteral("((%1<?) and (%1>=?))").arg(column);
  };
  QString status;
  const bool all = std::all_of(filter.statuses.begin(), filter.statuses.end(), [](bool v) { return v; });
  switch (m_config.kind) {
    case StateListKind::OrdersState:
      if (all) {
        if (filter.period) status = period(QStringLiteral("zakaz.zakdate"));
      } else {
        QStringList any;
        for (int i = 0; i < 5; ++i) {
          if (!filter.statuses[i]) continue;
          if (filter.period) {
            const QString d = QStringLiteral("zakaz.") + QLatin1String(kStageDates[i]);
            any << QStringLiteral("(%1 and (%2>0))").arg(period(d), d);
          } else {
            any << QStringLiteral("(zakaz.nsatzak=%1)").arg(i + 1);
          }
        }
        status = any.join(QStringLiteral(" or "));
      }
      break;
    case StateListKind::Contracts: {
      QStringList any;
      if (!all)
        for (int i = 0; i < 5; ++i)
          if (filter.statuses[i]) any << QStringLiteral("(zakaz.nsatzak=%1)").arg(i + 1);
      if (!any.isEmpty()) status = QStringLiteral("(%1)").arg(any.join(QStringLiteral(" or ")));
      if (filter.period) {
        const QString p = period(QStringLiteral("zakaz.datedogovor"));
        status = status.isEmpty() ? p : status + QStringLiteral(" and ") + p;
      }
      break;
    }
    case StateListKind::Defects:
      if (filter.period) status = period(QStringLiteral("zakaz.brakdate"));
      break;
  }
  if (!status.isEmpty()) parts << QStringLiteral("(%1)").arg(status);
  // SQLite would take the list index for the live-order test, which holds
  // nearly every order: a typed beginning's index reads far fewer rows, and
  // without one a plain read of the table beats a visit through the index
  // per row. The unary plus keeps the test off the index.
  if (!m_dialect.isPostgres()) parts[0] = QStringLiteral("(+zakaz.status=0)");
  s.sql = parts.join(QStringLiteral(" and "));
  return s;
}

QString StateListStatements::Select() const {
  QString select = QStringLiteral(
      "select zakaz.id_zakaz, zakaz.nsatzak, zakaz.fmultfakt, zakaz.nik, zakaz.numzak, zakaz.numzaks, zakaz.dvers");
  switch (m_config.kind) {
    case StateListKind::Contracts:
      select += QStringLiteral(", zakaz.ndogovor, zakaz.datedogovor");
      [[fallthrough]];
    case StateListKind::OrdersState:
      select += QStringLiteral(
          ", zakaz.gorod, zakaz.proizvnum, zakaz.zakdate, mgr.name, zakaz.sopl, zakaz.pform, zakaz.dang,"
          " fk.name, case when fk.name is null then null else mc.name end, zakaz.dateproiz, zakaz.formopl,"
          " zakaz.numschet, zakaz.allprice, zakaz.schetdate, zakaz.dost, zakaz.datedost, zakaz.dateotgr,"
          " zakaz.prim");
      break;
    case StateListKind::Defects:
      select += QStringLiteral(", zakaz.brakdate, fk.name, mc.name, ") + DefectAreaSql() +
                QStringLiteral(" as sspisan, zakaz.primbrak, zakaz.brakman");
      break;
  }
  return select;
}

QString StateListStatements::OrderBy(const StateListFilter& filter, bool firstRows, bool dense) const {
  QString order = filter.orderClause.isEmpty() ? m_config.initialOrder : filter.orderClause;
  // The list reads every row its condition keeps, so sorting those beats
  // walking a whole index in the sort's order (the order date's above all),
  // which SQLite, without statistics, would take over the index that narrows
  // the rows. The unary plus leaves the value as it is. The first rows of a
  // list that neither a typed text nor a period narrows are the other way
  // round: walking the sort's index stops after them, where sorting would
  // read the office's whole history first; and so are those of a list that
  // holds a large share of the orders (a year's period, a common first
  // letter), whose first rows come soon in the index's order.
  const bool walkSortIndex = firstRows && ((filter.texts.isEmpty() && !filter.period) || dense);
  if (!m_dialect.isPostgres() && !walkSortIndex) order.prepend(u'+');
  // The server walks the order date's index when its statistics promise the
  // first rows soon, and passes tens of thousands of orders for a page when
  // the city's orders lie in a few of the days. A typed city read from its
  // own index sorts its orders sooner, unless it holds most of them (dense).
  if (m_dialect.isPostgres() && firstRows && !dense && ReadFromCityIndex(m_config, filter) &&
      order.startsWith(QLatin1String("zakaz.zakdate ")))
    order.prepend(u'+');
  // The key last, so equal sort values keep one order on both backends.
  return QStringLiteral(" order by ") + order + QStringLiteral(", zakaz.id_zakaz");
}

bool StateListStatements::NeedsNames(const QString& sql) const {
  if (m_config.kind == StateListKind::Defects) return true;
  for (const char* name : {"fk.", "mc.", "mgr."})
    if (sql.contains(QLatin1String(name))) return true;
  return false;
}

SqlStatement StateListStatements::List(const StateListFilter& filter) const {
  SqlStatement cond = Condition(filter);
  cond.sql = Select() + From() + QStringLiteral(" where ") + cond.sql + OrderBy(filter);
  return cond;
}

SqlStatement StateListStatements::FirstKeys(const StateListFilter& filter, int limit, bool dense) const {
  // The keys first, without the name tables where nothing needs them: a
  // sort that no index serves then sorts the bare orders, and only the rows
  // shown are read with their names. A dense list leaves out the conditions
  // that would lead SQLite to the narrowing index and the sort after it.
  SqlStatement cond = Condition(filter, !dense);
  const QString order = OrderBy(filter, true, dense);
  const QString area = m_config.kind == StateListKind::Defects
                           ? QStringLiteral(", ") + DefectAreaSql() + QStringLiteral(" as sspisan")
                           : QString();
  cond.sql = QStringLiteral("select zakaz.id_zakaz") + area + From(NeedsNames(cond.sql + order)) +
             QStringLiteral(" where ") + cond.sql + order + QStringLiteral(" limit ?");
  cond.params << std::max(0, limit);
  return cond;
}

SqlStatement StateListStatements::Keys(const StateListFilter& filter, bool helpers) const {
  SqlStatement cond = Condition(filter, helpers);
  const QString order = OrderBy(filter);
  // The defect list sorts by its area column's name.
  const QString area = m_config.kind == StateListKind::Defects
                           ? QStringLiteral(", ") + DefectAreaSql() + QStringLiteral(" as sspisan")
                           : QString();
  cond.sql = QStringLiteral("select zakaz.id_zakaz") + area + From(NeedsNames(cond.sql + order)) +
             QStringLiteral(" where ") + cond.sql + order;
  return cond;
}

SqlStatement StateListStatements::RowsOf(const QList<int>& keys) const {
  SqlStatement s;
  QStringList marks;
  marks.reserve(keys.size());
  for (int key : keys) {
    marks << QStringLiteral("?");
    s.params << key;
  }
  if (marks.isEmpty()) marks << QStringLiteral("null");
  s.sql = Select() + From() + QStringLiteral(" where ") +
          (m_dialect.isPostgres() ? StatusKnownSql() + QStringLiteral(" and ") : QString()) +
          QStringLiteral("zakaz.id_zakaz in (") + marks.join(u',') + QLatin1Char(')');
  return s;
}

SqlStatement StateListStatements::BeginningCount(const StateListFilter& filter, qint64 cap) const {
  if (m_dialect.isPostgres() || filter.texts.size() != 1) return {};
  for (const StateListFilterControl& f : m_config.filters) {
    const QString text = filter.Text(f.name);
    if (text.isEmpty()) continue;
    if (f.match != M::StartsWith) return {};
    QString expr = f.expression;
    if (f.expression == QLatin1String("proizvnum")) expr = m_dialect.cstr(QStringLiteral("zakaz.proizvnum"));
    if (!schema::PrefixIndexedExpressions().contains(expr)) return {};
    SqlStatement s;
    const QString folded = foldForLike(text);
    s.sql = QStringLiteral("select count(*) from (select 1 from zakaz where (vls_fold(%1) >= ?)").arg(expr);
    s.params << folded;
    if (const std::optional<QString> end = schema::FoldedPrefixEnd(folded)) {
      s.sql += QStringLiteral(" and (vls_fold(%1) < ?)").arg(expr);
      s.params << *end;
    }
    s.sql += QStringLiteral(" limit ?)");
    s.params << std::max<qint64>(1, cap);
    return s;
  }
  return {};
}

SqlStatement StateListStatements::Totals(const StateListFilter& filter, bool helpers) const {
  SqlStatement cond = Condition(filter, helpers);
  const QString sums = m_config.kind == StateListKind::Defects
                           ? QStringLiteral("sum(") + DefectAreaSql() + QStringLiteral("), 0, 0, 0")
                           : QStringLiteral("sum(zakaz.sopl), sum(zakaz.pform), sum(zakaz.dang), sum(zakaz.allprice)");
  cond.sql =
      QStringLiteral("select count(*), ") + sums + From(NeedsNames(cond.sql)) + QStringLiteral(" where ") + cond.sql;
  return cond;
}

namespace {

StateListStatements StatementsFor(vls::Database& db, const StateListConfig& config, const StateListFilter& filter) {
  // Whether SQLite's search index holds the label, asked only when a typed
  // part of the number is long enough for it.
  const bool labelIndex = !db.dialect().isPostgres() &&
                          filter.Text(QStringLiteral("EditDil")).toUcs4().size() >= schema::SearchIndexMinLength &&
                          schema::SqliteSearchIndexColumns(db).contains(QLatin1StringView("label"));
  return StateListStatements(config, db.dialect(), labelIndex);
}

void StreamRows(vls::Database& db, const StateListConfig& config, const SqlStatement& statement,
                const QString& multiPrefix, const std::function<void(StateListRow&&)>& take) {
  // Read straight through: each keystroke of a filter reads the list anew,
  // and nothing else runs on the connection until its last row.
  vls::RowReader r = db.stream(statement.sql, statement.params);
  const StateRowDecoder decoder(config, multiPrefix);
  while (r.next()) take(decoder.Decode(r));
}

}  // namespace

namespace {

// The largest order key stands for the number of orders: found in the key's
// index at once, where a count would read every order.
qint64 LargestOrderKey(vls::Database& db) {
  return db.scalar(QStringLiteral("select max(id_zakaz) from zakaz")).toLongLong();
}

// Whether a typed beginning names so many orders (a tenth of them or more: a
// common first letter) that reading every order beats visiting each named
// one through its index: SQLite, without statistics, takes the index. A city
// read from its index alone reads less than every order whatever it names.
bool BeginningIsBroad(vls::Database& db, const StateListConfig& config, const StateListStatements& statements,
                      const StateListFilter& filter) {
  if (db.dialect().isPostgres() || ReadFromCityIndex(config, filter)) return false;
  const qint64 orders = LargestOrderKey(db);
  const qint64 cap = orders / 10;
  if (cap < 1000) return false;  // a small office reads either way at once
  const SqlStatement probe = statements.BeginningCount(filter, cap);
  if (probe.sql.isEmpty()) return false;
  return db.scalar(probe.sql, probe.params).toLongLong() >= cap;
}

}  // namespace

QList<StateListRow> ReadStateList(vls::Database& db, const StateListConfig& config, const StateListFilter& filter,
                                  const QString& multiPrefix) {
  QList<StateListRow> rows;
  StreamRows(db, config, StatementsFor(db, config, filter).List(filter), multiPrefix,
             [&rows](StateListRow&& row) { rows.append(std::move(row)); });
  return rows;
}

namespace {

// The first `limit` rows, read from their keys; `dense`: see FirstKeys.
QList<StateListRow> FirstRowsOf(vls::Database& db, const StateListConfig& config, const StateListFilter& filter,
                                const QString& multiPrefix, int limit, bool dense) {
  const SqlStatement s = StatementsFor(db, config, filter).FirstKeys(filter, limit, dense);
  QList<int> keys;
  {
    vls::RowReader r = db.stream(s.sql, s.params);
    while (r.next()) keys << r.intAt(0);
  }
  return ReadStateListRows(db, config, keys, multiPrefix);
}

}  // namespace

QList<StateListRow> ReadStateListFirstRows(vls::Database& db, const StateListConfig& config,
                                           const StateListFilter& filter, const QString& multiPrefix, int limit,
                                           int listed) {
  if (limit <= 0) return {};
  // PostgreSQL weighs its statistics itself, but for a typed city read from
  // its own index (see OrderBy).
  bool dense = false;
  if (listed > limit && (!db.dialect().isPostgres() || ReadFromCityIndex(config, filter)))
    dense = StateListIsDense(config, filter, listed, LargestOrderKey(db), limit);
  return FirstRowsOf(db, config, filter, multiPrefix, limit, dense);
}

QList<StateListRow> ReadStateListFirstRowsOfLongList(vls::Database& db, const StateListConfig& config,
                                                     const StateListFilter& filter, const QString& multiPrefix,
                                                     int limit, std::optional<qint64> narrowedFrom) {
  // The walk of the period's index finds a page after some limit / listed of
  // the period's orders; a list of a few rows it walks to the period's end,
  // where their own tests and a sort find them sooner. A list that narrows
  // one of n rows lists at most n: with n² < limit · orders (the office's),
  // as for any list (StateListIsDense), it is read as a short one. The server
  // weighs this itself.
  bool dense = true;
  if (narrowedFrom && !db.dialect().isPostgres()) {
    const qint64 orders = LargestOrderKey(db);
    dense = double(*narrowedFrom) * double(*narrowedFrom) >= double(limit) * double(orders);
  }
  return FirstRowsOf(db, config, filter, multiPrefix, limit, dense);
}

QList<int> ReadStateListKeys(vls::Database& db, const StateListConfig& config, const StateListFilter& filter) {
  const StateListStatements statements = StatementsFor(db, config, filter);
  const SqlStatement s = statements.Keys(filter, !BeginningIsBroad(db, config, statements, filter));
  QList<int> keys;
  vls::RowReader r = db.stream(s.sql, s.params);
  while (r.next()) keys << r.intAt(0);
  return keys;
}

QList<StateListRow> ReadStateListRows(vls::Database& db, const StateListConfig& config, const QList<int>& keys,
                                      const QString& multiPrefix) {
  QList<StateListRow> rows;
  if (keys.isEmpty()) return rows;
  QHash<int, StateListRow> read;
  read.reserve(keys.size());
  StreamRows(db, config, StateListStatements(config, db.dialect()).RowsOf(keys), multiPrefix,
             [&read](StateListRow&& row) { read.insert(row.orderId, std::move(row)); });
  rows.reserve(keys.size());
  for (int key : keys) {
    auto it = read.find(key);
    if (it != read.end()) rows.append(std::move(*it));
  }
  return rows;
}

void ForEachStateListRow(vls::Database& db, const StateListConfig& config, const StateListFilter& filter,
                         const QString& multiPrefix, const std::function<void(const StateListRow&)>& take) {
  StreamRows(db, config, StatementsFor(db, config, filter).List(filter), multiPrefix,
             [&take](StateListRow&& row) { take(row); });
}

StateListTotals ReadStateListTotals(vls::Database& db, const StateListConfig& config, const StateListFilter& filter) {
  const StateListStatements statements = StatementsFor(db, config, filter);
  const SqlStatement s = statements.Totals(filter, !BeginningIsBroad(db, config, statements, filter));
  StateListTotals t;
  const auto take = [&t](vls::RowReader& r) {
    if (!r.next()) return;
    t.count = r.intAt(0);
    t.area = r.doubleAt(1);
    t.perimeter = r.doubleAt(2);
    t.corners = r.int64At(3);
    t.sum = r.doubleAt(4);
    while (r.next()) {
    }
  };
  // A period's orders summed from the order date's index, read again at
  // every key typed into the number: the server's own process alone.
  if (TotalsMayFollow(config, filter)) {
    vls::ReadWithoutWorkers(db, s.sql, s.params, take);
  } else {
    vls::RowReader r = db.stream(s.sql, s.params);
    take(r);
  }
  return t;
}

}  // namespace vls::orders
