// The calculation tab inside the running main window: an order with film,
// extra works and a markup is chosen in the order list, and the tab shows its
// estimate and totals, which the order row then carries.

#include "app/shell/formmain.h"
#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "shell/shellparts.h"
#include "tests/support/captionfit.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/modalanswers.h"
#include "texts/languagefill.h"
#include "texts/textids.h"
#include "catalog/textids.h"
#include "calc/textids.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "calc/ui/dlgcalczagr.h"
#include "calc/ui/dlgkol.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::calc::ui;

// The quantity and price entries of the pages show their largest usual
// figure whole, in every language slot, in the desktop's font and in a
// larger one: the Russian «Цена» once showed 250.00 scrolled, its first digit
// cut, where the captions and buttons of its row squeezed it.
TEST(CalcTabInMainWindow, QuantityAndPriceEntriesShowTheirLargestFigureWhole) {
  QStringList findings;
  for (int slot = 0; slot < vls::LanguageSlotCount; ++slot) {
    vls::test::RunningMainWindow run(vls::LanguageOfSlot(slot));
    run.inst.writeIni("interface_lang=" + QByteArray::number(slot) + '\n');
    ASSERT_TRUE(run.Start({RegisterCalcTab}));
    TFormMain& window = run.window;
    window.resize(vls::test::DesktopArea);
    ASSERT_TRUE(run.ShowTab(window.TabCalc));
    CalcTab* tab = vls::test::FindCalcTab(&window);
    ASSERT_NE(tab, nullptr);
    const struct {
      QWidget* page;
      std::vector<QLineEdit*> entries;
    } pages[] = {
        {tab->TabSheetFilm, {tab->EditFilmQuantity, tab->EditFilmPrice}},
        {tab->TabSheetExtraWorks, {tab->EditExtraQuantity, tab->EditExtraPrice}},
        {tab->TabSheetComponents, {tab->EditComponentQuantity, tab->EditComponentPrice}},
        {tab->TabSheetMountingWorks, {tab->EditMountingQuantity, tab->EditMountingPrice}},
        {tab->TabSheetDiscounts, {tab->EditDiscountPercent}},
    };
    for (const int points : {vls::test::DesktopFontPoints, 12}) {
      QApplication::setFont(QFont(QString::fromLatin1(vls::test::DesktopFontFamily), points));
      for (const auto& p : pages) {
        tab->PageControlLists->setCurrentWidget(p.page);
        for (QLineEdit* entry : p.entries) entry->setText(QStringLiteral("999999.99"));
        QCoreApplication::processEvents();
        for (QLineEdit* entry : p.entries) {
          ASSERT_TRUE(entry->isVisible()) << entry->objectName().toStdString();
          for (const QString& f : vls::test::EntryFindings(
                   QStringLiteral("slot %1, %2 pt, %3").arg(slot).arg(points).arg(entry->objectName()), entry))
            findings << f;
        }
      }
    }
    QApplication::setFont(QFont(QString::fromLatin1(vls::test::DesktopFontFamily), vls::test::DesktopFontPoints));
  }
  EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

TEST(CalcTabInMainWindow, ChosenOrderShowsItsEstimateAndStoresItsTotal) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCalcTab}));
  TFormMain& window = run.window;
  auto* orders = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(orders, nullptr);
  vls::Database& db = *window.Core.ADOConnection;
  const qint64 order = run.InsertOrder({.number = 7, .client = "Иванов"});
  db.exec("insert into components(id_comp,typecomp,status,namecomp,edizmer,sprice4) values(20,4,0,'Вырез','шт',0)");
  db.exec("insert into components(id_comp,typecomp,status,namecomp,sprice4) values(22,5,0,'Срочность',1)");
  db.exec(
      "insert into speccomp(id_zakaz,id_spec,status,typecomp,id_fakt,id_col,sopl,sprice) values(?,1,0,1,40,9,10,100)",
      {order});
  db.exec("insert into speccomp(id_zakaz,id_spec,status,typecomp,id_compnm,Lprezerv,sprice) values(?,3,0,4,20,2,100)",
          {order});
  db.exec("insert into speccomp(id_zakaz,id_spec,status,typecomp,id_compnm,Lprezerv) values(?,4,0,5,22,10)", {order});
  // The orders tab's recalculation of the totals stores them without the
  // page, which waits for its first showing.
  ASSERT_TRUE(run.RefreshOrders(order));
  ASSERT_TRUE(orders->Controller().Hooks.RecalcOrderTotals);
  orders->Controller().Hooks.RecalcOrderTotals();
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 1320);
  EXPECT_EQ(vls::test::FindCalcTab(&window), nullptr);
  db.exec("update zakaz set allprice=0 where id_zakaz=?", {order});
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabCalc));
  CalcTab* tab = vls::test::FindCalcTab(&window);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->StringCalc->rowCount(), 6);
  EXPECT_EQ(tab->StringCalc->item(1, 0)->text(), window.Core.text(vls::txt::CeilingCalc));
  EXPECT_EQ(tab->StringCalc->item(4, 0)->text(), "Вырез");
  EXPECT_EQ(tab->StringCalc->item(5, 3)->text().section(' ', 0, 0), "120");
  EXPECT_TRUE(tab->SummaryLabels["LabelItogo"]->text().contains("=1\u00a0320.00"))
      << tab->SummaryLabels["LabelItogo"]->text().toStdString();
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 1320);
  EXPECT_TRUE(tab->isVisible());

  // Behind another page the tab computes nothing; opened again it shows the
  // estimate as it stands now and stores its total.
  ASSERT_TRUE(run.ShowTab(window.TabInput));
  db.exec("update zakaz set allprice=0 where id_zakaz=?", {order});
  db.exec("update speccomp set sprice=200 where id_zakaz=? and typecomp=4", {order});
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 0);
  ASSERT_TRUE(run.ShowTab(window.TabCalc));
  EXPECT_EQ(tab->StringCalc->item(4, 0)->text(), "Вырез");
  EXPECT_EQ(tab->StringCalc->item(4, 3)->text().section(' ', 0, 0), "400");
  EXPECT_DOUBLE_EQ(db.scalar("select allprice from zakaz where id_zakaz=?", {order}).toDouble(), 1540);
}

namespace {

// Clicks a grid cell as a person would (double: a double-click).
void ClickCell(QTableWidget* grid, int row, bool twice = false) {
  grid->scrollToItem(grid->item(row, 0));
  const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

int RowNamed(QTableWidget* grid, const QString& text, int column = 0) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->item(r, column) && grid->item(r, column)->text().trimmed() == text) return r;
  return -1;
}

// The estimate grid row showing the line of this kind.
int EstimateRow(const CalcTab* tab, int kind) {
  for (const auto& l : tab->OrderEstimate().lines)
    if (l.kind == kind) return l.gridRow;
  return -1;
}

// Types a quantity into the quantity dialog as a person would and presses
// OK; keeps the quantity the dialog showed.
class QuantityTyped final : public vls::test::ModalAnswers {
 public:
  explicit QuantityTyped(QString quantity) : m_quantity(std::move(quantity)) {}
  QString shown;

 protected:
  void Answer(QWidget* modal) override {
    auto* dialog = qobject_cast<TDlgKol*>(modal);
    if (!dialog) return;
    shown = dialog->EditQuantity->text();
    dialog->EditQuantity->setText(m_quantity);
    dialog->BitBtnOk->click();
  }

 private:
  QString m_quantity;
};

}  // namespace

// The running main window with the calculation tab made and one film in the
// catalogue, the texture 40 "Мат" in the colour 9 "Белый".
class CalcTabWithFilm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start({RegisterCalcTab}));
    tab = vls::test::FilledCalcTab(&run.window);
    ASSERT_NE(tab, nullptr);
    db().exec("insert into faktura(id_server,name,status,price) values(40,'Мат',0,500)");
    db().exec("insert into mcolor(id_server,name,status) values(9,'Белый',0)");
    db().exec("insert into faktwc(id_faktura,id_color,status) values(40,9,0)");
  }
  vls::Database& db() { return *run.window.Core.ADOConnection; }

  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  CalcTab* tab = nullptr;
};

TEST_F(CalcTabWithFilm, PositionsAddedEditedAndDeletedFromThePages) {
  vls::Database& db = this->db();
  const qint64 order = run.InsertOrder({.number = 8, .client = "Петров", .more = {{"pform", 7.2}}});
  db.exec("insert into components(id_comp,typecomp,status,namecomp,sprice,sprice4) values(22,5,0,'Срочность',10,4)");
  db.exec("insert into components(id_comp,typecomp,status,namecomp,sprice) values(31,3,5,'Багет2.5м',45)");
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabCalc));
  // The lists are composed again when the list mode is switched.
  tab->CheckBoxTypeNom->click();
  tab->CheckBoxTypeNom->click();
  ASSERT_TRUE(tab->CheckBoxTypeNom->isChecked());

  // Film picked in the list, 12 m² at the list price.
  tab->PageControlLists->setCurrentWidget(tab->TabSheetFilm);
  const int filmRow = RowNamed(tab->DBGridFilm, "Мат - Белый");
  ASSERT_GE(filmRow, 0);
  ClickCell(tab->DBGridFilm, filmRow);
  EXPECT_EQ(tab->EditFilmPrice->text(), "500.00");
  tab->EditFilmQuantity->setText("12");
  tab->BitBtnAddFilm->click();
  EXPECT_TRUE(tab->EditFilmQuantity->text().isEmpty());
  EXPECT_DOUBLE_EQ(db.scalar("select sopl from speccomp where id_zakaz=? and typecomp=1", {order}).toDouble(), 12);
  ASSERT_GT(EstimateRow(tab, 1), 0);
  EXPECT_EQ(tab->StringCalc->item(EstimateRow(tab, 1), 3)->text().section(' ', 0, 0), "6000");

  // A component picked on its page proposes its quantity from the perimeter.
  tab->PageControlLists->setCurrentWidget(tab->TabSheetComponents);
  const int baguette = RowNamed(tab->DBGridComponents, "Багет2.5м");
  ASSERT_GE(baguette, 0);
  ClickCell(tab->DBGridComponents, baguette);
  EXPECT_EQ(tab->EditComponentQuantity->text(), "7.50");
  EXPECT_EQ(tab->EditComponentPrice->text(), "45.00");

  // A markup of 10 % on the whole order.
  tab->PageControlLists->setCurrentWidget(tab->TabSheetDiscounts);
  ClickCell(tab->DBGridDiscounts, RowNamed(tab->DBGridDiscounts, "Срочность"));
  EXPECT_EQ(tab->EditDiscountPercent->text(), "10");
  EXPECT_EQ(tab->DBGridDiscounts->item(0, 2)->text(), window.Core.text(vls::txt::AllOrderPrec));
  tab->BitBtnAddDiscount->click();
  EXPECT_EQ(db.scalar("select id_spec from speccomp where id_zakaz=? and typecomp=5", {order}).toInt(), 11);
  EXPECT_TRUE(tab->SummaryLabels["LabelItogo"]->text().contains("=6\u00a0600.00"))
      << tab->SummaryLabels["LabelItogo"]->text().toStdString();

  // The film line edited in the quantity dialog: 15 m².
  {
    QuantityTyped typed(QStringLiteral("15"));
    ClickCell(tab->StringCalc, EstimateRow(tab, 1), true);
    EXPECT_EQ(typed.shown, "12");
  }
  EXPECT_DOUBLE_EQ(db.scalar("select sopl from speccomp where id_zakaz=? and typecomp=1", {order}).toDouble(), 15);
  EXPECT_TRUE(tab->SummaryLabels["LabelItogo"]->text().contains("=8\u00a0250.00"))
      << tab->SummaryLabels["LabelItogo"]->text().toStdString();

  // The markup deleted after the question.
  run.prompt.answer(vls::PromptAnswer::Yes);
  ClickCell(tab->StringCalc, EstimateRow(tab, 5));
  tab->DeleteClientButton->click();
  EXPECT_EQ(db.scalar("select status from speccomp where id_zakaz=? and typecomp=5", {order}).toInt(), 1);
  EXPECT_EQ(EstimateRow(tab, 5), -1);
  EXPECT_TRUE(tab->SummaryLabels["LabelItogo"]->text().contains("=7\u00a0500.00"));

  // Without the documents and the finance the bar has none of their buttons.
  for (const QToolButton* placed :
       {tab->ToolButtonExport, tab->ToolButtonOfficeCalc, tab->Tool_calc_sclad, tab->ToolButtonUpdatePrices})
    EXPECT_EQ(placed, nullptr);

  // The baguette added with its proposed quantity joins the estimate.
  tab->PageControlLists->setCurrentWidget(tab->TabSheetComponents);
  ClickCell(tab->DBGridComponents, RowNamed(tab->DBGridComponents, "Багет2.5м"));
  ASSERT_EQ(tab->EditComponentQuantity->text(), "7.50");
  tab->BitBtnAddComponent->click();
  EXPECT_TRUE(tab->EditComponentQuantity->text().isEmpty());
  EXPECT_DOUBLE_EQ(
      db.scalar("select Lprezerv from speccomp where id_zakaz=? and typecomp=3 and status=0", {order}).toDouble(), 7.5);
  const int componentRow = EstimateRow(tab, 3);
  ASSERT_GT(componentRow, 0);
  EXPECT_EQ(tab->StringCalc->item(componentRow, 0)->text(), "Багет2.5м");
  EXPECT_EQ(tab->StringCalc->item(componentRow, 3)->text().section(' ', 0, 0), "337.5");

  // "Монтаж" refuses a made order and leaves its positions.
  db.exec("update zakaz set nsatzak=5 where id_zakaz=?", {order});
  const int live = db.scalar("select count(*) from speccomp where id_zakaz=? and status=0", {order}).toInt();
  tab->PageControlLists->setCurrentWidget(tab->TabSheetMountingWorks);
  tab->BitBtnAutoMounting->click();
  ASSERT_FALSE(run.prompt.texts().isEmpty());
  EXPECT_EQ(run.prompt.texts().last(), window.Core.text(vls::txt::CanNotRecalculateCustom));
  EXPECT_EQ(db.scalar("select count(*) from speccomp where id_zakaz=? and status=0", {order}).toInt(), live);
}

// Regression: once the film search was cleared, a change of the price level
// read the film list as the catalogue again, although the search's list of
// the store's stock stays until the mode, store or type composes the lists.
TEST_F(CalcTabWithFilm, ClearedFilmSearchKeepsTheStoresStock) {
  const qint64 order = run.InsertOrder({.number = 8, .client = "Петров"});
  // The film is in the catalogue, but no roll of it in any store.
  QCoreApplication::processEvents();                       // the lists follow the catalogue's tables
  const QString film = QStringLiteral("Мат (0) - Белый");  // the texture's name with its width
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabCalc));
  if (!tab->CheckBoxTypeNom->isChecked()) tab->CheckBoxTypeNom->click();
  tab->PageControlLists->setCurrentWidget(tab->TabSheetFilm);
  ASSERT_GE(RowNamed(tab->DBGridFilm, film), 0);

  vls::test::Type(tab->EditFilmName, "Мат");
  EXPECT_EQ(RowNamed(tab->DBGridFilm, film), -1);
  tab->EditFilmName->clear();
  EXPECT_EQ(RowNamed(tab->DBGridFilm, film), -1);
  tab->CheckBoxDealer->setCurrentIndex(1);
  emit tab->CheckBoxDealer->activated(1);
  EXPECT_EQ(RowNamed(tab->DBGridFilm, film), -1);
  // Switching the mode composes the catalogue list again.
  tab->CheckBoxTypeNom->click();
  tab->CheckBoxTypeNom->click();
  EXPECT_GE(RowNamed(tab->DBGridFilm, film), 0);
}

// The template choice closed by its frame answers as "Отмена".
TEST(TemplateChoice, ListsTheDocumentsTemplatesAndCancelsOnClose) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  for (const char* name : {"калькуляция.xls", "калькуляция_2.xlsx", "счет.xls", "калькуляция.txt"}) {
    QFile f(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  vls::TextTable texts;
  TZagrCalc dlg(texts);
  dlg.FillTemplates(dir.path(), "калькуляция");
  EXPECT_EQ(dlg.ComboBox->count(), 2);
  EXPECT_EQ(dlg.SelectedTemplate(), "калькуляция.xls");
  dlg.FillTemplates(dir.path(), "акт");
  EXPECT_EQ(dlg.ComboBox->currentIndex(), -1);
  dlg.show();
  dlg.close();
  EXPECT_EQ(dlg.result(), TZagrCalc::Cancel);
}

// A comma typed into the price or the quantity is entered as a point.
TEST(PositionDialog, TypedCommaIsAPoint) {
  vls::test::EnsureApplication();
  vls::TextTable texts;
  vls::calc::ui::TDlgKol dialog(texts);
  for (QLineEdit* edit : {dialog.EditPrice, dialog.EditQuantity}) {
    edit->clear();
    QTest::keyClicks(edit, "12,5");
    EXPECT_EQ(edit->text(), "12.5");
  }
}
