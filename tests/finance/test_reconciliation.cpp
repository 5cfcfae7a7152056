// The reconciliation act on both backends: its rows in date order with the
// closing totals, and the act file written from row 4 down.

#include "documents/spreadsheet/documentservices.h"
#include "platform/daytext.h"
#include "documents/templates/shippedtemplates.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "finance/invoicedocument.h"
#include "finance/reconciliation.h"
#include "tests/finance/financetestutil.h"
#include "tests/support/recordingdesktop.h"

#include "platform/daynumber.h"
#include "calc/textids.h"
#include "finance/textids.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

using financetest::FinanceDbTest;
using namespace vls::finance;

namespace {

// A cell as its value reads: its text, or its number in the shortest form
// (the documents write their amounts as numbers).
QString Shown(const vls::documents::XlsxCell& c) {
  // QString::number ignores the locale and 'g' drops trailing zeros, so a stored 1250 reads "1250"
  // and 1234.5 reads "1234.5" with a point. Expected tables can then name texts and amounts alike
  // as strings.
  return c.kind == vls::documents::XlsxCell::Kind::Number ? QString::number(c.number, 'g', 15) : c.text;
}

}  // namespace

namespace {

// Fills a new document the first time and notes what the question said.
class ActDialog : public vls::documents::TemplateDialog {
 public:
  // Notes the question before answering, so asked holds one entry per call in call order, and a
  // test can match entry 0 to its first print and entry 1 to its second.
  vls::documents::TemplateAnswer Ask(const vls::documents::TemplateQuestion& q) override {
    asked << q;
    return {answer, 0};
  }
  // Read when a question comes in, so a test changes it between two prints to steer the second
  // one.
  vls::documents::TemplateAnswer::Choice answer = vls::documents::TemplateAnswer::Choice::Fill;
  QList<vls::documents::TemplateQuestion> asked;
};

class ReconciliationTest : public FinanceDbTest {
 protected:
  // The kind decides how the act counts the row: in these tests 1 is money received, 0 without an
  // invoice is a refund, 0 linked to an invoice is a settlement, and 3 is listed without amounts.
  // id_schet starts as 0, so a settlement has to be linked after the insert. Form of payment 1 is
  // the id that Rows turns into "наличные".
  void Money(double amount, int day, int kind, const QString& note) {
    orderstest::Insert(db(), "opldata", "id_index",
                       {{"id_client", client},
                        {"opldate", day},
                        {"allprice", amount},
                        {"status", 0},
                        {"typeopl", kind},
                        {"id_formopl", 1},
                        {"prim", note},
                        {"id_schet", 0}});
  }
  // Reads the client's whole time, with the opening balance passed in. The callbacks supply the
  // words: any text id but GrandTotal shows as its number, and a form of payment other than 1 as
  // an empty string, so a wrong lookup is visible in the row.
  QList<QVariantList> Rows(double opening = 0) {
    BalanceView view;
    view.client = client;
    view.period = false;
    return ReconciliationRows(
        db(), view, opening,
        [](vls::TextId n) { return n == vls::txt::GrandTotal ? QStringLiteral("Итого") : QString::number(n.number()); },
        [](int id) { return id == 1 ? QStringLiteral("наличные") : QString(); });
  }
};

// Four documents and three closing rows make seven. Column 0 holds the date or caption, 1 the form
// of payment, 2 the invoice amount, 3 money received, 4 refunds and settlements, 5 the note. The
// closing rows are the column totals, the opening balance and the final balance, the last two in
// column 3.
TEST_P(ReconciliationTest, RowsFollowTheDatesAndCloseWithTheBalance) {
  const int inv = Invoice(client, 700, "15");
  // Moves the invoice to the day of the first payment, so the order of rows 0 and 1 rests on the
  // rule for equal dates.
  db().exec("update schetdata set schetdate=45001 where id_index=?", {inv});
  Money(500, 45001, 1, "Оплата");  // same day: money before the invoice
  Money(200, 45003, 0, "Возврат");
  // 300 of the money applied to the invoice: listed, but no money moves.
  Money(300, 45002, 0, "Зачет");
  // The link is what makes this row of kind 0 a settlement. Without it the 300 would count as a
  // second refund and the balance would come to 300 instead of 600.
  db().exec("update opldata set id_schet=? where prim='Зачет'", {Int("select id_server from schetdata")});
  const QList<QVariantList> rows = Rows(1000);
  ASSERT_EQ(rows.size(), 7);
  EXPECT_EQ(rows[0][1].toString(), "наличные");
  EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 500);
  EXPECT_EQ(rows[1][5].toString(), "Счет: 15  ");
  EXPECT_DOUBLE_EQ(rows[1][2].toDouble(), 700);
  EXPECT_DOUBLE_EQ(rows[2][4].toDouble(), 300);
  EXPECT_DOUBLE_EQ(rows[3][4].toDouble(), 200);
  EXPECT_EQ(rows[4][0].toString(), "Итого");
  EXPECT_DOUBLE_EQ(rows[4][2].toDouble(), 700);
  EXPECT_DOUBLE_EQ(rows[4][3].toDouble(), 500);
  // The column adds the settlement and the refund, 300 + 200, so the final balance can't be worked
  // out from the three totals alone.
  EXPECT_DOUBLE_EQ(rows[4][4].toDouble(), 500);
  EXPECT_DOUBLE_EQ(rows[5][3].toDouble(), 1000);
  // The act's balance is the payments tab's: the refund is money given back,
  // the settlement moves nothing: 1000 + 500 - 700 - 200.
  EXPECT_DOUBLE_EQ(rows[6][3].toDouble(), 600);
  BalanceView view;
  view.client = client;
  view.period = false;
  // Rows took the opening 1000 as an argument, while Compute gets just the view, so the amount has
  // to be stored before the two balances can be compared.
  Balances(db()).StoreOpeningBalance(client, 1000);
  EXPECT_DOUBLE_EQ(Balances(db()).Compute(view).balance, rows[6][3].toDouble());

  // Status 1 takes a row out of the act. With no document left the list is empty, without even the
  // closing rows, so a caller can't count on the last three being there.
  db().exec("update opldata set status=1");
  db().exec("update schetdata set status=1");
  EXPECT_TRUE(Rows().isEmpty());
}

TEST_P(ReconciliationTest, APaymentOfAnotherKindListsOnlyItsDateAndNote) {
  // Regression: such a payment showed its form of payment as if it counted.
  Money(90, 45001, 3, "прочее");
  const QList<QVariantList> rows = Rows();
  ASSERT_EQ(rows.size(), 4);
  // The amounts must be invalid variants, not zeros or empty strings, which is why isValid is
  // checked and not the value.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(rows[0][i].isValid()) << i;
  EXPECT_EQ(rows[0][5].toString(), "прочее ");
  // The 90 stays out of the balance too: from an opening of 0 the act still closes at 0.
  EXPECT_DOUBLE_EQ(rows[3][3].toDouble(), 0);
}

// List column n lands in sheet column n + 2, so the date is in 2 and money received in 5. Three
// documents fill rows 4 to 6 and the closing rows 7 to 9, ending at 20 + 100 + 50.5 - 300 =
// -129.5.
TEST_P(ReconciliationTest, TheActFileHoldsTwoPaymentsAndOneInvoiceInRowsFourToNine) {
  Invoice(client, 300, "7");
  Money(100, 45000, 1, "первый");
  Money(50.5, 45002, 1, "второй");
  QTemporaryDir dir;
  vls::test::RecordingDesktop desktop;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  // These rows cover the client's whole time. The March view below goes into the heading alone and
  // filters nothing, so days 45000 and 45002 stay in the file.
  CActPayPrint printer(true, Rows(20));
  BalanceView view;
  view.client = client;
  view.from = QDate(2024, 3, 1);
  view.to = QDate(2024, 3, 31);
  const auto text = [](vls::TextId n) {
    return n == vls::txt::ClientPeriod ? QStringLiteral("Клиент: %1, период с %2 по %3")
                                       : QStringLiteral("Клиент: %1, за все время");
  };
  EXPECT_EQ(printer.Print(services, dir.path(), 0, "ООО \"Свет\"", QDate(2024, 3, 5),
                          ReconciliationHeading(view, "ООО \"Свет\"", text)),
            0);
  // The quotes are dropped from the client's name in the file name, while the heading in row 2
  // keeps them.
  EXPECT_TRUE(printer.OutputFile().endsWith("Акты сверки/Акт_сверки_ООО Свет_05_03_2024.xlsx"));
  EXPECT_EQ(desktop.last(), printer.OutputFile());
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  for (int row = 4; row <= 9; ++row) {
    EXPECT_NE(sheet.Cell(row, 2).kind, vls::documents::XlsxCell::Kind::Empty) << row;
    EXPECT_TRUE(sheet.Cell(row, 2).border) << row;
  }
  EXPECT_EQ(sheet.Cell(10, 2).kind, vls::documents::XlsxCell::Kind::Empty);
  // The dates are dates and the amounts numbers, which the reader sums.
  EXPECT_EQ(sheet.Cell(4, 2).kind, vls::documents::XlsxCell::Kind::Number);
  // The cell stores the bare day number; the format checked next is what makes it show as a date.
  EXPECT_DOUBLE_EQ(sheet.Cell(4, 2).number, 45000);
  EXPECT_EQ(sheet.Cell(4, 2).format, "dd\\.mm\\.yyyy");
  EXPECT_DOUBLE_EQ(sheet.Cell(6, 5).number, 50.5);
  EXPECT_EQ(sheet.Cell(7, 2).text, "Итого");
  EXPECT_DOUBLE_EQ(sheet.Cell(9, 5).number, -129.5);
  // Under the title: whose act it is and its days.
  EXPECT_EQ(sheet.Cell(2, 2).text, "Клиент: ООО \"Свет\", период с 01.03.2024 по 31.03.2024");
  view.period = false;
  EXPECT_EQ(ReconciliationHeading(view, "ООО \"Свет\"", text), "Клиент: ООО \"Свет\", за все время");
}

// The folder, name and day together make the file path, and the second print finds the first one's
// document through them. Changing one of them between the prints would make the second act a new
// document.
TEST_P(ReconciliationTest, TheTemplateQuestionSpeaksTheActsTexts) {
  Money(100, 45000, 1, "первый");
  QTemporaryDir dir;
  vls::test::RecordingDesktop desktop;
  ActDialog dialog;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  services.dialog = &dialog;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  // Puts the id into the text, so the labels below tell which text was asked for: 841 for a new
  // act, 1039 for an existing one.
  services.text = [](vls::TextId n) { return QStringLiteral("text %1").arg(n.number()); };
  // A new act asks for the template; the same act again the same day is met
  // as an existing document that can be loaded.
  CActPayPrint(true, Rows()).Print(services, dir.path(), 1, "Light", QDate(2024, 3, 5));
  dialog.answer = vls::documents::TemplateAnswer::Choice::Reopen;
  CActPayPrint again(true, Rows());
  EXPECT_EQ(again.Print(services, dir.path(), 1, "Light", QDate(2024, 3, 5)), 0);
  ASSERT_EQ(dialog.asked.size(), 2);
  EXPECT_FALSE(dialog.asked[0].documentExists);
  EXPECT_EQ(dialog.asked[0].label, "text 841");
  EXPECT_TRUE(dialog.asked[1].documentExists);
  EXPECT_EQ(dialog.asked[1].label, "text 1039");
  EXPECT_EQ(dialog.asked[1].reopenCaption, "text 838");
  EXPECT_TRUE(again.OutputFile().endsWith("Paymentreport/Paymentreport_Light_05_03_2024.xlsx"));
  EXPECT_EQ(desktop.last(), again.OutputFile());
}

// A cell of a written document and the text it shows.
struct ExpectedCell {
  int row, column;
  const char* text;
};

// "Сверка оплат": the statement cell by cell.
QString StatementText(const QList<StatementCell>& cells, int row, int column) {
  for (const StatementCell& c : cells)
    if (c.row == row && c.column == column) return c.text;
  return QStringLiteral("<none>");
}

// The payments of day 45001 share one amount, 500 + 200 = 700, in row 4. The invoice follows in
// row 7 and the refund in row 8, while the 300 applied to the invoice gets no row. The debt grows
// by 700 + 50 = 750 and falls by 700, so the balance is 100 + 700 - 750 = 50.
TEST_P(ReconciliationTest, ThePaymentStatementShowsEachDayOfMoneyOnceAndTheBalance) {
  const int inv = Invoice(client, 700, "15");
  db().exec("update schetdata set schetdate=45001 where id_index=?", {inv});
  Money(500, 45001, 1, "Оплата");
  Money(200, 45001, 1, "Оплата");
  // Money applied to an invoice moves no debt; a refund raises it.
  orderstest::Insert(db(), "opldata", "id_index",
                     {{"id_client", client},
                      {"opldate", 45002},
                      {"allprice", 300},
                      {"status", 0},
                      {"typeopl", 0},
                      {"id_schet", inv},
                      {"prim", "Счета: 15"}});
  Money(50, 45003, 0, "Возврат");
  BalanceView view;
  view.client = client;
  view.period = false;
  const QList<StatementCell> cells = PaymentStatementCells(db(), view, "ООО Свет", 100, "р.");
  // The dates as the documents write them, which the workbook takes as dates.
  const QString day1 = vls::dateFromDayNumber(45001).toString("dd.MM.yyyy");
  const QString day3 = vls::dateFromDayNumber(45003).toString("dd.MM.yyyy");
  const ExpectedCell expected[] = {
      {1, 2, "Баланс клиента ООО Свет"},
      // The first payment of the day: its date, the day's money, "оплата";
      // the row under it stays empty; the second payment writes its date only.
      {4, 5, "700"},
      {4, 6, "оплата"},
      {5, 2, "<none>"},
      {6, 5, "<none>"},
      {7, 4, "700"},
      {7, 6, "Счет: 15"},
      {8, 4, "50"},
      {8, 6, "Возврат"},
      {9, 4, "750,00р."},
      {9, 5, "700,00р."},
      {12, 2, "Сальдо на начало периода:"},
      {12, 5, "100,00р."},
      {13, 2, "Увеличение долга:"},
      {13, 5, "750,00р."},
      {14, 2, "Уменьшение долга:"},
      {14, 5, "700,00р."},
      {16, 2, "Баланс"},
      {16, 5, "50,00р."},
  };
  for (const ExpectedCell& e : expected)
    EXPECT_EQ(StatementText(cells, e.row, e.column), QString::fromUtf8(e.text)) << e.row << "," << e.column;
  EXPECT_EQ(StatementText(cells, 4, 2), day1);
  EXPECT_EQ(StatementText(cells, 6, 2), day1);
  EXPECT_EQ(StatementText(cells, 8, 2), day3);
  // Visits just the cells that were produced. Row 9 with the totals is both bordered and bold, and
  // the lines below it are bold.
  for (const StatementCell& c : cells) {
    EXPECT_EQ(c.bold, c.row >= 9) << c.row << "," << c.column;
    if (c.row >= 4 && c.row <= 9) {
      EXPECT_TRUE(c.border) << c.row << "," << c.column;
    }
  }
}

// The closing lines keep their distance from the totals row: the opening balance 3 rows below, the
// decrease 5, the balance 7. Totals in row 9 gave 12, 14 and 16 in the test above; with no
// documents they move up to row 4 and give 7, 9 and 11.
TEST_P(ReconciliationTest, AnEmptyStatementKeepsItsLinesInPlace) {
  BalanceView view;
  view.allClients = true;
  view.period = true;
  view.from = QDate(2024, 3, 1);
  view.to = QDate(2024, 3, 31);
  const QList<StatementCell> cells = PaymentStatementCells(db(), view, QString(), -20, "р.");
  EXPECT_TRUE(StatementText(cells, 1, 2).startsWith("Баланс за период от "));
  EXPECT_EQ(StatementText(cells, 4, 4), "0,00р.");
  EXPECT_EQ(StatementText(cells, 7, 2), "Сальдо на начало периода:");
  EXPECT_EQ(StatementText(cells, 9, 2), "Уменьшение долга:");
  EXPECT_EQ(StatementText(cells, 11, 2), "Баланс");
  EXPECT_EQ(StatementText(cells, 11, 5), "-20,00р.");
}

TEST_P(ReconciliationTest, ThePaymentStatementFileIsFilledAgainOnLoad) {
  Invoice(client, 300, "7");
  QTemporaryDir dir;
  vls::test::RecordingDesktop desktop;
  ActDialog dialog;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  services.dialog = &dialog;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  services.text = [](vls::TextId n) {
    return n == vls::txt::PaymentReportAlreadyMade ? QStringLiteral("made %1")
                                                   : QStringLiteral("text %1").arg(n.number());
  };
  BalanceView view;
  view.client = client;
  view.period = false;
  QString file;
  // The quotes fall out of the file name, so this print and the next, whose name has none, lead to
  // the same file.
  EXPECT_EQ(PrintPaymentStatement(PaymentStatementCells(db(), view, "ООО \"Свет\"", 0, "р."), services, dir.path(),
                                  "ООО \"Свет\"", false, QDate(2024, 3, 5), &file),
            0);
  EXPECT_TRUE(file.endsWith("Акты сверки/Акт_сверки_ООО Свет_05_03_2024.xlsx")) << file.toStdString();
  EXPECT_EQ(desktop.last(), file);
  // The same day again, "Загрузить": the existing file takes the new statement.
  Invoice(client, 40, "8");
  dialog.answer = vls::documents::TemplateAnswer::Choice::Reopen;
  // No file pointer is passed, so file still names the first document. Finding the second invoice
  // in it below shows that the same file was filled again.
  EXPECT_EQ(PrintPaymentStatement(PaymentStatementCells(db(), view, "ООО Свет", 0, "р."), services, dir.path(),
                                  "ООО Свет", false, QDate(2024, 3, 5)),
            0);
  ASSERT_EQ(dialog.asked.size(), 2);
  EXPECT_EQ(dialog.asked[0].label, "text 2992");
  EXPECT_EQ(dialog.asked[1].label, "made 05_03_2024");
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(file));
  EXPECT_EQ(Shown(book.Sheet(0).Cell(5, 4)), "40") << "the second invoice is in the loaded file";
  // All clients: the file says so, whoever is chosen.
  dialog.answer = vls::documents::TemplateAnswer::Choice::Fill;
  view.allClients = true;
  EXPECT_EQ(PrintPaymentStatement(PaymentStatementCells(db(), view, QString(), 0, "р."), services, dir.path(),
                                  QString(), true, QDate(2024, 3, 5), &file),
            0);
  EXPECT_TRUE(file.endsWith("Акт_сверки_по всем дилерам_05_03_2024.xlsx")) << file.toStdString();
  // An English interface names the folder and the file in English.
  EXPECT_EQ(PrintPaymentStatement(PaymentStatementCells(db(), view, QString(), 0, "р."), services, dir.path(),
                                  QString(), true, QDate(2024, 3, 5), &file, 1),
            0);
  EXPECT_TRUE(file.endsWith("Paymentreport/Paymentreport_all dealers_05_03_2024.xlsx")) << file.toStdString();
}

// An order takes a heading, its lines and a subtotal: rows 19 to 21 for the first and 22 to 24 for
// the second. The grand total, 1000 + 250, follows in row 25 and the summary sentence in row 26.
TEST_P(ReconciliationTest, TheInvoiceDocumentListsEachOrderFromRow19) {
  vls::calc::TSchetData data;
  // The slash is dropped from the file name, which becomes "счет-12", while the data sheet keeps
  // "1/2".
  data.number = "1/2";
  data.date = QDateTime(QDate(2024, 3, 5), QTime());
  data.total = 1250;
  data.estimates.resize(2);
  data.estimates[0].title = "Иванов-8";
  data.estimates[0].total = 1000;
  vls::calc::calcdataS film;
  film.kind = 1;
  film.name = "Мат";
  film.unit = "м2";
  film.quantity = 12.5;
  film.price = 80;
  film.amount = 1000;
  vls::calc::calcdataS markup;
  // This line adds its 250 to the total but is not counted as a name: the sentence in row 26 says
  // 1, for the film alone.
  markup.kind = 5;
  markup.base = 5;
  markup.name = "Доставка";
  markup.amount = 250;
  data.estimates[0].lines = {film};
  data.estimates[1].title = "Иванов-9";
  data.estimates[1].total = 250;
  data.estimates[1].lines = {markup};
  QTemporaryDir dir;
  vls::test::RecordingDesktop desktop;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  services.text = [](vls::TextId n) {
    // Other ids come back as numbers, so the "1213" expected in row 25 is a text id and not an
    // amount.
    return n == vls::txt::TotalOrder ? QStringLiteral("Итого за заказ") : QString::number(n.number());
  };
  CSchetPrint printer(true, data);
  printer.Print(db(), services, dir.path(), 0, false);
  EXPECT_TRUE(printer.OutputFile().endsWith("счета/счет-12.xlsx"));
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  const ExpectedCell cells[] = {
      {19, 3, "Иванов-8"},
      {19, 2, " "},
      {20, 2, "1"},
      {20, 3, "Мат"},
      {21, 3, "Итого за заказ"},
      {21, 7, "1000"},
      {22, 3, "Иванов-9"},
      {23, 3, "Доставка"},
      {23, 4, " "},
      {24, 7, "250"},
      {25, 6, "1213"},
      {25, 7, "1250"},
      {26, 2, "Всего наименований 1, на сумму 1250р."},
  };
  for (const ExpectedCell& e : cells)
    EXPECT_EQ(Shown(sheet.Cell(e.row, e.column)), QString::fromUtf8(e.text)) << e.row << ":" << e.column;
  EXPECT_DOUBLE_EQ(sheet.Cell(20, 5).number, 12.5);
  EXPECT_DOUBLE_EQ(sheet.Cell(23, 7).number, 250);
  EXPECT_EQ(book.Sheet(1).Cell(30, 1).text, "1/2");
  EXPECT_EQ(book.Sheet(1).Cell(31, 1).text, "05.03.2024 г.");
  // The two last rows show the data sheet's signature rows.
  EXPECT_EQ(sheet.Cell(29, 2).kind, vls::documents::XlsxCell::Kind::Formula);
  EXPECT_EQ(book.Sheet(1).Cell(32, 1).text, "Руководитель _______________");
}

TEST_P(ReconciliationTest, TheInvoiceDocumentKeepsTheTemplatesSignatureRows) {
  // Regression: the printer wrote its own signature lines over the template's.
  QTemporaryDir dir;
  const QString own = dir.filePath("templates");
  ASSERT_TRUE(QDir().mkpath(own));
  vls::documents::XlsxWorkbook templ;
  // Edits a copy of the shipped template, so the layout stays complete, and saves it under the
  // same file name in another folder, which leaves the shipped one untouched for the other tests.
  ASSERT_TRUE(templ.Open(QDir(vls::documents::ShippedTemplatesFolder()).filePath("счет.xlsx")));
  templ.Sheet(1).SetText(32, 1, "Директор Петров");
  templ.Sheet(1).SetText(33, 1, "Главный бухгалтер Сидорова");
  ASSERT_TRUE(templ.Save(QDir(own).filePath("счет.xlsx")));
  vls::calc::TSchetData data;
  data.number = "5";
  data.total = 10;
  vls::test::RecordingDesktop desktop;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  // Both folders now hold счет.xlsx, and the user's copy has to win for the edited signatures to
  // appear.
  services.userTemplates = own;
  CSchetPrint printer(true, data);
  ASSERT_EQ(printer.Print(db(), services, dir.path(), 0, false), 0);
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  EXPECT_EQ(book.Sheet(1).Cell(32, 1).text, "Директор Петров");
  EXPECT_EQ(book.Sheet(1).Cell(33, 1).text, "Главный бухгалтер Сидорова");
}

// Orders without lines still take a heading and a subtotal row, so the three headings fall on rows
// 19, 21 and 23 and the grand total on 25. The sentence in row 26 counts the orders here.
TEST_P(ReconciliationTest, TheSpecificationDocumentNumbersOrdersInTheSimplifiedContents) {
  vls::calc::TSchetData data;
  data.total = 1234.5;
  for (const char* title : {"A-1", "A-2", "A-3"}) {
    data.estimates.append(vls::calc::MCalcData{});
    data.estimates.last().title = title;
  }
  QTemporaryDir dir;
  vls::test::RecordingDesktop desktop;
  vls::documents::DocumentServices services;
  services.desktop = &desktop;
  services.shippedTemplates = vls::documents::ShippedTemplatesFolder();
  CSpecPrint printer(true, data);
  // The slash and the asterisk fall out of the file name: "12/3*" gives shipment-123.
  printer.Print(db(), services, dir.path(), 1, true, 0, "12/3*", QDateTime(QDate(2024, 3, 5), QTime()));
  EXPECT_TRUE(printer.OutputFile().endsWith("shipmentslist/shipment-123.xlsx"));
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(printer.OutputFile()));
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  // Heading and subtotal rows per order; the headings carry 1, 2, 3.
  EXPECT_EQ(Shown(sheet.Cell(19, 2)), "1");
  EXPECT_EQ(Shown(sheet.Cell(21, 2)), "2");
  EXPECT_EQ(Shown(sheet.Cell(23, 2)), "3");
  EXPECT_EQ(Shown(sheet.Cell(25, 7)), "1234.5");
  EXPECT_EQ(sheet.Cell(26, 2).text, "Всего наименований 3, на сумму 1234,5р.");
  EXPECT_EQ(book.Sheet(1).Cell(31, 1).text, "05.03.2024 г.");
}

// GoogleTest runs a TEST_P body only through an instantiation, so the tests above depend on this
// line to run at all.
VLS_INSTANTIATE_BACKEND_TEST(ReconciliationTest);

}  // namespace
