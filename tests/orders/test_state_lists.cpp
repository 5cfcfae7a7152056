// The order-state lists of "Аналитика" on both backends: the typed filters,
// the status boxes and the period, the sort, the defect list's area, and the
// spreadsheet exports read back by our reader and by openpyxl.

#include "documents/spreadsheet/documentservices.h"
#include "platform/daytext.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "orders/statelistexport.h"
#include "orders/stateliststore.h"
#include "platform/transaction.h"
#include "platform/daynumber.h"
#include "platform/schema/schemabuilder.h"
#include "platform/schema/searchindex.h"
#include "tests/orders/ordertestutil.h"
#include "texts/textids.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace vls::orders;
using orderstest::OrdersDbTest;

namespace {

double Day(int y, int m, int d) { return vls::toDayNumber(QDate(y, m, d)); }

}  // namespace

class StateListTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    db().exec("insert into movusers(id_man,name,status) values(12,'Менеджер',0)");
    db().exec("insert into movusers(id_man,name,status) values(13,'Иванов',0)");
    db().exec("insert into faktura(id_server,name,sfakt) values(11,'Глянец',320)");
    db().exec("insert into mcolor(id_server,name) values(21,'Белый')");
    // prim names each order.
    Add("A", {{"nik", "Мос"},
              {"numzak", 101},
              {"numzaks", "101"},
              {"gorod", "Москва"},
              {"nsatzak", 1},
              {"zakdate", Day(2024, 3, 15) + 0.4},
              {"datedost", Day(2024, 3, 20)},
              {"dateotgr", Day(2024, 3, 25)},
              {"sopl", 10.25},
              {"pform", 12.0},
              {"dang", 4},
              {"allprice", 100.5},
              {"idmanobr", 12},
              {"id_man", 13},
              {"formopl", "наличные"},
              {"id_faktura", 11},
              {"id_color", 21},
              {"ndogovor", "D-1"},
              {"datedogovor", Day(2024, 3, 10)},
              {"proizvnum", 7001}});
    Add("B", {{"nik", "Spb"},
              {"numzak", 7},
              {"numzaks", "7"},
              {"gorod", "O'Keefe"},
              {"nsatzak", 2},
              {"zakdate", Day(2024, 3, 1)},
              {"dateobr", Day(2024, 3, 15) + 0.9},
              {"sopl", 2.25},
              {"allprice", 0.0},
              {"idmanobr", 13},
              {"ndogovor", "E-5"},
              {"datedogovor", Day(2024, 3, 15)}});
    Add("C", {{"nik", "Kaz"},
              {"numzak", 8},
              {"numzaks", "8"},
              {"gorod", "50% off"},
              {"nsatzak", 3},
              {"zakdate", Day(2024, 2, 1)},
              {"fmultfakt", 1},
              {"dvers", "2"},
              {"ndogovor", "A-3"}});
    Add("D", {{"nik", "Ufa"},
              {"numzak", 9},
              {"numzaks", "9"},
              {"gorod", "5000 town"},
              {"nsatzak", 3},
              {"zakdate", 0.0},
              {"ndogovor", "B-4"}});
    Add("deleted", {{"nik", "Мос"}, {"gorod", "Москва"}, {"status", 1}, {"zakdate", Day(2024, 3, 15)}});
  }

  int Add(const QString& name, QMap<QString, QVariant> columns) {
    columns["prim"] = name;
    const int id = AddOrder(columns);
    ids[name] = id;
    return id;
  }

  // The orders a list shows, by name, in order.
  QStringList Names(const StateListFilter& f) {
    const StateListConfig& config = StateListConfigOf(f.kind);
    int prim = -1;
    for (int i = 0; i < config.columns.size(); ++i)
      if (config.columns[i].field == "prim") prim = i;
    QStringList out;
    for (const StateListRow& r : ReadStateList(db(), config, f, "К-")) {
      if (prim >= 0)
        out << r.values[prim].toString();
      else
        out << ids.key(r.orderId);
    }
    return out;
  }
  // The totals the window shows, which the database sums: they must be
  // those of the listed rows.
  StateListTotals Totals(const StateListFilter& f) {
    const StateListConfig& config = StateListConfigOf(f.kind);
    const StateListTotals listed = TotalsOf(config, ReadStateList(db(), config, f, "К-"));
    const StateListTotals summed = ReadStateListTotals(db(), config, f);
    EXPECT_EQ(summed.count, listed.count);
    EXPECT_EQ(TotalText(summed.area), TotalText(listed.area));
    EXPECT_EQ(TotalText(summed.perimeter), TotalText(listed.perimeter));
    EXPECT_EQ(summed.corners, listed.corners);
    EXPECT_EQ(TotalText(summed.sum), TotalText(listed.sum));
    return summed;
  }
  static QSet<QString> Set(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

  QMap<QString, int> ids;
};

// A date cell reads as the date fields write it, whatever the desktop's
// locale ("12/28/26" once stood next to "28.12.2026").
// Whether a filter lists no order another does not: what lets a typed key
// read its first rows as the list it narrows allows.
TEST(StateListNarrows, AKeyTypedOnNarrowsWhatElseChangedDoesNot) {
  const StateListConfig& config = StateListConfigOf(StateListKind::OrdersState);
  const QDate today(2026, 12, 31);
  StateListFilter before(StateListKind::OrdersState, today);
  before.period = true;
  before.texts["EditDil"] = "9";
  const struct {
    const char* what;
    std::function<void(StateListFilter&)> change;
    bool narrows;
  } cases[] = {
      {"the same", [](StateListFilter&) {}, true},
      {"a key typed on", [](StateListFilter& f) { f.texts["EditDil"] = "99"; }, true},
      {"a key typed before, matched anywhere", [](StateListFilter& f) { f.texts["EditDil"] = "19"; }, true},
      {"another text", [](StateListFilter& f) { f.texts["EditDil"] = "8"; }, false},
      {"a key taken back", [](StateListFilter& f) { f.texts.remove("EditDil"); }, false},
      {"a city typed besides", [](StateListFilter& f) { f.texts["Edit1"] = "Tula"; }, true},
      {"a box unticked", [](StateListFilter& f) { f.statuses[2] = false; }, false},
      {"the period widened", [](StateListFilter& f) { f.begin = f.begin.addDays(-1); }, false},
      {"no period", [](StateListFilter& f) { f.period = false; }, false},
      {"another sort", [](StateListFilter& f) { f.ClickTitle(5); }, false},
  };
  for (const auto& c : cases) {
    StateListFilter after = before;
    c.change(after);
    EXPECT_EQ(StateListNarrows(config, after, before), c.narrows) << c.what;
  }
  // A city matched from its beginning narrows only by keys typed after it.
  StateListFilter city = before;
  city.texts["Edit1"] = "Tu";
  StateListFilter longer = city, other = city;
  longer.texts["Edit1"] = "Tula";
  other.texts["Edit1"] = "xTu";
  EXPECT_TRUE(StateListNarrows(config, longer, city));
  EXPECT_FALSE(StateListNarrows(config, other, city));
}

TEST(StateCellText, DatesInTheProgramsOwnFormWhateverTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QVariant day(QDate(2026, 12, 28));
  for (StateCellFormat format : {StateCellFormat::ShortDate, StateCellFormat::LocaleDate})
    EXPECT_EQ(StateCellText(day, format, QString()), QStringLiteral("28.12.2026"));
  QLocale::setDefault(before);
}

// An order that carries no amount (none, or 0: never calculated, as a copy)
// says so in the amount column where a text is given; a sum shows as one.
TEST(StateCellText, AnAmountNotCarriedIsSaid) {
  const QString none = QStringLiteral("not calculated");
  const struct {
    QVariant value;
    const char* expected;
  } cases[] = {{QVariant(1250.5), "1250.50 €"},
               {QVariant(0.0), "not calculated"},
               {QVariant(QMetaType(QMetaType::Double)), "not calculated"},
               {QVariant(-3.0), "-3.00 €"}};
  for (const auto& c : cases)
    EXPECT_EQ(StateCellText(c.value, StateCellFormat::Money, QStringLiteral("€"), none), QString::fromUtf8(c.expected))
        << c.expected;
  // Without such a text, and in another column, a zero is a figure.
  EXPECT_EQ(StateCellText(QVariant(0.0), StateCellFormat::Money, QStringLiteral("€")), QStringLiteral("0.00 €"));
  EXPECT_EQ(StateCellText(QVariant(0.0), StateCellFormat::Decimal2, QString(), none), QStringLiteral("0.00"));
}

TEST_P(StateListTest, TypedFiltersMatchLiterally) {
  struct Case {
    StateListKind kind;
    const char* control;
    const char* text;
    QStringList kept;
  };
  const StateListKind S = StateListKind::OrdersState;
  const Case cases[] = {
      {S, "Edit1", "Мос", {"A"}},     // city by its beginning
      {S, "Edit1", "мос", {"A"}},     // letter case does not count
      {S, "Edit1", "оск", {}},        // not in the middle
      {S, "Edit1", "O'K", {"B"}},     // a quote is a character
      {S, "Edit1", "50%", {"C"}},     // "%" is a character
      {S, "Edit1", "5_", {}},         // "_" is a character
      {S, "EditDil", "с-10", {"A"}},  // anywhere in nick-number
      {S, "EditDil", "-8", {"C"}},
      {S, "Edit2", "700", {"A"}},         // production number as text
      {S, "Edit3", "15.03.2024", {"A"}},  // the order date as dd.mm.yyyy
      {S, "Edit3", "01.0", {"B", "C"}},
      {S, "Edit14", "20.03", {"A"}},  // "План": the planned delivery
      {S, "Edit14", "25.03", {}},
      {S, "Edit15", "25.03", {"A"}},  // "Факт": the actual shipping
      {S, "Edit13", "Мен", {"A"}},    // the manager shown
      {S, "Edit13", "Ива", {"B"}},
      {S, "Edit6", "Гля", {"A"}},           // texture name
      {S, "Edit7", "Бел", {"A"}},           // colour name
      {S, "ComboBox1", "наличные", {"A"}},  // a combo item is compared whole
      {S, "ComboBox1", "нал", {}},
      {StateListKind::Contracts, "Edit16", "E-", {"B"}},
      {StateListKind::Contracts, "EditDil", "Spb-7", {"B"}},
  };
  for (const Case& c : cases) {
    StateListFilter f(c.kind, QDate(2024, 3, 15));
    f.period = false;  // every order, not the month the window opens on
    f.texts[c.control] = QString::fromUtf8(c.text);
    EXPECT_EQ(Set(Names(f)), Set(c.kept)) << c.control << " " << c.text;
    const StateListTotals t = Totals(f);
    EXPECT_EQ(t.count, c.kept.size()) << c.control << " " << c.text;
  }
}

TEST_P(StateListTest, StatusBoxesAndPeriod) {
  struct Case {
    const char* what;
    StateListKind kind;
    std::array<bool, 5> boxes;
    bool period;
    QDate begin, end;
    QStringList kept;
  };
  const StateListKind S = StateListKind::OrdersState;
  const std::array<bool, 5> all{true, true, true, true, true};
  const std::array<bool, 5> none{};
  const std::array<bool, 5> first{true, false, false, false, false};
  const std::array<bool, 5> second{false, true, false, false, false};
  const QDate d15(2024, 3, 15);
  const QDate epoch(1899, 12, 30), far(2030, 1, 1);
  const Case cases[] = {
      {"all boxes", S, all, false, d15, d15, {"A", "B", "C", "D"}},
      {"no box: every live order", S, none, true, d15, d15, {"A", "B", "C", "D"}},
      {"all boxes and the period: zakdate only", S, all, true, d15, d15, {"A"}},
      {"all boxes, period from day 0: zakdate 0 counts", S, all, true, epoch, far, {"A", "B", "C", "D"}},
      {"Check1 and the period adds zakdate>0", S, first, true, epoch, far, {"A", "B", "C"}},
      {"Check2 and the period: dateobr, whole last day", S, second, true, d15, d15, {"B"}},
      {"Check2 without period: the step", S, second, false, d15, d15, {"B"}},
      {"start after end", S, all, true, d15.addDays(1), d15, {}},
      {"contracts on datedogovor", StateListKind::Contracts, all, true, d15, d15, {"B"}},
      {"contracts: step and period", StateListKind::Contracts, first, true, QDate(2024, 3, 1), d15, {"A"}},
  };
  for (const Case& c : cases) {
    StateListFilter f(c.kind, d15);
    f.statuses = c.boxes;
    f.period = c.period;
    f.begin = c.begin;
    f.end = c.end;
    EXPECT_EQ(Set(Names(f)), Set(c.kept)) << c.what;
    const StateListTotals t = Totals(f);
    EXPECT_EQ(t.count, c.kept.size()) << c.what;
    if (c.kept.isEmpty()) {
      // Totals over no rows read 0.00; the corners edit is left empty.
      const StateListTotalTexts shown = TotalTexts(t);
      EXPECT_EQ(shown.area, "0.00") << c.what;
      EXPECT_EQ(shown.perimeter, "0.00") << c.what;
      EXPECT_EQ(shown.corners, "") << c.what;
      EXPECT_EQ(shown.sum, "0.00") << c.what;
    }
  }
}

// The orders-state list opens on the current month, a month that has begun
// included; the contracts list on every contract; the reset goes back to
// every order.
TEST_P(StateListTest, TheOrdersStateListOpensOnTheCurrentMonth) {
  StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 1));
  EXPECT_TRUE(f.period);
  EXPECT_EQ(f.begin, QDate(2024, 3, 1));
  EXPECT_EQ(f.end, QDate(2024, 3, 1));
  EXPECT_EQ(Set(Names(f)), Set({"B"}));  // ordered on the 1st
  f = StateListFilter(StateListKind::OrdersState, QDate(2024, 3, 20));
  EXPECT_EQ(f.begin, QDate(2024, 3, 1));
  EXPECT_EQ(f.end, QDate(2024, 3, 20));
  EXPECT_EQ(Set(Names(f)), Set({"A", "B"}));  // not February's, nor the undated one
  EXPECT_FALSE(StateListFilter(StateListKind::Contracts, QDate(2024, 3, 20)).period);
  f.Reset();
  EXPECT_EQ(Set(Names(f)), Set({"A", "B", "C", "D"}));
}

// An order whose production status the status table does not hold is not
// listed, counted, summed or paged, as the lists have always joined that
// table; the others are.
TEST_P(StateListTest, AnOrderOfAnUnknownStatusIsNotListed) {
  ASSERT_FALSE(db().scalar("select 1 from statuszak where id_statzak=9").isValid());
  const int unknown =
      Add("unknown", {{"gorod", "Москва"}, {"nsatzak", 9}, {"zakdate", Day(2024, 3, 14)}, {"sopl", 5.0}});
  const StateListConfig& config = StateListConfigOf(StateListKind::OrdersState);
  for (const char* typed : {"", "Мос"}) {
    SCOPED_TRACE(typed);
    StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
    f.period = false;
    if (*typed) f.texts["Edit1"] = QString::fromUtf8(typed);
    const QStringList names = Names(f);
    EXPECT_FALSE(names.contains("unknown"));
    EXPECT_TRUE(names.contains("A"));
    const StateListTotals totals = ReadStateListTotals(db(), config, f);
    EXPECT_EQ(totals.count, names.size());
    EXPECT_DOUBLE_EQ(totals.area, TotalsOf(config, ReadStateList(db(), config, f, "К-")).area);
    EXPECT_FALSE(ReadStateListKeys(db(), config, f).contains(unknown));
    for (const StateListRow& r : ReadStateListFirstRows(db(), config, f, "К-", 10)) EXPECT_NE(r.orderId, unknown);
    EXPECT_TRUE(ReadStateListRows(db(), config, {unknown}, "К-").isEmpty());
  }
}

TEST_P(StateListTest, TotalsAndOrderNumbers) {
  StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
  f.period = false;  // every order, not the month the window opens on
  const StateListTotals t = Totals(f);
  EXPECT_EQ(t.count, 4);
  EXPECT_EQ(TotalText(t.area), "12.50");
  EXPECT_EQ(TotalText(t.sum), "100.50");
  EXPECT_EQ(t.corners, 4);
  EXPECT_EQ(TotalTexts(t).corners, "4");
  const QList<StateListRow> rows = ReadStateList(db(), StateListConfigOf(f.kind), f, "К-");
  QMap<int, QString> numbers;
  for (const StateListRow& r : rows) numbers[r.orderId] = r.values[0].toString();
  EXPECT_EQ(numbers[ids["A"]], "Мос-101");
  EXPECT_EQ(numbers[ids["C"]], "К-Kaz-8-2");  // a multi-texture order with its version
  // Dates come as dates, the manager as the name of who processed the order.
  for (const StateListRow& r : rows)
    if (r.orderId == ids["A"]) {
      EXPECT_EQ(r.values[3].toDate(), QDate(2024, 3, 15));
      EXPECT_EQ(r.values[4].toString(), "Менеджер");
      EXPECT_EQ(r.values[8].toString(), "Глянец");
    }
}

// The grid shows the first rows of a list, then holds its keys and reads its
// rows a page at a time: the first rows and the pages, read one after another in every sort order and with or without a
// narrowing filter, join into the whole list, every row once, in its place
// and with its values; an order gone meanwhile is left out.
TEST_P(StateListTest, PagesByKeyJoinIntoTheWholeList) {
  // Equal sort values across page boundaries: the key keeps their order.
  for (int i = 0; i < 7; ++i)
    Add(QStringLiteral("same%1").arg(i), {{"nik", "Same"},
                                          {"numzak", 500 + i},
                                          {"gorod", "Москва"},
                                          {"nsatzak", 1},
                                          {"zakdate", Day(2024, 3, 3)},
                                          {"sopl", 1.0},
                                          {"idmanobr", i % 2 ? 12 : 13},
                                          {"id_faktura", 11},
                                          {"flbrak", i < 4 ? 1 : 0},
                                          {"brakdate", Day(2024, 3, 10)},
                                          {"numzaks", "5"}});
  struct Case {
    const char* name;
    StateListKind kind;
    int sortClicks;  // title clicks on `column`
    int column;
    const char* control;  // a typed filter, or none
    const char* text;
    bool period;
  } cases[] = {
      {"order date, whole history", StateListKind::OrdersState, 0, 0, nullptr, nullptr, false},
      {"order date ascending", StateListKind::OrdersState, 2, 3, nullptr, nullptr, false},
      {"city", StateListKind::OrdersState, 1, 1, nullptr, nullptr, false},
      {"manager's name", StateListKind::OrdersState, 1, 4, nullptr, nullptr, false},
      {"area, a typed city", StateListKind::OrdersState, 1, 5, "Edit1", "Мос", false},
      {"a typed city", StateListKind::OrdersState, 0, 0, "Edit1", "мо", false},
      {"a typed city, the month", StateListKind::OrdersState, 0, 0, "Edit1", "Мос", true},
      {"a typed texture", StateListKind::OrdersState, 0, 0, "Edit6", "Гля", false},
      {"number, the month", StateListKind::OrdersState, 1, 0, nullptr, nullptr, true},
      {"contracts", StateListKind::Contracts, 0, 0, nullptr, nullptr, false},
      {"defects by area", StateListKind::Defects, 1, 4, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateListFilter f(c.kind, QDate(2024, 3, 15));
    f.period = c.period;
    if (c.control) f.texts[c.control] = QString::fromUtf8(c.text);
    for (int i = 0; i < c.sortClicks; ++i) f.ClickTitle(c.column);
    const StateListConfig& config = StateListConfigOf(c.kind);
    const QList<StateListRow> whole = ReadStateList(db(), config, f, "К-");
    ASSERT_FALSE(whole.isEmpty());
    const QList<int> keys = ReadStateListKeys(db(), config, f);
    EXPECT_EQ(ReadStateListTotals(db(), config, f).count, keys.size());
    // The first rows, read on their own, are the list's first.
    const QList<StateListRow> firstRows = ReadStateListFirstRows(db(), config, f, "К-", 3);
    ASSERT_EQ(firstRows.size(), std::min<qsizetype>(3, whole.size()));
    for (int i = 0; i < firstRows.size(); ++i) {
      EXPECT_EQ(firstRows[i].orderId, whole[i].orderId) << "first row " << i;
      EXPECT_EQ(firstRows[i].values, whole[i].values) << "first row " << i;
    }
    // Told how many it lists (a dense list walks the index of its order on
    // SQLite): the same first rows.
    const QList<StateListRow> told = ReadStateListFirstRows(db(), config, f, "К-", 3, int(whole.size()));
    ASSERT_EQ(told.size(), firstRows.size());
    for (int i = 0; i < told.size(); ++i) EXPECT_EQ(told[i].orderId, whole[i].orderId) << "told, first row " << i;
    for (int size : {1, 3}) {
      QList<StateListRow> paged;
      for (int from = 0; from < keys.size(); from += size)
        paged += ReadStateListRows(db(), config, keys.mid(from, size), "К-");
      ASSERT_EQ(paged.size(), whole.size()) << "page of " << size;
      for (int i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(paged[i].orderId, whole[i].orderId) << "row " << i;
        EXPECT_EQ(paged[i].step, whole[i].step) << "row " << i;
        EXPECT_EQ(paged[i].values, whole[i].values) << "row " << i;
      }
    }
  }
  // An order archived between the keys and its page is left out.
  StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
  f.period = false;
  const StateListConfig& config = StateListConfigOf(f.kind);
  const QList<int> keys = ReadStateListKeys(db(), config, f);
  ASSERT_TRUE(keys.contains(ids["same3"]));
  db().exec("delete from zakaz where id_zakaz=?", {ids["same3"]});
  QList<int> read;
  for (const StateListRow& r : ReadStateListRows(db(), config, keys, "К-")) read << r.orderId;
  QList<int> expected = keys;
  expected.removeOne(ids["same3"]);
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(ReadStateListRows(db(), config, {}, "К-").isEmpty());
}

// When the first rows walk the order date's index instead of sorting every
// listed order: only for the order-state list in its first order, and only
// when the list holds enough of the orders that the walk meets its first
// rows soon, or when that index holds every test of the list.
TEST(StateListDensity, OnlyTheOrderDateListThatHoldsManyOrdersWalksItsIndex) {
  StateListFilter byArea(StateListKind::OrdersState, QDate(2024, 3, 15));
  byArea.ClickTitle(5);
  const StateListFilter byDate(StateListKind::OrdersState, QDate(2024, 3, 15));
  StateListFilter byCity = byDate;
  byCity.texts["Edit1"] = "Город 7";
  StateListFilter byCityAndManager = byCity;
  byCityAndManager.texts["Edit13"] = "Ив";
  StateListFilter byManager = byDate;
  byManager.texts["Edit13"] = "Ив";
  StateListFilter byNumber = byDate;
  byNumber.texts["EditDil"] = "99";
  StateListFilter byNumberAndCity = byNumber;
  byNumberAndCity.texts["Edit1"] = "Город 7";
  StateListFilter byProcessedNumber = byNumber;
  byProcessedNumber.statuses = {false, true, false, false, false};
  const struct {
    const char* name;
    StateListKind kind;
    const StateListFilter* filter;  // none: the kind's own
    qint64 listed, orders;
    bool dense;
  } cases[] = {
      {"a year of a million orders", StateListKind::OrdersState, &byDate, 500000, 1000000, true},
      {"a common first letter", StateListKind::OrdersState, &byDate, 20000, 1000000, true},
      {"a typed manager", StateListKind::OrdersState, &byManager, 4000, 1000000, false},
      // The order date's index holds the nick and number of the label and
      // what the period tests: walking it reads no more than sorting.
      {"a part of the number", StateListKind::OrdersState, &byNumber, 3000, 1000000, true},
      {"the period alone", StateListKind::OrdersState, &byDate, 4000, 1000000, true},
      {"a part of the number and a city", StateListKind::OrdersState, &byNumberAndCity, 3000, 1000000, false},
      {"a part of the number, the processed orders' period", StateListKind::OrdersState, &byProcessedNumber, 3000,
       1000000, false},
      // A city read from its own index sorts its orders far sooner than
      // the walk visits them.
      {"a city of 20,000 orders", StateListKind::OrdersState, &byCity, 20000, 1000000, false},
      {"a city of most orders", StateListKind::OrdersState, &byCity, 500000, 1000000, true},
      {"a city and a manager", StateListKind::OrdersState, &byCityAndManager, 20000, 1000000, true},
      {"no more than a page", StateListKind::OrdersState, &byDate, 200, 200, false},
      {"sorted by area, no index", StateListKind::OrdersState, &byArea, 500000, 1000000, false},
      {"contracts", StateListKind::Contracts, nullptr, 500000, 1000000, false},
      {"no orders known", StateListKind::OrdersState, &byDate, 500, 0, false},
  };
  for (const auto& c : cases) {
    const StateListFilter own(c.kind, QDate(2024, 3, 15));
    const StateListFilter& f = c.filter ? *c.filter : own;
    EXPECT_EQ(StateListIsDense(StateListConfigOf(c.kind), f, c.listed, c.orders, 200), c.dense) << c.name;
  }
}

TEST_P(StateListTest, TitleClicksSortAndResetKeepsTheSort) {
  StateListFilter f(StateListKind::Contracts, QDate(2024, 3, 15));
  f.texts["Edit16"] = "D";
  f.texts["Edit1"] = "М";
  f.statuses[2] = false;
  f.period = true;
  const int city = 3;  // behind the two contract columns
  f.ClickTitle(city);
  EXPECT_EQ(f.orderClause, "zakaz.gorod ASC");
  f.ClickTitle(city);
  EXPECT_EQ(f.orderClause, "zakaz.gorod DESC");
  f.ClickTitle(20);  // the notes column has no key
  EXPECT_EQ(f.orderClause, "zakaz.gorod DESC");
  EXPECT_EQ(f.sortColumn, city);
  f.Reset();
  EXPECT_TRUE(f.Text("Edit16").isEmpty());
  EXPECT_TRUE(f.texts.isEmpty());
  EXPECT_FALSE(f.period);
  EXPECT_EQ(f.statuses, (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(f.orderClause, "zakaz.gorod DESC");

  // By area: B (2.25) before A (10.25) ascending, after it descending.
  StateListFilter s(StateListKind::OrdersState, QDate(2024, 3, 15));
  s.texts["Edit13"] = "%";  // matches no manager name
  EXPECT_TRUE(Names(s).isEmpty());
  s.texts.clear();
  s.ClickTitle(5);
  QStringList names = Names(s);
  EXPECT_LT(names.indexOf("B"), names.indexOf("A"));
  s.ClickTitle(5);
  names = Names(s);
  EXPECT_GT(names.indexOf("B"), names.indexOf("A"));
}

// A typed beginning of a city, invoice, contract or production number is read
// through the column's folded index: it lists exactly what the plain scan
// lists, for texts that fold in unusual ways and for LIKE's own characters,
// and the index is what the database uses.
// A beginning that a tenth of the orders or more share (a common first
// letter) is tested on every order read once, not visited order by order
// through its index, which took seconds over a large office's history; the
// totals and keys are the same either way. A city is read from its own
// index, which holds what the list tests and sums, however many it names.
TEST_P(StateListTest, ACommonBeginningReadsEveryOrderAndFindsTheSameRows) {
  {
    vls::Transaction t(db());
    for (int i = 0; i < 2500; ++i)
      db().exec(
          "insert into zakaz(numzak,numzaks,nik,gorod,numschet,nsatzak,status,fmultfakt,zakdate,sopl) "
          "values(?,?,'N',?,?,1,0,0,?,1.5)",
          {5000 + i, QString::number(5000 + i), i % 2 ? "Москва" : "Мытищи", i % 2 ? "Москва" : "Мытищи",
           Day(2023, 1, 1) + i});
    // The largest key stands for the office's number of orders: 20,000,
    // of which "м" begins 2,501, more than a tenth.
    db().exec(
        "insert into zakaz(id_zakaz,numzak,numzaks,nik,gorod,nsatzak,status,fmultfakt,zakdate) "
        "values(20000,9999,'9999','N','Тула',1,0,0,?)",
        {Day(2024, 1, 1)});
    t.commit();
  }
  const struct {
    const char* control;
    const char* typed;
    bool broad;  // on SQLite
  } cases[] = {{"Edit11", "м", true},      {"Edit11", "мос", false}, {"Edit11", "Мыт", false},
               {"Edit11", "Минск", false}, {"Edit1", "м", false},    {"Edit1", "Мыт", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.typed);
    StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
    f.period = false;
    f.texts[c.control] = QString::fromUtf8(c.typed);
    const StateListConfig& config = StateListConfigOf(f.kind);
    QList<int> whole;
    for (const StateListRow& r : ReadStateList(db(), config, f, "К-")) whole << r.orderId;
    QString totalsSql;
    db().setStatementObserver([&](const QString& sql, const QVariantList&) {
      if (sql.startsWith(QLatin1String("select count(*), "))) totalsSql = sql;
    });
    const StateListTotals totals = ReadStateListTotals(db(), config, f);
    db().setStatementObserver({});
    EXPECT_EQ(totals.count, whole.size());
    EXPECT_EQ(ReadStateListKeys(db(), config, f), whole);
    EXPECT_EQ(totalsSql.contains(QLatin1String("vls_fold(")), !isPostgres() && !c.broad) << totalsSql.toStdString();
  }
  // Only a lone typed beginning of a folded column is counted in its index.
  const StateListStatements statements(StateListConfigOf(StateListKind::OrdersState), db().dialect());
  StateListFilter two(StateListKind::OrdersState, QDate(2024, 3, 15));
  two.texts["Edit1"] = "м";
  EXPECT_EQ(statements.BeginningCount(two, 10).sql.isEmpty(), isPostgres());
  two.texts["Edit13"] = "Ив";
  EXPECT_TRUE(statements.BeginningCount(two, 10).sql.isEmpty());
}

TEST_P(StateListTest, TypedBeginningsFindWhatTheScanFinds) {
  const QStringList texts = {"Москва", "МОСКВИЧ", "москва-2", "Ёлкино",          "ёлки",         "Елки",
                             "Straße", "STRASSE", "Σίσυφος",  "ΣΊΣΥΦΟΣ",         "O'Keefe",      "50% off",
                             "5_x",    "a!b",     "Zürich",   "\U0001F600 town", "\uD7FF\uE000", "x"};
  QMap<QString, int> made;
  for (int i = 0; i < texts.size(); ++i)
    made[texts[i]] =
        Add(QStringLiteral("t%1").arg(i),
            {{"gorod", texts[i]}, {"numschet", texts[i]}, {"ndogovor", texts[i].left(30)}, {"proizvnum", 9100 + i}});
  Add("empty", {{"gorod", QVariant()}, {"numschet", ""}});
  const QStringList typed = {"мос", "МОСКВ",  "Москва-",    "ё",      "Ёлк", "е",  "strasse", "straß",
                             "ss",  "σί",     "ΣΊΣ",        "o'k",    "50%", "5_", "5",       "a!",
                             "zü",  "ZÜRICH", "\U0001F600", "\uD7FF", "x",   "91", "9117",    "q"};
  const struct {
    StateListKind kind;
    const char* control;
  } filters[] = {{StateListKind::OrdersState, "Edit1"},
                 {StateListKind::OrdersState, "Edit11"},
                 {StateListKind::Contracts, "Edit16"},
                 {StateListKind::OrdersState, "Edit2"}};
  auto listed = [&](StateListKind kind, const char* control, const QString& t) {
    StateListFilter f(kind, QDate(2024, 3, 15));
    f.period = false;  // every order, not the month the window opens on
    f.texts[control] = t;
    const StateListConfig& config = StateListConfigOf(kind);
    QSet<int> out;
    for (const StateListRow& r : ReadStateList(db(), config, f, "К-")) out << r.orderId;
    // The window's count and keys are those of the same orders.
    EXPECT_EQ(ReadStateListTotals(db(), config, f).count, out.size()) << control << " " << t.toStdString();
    const QList<int> keys = ReadStateListKeys(db(), config, f);
    EXPECT_EQ(QSet<int>(keys.begin(), keys.end()), out) << control << " " << t.toStdString();
    return out;
  };
  // The plain scan first: on PostgreSQL with its indexes switched off.
  if (isPostgres()) {
    db().exec("set enable_indexscan = off");
    db().exec("set enable_bitmapscan = off");
  }
  QMap<QString, QSet<int>> expected;
  for (const auto& f : filters)
    for (const QString& t : typed) {
      QSet<int> scan;
      if (isPostgres()) {
        scan = listed(f.kind, f.control, t);
      } else {
        // SQLite's scan is the LIKE itself, row by row.
        const QString column = QString(f.control) == "Edit2"    ? "proizvnum"
                               : QString(f.control) == "Edit1"  ? "gorod"
                               : QString(f.control) == "Edit11" ? "numschet"
                                                                : "ndogovor";
        for (vls::RowReader r = db().read(QStringLiteral("select id_zakaz from zakaz where status=0 and "
                                                         "cast(%1 as text) like ? escape '!'")
                                              .arg(column),
                                          {vls::SqlDialect::likeStartsWith(t)});
             r.next();)
          scan << r.value(0).toInt();
      }
      expected[QString("%1/%2").arg(f.control, t)] = scan;
    }
  if (isPostgres()) {
    db().exec("set enable_indexscan = on");
    db().exec("set enable_bitmapscan = on");
  }
  EXPECT_EQ(expected["Edit1/мос"], QSet<int>({ids["A"], made["Москва"], made["МОСКВИЧ"], made["москва-2"]}));
  EXPECT_EQ(expected["Edit11/strasse"], QSet<int>({made["STRASSE"]}));  // ß is not "ss" to LIKE
  for (const auto& f : filters)
    for (const QString& t : typed)
      EXPECT_EQ(listed(f.kind, f.control, t), expected[QString("%1/%2").arg(f.control, t)])
          << f.control << " " << t.toStdString();

  // The index is what the database reads: SQLite plans the list's statement
  // without statistics; PostgreSQL, which weighs its statistics, finds the
  // index for the list's comparison.
  StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
  f.period = false;
  f.texts["Edit1"] = "Мос";
  const SqlStatement list = StateListStatements(StateListConfigOf(f.kind), dialect()).List(f);
  QString sql = list.sql;
  QVariantList params = list.params;
  if (isPostgres()) {
    // The server explains no prepared statement: the one value written in.
    ASSERT_EQ(params, QVariantList{"Мос%"});
    ASSERT_TRUE(sql.contains("(lower(zakaz.gorod) LIKE lower(?) ESCAPE '!')")) << sql.toStdString();
    sql = "select zakaz.id_zakaz from zakaz where (lower(zakaz.gorod) LIKE lower('Мос%') ESCAPE '!')";
    params.clear();
    db().exec("set enable_seqscan = off");
  }
  QString plan;
  const vls::RowSet rows = db().query((isPostgres() ? "explain " : "explain query plan ") + sql, params);
  for (vls::RowSet r = rows; !r.eof(); r.next()) plan += r.value(r.fieldCount() - 1).toString() + "\n";
  if (isPostgres()) db().exec("set enable_seqscan = on");
  EXPECT_TRUE(plan.contains("prefix_zakaz_gorod")) << plan.toStdString();
}

// A typed city, the keystroke that lists tens of thousands of a large
// office's orders, is counted, summed and sorted from the city's index alone,
// with the status boxes and periods that test the status or the order date;
// a period of another stage's date needs the orders themselves.
TEST_P(StateListTest, ATypedCityIsReadFromItsIndexAlone) {
  const auto plan = [&](const SqlStatement& s) {
    QString sql = s.sql;
    QVariantList params = s.params;
    if (isPostgres()) {
      // The server explains no prepared statement: the values written in.
      for (const QVariant& v : std::as_const(params)) {
        const QString literal = v.typeId() == QMetaType::QString
                                    ? QStringLiteral("'%1'").arg(v.toString().replace(u'\'', QStringLiteral("''")))
                                    : v.toString();
        sql.replace(sql.indexOf(u'?'), 1, literal);
      }
      params.clear();
    }
    QString out;
    const vls::RowSet rows = db().query((isPostgres() ? "explain " : "explain query plan ") + sql, params);
    for (vls::RowSet r = rows; !r.eof(); r.next()) out += r.value(r.fieldCount() - 1).toString() + "\n";
    return out;
  };
  if (isPostgres()) {
    // What the server reads from an index alone depends on its statistics
    // and on the table being vacuumed, which a large office's table is.
    db().exec("vacuum analyze zakaz");
    db().exec("set enable_seqscan = off");
    db().exec("set enable_bitmapscan = off");
  }
  const char* const alone =
      isPostgres() ? "Index Only Scan using prefix_zakaz_gorod_list" : "COVERING INDEX prefix_zakaz_gorod_list";
  const struct {
    const char* name;
    std::array<bool, 5> statuses;
    bool period;
    bool alone;
  } cases[] = {
      {"every status, no period", {true, true, true, true, true}, false, true},
      {"every status, the order date's period", {true, true, true, true, true}, true, true},
      {"some statuses", {true, false, true, false, false}, false, true},
      {"the new orders' period", {true, false, false, false, false}, true, true},
      {"the processed orders' period", {false, true, false, false, false}, true, false},
  };
  const StateListConfig& config = StateListConfigOf(StateListKind::OrdersState);
  const StateListStatements statements(config, dialect());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
    f.texts["Edit1"] = "Мос";
    f.statuses = c.statuses;
    f.period = c.period;
    const QString totals = plan(statements.Totals(f));
    EXPECT_EQ(totals.contains(alone), c.alone) << totals.toStdString();
    // The first rows are the index's orders sorted, not a walk of the order
    // date's index past orders of other cities.
    const QString first = plan(statements.FirstKeys(f, 200));
    EXPECT_EQ(first.contains(alone), c.alone) << first.toStdString();
    EXPECT_FALSE(c.alone && first.contains("period_label_zakaz")) << first.toStdString();
  }
  if (isPostgres()) {
    db().exec("set enable_seqscan = on");
    db().exec("set enable_bitmapscan = on");
  }
}

// A period of the order date, a year and more of a large office's orders, is
// counted and summed from the order date's index alone on SQLite, with the
// status boxes that test the status or the order date; a period of another
// stage's date needs the orders themselves. (The server weighs its
// statistics and reads a year of a million orders in a fifth of a second
// with the indexes it picks.)
TEST_P(StateListTest, APeriodOfTheOrderDateIsSummedFromItsIndexAlone) {
  if (isPostgres()) return;
  const struct {
    const char* name;
    std::array<bool, 5> statuses;
    int months;
    bool alone;
  } cases[] = {
      {"every status, the current month", {true, true, true, true, true}, 1, true},
      {"every status, 13 months", {true, true, true, true, true}, 13, true},
      {"the new orders of 13 months", {true, false, false, false, false}, 13, true},
      {"the processed orders of 13 months", {false, true, false, false, false}, 13, false},
  };
  const StateListStatements statements(StateListConfigOf(StateListKind::OrdersState), dialect());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
    f.period = true;
    f.begin = f.end.addMonths(-c.months).addDays(1);
    f.statuses = c.statuses;
    const SqlStatement totals = statements.Totals(f);
    QString plan;
    for (vls::RowSet r = db().query("explain query plan " + totals.sql, totals.params); !r.eof(); r.next())
      plan += r.value(r.fieldCount() - 1).toString() + "\n";
    EXPECT_EQ(plan.contains("COVERING INDEX period_label_zakaz"), c.alone) << plan.toStdString();
  }
}

// A typed part of the order number reads the orders through the search
// index of their labels and lists exactly what the scan lists: with odd
// letters and characters, without a nick, and after the nick or the number
// changed, on a database whose index was made by an earlier version too.
TEST_P(StateListTest, NumberFilterReadsTheLabelIndexAndFindsWhatTheScanFinds) {
  const QStringList nicks = {"Мосстрой", "МОССТРОЙ", "Ёлка", "Straße", "ΣΊΣΥΦΟΣ", "50%", "a_b", "Q\"t", "", " "};
  QMap<QString, int> made;
  for (int i = 0; i < nicks.size(); ++i)
    made[nicks[i]] = Add(QStringLiteral("n%1").arg(i),
                         {{"nik", nicks[i]}, {"numzaks", QString::number(4700 + i)}, {"numzak", 4700 + i}});
  made["null"] = Add("nnull", {{"nik", QVariant()}, {"numzaks", "4711"}, {"numzak", 4711}});
  made["no number"] = Add("nonumber", {{"nik", "Мосстрой"}, {"numzaks", QVariant()}});
  const int renamed = made["Ёлка"], renumbered = made["a_b"];
  const QStringList typed = {"мосстрой-470", "ос-47", "ёлк",  "straße-", "σίσυφος", "50%-",  "a_b",  "q\"t", "-4708",
                             "4708",         "4709",  "4711", "471",     "47",      "новая", "9999", "ss"};
  const auto listed = [&](const QString& text) {
    StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
    f.texts["EditDil"] = text;
    QSet<int> out;
    for (const StateListRow& r : ReadStateList(db(), StateListConfigOf(f.kind), f, "К-")) out << r.orderId;
    return out;
  };
  // The scan: the list's statement without the index (SQLite), the server's
  // plan with its indexes switched off.
  const auto scanned = [&](const QString& text) {
    StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
    f.texts["EditDil"] = text;
    const SqlStatement s = StateListStatements(StateListConfigOf(f.kind), dialect()).List(f);
    EXPECT_FALSE(s.sql.contains(" match ?"));
    if (isPostgres()) {
      db().exec("set enable_indexscan = off");
      db().exec("set enable_bitmapscan = off");
    }
    QSet<int> out;
    for (vls::RowReader r = db().read(s.sql, s.params); r.next();) out << r.value(0).toInt();
    if (isPostgres()) {
      db().exec("set enable_indexscan = on");
      db().exec("set enable_bitmapscan = on");
    }
    return out;
  };
  const auto same = [&](const char* when) {
    for (const QString& t : typed) EXPECT_EQ(listed(t), scanned(t)) << when << " " << t.toStdString();
  };
  same("as made");
  EXPECT_EQ(listed("мосстрой-470"), QSet<int>({made["Мосстрой"], made["МОССТРОЙ"]}));
  EXPECT_EQ(listed("4708"), QSet<int>({made[""]}));
  EXPECT_EQ(listed("4709"), QSet<int>({made[" "]}));
  EXPECT_EQ(listed("4711"), QSet<int>({made["null"]}));  // an order without a nick: its number alone
  EXPECT_TRUE(listed("-4708").isEmpty());                // a blank nick puts no dash before the number

  // The index follows the order's changes.
  db().exec("update zakaz set nik=? where id_zakaz=?", {"Новая", renamed});
  db().exec("update zakaz set numzaks=? where id_zakaz=?", {"9999", renumbered});
  EXPECT_EQ(listed("новая-4702"), QSet<int>({renamed}));
  EXPECT_TRUE(listed("ёлк").isEmpty());
  EXPECT_EQ(listed("a_b-9999"), QSet<int>({renumbered}));
  EXPECT_TRUE(listed("a_b-4706").isEmpty());
  same("after the changes");

  // The database reads the index: SQLite's statement asks it, the server's
  // plan finds the label's trigram index for the list's comparison.
  StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
  f.texts["EditDil"] = "4711";
  if (isPostgres()) {
    const SqlStatement s = StateListStatements(StateListConfigOf(f.kind), dialect()).List(f);
    const qsizetype at = s.sql.indexOf("(case when");
    ASSERT_GE(at, 0) << s.sql.toStdString();
    const QString condition = s.sql.mid(at, s.sql.indexOf("?", at) + 1 - at).replace("?", "'%4711%'");
    // Nick and number are in the order date's index too, which a table this
    // small would rather read whole than search.
    for (const char* scan : {"seqscan", "indexscan", "indexonlyscan"})
      db().exec(QStringLiteral("set enable_%1 = off").arg(scan));
    QString plan;
    for (vls::RowSet r = db().query("explain select id_zakaz from zakaz where " + condition); !r.eof(); r.next())
      plan += r.value(0).toString();
    for (const char* scan : {"seqscan", "indexscan", "indexonlyscan"})
      db().exec(QStringLiteral("set enable_%1 = on").arg(scan));
    EXPECT_TRUE(plan.contains("trg_zakaz_number_label")) << plan.toStdString();
  } else {
    ASSERT_TRUE(vls::schema::SqliteSearchIndexColumns(db()).contains("label"));
    EXPECT_TRUE(StateListStatements(StateListConfigOf(f.kind), dialect(), true).List(f).sql.contains(" match ?"));
    f.texts["EditDil"] = "47";  // too short for a trigram: the scan
    EXPECT_FALSE(StateListStatements(StateListConfigOf(f.kind), dialect(), true).List(f).sql.contains(" match ?"));
  }

  // An index of an earlier version: SQLite's without the label, whose
  // triggers do not watch the nick; the server's without the label's index.
  if (isPostgres()) {
    db().exec("drop index trg_zakaz_number_label");
  } else {
    for (const char* trigger : {"zakaz_trgm_insert", "zakaz_trgm_delete", "zakaz_trgm_update"})
      db().exec(QStringLiteral("drop trigger %1").arg(trigger));
    db().exec("drop table zakaz_trgm");
    db().exec(
        "create virtual table zakaz_trgm using fts5(number, name, prim, dvers, ulica, numschet, tel, "
        "zakulica, tokenize='trigram case_sensitive 1')");
    db().exec(
        "create trigger zakaz_trgm_update after update of id_zakaz, name, numzaks on zakaz begin "
        "delete from zakaz_trgm where rowid=old.id_zakaz; end");
    EXPECT_FALSE(vls::schema::SqliteSearchIndexColumns(db()).contains("label"));
  }
  EXPECT_TRUE(vls::schema::CreateMissing(db()).createdIndexes.contains("zakaz_trgm"));
  EXPECT_TRUE(vls::schema::HasSearchIndex(db()));
  if (!isPostgres()) {
    for (const char* column : {"label", "proizvnum"})
      EXPECT_TRUE(vls::schema::SqliteSearchIndexColumns(db()).contains(column)) << column;
  }
  same("upgraded");
  EXPECT_EQ(listed("новая-4702"), QSet<int>({renamed}));
  db().exec("update zakaz set nik=? where id_zakaz=?", {"Третья", renamed});
  EXPECT_EQ(listed("третья-4702"), QSet<int>({renamed}));
  same("changed after the upgrade");
}

// Digits and signs typed into the order number are looked for in the label
// as they are, in the nick and the number apart when the text has no minus:
// what is listed is what the label shown holds, with nicks that are blank,
// missing, padded or hold the digit themselves, over the period and the
// whole history, in the list's order, its count and its first rows alike.
TEST_P(StateListTest, DigitsAndSignsListTheOrdersWhoseLabelHoldsThem) {
  const struct {
    QVariant nik;
    QVariant number;
  } orders[] = {{"Д7", "12"}, {"Д", "71"},  {QVariant(), "17"}, {"", "7"},         {" ", "27"},
                {"  7", "3"}, {"7 ", "4"},  {"Д-7", "5"},       {"Д", "7-1"},      {"Д%", "6"},
                {"Д_", "77"}, {"Ё", "777"}, {"Д", "1 7"},       {"Д7", QVariant()}};
  for (size_t i = 0; i < std::size(orders); ++i)
    Add(QStringLiteral("label%1").arg(i),
        {{"nik", orders[i].nik}, {"numzaks", orders[i].number}, {"zakdate", Day(2024, 3, 1) + double(i)}});
  // The label as the list shows it, without prefix and version, of every
  // live order with a number, newest first.
  struct Order {
    int id;
    double day;
    QString label;
  };
  QList<Order> all;
  for (vls::RowReader r = db().read("select id_zakaz, nik, numzaks, zakdate from zakaz where status=0"); r.next();) {
    if (r.isNull(2)) continue;
    const QString nik = r.textAt(1);
    all.append({r.intAt(0), r.doubleAt(3), nik.trimmed().isEmpty() ? r.textAt(2) : nik + "-" + r.textAt(2)});
  }
  std::sort(all.begin(), all.end(),
            [](const Order& a, const Order& b) { return a.day != b.day ? a.day > b.day : a.id < b.id; });
  const StateListConfig& config = StateListConfigOf(StateListKind::OrdersState);
  for (const QString typed : {"7", "77", "777", "-7", "7-", "-", " ", " 7", "%", "_", "7-1", "1 7", "9"}) {
    for (const bool period : {false, true}) {
      SCOPED_TRACE(typed.toStdString() + (period ? ", in the period" : ", every order"));
      StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 31));
      f.period = period;
      f.begin = QDate(2024, 3, 1);
      f.texts["EditDil"] = typed;
      QList<int> expected;
      for (const Order& o : all)
        if (o.label.contains(typed) && (!period || (o.day >= Day(2024, 3, 1) && o.day < Day(2024, 4, 1))))
          expected << o.id;
      QList<int> listed;
      for (const StateListRow& r : ReadStateList(db(), config, f, "К-")) listed << r.orderId;
      EXPECT_EQ(listed, expected);
      EXPECT_EQ(ReadStateListTotals(db(), config, f).count, expected.size());
      QList<int> first;
      for (const StateListRow& r : ReadStateListFirstRows(db(), config, f, "К-", 3, int(expected.size())))
        first << r.orderId;
      EXPECT_EQ(first, expected.mid(0, 3));
    }
  }
}

TEST_P(StateListTest, DefectListAreaAndMissingCatalogueRows) {
  const int withTexture = Add("defect1", {{"nik", "Br"},
                                          {"numzak", 1},
                                          {"numzaks", "1"},
                                          {"flbrak", 1},
                                          {"brakdate", Day(2024, 3, 10)},
                                          {"id_faktura", 11},
                                          {"id_color", 99},
                                          {"splenm", 55.0},
                                          {"primbrak", "шов"},
                                          {"brakman", "Петров"}});
  const int noTexture = Add("defect2", {{"nik", "Br"},
                                        {"numzak", 2},
                                        {"numzaks", "2"},
                                        {"flbrak", 1},
                                        {"brakdate", Day(2024, 3, 12)},
                                        {"id_faktura", 404}});
  Add("old defect", {{"flbrak", 1}, {"brakdate", Day(2023, 1, 1)}});
  for (auto [len, status, type] : {std::tuple{250.0, 0, 1}, {150.0, 0, 1}, {999.0, 1, 1}, {777.0, 0, 2}})
    db().exec("insert into speccomp(id_zakaz,lprezerv,status,typecomp) values(?,?,?,?)",
              {withTexture, len, status, type});
  StateListFilter f(StateListKind::Defects, QDate(2024, 3, 15));
  EXPECT_TRUE(f.period);
  EXPECT_EQ(f.begin, QDate(2024, 2, 14));
  const QList<StateListRow> rows = ReadStateList(db(), StateListConfigOf(f.kind), f, "К-");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].orderId, noTexture);  // by order number descending
  EXPECT_EQ(rows[1].orderId, withTexture);
  EXPECT_EQ(rows[1].values[1].toString(), "Br-1");
  EXPECT_EQ(rows[1].values[2].toString(), "Глянец");
  EXPECT_TRUE(rows[1].values[3].isNull());  // colour row missing
  EXPECT_NEAR(rows[1].values[4].toDouble(), 320 * 400 * 0.01, 1e-9);
  EXPECT_NEAR(rows[0].values[4].toDouble(), 0, 1e-9);
  const StateListTotals t = Totals(f);
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(TotalText(t.area), "1280.00");  // the area column, not splenm
}

// --- exports

namespace {

// openpyxl's view of a sheet: "A5=float:10.25:B" (type, value, bordered);
// nothing when openpyxl is not installed.
std::optional<QStringList> Openpyxl(const QString& path) {
  static const char* script = R"PY(
import sys
try:
    import openpyxl
except ImportError:
    sys.exit(77)
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
for row in ws.iter_rows():
    for c in row:
        b = c.border
        boxed = all(s is not None and s.style for s in (b.left, b.right, b.top, b.bottom))
        if c.value is None and not boxed:
            continue
        v = c.value
        t = type(v).__name__
        if t == 'datetime':
            v = v.strftime('%Y-%m-%d')
        print("%s=%s:%s:%s" % (c.coordinate, t, v, 'B' if boxed else '-'))
)PY";
  const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  QProcess p;
  p.start(python, {"-c", QString::fromUtf8(script), path});
  if (!p.waitForFinished(60000) || p.exitCode() == 77) return std::nullopt;
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The rows of a list read from the database as the export writes them,
// counted; Cancel answers true from ask `stopAfterAsks` on (0: never), and
// the progress told is kept.
class ReadAsWritten final : public StateListRowStream {
 public:
  ReadAsWritten(vls::Database& db, const StateListConfig& config, const StateListFilter& filter)
      : m_db(db), m_config(config), m_filter(filter) {}
  void EachRow(const std::function<void(const StateListRow&)>& take) override {
    ForEachStateListRow(m_db, m_config, m_filter, "К-", [&](const StateListRow& row) {
      ++read;
      take(row);
    });
  }
  bool Cancelled() override { return stopAfterAsks > 0 && ++asks >= stopAfterAsks; }
  void Progress(int percent) override { told << percent; }

  int stopAfterAsks = 0;
  int asks = 0;
  int read = 0;
  QList<int> told;

 private:
  vls::Database& m_db;
  const StateListConfig& m_config;
  const StateListFilter& m_filter;
};

// The written rows `first` to `last` are framed in their first `columns`
// cells, and the frame stops there: below them and right of them.
void ExpectFramed(const vls::documents::XlsxSheet& s, int first, int last, int columns) {
  for (int r = first; r <= last; ++r)
    for (int c = 1; c <= columns; ++c) EXPECT_TRUE(s.Cell(r, c).border) << r << "," << c;
  EXPECT_FALSE(s.Cell(last + 1, 1).border);
  EXPECT_FALSE(s.Cell(first, columns + 1).border);
}

QString Value(const QStringList& dump, const QString& cell) {
  for (const QString& l : dump)
    if (l.startsWith(cell + "=")) return l.mid(cell.size() + 1);
  return {};
}

}  // namespace

class StateListExportTest : public StateListTest {
 protected:
  void SetUp() override {
    StateListTest::SetUp();
    if (IsSkipped()) return;
    services.text = [](vls::TextId n) {
      return n == vls::txt::AgreementsNum ? QString("№ договора") : QString("t%1").arg(n.number());
    };
    services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  }
  QString Write(StateListKind kind, const StateListFilter& f, QList<int> chosen = {}, int lang = 0) {
    StateListExportInput in;
    in.config = &StateListConfigOf(kind);
    in.rows = ReadStateList(db(), *in.config, f, "К-");
    in.totals = TotalsOf(*in.config, in.rows);
    in.chosenColumns = chosen;
    in.langIndex = lang;
    in.dataFolder = dir.path();
    in.stamp = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    return WriteStateListExport(in, services);
  }
  QTemporaryDir dir;
  vls::documents::DocumentServices services;
};

TEST_P(StateListExportTest, OrdersStateValuesTotalsAndBorders) {
  StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
  f.period = false;  // every order, not the month the window opens on
  const QString path = Write(StateListKind::OrdersState, f);
  EXPECT_TRUE(path.startsWith(dir.path() + "/exports/"));
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  vls::documents::XlsxSheet s = book.Sheet(0);
  EXPECT_EQ(s.Cell(4, 1).text, "Заказ");  // the template's headings stay
  int rowA = 0;
  for (int r = 5; r <= 8; ++r)
    if (s.Cell(r, 19).text == "A") rowA = r;
  ASSERT_NE(rowA, 0);
  EXPECT_EQ(s.Cell(rowA, 1).text, "Мос-101");
  EXPECT_EQ(s.Cell(rowA, 6).kind, vls::documents::XlsxCell::Kind::Number);
  EXPECT_DOUBLE_EQ(s.Cell(rowA, 6).number, 10.25);
  EXPECT_DOUBLE_EQ(s.Cell(rowA, 4).number, Day(2024, 3, 15));   // the order date as its day
  EXPECT_DOUBLE_EQ(s.Cell(rowA, 17).number, Day(2024, 3, 25));  // Q: actual shipping
  EXPECT_DOUBLE_EQ(s.Cell(rowA, 18).number, Day(2024, 3, 20));  // R: planned delivery
  EXPECT_DOUBLE_EQ(s.Cell(9, 6).number, 12.5);
  EXPECT_DOUBLE_EQ(s.Cell(9, 14).number, 100.5);
  EXPECT_EQ(s.Cell(9, 7).kind, vls::documents::XlsxCell::Kind::Number);
  ExpectFramed(s, 5, 9, 19);

  const auto dump = Openpyxl(path);
  if (!dump) GTEST_SKIP() << "openpyxl is not installed";
  EXPECT_EQ(Value(*dump, "F9"), "float:12.5:B");
  EXPECT_EQ(Value(*dump, "N9"), "float:100.5:B");
  EXPECT_EQ(Value(*dump, QString("D%1").arg(rowA)), "datetime:2024-03-15:B");
  // Order D: an empty perimeter is 0, an empty date stays empty.
  int rowD = 0;
  for (int r = 5; r <= 8; ++r)
    if (Value(*dump, QString("S%1").arg(r)) == "str:D:B") rowD = r;
  ASSERT_NE(rowD, 0);
  EXPECT_EQ(Value(*dump, QString("G%1").arg(rowD)), "int:0:B");
  EXPECT_EQ(Value(*dump, QString("K%1").arg(rowD)), "NoneType:None:B");
  EXPECT_EQ(Value(*dump, "A10"), "");
}

// A long list is written as it is read, its rows leaving memory a window at
// a time: every row is there with its values and borders, under the
// template's headings or the chosen titles, with the totals row last.
TEST_P(StateListExportTest, AStreamedLongListWritesEveryRow) {
  const int extra = 600;
  {
    vls::Transaction t(db());
    for (int i = 0; i < extra; ++i)
      AddOrder({{"nik", "L"},
                {"numzak", 1000 + i},
                {"numzaks", QString::number(1000 + i)},
                {"nsatzak", 1},
                {"zakdate", Day(2023, 1, 1) - i},
                {"sopl", 2.0},
                {"ndogovor", QString("L-%1").arg(i)},
                {"prim", QString("long%1").arg(i)}});
    t.commit();
  }
  struct Case {
    StateListKind kind;
    QList<int> chosen;
    int first;       // the first record's row
    int noteColumn;  // where the notes go
  } cases[] = {{StateListKind::OrdersState, {}, 5, 19}, {StateListKind::Contracts, {0, 20}, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    StateListFilter f(c.kind, QDate(2024, 3, 15));
    f.period = false;
    StateListExportInput in;
    in.config = &StateListConfigOf(c.kind);
    in.totals = ReadStateListTotals(db(), *in.config, f);
    ReadAsWritten listed(db(), *in.config, f);
    in.stream = &listed;
    in.chosenColumns = c.chosen;
    in.dataFolder = dir.path();
    in.stamp = QDateTime(QDate(2024, 3, 15), QTime(10, int(c.kind)));
    const QString path = WriteStateListExport(in, services);
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(path));
    vls::documents::XlsxSheet s = book.Sheet(0);
    const int rows = in.totals.count;
    ASSERT_EQ(rows, 4 + extra);
    if (c.kind == StateListKind::Contracts) {
      EXPECT_EQ(s.Cell(2, 1).text, "№ договора");
      EXPECT_TRUE(s.Cell(2, 1).border);
    } else {
      EXPECT_EQ(s.Cell(4, 1).text, "Заказ");  // the template's headings stay
    }
    // Sorted newest first (orders state) or by contract number descending:
    // the generated orders' notes, in either order, fill the rows.
    QSet<QString> notes;
    for (int r = c.first; r < c.first + rows; ++r) {
      notes << s.Cell(r, c.noteColumn).text;
      ASSERT_TRUE(s.Cell(r, 1).border) << r;
    }
    EXPECT_TRUE(notes.contains("long0"));
    EXPECT_TRUE(notes.contains(QString("long%1").arg(extra - 1)));
    EXPECT_EQ(notes.size(), rows);
    if (c.kind == StateListKind::OrdersState) {
      // The oldest last: the generated ones, then D, which has no date.
      EXPECT_EQ(s.Cell(c.first + rows - 2, 19).text, QString("long%1").arg(extra - 1));
      EXPECT_EQ(s.Cell(c.first + rows - 1, 19).text, "D");
      EXPECT_DOUBLE_EQ(s.Cell(c.first + rows, 6).number, 12.5 + 2.0 * extra);  // the totals row
      EXPECT_TRUE(s.Cell(c.first + rows, 1).border);
      EXPECT_FALSE(s.Cell(c.first + rows + 1, 1).border);
    } else {
      EXPECT_EQ(s.Cell(c.first + rows, 1).kind, vls::documents::XlsxCell::Kind::Empty);
    }
  }
}

// Cancel during a long export, asked as the rows are written: the export
// stops where it is, no file is left in the exports folder, partial or
// temporary, and the progress told until then rose with the rows.
TEST_P(StateListExportTest, CancelledExportLeavesNoFile) {
  {
    vls::Transaction t(db());
    for (int i = 0; i < 1200; ++i)
      AddOrder({{"nik", "C"}, {"numzak", 2000 + i}, {"numzaks", QString::number(2000 + i)}, {"nsatzak", 1}});
    t.commit();
  }
  StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
  f.period = false;
  struct Case {
    const char* name;
    int stopAfterAsks;  // Cancel answers true from this ask on
  } cases[] = {{"before the first row", 1}, {"midway", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateListExportInput in;
    in.config = &StateListConfigOf(StateListKind::OrdersState);
    in.totals = ReadStateListTotals(db(), *in.config, f);
    ReadAsWritten rows(db(), *in.config, f);
    rows.stopAfterAsks = c.stopAfterAsks;
    in.stream = &rows;
    in.dataFolder = dir.path();
    EXPECT_TRUE(WriteStateListExport(in, services).isEmpty());
    EXPECT_LT(rows.read, in.totals.count);
    EXPECT_TRUE(std::is_sorted(rows.told.begin(), rows.told.end()));
    if (!rows.told.isEmpty()) {
      EXPECT_LT(rows.told.last(), 100);
    }
    const QDir exports(dir.filePath("exports"));
    EXPECT_TRUE(exports.entryList(QDir::Files | QDir::Hidden).isEmpty())
        << exports.entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
  }
  // Not cancelled, the same export runs to the end and tells it.
  StateListExportInput in;
  in.config = &StateListConfigOf(StateListKind::OrdersState);
  in.totals = ReadStateListTotals(db(), *in.config, f);
  ReadAsWritten rows(db(), *in.config, f);
  in.stream = &rows;
  in.dataFolder = dir.path();
  const QString path = WriteStateListExport(in, services);
  ASSERT_FALSE(path.isEmpty());
  ASSERT_FALSE(rows.told.isEmpty());
  EXPECT_EQ(rows.told.last(), 100);
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  EXPECT_NE(book.Sheet(0).Cell(5 + in.totals.count - 1, 1).kind, vls::documents::XlsxCell::Kind::Empty);
}

TEST_P(StateListExportTest, DefectInspectionBlock) {
  for (int i = 1; i <= 4; ++i)
    Add(QString("d%1").arg(i), {{"nik", "Br"},
                                {"numzak", i},
                                {"numzaks", QString::number(i)},
                                {"flbrak", 1},
                                {"brakdate", Day(2024, 3, 10)},
                                {"id_faktura", 11},
                                {"brakman", "Петров"}});
  const StateListFilter f(StateListKind::Defects, QDate(2024, 3, 15));
  const QString path = Write(StateListKind::Defects, f);
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  vls::documents::XlsxSheet s = book.Sheet(0);
  EXPECT_EQ(s.Cell(2, 1).text, "Дата брака");
  EXPECT_EQ(s.Cell(3, 2).text, "Br-4");
  EXPECT_EQ(s.Cell(3, 4).text, "Глянец");  // D: texture after the area
  EXPECT_EQ(s.Cell(3, 7).text, "Петров");
  ExpectFramed(s, 3, 6, 7);
  EXPECT_EQ(s.Cell(7, 1).kind, vls::documents::XlsxCell::Kind::Empty);
  const auto dump = Openpyxl(path);
  if (!dump) GTEST_SKIP() << "openpyxl is not installed";
  EXPECT_EQ(Value(*dump, "A6"), "datetime:2024-03-10:B");
  EXPECT_EQ(Value(*dump, "G6"), "str:Петров:B");
}

TEST_P(StateListExportTest, ContractsChosenColumnsAndEmptyChoice) {
  StateListFilter f(StateListKind::Contracts, QDate(2024, 3, 15));
  // number of the contract, city, notes (in grid order whatever the order chosen)
  const QString path = Write(StateListKind::Contracts, f, {20, 0, 3});
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  vls::documents::XlsxSheet s = book.Sheet(0);
  EXPECT_EQ(s.Cell(2, 1).text, "№ договора");
  EXPECT_EQ(s.Cell(2, 2).text, "t430");
  EXPECT_EQ(s.Cell(2, 3).text, "t952");
  EXPECT_EQ(s.Cell(3, 1).text, "E-5");  // contract number descending
  EXPECT_EQ(s.Cell(3, 2).text, "O'Keefe");
  ExpectFramed(s, 2, 6, 3);
  const auto dump = Openpyxl(path);
  if (dump) {
    EXPECT_EQ(Value(*dump, "C6"), "str:C:B");
  }

  // No column ticked: the template's copy unchanged.
  const QString unchanged = Write(StateListKind::Contracts, f, {});
  EXPECT_NE(unchanged, path);
  vls::documents::XlsxWorkbook copy;
  ASSERT_TRUE(copy.Open(unchanged));
  EXPECT_EQ(copy.Sheet(0).Cell(2, 1).kind, vls::documents::XlsxCell::Kind::Empty);
  EXPECT_EQ(copy.Sheet(0).LastRow(), 1);  // the title alone
}

// The contracts export wrote its dates and areas as texts a reader could
// neither sum nor sort: they are dates and numbers.
TEST_P(StateListExportTest, ContractsWriteDatesAndNumbersAsSuch) {
  const StateListFilter f(StateListKind::Contracts, QDate(2024, 3, 15));
  const QString path = Write(StateListKind::Contracts, f, {1, 7});  // contract date, area
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  vls::documents::XlsxSheet s = book.Sheet(0);
  EXPECT_EQ(s.Cell(3, 1).kind, vls::documents::XlsxCell::Kind::Number);
  EXPECT_DOUBLE_EQ(s.Cell(3, 1).number, Day(2024, 3, 15));
  EXPECT_EQ(s.Cell(3, 2).kind, vls::documents::XlsxCell::Kind::Number);
  EXPECT_DOUBLE_EQ(s.Cell(3, 2).number, 2.25);
  const auto dump = Openpyxl(path);
  if (!dump) GTEST_SKIP() << "openpyxl is not installed";
  EXPECT_EQ(Value(*dump, "A3"), "datetime:2024-03-15:B");
  EXPECT_EQ(Value(*dump, "B3"), "float:2.25:B");
}

TEST_P(StateListExportTest, TemplatesByLanguageAndFailures) {
  const StateListFilter f(StateListKind::OrdersState, QDate(2024, 3, 15));
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(Write(StateListKind::OrdersState, f, {}, 1)));
  EXPECT_EQ(book.Sheet(0).Cell(4, 1).text, "Order");
  EXPECT_EQ(StateListTemplate(StateListConfigOf(StateListKind::Defects), 1), "брак.xlsx");
  // The files are named in the interface language, whatever the template's name.
  const struct {
    StateListKind kind;
    int lang;
    const char* name;
  } names[] = {{StateListKind::OrdersState, 0, "заказы_"}, {StateListKind::OrdersState, 1, "orders_"},
               {StateListKind::Contracts, 0, "договоры_"}, {StateListKind::Contracts, 1, "contracts_"},
               {StateListKind::Defects, 0, "брак_"},       {StateListKind::Defects, 1, "defects_"}};
  for (const auto& n : names)
    EXPECT_TRUE(QFileInfo(Write(n.kind, StateListFilter(n.kind, QDate(2024, 3, 15)), {0}, n.lang))
                    .fileName()
                    .startsWith(QString::fromUtf8(n.name)))
        << n.name;

  // A missing template and an unwritable folder are reported with the path.
  services.shippedTemplates = dir.path() + "/none";
  try {
    Write(StateListKind::OrdersState, f);
    FAIL() << "no template";
  } catch (const vls::documents::DocumentError& e) {
    EXPECT_TRUE(e.message().contains(dir.path() + "/none/заказы.xlsx")) << e.message().toStdString();
  }
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  QFile blocker(dir.path() + "/blocked");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  StateListExportInput in;
  in.config = &StateListConfigOf(StateListKind::Defects);
  in.dataFolder = dir.path() + "/blocked";  // a file where the folder should be
  EXPECT_THROW(WriteStateListExport(in, services), vls::documents::DocumentError);
}

VLS_INSTANTIATE_BACKEND_TEST(StateListTest);
VLS_INSTANTIATE_BACKEND_TEST(StateListExportTest);
