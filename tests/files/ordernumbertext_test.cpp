// The order-number text and the order label that lists, sheets and exports
// show: no stray "-" for a client without a nick or prefix, and a number text
// that always fits its column.

#include "catalog/datacatalog.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "files/accounting/orderexport.h"
#include "files/ordernumbertext.h"
#include "orders/neworder.h"
#include "orders/ordernumbercounters.h"
#include "orders/orderscontroller.h"
#include "orders/statelistexport.h"
#include "orders/stateliststore.h"
#include "platform/codepage.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/numbertext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vls::files::JoinOrderNumber;
using vls::files::MakeOrderNumberText;
using vls::files::OrderLabel;
using vls::files::OrderNumberTextLength;

TEST(OrderNumberText, FitsTheColumnAndKeepsTheNumberWhole) {
  // A 48- or 49-character nick used to give 51 characters from number 10 on,
  // which PostgreSQL refused and SQLite stored whole.
  struct Case {
    int nickLength, prefixLength, number, kind;
    const char* expectedTail;
  };
  const Case cases[] = {
      {48, 0, 9, 0, "-9"},    {48, 0, 10, 0, "-10"},
      {49, 0, 10, 0, "-10"},  {50, 0, 1234567, 0, "-1234567"},
      {50, 30, 12, 0, "-12"}, {10, 30, 2147483647, 0, "-2147483647"},
      {60, 0, 5, 7, ""},  // kind 7: the nick alone, shortened
  };
  vls::Settings s;
  s.name_numzak = 1;
  for (const Case& c : cases) {
    s.type_k = c.kind;
    const QString nick(c.nickLength, QLatin1Char('N'));
    const QString prefix(c.prefixLength, QLatin1Char('P'));
    const QString text = MakeOrderNumberText(c.number, nick, prefix, s);
    SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.nickLength).arg(c.prefixLength).arg(c.number).toStdString());
    EXPECT_LE(text.size(), OrderNumberTextLength);
    EXPECT_TRUE(text.endsWith(QLatin1String(c.expectedTail))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QLatin1Char('N'))) << text.toStdString();
    if (c.prefixLength > 0) {
      EXPECT_TRUE(text.contains(QStringLiteral("-PPP"))) << text.toStdString();
    }
  }
  // Short parts stay whole.
  s.type_k = 0;
  EXPECT_EQ(MakeOrderNumberText(15, QStringLiteral("IVN"), QStringLiteral("K"), s), QStringLiteral("IVN-K-15"));
  EXPECT_EQ(JoinOrderNumber(QString(47, QLatin1Char('N')), QString(), 10).size(), 50);
}

TEST(OrderNumberText, BlankPartsAreLeftOut) {
  EXPECT_EQ(JoinOrderNumber(QString(), QString(), 3), QStringLiteral("3"));
  EXPECT_EQ(JoinOrderNumber(QStringLiteral("  "), QStringLiteral(" "), 3), QStringLiteral("3"));
  EXPECT_EQ(JoinOrderNumber(QStringLiteral("D1"), QString(), -4), QStringLiteral("D1--4"));
  EXPECT_EQ(JoinOrderNumber(QString(), QStringLiteral("A"), 3), QStringLiteral("A-3"));
}

TEST(OrderLabel, ClientsWithAndWithoutNickVersionAndKind) {
  struct Case {
    const char *kind, *nick, *number, *version, *expected;
  };
  const Case cases[] = {
      {"", "", "3", "", "3"},         // a client without a nick: the plain number
      {"", " ", "3", "", "3"},        // the preset nick of one blank
      {"", "", "3", "1", "3-1"},      // a part of a multi-texture order
      {"К-", "", "3", "2", "К-3-2"},  // an order of components
      {"", "AB", "12", "", "AB-12"},
      {"К-", "AB", "12", "2", "К-AB-12-2"},
      {"", "AB", "AB-12", "", "AB-12"},  // the number text already carries the nick
      {"", "AB", "AB-K-12", "1", "AB-K-12-1"},
      {"", "AB", "ABC-12", "", "AB-ABC-12"},  // another nick that only starts alike
      {"", "AB", "AB", "", "AB"},             // kind 7: the number text is the nick
      {"", "AB", "", "", "AB"},               // no number text at all
      {"B-", "", "", "", "B-"},
      {"", "", "A-3", " ", "A-3"},  // a blank version is none
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrderLabel(QString::fromUtf8(c.kind), QString::fromUtf8(c.nick), QString::fromUtf8(c.number),
                         QString::fromUtf8(c.version)),
              QString::fromUtf8(c.expected))
        << c.kind << "|" << c.nick << "|" << c.number << "|" << c.version;
}

// ---------------------------------------------------------------------------
// Orders numbered by the new-order command in the server and the local mode,
// for clients with and without nick and prefix, read back from every list and
// export that names them: the order list, the orders-state list and its
// workbook, and the per-order 1C file (its name and calculation number).

namespace {

struct NumberCase {
  const char* what;
  bool networked;
  const char* nick;    // the dealer's nick (nikdealer)
  const char* prefix;  // sdparam.forenumzak
  bool newClient;
  const char* version;  // dvers: a part of a multi-texture order
  const char* number;   // numzaks and the order list's number
  const char* label;    // the orders-state list and its workbook
};

class OrderNumberListsTest : public orderstest::OrdersDbTest {
 protected:
  vls::ScriptedPrompt prompt;
  QTemporaryDir dir;
};

}  // namespace

TEST_P(OrderNumberListsTest, ClientsWithAndWithoutNickAndPrefixInEveryListAndExport) {
  using namespace vls::orders;
  const NumberCase cases[] = {
      {"server, no nick, new client", true, "", "", true, "", "1", "1"},
      {"server, no nick, part of a ceiling", true, "", "", true, "1", "2", "2-1"},
      {"server, nick, new client", true, "Dlr", "", true, "", "Dlr-1", "Dlr-1"},
      // The dealer's next number, 2, is another order's number already.
      {"server, nick, client of the base", true, "Dlr", "", false, "", "3", "Dlr-3"},
      // Without a dealer's nick the client's own name goes into the number.
      {"local, preset blank nick", false, " ", "", false, "", "Клиент-1", "Клиент-1"},
      {"local, nick and prefix", false, "D1", "A", false, "", "D1-A-2", "D1-A-2"},
      {"local, prefix only", false, "", "A", false, "", "Клиент-A-3", "Клиент-A-3"},
  };
  const int client = AddClient({{"name", "Клиент"}, {"numzak", 1}});
  const ClientRecord chosen = ClientRecord::FromRow(db().query("select * from client where id_client=?", {client}));
  CDataCatalog catalog;
  catalog.AddFactura(1, 31, 0, 320, 7, 0, 0, 0, "Mat");
  vls::documents::DocumentServices services;
  services.text = [](vls::TextId n) { return QString("t%1").arg(n.number()); };
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();

  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    settings.NetDealerMode = c.networked ? 1 : 0;
    settings.SqlServerMode = isPostgres() ? 1 : 0;
    settings.type_k = 0;
    settings.name_numzak = 1;
    settings.nikdealer = QString::fromUtf8(c.nick);
    OrderNumberCounters(db()).SetOrderNumberPrefix(QString::fromUtf8(c.prefix));
    NewOrderRequest r;
    r.page = c.newClient ? NewOrderRequest::Page::NewClient : NewOrderRequest::Page::FromBase;
    if (!c.newClient) r.chosenClient = chosen;
    r.newClient.name = "Петров";
    const int id = CreateNewOrder(*ctx, r).orderId;
    db().exec("update zakaz set dvers=?,id_faktura=31,steps=33 where id_zakaz=?", {QString::fromUtf8(c.version), id});
    const QString number = QString::fromUtf8(c.number);
    const QString label = QString::fromUtf8(c.label);
    EXPECT_EQ(OrderValue(id, "numzaks").toString(), number);

    // The order list: the number text, "-" and the version.
    OrdersController list(*ctx, prompt, nullptr);
    list.ApplyOrderListMode();
    const int row = list.Rows().RowOf(id);
    ASSERT_GE(row, 0);
    const QString listed = list.Rows().At(row).Verszak;
    EXPECT_EQ(listed, *c.version ? number + "-" + c.version : number);

    // «Состояние заказов» and its workbook.
    const StateListConfig& config = StateListConfigOf(StateListKind::OrdersState);
    const StateListFilter filter(StateListKind::OrdersState, clock.date());
    StateListExportInput in;
    in.config = &config;
    in.rows = ReadStateList(db(), config, filter, "К-");
    QString stateText;
    for (const StateListRow& s : in.rows)
      if (s.orderId == id) stateText = s.values.value(0).toString();
    EXPECT_EQ(stateText, label);
    in.totals = TotalsOf(config, in.rows);
    in.dataFolder = dir.path();
    in.stamp = clock.addSecs(id);
    vls::documents::XlsxWorkbook book;
    ASSERT_TRUE(book.Open(WriteStateListExport(in, services)));
    QStringList firstColumn;
    for (int sheetRow = 5; sheetRow < 5 + in.rows.size(); ++sheetRow)
      firstColumn << book.Sheet(0).Cell(sheetRow, 1).text;
    EXPECT_TRUE(firstColumn.contains(label)) << firstColumn.join(" | ").toStdString();

    // The 1C order file is named after the listed number and carries it.
    vls::files::accounting::OrderExportSettings exportSettings;
    exportSettings.export_jpg = 2;  // the drawing image alone
    vls::files::accounting::OrderExportView view;
    view.text = vls::test::NumberText;
    const QString folder = dir.filePath(QString::number(id));
    QDir().mkpath(folder);
    const auto exported =
        vls::files::accounting::ExportOrderFor1C(db(), catalog, id, folder, listed, exportSettings, view);
    ASSERT_TRUE(exported.ok());
    EXPECT_EQ(QFileInfo(exported.orderFile).fileName(), listed + ".ini");
    QFile ini(exported.orderFile);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = vls::fromCp1251(ini.readAll());
    EXPECT_TRUE(text.contains("\r\nНомерРасчета=" + listed + "\r\n")) << text.toStdString();
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OrderNumberListsTest);
