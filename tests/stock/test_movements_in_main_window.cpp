// The stock movements inside the running main window, used as a person
// would: the page "Списание" writes off part of a position and the batch
// follows; the store transfer window creates a transfer, fills it from the
// sending store's stock, reserves and ships it.

#include "app/shell/formmain.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "stock/ui/batchdialogs.h"
#include "stock/ui/consumptionwindow.h"
#include "stock/ui/registermovements.h"
#include "stock/ui/transferwindow.h"
#include "stock/ui/writeofftab.h"
#include "tests/documents/documentcatcher.h"
#include "tests/stock/storeclients.h"
#include "tests/support/actionwatch.h"
#include "tests/support/mainwindowtest.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "stock/movements/textids.h"
#include "tests/support/modalanswers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using vls::stock::ui::RegisterStockMovements;

namespace {

// The value is converted to double, so an expectation compares numbers whatever type the database
// returns for the column. The SQL goes through fromLatin1, so a literal here must stay ASCII;
// other text belongs in `params`.
double MovementValue(vls::Database& db, const char* sql, const QVariantList& params = {}) {
  return vls::variantToDouble(db.scalar(QString::fromLatin1(sql), params));
}

// The first cell of a sheet (rows and columns up to 60) whose text is `text`; {0, 0} when none.
std::pair<int, int> FindMovementCell(const vls::documents::XlsxSheet& sheet, const QString& text) {
  // Rows and columns are counted from 1 and the search goes row by row, so of several equal cells
  // the one in the upper row wins, and within a row the leftmost.
  for (int row = 1; row <= 60; ++row)
    for (int column = 1; column <= 60; ++column)
      if (sheet.Cell(row, column).text == text) return {row, column};
  // Row 0 is never searched, so a caller can tell a miss by `first` being 0.
  return {0, 0};
}

// The stores 11 "North" and 12 "South" of the store clients, and a batch
// (901) of 30 bolts (article 900) in the North store.
void AddTwoStoresWithBolts(vls::Database& db) {
  // Each store row names a client through id_client. The tests later find the transfer order by
  // id_client=802, the client of "South", so these two numbers must stay in step with those
  // queries.
  vls::test::stock::AddStoreClients(db);
  db.exec("insert into sclad(id_sclad,namesclad,status,id_client) values(11,'North',0,801)");
  db.exec("insert into sclad(id_sclad,namesclad,status,id_client) values(12,'South',0,802)");
  // Articles and batches share the table components. This row is the article, with status 5 and no
  // quantities; the batch below has status 0 and points to it through id_compname=900. Its LAll
  // and LOst are both 30, so nothing has been taken from it yet.
  db.exec("insert into components(id_comp,typecomp,status,namecomp,edizmer) values(900,3,5,'Bolt','pcs')");
  db.exec(
      "insert into components(id_comp,typecomp,status,id_compname,LAll,LOst,id_sclad,datepost) "
      "values(901,3,0,900,30,30,11,45000)");
}

}  // namespace

// The fixture adds nothing of its own; it gives these tests their suite name, while `run`,
// `window` and `db()` come from the base class.
class StockMovementsInMainWindow : public vls::test::MainWindowTest {};

TEST_F(StockMovementsInMainWindow, WriteOffPageTakesTheTypedQuantity) {
  ASSERT_TRUE(run.Start({RegisterStockMovements}));
  // The date is a day number counted from 30 December 1899: 45000 is 15 March 2023, so 45001 gives
  // the 16.03.2023 expected in the heading.
  const qint64 order = run.InsertOrder({.number = 5, .parts = 3, .more = {{"dateproiz", 45001}}});
  // The batch starts full, 20 of 20, so writing off 4.5 must leave 15.5.
  db().exec("insert into components(id_comp,typecomp,status,LAll,LOst,id_sclad,numord) values(700,3,0,20,20,1,'P-1')");
  ASSERT_TRUE(run.RefreshOrders(order));
  // The position plans 6 with nothing reserved or written off, so 4.5 is only a part of it. It is
  // inserted after the order list was refreshed; the single grid row expected below therefore
  // shows that the page reads its positions later than that refresh.
  db().exec(
      "insert into speccomp(id_zakaz,id_spec,typecomp,status,id_comp,Lprezerv,Lrezerv,Lspisan,id_sclad) "
      "values(?,1,3,0,700,6,0,0,1)",
      {order});

  // Widgets are found by object name, so these names are part of what the tests rely on: after a
  // rename findChild returns null.
  auto* pages = window.findChild<QTabWidget*>("PageControl1");
  QWidget* spis = window.findChild<QWidget*>("TabSpis");
  ASSERT_TRUE(pages && spis);
  pages->setCurrentWidget(spis);
  auto* page = spis->findChild<vls::stock::ui::WriteOffTab*>("WriteOffTab");
  ASSERT_NE(page, nullptr);
  // The heading names the order by the number the list shows (never read as
  // a negative "-5"), its production status and the date of that step.
  const QString status = db().scalar("select statuszak from statuszak where id_statzak=3").toString();
  EXPECT_EQ(page->findChild<QLabel*>("Label121")->text(), "Списание по заказу 5 - " + status + " 16.03.2023");
  auto* grid = page->findChild<QTableWidget*>("DBGrid15");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 1)->text(), "P-1");
  auto* edit = page->findChild<QLineEdit*>("Edit19");
  // The field is emptied so that it holds nothing but the keys typed next.
  edit->clear();
  vls::test::Type(edit, "4,5");  // the comma arrives as a point
  page->findChild<QPushButton*>("BitBtn20")->click();
  // The position and its batch must move by the same amount: 0 + 4.5 written off here, 20 - 4.5 =
  // 15.5 left below.
  EXPECT_DOUBLE_EQ(MovementValue(db(), "select Lspisan from speccomp where id_comp=700"), 4.5);
  EXPECT_DOUBLE_EQ(MovementValue(db(), "select LOst from components where id_comp=700"), 15.5);
  // The page is not reopened in between, so the click itself has to bring the new amount into the
  // grid.
  EXPECT_EQ(grid->item(0, 5)->text(), "4.5");
}

TEST_F(StockMovementsInMainWindow, TransferIsCreatedFilledReservedAndShipped) {
  ASSERT_TRUE(run.Start({RegisterStockMovements}));
  auto* tab = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  // The stores must exist before the transfer window is asked for. Without them OpenStoreTransfer
  // only shows a message, as TransferWithoutStoreClientsTellsAndOpensNothing checks.
  AddTwoStoresWithBolts(db());

  // Set inside the callback and tested at the end; without it the test would pass even if the
  // window never appeared and none of the inner expectations ran.
  bool shown = false;
  vls::test::CaughtDocuments caught;
  // The callback has to be registered before OpenStoreTransfer is called, since the balances
  // checked after that call depend on the steps made in here. It captures locals by reference,
  // which works because they live until the end of the test.
  vls::test::WhenShown<vls::stock::ui::StoreTransferWindow>([&](vls::stock::ui::StoreTransferWindow* w) {
    shown = true;
    // Without a transfer the shipping documents make nothing.
    w->DocumentAction("N121")->trigger();
    EXPECT_TRUE(caught.opened.isEmpty());
    // The layout must be able to shrink to 1366 by 768, so a widget that widens the minimum beyond
    // a screen of that size fails here.
    EXPECT_LE(w->minimumSizeHint().width(), 1366);
    EXPECT_LE(w->minimumSizeHint().height(), 768);
    // A transfer to "South".
    w->findChild<QComboBox*>("ComboBoxscladIn")->setCurrentIndex(1);
    // The answer is given before the click because the question comes up while the click is being
    // handled.
    run.prompt.answer(vls::PromptAnswer::Yes);
    w->findChild<QPushButton*>("InsertClientButton")->click();
    ASSERT_EQ(w->Transfers().size(), 1);
    // 12 bolts from the component page.
    auto* pages = w->findChild<QTabWidget*>("PageControl1");
    pages->setCurrentIndex(1);
    auto* components = w->findChild<QTableWidget*>("DBGrid5");
    ASSERT_EQ(components->rowCount(), 1);
    vls::test::Type(w->findChild<QLineEdit*>("Edit8"), "12");
    auto* price = w->findChild<QLineEdit*>("Edit13");
    price->clear();
    vls::test::Type(price, "5");
    w->findChild<QPushButton*>("BitBtn8")->click();
    ASSERT_EQ(w->Positions().size(), 1);
    // The enabled states carry the order of the steps: a new position can be reserved but not
    // shipped, reserving swaps the two actions, and shipping disables OtgrMenu again.
    // QAction::trigger() does nothing on a disabled action, so a wrong state would also stop the
    // step that follows.
    EXPECT_TRUE(w->RezervMenu->isEnabled());
    EXPECT_FALSE(w->OtgrMenu->isEnabled());
    w->RezervMenu->trigger();
    EXPECT_FALSE(w->RezervMenu->isEnabled());
    EXPECT_TRUE(w->OtgrMenu->isEnabled());
    w->OtgrMenu->trigger();
    EXPECT_FALSE(w->OtgrMenu->isEnabled());
    // A shipped position stays: it already arrived in the receiving store.
    run.prompt.answer(vls::PromptAnswer::Yes);
    // The answer Yes is ready, so the position stays because the window refuses the deletion, not
    // because the user declined it.
    w->ActionDeletePositionClick();
    EXPECT_EQ(w->Positions().size(), 1);
    EXPECT_EQ(run.prompt.texts().last(), window.Core.text(vls::txt::EditingNotPossible));

    // The shipping documents of the transfer, as the shipping tab makes them
    // for its specification: each lists the 12 bolts at 5.
    const int spec = w->Transfers().first().id_index;
    // The two numbers are written straight to the table and differ from each other, so each
    // document shows which column it printed: SF-7 is looked for under N6 and N-7 under N121.
    db().exec("update specdata set numnakl='N-7',numsf='SF-7' where id_index=?", {spec});
    // This number is read instead of set: it is whatever the transfer already has in its row.
    const QString number = vls::variantToString(db().scalar("select numschet from specdata where id_index=?", {spec}));
    const struct {
      const char* action;
      const char* file;
    } documents[] = {{"N3", "спецификации/спецификация-"}, {"N6", "счет_фактура/"}, {"N121", "торг12/"}};
    for (const auto& d : documents) {
      SCOPED_TRACE(d.action);
      QAction* action = w->DocumentAction(QString::fromLatin1(d.action));
      ASSERT_NE(action, nullptr);
      ASSERT_TRUE(action->isEnabled());
      // Counting from the previous size makes each action open exactly one document; a leftover
      // from the pass before cannot stand in for it.
      const qsizetype before = caught.opened.size();
      // The dialog appears while the action is being triggered, so its acceptance has to be
      // arranged first.
      vls::test::AcceptTemplateDialog();
      action->trigger();
      ASSERT_EQ(caught.opened.size(), before + 1) << run.prompt.texts().join(u'|').toStdString();
      EXPECT_TRUE(caught.opened.last().contains(QString::fromUtf8(d.file))) << caught.opened.last().toStdString();
      vls::documents::XlsxWorkbook book;
      ASSERT_TRUE(book.Open(caught.opened.last()));
      EXPECT_NE(FindMovementCell(book.Sheet(0), "Bolt").first, 0);
      // Wrapping the name in QByteArray compares the characters; == on two const char* would
      // compare addresses.
      if (QByteArray(d.action) == "N3") {
        EXPECT_EQ(book.Sheet(1).Cell(30, 1).text, number);
      } else if (QByteArray(d.action) == "N6") {
        EXPECT_EQ(book.Sheet(0).Cell(5, 2).text, "SF-7");
      } else {
        EXPECT_EQ(book.Sheet(0).Cell(17, 11).text, "N-7");
        // Only the first five characters are compared, so the cell may go on after the store's
        // name.
        EXPECT_EQ(book.Sheet(0).Cell(8, 4).text.left(5), "South");
      }
    }
    w->findChild<QPushButton*>("CloseButton")->click();
  });
  vls::stock::ui::OpenStoreTransfer(window.Core, tab->Order(), &tab->Catalog(), run.prompt, &window);
  EXPECT_TRUE(shown);
  // The 12 bolts change stores and the total stays the same: 30 - 12 = 18 remain in batch 901, and
  // 18 + 12 is 30 again.
  EXPECT_DOUBLE_EQ(MovementValue(db(), "select LOst from components where id_comp=901"), 18);
  // The sum covers only rows with status 0 in store 12, so the goods must have arrived as a live
  // batch there.
  EXPECT_DOUBLE_EQ(MovementValue(db(), "select sum(LOst) from components where id_sclad=12 and status=0"), 12);
  EXPECT_EQ(vls::variantToString(db().scalar("select namecomp from components where id_sclad=12")), "Bolt");
  EXPECT_EQ(vls::variantToInt(db().scalar("select nsatzak from zakaz where id_client=802")), 5);
}

// Creating, reserving and shipping a transfer writes transfer orders: each
// is one change of the order list, one transaction and one notice.
TEST_F(StockMovementsInMainWindow, TransferCommandsAreEachOneChangeOfTheList) {
  ASSERT_TRUE(run.Start({RegisterStockMovements}));
  auto* tab = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  AddTwoStoresWithBolts(db());
  vls::test::WhenShown<vls::stock::ui::StoreTransferWindow>([&](vls::stock::ui::StoreTransferWindow* w) {
    w->findChild<QComboBox*>("ComboBoxscladIn")->setCurrentIndex(1);
    run.prompt.answer(vls::PromptAnswer::Yes);
    {
      // The watch covers nothing but the click: it starts just before it and is stopped before the
      // result is read, so changes made while preparing the window are not counted.
      vls::test::ActionWatch watch(db(), tab->Order());
      w->findChild<QPushButton*>("InsertClientButton")->click();
      watch.Stop();
      EXPECT_TRUE(watch.OneAction());
    }
    ASSERT_EQ(w->Transfers().size(), 1);
    w->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    vls::test::Type(w->findChild<QLineEdit*>("Edit8"), "12");
    // The price field is left as it stands; a position is created without typing a price.
    w->findChild<QPushButton*>("BitBtn8")->click();
    ASSERT_EQ(w->Positions().size(), 1);
    // The order in this list matters, because OtgrMenu becomes enabled only once the position has
    // been reserved.
    for (QAction* step : {w->RezervMenu, w->OtgrMenu}) {
      SCOPED_TRACE(step->text().toStdString());
      vls::test::ActionWatch watch(db(), tab->Order());
      step->trigger();
      watch.Stop();
      EXPECT_TRUE(watch.OneAction());
    }
    w->findChild<QPushButton*>("CloseButton")->click();
  });
  vls::stock::ui::OpenStoreTransfer(window.Core, tab->Order(), &tab->Catalog(), run.prompt, &window);
  EXPECT_EQ(vls::variantToInt(db().scalar("select nsatzak from zakaz where id_client=802")), 5);
}

TEST_F(StockMovementsInMainWindow, TransferWithoutStoreClientsTellsAndOpensNothing) {
  ASSERT_TRUE(run.Start({RegisterStockMovements}));
  auto* tab = vls::orders::ui::FindOrdersTab(run.window.parts());
  ASSERT_NE(tab, nullptr);
  // No stores were added, so the call must come back after a single message. No WhenShown callback
  // is registered either, as no window is expected.
  vls::stock::ui::OpenStoreTransfer(run.window.Core, tab->Order(), &tab->Catalog(), run.prompt, &run.window);
  ASSERT_EQ(run.prompt.texts().size(), 1);
  EXPECT_EQ(run.prompt.texts().first(), run.window.Core.text(vls::txt::SetUpStores));
}

TEST_F(StockMovementsInMainWindow, ConsumptionWindowListsAndExports) {
  ASSERT_TRUE(run.Start({RegisterStockMovements}));
  db().exec(
      "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,nik) "
      "values(12,'12',4,0,0,1,45000,'AB')");
  // The row just inserted has the highest id, which saves fixing an id_zakaz in the insert.
  const int order = vls::variantToInt(db().scalar("select max(id_zakaz) from zakaz"));
  db().exec("insert into components(id_comp,typecomp,status,namecomp) values(60,2,0,'Harpoon A')");
  db().exec(
      "insert into speccomp(id_zakaz,typecomp,id_comp,status,Lrezerv,Lspisan,datespis) values(?,2,60,3,0,5,45001)",
      {order});
  // The export is written into this folder, which is deleted with its contents when the test ends.
  QTemporaryDir folder;
  // The language is switched before the list window is built from this text table, so its captions
  // are made in the chosen language.
  window.State.TextTable.setSlot(1);
  vls::stock::ui::ConsumptionWindow list(vls::stock::ConsumptionKind::Article, db(), window.State.TextTable, nullptr,
                                         nullptr, folder.path(), 0, &window);
  // The arguments 2 and 60 are the typecomp and id_comp of the harpoon inserted above; the list is
  // opened for the article that this batch belongs to.
  list.Show("Harpoon A", vls::stock::Consumption(db(), window.Core.text(vls::txt::C)).ArticleOfBatch(2, 60));
  ASSERT_EQ(list.GridConsumption->rowCount(), 1);
  EXPECT_EQ(list.GridConsumption->item(0, 0)->text(), "B-AB-12");
  // Stock that leaves is listed with a minus: the 5 in Lspisan becomes -5.
  EXPECT_EQ(list.GridConsumption->item(0, 4)->text(), "-5");
  // The English interface: no Cyrillic in the captions.
  QStringList captions{list.windowTitle(), list.ToolButtonExport->text(), list.LabelTotals->text()};
  for (int c = 0; c < 5; ++c) captions << list.GridConsumption->horizontalHeaderItem(c)->text();
  for (const QString& caption : captions)
    for (QChar ch : caption) EXPECT_FALSE(ch.unicode() >= 0x0400 && ch.unicode() <= 0x04FF) << caption.toStdString();
  const QString path = list.ToolButtonExportClick();
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  // The sheet counts from 1 and the grid from 0, so column 5 here is grid column 4. The cell must
  // hold a real number, not the text "-5".
  EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(3, 5).number, -5);
  EXPECT_EQ(book.Sheet(0).Cell(1, 2).text, window.Core.text(vls::txt::PrInNo));
}

TEST_F(StockMovementsInMainWindow, BatchDialogsFilterKeysAndKeepTheBalance) {
  ASSERT_TRUE(run.Start({RegisterStockMovements}));
  using vls::stock::ui::BatchDialog;
  const auto text = [this](vls::TextId n) { return run.window.State.TextTable.text(n); };
  for (BatchDialog::Kind kind : {BatchDialog::Kind::Film, BatchDialog::Kind::Harpoon, BatchDialog::Kind::Components}) {
    BatchDialog dialog(kind, db(), text, run.prompt, &run.window);
    // These three values are typed as keys so that they pass the input filter: a comma becomes a
    // point, while "%" and "'" are dropped.
    vls::test::Type(dialog.EditLAll, "1,00");
    vls::test::Type(dialog.EditLrezerv, "5%");
    vls::test::Type(dialog.EditLbrak, "2'");
    dialog.EditLprezerv->setText("10");
    dialog.EditLisp->setText("3");
    EXPECT_EQ(dialog.EditLAll->text(), "1.00");
    EXPECT_EQ(dialog.EditLrezerv->text(), "5");
    EXPECT_EQ(dialog.EditLbrak->text(), "2");
    // The balance is the total less the four amounts entered above: 100 - 5 - 2 - 10 - 3 = 80.
    dialog.EditLAll->setText("100");
    EXPECT_EQ(dialog.EditLost->text(), "80");
    // If this field counted, the balance would fall to 73.
    dialog.EditLspisan->setText("7");  // over-consumption does not enter the balance
    EXPECT_EQ(dialog.EditLost->text(), "80");
  }
  // A date typed into the receipt date moves its calendar; a date picked in
  // the calendar becomes the text; the year is always written with four digits.
  BatchDialog film(BatchDialog::Kind::Film, db(), text, run.prompt, &run.window);
  const QString format = film.DateP->displayFormat();
  EXPECT_TRUE(format.contains("yyyy")) << format.toStdString();
  // The text is built with the dialog's own format, so the check does not depend on the locale.
  // Day 5 and month 4 differ, which would reveal a swap of the two.
  film.Editdatepost->setText(QDate(2023, 4, 5).toString(format));
  EXPECT_EQ(film.DateP->date(), QDate(2023, 4, 5));
  film.DateP->setDate(QDate(2024, 1, 2));
  EXPECT_EQ(film.Editdatepost->text(), QDate(2024, 1, 2).toString(format));
  // The harpoon dialog takes the type of the chosen article.
  db().exec("insert into components(id_comp,typecomp,status,namecomp,id_faktura) values(70,2,5,'Thin',2)");
  BatchDialog harpoon(BatchDialog::Kind::Harpoon, db(), text, run.prompt, &run.window);
  harpoon.ComboName->addItem("Thin");
  // ComboName and ArticleIds run in parallel: the id at an index belongs to the name at the same
  // index, so an entry added to one needs its partner in the other.
  harpoon.ArticleIds << 70;
  harpoon.ComboName->setCurrentIndex(0);
  // The popup is never opened here, so its close handler is called by hand. It must find article
  // 70 and carry its id_faktura, 2, over to the type list as index 2.
  harpoon.ComboNameCloseUp();
  EXPECT_EQ(harpoon.ComboType->currentIndex(), 2);
}
