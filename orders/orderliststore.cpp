#include "orders/orderliststore.h"

#include "orders/orderlistquery.h"
#include "orders/orderlistrows.h"
#include "orders/ordernumbercounters.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/recentorderstore.h"
#include "orders/scanner/scanstore.h"
#include "orders/stateliststore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/indexorder.h"
#include "platform/records/movusers.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/searchindex.h"
#include "platform/settings.h"
#include "platform/sqldialect.h"
#include "platform/sqlitefunctions.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace movusers = vls::records::movusers;

namespace vls::orders {

RowSet OrderListStore::ClientOfServerId(int clientServerId) {
  return m_db.query(QStringLiteral("select * from client where id_server=? order by id_client"), {clientServerId});
}

int OrderListStore::OrderIdOfServerId(int serverId) {
  return variantToInt(m_db.scalar(QStringLiteral("select min(id_zakaz) from zakaz where id_server=?"), {serverId}));
}

RowSet OrderListStore::LiveClientGroups() {
  return m_db.query(QStringLiteral("select id_clgroup,name from clgroup where status=0 order by name"));
}

RowSet OrderListStore::NewOrderClients(const QVariantList& keys) {
  return m_db.query(QStringLiteral("select Id_Client,Id_Server,Cod,Nik,Company,Name,Ulica,Dom,Gorod,postInd,Strana,"
                                   "Email,Tel,TelMob,Faks,Prim,status,CanUpdate,id_clgroup,Face,saldo,id_group,codinn,"
                                   "bank,codks,codrs,codbik,codokpo,balance,idopl,idotgr,idprice,flprice") +
                        QStringLiteral(" from client where id_client in (") + SqlDialect::bindMarks(keys.size()) +
                        QLatin1Char(')'),
                    keys);
}

QString NewOrderClientKeysSql(const SqlDialect& dialect, const NewOrderClientSearch& search, QVariantList* params) {
  QString sql = QStringLiteral("select id_client from client where (status=0)and(typeclient<>1)");
  if (search.group != 0) {
    sql += QStringLiteral(" and id_clgroup=?");
    *params << search.group;
  }
  if (!search.text.isEmpty()) {
    const QString pattern = SearchPattern(search.text, search.searchMode);
    QStringList any{dialect.likeFolded(QStringLiteral("name"), QStringLiteral("?")),
                    dialect.likeFolded(QStringLiteral("nik"), QStringLiteral("?"))};
    *params << pattern << pattern;
    if (search.streetSearch) {
      any << dialect.likeFolded(QStringLiteral("ulica"), QStringLiteral("?"));
      *params << pattern;
    }
    sql += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
  }
  // Clients of one name stand in the order they were made, the same at every reading.
  return sql + QStringLiteral(" order by name, id_client");
}

vls::TogetherRead OrderListStore::MissingServerIdRead(const SqlDialect& dialect, bool& found) {
  const QString missing = QStringLiteral(" where id_server is null or id_server=0");
  return vls::TogetherRead{QStringLiteral("select 1 from client") + missing +
                               QStringLiteral(" union all select 1 from zakaz") + missing + dialect.limit(1),
                           [&found](vls::RowReader& rows) { found = rows.next(); }};
}

vls::TogetherRead OrderListStore::StaffRead(StaffProfile profile, QList<StaffMember>& into) {
  QString where;
  QString order = QStringLiteral("id_index");
  switch (profile) {
    case StaffProfile::Mounter:
      where = QStringLiteral("(is_client=3 and id_profile=9)and(status=0)");
      break;
    case StaffProfile::Measurer:
      where = QStringLiteral("(status=0)and(is_client=3)and(id_profile=10)");
      order = QStringLiteral("name");
      break;
    case StaffProfile::HarpoonMaker:
      where = QStringLiteral("(id_profile=6)and(status=0)");
      break;
    case StaffProfile::Cutter:
      where = QStringLiteral("(id_profile=7)and(status=0)");
      break;
    case StaffProfile::SeamWelder:
      where = QStringLiteral("(id_profile=13)and(status=0)");
      break;
  }
  return {QStringLiteral("SELECT name, id_man from movusers where %1 order by %2").arg(where, order),
          [&into](vls::RowReader& rows) {
            into.clear();
            while (rows.next()) into << StaffMember{rows.textAt(0), rows.intAt(1)};
          }};
}

QStringList OrderListStore::OrderCrew(int orderServerId, int crewKind) {
  QStringList names;
  RowSet rows = m_db.query(
      QStringLiteral("select movusers.name,zakaz_sostav.id_index from zakaz_sostav inner join movusers on "
                     "(movusers.id_man=zakaz_sostav.id_man) where (zakaz_sostav.status=0)and(zakaz_sostav.id_zakaz=?)"
                     "and(zakaz_sostav.btype=?) order by zakaz_sostav.id_index"),
      {orderServerId, crewKind});
  for (rows.first(); !rows.eof(); rows.next()) names << movusers::name.in(rows);
  return names;
}

}  // namespace vls::orders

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

// The largest order key stands for the number of orders: found in the key's
// index at once, where a count would read every order.
qint64 LargestOrderKey(vls::Database& db) {
  return db.scalar(QStringLiteral("select max(id_zakaz) from zakaz")).toLongLong();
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
  const double orders = double(std::max<qint64>(0, LargestOrderKey(db)));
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

// The order list's row statements and the reads of its keys and rows.

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

namespace {

// The client of a row as the client base's cache holds it. A client still
// waiting for its server number (a negative provisional one) is the client
// all the same.
const QString kCachedClient = QStringLiteral(
    "from client c where c.id_server=zakaz.id_client and c.status=0 and c.id_server<>0 "
    "and c.typeclient<>1");

// The client's name as the list shows it: its full name, else its nick, else
// its company (a client made with a nick alone is never a blank row).
const QString kListedClientName =
    QStringLiteral("coalesce(nullif(trim(c.name),''),nullif(trim(c.nik),''),trim(c.company))");

}  // namespace
QString OrderListRows::RowColumns() {
  return OrderListColumns + QStringLiteral(
                                ",(select min(%2) %1) as clientname,(select min(c.ulica) %1) as clientstreet,"
                                "(select count(*) %1) as clientfound")
                                .arg(kCachedClient, kListedClientName);
}

QString OrderListRows::RowsSql(int keyCount) {
  QStringList marks;
  for (int i = 0; i < keyCount; ++i) marks << QStringLiteral("?");
  return QStringLiteral("SELECT ") + RowColumns() + OrderListFrom + QStringLiteral(" where zakaz.id_zakaz in (") +
         marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

void OrderListRows::Open(const SqlStatement& keys) {
  Close();
  // The statement ends with its ordering, so a limit after it gives its first
  // rows in the same order on both databases.
  SqlStatement head = keys.headSql.isEmpty() ? keys : SqlStatement{keys.headSql, keys.headParams};
  head.sql += QStringLiteral(" limit ?");
  head.params << m_headSize;
  m_keys = LoadOrderKeys(m_db, head);
  m_statement = keys;
  m_complete = m_keys.size() < m_headSize;
  m_open = true;
}

OrderListRow OrderListRows::ReadRow(int id_zakaz) {
  const RowSet rows = m_db.query(RowsSql(1), {id_zakaz});
  if (rows.isEmpty()) {
    OrderListRow gone;
    gone.id_zakaz = id_zakaz;
    return gone;
  }
  return Calculate(rows);
}

void OrderListRows::LoadBlock(int block) {
  const int first = block * m_blockSize;
  const int n = qMin(m_blockSize, Count() - first);
  QVariantList params;
  params.reserve(n);
  for (int i = 0; i < n; ++i) params << m_keys[first + i];
  RowSet rows = m_db.query(RowsSql(n), params);

  QHash<int, int> byKey;
  for (rows.first(); !rows.eof(); rows.next()) byKey.insert(int(zakaz::id_zakaz.in(rows)), rows.currentRow());
  QVector<OrderListRow> out(n);
  for (int i = 0; i < n; ++i) {
    const int key = m_keys[first + i];
    const int at = byKey.value(key, -1);
    if (at < 0) {
      out[i].id_zakaz = key;
      continue;
    }
    rows.setCurrentRow(at);
    out[i] = Calculate(rows);
  }
  if (m_blockOrder.size() >= m_maxBlocks) m_blocks.remove(m_blockOrder.takeFirst());
  m_blocks.insert(block, out);
  m_blockOrder.append(block);
}

}  // namespace vls::orders

namespace vls::orders {

namespace zakaz = vls::records::zakaz;

namespace {

struct RecentOrderMember {
  RecentOrderList list;
  const char* columns;
  const char* numberColumn;  // not null when filtered; the second sort key then
};

constexpr char PickerColumns[] =
    "zakaz.id_zakaz, zakaz.id_server, zakaz.nik, zakaz.name, zakaz.numzaks, zakaz.zakdate, zakaz.status, "
    "zakaz.dvers, zakaz.company, zakaz.steps";
constexpr char DrawingColumns[] =
    "zakaz.id_zakaz, zakaz.id_server, zakaz.nik, zakaz.name, zakaz.numzaks, zakaz.zakdate, zakaz.status, "
    "zakaz.dvers, zakaz.company, zakaz.dkoord, zakaz.bform, zakaz.steps";
constexpr char CombinedColumns[] =
    "zakaz.numzaks, zakaz.id_zakaz, zakaz.id_server, zakaz.nik, zakaz.name, zakaz.numzak, zakaz.zakdate, "
    "zakaz.status, zakaz.dvers, zakaz.company, zakaz.dkoord, zakaz.bform, zakaz.steps";

constexpr RecentOrderMember RecentOrderMembers[] = {
    {RecentOrderList::OrderPicker, PickerColumns, "zakaz.numzaks"},
    {RecentOrderList::PolygonPicker, DrawingColumns, "zakaz.numzaks"},
    {RecentOrderList::FigurePicker, CombinedColumns, "zakaz.numzak"},
    {RecentOrderList::CombinedFirst, CombinedColumns, "zakaz.numzak"},
    {RecentOrderList::CombinedSecond, CombinedColumns, "zakaz.numzak"},
};

const RecentOrderMember& MemberOf(RecentOrderList list) {
  for (const RecentOrderMember& m : RecentOrderMembers)
    if (m.list == list) return m;
  return RecentOrderMembers[0];
}

}  // namespace

SqlStatement RecentOrderSearch(const SqlDialect& dialect, RecentOrderList list, const QString& text) {
  const RecentOrderMember& member = MemberOf(list);
  SqlStatement s;
  s.sql = QStringLiteral(
              "select %1 from zakaz inner join statuszak on zakaz.nsatzak = statuszak.id_statzak "
              "where (zakaz.status=0 and zakaz.fmultfakt=0)")
              .arg(QLatin1String(member.columns));
  QString secondKey = QStringLiteral("zakaz.numzak");
  if (!text.isEmpty()) {
    const QString number =
        OrderLabelSql(dialect, QStringLiteral("zakaz.nik"), dialect.cstr(QStringLiteral("zakaz.numzaks")));
    s.sql += QStringLiteral(" and %1 and not(%2 is null)")
                 .arg(dialect.likeNoCase(number, QStringLiteral("?")), QLatin1String(member.numberColumn));
    s.params << SqlDialect::likeContains(text);
    secondKey = QLatin1String(member.numberColumn);
  }
  s.sql += QStringLiteral(" order by zakaz.zakdate desc, %1 desc").arg(secondKey) + dialect.limit(100);
  return s;
}

SqlStatement CombinedOpeningList(const SqlDialect& dialect) {
  SqlStatement s;
  s.sql = QStringLiteral("select %1 from zakaz where zakaz.status=0 order by zakaz.zakdate desc, zakaz.numzak")
              .arg(QLatin1String(CombinedColumns)) +
          dialect.limit(1000);
  return s;
}

namespace {

QVector<RecentOrderRow> LoadRecentOrders(vls::Database& db, const SqlStatement& statement) {
  vls::RowSet rows = db.query(statement.sql, statement.params);
  const bool drawing = rows.hasField(zakaz::dkoord.name());
  QVector<RecentOrderRow> out;
  out.reserve(rows.recordCount());
  for (rows.first(); !rows.eof(); rows.next()) {
    RecentOrderRow r;
    r.id_zakaz = zakaz::id_zakaz.in(rows);
    r.id_server = variantToInt64(zakaz::id_server.value(rows));
    r.nik = zakaz::nik.in(rows);
    r.name = zakaz::name.in(rows);
    r.numzaks = zakaz::numzaks.in(rows);
    if (!zakaz::zakdate.isNull(rows)) r.zakdate = vls::fromDayNumber(zakaz::zakdate.in(rows));
    r.dvers = zakaz::dvers.in(rows);
    r.company = zakaz::company.in(rows);
    r.steps = zakaz::steps.in(rows);
    if (drawing) {
      r.dkoordNull = zakaz::dkoord.isNull(rows);
      r.dkoord = zakaz::dkoord.in(rows);
      r.bform = zakaz::bform.in(rows);
    }
    out.append(r);
  }
  return out;
}

}  // namespace

QVector<RecentOrderRow> ReadRecentOrders(vls::Database& db, RecentOrderList list, const QString& text) {
  return LoadRecentOrders(db, RecentOrderSearch(db.dialect(), list, text));
}

QVector<RecentOrderRow> ReadCombinedOpeningList(vls::Database& db) {
  return LoadRecentOrders(db, CombinedOpeningList(db.dialect()));
}

}  // namespace vls::orders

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

namespace vls::orders {

bool IsBadgeUser(Database& db, int idMan) {
  const RowSet rows = db.query(QStringLiteral("select id_man from movusers where id_man=?"), {idMan});
  return rows.recordCount() == 1;
}

}  // namespace vls::orders
