// The transfer waybills: where the positions, the total, the count line and
// the amount in words land in the issue and the receipt waybill, the decimal
// comma of the positions and the point of the total, and the run that makes,
// reloads or renews the document in its folder.

#include "documents/spreadsheet/documentservices.h"
#include "platform/daynumber.h"
#include "stock/movements/waybill.h"
#include "stock/movements/textids.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::stock;
using vls::documents::XlsxCell;

namespace {

// The loop index gives both the name's number and the quantity, so the amounts are 1 × 12.5, 2 × 3
// and 3 × 100. The tests below hard-code figures that follow from these prices: 318.5, its words,
// and 12.5 for the first position alone. Change them together.
QList<TransferPosition> ThreeWaybillPositions() {
  QList<TransferPosition> out;
  const double prices[3] = {12.5, 3, 100};
  for (int i = 0; i < 3; ++i) {
    TransferPosition p;
    p.namecomp = QStringLiteral("Позиция %1").arg(i + 1);
    p.Kol = i + 1;
    p.edizm = QStringLiteral("шт");
    p.sprice = prices[i];
    p.Allprice = TransferAmount(p.Kol, p.sprice);
    out << p;
  }
  return out;  // amounts 12.5, 6 and 300: 318.5 in all
}

// Number 41 returns in the titles and in the file names, and the date is stored as a day number
// that the titles print as 15.03.2024.
TransferRow WaybillTransfer() {
  TransferRow t;
  t.numnakl = QStringLiteral("41");
  t.datenakl = vls::toDayNumber(QDate(2024, 3, 15));
  return t;
}

TEST(WaybillTest, PositionsTotalAndWordsLandInTheirCells) {
  // One row of expectations per waybill form. The issue form gives each position two sheet rows
  // (10, 12, 14), the receipt form one (11, 12, 13), so the rows below the positions depend on how
  // many there are.
  struct Case {
    WaybillKind kind;
    QList<int> rows;
    int nameColumn, priceColumn, totalRow, totalColumn, countRow, wordsRow;
    const char* title;
    int titleRow;
    const char* unit;
  };
  const Case cases[] = {
      {WaybillKind::Issue, {10, 12, 14}, 4, 30, 17, 35, 20, 21, "Расходная накладная №41 от 15.03.2024 г.", 2, "р."},
      {WaybillKind::Receipt,
       {11, 12, 13},
       4,
       27,
       15,
       30,
       18,
       19,
       "Приходная накладная №41 от 15.03.2024 г.",
       3,
       " руб"},
  };
  for (const Case& c : cases) {
    // A new template for each case, because filling moves the rows below the positions.
    vls::documents::XlsxWorkbook book = MakeWaybillTemplate(c.kind);
    vls::documents::XlsxSheet sheet = book.Sheet(0);
    const double total = FillWaybill(sheet, c.kind, WaybillTransfer(), ThreeWaybillPositions(), {"Север", "Юг"});
    EXPECT_DOUBLE_EQ(total, 318.5);
    EXPECT_EQ(sheet.Cell(c.titleRow, 2).text, QString::fromUtf8(c.title));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(sheet.Cell(c.rows[i], c.nameColumn).text, QStringLiteral("Позиция %1").arg(i + 1));
      EXPECT_EQ(sheet.Cell(c.rows[i], 2).number, i + 1);
    }
    // "12,50" typed with a comma is the number 12.5 in the sheet.
    EXPECT_EQ(sheet.Cell(c.rows[0], c.priceColumn).kind, XlsxCell::Kind::Number);
    EXPECT_DOUBLE_EQ(sheet.Cell(c.rows[0], c.priceColumn).number, 12.5);
    const XlsxCell totalCell = sheet.Cell(c.totalRow, c.totalColumn);
    EXPECT_EQ(totalCell.kind, XlsxCell::Kind::Number);
    EXPECT_DOUBLE_EQ(totalCell.number, 318.5);
    // The sum in this line is text with a point and two decimals, unlike the numeric total cell,
    // and the unit differs by form: "р." or " руб".
    EXPECT_EQ(sheet.Cell(c.countRow, 2).text,
              QStringLiteral("Всего наименований 3 на сумму 318.50") + QString::fromUtf8(c.unit));
    // Looks for the whole part of 318.50 in words; the rest of the wording is left open.
    EXPECT_TRUE(sheet.Cell(c.wordsRow, 2).text.contains(QStringLiteral("триста восемнадцать")));
    // The template's caption of the total moved down with the blocks.
    EXPECT_EQ(sheet.Cell(c.totalRow, c.priceColumn).text, QStringLiteral("Итого:"));
  }
}

TEST(WaybillTest, NoPositionsLeaveTheBlockEmpty) {
  vls::documents::XlsxWorkbook book = MakeWaybillTemplate(WaybillKind::Issue);
  vls::documents::XlsxSheet sheet = book.Sheet(0);
  // With no positions the fill still runs: it returns 0 and writes the count line.
  EXPECT_DOUBLE_EQ(FillWaybill(sheet, WaybillKind::Issue, WaybillTransfer(), {}, {"A", "B"}), 0);
  EXPECT_EQ(sheet.Cell(10, 4).kind, XlsxCell::Kind::Empty);
  // The count line sits at row 14 here and at row 20 with three positions: 14 + 3 × 2.
  EXPECT_EQ(sheet.Cell(14, 2).text, QStringLiteral("Всего наименований 0 на сумму 0.00р."));
}

// Plays the user: each question is recorded in order, and the answer is whatever the test last put
// in next. Since asked keeps growing over the runs, asked[0] belongs to the first run and asked[1]
// to the second.
class WaybillDialog : public vls::documents::TemplateDialog {
 public:
  vls::documents::TemplateAnswer Ask(const vls::documents::TemplateQuestion& q) override {
    asked << q;
    return next;
  }
  QList<vls::documents::TemplateQuestion> asked;
  vls::documents::TemplateAnswer next{vls::documents::TemplateAnswer::Choice::Fill, 0};
};

TEST(WaybillTest, TheDocumentIsMadeThenLoadedOrRenewed) {
  // All three runs share this folder, which is how the second one finds the document of the first.
  // It is removed when the test ends.
  QTemporaryDir data;
  WaybillDialog dialog;
  vls::documents::DocumentServices services;
  services.dialog = &dialog;
  // Any other text comes back as "t" plus its number, so a label such as "t2927" shows which text
  // was requested.
  services.text = [](vls::TextId n) {
    return n == vls::txt::ReceiptWaybillAlreadyMade ? QStringLiteral("Накладная на приход %1 уже создавалась!!!")
                                                    : QStringLiteral("t%1").arg(n.number());
  };
  const QList<TransferPosition> positions = ThreeWaybillPositions();
  const QString path = MakeWaybill(WaybillKind::Receipt, services, data.path(), WaybillTransfer(), positions, {});
  EXPECT_EQ(QFileInfo(path).dir().dirName(), "накладные_приход");
  EXPECT_EQ(QFileInfo(path).fileName(), "накладная_приход-41.xlsx");
  // Stops the test here if no question was asked, since asked[0] would then be out of range.
  ASSERT_EQ(dialog.asked.size(), 1);
  EXPECT_FALSE(dialog.asked[0].documentExists);
  EXPECT_EQ(dialog.asked[0].label, "t2927");

  // The second run finds the document: "Загрузить" fills it again with the current data.
  dialog.next = {vls::documents::TemplateAnswer::Choice::Reopen, 0};
  // A shorter list makes the refill visible: the total drops from 318.5 to 12.5 and its row moves
  // up from 15 to 13.
  const QList<TransferPosition> one = positions.mid(0, 1);
  EXPECT_EQ(MakeWaybill(WaybillKind::Receipt, services, data.path(), WaybillTransfer(), one, {}), path);
  EXPECT_TRUE(dialog.asked[1].documentExists);
  EXPECT_EQ(dialog.asked[1].label, "Накладная на приход 41 уже создавалась!!!");
  vls::documents::XlsxWorkbook reloaded;
  ASSERT_TRUE(reloaded.Open(path));
  EXPECT_EQ(reloaded.Sheet(0).Cell(11, 4).text, "Позиция 1");
  EXPECT_EQ(reloaded.Sheet(0).Cell(13, 30).number, 12.5);  // the one position's total

  // Cancel writes nothing.
  dialog.next = {vls::documents::TemplateAnswer::Choice::Cancel, 0};
  // Uses the issue form, which no earlier run has made, so a file found afterwards could come from
  // this cancelled run alone. An empty path reports the cancel.
  EXPECT_TRUE(MakeWaybill(WaybillKind::Issue, services, data.path(), WaybillTransfer(), positions, {}).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir(data.path()).filePath("накладные/накладная_комплектующие-41.xlsx")));
}

}  // namespace
