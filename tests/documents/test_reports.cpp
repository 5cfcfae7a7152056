// The analytical reports: the filter clause of the parameters dialog, the
// company list, and the reports run over one small order database on SQLite
// and PostgreSQL, each in its grouped and its one-statement-per-row form,
// down to the workbook they write.

#include "catalog/datacatalog.h"
#include "clients/clientmoneystore.h"
#include "documents/reports/reportoutput.h"
#include "documents/reports/reports.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/typedentry.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/daynumber.h"
#include "platform/schema/schemabuilder.h"
#include "platform/transaction.h"
#include "tests/documents/reportrun.h"
#include "tests/documents/xlsxtestutil.h"
#include "tests/support/dbtemplate.h"
#include "tests/support/dbtest.h"
#include "tests/support/qstring_print.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/textids.h"
#include "documents/spreadsheet/textids.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "documents/textids.h"
#include "texts/texttable.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vls::documents;
using namespace vls::documents::reports;

namespace {

const vls::TextTable& Texts() {
  static const vls::TextTable table = [] {
    vls::TextTable t;
    vls::FillLanguageTable(t, vls::BuiltInTexts::Embedded(), {});
    return t;
  }();
  return table;
}

TextOf SlotTexts(int slot) {
  return [slot](vls::TextId n) { return Texts().textIn(slot, n); };
}

ReportFilter NoPeriod(std::array<bool, 5> statuses) {
  ReportFilter f;
  f.statuses = statuses;
  f.companyItemText = Texts().textIn(0, vls::txt::AllCompanies);
  return f;
}

}  // namespace

// --- the filter clause

TEST(ReportFilterClause, WorkedExampleAndTheEdges) {
  const TextOf ru = SlotTexts(0);
  ReportFilter f = NoPeriod({true, false, false, false, true});
  f.period = true;
  f.begin = vls::dateFromDayNumber(46000);
  f.end = vls::dateFromDayNumber(46006);
  FilterTexts t = ReportFilterSQL(f, ru);
  EXPECT_EQ(t.clause,
            "((((zakdate<46007) and ( zakdate>=46000 )and (zakdate>0))or ((dateotgr<46007) and ( "
            "dateotgr>=46000 )and (dateotgr>0)))and((zakaz.nsatzak=1)or (zakaz.nsatzak=5))) and "
            "(zakaz.status=0)");
  EXPECT_EQ(t.statusText, "новых,отгруженных заказов");
  EXPECT_EQ(t.periodText, ru(vls::txt::OverPeriod) + " " + vls::dateFromDayNumber(46000).toString("dd.MM.yyyy") + " " +
                              ru(vls::txt::ToReports) + " " + vls::dateFromDayNumber(46006).toString("dd.MM.yyyy"));
  EXPECT_EQ(t.companyText, ru(vls::txt::AllCompanies));

  // A period of one day ends at the next day.
  f.end = f.begin;
  f.statuses = {false, true, false, false, false};
  EXPECT_EQ(ReportFilterSQL(f, ru).clause,
            "((((dateobr<46001) and ( dateobr>=46000 )and (dateobr>0)))and((zakaz.nsatzak=2))) and (zakaz.status=0)");

  // No box ticked: every live order, whatever the period says.
  for (bool period : {false, true}) {
    f.period = period;
    f.statuses = {false, false, false, false, false};
    t = ReportFilterSQL(f, ru);
    EXPECT_EQ(t.clause, "(zakaz.status=0)");
    EXPECT_EQ(t.statusText, ru(vls::txt::AllOrders));
  }
  EXPECT_EQ(t.periodText.isEmpty(), false);

  // Period off: no date, the period text stays one blank; the status words
  // are joined by a comma without a blank.
  f.period = false;
  f.statuses = {false, true, true, false, false};
  t = ReportFilterSQL(f, ru);
  EXPECT_EQ(t.clause, "((zakaz.nsatzak=2)or (zakaz.nsatzak=3)) and (zakaz.status=0)");
  EXPECT_EQ(t.periodText, " ");
  EXPECT_EQ(t.statusText,
            ru(vls::TextId::FromNumber(955)) + "," + ru(vls::TextId::FromNumber(957)) + ru(vls::txt::Orders));

  // Company, manager and branch items add their identifiers; item 0 adds nothing.
  f.clientIds = {0, 101, 102};
  f.companyItem = 2;
  f.companyItemText = "BBB";
  f.managerIds = {0, 7};
  f.managerItem = 1;
  f.groupIds = {0, 3};
  f.branchItem = 1;
  t = ReportFilterSQL(f, ru);
  EXPECT_TRUE(
      t.clause.endsWith(") and (zakaz.status=0) and(zakaz.id_client=102) and(zakaz.id_man=7) and(zakaz.id_group=3)"));
  EXPECT_EQ(t.companyText, ru(vls::txt::OnCompany) + "BBB");
  // An item beyond the list adds nothing.
  f.companyItem = 3;
  EXPECT_FALSE(ReportFilterSQL(f, ru).clause.contains("id_client"));
}

TEST(ReportNumbers, CommaTextsAndLabels) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {{7, 1, "7,0"},      {1234.5, 1, "1234,5"}, {3.456, 2, "3,46"},
               {12.5, 2, "12,50"}, {0, 1, "0,0"},         {-2.25, 1, "-2,3"}};
  for (const auto& c : cases) EXPECT_EQ(CommaFixed(c.value, c.digits), c.text) << c.value;
  EXPECT_EQ(CommaGeneral(12.5), "12,5");
  EXPECT_EQ(OrderLabel(true, "ABC", "15", "2"), "К-ABC-15-2");
  EXPECT_EQ(OrderLabel(true, "ABC", "15", ""), "К-ABC-15");
  EXPECT_EQ(OrderLabel(false, "ABC", "15", "2"), "ABC-15-2");
}

// The progress window's caption and the label under it, in Russian and English.
TEST(ReportProgressWindow, CaptionAndLabelPerReport) {
  const struct {
    ReportKind kind;
    const char *caption, *label, *captionEn, *labelEn;
  } cases[] = {
      {ReportKind::Shipments, "Формирование отчета", "По отрузкам", "Building the report", "Shipments"},
      {ReportKind::Salary, "Формирование отчета", "По зар.плате", "Building the report", "Salary"},
      {ReportKind::Sales, "Формирование отчета", "По комплектующим", "Building the report", "Components"},
      // The others show one text twice.
      {ReportKind::OrdersSpec, "Обработка данных", "Обработка данных", "Data processing", "Data processing"},
      {ReportKind::Components, "Формирование отчетов", "Формирование отчетов", "Reports forming", "Reports forming"},
  };
  for (const auto& c : cases) {
    const ReportDefinition& d = Definition(c.kind);
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Texts().textIn(0, d.progressText), c.caption);
    EXPECT_EQ(Texts().textIn(0, d.ProgressLabel()), c.label);
    EXPECT_EQ(Texts().textIn(1, d.progressText), c.captionEn);
    EXPECT_EQ(Texts().textIn(1, d.ProgressLabel()), c.labelEn);
  }
}

// --- the reports over one order database

namespace {

class ReportsDbTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    vls::test::UseTemplateDatabase(QStringLiteral("tables"), [](vls::Database& db) { vls::schema::CreateMissing(db); });
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Fixture();
  }

  // The order states 1 to 5, for the reports that name an order's state.
  void AddOrderStates() {
    for (int s = 1; s <= 5; ++s) db().exec("insert into statuszak(id_statzak,statuszak) values(?,'s')", {s});
  }

  void Fixture() {
    for (auto [id, nik] : std::initializer_list<std::pair<int, const char*>>{{101, "AAA"}, {102, "BBB"}, {103, ""}})
      db().exec("insert into client(id_server,nik,status) values(?,?,0)", {id, QString::fromUtf8(nik)});
    const struct {
      int id;
      const char* name;
      double width;
    } textures[] = {{11, "Мат", 320}, {12, "Глянец", 200}, {13, "Сатин", 300}};
    for (const auto& t : textures) {
      db().exec("insert into faktura(id_server,name,sfakt,status) values(?,?,?,0)",
                {t.id, QString::fromUtf8(t.name), t.width});
      catalog.AddFactura(t.id, t.id, 0, t.width, 0, 0, 0, 0, QString::fromUtf8(t.name));
    }
    const struct {
      int id;
      const char* name;
    } colours[] = {{21, "Белый"}, {22, "Красный"}, {23, "Синий"}};
    for (const auto& c : colours) {
      db().exec("insert into mcolor(id_server,name,status) values(?,?,0)", {c.id, QString::fromUtf8(c.name)});
      catalog.AddColor(c.id, c.id, 0, 0, QString::fromUtf8(c.name));
    }
    for (auto [f, c, s] : std::initializer_list<std::tuple<int, int, int>>{
             {11, 21, 0}, {11, 22, 0}, {12, 21, 0}, {12, 23, 1}, {13, 21, 0}})
      db().exec("insert into faktwc(id_faktura,id_color,status) values(?,?,?)", {f, c, s});

    // Orders: id, client, nick (null for none), number, status, texture,
    // colour, area charged, date.
    const struct {
      int id, client;
      const char* nik;
      int nsatzak, status, texture, colour;
      double sopl;
      int multi;
      const char* version;
    } orders[] = {
        {1, 101, "AAA", 1, 0, 11, 21, 4, 0, ""},    {2, 101, "AAA", 2, 0, 11, 22, 6, 0, ""},
        {3, 102, "BBB", 3, 0, 12, 21, 12, 0, ""},   {4, 102, "BBB", 5, 0, 12, 23, 18, 0, ""},
        {5, 103, nullptr, 4, 0, 13, 21, 20, 0, ""}, {6, 103, "", 1, 0, 13, 21, 10, 0, ""},
        {7, 101, "AAA", 1, 1, 11, 21, 100, 0, ""},  {8, 101, "AAA", 1, 0, 11, 21, 0, 1, "2"},
    };
    for (const auto& o : orders)
      db().exec(
          "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,"
          "id_color,sopl,susad,splen,splenm,zakdate,fmultfakt,lprezerv,lisp) "
          "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
          {o.id, o.id, o.client, o.nik ? QVariant(QString::fromUtf8(o.nik)) : QVariant(QMetaType(QMetaType::QString)),
           QString::number(10 + o.id), QString::fromUtf8(o.version), o.nsatzak, o.status, o.texture, o.colour, o.sopl,
           o.sopl * 0.9, o.sopl * 1.1, o.sopl * 1.2, 46000 + o.id, o.multi, 100.0 * o.id, 10.0 * o.id});

    // Articles (status 5) and batches (status 0).
    db().exec(
        "insert into components(id_comp,typecomp,status,namecomp,edizmer) values "
        "(501,3,5,'Профиль','м'),(502,3,5,'Лампа','шт'),(701,2,5,'Гарпун','м'),(801,9,5,'Монтаж','м2')");
    db().exec(
        "insert into components(id_comp,typecomp,status,id_faktura,sprice2,sprice3,LAll) values "
        "(601,3,0,0,40,0,100),(602,2,0,0,10,5,0),(603,1,0,11,100,50,50)");
    // Positions: order, kind, article or texture, colour, batch, required,
    // price, charged quantity, written off.
    const struct {
      int order, kind, article, colour, batch;
      double required, price, sopl, spisan;
    } positions[] = {
        {1, 3, 501, 0, 601, 2, 50, 0, 2},  {2, 3, 501, 0, 0, 1, 50, 0, 0},        {3, 3, 502, 0, 0, 0, 70, 0, 0},
        {4, 3, 503, 0, 0, 1, 10, 0, 0},    {8, 1, 11, 21, 603, 10, 500, 3.2, 10}, {8, 1, 11, 21, 0, 1, 500, 3.2, 0},
        {8, 1, 11, 22, 0, 1, 500, 3.2, 0}, {8, 2, 701, 0, 602, 4, 20, 0, 4},      {8, 9, 801, 0, 0, 2, 300, 0, 0},
        {7, 3, 501, 0, 601, 50, 50, 0, 0},
    };
    int spec = 0;
    for (const auto& p : positions) {
      const bool film = p.kind == 1;
      db().exec(
          "insert into speccomp(id_zakaz,typecomp,id_spec,id_compnm,id_fakt,id_col,id_comp,lprezerv,sprice,"
          "sopl,lspisan,status,edizm) values(?,?,?,?,?,?,?,?,?,?,?,0,'м')",
          {p.order, p.kind, ++spec, film ? 0 : p.article, film ? p.article : 0, p.colour, p.batch, p.required, p.price,
           p.sopl, p.spisan});
    }
  }

  ReportSheet Run(ReportKind kind, const ReportFilter& filter, bool perRow, int slot = 0, int* statements = nullptr) {
    vls::test::ScriptedReportRun reportRun(SlotTexts(slot));
    ReportContext context{db(), catalog, reportRun};
    context.langIndex = slot;
    context.perRowStatements = perRow;
    context.easySolveZp = easySolveZp;
    context.pieceMeasure = pieceMeasure;
    context.reportSaleMode = reportSaleMode;
    context.ordersPerPass = ordersPerPass;
    ReportSheet sheet = RunReadOnly(context, [&](ReportContext& c) { return Definition(kind).run(filter, c); });
    if (statements) *statements = context.statements;
    return sheet;
  }

  // Both forms of a report give the same sheet; the grouped one runs a fixed
  // handful of statements whatever the number of rows.
  ReportSheet Both(ReportKind kind, const ReportFilter& filter, int slot = 0) {
    int perRowCount = 0, groupedCount = 0;
    const ReportSheet perRow = Run(kind, filter, true, slot, &perRowCount);
    const ReportSheet grouped = Run(kind, filter, false, slot, &groupedCount);
    EXPECT_EQ(grouped.block, perRow.block);
    EXPECT_EQ(grouped.cells.size(), perRow.cells.size());
    for (int i = 0; i < std::min(grouped.cells.size(), perRow.cells.size()); ++i)
      EXPECT_EQ(grouped.cells[i].text, perRow.cells[i].text);
    EXPECT_EQ(grouped.produce, perRow.produce);
    EXPECT_LE(groupedCount, 12);
    return grouped;
  }

  static QString Cell(const ReportSheet& s, int row, int column) { return s.block.value(row).value(column).toString(); }

  CDataCatalog catalog;
  // The services of a report written to a workbook: the shipped templates, a
  // desktop that takes the file (a test may add the user's templates).
  vls::documents::test::AcceptingDesktop desktop;
  DocumentServices services{.desktop = &desktop, .shippedTemplates = ShippedTemplatesFolder()};
  int easySolveZp = 0;
  int pieceMeasure = 0;
  int reportSaleMode = 0;
  qint64 ordersPerPass = kOrdersPerPass;
  const ReportFilter all = NoPeriod({true, true, true, true, true});
};

}  // namespace

// A client is listed by its nick, else its name, else its company; one
// with none of them (103) is left out.
TEST_P(ReportsDbTest, CompanyListNamesClientsAsEveryListAndSkipsNameless) {
  db().exec(
      "insert into client(id_server,nik,name,company,status) values(109,' ','Сидоров',null,0),"
      "(110,null,null,'ООО Ромашка',0)");
  db().exec("insert into zakaz(id_zakaz,id_server,id_client,status,nsatzak) values(20,20,109,0,1),(21,21,110,0,1)");
  const CompanyList list = ReportFillCompanyList(db(), SlotTexts(0));
  EXPECT_EQ(list.names,
            (QStringList{Texts().textIn(0, vls::txt::AllCompanies), "AAA", "BBB", "ООО Ромашка", "Сидоров"}));
  EXPECT_EQ(list.ids, (QList<int>{0, 101, 102, 110, 109}));
  db().exec("update zakaz set status=1 where id_zakaz in (20,21)");
  // Item 2 filters by the client after the skipped one.
  ReportFilter f = all;
  f.clientIds = list.ids;
  f.companyItem = 2;
  f.companyItemText = list.names[2];
  EXPECT_TRUE(ReportFilterSQL(f, SlotTexts(0)).clause.endsWith("and(zakaz.id_client=102)"));
  const ReportSheet s = Both(ReportKind::TexturesDealer, f);
  ASSERT_EQ(s.block.size(), 3);  // heading, BBB, totals
  EXPECT_EQ(Cell(s, 1, 1), "BBB");
}

TEST_P(ReportsDbTest, TextureSummaryRanksByAreaWithLinkedColours) {
  const ReportSheet s = Both(ReportKind::Textures, all);
  EXPECT_EQ(s.blockRow, 11);
  ASSERT_EQ(s.cells.size(), 3);
  EXPECT_EQ(s.cells[0].row, 3);
  EXPECT_EQ(s.cells[0].text, "новых,обработанных,отправленных в пр-во,изготовленных,отгруженных заказов");
  // Глянец 30 and Сатин 30 keep their list order, Мат 10 comes last; the
  // dead link of Глянец and Синий gives no colour line.
  const QList<QStringList> expected = {
      {"1", "Глянец (200)", " ", "30,0", "27,0", "3,0", "6,0", " "},
      {" ", " ", "Белый", "12,0", "10,8", "1,2", "2,4", " "},
      {"2", "Сатин (300)", " ", "30,0", "27,0", "3,0", "6,0", " "},
      {" ", " ", "Белый", "30,0", "27,0", "3,0", "6,0", " "},
      {"3", "Мат (320)", " ", "10,0", "9,0", "1,0", "2,0", " "},
      {" ", " ", "Белый", "4,0", "3,6", "0,4", "0,8", " "},
      {" ", " ", "Красный", "6,0", "5,4", "0,6", "1,2", " "},
  };
  ASSERT_EQ(s.block.size(), expected.size());
  for (int r = 0; r < expected.size(); ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Cell(s, r, c), expected[r][c]) << r << " " << c;
}

TEST_P(ReportsDbTest, TexturesByDealerGivesOneLineForOrdersWithoutNick) {
  const ReportSheet s = Both(ReportKind::TexturesDealer, all);
  EXPECT_EQ(s.blockRow, 8);
  // Three dealers (the orders without nick among them) and three textures.
  ASSERT_EQ(s.block.size(), 5);
  for (const QVariantList& row : s.block) EXPECT_EQ(row.size(), 5);
  const QList<QStringList> expected = {
      {"#", Texts().textIn(0, vls::txt::Dealer), "Мат (320)", "Глянец (200)", "Сатин (300)"},
      {"1", "", " ", " ", "30,00"},
      {"2", "AAA", "10,00", " ", " "},
      {"3", "BBB", " ", "30,00", " "},
      {"", "", "10,00", "30,00", "30,00"},
  };
  for (int r = 0; r < expected.size(); ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Cell(s, r, c), expected[r][c]) << r << " " << c;
  EXPECT_FALSE(s.block[4][0].isValid());  // the totals line's first cells stay empty
}

TEST_P(ReportsDbTest, ComponentsAtBatchAndSalePrices) {
  const ReportSheet s = Both(ReportKind::Components, all);
  EXPECT_EQ(s.blockRow, 8);
  // Профиль: 2 bound at 40 and 1 unbound, both sold at 50; Лампа needs none;
  // article 503 has no article row and no line, the deleted order counts nowhere.
  const QList<QStringList> expected = {
      {"1", "Профиль", "м", "3,0", "80,0", "150,0", "70,0", " "},
      {"2", "Лампа", "шт", " ", " ", " ", " ", " "},
  };
  ASSERT_EQ(s.block.size(), expected.size());
  for (int r = 0; r < expected.size(); ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Cell(s, r, c), expected[r][c]) << r << " " << c;

  // No component position among the chosen orders: no workbook.
  const ReportSheet none = Both(ReportKind::Components, NoPeriod({false, false, false, true, false}));
  EXPECT_FALSE(none.produce);
}

TEST_P(ReportsDbTest, OrdersWithSpecifications) {
  const ReportFilter newOrders = NoPeriod({true, false, false, false, false});
  const ReportSheet s = Both(ReportKind::OrdersSpec, newOrders);
  EXPECT_EQ(s.blockRow, 9);
  // Orders 1, 6 (no film/harpoon/... rows but a component) and 8, by date.
  // Order 1: one component line on one row, then an empty row.
  ASSERT_GE(s.block.size(), 2);
  EXPECT_EQ(Cell(s, 0, 0), "1");
  EXPECT_EQ(Cell(s, 0, 2), "AAA-11");
  EXPECT_EQ(Cell(s, 0, 1), vls::dateFromDayNumber(46001).toString("dd.MM.yyyy"));
  EXPECT_EQ(Cell(s, 0, 30), "Профиль");
  EXPECT_DOUBLE_EQ(s.block[0][32].toDouble(), 80);  // 2 at the batch price 40
  EXPECT_EQ(s.block[0][51].toInt(), 1);
  EXPECT_TRUE(s.block[1].isEmpty());
  // Order 6 has no position: its order row and an empty row. It has no
  // nick: its plain number.
  EXPECT_EQ(Cell(s, 2, 2), "16");
  EXPECT_TRUE(s.block[3].isEmpty());
  // Order 8: three film lines, one harpoon and one mounting line on four rows.
  const int first = 4;
  ASSERT_EQ(s.block.size(), first + 4 + 1);
  for (int r = first; r < first + 4; ++r) EXPECT_EQ(Cell(s, r, 2), "К-AAA-18-2");
  EXPECT_EQ(Cell(s, first, 0), "3");
  EXPECT_EQ(Cell(s, first + 3, 0), "6");
  EXPECT_EQ(Cell(s, first, 5), "Мат (320) - Белый");
  // 10 m at the batch price 100 and its extra 50 over 50 m, 3.2 m wide.
  EXPECT_DOUBLE_EQ(s.block[first][12].toDouble(), 3232);
  EXPECT_EQ(Cell(s, first + 1, 5), "");  // a film without batch: no name, no cost
  EXPECT_DOUBLE_EQ(s.block[first + 1][12].toDouble(), 0);
  EXPECT_EQ(Cell(s, first + 2, 17), "Гарпун");
  EXPECT_DOUBLE_EQ(s.block[first + 2][19].toDouble(), 40);  // Lall 0: sprice2 only
  EXPECT_EQ(s.block[first + 2][22].toInt(), 0);
  EXPECT_EQ(Cell(s, first + 2, 38), "Монтаж");
  const QVariantList& totals = s.block[first + 3];
  EXPECT_FALSE(totals[5].isValid());
  EXPECT_DOUBLE_EQ(totals[29].toDouble(), 800);  // lprezerv
  EXPECT_DOUBLE_EQ(totals[44].toDouble(), 80);   // lisp
  // Film 3 × 3.2 × 500 = 4800, harpoon 80, mounting 600.
  EXPECT_DOUBLE_EQ(totals[16].toDouble(), 4800);
  EXPECT_DOUBLE_EQ(totals[48].toDouble(), 5480);
  EXPECT_DOUBLE_EQ(totals[49].toDouble(), 3232 + 40 + 800 + 80);
  EXPECT_DOUBLE_EQ(totals[50].toDouble(), 5480 - 4152);
  // The report's total row: text 1036 and in slot 0 the eight totals.
  const QVariantList& last = s.block.last();
  EXPECT_EQ(last[2].toString(), Texts().textIn(0, vls::txt::TotalReports));
  EXPECT_DOUBLE_EQ(last[12].toDouble(), 3232);
  EXPECT_DOUBLE_EQ(last[19].toDouble(), 40);
  EXPECT_DOUBLE_EQ(last[32].toDouble(), 80);
  EXPECT_DOUBLE_EQ(last[29].toDouble(), 100 + 800);  // an order without positions adds nothing
}

TEST_P(ReportsDbTest, SpecificationCellsKeepTheirTypes) {
  // The workbook writes a cell by its value's type: a number text stays
  // text, a film without batch has an empty name (text) where an unfilled
  // cell has none, and the orders' separator rows hold no cells at all.
  const ReportSheet s = Both(ReportKind::OrdersSpec, NoPeriod({true, false, false, false, false}));
  ASSERT_EQ(s.block.size(), 9);
  const int text = QMetaType::QString, real = QMetaType::Double, whole = QMetaType::Int, none = 0;
  const struct {
    int row, column, type;
  } cases[] = {
      {0, 0, text},  {0, 1, text},   {0, 2, text},  {0, 3, text},  {0, 30, text}, {0, 32, real},
      {0, 5, none},  {0, 51, whole}, {2, 0, text},  {2, 2, text},  {2, 5, none},  {2, 51, none},
      {4, 5, text},  {4, 12, real},  {4, 13, real}, {5, 5, text},  {5, 12, real}, {5, 17, none},
      {6, 17, text}, {6, 22, whole}, {6, 38, text}, {6, 40, real}, {7, 5, none},  {7, 14, real},
      {7, 48, real}, {7, 51, whole}, {8, 2, text},  {8, 12, real}, {8, 0, none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(s.block.value(c.row).value(c.column).metaType().id(), c.type)
        << "row " << c.row << " column " << c.column;
  EXPECT_TRUE(s.block[4 + 1][5].toString().isEmpty());
  // Rows end at their last filled column; the totals rows and the report's
  // total row are whole, the separators empty.
  const struct {
    int row, width;
  } widths[] = {{0, 52}, {1, 0}, {2, 52}, {3, 0}, {4, 14}, {5, 14}, {6, 41}, {7, 52}, {8, 52}};
  for (const auto& w : widths) EXPECT_EQ(s.block[w.row].size(), w.width) << "row " << w.row;
}

TEST_P(ReportsDbTest, SpecificationLinesKeepTheirOrderAndNamesAcrossOrders) {
  // Three new orders of one day: 30 with its positions written in reverse
  // order (a component, then two films of other textures and colours), 31
  // without positions, 32 with a film like 30's second one.
  for (int id : {30, 31, 32})
    db().exec(
        "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,"
        "sopl,zakdate,fmultfakt,lprezerv,lisp) values(?,?,101,'AAA',?,'',1,0,11,21,10,46050,0,5,1)",
        {id, id, QString::number(id)});
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,sprice2,sprice3,LAll) values "
      "(604,1,0,12,80,0,0)");
  const struct {
    int order, kind, spec, article, colour, batch;
  } positions[] = {{30, 3, 9, 501, 0, 601}, {30, 1, 8, 11, 22, 603}, {30, 1, 7, 12, 21, 604}, {32, 1, 1, 11, 22, 603}};
  for (const auto& p : positions) {
    const bool film = p.kind == 1;
    db().exec(
        "insert into speccomp(id_zakaz,typecomp,id_spec,id_compnm,id_fakt,id_col,id_comp,lprezerv,sprice,"
        "sopl,lspisan,status,edizm) values(?,?,?,?,?,?,?,1,100,2,1,0,'м')",
        {p.order, p.kind, p.spec, film ? 0 : p.article, film ? p.article : 0, p.colour, p.batch});
  }
  const ReportSheet s = Both(ReportKind::OrdersSpec, NoPeriod({true, false, false, false, false}));
  auto rowsOf = [&](const QString& label) {
    QList<int> rows;
    for (int r = 0; r < s.block.size(); ++r)
      if (Cell(s, r, 2) == label) rows << r;
    return rows;
  };
  const QList<int> o30 = rowsOf("AAA-30");
  const QList<int> o31 = rowsOf("AAA-31");
  const QList<int> o32 = rowsOf("AAA-32");
  // The films by their place in the specification, each on a row of its
  // own with its texture and colour; the component on the last film's row;
  // the totals on a row of their own.
  ASSERT_EQ(o30.size(), 3);
  EXPECT_EQ(Cell(s, o30[0], 5), "Глянец (200) - Белый");
  EXPECT_EQ(Cell(s, o30[1], 5), "Мат (320) - Красный");
  EXPECT_EQ(Cell(s, o30[1], 30), "Профиль");
  EXPECT_EQ(s.block[o30[2]].size(), 52);
  EXPECT_DOUBLE_EQ(s.block[o30[2]][16].toDouble(), 400);  // two films of 2 at 100
  ASSERT_EQ(o31.size(), 1);
  EXPECT_EQ(s.block[o31[0]].size(), 52);
  EXPECT_TRUE(s.block[o31[0] + 1].isEmpty());
  ASSERT_EQ(o32.size(), 1);
  EXPECT_EQ(Cell(s, o32[0], 5), "Мат (320) - Красный");
  // One day's text on every row of the three orders.
  const QString day = vls::dateFromDayNumber(46050).toString("dd.MM.yyyy");
  for (int r : o30 + o31 + o32) EXPECT_EQ(Cell(s, r, 1), day);
}

TEST_P(ReportsDbTest, SpecificationPositionsReachOrdersWhoseKeysLieFarApart) {
  // An order's key far beyond the others': its positions still reach it.
  db().exec(
      "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,"
      "sopl,zakdate,fmultfakt,lprezerv,lisp) values(5000000,5000000,101,'AAA','77','',1,0,11,21,10,46050,0,5,1)");
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_spec,id_compnm,id_fakt,id_col,id_comp,lprezerv,sprice,"
      "sopl,lspisan,status,edizm) values(5000000,3,1,501,0,0,601,1,100,2,1,0,'м')");
  const ReportSheet s = Both(ReportKind::OrdersSpec, NoPeriod({true, false, false, false, false}));
  int row = -1;
  for (int r = 0; r < s.block.size(); ++r)
    if (Cell(s, r, 2) == "AAA-77") row = r;
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(s, row, 30), "Профиль");
  EXPECT_EQ(Cell(s, 0, 30), "Профиль");  // order 1's, as before
}

TEST_P(ReportsDbTest, SpecificationLeavesOutPositionsWithoutTheirRows) {
  // A film without its texture or colour row, an article without its row and
  // a deleted position show nowhere; the one whole position shows alone.
  db().exec(
      "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,"
      "sopl,zakdate,fmultfakt,lprezerv,lisp) values(40,40,101,'AAA','40','',1,0,11,21,10,46050,0,5,1)");
  const struct {
    int kind, article, texture, colour, status;
  } positions[] = {
      {1, 0, 99, 21, 0},  // no such texture
      {1, 0, 11, 99, 0},  // no such colour
      {3, 999, 0, 0, 0},  // no such article
      {3, 501, 0, 0, 1},  // deleted
      {3, 501, 0, 0, 0},  // the whole one
  };
  int spec = 0;
  for (const auto& p : positions)
    db().exec(
        "insert into speccomp(id_zakaz,typecomp,id_spec,id_compnm,id_fakt,id_col,id_comp,lprezerv,sprice,"
        "sopl,lspisan,status,edizm) values(40,?,?,?,?,?,601,1,100,2,1,?,'м')",
        {p.kind, ++spec, p.article, p.texture, p.colour, p.status});
  const ReportSheet s = Both(ReportKind::OrdersSpec, NoPeriod({true, false, false, false, false}));
  QList<int> rows;
  for (int r = 0; r < s.block.size(); ++r)
    if (Cell(s, r, 2) == "AAA-40") rows << r;
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(Cell(s, rows[0], 30), "Профиль");
  EXPECT_FALSE(s.block[rows[0]][5].isValid());  // no film line
  EXPECT_DOUBLE_EQ(s.block[rows[0]][33].toDouble(), 1);
}

// A texture or colour row stored twice under one identity (a deleted row
// beside the live one, or two live rows) lists each film position once: the
// sheet stays the sheet without the second rows, in both forms.
TEST_P(ReportsDbTest, SpecificationListsAFilmOnceWhenItsRowsAreKeptTwice) {
  const ReportSheet before = Run(ReportKind::OrdersSpec, all, false);
  ASSERT_GT(before.block.size(), 2);
  const struct {
    const char* what;
    int status;
  } twins[] = {{"a deleted twin", 1}, {"a live twin", 0}};
  for (const auto& twin : twins) {
    db().exec("insert into faktura(id_server,name,sfakt,status) values(11,?,320,?)",
              {QStringLiteral("Мат"), twin.status});
    db().exec("insert into mcolor(id_server,name,status) values(21,?,?)", {QStringLiteral("Белый"), twin.status});
    EXPECT_EQ(Both(ReportKind::OrdersSpec, all).block, before.block) << twin.what;
  }
}

TEST_P(ReportsDbTest, SpecificationTotalsAreSubtotalFormulasInOtherLanguages) {
  const ReportSheet s = Both(ReportKind::OrdersSpec, NoPeriod({true, false, false, false, false}), 1);
  const int totalRow = s.blockRow + int(s.block.size()) - 1;
  QStringList formulas;
  for (const celldata& c : s.cells)
    if (c.kind == CreportGenerator::Formula) {
      EXPECT_EQ(c.row, totalRow);
      formulas << c.text;
    }
  const int end = totalRow - 1;
  QStringList expected;
  for (const char* col : {"M", "T", "AD", "AG", "AS", "AW", "AX", "AY"})
    expected << QStringLiteral("SUBTOTAL(109,%1%2:%1%3)").arg(QString::fromLatin1(col)).arg(9).arg(end);
  EXPECT_EQ(formulas, expected);
  EXPECT_FALSE(s.block.last()[12].isValid());
  EXPECT_EQ(s.block.last()[2].toString(), Texts().textIn(1, vls::txt::TotalReports));
}

TEST_P(ReportsDbTest, DealersCeilingsWithCostAndMargin) {
  AddOrderStates();
  db().exec("insert into client(id_server,nik,status) values(104,'DDD',0),(0,'ZZZ',0)");
  db().exec(
      "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,sopl,"
      "splenm,susad,dang,allprice,stateopl,partm,fmultfakt,lprezerv,lisp,zakdate) values "
      "(9,9,104,'DDD','19','',1,0,11,21,10,12,9,4,5000,1,0,0,100,10,46009),"
      "(10,10,104,'DDD','20','',2,0,12,22,5,6,4.5,6,700,2,1,1,50,5,46010),"
      "(11,11,0,'ZZZ','21','',2,0,12,22,5,6,4.5,6,700,2,0,0,50,5,46010)");
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,sprice2,sprice3,LAll) values "
      "(901,1,0,11,100,0,0),(902,2,0,0,0.5,0,0),(903,2,0,0,1.5,0,0),(904,2,0,0,1,0,0)");
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,lrezerv,lspisan,status) values "
      "(9,1,901,4,6,0),(9,2,902,0.5,0,0),(9,2,903,0.5,0,0),(10,2,904,3,0,0),"
      // A work bound to a harpoon batch counts as a work, by its own kind.
      "(9,4,904,2,0,0)");
  ReportFilter f = all;
  f.clientIds = {0, 104, 0};
  f.companyItem = 1;
  f.companyItemText = "DDD";
  ReportSheet s = Both(ReportKind::OrdersDealers, f);
  EXPECT_EQ(s.blockRow, 9);
  ASSERT_EQ(s.block.size(), 4);
  EXPECT_EQ(Cell(s, 0, 0), "DDD");
  EXPECT_EQ(Cell(s, 0, 5), " ");
  // Film 10 × 100 × 3.2 = 3200; harpoon 0.5 × 0.5 = 0.2 and 0.5 × 1.5 = 0.8
  // (tenths, half to even); the order's own cost amounts 100 and 10.
  const QVariantList& o9 = s.block[1];
  EXPECT_EQ(o9[1].toInt(), 1);
  EXPECT_EQ(o9[3].toString(), "DDD-19");
  EXPECT_EQ(o9[4].toString(), "Мат (320)");
  EXPECT_EQ(o9[5].toString(), "Белый");
  EXPECT_DOUBLE_EQ(o9[9].toDouble(), 0.5);
  EXPECT_NEAR(o9[11].toDouble(), 3311, 1e-9);
  EXPECT_NEAR(o9[14].toDouble(), 5000 - 3311, 1e-9);
  EXPECT_EQ(o9[13].toString(), Texts().textIn(0, vls::txt::Paid));
  // A part order: no cost, no harpoon, the price is the margin.
  const QVariantList& o10 = s.block[2];
  EXPECT_EQ(o10[1].toInt(), 2);
  EXPECT_EQ(o10[3].toString(), "К-DDD-20");
  EXPECT_DOUBLE_EQ(o10[9].toDouble(), 0);
  EXPECT_DOUBLE_EQ(o10[11].toDouble(), 0);
  EXPECT_DOUBLE_EQ(o10[14].toDouble(), 700);
  const QVariantList& last = s.block[3];
  EXPECT_EQ(last[0].toString(), Texts().textIn(0, vls::txt::TotalReports));
  EXPECT_NEAR(last[11].toDouble(), 3311, 1e-9);
  EXPECT_DOUBLE_EQ(last[12].toDouble(), 5700);
  EXPECT_DOUBLE_EQ(last[6].toDouble(), 15);
  EXPECT_EQ(last[13].toString(), " ");

  // The dealer with identifier 0 has no line; an empty selection opens nothing.
  f.clientIds = {0, 0};
  s = Both(ReportKind::OrdersDealers, f);
  EXPECT_EQ(s.block.size(), 1);
  f.period = true;
  f.begin = f.end = QDate(2001, 1, 1);
  EXPECT_FALSE(Both(ReportKind::OrdersDealers, f).produce);
}

// A total over many orders is the sum of what the rows show: a thousand
// orders of 0.1 m² make 100 m², not the double's 99.9999999999986.
TEST_P(ReportsDbTest, DealersTotalOfManyOrdersIsExact) {
  AddOrderStates();
  db().exec("insert into client(id_server,nik,status) values(104,'DDD',0)");
  {
    vls::Transaction tx(db());
    for (int i = 1; i <= 1000; ++i)
      db().exec(
          "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,sopl,"
          "splenm,susad,dang,allprice,stateopl,partm,fmultfakt,lprezerv,lisp,zakdate) values "
          "(?,?,104,'DDD',?,'',2,0,12,22,0.1,0.1,0.1,0,0.1,2,1,0,0,0,46010)",
          {1000 + i, 1000 + i, QString::number(1000 + i)});
    tx.commit();
  }
  ReportFilter f = all;
  f.clientIds = {0, 104};
  f.companyItem = 1;
  f.companyItemText = "DDD";
  const ReportSheet s = Both(ReportKind::OrdersDealers, f);
  ASSERT_EQ(s.block.size(), 1002);
  const QVariantList& last = s.block.last();
  for (int column : {6, 7, 8, 12, 14}) EXPECT_EQ(last[column].toDouble(), 100.0) << column;
}

// The dealers' and the materials' reports read every position before they
// write a line: the bar moves through that pass to its half, then on,
// never back.
TEST_P(ReportsDbTest, TheBarMovesFromTheFirstPassOverThePositions) {
  AddOrderStates();
  // One dealer, texture and colour: the lines' own pass would not move the
  // bar at all. Positions of several orders, far apart by key.
  db().exec(
      "update zakaz set id_client=(select min(id_client) from zakaz where status=0),id_faktura=(select "
      "min(id_faktura) from zakaz where status=0),id_color=(select min(id_color) from zakaz where status=0)");
  db().exec("insert into components(id_comp,typecomp,status,sprice2,LAll) values(950,2,0,0.5,0)");
  const vls::RowSet orders = db().query("select id_zakaz from zakaz where status=0 order by id_zakaz");
  ASSERT_GE(orders.recordCount(), 3);
  for (int i = 0; i < orders.recordCount(); ++i)
    db().exec("insert into speccomp(id_zakaz,typecomp,id_comp,lrezerv,lspisan,status) values(?,2,950,1,0,0)",
              {orders.row(i).value(0)});
  for (ReportKind kind : {ReportKind::OrdersDealers, ReportKind::MaterialOrders}) {
    SCOPED_TRACE(int(kind));
    QList<int> bar;
    vls::test::ScriptedReportRun reportRun(SlotTexts(0));
    ReportContext context{db(), catalog, reportRun};
    reportRun.onProgress = [&bar](int percent) { bar << percent; };
    RunReadOnly(context, [&](ReportContext& c) { return Definition(kind).run(all, c); });
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](int p) { return p > 0 && p < 50; }));
    EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](int p) { return p >= 50; }));
    EXPECT_LE(bar.last(), 100);
  }
}

// The components report reads a large office's chosen orders in passes over
// their days, the bar moving pass by pass, never back, before the lines are
// made, which take no time to move it: a few articles of many orders; the
// sheet is the same as from one pass.
TEST_P(ReportsDbTest, TheComponentsBarMovesAsTheOrdersAreRead) {
  AddOrderStates();
  const vls::RowSet orders = db().query("select id_zakaz from zakaz where status=0 order by id_zakaz");
  ASSERT_GE(orders.recordCount(), 3);
  db().exec("insert into components(id_comp,typecomp,status,namecomp,edizmer) values(960,3,5,'Профиль','м')");
  for (int i = 0; i < orders.recordCount(); ++i) {
    db().exec("update zakaz set zakdate=? where id_zakaz=?", {45000 + i, orders.row(i).value(0)});
    db().exec("insert into speccomp(id_zakaz,typecomp,id_compnm,lprezerv,sprice,status) values(?,3,960,2,5,0)",
              {orders.row(i).value(0)});
  }
  const ReportSheet whole = Both(ReportKind::Components, all);
  QList<int> bar;
  QSet<int> readAtMoves;  // the statements run when the bar moved on
  vls::test::ScriptedReportRun reportRun(SlotTexts(0));
  ReportContext context{db(), catalog, reportRun};
  context.ordersPerPass = 1;  // a day's orders a pass, as a large office's share of them
  reportRun.onProgress = [&](int percent) {
    if (percent > 0 && percent < 100) readAtMoves << context.statements;
    bar << percent;
  };
  const ReportSheet sheet =
      RunReadOnly(context, [&](ReportContext& c) { return Definition(ReportKind::Components).run(all, c); });
  EXPECT_EQ(sheet.block, whole.block);
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_GE(readAtMoves.size(), 2) << "the bar moves between the reads, not after the last";
  EXPECT_LE(bar.last(), 100);
}

// A client, texture or colour whose row is kept twice under one name lists
// its orders once, as the lists of dealers, textures and colours name it once.
TEST_P(ReportsDbTest, RowsKeptTwiceListTheirOrdersOnce) {
  AddOrderStates();
  const ReportSheet dealers = Run(ReportKind::OrdersDealers, all, false);
  const ReportSheet materials = Run(ReportKind::MaterialOrders, all, false);
  ASSERT_GT(dealers.block.size(), 2);
  ASSERT_GT(materials.block.size(), 2);
  db().exec("insert into client(id_server,nik,status) values(101,'AAA',0)");
  db().exec("insert into faktura(id_server,name,sfakt,status) values(11,?,320,0)", {QStringLiteral("Мат")});
  db().exec("insert into mcolor(id_server,name,status) values(21,?,0)", {QStringLiteral("Белый")});
  EXPECT_EQ(Both(ReportKind::OrdersDealers, all).block, dealers.block);
  EXPECT_EQ(Both(ReportKind::MaterialOrders, all).block, materials.block);
}

// The film reports name a texture and a colour once per identity: a deleted
// texture row beside the live one (under a name that sorts first) and a
// second live colour row leave every sheet as it is without them, in both
// forms of each report.
TEST_P(ReportsDbTest, FilmReportsTakeOneRowOfATextureOrColourKeptTwice) {
  const double day1 = vls::toDayNumber(QDate(2026, 3, 1));
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,sprice2,datepost,id_sclad) "
      "values (990,1,0,11,22,10,6,2,?,1),(991,1,2,11,22,5,0,2,?,1)",
      {day1 + 2, day1});
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,id_fakt,id_col,lspisan,lprezerv,sopl,sprice,status,datespis,"
      "id_sclad) values (2,1,990,11,22,4,6,3.2,100,0,?,1),(2,1,991,11,22,1,1,0,100,0,?,1)",
      {day1 + 3, day1 + 1});
  db().exec("update zakaz set dateobr=? where id_zakaz=2", {day1 + 1});
  ReportFilter period = NoPeriod({false, true, false, false, false});
  period.period = true;
  period.begin = QDate(2026, 3, 1);
  period.end = QDate(2026, 3, 5);
  const struct {
    ReportKind kind;
    ReportFilter filter;
  } cases[] = {
      {ReportKind::Sales, NoPeriod({false, true, false, false, false})},
      {ReportKind::PurchaseSale, NoPeriod({false, true, false, false, false})},
      {ReportKind::PurchaseSaleNew, period},
      {ReportKind::Remnants, ReportFilter{}},
      {ReportKind::MaterialsPeriod, period},
      {ReportKind::Textures, NoPeriod({true, true, true, true, true})},
      {ReportKind::TexturesDealer, NoPeriod({true, true, true, true, true})},
      {ReportKind::MaterialOrders, NoPeriod({true, true, true, true, true})},
  };
  auto texts = [](const ReportSheet& s) {
    QStringList out;
    for (const QVariantList& row : s.block)
      for (const QVariant& v : row) out << v.toString();
    for (const celldata& c : s.cells)
      out << QStringLiteral("%1:%2:%3 %4").arg(c.sheet).arg(c.row).arg(c.column).arg(c.text);
    return out;
  };
  QList<QStringList> before;
  for (const auto& c : cases)
    for (bool perRow : {true, false}) {
      before << texts(Run(c.kind, c.filter, perRow));
      EXPECT_TRUE(before.last().join(u'|').contains(QStringLiteral("Мат"))) << int(c.kind);
    }
  db().exec("insert into faktura(id_server,name,sfakt,status) values(11,?,320,1)", {QStringLiteral("Акрил")});
  db().exec("insert into mcolor(id_server,name,status) values(22,?,0)", {QStringLiteral("Алый")});
  int at = 0;
  for (const auto& c : cases)
    for (bool perRow : {true, false})
      EXPECT_EQ(texts(Run(c.kind, c.filter, perRow)), before[at++]) << int(c.kind) << perRow;
}

TEST_P(ReportsDbTest, MaterialsFromOrdersByTextureAndColour) {
  AddOrderStates();
  // Order 12 of Мат, Красный: a film batch of another texture counts over
  // Мат's 320 cm; a works position adds nothing; payment state 3 is empty.
  db().exec(
      "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,sopl,"
      "splenm,susad,dang,allprice,stateopl,fmultfakt,lprezerv,lisp,zakdate) values "
      "(12,12,101,'AAA','22','',1,0,11,22,2,3,1.5,4,1000,3,0,1,2,46020)");
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,sprice2,sprice3,LAll) values "
      "(905,1,0,12,5,0,0),(906,4,0,0,99,0,0)");
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,lrezerv,lspisan,status) values "
      "(12,1,905,10,0,0),(12,4,906,1,0,0)");
  const ReportSheet s = Both(ReportKind::MaterialOrders, all);
  EXPECT_EQ(s.blockRow, 9);
  const QString total = Texts().textIn(0, vls::txt::TotalReports);
  // Textures by name: Глянец, Мат, Сатин; each texture line, its colours'
  // orders and subtotals, its total and a blank line but after the last.
  QStringList firstColumn, secondColumn;
  for (const QVariantList& row : s.block) {
    EXPECT_EQ(row.size(), 15);
    firstColumn << row[0].toString();
    secondColumn << row[1].toString();
  }
  EXPECT_EQ(firstColumn, (QStringList{"Глянец (200)",
                                      " ",
                                      " ",
                                      " ",
                                      " ",
                                      total + " - Глянец (200)",
                                      " ",
                                      "Мат (320)",
                                      " ",
                                      " ",
                                      " ",
                                      " ",
                                      " ",
                                      " ",
                                      total + " - Мат (320)",
                                      " ",
                                      "Сатин (300)",
                                      " ",
                                      " ",
                                      " ",
                                      total + " - Сатин (300)"}));
  EXPECT_EQ(secondColumn,
            (QStringList{" ",       "Белый",   total, "Синий", total, " ", " ",     " ",     "Белый", "Белый", total,
                         "Красный", "Красный", total, " ",     " ",   " ", "Белый", "Белый", total,   " "}));
  // The running number goes on across colours and textures.
  EXPECT_EQ(s.block[1][2].toInt(), 1);
  EXPECT_EQ(s.block[3][2].toInt(), 2);
  EXPECT_EQ(s.block[8][2].toInt(), 3);
  const QVariantList& o12 = s.block[12];
  EXPECT_EQ(o12[4].toString(), "AAA-22");
  EXPECT_DOUBLE_EQ(o12[10].toDouble(), 160 + 1 + 2);  // R(5 × 10 × 320 × 0.01) and the order's cost amounts
  EXPECT_DOUBLE_EQ(o12[13].toDouble(), 1000 - 163);
  EXPECT_EQ(o12[12].toString(), "");
  EXPECT_EQ(s.block[11][12].toString(), Texts().textIn(0, vls::txt::Unpaid));  // order 2 unpaid
  // Subtotal of Красный: orders 2 and 12; column 13 holds the number 0.
  const QVariantList& sub = s.block[13];
  EXPECT_DOUBLE_EQ(sub[5].toDouble(), 6 + 2);
  EXPECT_DOUBLE_EQ(sub[12].toDouble(), 0);
  EXPECT_EQ(sub[12].typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(s.block[14][5].toDouble(), 4 + 0 + 6 + 2);
  // The multi-texture order with a version.
  EXPECT_EQ(s.block[9][4].toString(), "К-AAA-18-2");
}

TEST_P(ReportsDbTest, SalaryPerRoleCrewAndMeasurer) {
  db().exec(
      "insert into movusers(id_man,name,status,is_client,id_profile) values "
      "(51,'Гарпунщик А',0,3,6),(52,'Раскройщик Б',0,3,7),(55,'Замерщик В',0,3,10),"
      "(61,'Монтажник 1',0,3,9),(62,'Монтажник 2',0,3,9),(63,'Монтажник 3',0,3,9)");
  db().exec(
      "insert into components(id_comp,typecomp,status,sprice4,sprice2) values "
      "(1001,10,0,1,1.25),(1011,10,0,11,0.75),(1008,10,0,8,500),(1099,10,1,2,1000)");
  db().exec(
      "insert into zakaz(id_zakaz,id_server,nik,numzaks,dvers,fmultfakt,nsatzak,status,zakdate,lisp,dang,pusad,"
      "susad,id_manmont,id_manzamer,id_mangarpun) values "
      "(20,20,'АБВ','15','2',1,1,0,46100,100,6,1,1,0,55,52),(21,0,'АБВ','16','',0,1,0,46101,50,2,0,0,0,0,0)");
  // Staff rows of order 20 (its server identifier) and rows under 0, which
  // belong to no order that has reached the server.
  db().exec(
      "insert into zakaz_sostav(id_zakaz,id_man,btype,status) values "
      "(20,51,0,0),(20,61,1,0),(20,62,1,0),(20,63,1,0),(20,52,0,1),(0,51,0,0),(0,61,1,0)");
  ReportFilter f = all;
  f.period = true;
  f.begin = vls::dateFromDayNumber(46100);
  f.end = vls::dateFromDayNumber(46101);
  // A manager chosen for an earlier report does not narrow this one.
  f.managerIds = {0, 999};
  f.managerItem = 1;
  ReportSheet s = Both(ReportKind::Salary, f);
  EXPECT_EQ(s.blockRow, 9);
  ASSERT_EQ(s.block.size(), 3 + 1 + 1 + 1);  // order 20's crew rows, order 21, totals, blank
  const QVariantList& r0 = s.block[0];
  EXPECT_EQ(r0[0].toInt(), 1);
  EXPECT_EQ(r0[2].toString(), "К-АБВ-15-2");
  EXPECT_EQ(r0[3].toString(), "Гарпунщик А");
  EXPECT_DOUBLE_EQ(r0[4].toDouble(), 1.2);  // 1 × 1.25
  EXPECT_EQ(r0[5].toInt(), 0);              // no live rate 2
  EXPECT_DOUBLE_EQ(r0[8].toDouble(), 0.8);  // 1 × 0.75
  EXPECT_FALSE(r0[10].isValid());           // nobody in role 2 (the staff row is deleted)
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(s.block[m][17].toString(), QStringLiteral("Монтажник %1").arg(m + 1));
    EXPECT_DOUBLE_EQ(s.block[m][18].toDouble(), 33.3);
    EXPECT_EQ(s.block[m][0].toInt(), 1);
  }
  EXPECT_EQ(r0[19].toString(), "Замерщик В");
  EXPECT_DOUBLE_EQ(r0[20].toDouble(), 3000);  // 6 corners × 500
  EXPECT_DOUBLE_EQ(r0[21].toDouble(), 1.2 + 0.8 + 100 + 3000);
  EXPECT_FALSE(s.block[1][21].isValid());
  // The order without a server identifier gets nobody's staff rows.
  const QVariantList& r3 = s.block[3];
  EXPECT_EQ(r3[0].toInt(), 2);
  EXPECT_EQ(r3[2].toString(), "АБВ-16");
  EXPECT_FALSE(r3[3].isValid());
  EXPECT_EQ(r3[17].toString(), " ");
  EXPECT_DOUBLE_EQ(r3[18].toDouble(), 50);
  EXPECT_DOUBLE_EQ(r3[21].toDouble(), 50 + 1000);
  // The totals row: sum formulas over the four data rows.
  EXPECT_EQ(s.block[4][0].toString(), Texts().textIn(0, vls::txt::TotalReports));
  QStringList formulas;
  for (const celldata& c : s.cells)
    if (c.kind == CreportGenerator::Formula) {
      EXPECT_EQ(c.row, 13);
      formulas << c.text;
    }
  EXPECT_EQ(formulas.size(), 14);
  EXPECT_EQ(formulas.value(0), "SUM(E9:E12)");
  EXPECT_EQ(formulas.value(13), "SUM(V9:V12)");
  EXPECT_EQ(s.block[5], QVariantList(23, QStringLiteral(" ")));

  // A flat measuring rate; the production roles from the order's own columns.
  // Order 21 has no staff rows: its harpoon worker comes from its column alone.
  pieceMeasure = 1;
  easySolveZp = 1;
  db().exec("update zakaz set id_mangarpun=51 where id_zakaz=21");
  s = Both(ReportKind::Salary, f);
  EXPECT_DOUBLE_EQ(s.block[0][20].toDouble(), 500);
  EXPECT_DOUBLE_EQ(s.block[3][20].toDouble(), 500);
  EXPECT_EQ(s.block[0][3].toString(), "Раскройщик Б");  // the order's harpoon worker column
  EXPECT_EQ(s.block[3][3].toString(), "Гарпунщик А");
  EXPECT_FALSE(s.block[0][10].isValid());

  // No order: one blank row only.
  f.begin = f.end = QDate(2001, 1, 1);
  s = Both(ReportKind::Salary, f);
  ASSERT_EQ(s.block.size(), 1);
  EXPECT_TRUE(s.cells.size() == 3);
  // The head lines in A3 to A5 stand in plain type on this sheet.
  for (const celldata& c : s.cells) EXPECT_EQ(c.flags & CreportGenerator::Bold, 0) << c.row;
}

TEST_P(ReportsDbTest, DailyPayPerDayAndStaffMember) {
  db().exec(
      "insert into movusers(id_man,name,status,is_client,id_profile) values "
      "(71,'Г1',0,3,6),(72,'Г2',0,3,6),(73,'Р1',0,3,7),(74,'Замерщик',0,3,10),(75,'Уволен',1,3,6)");
  db().exec(
      "insert into components(id_comp,typecomp,status,sprice4,sprice2) values "
      "(1011,10,0,11,100),(1005,10,0,5,10),(1006,10,0,6,4)");
  const double day1 = vls::toDayNumber(QDate(2026, 3, 1));
  db().exec(
      "insert into zakaz(id_zakaz,id_server,nsatzak,status,zakdate,dateizg,susad,dscut) values "
      "(30,30,1,0,?,?,20,0),(31,31,1,0,?,?,12,3)",
      {day1, day1 + 10.0 / 24, day1 + 1, day1 + 1.5});
  // Two harpoon makers on order 30 (and a former one, counted but shown nowhere
  // on order 31's role 1 ... not here); one cutter on order 31.
  db().exec("insert into zakaz_sostav(id_zakaz,id_man,btype,status) values (30,71,0,0),(30,72,0,0),(31,73,0,0)");
  ReportFilter f = all;
  f.period = true;
  f.begin = QDate(2026, 3, 1);
  f.end = QDate(2026, 3, 3);
  const ReportSheet s = Both(ReportKind::DailyPay, f);
  EXPECT_EQ(s.blockRow, 0);
  EXPECT_TRUE(s.block.isEmpty());
  QMap<QPair<int, int>, QString> cells;
  for (const celldata& c : s.cells) {
    cells.insert({c.row, c.column}, c.text);
    EXPECT_EQ(c.flags, c.row == 8 ? 0 : int(CreportGenerator::Border)) << c.row << " " << c.column;
  }
  const QMap<QPair<int, int>, QString> expected = {
      {{8, 4}, "Г1"},     {{8, 5}, "Г2"},   {{8, 6}, "Р1"},    {{9, 1}, "1"},           {{9, 2}, "01.03.2026"},
      {{9, 3}, "20"},     {{9, 4}, "1000"}, {{9, 5}, "1000"},  {{10, 1}, "2"},          {{10, 2}, "02.03.2026"},
      {{10, 3}, "12"},    {{10, 6}, "132"}, {{11, 1}, "3"},    {{11, 2}, "03.03.2026"}, {{11, 3}, "0"},
      {{12, 1}, "Итого"}, {{12, 3}, "32"},  {{12, 4}, "1000"}, {{12, 5}, "1000"},       {{12, 6}, "132"},
  };
  EXPECT_EQ(cells, expected);

  // Without a period (or with the end before the start): today alone.
  f.end = QDate(2026, 2, 1);
  const ReportSheet today = Both(ReportKind::DailyPay, f);
  QStringList second;
  for (const celldata& c : today.cells)
    if (c.column == 2) second << c.text;
  EXPECT_EQ(second, QStringList{ReportDate(QDate::currentDate())});

  // No production staff: no workbook.
  db().exec("update movusers set status=1");
  EXPECT_FALSE(Both(ReportKind::DailyPay, f).produce);
}

TEST_P(ReportsDbTest, ShipmentsOfAPeriodNewestFirst) {
  const double begin = vls::toDayNumber(QDate(2026, 3, 1));
  const double end = vls::toDayNumber(QDate(2026, 3, 5));
  // The end day at 10:00 counts; the day before the begin and a deleted row do not.
  db().exec(
      "insert into specdata(numschet,dateotgr,allprice,id_client,numnakl,prim,status) values "
      "('7',?,1250.5,101,'Н-7','утро',0),('8',?,10,102,'Н-8','',0),('9',?,20,102,'Н-9','',0),"
      "('5',?,30,101,'Н-5','',0),('6',?,40,999,'Н-6','без клиента',0),('4',?,50,101,'Н-4','',1)",
      {end + 10.0 / 24, begin + 1, begin + 1, begin - 1, begin, begin + 2});
  ReportFilter f;
  f.period = true;
  f.begin = QDate(2026, 3, 1);
  f.end = QDate(2026, 3, 5);
  const ReportSheet s = Both(ReportKind::Shipments, f);
  EXPECT_EQ(s.blockRow, 0);
  QMap<QPair<int, int>, QString> cells;
  for (const celldata& c : s.cells) {
    cells.insert({c.row, c.column}, c.text);
    if (c.row >= 4) {
      EXPECT_EQ(c.flags, int(CreportGenerator::Border));
    }
  }
  EXPECT_EQ(cells.value({1, 3}), "Отчет по отгрузкам за период от 01.03.2026 по 05.03.2026");
  const QList<QStringList> rows = {
      {"05.03.2026", "AAA", "Н-7", "1250,5", "утро"},
      {"02.03.2026", "BBB", "Н-9", "20", ""},
      {"02.03.2026", "BBB", "Н-8", "10", ""},
      {"01.03.2026", "", "Н-6", "40", "без клиента"},
  };
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(cells.value({r + 4, c + 2}), rows[r][c]) << r << " " << c;
  EXPECT_FALSE(cells.contains({8, 2}));

  // A begin after the end: the title only.
  f.begin = QDate(2026, 3, 6);
  EXPECT_EQ(Both(ReportKind::Shipments, f).cells.size(), 1);
}

// The report counts money by the clients' balance rule: a settlement (money
// applied to an invoice) moves nothing, a refund is money paid back, and an
// invoice of nothing or less is no debt. Its closing balance is therefore the
// payments tab's.
TEST_P(ReportsDbTest, PaymentsBalancesAndMovements) {
  db().exec(
      "insert into client(id_server,nik,name,company,saldo,status) values "
      "(105,'EEE',null,'E',0.125,0),(106,null,'Фомин',null,0.375,0),(107,'GGG',null,'G',0,0),"
      "(108,'HHH',null,'H',5,1)");
  const double day1 = vls::toDayNumber(QDate(2026, 3, 1));
  // An invoice on the day before the begin moves the opening balance; one on
  // the begin day counts in the period.
  db().exec(
      "insert into schetdata(id_client,schetdate,numschet,allprice,status) values "
      "(107,?,'11',100,0),(107,?,'12',50,0),(107,?,'13',70,1),(108,?,'14',10,0),(107,?,'15',-40,0)",
      {day1 - 1, day1, day1, day1, day1 + 1});
  // Kinds: 1 money received, 0 with an invoice a settlement, 0 without one a refund.
  db().exec(
      "insert into opldata(id_client,opldate,allprice,formopl,id_formopl,prim,prim2,status,typeopl,id_schet) values "
      "(107,?,30,'нал',1,'п1','п2',0,1,0),(107,?,30,null,1,'Оплата','',0,0,5),(107,?,500,'нал',1,'','',0,1,0),"
      "(106,?,20,null,2,null,null,0,1,0),(106,?,5,null,2,'Возврат',null,0,0,0),(105,?,3,null,1,'',null,0,0,0)",
      {day1 + 2, day1 + 2, day1 + 5, day1 + 2.75, day1 + 3, day1 - 3});
  ReportFilter f;
  f.period = true;
  f.begin = QDate(2026, 3, 1);
  f.end = QDate(2026, 3, 5);
  const ReportSheet s = Run(ReportKind::Payments, f, false);
  QMap<QPair<int, int>, QString> cells;
  for (const celldata& c : s.cells) cells.insert({c.row, c.column}, c.text);
  EXPECT_EQ(cells.value({1, 3}), Texts().textIn(0, vls::txt::PaymentReport) + ": 01.03.2026 - 05.03.2026");
  // EEE's refund before the period lowers its opening balance; Фомин has no
  // nick and is named by its name.
  const QList<QStringList> rows = {
      {"EEE", "E", "-2,88", "-2,88", "0", "0", "", "", "", "", ""},
      {"GGG", "G", "-100", "-120", "50", "30", "", "", "", "", ""},
      {"", "", "", "", "", "", "01.03.2026", "", "50", "", "Счет: 12  "},
      {"", "", "", "", "", "", "03.03.2026", "нал", "", "30", "п1 п2"},
      {"Фомин", "", "0,38", "15,38", "0", "15", "", "", "", "", ""},
      {"", "", "", "", "", "", "03.03.2026", Texts().textIn(0, vls::txt::BankTransfer), "", "20", " "},
      {"", "", "", "", "", "", "04.03.2026", Texts().textIn(0, vls::txt::BankTransfer), "", "-5", "Возврат "},
      {"", Texts().textIn(0, vls::txt::TotalReports), "-102,5", "-107,5", "50", "45", "", "", "", "", ""},
  };
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 11; ++c) EXPECT_EQ(cells.value({r + 4, c + 2}), rows[r][c]) << r << " " << c;
  EXPECT_FALSE(cells.contains({12, 2}));
  // GGG's closing balance is the one the payments tab computes.
  const vls::clients::ClientMoney ggg =
      vls::clients::ComputeClientMoney(db(), 107, vls::clients::MoneyPeriod{f.begin, f.end});
  EXPECT_DOUBLE_EQ(ggg.balance(), -120);

  // Without a live client the sheet holds its title alone, without a total.
  db().exec("update client set status=1");
  const ReportSheet none = Run(ReportKind::Payments, f, false);
  ASSERT_EQ(none.cells.size(), 1);
  EXPECT_EQ(none.cells[0].row, 1);
}

// A payments report of many clients runs over several pages: each page
// starts with the column headings, and the sheet is still one page across.
TEST_P(ReportsDbTest, LongPaymentsReportPrintsItsHeadingsAtopEveryPage) {
  const double day = vls::toDayNumber(QDate(2026, 3, 2));
  vls::Transaction t(db());
  for (int i = 0; i < 60; ++i) {
    db().exec("insert into client(id_server,nik,company,status) values(?,?,?,0)",
              {2000 + i, QStringLiteral("К%1").arg(i, 2, 10, QChar(u'0')),
               QStringLiteral("ООО Натяжные потолки Север %1").arg(i)});
    db().exec("insert into schetdata(id_client,schetdate,numschet,allprice,status) values(?,?,?,?,0)",
              {2000 + i, day, QStringLiteral("С-%1").arg(i), 12500 + i});
    db().exec(
        "insert into opldata(id_client,opldate,allprice,id_formopl,prim,status,typeopl,id_schet) "
        "values(?,?,5000,1,'аванс по договору',0,1,0)",
        {2000 + i, day + 1});
  }
  t.commit();
  ReportFilter f;
  f.period = true;
  f.begin = QDate(2026, 3, 1);
  f.end = QDate(2026, 3, 31);
  QTemporaryDir data;
  services.userTemplates = QDir(data.path()).filePath("templates");
  for (int slot : {0, 1}) {
    const ReportSheet s = Run(ReportKind::Payments, f, false, slot);
    const QString path = WriteReport(s, slot, services, data.path());
    XlsxWorkbook book;
    ASSERT_TRUE(book.Open(path));
    EXPECT_GT(book.Sheet(0).LastRow(), 150);
    EXPECT_EQ(book.TitleRows(0), std::make_optional(std::pair{3, 3}));
    EXPECT_EQ(book.Sheet(0).Cell(3, 2).text, slot == 0 ? QStringLiteral("Клиент") : QStringLiteral("Client"));
    const auto dump = vls::documents::test::OpenpyxlDump(path);
    if (!dump) GTEST_SKIP() << "python3-openpyxl is not installed: the outside reader check is skipped";
    EXPECT_TRUE(dump->contains(book.SheetName(0) + QStringLiteral("=3:3"))) << dump->toStdString();
    const auto faults = vls::documents::test::WorkbookFaults(path);
    ASSERT_TRUE(faults);
    EXPECT_TRUE(faults->isEmpty()) << faults->join(u'\n').toStdString();
  }
}

TEST_P(ReportsDbTest, WriteOffErrorsUnboundAndOnDeletedBatches) {
  // Orders 3 (in production) and 4 (shipped) hold unbound components (one
  // without article row); order 4 gets an unbound harpoon whose article is
  // gone and positions on a deleted batch and on a written-off one; order 2
  // (processed) is never looked at.
  db().exec("insert into components(id_comp,typecomp,status,sprice2) values (951,3,1,0),(952,3,2,0)");
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_compnm,id_comp,status) values "
      "(4,2,777,0,0),(4,3,501,951,0),(4,3,501,952,0),(2,3,501,0,0),(4,1,0,951,0)");
  db().exec("update speccomp set id_fakt=11,id_col=21 where id_comp=951 and typecomp=1");
  const ReportSheet s = Both(ReportKind::WriteOffErrors, all);
  ASSERT_TRUE(s.produce);
  EXPECT_TRUE(s.newWorkbook);
  QMap<QPair<int, int>, QString> cells;
  for (const celldata& c : s.cells) {
    cells.insert({c.row, c.column}, c.text);
    EXPECT_EQ(c.flags, int(CreportGenerator::Border));
  }
  const QList<QStringList> rows = {
      {"№", "заказ", "дата", "Артикул"},
      {"1", "BBB-13", ReportDate(vls::dateFromDayNumber(46003)), "Лампа"},
      {"2", "BBB-14", ReportDate(vls::dateFromDayNumber(46004)), " "},
      {"3", "BBB-14", ReportDate(vls::dateFromDayNumber(46004)), "гарпун"},
      {" ", "Партии удалены", "", ""},
      {"1", "BBB-14", ReportDate(vls::dateFromDayNumber(46004)), "Профиль"},
      {"2", "BBB-14", ReportDate(vls::dateFromDayNumber(46004)), "Мат (320) - Белый"},
  };
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(cells.value({r + 1, c + 1}), rows[r][c]) << r << " " << c;
  EXPECT_FALSE(cells.contains({8, 1}));

  // No write-off error at all: nothing to show.
  db().exec("update speccomp set status=1");
  EXPECT_FALSE(Both(ReportKind::WriteOffErrors, all).produce);
}

TEST_P(ReportsDbTest, SalesPerSectionWithTotals) {
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,namecomp) values "
      "(960,1,0,11,21,''),(961,2,0,0,0,'Гарпун ПВХ'),(962,3,0,0,0,'Лампа')");
  // Order 2 alone: 12.5 m of a 320 cm roll at 400 per m²; harpoon 10 m for
  // 1500 live less 2 m for 300 at status 3; three lamps at 70.
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,lspisan,sprice,status) values "
      "(2,1,960,12.5,400,0),(2,2,961,10,150,0),(2,2,961,2,150,3),(2,3,962,3,70,0)");
  const ReportSheet s = Both(ReportKind::Sales, NoPeriod({false, true, false, false, false}));
  QMap<QPair<int, int>, QString> cells;
  for (const celldata& c : s.cells) {
    cells.insert({c.row, c.column}, c.text);
    if (c.row >= 7) {
      EXPECT_EQ(c.flags & CreportGenerator::Border, int(CreportGenerator::Border));
    }
  }
  const QString total = Texts().textIn(0, vls::txt::TotalReports);
  const QMap<int, QStringList> rows = {
      {7, {"№", "Пленка", "Кол-во, м2", "Сумма"}},
      {8, {"1", "Мат (320) - Белый", "40,00", "16000,00"}},
      {9, {"", total, "40,00", "16000,00"}},
      {11, {"", "Гарпун", "Кол-во, м", "Стоимость"}},
      {12, {"2", "Гарпун ПВХ", "8,00", "1200,00"}},
      {13, {"", total, "8,00", "1200,00"}},
      {15, {"", "Комплектующие", "Кол-во", "Стоимость"}},
      {16, {"3", "Лампа", "3,00", "210,00"}},
      {17, {"", total, "3,00", "210,00"}},
      {18, {"", "", "", "17410,00"}},
  };
  for (auto it = rows.cbegin(); it != rows.cend(); ++it)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(cells.value({it.key(), c + 1}), it.value()[c]) << it.key() << " " << c;
  for (int blank : {10, 14, 19}) EXPECT_FALSE(cells.contains({blank, 1})) << blank;

  // Nothing went out: the grand total alone at row 8.
  const ReportSheet none = Both(ReportKind::Sales, NoPeriod({false, false, false, true, false}));
  QMap<QPair<int, int>, QString> noneCells;
  for (const celldata& c : none.cells) noneCells.insert({c.row, c.column}, c.text);
  EXPECT_EQ(noneCells.value({8, 4}), "0,00");
  EXPECT_EQ(none.cells.size(), 3 + 4);
}

// The lines above a report's table print whole, however far they run on
// beyond its last column: the filter of a period and every status once
// ended «…отгруженных заказо» at the page's edge.
TEST_P(ReportsDbTest, TheFilterLinesAboveTheTablePrintWhole) {
  QTemporaryDir data;
  ReportFilter filter = NoPeriod({true, true, true, true, true});
  filter.period = true;
  // A period without sales: the table is its grand total alone, narrow.
  filter.begin = QDate(1990, 1, 1);
  filter.end = QDate(1990, 12, 31);
  QStringList written;
  for (int slot : {0, 1}) {
    const ReportSheet s = Run(ReportKind::Sales, filter, false, slot);
    ASSERT_TRUE(s.produce);
    written << WriteReport(s, slot, services, data.path(), QDateTime(QDate(2026, 3, 4), QTime(10, 20 + slot)));
    const QStringList beyond = vls::documents::test::TextsBeyondPrintArea(written.last());
    EXPECT_TRUE(beyond.isEmpty()) << beyond.join(u'\n').toStdString();
  }
  if (const auto faults = vls::documents::test::PrintedFaults(written)) {
    EXPECT_TRUE(faults->isEmpty()) << faults->join(u'\n').toStdString();
  } else {
    GTEST_SKIP() << "LibreOffice or pdftotext is not installed: the printed pages are not read";
  }
}

TEST_P(ReportsDbTest, RemnantsOfFilmHarpoonAndComponents) {
  // Reserved for orders (Lprezerv) counts with the free remnant; a batch's
  // safety stock (Lrezerv) does not.
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,id_compname,LOst,Lprezerv,Lrezerv,"
      "sprice2,id_sclad) values (970,1,0,11,21,0,10,2.5,6,4,1),(971,1,0,11,22,0,5,0,0,2,2),"
      "(972,2,0,0,0,701,3,1,2,10,1),(973,3,0,0,0,502,7,null,0,3,2),(974,1,1,11,21,0,100,0,0,1,1)");
  ReportFilter f;
  QMap<std::tuple<int, int, int>, QString> cells;
  auto read = [&](const ReportSheet& s) {
    cells.clear();
    for (const celldata& c : s.cells) cells.insert({c.sheet, c.row, c.column}, c.text);
  };
  const ReportSheet s = Both(ReportKind::Remnants, f);
  EXPECT_EQ(s.sheetCount, 3);
  read(s);
  const QString today = ReportDate(QDate::currentDate());
  EXPECT_EQ(cells.value({0, 4, 1}), "на " + today);
  EXPECT_EQ(cells.value({2, 4, 1}), today);
  // Глянец (1 colour), separator, Мат (2 colours), separator, Сатин, totals.
  const QList<QStringList> film = {
      {"1", "Глянец (200)", "", "0,00", "0,00", "0,00", " "},
      {" ", " ", "Белый", "0,00", "0,00", "0,00", " "},
      {" ", " ", " ", " ", " ", " ", ""},
      {"2", "Мат (320)", "", "17,50", "56,00", "160,00", " "},
      {" ", " ", "Белый", "12,50", "40,00", "160,00", " "},
      {" ", " ", "Красный", "5,00", "16,00", "32,00", " "},
      {" ", " ", " ", " ", " ", " ", ""},
      {"3", "Сатин (300)", "", "0,00", "0,00", "0,00", " "},
      {" ", " ", "Белый", "0,00", "0,00", "0,00", " "},
      {" ", Texts().textIn(0, vls::txt::TotalReports), " ", "17,50", "56,00", "192,00", " "},
  };
  for (int r = 0; r < film.size(); ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(cells.value({0, r + 11, c + 1}), film[r][c]) << r << " " << c;
  EXPECT_EQ(cells.value({1, 11, 2}), "Гарпун");
  EXPECT_EQ(cells.value({1, 11, 3}), "4,00");
  EXPECT_EQ(cells.value({1, 11, 4}), "40,00");
  EXPECT_EQ(cells.value({2, 11, 2}), "Лампа");
  EXPECT_EQ(cells.value({2, 11, 3}), "шт");
  EXPECT_EQ(cells.value({2, 11, 4}), "7,00");
  EXPECT_EQ(cells.value({2, 12, 2}), "Профиль");
  EXPECT_EQ(cells.value({2, 13, 4}), "7,00");

  // One store: the stock of the others is left out.
  f.store = 1;
  read(Both(ReportKind::Remnants, f));
  EXPECT_EQ(cells.value({0, 14, 4}), "12,50");
  EXPECT_EQ(cells.value({0, 16, 4}), "0,00");
  EXPECT_EQ(cells.value({2, 11, 4}), "0,00");
}

TEST_P(ReportsDbTest, PurchaseAndSaleBySection) {
  // Order 2 alone. A texture the catalogue does not know; two harpoon rows
  // of one name; a harpoon whose status-3 positions equal its live ones.
  db().exec("insert into faktura(id_server,name,sfakt,status) values(99,'Ящик',250,0)");
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,namecomp,sprice2) values "
      "(980,1,0,11,21,'',10),(981,1,0,99,22,'',0),(982,2,0,0,0,'Гарпун А',2),(983,2,0,0,0,'Гарпун А',2),"
      "(984,2,0,0,0,'Гарпун Б',2),(985,4,0,0,0,'Доп. работа',0)");
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,lspisan,sopl,sprice,status) values "
      "(2,1,980,10,3.2,385.78125,0),(2,1,981,5,0,0,0),(2,2,982,4,0,5,0),(2,2,983,6,0,5,0),"
      "(2,2,984,3,0,5,0),(2,2,984,3,0,5,3),(2,4,985,2,0,100,0),(7,2,982,50,0,5,0)");
  const ReportSheet s = Both(ReportKind::PurchaseSale, NoPeriod({false, true, false, false, false}));
  EXPECT_EQ(s.blockRow, 7);
  const QString total = Texts().textIn(0, vls::txt::TotalReports);
  auto t = [](vls::TextId n) { return Texts().textIn(0, n); };
  const QList<QStringList> rows = {
      {t(vls::txt::NumberSignText), t(vls::txt::Material), t(vls::txt::Units) + "," + t(vls::txt::M2),
       t(vls::txt::Purchase), t(vls::txt::Sales), t(vls::txt::Profit)},
      {"1", "Мат (320) - Белый", "32,00", "320,00", "1234,50", "914,50"},
      {"2", " - Красный", "0,05", "0,00", "0,00", "0,00"},
      {" ", total, "32,05", "320,00", "1234,50", "914,50"},
      {"", t(vls::txt::Harpoon), t(vls::txt::Units), t(vls::txt::Purchase), t(vls::txt::Sales), t(vls::txt::Profit)},
      {"3", "Гарпун А", "10,00", "20,00", "50,00", "30,00"},
      {"4", "Гарпун Б", "", "", "", ""},
      {" ", total, "10,00", "20,00", "50,00", "30,00"},
      {"", t(vls::txt::Technology), t(vls::txt::Units), "", t(vls::txt::Sales), t(vls::txt::Profit)},
      {"5", "Доп. работа", "2,00", "0,00", "200,00", "200,00"},
      {" ", total, "2,00", "0,00", "200,00", "200,00"},
  };
  ASSERT_EQ(s.block.size(), rows.size());
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(s, r, c), rows[r][c]) << r << " " << c;
}

TEST_P(ReportsDbTest, PurchaseAndSaleNewFormSetsReceiptsAgainstSales) {
  const double day1 = vls::toDayNumber(QDate(2026, 3, 1));
  const double day5 = vls::toDayNumber(QDate(2026, 3, 5));
  // Received on the end day at 23:00 and a written-off batch count; one of
  // the day before the begin does not.
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,LAll,sprice2,datepost) values "
      "(990,1,0,11,22,10,2,?),(991,1,2,11,22,5,2,?),(992,1,0,11,22,100,2,?)",
      {day5 + 23.0 / 24, day1, day1 - 1});
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,id_fakt,id_col,lspisan,lprezerv,sopl,sprice,status) values "
      "(2,1,990,11,22,4,6,3.2,100,0),(2,1,991,11,22,1,1,0,100,0)");
  // The period chooses the orders too: order 2 was processed in it.
  db().exec("update zakaz set dateobr=? where id_zakaz=2", {day1 + 1});
  ReportFilter f = NoPeriod({false, true, false, false, false});
  f.period = true;
  f.begin = QDate(2026, 3, 1);
  f.end = QDate(2026, 3, 5);
  const QString total = Texts().textIn(0, vls::txt::TotalReports);
  auto t = [](vls::TextId n) { return Texts().textIn(0, n); };
  const QString zero = "0,00";
  const QList<QStringList> rows = {
      {t(vls::txt::NumberSignText), t(vls::txt::Material), t(vls::txt::Units) + "," + t(vls::txt::M2),
       t(vls::txt::Purchase), t(vls::txt::Sales) + "," + t(vls::txt::M2), t(vls::txt::Sales), t(vls::txt::Profit)},
      {"1", "Мат (320) - Красный", "48,00", "96,00", "16,00", "320,00", "224,00"},
      {" ", total, "48,00", "96,00", "16,00", "320,00", "224,00"},
      {"", t(vls::txt::Harpoon), t(vls::txt::Units) + "," + t(vls::txt::M), t(vls::txt::Purchase),
       t(vls::txt::Sales) + "," + t(vls::txt::M), t(vls::txt::Sales), t(vls::txt::Profit)},
      {" ", total, zero, zero, zero, zero, zero},
      {"", t(vls::txt::ComponentsDocuments), t(vls::txt::Units) + "," + t(vls::txt::M), t(vls::txt::Purchase),
       t(vls::txt::Sales) + "," + t(vls::txt::M), t(vls::txt::Sales), t(vls::txt::Profit)},
      {" ", total, zero, zero, zero, zero, zero},
  };
  ReportSheet s = Both(ReportKind::PurchaseSaleNew, f);
  ASSERT_EQ(s.block.size(), rows.size());
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Cell(s, r, c), rows[r][c]) << r << " " << c;

  // Reserved quantities as sold: the line's reserved length once, 7 m of 3.2 m.
  reportSaleMode = 1;
  s = Both(ReportKind::PurchaseSaleNew, f);
  EXPECT_EQ(Cell(s, 1, 4), "22,40");
  EXPECT_EQ(Cell(s, 1, 5), "320,00");
}

TEST_P(ReportsDbTest, MaterialsForAPeriodWithMonthlyWriteOffs) {
  auto day = [](int y, int m, int d) { return vls::toDayNumber(QDate(y, m, d)); };
  db().exec("insert into sclad(id_sclad,namesclad,status) values(1,'Основной',0),(2,'Второй',0)");
  db().exec("insert into components(id_comp,typecomp,status,namecomp) values(702,2,5,'Гарпун Б')");
  // Batches: kind, status, texture, colour, article, all, reserved, defective, received, store.
  const struct {
    int id, kind, status, texture, colour, article;
    double all, reserved, defective, received;
    int store;
  } batches[] = {
      {1000, 1, 0, 11, 21, 0, 100, 0, 10, day(2026, 1, 10), 1},
      {1001, 1, 2, 11, 21, 0, 50, 0, 0, day(2026, 1, 20), 1},             // the first day: incoming
      {1002, 1, 0, 11, 21, 0, 30, 0, 0, day(2026, 3, 5) + 10.0 / 24, 1},  // the end day at 10:00
      {1003, 1, 1, 11, 21, 0, 1000, 0, 0, day(2026, 1, 1), 1},            // neither live nor written off
      {1004, 1, 0, 11, 21, 0, 40, 0, 0, day(2026, 2, 1), 2},
      {1010, 2, 0, 0, 0, 701, 20, 0, 0, day(2026, 2, 1), 1},
      {1020, 3, 0, 0, 0, 501, 10, 0, 0, day(2026, 1, 5), 2},
  };
  for (const auto& b : batches)
    db().exec(
        "insert into components(id_comp,typecomp,status,id_faktura,id_color,id_compname,LAll,Lrezerv,Lbrak,"
        "datepost,id_sclad) values(?,?,?,?,?,?,?,?,?,?,?)",
        {b.id, b.kind, b.status, b.texture, b.colour, b.article, b.all, b.reserved, b.defective, b.received, b.store});
  // Positions: batch, kind, status, texture, colour, article, reserved, written off, write-off time, store.
  const struct {
    int batch, kind, status, texture, colour, article;
    double reserved, spisan, when;
    int store;
  } positions[] = {
      {1000, 1, 0, 11, 21, 0, 0, 5, day(2026, 1, 19), 1},  // the day before: opening balance, January
      {1000, 1, 0, 11, 21, 0, 1, 7, day(2026, 1, 20), 1},  // the first day: in the period
      {1002, 1, 0, 11, 21, 0, 2, 4, day(2026, 3, 5) + 0.5, 1},
      {1002, 1, 0, 11, 21, 0, 0, 6, day(2026, 3, 20), 1},  // after the period, in its last month
      {1002, 1, 3, 11, 21, 0, 0, 100, day(2026, 2, 1), 1},
      {0, 1, 0, 11, 21, 0, 0, 100, day(2026, 2, 1), 1},
      {1010, 2, 0, 0, 0, 701, 0, 3, day(2026, 2, 10), 1},
      {1020, 3, 0, 0, 0, 501, 0, 2, day(2026, 2, 15), 2},
  };
  for (const auto& p : positions)
    db().exec(
        "insert into speccomp(id_zakaz,id_comp,typecomp,status,id_fakt,id_col,id_compnm,Lrezerv,Lspisan,datespis,"
        "id_sclad) values(2,?,?,?,?,?,?,?,?,?,?)",
        {p.batch, p.kind, p.status, p.texture, p.colour, p.article, p.reserved, p.spisan, p.when, p.store});
  ReportFilter f;
  f.period = true;
  f.begin = QDate(2026, 1, 20);
  f.end = QDate(2026, 3, 5);
  QMap<std::tuple<int, int, int>, QString> cells;
  auto read = [&](const ReportSheet& s) {
    cells.clear();
    for (const celldata& c : s.cells) cells.insert({c.sheet, c.row, c.column}, c.text);
  };
  auto t = [](vls::TextId n) { return Texts().textIn(0, n); };
  auto line = [&](int sheet, int row, int columns) {
    QStringList out;
    for (int c = 1; c <= columns; ++c) out << cells.value({sheet, row, c}, "-");
    return out;
  };
  const ReportSheet s = Both(ReportKind::MaterialsPeriod, f);
  EXPECT_EQ(s.sheetCount, 3);
  EXPECT_EQ(s.templateRu, "материалы_период.xlsx");
  read(s);
  for (int sheet = 0; sheet < 3; ++sheet) {
    EXPECT_EQ(cells.value({sheet, 3, 1}), t(vls::txt::By) + ReportDate(QDate::currentDate()));
    EXPECT_EQ(cells.value({sheet, 5, 1}), t(vls::txt::AllWarehouses));
  }
  EXPECT_EQ(cells.value({0, 7, 4}), t(vls::txt::Balances) + " - 20.01.2026");
  EXPECT_EQ(cells.value({0, 7, 12}), t(vls::txt::Balances) + " - 05.03.2026");
  EXPECT_EQ(cells.value({2, 7, 7}), t(vls::txt::Balances) + " - 05.03.2026");
  // N = 3: January 12, February 0, March 10 (the 20th too); the period
  // columns cover 20 January to 5 March, its last day whatever the time.
  EXPECT_EQ(line(0, 11, 20),
            (QStringList{"1",   "Глянец (200)", "Белый", "0,0",           "0,0",           "0,0",          "0,0",
                         "0,0", "0,0",          "0,0",   "0,0",           "0,0",           "0,0",          "0,0",
                         "0,0", "0,0",          "0,0",   t(vls::txt::No), t(vls::txt::No), t(vls::txt::No)}));
  EXPECT_EQ(line(0, 12, 20), (QStringList{"2",    "Мат (320)", "Белый", "85,0",   "272,0",  "120,0",        "384,0",
                                          "3,0",  "9,6",       "11,0",  "35,2",   "191,0",  "611,2",        "7,3",
                                          "23,5", "12,0",      "38,4",  "2604,5", "1591,7", t(vls::txt::No)}));
  EXPECT_EQ(line(0, 15, 6), (QStringList{" ", t(vls::txt::TotalReports), " ", "85,0", "272,0", "120,0"}));
  // Harpoon: no line numbers, an article without batches has no line.
  EXPECT_EQ(line(1, 11, 8), (QStringList{"-", "Гарпун", "0,0", "20,0", "0,0", "3,0", "17,0", " "}));
  EXPECT_EQ(line(1, 12, 8), (QStringList{" ", t(vls::txt::TotalReports), "0,0", "20,0", "0,0", "3,0", "17,0", " "}));
  EXPECT_EQ(cells.value({1, 13, 2}), "");
  // Components: every article, numbered.
  EXPECT_EQ(line(2, 11, 12), (QStringList{"1", "Лампа", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0",
                                          t(vls::txt::No), t(vls::txt::No), " "}));
  EXPECT_EQ(line(2, 12, 12),
            (QStringList{"2", "Профиль", "10,0", "0,0", "0,0", "2,0", "8,0", "0,7", "2,0", "1200,0", "400,0", " "}));
  EXPECT_EQ(line(2, 13, 8), (QStringList{" ", t(vls::txt::TotalReports), "10,0", "0,0", "0,0", "2,0", "8,0", " "}));

  // One store narrows the film sheet, which names it; the harpoon and
  // component sheets keep the stock of every store.
  f.store = 1;
  read(Both(ReportKind::MaterialsPeriod, f));
  EXPECT_EQ(cells.value({0, 5, 1}), t(vls::txt::Warehouse) + " Основной");
  EXPECT_EQ(cells.value({0, 12, 6}), "80,0");
  EXPECT_EQ(cells.value({0, 12, 12}), "151,0");
  EXPECT_EQ(cells.value({1, 5, 1}), t(vls::txt::AllWarehouses));
  EXPECT_EQ(cells.value({2, 5, 1}), t(vls::txt::AllWarehouses));
  EXPECT_EQ(cells.value({1, 11, 4}), "20,0");
  EXPECT_EQ(line(2, 12, 9), (QStringList{"2", "Профиль", "10,0", "0,0", "0,0", "2,0", "8,0", "0,7", "2,0"}));

  // An end in an earlier month than the begin: no months, nothing in the
  // period, the opening balance still that of the begin.
  f.store = 0;
  f.begin = QDate(2026, 3, 10);
  f.end = QDate(2026, 2, 15);
  read(Both(ReportKind::MaterialsPeriod, f));
  EXPECT_EQ(line(0, 12, 20),
            (QStringList{"2",   "Мат (320)", "Белый", "194,0",         "620,8",         "0,0",          "0,0",
                         "0,0", "0,0",       "0,0",   "0,0",           "194,0",         "620,8",        "0,0",
                         "0,0", "0,0",       "0,0",   t(vls::txt::No), t(vls::txt::No), t(vls::txt::No)}));

  // No live texture–colour link: the film sheet's headings only.
  db().exec("update faktwc set status=1");
  const ReportSheet none = Both(ReportKind::MaterialsPeriod, f);
  for (const celldata& c : none.cells) {
    EXPECT_EQ(c.sheet, 0);
    EXPECT_LT(c.row, 11);
  }
}

TEST_P(ReportsDbTest, NoMatchingOrdersGivesTheHeadingsOnly) {
  ReportFilter f = all;
  f.period = true;
  f.begin = f.end = QDate(2001, 1, 1);
  for (ReportKind kind :
       {ReportKind::OrdersSpec, ReportKind::Textures, ReportKind::TexturesDealer, ReportKind::MaterialOrders}) {
    const ReportSheet s = Both(kind, f);
    EXPECT_TRUE(s.produce);
    EXPECT_TRUE(s.block.isEmpty());
    EXPECT_EQ(s.cells.size(), 3);
  }
}

TEST_P(ReportsDbTest, WorkbooksLandInTheReportsFolderUnderNewNames) {
  QTemporaryDir data;
  services.userTemplates = QDir(data.path()).filePath("templates");
  const QDateTime when(QDate(2026, 3, 4), QTime(10, 20, 30));
  AddOrderStates();
  QStringList written;
  for (ReportKind kind :
       {ReportKind::OrdersSpec, ReportKind::Textures, ReportKind::TexturesDealer, ReportKind::Components,
        ReportKind::OrdersDealers, ReportKind::MaterialOrders, ReportKind::Salary, ReportKind::DailyPay,
        ReportKind::Shipments, ReportKind::Payments, ReportKind::WriteOffErrors, ReportKind::Sales,
        ReportKind::Remnants, ReportKind::PurchaseSale, ReportKind::PurchaseSaleNew, ReportKind::MaterialsPeriod}) {
    for (int slot : {0, 1}) {
      const ReportSheet s = Run(kind, all, false, slot);
      if (!s.newWorkbook) CheckReportTemplate(services, s.TemplateName(slot));
      if (!s.produce) continue;
      const QString path = WriteReport(s, slot, services, data.path(), when);
      EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(data.path()).filePath("reports"));
      EXPECT_TRUE(
          QFileInfo(path).fileName().startsWith(ReportFileBase(s.TemplateName(slot), slot) + "_2026-03-04_102030"));
      // One language per interface: no Russian file name in the English one.
      if (slot == 1) {
        EXPECT_FALSE(QFileInfo(path).fileName().contains(QRegularExpression("[А-яЁё]"))) << path.toStdString();
      }
      XlsxWorkbook book;
      ASSERT_TRUE(book.Open(path)) << path.toStdString();
      // Every sheet prints its heading row atop each page, and that row
      // holds headings, not a gap.
      for (int i = 0; s.headingRow > 0 && i < s.sheetCount; ++i) {
        EXPECT_EQ(book.TitleRows(i), std::make_optional(std::pair{s.headingRow, s.headingRow})) << i;
        bool heading = false;
        for (int c = 1; c <= 30; ++c)
          heading = heading || !book.Sheet(i).Cell(s.headingRow, c).text.trimmed().isEmpty();
        EXPECT_TRUE(heading) << "sheet " << i << " row " << s.headingRow;
      }
      const celldata first = s.cells.value(0);
      EXPECT_EQ(book.Sheet(0).Cell(first.row, first.column).text, first.text);
      // A text of the block goes in as typed: a number in it becomes one.
      const QVariant start = s.block.value(0).value(0);
      if (start.typeId() == QMetaType::QString) {
        const XlsxCell cell = book.Sheet(0).Cell(s.blockRow, 1);
        const TypedEntry typed = ReadTypedEntry(start.toString());
        if (typed.kind == TypedEntry::Kind::Text)
          EXPECT_EQ(cell.text, start.toString());
        else
          EXPECT_DOUBLE_EQ(cell.number, typed.value);
      }
      // Every number and date shows whole in print.
      const QStringList narrow = vls::documents::test::NumbersTooNarrow(path);
      EXPECT_TRUE(narrow.isEmpty()) << path.toStdString() << "\n" << narrow.join(u'\n').toStdString();
      written << path;
      // Read outside: no number or date left as text, each sheet fitted to its page width.
      if (const auto faults = vls::documents::test::WorkbookFaults(path)) {
        EXPECT_TRUE(faults->isEmpty()) << path.toStdString() << "\n" << faults->join(u'\n').toStdString();
      }
    }
  }
  // Every number and text prints whole, as LibreOffice prints it.
  if (const auto faults = vls::documents::test::PrintedFaults(written)) {
    EXPECT_TRUE(faults->isEmpty()) << faults->join(u'\n').toStdString();
  }
  // The same minute again: a second file, the first is kept.
  const ReportSheet s = Run(ReportKind::Textures, all, false, 0);
  const QString again = WriteReport(s, 0, services, data.path(), when);
  EXPECT_TRUE(again.endsWith("_2.xlsx")) << again.toStdString();

  // The specification total row keeps its formulas in the written workbook.
  const ReportSheet spec = Run(ReportKind::OrdersSpec, all, false, 1);
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(WriteReport(spec, 1, services, data.path(), when)));
  const int totalRow = spec.blockRow + int(spec.block.size()) - 1;
  EXPECT_EQ(book.Sheet(0).Cell(totalRow, 13).text, QStringLiteral("SUBTOTAL(109,M9:M%1)").arg(totalRow - 1));

  // A missing template is told before anything else.
  services.shippedTemplates = data.path();
  EXPECT_THROW(CheckReportTemplate(services, "фактуры.xlsx"), DocumentError);
}

namespace {

// `count` more orders of a film, a component and a harpoon line each (keys
// from 1001): a specification report of a few thousand rows, longer than
// the window of rows a streamed workbook keeps in memory.
void AddManyOrders(vls::Database& db, int count) {
  vls::Transaction tx(db);
  for (int first = 0; first < count; first += 50) {
    QStringList orders, positions;
    QVariantList orderValues, positionValues;
    for (int i = first; i < std::min(count, first + 50); ++i) {
      const int id = 1001 + i;
      orders << "(?,?,101,'AAA',?,?,1,0,11,21,?,?,0,?,?)";
      // The first order, first in the report, has the longest label: its
      // row, long out of memory when the report ends, sets the column's width.
      orderValues << id << id << QString::number(id) << (i == 0 ? QStringLiteral("a long version name") : QString())
                  << 3.0 + i % 17 << 46000 + i % 40 << 1.5 * i << 0.25 * i;
      for (auto [kind, article, colour, batch] : std::initializer_list<std::tuple<int, int, int, int>>{
               {1, 11, 21 + i % 2, 603}, {3, 501, 0, 601}, {2, 701, 0, 602}}) {
        positions << "(?,?,?,?,?,?,?,?,?,?,?,0,'м')";
        const bool film = kind == 1;
        positionValues << id << kind << 10000 + 3 * i + kind << (film ? 0 : article) << (film ? article : 0) << colour
                       << batch << 1.0 + i % 5 << 10.0 + i % 7 << (film ? 3.2 : 0.0) << 0.5 * (i % 3);
      }
    }
    db.exec(
        "insert into zakaz(id_zakaz,id_server,id_client,nik,numzaks,dvers,nsatzak,status,id_faktura,id_color,"
        "sopl,zakdate,fmultfakt,lprezerv,lisp) values " +
            orders.join(u','),
        orderValues);
    db.exec(
        "insert into speccomp(id_zakaz,typecomp,id_spec,id_compnm,id_fakt,id_col,id_comp,lprezerv,sprice,sopl,"
        "lspisan,status,edizm) values " +
            positions.join(u','),
        positionValues);
  }
  tx.commit();
}

// Every cell of a workbook that holds a value or a style, as the reader sees
// it: "Sheet!R,C kind text number bold border format".
QStringList WorkbookCells(const QString& path) {
  XlsxWorkbook book;
  if (!book.Open(path)) return {QStringLiteral("unreadable")};
  QStringList out;
  for (int i = 0; i < book.SheetCount(); ++i) {
    XlsxSheet sheet = book.Sheet(i);
    const std::optional<CellRange> used = sheet.UsedRange();
    out << QStringLiteral("%1 used %2").arg(sheet.Name(), used ? used->name() : QString());
    for (int r = 1; used && r <= used->lastRow; ++r)
      for (int c = 1; c <= used->lastColumn; ++c) {
        const XlsxCell cell = sheet.Cell(r, c);
        if (cell.kind == XlsxCell::Kind::Empty && !cell.bold && !cell.border) continue;
        out << QStringLiteral("%1!%2,%3 %4 %5 %6 %7%8 %9")
                   .arg(sheet.Name())
                   .arg(r)
                   .arg(c)
                   .arg(int(cell.kind))
                   .arg(cell.text)
                   .arg(cell.number, 0, 'g', 17)
                   .arg(QChar(cell.bold ? u'B' : u'-'))
                   .arg(QChar(cell.border ? u'L' : u'-'))
                   .arg(cell.format);
      }
    for (int c = 1; used && c <= used->lastColumn; ++c)
      out << QStringLiteral("%1 column %2 width %3").arg(sheet.Name()).arg(c).arg(sheet.ColumnWidth(c).value_or(-1));
    const std::optional<CellRange> area = book.PrintArea(i);
    const auto titles = book.TitleRows(i);
    const auto page = sheet.PageSetupOf();
    out << QStringLiteral("%1 prints %2 titles %3 landscape %4")
               .arg(sheet.Name(), area ? area->name() : QString(),
                    titles ? QStringLiteral("%1:%2").arg(titles->first).arg(titles->second) : QString())
               .arg(page && page->landscape);
  }
  return out;
}

}  // namespace

// The specification report written while it runs, its rows handed to the
// workbook one by one and let go, gives the very workbook of the report
// held whole: the same cells, types, formats, lines, column widths, print
// area and headings, read by our reader and by openpyxl, in Russian (totals
// as figures) and English (totals as formulas).
TEST_P(ReportsDbTest, StreamedSpecificationWritesTheWorkbookOfTheHeldOne) {
  AddManyOrders(db(), 700);
  QTemporaryDir data;
  const QDateTime when(QDate(2026, 3, 4), QTime(10, 20, 30));
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    const ReportSheet held = Run(ReportKind::OrdersSpec, all, false, slot);
    ASSERT_GT(held.block.size(), 2 * CreportGenerator::kBlockWindow);
    // The held sheet filled whole in memory, as the document engine always
    // did: the workbook to match.
    CreportGenerator engine(QString(), held.TemplateName(slot), data.path(), " ", true, services);
    engine.ReportFile = QDir(data.path()).filePath(QStringLiteral("held%1.xlsx").arg(slot));
    engine.SheetCount = held.sheetCount;
    engine.HeadingRow = held.headingRow;
    engine.Cells = held.cells;
    engine.Block = held.block;
    engine.BlockWindow = 0;
    engine.WriteBlock(held.blockRow);
    const QString heldPath = engine.OutputFile;

    ReportWriter writer(slot, services, data.path(), when.addSecs(1));
    vls::test::ScriptedReportRun reportRun(SlotTexts(slot));
    ReportContext context{db(), catalog, reportRun};
    context.langIndex = slot;
    context.rows = writer.Rows();
    const ReportSheet streamed =
        RunReadOnly(context, [&](ReportContext& c) { return Definition(ReportKind::OrdersSpec).run(all, c); });
    // Nothing of the block is kept by the report.
    EXPECT_TRUE(streamed.block.isEmpty());
    EXPECT_EQ(streamed.BlockSize(), held.block.size());
    const QString streamedPath = writer.Save(streamed);
    ASSERT_TRUE(QFileInfo::exists(streamedPath));
    EXPECT_NE(streamedPath, heldPath);

    const QStringList heldCells = WorkbookCells(heldPath), streamedCells = WorkbookCells(streamedPath);
    ASSERT_EQ(heldCells.size(), streamedCells.size());
    for (qsizetype i = 0; i < heldCells.size(); ++i) ASSERT_EQ(streamedCells[i], heldCells[i]) << i;
    if (const auto heldDump = vls::documents::test::OpenpyxlDump(heldPath)) {
      const auto streamedDump = vls::documents::test::OpenpyxlDump(streamedPath);
      ASSERT_TRUE(streamedDump);
      EXPECT_FALSE(streamedDump->startsWith("ERROR")) << streamedDump->left(400).toStdString();
      EXPECT_EQ(*streamedDump, *heldDump);
    }
    if (const auto faults = vls::documents::test::WorkbookFaults(streamedPath)) {
      EXPECT_TRUE(faults->isEmpty()) << faults->join(u'\n').toStdString();
    }
  }
}

// Read in passes over runs of days, as a filter of very many orders is, the
// specification report is the very sheet read in one pass: the orders in
// their date order, those without a date where the server sorts them, a day
// of more orders than a pass holds in a pass of its own, one empty row
// between orders and none after the last, the same totals.
TEST_P(ReportsDbTest, SpecificationReadInPassesIsTheSheetReadInOne) {
  AddManyOrders(db(), 300);
  db().exec("update zakaz set zakdate=null where id_zakaz in (1003,1010)");
  const ReportSheet whole = Run(ReportKind::OrdersSpec, all, false);
  ASSERT_GT(whole.block.size(), 600);
  for (const qint64 most : {1, 10, 100, 299}) {
    SCOPED_TRACE(most);
    ordersPerPass = most;
    const ReportSheet passes = Run(ReportKind::OrdersSpec, all, false);
    ASSERT_EQ(passes.block.size(), whole.block.size());
    for (qsizetype r = 0; r < whole.block.size(); ++r) ASSERT_EQ(passes.block[r], whole.block[r]) << r;
  }
}

// A period's specifications, whose orders are found by any of their five
// dates (an order taken before the period but shipped in it), are the sheet
// each order's own statements give: read in one pass or in passes of its
// order days, with the report index that names the orders or, on a
// database the upgrade has not yet given it, without.
TEST_P(ReportsDbTest, SpecificationOfAPeriodIsTheSheetOfEachOrderReadAlone) {
  AddManyOrders(db(), 200);
  // zakdate runs 46000..46039 (2025-12-09 on); the period is 46010..46029.
  db().exec("update zakaz set zakdate=45990, dateotgr=46020 where id_zakaz in (1001,1002)");
  db().exec("update zakaz set zakdate=null, dateproiz=46015 where id_zakaz=1003");
  db().exec("update zakaz set zakdate=46050, dateizg=46010 where id_zakaz=1004");
  db().exec("update zakaz set nsatzak=3, dateobr=46029.5 where id_zakaz=1005");
  db().exec("update zakaz set id_client=102, status=1 where id_zakaz=1006");
  ReportFilter period = NoPeriod({true, true, true, true, true});
  period.period = true;
  period.begin = vls::dateFromDayNumber(46010);
  period.end = vls::dateFromDayNumber(46029);
  ReportFilter oneClient = period;
  oneClient.companyItem = 1;
  oneClient.clientIds = {0, 101};
  oneClient.companyItemText = "AAA";
  for (const ReportFilter* filter : {&period, &oneClient}) {
    SCOPED_TRACE(filter == &period ? "every client" : "one client");
    ordersPerPass = kOrdersPerPass;
    const ReportSheet perRow = Run(ReportKind::OrdersSpec, *filter, true);
    QStringList labels;
    for (const QVariantList& row : perRow.block) labels << row.value(2).toString();
    for (const char* order : {"AAA-1001", "AAA-1002", "AAA-1003", "AAA-1004", "AAA-1005"})
      EXPECT_FALSE(labels.filter(QString::fromLatin1(order)).isEmpty()) << order;
    EXPECT_TRUE(labels.filter("AAA-1006").isEmpty());
    for (const qint64 most : {qint64(7), qint64(60), kOrdersPerPass}) {
      SCOPED_TRACE(most);
      ordersPerPass = most;
      EXPECT_EQ(Run(ReportKind::OrdersSpec, *filter, false).block, perRow.block);
    }
    if (!isPostgres()) {
      db().exec("drop index rep_zakaz");
      ordersPerPass = 60;
      EXPECT_EQ(Run(ReportKind::OrdersSpec, *filter, false).block, perRow.block);
      vls::schema::CreateMissing(db());
      EXPECT_TRUE(db().indexExists("rep_zakaz"));
    }
  }
}

// A report stopped while its rows go into the workbook, or stopped before
// it saves, leaves no file in the reports folder, not even a part of one.
TEST_P(ReportsDbTest, CancelledStreamedReportLeavesNoFile) {
  AddManyOrders(db(), 400);
  QTemporaryDir data;
  const QDir reports(QDir(data.path()).filePath("reports"));
  for (const int stopAfter : {CreportGenerator::kBlockWindow * 2 + 1, -1}) {
    SCOPED_TRACE(stopAfter);
    int asked = 0;
    {
      ReportWriter writer(0, services, data.path());
      vls::test::ScriptedReportRun reportRun(SlotTexts(0));
      ReportContext context{db(), catalog, reportRun};
      // Asked before statements and every few hundred rows.
      reportRun.onCancelled = [&] { return ++asked > 3 && stopAfter > 0; };
      context.rows = writer.Rows(&reportRun);
      if (stopAfter > 0) {
        EXPECT_THROW(
            RunReadOnly(context, [&](ReportContext& c) { return Definition(ReportKind::OrdersSpec).run(all, c); }),
            ReportCancelled);
      } else {
        // The rows are in, the file not yet saved when the writer goes.
        RunReadOnly(context, [&](ReportContext& c) { return Definition(ReportKind::OrdersSpec).run(all, c); });
      }
    }
    EXPECT_GT(asked, 3);
    EXPECT_TRUE(reports.entryList(QDir::Files | QDir::Hidden).isEmpty())
        << reports.entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
  }
}

// Every report written while it runs, its block rows handed to the workbook
// as they are made, gives the workbook of the same report held whole, in
// Russian and English; a report with a block keeps none of it. The orders
// are many enough for the dealer, material, salary and specification
// blocks to outrun the window of rows the workbook keeps in memory, and the
// manager and branch choices are made (the dealer list joins the clients,
// who have a branch column of their own).
TEST_P(ReportsDbTest, EveryReportStreamedWritesTheWorkbookOfTheHeldOne) {
  AddOrderStates();
  db().exec(
      "insert into movusers(id_man,name,status,is_client,id_profile) values "
      "(51,'Гарпунщик А',0,3,6),(55,'Замерщик В',0,3,10),(61,'Монтажник 1',0,3,9)");
  db().exec("update client set id_group=9");
  AddManyOrders(db(), 1100);
  db().exec("update zakaz set id_man=7, id_group=3, id_manzamer=55, id_manmont=61, dang=4, allprice=1000");
  QTemporaryDir data;
  const QDateTime when(QDate(2026, 3, 4), QTime(10, 20, 30));
  ReportFilter chosen = all;
  chosen.managerIds = {0, 7};
  chosen.managerItem = 1;
  chosen.groupIds = {0, 3};
  chosen.branchItem = 1;
  ReportFilter period = all;
  period.period = true;
  period.begin = QDate(2025, 1, 1);
  period.end = QDate(2026, 12, 31);
  const ReportKind kinds[] = {
      ReportKind::OrdersSpec,    ReportKind::Textures,       ReportKind::TexturesDealer,  ReportKind::Components,
      ReportKind::OrdersDealers, ReportKind::MaterialOrders, ReportKind::Salary,          ReportKind::DailyPay,
      ReportKind::Shipments,     ReportKind::Payments,       ReportKind::WriteOffErrors,  ReportKind::Sales,
      ReportKind::Remnants,      ReportKind::PurchaseSale,   ReportKind::PurchaseSaleNew, ReportKind::MaterialsPeriod};
  for (const ReportKind kind : kinds) {
    const ReportDefinition& d = Definition(kind);
    const ReportFilter& f = d.ask == ReportDefinition::Ask::Period ? period : chosen;
    for (int slot : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "report " << int(kind) << " slot " << slot);
      const ReportSheet held = Run(kind, f, false, slot);
      if (kind == ReportKind::OrdersDealers || kind == ReportKind::MaterialOrders || kind == ReportKind::Salary) {
        EXPECT_GT(held.block.size(), 2 * CreportGenerator::kBlockWindow);
      }
      ReportWriter writer(slot, services, data.path(), when.addSecs(1));
      vls::test::ScriptedReportRun reportRun(SlotTexts(slot));
      ReportContext context{db(), catalog, reportRun};
      context.langIndex = slot;
      context.rows = writer.Rows();
      const ReportSheet streamed = RunReadOnly(context, [&](ReportContext& c) { return d.run(f, c); });
      EXPECT_TRUE(streamed.block.isEmpty());
      EXPECT_EQ(streamed.BlockSize(), held.block.size());
      EXPECT_EQ(streamed.produce, held.produce);
      if (!held.produce) continue;
      const QString heldPath = WriteReport(held, slot, services, data.path(), when);
      const QString streamedPath = writer.Save(streamed);
      ASSERT_TRUE(QFileInfo::exists(heldPath));
      ASSERT_TRUE(QFileInfo::exists(streamedPath));
      const QStringList heldCells = WorkbookCells(heldPath), streamedCells = WorkbookCells(streamedPath);
      ASSERT_EQ(heldCells.size(), streamedCells.size());
      for (qsizetype i = 0; i < heldCells.size(); ++i) ASSERT_EQ(streamedCells[i], heldCells[i]) << i;
      QFile::remove(heldPath);
      QFile::remove(streamedPath);
    }
  }
}

namespace {

// The first `count` texts of a row of a sheet, empty cells skipped, joined by "|".
QString RowTexts(XlsxSheet sheet, int row, int count) {
  QStringList texts;
  for (int c = 1; c <= 60 && texts.size() < count; ++c)
    if (const QString t = sheet.Cell(row, c).text; !t.trimmed().isEmpty()) texts << t;
  return texts.join(u'|');
}

}  // namespace

// Every report in every interface language, over one order: its sheets'
// names, its title and its heading row read in the slot's language, from
// the English template in every slot but the Russian one or from the text
// table, except where the report's own rules keep a Russian text in every
// language (the salary and daily pay templates, the shipments title, the
// write-off errors' headings). A workbook made without a template named its
// sheet «Лист1» in every language, and the payments report noted an
// invoice «Счет: 7» under the English headings.
TEST_P(ReportsDbTest, EveryReportInEverySlotSpeaksItsLanguage) {
  AddOrderStates();
  // One order, in production, with its film, harpoon and mounting lines
  // (two of them bound to no batch), a component, its cutter, an invoice and a shipment.
  db().exec("delete from zakaz where id_zakaz<>8");
  db().exec("delete from speccomp where id_zakaz<>8");
  db().exec("update zakaz set nsatzak=3, dateproiz=46010, id_manmont=71 where id_zakaz=8");
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_spec,id_compnm,id_comp,lprezerv,sprice,status,edizm) "
      "values(8,3,90,502,0,3,70,0,'шт')");
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values (71,'Р1',0,3,7)");
  db().exec("insert into zakaz_sostav(id_zakaz,id_man,btype,status) values (8,71,0,0)");
  db().exec("insert into schetdata(id_client,schetdate,numschet,allprice,status) values (101,46010,'7',500,0)");
  db().exec("insert into specdata(id_client,dateotgr,numnakl,allprice,status) values (101,46010,'N-1',500,0)");

  // Russian and English template texts; a null English one is the Russian
  // in every slot, a null sheet name the slot's name of a new sheet.
  const struct {
    ReportKind kind;
    const char* sheets[2];
    int titleRow, titleColumn;
    const char* title[2];
    int headings;  // how many heading cells are compared; 0: the report writes none of its template's
    const char* heading[2];
  } reports[] = {
      {ReportKind::OrdersSpec,
       {"Отчёт", "Report"},
       1,
       1,
       {"Заказы со спецификациями", "Orders with specifications"},
       3,
       {"№|Дата заказа|Заказ", "No.|Order date|Order"}},
      {ReportKind::Textures,
       {"Отчёт", "Report"},
       1,
       1,
       {"Сводный отчёт по фактурам", "Textures summary"},
       3,
       {"Место|Фактура|Цвет", "Rank|Texture|Colour"}},
      {ReportKind::TexturesDealer,
       {"Отчёт", "Report"},
       1,
       1,
       {"Фактуры по дилерам, площадь по заказу, м²", "Textures by dealer, area charged, m²"},
       0,
       {}},
      {ReportKind::Components,
       {"Отчёт", "Report"},
       1,
       1,
       {"Отчёт по комплектующим", "Components summary"},
       3,
       {"№|Наименование|Ед. изм.", "No.|Name|Unit"}},
      {ReportKind::OrdersDealers,
       {"Отчёт", "Report"},
       1,
       1,
       {"Потолки дилеров", "Dealer ceilings"},
       3,
       {"Дилер|№|Дата", "Dealer|No.|Date"}},
      {ReportKind::MaterialOrders,
       {"Отчёт", "Report"},
       1,
       1,
       {"Материалы из заказов", "Materials from orders"},
       3,
       {"Фактура|Цвет|№", "Texture|Colour|No."}},
      {ReportKind::Salary, {"Отчёт", nullptr}, 1, 1, {"Зарплата по заказам", nullptr}, 3, {"№|Дата|Заказ", nullptr}},
      {ReportKind::DailyPay,
       {"Отчёт", nullptr},
       1,
       1,
       {"Дневная зарплата", nullptr},
       3,
       {"№|Дата|Площадь, м²", nullptr}},
      {ReportKind::Shipments,
       {"Отчёт", nullptr},
       1,
       3,
       {"Отчет по отгрузкам за период от 01.01.2025 по 31.12.2026", nullptr},
       3,
       {"Дата отгрузки|Клиент|Накладная", nullptr}},
      {ReportKind::Payments,
       {"Отчёт", "Report"},
       1,
       3,
       {},
       3,
       {"Клиент|Компания|Сальдо на начало", "Client|Company|Opening balance"}},
      {ReportKind::WriteOffErrors, {}, 1, 1, {"№", nullptr}, 4, {"№|заказ|дата|Артикул", nullptr}},
      {ReportKind::Sales, {"Отчёт", "Report"}, 1, 1, {"Отчёт о продаже", "Sales report"}, 0, {}},
      {ReportKind::Remnants,
       {"Плёнка", "Film"},
       1,
       1,
       {"Остатки плёнки", "Film in stock"},
       3,
       {"№|Фактура|Цвет", "No.|Texture|Colour"}},
      {ReportKind::PurchaseSale,
       {"Отчёт", "Report"},
       1,
       1,
       {"Закупка и продажа материалов", "Purchase and sale of materials"},
       0,
       {}},
      {ReportKind::PurchaseSaleNew,
       {"Отчёт", "Report"},
       1,
       1,
       {"Закупка и продажа материалов", "Purchase and sale of materials"},
       0,
       {}},
      {ReportKind::MaterialsPeriod,
       {"Плёнка", "Film"},
       1,
       1,
       {"Расход материалов за период", "Consumption of materials for the period"},
       3,
       {"№|Фактура|Цвет", "No.|Texture|Colour"}},
  };
  QTemporaryDir data;
  const QDateTime when(QDate(2026, 3, 4), QTime(10, 20, 30));
  for (int slot = 0; slot < vls::LanguageSlotCount; ++slot) {
    const auto text = [slot](vls::TextId id) { return Texts().textIn(slot, id); };
    ReportFilter filter = all;
    filter.companyItemText = text(vls::txt::AllCompanies);
    filter.period = true;
    filter.begin = QDate(2025, 1, 1);
    filter.end = QDate(2026, 12, 31);
    DocumentServices written = services;
    written.text = text;
    for (const auto& r : reports) {
      SCOPED_TRACE(testing::Message() << "report " << int(r.kind) << " slot " << slot);
      const ReportSheet s = Run(r.kind, filter, false, slot);
      ASSERT_TRUE(s.produce);
      XlsxWorkbook book;
      ASSERT_TRUE(book.Open(WriteReport(s, slot, written, data.path(), when)));
      const auto inSlot = [slot](const char* const(&pair)[2]) {
        return QString::fromUtf8(slot == 0 || !pair[1] ? pair[0] : pair[1]);
      };
      EXPECT_EQ(book.SheetName(0), r.sheets[0] ? inSlot(r.sheets) : text(vls::txt::NewSheetName));
      const QString title = book.Sheet(0).Cell(r.titleRow, r.titleColumn).text;
      if (r.kind == ReportKind::Payments) {
        EXPECT_EQ(title, text(vls::txt::PaymentReport) + QStringLiteral(": 01.01.2025 - 31.12.2026"));
      } else {
        EXPECT_EQ(title, inSlot(r.title));
      }
      if (r.headings > 0) {
        EXPECT_EQ(RowTexts(book.Sheet(0), s.headingRow, r.headings), inSlot(r.heading));
      }
      // The texts the report writes itself come from the slot.
      if (r.kind == ReportKind::TexturesDealer) {
        EXPECT_EQ(RowTexts(book.Sheet(0), s.headingRow, 2), QStringLiteral("#|") + text(vls::txt::Dealer));
      }
      if (r.kind == ReportKind::Payments) {
        bool noted = false;
        for (int row = 4; row < 12; ++row)
          noted = noted || book.Sheet(0).Cell(row, 12).text.trimmed() == text(vls::txt::InvoiceNumberNote).arg("7");
        EXPECT_TRUE(noted) << text(vls::txt::InvoiceNumberNote).arg("7").toStdString();
      }
    }
  }
}

VLS_INSTANTIATE_BACKEND_TEST(ReportsDbTest);
