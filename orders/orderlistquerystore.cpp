#include "orders/orderlistquery.h"

#include "orders/ordernumbercounters.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/schema/searchindex.h"
#include "platform/settings.h"
#include "platform/sqlitefunctions.h"
#include "platform/sqldialect.h"

#include <cmath>
#include <functional>
#include <string_view>

// The order list's statements: its columns and tables, its condition and
// ordering, the list, client, deleted, search and member statements, and the
// reads of the search index and of the keys.

namespace vls::orders {

const QString OrderListColumns = QStringLiteral(
    "zakaz.id_group, Zakaz.id_zakaz, Zakaz.id_server, Zakaz.Nik,Zakaz.name, Zakaz.Numzak, "
    "Zakaz.ZakDate,Statuszak.statuszak, Zakaz.status,Zakaz.dvers,zakaz.Company,zakaz.nsatzak, "
    "zakaz.dateproiz,  zakaz.dateizg,zakaz.stateopl,zakaz.numschet,zakaz.id_man,zakaz.canupdate,"
    "zakaz.statezak,zakaz.lotxod,zakaz.lobrez,zakaz.id_garpun,zakaz.flotgr,zakaz.steps,"
    "zakaz.numzaks,zakaz.prim,zakaz.id_client,zakaz.parent,zakaz.id_fabrik,zakaz.id_group ");

const QString OrderListFrom =
    QStringLiteral("  FROM Zakaz INNER JOIN Statuszak ON Zakaz.NSatzak = Statuszak.id_statzak  ");

bool OrdersContext::networked() const { return settings.NetDealerMode == 1; }

bool OrdersContext::ownServerIds() const { return settings.SqlServerMode == 1 && settings.mssql_replication != 1; }

QString OrderListQuery::OrderListOrderBy() const {
  QStringList keys;
  for (const OrderSortKey& k : m_sort)
    keys << k.column + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  return QStringLiteral("order by ") + keys.join(QLatin1Char(','));
}

void OrderListQuery::OrderListFilterSQL(const OrdersContext& ctx) {
  const QString user = QStringLiteral("((id_man=%1))").arg(ctx.session.UserId);
  m_userScope = AllGroups ? QString() : QStringLiteral("and") + user;
  QString filter;
  if (ComponentsMode) {
    filter = AllGroups ? QStringLiteral("(zakaz.status=0)and(fmultfakt=1)")
                       : QStringLiteral("(zakaz.status=0)and%1and(fmultfakt=1)").arg(user);
  } else if (ReturnMode) {
    filter = AllGroups ? QStringLiteral("(zakaz.status=4)") : QStringLiteral("(zakaz.status=4)and%1").arg(user);
  } else {
    // The networked dealer also sees the orders queued for upload.
    const QString live =
        ctx.networked() ? QStringLiteral("(zakaz.status=0 or zakaz.status=7)") : QStringLiteral("(zakaz.status=0)");
    filter = AllGroups ? live + QStringLiteral("and(fmultfakt=0)")
                       : live + QStringLiteral("and%1and(fmultfakt=0)").arg(user);
  }
  if (ctx.settings.flDayR) {
    const qint64 bound = qint64(toDayNumber(ctx.today())) - ctx.settings.n_day - ctx.db.dialect().sqlDateShift();
    filter += QStringLiteral(" and (Zakaz.ZakDate >= (%1)) ").arg(bound);
  }
  m_filter = filter;
  m_server = ctx.db.dialect().isPostgres();
}

void OrderListQuery::ApplyFilterChoice(const OrderFilterChoice& choice) {
  QString steps;
  for (int i = 0; i < 5; ++i) {
    if (!choice.steps[size_t(i)]) continue;
    steps += (steps.isEmpty() ? QStringLiteral("(nsatzak=%1)") : QStringLiteral("or(nsatzak=%1)")).arg(i + 1);
  }
  QString states = QStringLiteral("(statezak=0)or(statezak is null)");
  if (choice.postponed) states += QStringLiteral("or(statezak=1)");
  if (choice.refused) states += QStringLiteral("or(statezak=2)");
  if (steps.isEmpty())
    m_filter += QStringLiteral("and(") + states + QStringLiteral(")");
  else
    m_filter += QStringLiteral("and((") + steps + QStringLiteral(")and(") + states + QStringLiteral("))");
}

namespace {

QString SelectPart(OrderListQuery::Select select) {
  return select == OrderListQuery::Select::Keys ? QStringLiteral("SELECT zakaz.id_zakaz ")
                                                : QStringLiteral("SELECT ") + OrderListColumns;
}

// The condition that a search adds after the list's own, with its pattern bound.
QString SearchCondition(const SqlDialect& d, SearchField field) {
  const QString p = QStringLiteral("?");
  auto like = [&](const QString& expr) { return QStringLiteral("and") + d.likeNoCase(expr, p); };
  // Dates are searched in the day.month.year form they are shown in.
  auto dateLike = [&](const QString& column) {
    return QStringLiteral("and(%1and not(%2 is null))")
        .arg(d.likeNoCase(d.dateToText(column, QStringLiteral("dd.mm.yyyy")), p), column);
  };
  switch (field) {
    case SearchField::Number: {
      // The local database matches the client's name before the number (as its
      // list shows it), the server database the order's label: the dealer's
      // nick and the number, or the number alone for an order without a nick
      // (the expression of the server's index).
      const QString text =
          d.isPostgres()
              ? OrderLabelSql(d, QStringLiteral("nik"), QStringLiteral("numzaks"))
              : d.concat({QStringLiteral("Zakaz.Name"), QStringLiteral("'-'"), QStringLiteral("Zakaz.Numzaks")});
      return QStringLiteral("and%1and(not(Zakaz.Numzaks is null))").arg(d.likeNoCase(text, p));
    }
    case SearchField::Note:
      return like(QStringLiteral("Zakaz.prim"));
    case SearchField::Version:
      return like(QStringLiteral("Zakaz.dvers"));
    case SearchField::Company:
      // Tested for existence, not joined: a client kept twice under one
      // identity (a deleted row beside the live one) must not list its orders twice.
      return QStringLiteral("and(zakaz.id_client in (select client.id_server from client where %1))")
          .arg(d.likeNoCase(QStringLiteral("client.company"), p));
    case SearchField::Street:
      return like(QStringLiteral("Zakaz.ulica"));
    case SearchField::Name:
      return like(QStringLiteral("Zakaz.name"));
    case SearchField::ProductionNo:
      return QStringLiteral("and(( not(Zakaz.proizvnum is null))and%1)")
          .arg(d.likeNoCase(d.cstr(QStringLiteral("Zakaz.proizvnum")), p));
    case SearchField::ShipDate:
      return dateLike(QStringLiteral("Zakaz.dateotgr"));
    case SearchField::PlanDate:
      return dateLike(QStringLiteral("Zakaz.dateplan"));
    case SearchField::OrderDate:
      return dateLike(QStringLiteral("Zakaz.zakdate"));
    case SearchField::Invoice:
      return like(QStringLiteral("Zakaz.numschet"));
    case SearchField::Phone:
      return like(QStringLiteral("Zakaz.tel"));
    case SearchField::MountAddress:
      return like(QStringLiteral("Zakaz.zakulica"));
  }
  return {};
}

// The date column a field searches in its "dd.mm.yyyy" text; none for the others.
QString DateColumn(SearchField field) {
  switch (field) {
    case SearchField::ShipDate:
      return QStringLiteral("Zakaz.dateotgr");
    case SearchField::PlanDate:
      return QStringLiteral("Zakaz.dateplan");
    case SearchField::OrderDate:
      return QStringLiteral("Zakaz.zakdate");
    default:
      return {};
  }
}

// The column of the SQLite search index that holds a field's text; none for
// the fields it does not hold (company, dates).
QLatin1StringView IndexColumn(SearchField field) {
  switch (field) {
    case SearchField::Number:
      return QLatin1StringView("number");
    case SearchField::Note:
      return QLatin1StringView("prim");
    case SearchField::Version:
      return QLatin1StringView("dvers");
    case SearchField::Street:
      return QLatin1StringView("ulica");
    case SearchField::Name:
      return QLatin1StringView("name");
    case SearchField::Invoice:
      return QLatin1StringView("numschet");
    case SearchField::Phone:
      return QLatin1StringView("tel");
    case SearchField::MountAddress:
      return QLatin1StringView("zakulica");
    case SearchField::ProductionNo:
      return QLatin1StringView("proizvnum");
    default:
      return {};
  }
}

// Rows of the list that sort before a row with value `v` in `column`: NULL is
// the smallest value on SQLite and the largest on PostgreSQL, as in ORDER BY.
QString Before(const SqlDialect& d, const OrderSortKey& k, const QVariant& v, QVariantList& params) {
  const bool nullsSmall = !d.isPostgres();
  const bool greater = k.descending;
  if (v.isNull()) return greater == nullsSmall ? k.column + QStringLiteral(" is not null") : QStringLiteral("0=1");
  params << v;
  const QString op = greater ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
  // NULLs come first when they are the small end of an ascending key or the
  // large end of a descending one.
  if (greater != nullsSmall) return QStringLiteral("(%1 is null or %1%2)").arg(k.column, op);
  return k.column + op;
}

QString Tie(const OrderSortKey& k, const QVariant& v, QVariantList& params) {
  if (v.isNull()) return k.column + QStringLiteral(" is null");
  params << v;
  return k.column + QStringLiteral(" = ?");
}

}  // namespace

QString OrderListQuery::ListFromWhere(Select select) const {
  // The server tests the keys' statuses against the few known ones, read
  // once, instead of joining the status table: what the join keeps (one row
  // per status, its key), at a fraction of its probe per order, which a list
  // of a million keys pays a million times. The rows read with their status
  // names join it.
  if (m_server && select == Select::Keys)
    return QStringLiteral("  FROM Zakaz where (zakaz.nsatzak = any(array(select id_statzak from statuszak)))and") +
           m_filter;
  return OrderListFrom + QStringLiteral(" where ") + m_filter;
}

SqlStatement OrderListQuery::ListStatement(Select select) const {
  return {SelectPart(select) + ListFromWhere(select) + QLatin1Char(' ') + OrderListOrderBy(), {}};
}

SqlStatement OrderListQuery::ClientStatement(int clientServerId, Select select) const {
  return {SelectPart(select) + ListFromWhere(select) + QStringLiteral(" and (zakaz.id_client=?) ") + OrderListOrderBy(),
          {clientServerId}};
}

SqlStatement OrderListQuery::DeletedStatement(Select select) const {
  return {SelectPart(select) + OrderListFrom + QStringLiteral(" WHERE (zakaz.status=1)") + m_userScope +
              QStringLiteral(" order by zakaz.zakdate DESC,zakaz.numzak DESC"),
          {}};
}

SqlStatement OrderListQuery::MemberStatement(int id_zakaz, const QString& rowColumns) const {
  QStringList columns;
  for (const OrderSortKey& k : m_sort) columns << k.column;
  if (!rowColumns.isEmpty()) columns << rowColumns;
  return {QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + OrderListFrom + QStringLiteral(" where ") +
              m_filter + QStringLiteral(" and zakaz.id_zakaz=?"),
          {id_zakaz}};
}

SqlStatement OrderListQuery::RowsBeforeStatement(const SqlDialect& dialect, const QVariantList& sortValues,
                                                 const QVector<int>& among) const {
  // The keys first (the primary key narrows the rows at once), then
  // before1 or (tie1 and (before2 or (tie2 and before3))), parameters in text order.
  QVariantList params;
  QStringList marks;
  for (int key : among) {
    marks << QStringLiteral("?");
    params << key;
  }
  if (marks.isEmpty()) marks << QStringLiteral("null");
  std::function<QString(int)> compose = [&](int i) -> QString {
    const QVariant v = sortValues.value(i);
    const QString before = Before(dialect, m_sort[i], v, params);
    if (i + 1 == m_sort.size()) return QLatin1Char('(') + before + QLatin1Char(')');
    const QString tie = Tie(m_sort[i], v, params);
    return QStringLiteral("(%1 or (%2 and %3))").arg(before, tie, compose(i + 1));
  };
  const QString cond = m_sort.isEmpty() ? QStringLiteral("0=1") : compose(0);
  return {QStringLiteral("SELECT count(*)") + OrderListFrom + QStringLiteral(" where zakaz.id_zakaz in (") +
              marks.join(QLatin1Char(',')) + QStringLiteral(") and (") + m_filter + QStringLiteral(") and ") + cond,
          params};
}

namespace {

// Whether the trigram index narrows a search of `text` in `field`: SQLite's
// index column of the field, and a text long enough for a trigram.
bool IndexNarrows(const SqlDialect& dialect, SearchField field, const QString& text) {
  return !dialect.isPostgres() && !IndexColumn(field).isEmpty() && text.toUcs4().size() >= schema::SearchIndexMinLength;
}

// Whether SQLite reads a company's orders from its clients (the orders by
// client), not by walking the list and asking each order's client.
bool CompanyFromClients(const SqlDialect& dialect, SearchField field, const QString& text) {
  return !dialect.isPostgres() && field == SearchField::Company && !text.isEmpty() && text != DeletedOrdersKeyword;
}

}  // namespace

bool CommonSearchText(Database& db, SearchField field, const QString& text, int matchMode, int headRows) {
  return LookUpSearchText(db, field, text, matchMode, headRows).common;
}

SearchTextLook LookUpSearchText(Database& db, SearchField field, const QString& text, int matchMode, int headRows) {
  const SqlDialect& dialect = db.dialect();
  const bool company = CompanyFromClients(dialect, field, text);
  // The trigram index finds the text anywhere: a text at the start or the
  // whole value may be rare among the orders it finds.
  const bool indexed = IndexNarrows(dialect, field, text) && matchMode != 1 && matchMode != 2;
  if ((!company && !indexed) || text == DeletedOrdersKeyword) return {};
  // The highest keys stand for the numbers of orders and clients (one seek each).
  const double orders = std::max(0.0, db.scalar(QStringLiteral("select max(id_zakaz) from zakaz")).toDouble());
  const double enough = std::ceil(std::sqrt(double(std::max(1, headRows)) * orders));
  if (company) {
    // The clients of the company stand for their share of the orders.
    const double clients = db.scalar(QStringLiteral("select max(id_client) from client")).toDouble();
    const double found = db.scalar(QStringLiteral("select count(*) from client where ") +
                                       dialect.likeNoCase(QStringLiteral("company"), QStringLiteral("?")),
                                   {SearchPattern(text, matchMode)})
                             .toDouble();
    return {clients > 0 && found * orders / clients > enough, std::nullopt};
  }
  QList<int> named;
  for (RowReader r = db.stream(
           QStringLiteral("select rowid from %1 where %1 match ? limit ?").arg(QString(schema::OrderSearchTable)),
           {schema::SearchIndexQuery(IndexColumn(field), text), qint64(enough) + 1});
       r.next();)
    named.append(r.intAt(0));
  if (named.size() > enough) return {true, std::nullopt};
  return {false, std::move(named)};
}

SqlStatement OrderListQuery::SearchStatement(const SqlDialect& dialect, SearchField field, const QString& text,
                                             int matchMode, Select select, bool commonText,
                                             const QList<int>* named) const {
  if (text.isEmpty()) return ListStatement(select);
  if (text == DeletedOrdersKeyword) return DeletedStatement(select);
  QString from = OrderListFrom;
  QString where = QStringLiteral(" WHERE ");
  QVariantList params;
  // A date's text has no index, its day number has: the days whose text
  // matches read the orders through the date's index. A date outside the
  // days tried is left to the text comparison, so nothing found changes.
  // Those orders come first and the list's own condition is tested on each:
  // left to choose, the local database walks the list's index over every
  // order instead, testing each date's text (half a second at a million).
  const QString date = DateColumn(field);
  if (!date.isEmpty())
    if (const auto days = DayRangesMatching(text, matchMode, QDate::currentDate())) {
      QStringList any;
      any << QStringLiteral("%1<?").arg(date) << QStringLiteral("%1>=?").arg(date);
      params << 0 << int(toDayNumber(QDate::currentDate().addYears(100)));
      for (const auto& [first, end] : *days) {
        any << QStringLiteral("(%1>=? and %1<?)").arg(date);
        params << first << end;
      }
      from = QStringLiteral(
                 "  FROM (select id_zakaz as day_hit from zakaz where %1) day_hits CROSS JOIN Zakaz "
                 "INNER JOIN Statuszak ON Zakaz.NSatzak = Statuszak.id_statzak ")
                 .arg(any.join(QStringLiteral(" or ")));
      where += QStringLiteral("zakaz.id_zakaz=day_hits.day_hit and ");
    }
  params << SearchPattern(text, matchMode);
  SqlStatement s{SelectPart(select) + from + where + m_filter + SearchCondition(dialect, field), params};
  // A company's orders are read through the orders by client from the clients
  // whose company matches, a few among tens of thousands; left to choose, the
  // local database walks the list's index over every order instead, asking
  // each order's client, until a screen is found (half a second at a million
  // orders for a company of a few hundred clients). Each client key once: a
  // client kept twice under one identity lists its orders once. A company of
  // many clients (`commonText`) has its first screen found by that walk.
  if (CompanyFromClients(dialect, field, text)) {
    if (commonText) {
      s.headSql = s.sql + QLatin1Char(' ') + OrderListOrderBy();
      s.headParams = s.params;
    }
    s.sql = SelectPart(select) +
            QStringLiteral(
                "  FROM (select distinct client.id_server as company_hit from client where %1) company_hits "
                "CROSS JOIN Zakaz INNER JOIN Statuszak ON Zakaz.NSatzak = Statuszak.id_statzak "
                " WHERE zakaz.id_client=company_hits.company_hit and ")
                .arg(dialect.likeNoCase(QStringLiteral("client.company"), QStringLiteral("?"))) +
            m_filter + QLatin1Char(' ') + OrderListOrderBy();
    return s;
  }
  // The index holds each text folded as LIKE folds it; every row the LIKE
  // matches holds the typed text, so the index never drops one of them.
  const QLatin1StringView column = IndexColumn(field);
  // A text too short for a trigram is compared on each order the list's walk
  // meets, which stops once the first screen's rows are found: the index's
  // rows compared first would all be read before the first row is shown
  // (two thirds of a second at a million orders, however many match).
  const bool trigrams = text.toUcs4().size() >= schema::SearchIndexMinLength;
  if (SearchIndex && IndexNarrows(dialect, field, text)) {
    // A text many orders hold: the first screen walks the list in its order
    // (its index) and compares each order; every order found would be read
    // and sorted before the first one is shown otherwise (two seconds and
    // hundreds of megabytes of pages at a hundred thousand matches). The
    // whole list still comes through the index.
    if (commonText) {
      s.headSql = s.sql + QLatin1Char(' ') + OrderListOrderBy();
      s.headParams = s.params;
    } else if (named) {
      // The orders the index named when asked whether they were many: the
      // first screen reads them by their keys.
      QStringList keys;
      keys.reserve(named->size());
      for (int key : *named) keys << QString::number(key);
      s.headSql =
          s.sql + QStringLiteral("and zakaz.id_zakaz in (select value from json_each(?)) ") + OrderListOrderBy();
      s.headParams = s.params;
      s.headParams << QLatin1Char('[') + keys.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    s.sql += QStringLiteral("and zakaz.id_zakaz in (select rowid from %1 where %1 match ?)")
                 .arg(QString(schema::OrderSearchTable));
    s.params << schema::SearchIndexQuery(column, text);
  }
  // A shorter text first asks whether any order's text holds its first one or
  // two characters (one seek, done once): when none does, the walk reads no order.
  if (SearchIndex && !column.isEmpty() && !trigrams) {
    s.sql += QLatin1Char(' ') + schema::ShortTextCondition(dialect, column);
    s.params << text;
  }
  s.sql += QLatin1Char(' ') + OrderListOrderBy();
  return s;
}

QVector<int> LoadOrderKeys(Database& db, const SqlStatement& keys) {
  QVector<int> out;
  if (!db.dialect().isPostgres()) {
    for (RowReader r = db.stream(keys.sql, keys.params); r.next();) out.append(r.intAt(0));
    return out;
  }
  // The server hands the keys over as one array, in the statement's order:
  // a million rows sent and taken one by one cost the client more than the
  // server's whole read.
  RowReader r = db.stream(QStringLiteral("select array(") + keys.sql + QLatin1Char(')'), keys.params);
  if (!r.next()) return out;
  const QString array = r.textAt(0);
  out.reserve(array.count(u',') + 1);
  int value = 0;
  bool digits = false, negative = false;
  for (const QChar c : array) {
    if (c.isDigit()) {
      value = value * 10 + c.digitValue();
      digits = true;
    } else if (c == u'-') {
      negative = true;
    } else {
      if (digits) out.append(negative ? -value : value);
      value = 0;
      digits = negative = false;
    }
  }
  return out;
}

}  // namespace vls::orders
