// The order list's condition, filter, ordering and search: the texts they make
// and the rows they select on both backends.

#include "orders/orderlistquery.h"
#include "orders/orderlistrows.h"
#include "orders/ordermarks.h"
#include "platform/daynumber.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/searchindex.h"
#include "tests/orders/ordertestutil.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>

using namespace vls::orders;
using orderstest::OrdersDbTest;

namespace {

struct FilterCase {
  bool components, returns, allGroups;
  int net;
  const char* filter;
};

}  // namespace

TEST(OrderListFilter, ModeUserAndNetworkPickTheCondition) {
  const FilterCase cases[] = {
      {true, false, true, 0, "(zakaz.status=0)and(fmultfakt=1)"},
      {true, true, true, 1, "(zakaz.status=0)and(fmultfakt=1)"},
      {true, false, false, 0, "(zakaz.status=0)and((id_man=12))and(fmultfakt=1)"},
      {false, true, true, 1, "(zakaz.status=4)"},
      {false, true, false, 0, "(zakaz.status=4)and((id_man=12))"},
      {false, false, true, 0, "(zakaz.status=0)and(fmultfakt=0)"},
      {false, false, true, 1, "(zakaz.status=0 or zakaz.status=7)and(fmultfakt=0)"},
      {false, false, false, 0, "(zakaz.status=0)and((id_man=12))and(fmultfakt=0)"},
      {false, false, false, 1, "(zakaz.status=0 or zakaz.status=7)and((id_man=12))and(fmultfakt=0)"},
  };
  vls::Database db(vls::test::uniqueConnectionName());
  vls::Settings settings;
  OrdersContext ctx(db, settings);
  ctx.session.UserId = 12;
  for (const FilterCase& c : cases) {
    settings.NetDealerMode = c.net;
    OrderListQuery q;
    q.ComponentsMode = c.components;
    q.ReturnMode = c.returns;
    q.AllGroups = c.allGroups;
    q.OrderListFilterSQL(ctx);
    EXPECT_EQ(q.OrderListFilter().toStdString(), c.filter);
  }
}

TEST(OrderListFilter, DayLimitCountsBackFromToday) {
  vls::Database db(vls::test::uniqueConnectionName());
  vls::Settings settings;
  settings.flDayR = true;
  settings.n_day = 7;
  OrdersContext ctx(db, settings);
  ctx.now = [] { return vls::fromDayNumber(45000.75); };
  OrderListQuery q;
  q.AllGroups = true;
  q.OrderListFilterSQL(ctx);
  EXPECT_EQ(q.OrderListFilter(), "(zakaz.status=0)and(fmultfakt=0) and (Zakaz.ZakDate >= (44993)) ");
}

TEST(OrderListFilter, FilterDialogAppendsStepsAndStates) {
  struct Case {
    OrderFilterChoice choice;
    const char* appended;
  };
  OrderFilterChoice none, twoAndFour, refused, all;
  twoAndFour.steps = {false, true, false, true, false};
  refused.refused = true;
  all.steps = {true, true, true, true, true};
  all.postponed = all.refused = true;
  const Case cases[] = {
      {none, "and((statezak=0)or(statezak is null))"},
      {twoAndFour, "and(((nsatzak=2)or(nsatzak=4))and((statezak=0)or(statezak is null)))"},
      {refused, "and((statezak=0)or(statezak is null)or(statezak=2))"},
      {all,
       "and(((nsatzak=1)or(nsatzak=2)or(nsatzak=3)or(nsatzak=4)or(nsatzak=5))and((statezak=0)or("
       "statezak is null)or(statezak=1)or(statezak=2)))"},
  };
  vls::Database db(vls::test::uniqueConnectionName());
  vls::Settings settings;
  OrdersContext ctx(db, settings);
  const std::string base = "(zakaz.status=0)and(fmultfakt=0)";
  for (const Case& c : cases) {
    OrderListQuery q;
    q.AllGroups = true;
    q.OrderListFilterSQL(ctx);
    q.ApplyFilterChoice(c.choice);
    EXPECT_EQ(q.OrderListFilter().toStdString(), base + c.appended);
  }
}

TEST(OrderListSort, EachColumnKeepsItsOwnDirection) {
  OrderListQuery q;
  EXPECT_EQ(q.OrderListOrderBy(), "order by zakaz.zakdate DESC,zakaz.parent ASC,zakaz.nsatzak DESC,zakaz.id_zakaz ASC");
  const std::pair<const char*, const char*> clicks[] = {
      {"ZakDate", "order by zakaz.zakdate DESC,zakaz.parent ASC,zakaz.nsatzak ASC,zakaz.id_zakaz ASC"},
      {"ZakDate", "order by zakaz.zakdate ASC,zakaz.parent ASC,zakaz.nsatzak ASC,zakaz.id_zakaz ASC"},
      {"Verszak", "order by zakaz.numzaks DESC,zakaz.dvers DESC,zakaz.id_zakaz ASC"},
      {"Nik", "order by zakaz.nik DESC,zakaz.id_zakaz ASC"},
      {"Verszak", "order by zakaz.numzaks ASC,zakaz.dvers ASC,zakaz.id_zakaz ASC"},
      {"ordersdata", "order by zakaz.prim DESC,zakaz.id_zakaz ASC"},
      {"Name", "order by zakaz.zakdate DESC,zakaz.parent ASC,zakaz.nsatzak ASC,zakaz.id_zakaz ASC"},
  };
  for (const auto& [field, orderBy] : clicks) {
    q.TitleClick(field);
    EXPECT_EQ(q.OrderListOrderBy().toStdString(), orderBy) << field;
    const int marked = int(std::count(q.SortColumnMarks.begin(), q.SortColumnMarks.end(), true));
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(q.SortColumnMarks[size_t(OrderListQuery::SortPosition(field))]);
  }
}

TEST(OrderListSearch, PatternsMatchTypedWildcardsLiterally) {
  EXPECT_EQ(SearchPattern("12", 0), "%12%");
  EXPECT_EQ(SearchPattern("12", 1), "12%");
  EXPECT_EQ(SearchPattern("12", 2), "12");
  EXPECT_EQ(SearchPattern("12", 9), "%12%");
  EXPECT_EQ(SearchPattern("50%_a!", 2), "50!%!_a!!");
}

class OrderListDbTest : public OrdersDbTest {
 protected:
  QSet<int> Keys(const SqlStatement& s) {
    const QVector<int> keys = LoadOrderKeys(db(), s);
    return QSet<int>(keys.begin(), keys.end());
  }
};

TEST_P(OrderListDbTest, ConditionSelectsTheModesRows) {
  const int mine = AddOrder({});
  const int queued = AddOrder({{"status", 7}});
  const int deleted = AddOrder({{"status", 1}});
  const int archived = AddOrder({{"status", 2}});
  const int returned = AddOrder({{"status", 4}, {"fmultfakt", 1}});
  const int components = AddOrder({{"fmultfakt", 1}});
  const int other = AddOrder({{"id_man", 5}});
  const int noStep = AddOrder({{"nsatzak", 9}});  // no caption row: never listed
  Q_UNUSED(deleted);
  Q_UNUSED(archived);
  Q_UNUSED(noStep);

  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({mine}));
  q.AllGroups = true;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({mine, other}));
  settings.NetDealerMode = 1;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({mine, other, queued}));
  q.ReturnMode = true;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({returned}));
  q.ReturnMode = false;
  q.ComponentsMode = true;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({components}));

  // The full statement reads the same rows with the status caption.
  const vls::RowSet rows = db().query(q.ListStatement().sql);
  ASSERT_EQ(rows.recordCount(), 1);
  EXPECT_EQ(rows.asInt("id_zakaz"), components);
  EXPECT_FALSE(rows.asString("statuszak").isEmpty());
}

TEST_P(OrderListDbTest, DayLimitAndFilterChoiceNarrowTheList) {
  clock = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
  const int today = AddOrder({});
  const int weekAgo = AddOrder({{"zakdate", QDateTime(QDate(2024, 3, 8), QTime(0, 0))}});
  AddOrder({{"zakdate", QDateTime(QDate(2024, 3, 7), QTime(23, 59))}});
  const int inProduction = AddOrder({{"nsatzak", 3}});
  const int postponed = AddOrder({{"nsatzak", 3}, {"statezak", 1}});
  settings.flDayR = true;
  settings.n_day = 7;
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({today, weekAgo, inProduction, postponed}));

  OrderFilterChoice third;
  third.steps[2] = true;
  q.ApplyFilterChoice(third);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({inProduction}));
  third.postponed = true;
  q.OrderListFilterSQL(*ctx);
  q.ApplyFilterChoice(third);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({inProduction, postponed}));
}

// Orders of state 0 or none are always listed; the two state boxes add
// the postponed and refused ones, at every step.
TEST_P(OrderListDbTest, FilterChoiceStatesAtEveryStep) {
  QSet<int> stateless, all;
  for (int step = 1; step <= 5; ++step) {
    const int none = AddOrder({{"nsatzak", step}});
    const int zero = AddOrder({{"nsatzak", step}, {"statezak", 0}});
    stateless << none << zero;
    all << none << zero << AddOrder({{"nsatzak", step}, {"statezak", 1}})
        << AddOrder({{"nsatzak", step}, {"statezak", 2}});
  }
  OrderFilterChoice every;
  every.steps.fill(true);
  every.postponed = every.refused = true;
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  q.ApplyFilterChoice(every);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), all);
  q.OrderListFilterSQL(*ctx);
  q.ApplyFilterChoice(OrderFilterChoice{});
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), stateless);
}

// The display records behind the grid: one per shown order, re-used when the
// list is read again, refreshed by the writes of the card.
TEST_P(OrderListDbTest, DisplayRecordsFollowTheShownOrders) {
  const int client = AddClient({{"name", "Клиент из базы"}, {"ulica", "Ленина"}});
  const int known = AddOrder({{"id_client", Int("select id_server from client where id_client=?", {client})},
                              {"name", "Имя в заказе"},
                              {"numzaks", "10"},
                              {"prim", "кухня"}});
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  OrderListRows rows(db());
  rows.SetAddressMode(true);
  EXPECT_EQ(rows.Records().IndexOf(known), -1);
  rows.Open(q.ListStatement(OrderListQuery::Select::Keys));
  rows.At(0);
  ASSERT_EQ(rows.Records().Count(), 1);
  EXPECT_EQ(rows.Records().IndexOf(known), 0);
  EXPECT_EQ(rows.Records().At(0).clientName, "Клиент из базы");
  EXPECT_EQ(rows.Records().At(0).clientStreet, "Ленина");

  // A client missing from the base: the order's own name; the street stays.
  const int missing = AddOrder({{"id_client", 9999}, {"name", "Без клиента"}, {"numzaks", "11"}});
  rows.Open(q.ListStatement(OrderListQuery::Select::Keys));
  for (int r = 0; r < rows.Count(); ++r) rows.At(r);
  EXPECT_EQ(rows.Records().Count(), 2);  // the first record is re-used
  const COrder& rec = rows.Records().At(rows.Records().IndexOf(missing));
  EXPECT_EQ(rec.clientName, "Без клиента");
  EXPECT_TRUE(rec.clientStreet.isEmpty());

  // An edit of the order and the record's field it refreshes.
  struct Edit {
    const char* column;
    QVariant value;
    std::function<QString(const COrder&)> field;
    const char* shown;
  };
  const Edit edits[] = {
      {"prim", "спальня", [](const COrder& r) { return r.note; }, "спальня"},
      {"numzaks", "12", [](const COrder& r) { return r.numberText; }, "12"},
      {"dvers", "2", [](const COrder& r) { return r.numberText; }, "12-2"},
      {"name", "Новое имя", [](const COrder& r) { return r.clientName; }, "Новое имя"},
      {"canupdate", 1, [](const COrder& r) { return QString::number(r.changed); }, "1"},
  };
  for (const Edit& e : edits) {
    db().exec(QStringLiteral("update zakaz set %1=? where id_zakaz=?").arg(e.column), {e.value, missing});
    rows.Refresh(missing);
    EXPECT_EQ(e.field(rows.Records().At(rows.Records().IndexOf(missing))), e.shown) << e.column;
  }
  EXPECT_EQ(rows.Records().Count(), 2);
}

// Keys put into the list in memory are found at the rows they moved to, as
// are the keys they pushed down, whether the row index was read before the
// inserts or after them, and past the point where the noted inserts give way
// to a fresh index.
TEST_P(OrderListDbTest, InsertedKeysAreFoundWhereTheyStand) {
  QVector<int> model;
  for (int i = 0; i < 6; ++i) model << AddOrder({{"numzaks", QString::number(i)}});
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  for (const bool indexFirst : {false, true}) {
    OrderListRows rows(db());
    rows.Open(q.ListStatement(OrderListQuery::Select::Keys));
    QVector<int> expected;
    for (int r = 0; r < rows.Count(); ++r) expected << rows.KeyAt(r);
    ASSERT_EQ(expected.size(), model.size());
    if (indexFirst) {
      ASSERT_EQ(rows.RowOf(expected[3]), 3);
    }
    int next = 100000;
    for (int i = 0; i < 300; ++i) {
      // Front, back and middle in turn.
      const int row = i % 3 == 0 ? 0 : i % 3 == 1 ? int(expected.size()) : int(expected.size()) / 2;
      rows.InsertKey(row, next);
      expected.insert(row, next++);
      if (i % 37 == 0 || i == 255 || i == 256 || i == 299) {
        for (int r = 0; r < expected.size(); ++r) {
          ASSERT_EQ(rows.KeyAt(r), expected[r]) << indexFirst << " insert " << i;
          ASSERT_EQ(rows.RowOf(expected[r]), r) << indexFirst << " insert " << i << " key " << expected[r];
        }
      }
    }
    EXPECT_EQ(rows.RowOf(99), -1);
  }
}

// A key put into a list whose rows are in memory moves the rows from its
// place on one down, across the edges of the blocks (four rows each here),
// whichever blocks around it were read: afterwards every row reads as a fresh
// reading of the list gives it, none lost, doubled or out of place.
TEST_P(OrderListDbTest, AnInsertedKeyKeepsEveryRowInItsPlace) {
  const QDateTime base(QDate(2024, 1, 1), QTime(12, 0));
  auto add = [&](int day) { return AddOrder({{"numzaks", QString::number(day)}, {"zakdate", base.addDays(day)}}); };
  for (int day = 0; day <= 110; day += 10) add(day);  // 12 orders, newest first
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  const SqlStatement keys = q.ListStatement(OrderListQuery::Select::Keys);
  struct Case {
    const char* where;
    int day;            // the new order's date
    int row;            // the row it takes
    QVector<int> read;  // the blocks read before
  };
  // Each case's order stays for the next ones.
  const Case cases[] = {
      {"the top; the last block full, the row pushed out of it unread", 115, 0, {0, 1, 2}},
      {"the last row of a block; the short last block grows", 95, 3, {0, 1, 2, 3}},
      {"the first row of a block, the block before it unread", 93, 4, {1, 2}},
      {"a block with an unread block after it", 105, 2, {0, 2}},
      {"the end of the list, its block unread", -5, 16, {0, 1, 2, 3}},
      {"the end of the list, its block read", -7, 17, {0, 1, 2, 3, 4}},
      {"an unread block, read blocks after it", 94, 5, {0, 2, 3}},
  };
  for (const Case& c : cases) {
    OrderListRows rows(db(), 4);
    rows.Open(keys);
    for (int block : c.read) rows.At(block * 4);
    const int id = add(c.day);
    OrderListRows fresh(db(), 4);
    fresh.Open(keys);
    ASSERT_EQ(fresh.RowOf(id), c.row) << c.where;
    rows.InsertKey(c.row, id);
    ASSERT_EQ(rows.Count(), fresh.Count()) << c.where;
    for (int r = 0; r < fresh.Count(); ++r) {
      EXPECT_EQ(rows.At(r).id_zakaz, fresh.At(r).id_zakaz) << c.where << ", row " << r;
      EXPECT_EQ(rows.At(r).Verszak, fresh.At(r).Verszak) << c.where << ", row " << r;
    }
    EXPECT_EQ(rows.At(c.row).numzaks, QString::number(c.day)) << c.where;
  }
}

TEST_P(OrderListDbTest, OrderingFollowsTheTitleClicks) {
  const int a = AddOrder({{"nik", "b"}, {"zakdate", QDateTime(QDate(2024, 1, 2), QTime(0, 0))}});
  const int b = AddOrder({{"nik", "a"}, {"zakdate", QDateTime(QDate(2024, 1, 3), QTime(0, 0))}});
  const int c = AddOrder({{"nik", "c"}, {"zakdate", QDateTime(QDate(2024, 1, 1), QTime(0, 0))}});
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(LoadOrderKeys(db(), q.ListStatement(OrderListQuery::Select::Keys)), QVector<int>({b, a, c}));
  q.TitleClick("Nik");
  EXPECT_EQ(LoadOrderKeys(db(), q.ListStatement(OrderListQuery::Select::Keys)), QVector<int>({c, a, b}));
  q.TitleClick("Nik");
  EXPECT_EQ(LoadOrderKeys(db(), q.ListStatement(OrderListQuery::Select::Keys)), QVector<int>({b, a, c}));
}

// The parts of a divided ceiling share its number and date; made in another
// order than their part numbers (a part drawn again later), a sort by the
// number lists them as their numbers run, and orders of one nick by their keys.
TEST_P(OrderListDbTest, PartsOfOneNumberSortByTheirPartNumber) {
  const QDateTime made(QDate(2024, 5, 6), QTime(14, 25, 31));
  auto part = [&](const char* version) {
    return AddOrder({{"nik", "Ник"}, {"numzak", 3}, {"numzaks", "3"}, {"dvers", version}, {"zakdate", made}});
  };
  const int third = part("3"), first = part("1"), ceiling = part(""), second = part("2");
  db().exec("update zakaz set dvers=null where id_zakaz=?", {ceiling});
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  auto listed = [&] { return LoadOrderKeys(db(), q.ListStatement(OrderListQuery::Select::Keys)); };
  q.TitleClick("Verszak");  // descending first
  const QVector<int> descending = listed();
  q.TitleClick("Verszak");
  const QVector<int> ascending = listed();
  // The ceiling's missing part number is the smallest value on SQLite, the
  // largest on PostgreSQL, as every sorted column of the list.
  if (isPostgres()) {
    EXPECT_EQ(ascending, QVector<int>({first, second, third, ceiling}));
    EXPECT_EQ(descending, QVector<int>({ceiling, third, second, first}));
  } else {
    EXPECT_EQ(ascending, QVector<int>({ceiling, first, second, third}));
    EXPECT_EQ(descending, QVector<int>({third, second, first, ceiling}));
  }
  q.TitleClick("Nik");
  EXPECT_EQ(listed(), QVector<int>({third, first, ceiling, second}));
}

// Each search field finds its order by Cyrillic text in another case, and only it.
TEST_P(OrderListDbTest, EverySearchFieldFindsItsOrder) {
  const int client = AddClient({{"company", "ООО Натяжные Потолки"}, {"name", "x"}});
  const int clientServer = Int("select id_server from client where id_client=?", {client});
  AddOrder({{"nik", "ДругойДилер"}, {"name", "Иванов"}, {"numzaks", "77"}, {"prim", "Кухня"}});
  struct Case {
    SearchField field;
    QMap<QString, QVariant> columns;
    QString typed;
  };
  const QDateTime date(QDate(2020, 3, 15), QTime(14, 0));
  const QString nameOrNick = isPostgres() ? "nik" : "name";
  const Case cases[] = {
      {SearchField::Number, {{nameOrNick, "Петров"}, {"numzaks", "125"}}, "пЕТРОВ-12"},
      {SearchField::Note, {{"prim", "Потолок в Гостиной"}}, "гостиной"},
      {SearchField::Version, {{"dvers", "Вариант-Б"}}, "вариант-б"},
      {SearchField::Company, {{"id_client", clientServer}}, "натяжные"},
      {SearchField::Street, {{"ulica", "Улица Ленина 5"}}, "ЛЕНИНА"},
      {SearchField::Name, {{"name", "Сидорова Анна"}}, "сидорова"},
      {SearchField::ProductionNo, {{"proizvnum", 4512}}, "451"},
      {SearchField::ShipDate, {{"dateotgr", date}}, "15.03.2020"},
      {SearchField::PlanDate, {{"dateplan", date}}, "15.03.2020"},
      {SearchField::OrderDate, {{"zakdate", date}}, "15.03.2020"},
      {SearchField::Invoice, {{"numschet", "СЧ-15"}}, "сч-15"},
      {SearchField::Phone, {{"tel", "+7 912 555"}}, "912"},
      {SearchField::MountAddress, {{"zakulica", "Проспект Мира"}}, "мира"},
  };
  settings.type_search = 0;
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  for (const Case& c : cases) {
    const int id = AddOrder(c.columns);
    const SqlStatement s = q.SearchStatement(dialect(), c.field, c.typed, 0, OrderListQuery::Select::Keys);
    EXPECT_EQ(Keys(s), QSet<int>({id})) << int(c.field) << " " << s.sql.toStdString();
    db().exec("update zakaz set status=1 where id_zakaz=?", {id});
  }
}

// A client kept twice under one identity (a deleted row beside the live one,
// both of the searched company) lists each of its orders once.
TEST_P(OrderListDbTest, CompanySearchListsAnOrderOnceWhenItsClientIsKeptTwice) {
  const int client = AddClient({{"company", "ООО Натяжные Потолки"}, {"name", "x"}});
  const int clientServer = Int("select id_server from client where id_client=?", {client});
  db().exec("insert into client(id_server,company,name,status) values(?,?,'x',1)",
            {clientServer, QStringLiteral("ООО Натяжные Потолки")});
  const int id = AddOrder({{"id_client", clientServer}});
  settings.type_search = 0;
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  const SqlStatement s =
      q.SearchStatement(dialect(), SearchField::Company, "натяжные", 0, OrderListQuery::Select::Keys);
  EXPECT_EQ(LoadOrderKeys(db(), s), QVector<int>({id})) << s.sql.toStdString();
}

// A date search reads the orders of the days whose text matches through the
// date's index; it finds what the text comparison finds, dates at a day's
// edges, before 1899-12-30 and centuries ahead (which no day range covers) included.
TEST_P(OrderListDbTest, ADateSearchFindsWhatTheDatesTextMatches) {
  const auto at = [](int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
  const QMap<QString, int> made = {
      {"afternoon", AddOrder({{"dateplan", at(2020, 3, 15, 14)}})},
      {"midnight", AddOrder({{"dateplan", at(2021, 3, 15)}})},
      {"late", AddOrder({{"dateplan", at(2020, 3, 14, 23, 59)}})},
      {"old", AddOrder({{"dateplan", at(1850, 3, 15)}})},
      {"ahead", AddOrder({{"dateplan", at(QDate::currentDate().year() + 200, 3, 15)}})},
      {"zero", AddOrder({{"dateplan", 0.0}})},
      {"none", AddOrder({{"dateplan", QVariant()}})},
      // A deleted order of a matching day stays outside the list's search.
      {"deleted", AddOrder({{"dateplan", at(2020, 3, 15, 10)}, {"status", 1}})},
  };
  const QString ahead = QString::number(QDate::currentDate().year() + 200);
  const struct {
    QString typed;
    int mode;
    QStringList found;
  } cases[] = {
      {"15.03.2020", 0, {"afternoon"}},
      {"15.03", 0, {"afternoon", "midnight", "old", "ahead"}},
      {"03.202", 0, {"afternoon", "midnight", "late"}},
      {"14.03.2020", 2, {"late"}},
      {"14.03", 2, {}},
      {"1", 1, {"afternoon", "midnight", "late", "old", "ahead"}},  // too many days: the text alone
      {"3", 0, {"afternoon", "midnight", "late", "old", "ahead", "zero"}},
      {"2020", 1, {}},
      {"1850", 0, {"old"}},
      {"30.12.1899", 2, {"zero"}},
      {ahead, 0, {"ahead"}},
      {"15,03", 0, {}},
  };
  OrderListQuery q;
  q.AllGroups = true;
  q.OrderListFilterSQL(*ctx);
  for (const auto& c : cases) {
    QSet<int> expected;
    for (const QString& name : c.found) expected << made[name];
    const SqlStatement s =
        q.SearchStatement(dialect(), SearchField::PlanDate, c.typed, c.mode, OrderListQuery::Select::Keys);
    EXPECT_EQ(Keys(s), expected) << c.typed.toStdString() << "/" << c.mode;
  }
  // The local database reads the day's orders through the date's index, not
  // every order of the list's index with its date's text.
  if (!isPostgres()) {
    const SqlStatement s =
        q.SearchStatement(dialect(), SearchField::PlanDate, "15.03.2020", 0, OrderListQuery::Select::Keys);
    QString plan;
    for (vls::RowSet r = db().query("explain query plan " + s.sql, s.params); !r.eof(); r.next())
      plan += r.value(r.fieldCount() - 1).toString() + "\n";
    EXPECT_TRUE(plan.contains("plan_zakaz_dateplan")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("list_zakaz")) << plan.toStdString();
  }
  // The ranges themselves: a day, a month, a day of every year; none for a digit.
  const QDate today(2026, 6, 1);
  const int day = int(vls::toDayNumber(QDate(2020, 3, 15)));
  EXPECT_EQ(DayRangesMatching("15.03.2020", 0, today), (QList<std::pair<int, int>>{{day, day + 1}}));
  EXPECT_EQ(DayRangesMatching("03.2020", 0, today), (QList<std::pair<int, int>>{{day - 14, day + 17}}));
  EXPECT_EQ(DayRangesMatching("15.03", 1, today)->size(), 2126 - 1900 + 1);
  EXPECT_EQ(DayRangesMatching("1", 0, today), std::nullopt);
  EXPECT_TRUE(DayRangesMatching("май", 0, today)->isEmpty());
}

// A typed part of the production number finds what the number's text holds,
// with the search index as without it, after the number was given or changed
// as well; both backends read it through an index of the number's text (the
// local file its search index, the server a trigram index) rather than every
// order's row.
TEST_P(OrderListDbTest, AProductionNumberSearchFindsTheNumbersText) {
  const int a = AddOrder({{"proizvnum", 4512}}), b = AddOrder({{"proizvnum", 14510}}),
            c = AddOrder({{"proizvnum", 99}});
  AddOrder({{"proizvnum", QVariant()}});
  // Numbered after it was written, and one renumbered away from "451".
  const int given = AddOrder({{"proizvnum", QVariant()}}), renumbered = AddOrder({{"proizvnum", 4519}});
  db().exec("update zakaz set proizvnum=? where id_zakaz=?", {74510, given});
  db().exec("update zakaz set proizvnum=? where id_zakaz=?", {4419, renumbered});
  const struct {
    const char* typed;
    int mode;
    QSet<int> found;
  } cases[] = {{"451", 0, {a, b, given}}, {"451", 1, {a}}, {"99", 2, {c}},           {"5", 0, {a, b, given}},
               {"4512", 2, {a}},          {"x", 0, {}},    {"419", 0, {renumbered}}, {"4419", 2, {renumbered}}};
  OrderListQuery indexed, plain;
  indexed.AllGroups = plain.AllGroups = true;
  indexed.OrderListFilterSQL(*ctx);
  plain.OrderListFilterSQL(*ctx);
  indexed.SearchIndex = vls::schema::HasSearchIndex(db());
  for (const auto& k : cases)
    for (const OrderListQuery* q : {&indexed, &plain})
      EXPECT_EQ(
          Keys(q->SearchStatement(dialect(), SearchField::ProductionNo, k.typed, k.mode, OrderListQuery::Select::Keys)),
          k.found)
          << k.typed << "/" << k.mode;
  if (!isPostgres()) {
    const QString sql =
        indexed.SearchStatement(dialect(), SearchField::ProductionNo, "451", 0, OrderListQuery::Select::Keys).sql;
    EXPECT_TRUE(sql.contains(QString(vls::schema::OrderSearchTable))) << sql.toStdString();
    return;
  }
  // The server explains no prepared statement: the condition with its value written in.
  QString plan;
  db().exec("set enable_seqscan = off");
  for (vls::RowSet r = db().query("explain select id_zakaz from zakaz where CAST(Zakaz.proizvnum AS TEXT) "
                                  "ILIKE '%451%' ESCAPE '!'");
       !r.eof(); r.next())
    plan += r.value(0).toString() + "\n";
  db().exec("set enable_seqscan = on");
  EXPECT_TRUE(plan.contains("trg_zakaz_proizvnum")) << plan.toStdString();
}

TEST_P(OrderListDbTest, SearchTextIsMatchedLiterally) {
  const int percent = AddOrder({{"prim", "Скидка 50% до пятницы"}});
  const int fifty = AddOrder({{"prim", "Скидка 50 рублей"}});
  const int under = AddOrder({{"prim", "a_b"}});
  const int axb = AddOrder({{"prim", "axb"}});
  const int quote = AddOrder({{"prim", "O'Neil"}});
  AddOrder({{"prim", "O Neil"}});
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  auto find = [&](const QString& text, int mode) {
    return Keys(q.SearchStatement(dialect(), SearchField::Note, text, mode, OrderListQuery::Select::Keys));
  };
  EXPECT_EQ(find("50%", 0), QSet<int>({percent}));
  EXPECT_EQ(find("50", 0), QSet<int>({percent, fifty}));
  EXPECT_EQ(find("a_b", 2), QSet<int>({under}));
  EXPECT_EQ(find("a", 1), QSet<int>({under, axb}));
  EXPECT_EQ(find("o'neil", 2), QSet<int>({quote}));
  EXPECT_EQ(find("'); delete from zakaz; --", 0), QSet<int>());
  EXPECT_GT(Int("select count(*) from zakaz"), 0);
}

TEST_P(OrderListDbTest, SearchStaysInsideTheListCondition) {
  const int mine = AddOrder({{"name", "Клиент"}});
  AddOrder({{"name", "Клиент"}, {"id_man", 99}});
  AddOrder({{"name", "Клиент"}, {"status", 1}});  // deleted orders are never searched
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  EXPECT_EQ(Keys(q.SearchStatement(dialect(), SearchField::Name, "клиент", 0, OrderListQuery::Select::Keys)),
            QSet<int>({mine}));
  // An empty text is the plain list.
  EXPECT_EQ(q.SearchStatement(dialect(), SearchField::Name, "", 0).sql, q.ListStatement().sql);
}

// The keyword lists the user's own deleted orders only (it once listed those of
// every user); a restored order leaves that view for the normal list.
TEST_P(OrderListDbTest, KeywordListsTheUsersDeletedOrdersAndRestoreBringsThemBack) {
  settings.NetDealerMode = 1;
  const int live = AddOrder({});
  const int older = AddOrder({{"status", 1}, {"zakdate", 44000}});
  const int newer = AddOrder({{"status", 1}, {"zakdate", 45000}});
  const int othersDeleted = AddOrder({{"status", 1}, {"id_man", 99}});
  const int returnDeleted = AddOrder({{"status", 1}, {"fmultfakt", 1}});
  const int archived = AddOrder({{"status", 2}});
  Q_UNUSED(archived);
  OrderListQuery q;
  q.OrderListFilterSQL(*ctx);
  auto deletedView = [&](SearchField field) {
    return LoadOrderKeys(
        db(), q.SearchStatement(dialect(), field, QString(DeletedOrdersKeyword), 0, OrderListQuery::Select::Keys));
  };
  for (int field = 0; field < SearchFieldCount; ++field) {
    const QVector<int> keys = deletedView(SearchField(field));
    EXPECT_EQ(QSet<int>(keys.begin(), keys.end()), QSet<int>({older, newer, returnDeleted})) << field;
  }
  const QVector<int> keys = deletedView(SearchField::Number);
  EXPECT_LT(keys.indexOf(newer), keys.indexOf(older)) << "newest first";
  // The rows of the view are full list rows.
  EXPECT_EQ(q.SearchStatement(dialect(), SearchField::Name, QString(DeletedOrdersKeyword), 0).sql,
            q.DeletedStatement().sql);
  // The keyword only as the whole text, case and all.
  for (const char* near : {"QELVIN482", "qelvin48", " qelvin482"})
    EXPECT_FALSE(
        Keys(q.SearchStatement(dialect(), SearchField::Number, near, 0, OrderListQuery::Select::Keys)).contains(newer))
        << near;
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({live}));

  RestoreOrder(db(), newer);
  EXPECT_EQ(Keys(q.ListStatement(OrderListQuery::Select::Keys)), QSet<int>({live, newer}));
  EXPECT_FALSE(Keys(q.DeletedStatement(OrderListQuery::Select::Keys)).contains(newer));
  EXPECT_EQ(Int(QStringLiteral("select nsatzak from zakaz where id_zakaz=%1").arg(newer)), 1);

  // "Заказы всех групп" widens the view as it widens the list.
  q.AllGroups = true;
  q.OrderListFilterSQL(*ctx);
  EXPECT_TRUE(Keys(q.DeletedStatement(OrderListQuery::Select::Keys)).contains(othersDeleted));
}

// The trigram index only narrows the rows: every search finds exactly what the
// scan finds, in every match mode, for texts that fold in unusual ways, with
// the characters LIKE and the index syntax give meaning to, and after every
// kind of write to the orders.
TEST_P(OrderListDbTest, SearchIndexFindsWhatTheScanFinds) {
  ASSERT_TRUE(vls::schema::HasSearchIndex(db()));
  const QStringList texts = {"Иванов Пётр",
                             "ИВАНОВА",
                             "иванович",
                             "Ёлкин-Палкин",
                             "O'Neil & Co",
                             "o'neil",
                             "Скидка 50% до пятницы",
                             "50 рублей",
                             "a_b",
                             "axb",
                             "Quote \"ab\" x",
                             "ab\"c",
                             "Straße",
                             "STRASSE",
                             "Σίσυφος",
                             "ΣΊΣΥΦΟΣ",
                             "MiXeD ЛаТиНиЦа",
                             "12-345",
                             "  ",
                             "x"};
  const QString who = isPostgres() ? "nik" : "name";
  QVector<int> ids;
  for (int i = 0; i < texts.size(); ++i) {
    const QString t = texts[i];
    ids << AddOrder({{who, t},
                     {"name", t},
                     {"numzaks", QString::number(100 + i)},
                     {"prim", t},
                     {"dvers", t},
                     {"ulica", t},
                     {"numschet", t},
                     {"tel", t},
                     {"zakulica", t}});
  }
  AddOrder({{"name", QVariant()}, {"prim", QVariant()}});  // a row without texts
  // Every write path: an update of a searched column, of another column, a
  // deletion of the row, and a row brought back under a new key.
  db().exec("update zakaz set name=?, prim=? where id_zakaz=?", {"Сидоров Ян", "Кухня", ids[2]});
  db().exec("update zakaz set nsatzak=2 where id_zakaz=?", {ids[3]});
  db().exec("delete from zakaz where id_zakaz=?", {ids[4]});
  db().exec("update zakaz set id_zakaz=? where id_zakaz=?", {ids.last() + 100, ids[5]});
  // SQLite keeps any length: a piece far into a long text is still found.
  if (!isPostgres()) db().exec("update zakaz set prim=? where id_zakaz=?", {QString(5000, 'z') + "Йц", ids[6]});

  const QStringList typed = {
      "иванов", "ИВАН", "ёлк", "пЁтр", "o'neil", "'ne", "50%", "% д", "a_b", "_b", "\"ab\"", "b\"c", "straße",
      "strasse", "ss", "σίσυφος", "ΣΊΣ", "ύφος", "латин", "2-34", "-10", "сидоров", "ухн", "ab", "x", "  ", "палкин-",
      // Shorter than a trigram: matching, in either case, and matching nothing.
      "ИВ", "пё", "Ё", "ё", "Σ", "ς", "ß", "цА", "Ян", "%", "_", "'n", "-3", "5", "щъ", "Ж", "q7", "йц", "z"};
  const SearchField fields[] = {SearchField::Number,  SearchField::Name,        SearchField::Note,
                                SearchField::Version, SearchField::Street,      SearchField::Invoice,
                                SearchField::Phone,   SearchField::MountAddress};
  OrderListQuery withIndex, scan;
  withIndex.AllGroups = scan.AllGroups = true;
  withIndex.OrderListFilterSQL(*ctx);
  scan.OrderListFilterSQL(*ctx);
  withIndex.SearchIndex = true;
  // PostgreSQL picks its index by itself: the scan's results are taken with
  // index scans switched off, the index's with sequential scans switched off.
  if (isPostgres()) db().exec("set enable_bitmapscan = off");
  QMap<QString, QSet<int>> expected;
  auto each = [&](const std::function<void(SearchField, const QString&, int, const QString&)>& check) {
    for (SearchField field : fields)
      for (const QString& t : typed)
        for (int mode = 0; mode < 3; ++mode)
          check(field, t, mode, QString("%1/%2/%3").arg(int(field)).arg(t).arg(mode));
  };
  each([&](SearchField field, const QString& t, int mode, const QString& key) {
    expected[key] = Keys(scan.SearchStatement(dialect(), field, t, mode, OrderListQuery::Select::Keys));
  });
  EXPECT_EQ(expected["5/иванов/0"].size(), 2);  // the fixture does reach the rows
  EXPECT_EQ(expected["1/ухн/0"], QSet<int>({ids[2]}));
  if (isPostgres()) {
    db().exec("set enable_bitmapscan = on");
    db().exec("set enable_seqscan = off");
    QString plan;
    const vls::RowSet rows = db().query("explain select id_zakaz from zakaz where name ilike '%иванов%'");
    for (vls::RowSet r = rows; !r.eof(); r.next()) plan += r.value(0).toString();
    EXPECT_TRUE(plan.contains("trg_zakaz_name")) << plan.toStdString();
  }
  each([&](SearchField field, const QString& t, int mode, const QString& key) {
    const SqlStatement s = withIndex.SearchStatement(dialect(), field, t, mode, OrderListQuery::Select::Keys);
    EXPECT_EQ(s.sql.contains(" match ?"), !isPostgres() && t.size() >= 3) << key.toStdString();
    // A shorter text is compared on the orders the list's walk meets.
    EXPECT_EQ(s.sql.contains(QString(vls::schema::OrderSearchTable)), !isPostgres() && t.size() >= 3)
        << key.toStdString();
    EXPECT_EQ(s.sql.contains(QString(vls::schema::OrderShortTextTable)), t.size() < 3) << key.toStdString();
    EXPECT_EQ(Keys(s), expected[key]) << key.toStdString();
  });
  if (isPostgres()) db().exec("set enable_seqscan = on");
}

// A database made before the short-text table gets it at the next start,
// filled from the orders it has, and short searches find what they found.
TEST_P(OrderListDbTest, AnUpgradeMakesTheShortTextTableFromTheOrders) {
  const int ivan = AddOrder({{"name", "Иванов"}, {"tel", "8-912"}, {"prim", "Кухня"}});
  const int petr = AddOrder({{"name", "ПЁТР"}, {"tel", "555"}, {"proizvnum", 47}});
  AddOrder({{"name", QVariant()}, {"tel", QVariant()}});
  const QString table = vls::schema::OrderShortTextTable;
  for (const char* trigger : {"zakaz_short_insert", "zakaz_short_update"})
    db().exec(isPostgres() ? QString("drop trigger %1 on zakaz").arg(trigger)
                           : QString("drop trigger %1").arg(trigger));
  db().exec("drop table " + table);
  vls::schema::CreateMissing(db());
  ASSERT_TRUE(db().scalar("select 1 from " + table + " where col='name' and piece=?", {"ив"}).isValid());
  const int later = AddOrder({{"name", "Ян"}});  // its triggers are back as well
  const struct {
    SearchField field;
    const char* typed;
    QSet<int> found;
  } cases[] = {{SearchField::Name, "ИВ", {ivan}},        {SearchField::Name, "ё", {petr}},
               {SearchField::Name, "яН", {later}},       {SearchField::Name, "щ", {}},
               {SearchField::Phone, "-9", {ivan}},       {SearchField::Phone, "55", {petr}},
               {SearchField::Phone, "q7", {}},           {SearchField::Note, "ух", {ivan}},
               {SearchField::ProductionNo, "7", {petr}}, {SearchField::ProductionNo, "74", {}}};
  OrderListQuery q;
  q.AllGroups = true;
  q.OrderListFilterSQL(*ctx);
  q.SearchIndex = vls::schema::HasSearchIndex(db());
  ASSERT_TRUE(q.SearchIndex);
  for (const auto& c : cases) {
    const SqlStatement s = q.SearchStatement(dialect(), c.field, c.typed, 0, OrderListQuery::Select::Keys);
    EXPECT_TRUE(s.sql.contains(table)) << c.typed;
    EXPECT_EQ(Keys(s), c.found) << c.typed;
  }
}

// On the server an office without a dealer nick searches its orders by
// number: the order's label is the number alone, and the server's index holds
// that label, so the search finds the order and may use the index.
TEST_P(OrderListDbTest, ServerSearchByNumberFindsOrdersWithoutANick) {
  if (!isPostgres()) GTEST_SKIP() << "the server's search by number";
  const int plain = AddOrder({{"nik", QVariant()}, {"numzaks", "57"}});
  const int blank = AddOrder({{"nik", " "}, {"numzaks", "157"}});
  const int dealer = AddOrder({{"nik", "Dlr"}, {"numzaks", "58"}});
  OrderListQuery q;
  q.AllGroups = true;
  q.OrderListFilterSQL(*ctx);
  auto found = [&](const char* text, int mode) {
    return Keys(q.SearchStatement(dialect(), SearchField::Number, text, mode, OrderListQuery::Select::Keys));
  };
  EXPECT_EQ(found("57", 0), QSet<int>({plain, blank}));
  EXPECT_EQ(found("57", 1), QSet<int>({plain}));  // begins with: the number itself
  EXPECT_EQ(found("dlr-58", 2), QSet<int>({dealer}));
  EXPECT_TRUE(found("-57", 0).isEmpty());  // no stray dash before the number
  ASSERT_TRUE(vls::schema::HasSearchIndex(db()));
  // The search's own condition can use the label's index.
  const SqlStatement s = q.SearchStatement(dialect(), SearchField::Number, "157", 0, OrderListQuery::Select::Keys);
  const qsizetype at = s.sql.indexOf("(case when");
  ASSERT_GE(at, 0) << s.sql.toStdString();
  const QString condition = s.sql.mid(at, s.sql.indexOf("?", at) + 1 - at).replace("?", "'%157%'");
  // Nick and number are in the order date's index too, which a table this
  // small would rather read whole than search.
  for (const char* scan : {"seqscan", "indexscan", "indexonlyscan"})
    db().exec(QStringLiteral("set enable_%1 = off").arg(scan));
  QString plan;
  vls::RowSet rows = db().query("explain select id_zakaz from zakaz where " + condition);
  for (rows.first(); !rows.eof(); rows.next()) plan += rows.value(0).toString();
  EXPECT_TRUE(plan.contains("trg_zakaz_number_label")) << plan.toStdString();
  for (const char* scan : {"seqscan", "indexscan", "indexonlyscan"})
    db().exec(QStringLiteral("set enable_%1 = on").arg(scan));
}

// A word that one order in ten holds (in its note, its address), a rarer
// mounting address and a company of a few clients: each search reads its
// first screen without sorting every order it finds first, the company search
// starts from the clients whose company matches, a rare text's first screen
// reads the orders the index named when asked how many they are, and each
// lists the same rows in the same order as the plain comparison of every order.
TEST_P(OrderListDbTest, SearchesOfCommonWordsAndCompaniesReadTheFirstScreenFirst) {
  constexpr int kOrders = 5000, kClients = 250, kHead = 40;
  // A database made before the orders by client were indexed gets the index
  // at its next start.
  db().exec("drop index live_client_zakaz");
  vls::schema::CreateMissing(db());
  const QString numbers = isPostgres() ? "select n from generate_series(1,%1) n"
                                       : "with recursive g(n) as (select 1 union all select n+1 from g where n<%1) "
                                         "select n from g";
  db().exec(QString("insert into client(id_server,name,company,status,typeclient) select n, 'Клиент ' || n, "
                    "case when n % 10 = 0 then 'Уют-' || (n / 10 % 40) else 'ООО Компания ' || (n % 70) end, 0, 0 "
                    "from (%1) s")
                .arg(numbers.arg(kClients)));
  db().exec(QString("insert into zakaz(id_client,name,numzaks,ulica,zakulica,prim,zakdate,nsatzak,status,fmultfakt,"
                    "id_man,parent) select 1 + n % %2, 'Клиент', cast(n as text), "
                    "case when n % 10 = 5 then 'ул. Гагарина, д. ' || (n % 150) else 'улица Ленина ' || n end, "
                    "case when n % 10 = 7 then 'Пушкина, д. ' || (n / 10 % 40) else 'проспект Мира, д. ' || (n % 30) "
                    "end, case when n % 10 = 3 then 'Спальня, потолок ' || (n % 97) else 'Потолок в комнате ' || "
                    "(n % 97) end, 44000 + n / 7, 1 + n % 5, 0, 0, 12, 0 from (%1) s")
                .arg(numbers.arg(kOrders))
                .arg(kClients));
  db().exec("analyze");
  OrderListQuery indexed, plain;
  indexed.AllGroups = plain.AllGroups = true;
  indexed.OrderListFilterSQL(*ctx);
  plain.OrderListFilterSQL(*ctx);
  indexed.SearchIndex = vls::schema::HasSearchIndex(db());
  ASSERT_TRUE(indexed.SearchIndex);
  const struct {
    SearchField field;
    const char* text;
    int found;         // orders the search finds
    bool common;       // many orders: the first screen walks the list
    const char* uses;  // an index the first screen's statement reads
  } cases[] = {
      {SearchField::Note, "Спальня", 500, true, nullptr},
      {SearchField::Street, "гагарина", 500, true, nullptr},
      {SearchField::Company, "компания", 4500, true, nullptr},
      {SearchField::MountAddress, "Пушкина, д. 12", 13, false, nullptr},
      {SearchField::Note, "комнате 42", 47, false, nullptr},
      {SearchField::Company, "Уют-5", 20, false, "live_client_zakaz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SearchTextLook look = LookUpSearchText(db(), c.field, c.text, 0, kHead);
    const bool common = look.common;
    EXPECT_EQ(common, c.common && !isPostgres());
    EXPECT_EQ(CommonSearchText(db(), c.field, c.text, 0, kHead), common);
    const SqlStatement s = indexed.SearchStatement(dialect(), c.field, c.text, 0, OrderListQuery::Select::Keys, common,
                                                   look.named ? &*look.named : nullptr);
    // A rare text's orders, named by the index when it was asked, are read
    // by their keys for the first screen, which asks the index no more.
    if (look.named) {
      EXPECT_FALSE(s.headSql.contains(QString(vls::schema::OrderSearchTable))) << s.headSql.toStdString();
      EXPECT_GE(look.named->size(), c.found);
    }
    // The first screen's statement as the list sends it, and how the database reads it.
    QString head = (s.headSql.isEmpty() ? s.sql : s.headSql) + " limit ?";
    QVariantList params = s.headSql.isEmpty() ? s.params : s.headParams;
    params << kHead;
    QString plan;
    if (isPostgres()) {
      // The server explains no prepared statement: the values written in.
      for (const QVariant& v : params) {
        const qsizetype at = head.indexOf('?');
        ASSERT_GE(at, 0);
        const QString literal = v.typeId() == QMetaType::QString ? "'" + v.toString().replace("'", "''") + "'"
                                                                 : QString::number(v.toLongLong());
        head.replace(at, 1, literal);
      }
      for (vls::RowSet r = db().query("explain " + head); !r.eof(); r.next()) plan += r.value(0).toString() + "\n";
      // An incremental sort of orders of one date is no sort of every order found.
      if (c.common) {
        EXPECT_FALSE(QRegularExpression("(^|\n)(\\s*->)?\\s*Sort\\s+\\(cost").match(plan).hasMatch())
            << plan.toStdString();
      }
    } else {
      for (vls::RowSet r = db().query("explain query plan " + head, params); !r.eof(); r.next())
        plan += r.value(r.fieldCount() - 1).toString() + "\n";
      if (c.common) {
        EXPECT_FALSE(plan.contains("USE TEMP B-TREE FOR ORDER BY")) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QString(vls::schema::OrderSearchTable))) << plan.toStdString();
      }
    }
    if (c.uses) {
      EXPECT_TRUE(plan.contains(c.uses)) << plan.toStdString();
    }
    // The same rows in the same order: the head, then the whole list.
    const QVector<int> expected =
        LoadOrderKeys(db(), plain.SearchStatement(dialect(), c.field, c.text, 0, OrderListQuery::Select::Keys));
    ASSERT_EQ(expected.size(), c.found);
    OrderListRows rows(db(), 16, 8, kHead);
    rows.Open(s);
    QVector<int> keys;
    for (int i = 0; i < rows.Count(); ++i) keys << rows.KeyAt(i);
    EXPECT_EQ(keys, expected.mid(0, kHead));
    rows.ReadRemainingKeys();
    keys.clear();
    for (int i = 0; i < rows.Count(); ++i) keys << rows.KeyAt(i);
    EXPECT_EQ(keys, expected);
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OrderListDbTest);
