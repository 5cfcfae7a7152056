// The warehouse window in the running program, as a person uses it: "Склад"
// from the main menu opens it on the user's store with the film totals, the
// store box and the receipts page follow, a batch is received through the
// batch dialog, the written-off toggle and a search narrow the list, and the
// Delete key deletes a batch after the question; the consumption lists of a
// remnants row and the write-off check of a batch open the consumption
// window, and the store transfer opens from the toolbar.

#include "orders/currentorder.h"
#include "orders/ui/orderstab.h"
#include "stock/ui/batchdialogs.h"
#include "stock/ui/consumptionwindow.h"
#include "stock/ui/registerwarehouse.h"
#include "stock/ui/transferwindow.h"
#include "stock/ui/warehousewindow.h"
#include "shell/textids.h"
#include "catalog/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "stock/warehouse/textids.h"

#include "shell/mainstate.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "tests/documents/documentcatcher.h"
#include "tests/stock/storeclients.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "tests/support/modalanswers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <new>
#include <optional>
#include <stdexcept>

using namespace vls::stock;
using namespace vls::stock::ui;

namespace {

// The window's own services with a remnants report that fails as the test says.
class FailingReport final : public vls::stock::ui::WarehouseServices {
 public:
  explicit FailingReport(WarehouseServices& real) : m_real(real) {}
  std::function<void()> fail;

  void ShowConsumption(vls::stock::StockKind kind, const vls::RowSet& row) override {
    m_real.ShowConsumption(kind, row);
  }
  void ShowBatchConsumption(vls::stock::StockKind kind, int batch, const QString& name) override {
    m_real.ShowBatchConsumption(kind, batch, name);
  }
  bool CanTransferStores() const override { return m_real.CanTransferStores(); }
  bool TransferStores() override { return m_real.TransferStores(); }
  void PrintReceipt(const std::optional<vls::stock::ReceiptLine>& line) override { m_real.PrintReceipt(line); }
  void PrintIntake(const QList<vls::stock::IntakeLine>& lines, const QDate& day, const QString& supplier) override {
    m_real.PrintIntake(lines, day, supplier);
  }
  void OpenDocument(const QString& path) override { m_real.OpenDocument(path); }
  void ReportRemnants(int) override { fail(); }
  void ShowUnserved(const QStringList& lines) override { m_real.ShowUnserved(lines); }

 private:
  WarehouseServices& m_real;
};

// Runs `act` on the next modal window once the event loop shows it.
void OnNextWarehouseModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
  });
}

void AddStockRow(vls::Database& db, const QString& sql, const QVariantList& params) { db.exec(sql, params); }

class WarehouseInMainWindow : public vls::test::MainWindowTest {};

TEST_F(WarehouseInMainWindow, OpensOnTheStoreAndReceivesABatch) {
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  vls::shell::CommandRegistry& commands = run.window.Core.Commands;
  ASSERT_TRUE(commands.isEnabled(vls::cmd::Warehouse));
  run.window.Core.State.Settings.currency = "р.";
  const int store = run.window.Core.State.StoreId;
  AddStockRow(db(), "insert into sclad (id_sclad,namesclad,status) values (?,?,0)", {store + 1, "Второй"});
  AddStockRow(db(), "insert into faktura (id_server,name,sfakt,status) values (11,'Мат',320,0)", {});
  AddStockRow(db(), "insert into mcolor (id_server,name,status) values (21,'Белый',0)", {});
  AddStockRow(db(), "insert into faktwc (id_faktura,id_color,status) values (11,21,0)", {});
  for (double length : {50.0, 30.26})
    AddStockRow(db(),
                "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad,numord) "
                "values (0,1,0,11,21,?,?,?,'R')",
                {length, length, store});
  AddStockRow(db(), "update components set id_comp=id_index", {});
  // A roll of the other store shows only with all stores.
  AddStockRow(db(),
              "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad) "
              "values (99,1,0,11,21,7,7,?)",
              {store + 1});

  bool seen = false;
  vls::test::WhenShown<TFormComp>([&](TFormComp* window) {
    seen = true;
    EXPECT_LE(window->width(), 1366);
    EXPECT_GE(window->ComboBoxsclad->currentIndex(), 1) << "the user's store is preselected";
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "80.26 м") << run.prompt.texts().join(" | ").toStdString();
    EXPECT_EQ(window->GridFilmRemnants->rowCount(), 1);
    EXPECT_EQ(window->GridFilmRemnants->item(0, 3)->text(), "80.26");
    // The remaining area under the grid follows the remaining length of the 320 cm rolls.
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(7), "256.83 м2");

    // All stores: the other store's roll counts too.
    window->ComboBoxsclad->setCurrentIndex(0);
    window->PagesStockKindChange();
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "87.26 м");

    // The receipts page lists the rolls one by one, banded.
    window->PagesFilm->setCurrentIndex(1);
    ASSERT_EQ(window->GridFilmReceipts->rowCount(), 3);
    EXPECT_EQ(window->GridFilmReceipts->item(0, 0)->background().color(), QColor(254, 254, 254));
    EXPECT_EQ(window->GridFilmReceipts->item(1, 0)->background().color(), QColor(250, 244, 244));
    EXPECT_EQ(window->GridFilmReceipts->item(1, 3)->background().color(), QColor(200, 200, 255));

    // A new roll through the roll dialog, into the user's store; the roll
    // number drops the apostrophe, the receipt date is today's.
    OnNextWarehouseModal([&](QWidget* d) {
      auto* dialog = qobject_cast<BatchDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->objectName(), "TInsertComp");
      EXPECT_EQ(dialog->ComboFaktura->currentText(), "Мат");
      EXPECT_EQ(dialog->ComboColor->currentText(), "Белый");
      EXPECT_EQ(dialog->DateP->date(), QDate::currentDate());
      vls::test::Type(dialog->EditLAll, "12,5");
      vls::test::Type(dialog->Editnumord, "N'7");
      vls::test::Type(dialog->EditPrice3, "120,5");
      EXPECT_EQ(dialog->EditLost->text(), "12.5");
      dialog->accept();
    });
    window->InsertClientButton->click();
    // The new roll is current; its purchase price carries the currency.
    ASSERT_GE(window->GridFilmReceipts->currentRow(), 0);
    EXPECT_EQ(window->GridFilmReceipts->item(window->GridFilmReceipts->currentRow(), 6)->text(), "120.5 р.");
    EXPECT_EQ(db().scalar("select LAll from components where numord=?", {"N7"}).toDouble(), 12.5);
    EXPECT_EQ(db().scalar("select id_sclad from components where numord=?", {"N7"}).toInt(), store);
    EXPECT_DOUBLE_EQ(db().scalar("select datepost from components where numord=?", {"N7"}).toDouble(),
                     vls::toDayNumber(QDate::currentDate()));
    EXPECT_EQ(window->GridFilmReceipts->rowCount(), 4);

    // A search narrows the list; the quote is searched as typed.
    AddStockRow(db(), "update components set numord=? where numord=?", {"N'7", "N7"});
    window->PagesStockKindChange();
    vls::test::Type(window->EditSearchNum, "N'");
    EXPECT_EQ(window->GridFilmReceipts->rowCount(), 1);

    // Delete asks first; the batch then leaves the list.
    run.prompt.answer(vls::PromptAnswer::Yes);
    window->GridFilmReceipts->setCurrentCell(0, 0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(window->GridFilmReceipts, &del);
    EXPECT_EQ(db().scalar("select status from components where numord=?", {"N'7"}).toInt(), 1);
    EXPECT_EQ(run.prompt.texts().last(), "Удалить?");

    // The written-off toggle lists written-off rolls only: none yet.
    window->CheckFilmWrittenOff->setChecked(true);
    EXPECT_EQ(window->GridFilmReceipts->rowCount(), 0);
    window->CheckFilmWrittenOff->setChecked(false);

    // A film position of an order in production waits for a roll: the check
    // of unwritten positions serves it, and the page shows the roll's
    // reservation at once.
    AddStockRow(db(), "insert into zakaz (numzak,nik,nsatzak,status,fmultfakt) values (5,'AB',3,0,0)", {});
    const int order = db().scalar("select max(id_zakaz) from zakaz").toInt();
    AddStockRow(db(),
                "insert into speccomp (id_zakaz,id_servzak,typecomp,status,id_comp,id_fakt,id_col,Lprezerv,"
                "Lrezerv,id_sclad) values (?,?,1,0,0,11,21,10,10,?)",
                {order, order, store});
    window->EditSearchNum->clear();
    run.prompt.answer(vls::PromptAnswer::Yes);
    window->ToolButtonServeWaiting->click();
    int onOrder = -1;
    for (int c = 0; c < window->GridFilmReceipts->columnCount(); ++c)
      if (window->GridFilmReceipts->horizontalHeaderItem(c)->text() == "На заказ") onOrder = c;
    ASSERT_GE(onOrder, 0);
    QStringList reserved;
    for (int r = 0; r < window->GridFilmReceipts->rowCount(); ++r)
      reserved << window->GridFilmReceipts->item(r, onOrder)->text();
    EXPECT_TRUE(reserved.contains("10")) << reserved.join(" | ").toStdString();
    window->CloseButton->click();
  });
  ASSERT_TRUE(commands.trigger(vls::cmd::Warehouse));
  EXPECT_TRUE(seen);
}

// The film remnants list counts its first group in metres and its second in
// square metres, each titled alike ("Всего", "На заказ", "Списано"): the
// separator before each group names its unit, in every language, where two
// columns stood without a title.
TEST_F(WarehouseInMainWindow, EveryColumnOfTheRemnantListsHasATitleAndEachGroupItsUnit) {
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  for (int slot : {vls::SlotRussian, vls::SlotEnglish, vls::SlotPolish, vls::SlotUkrainian}) {
    SCOPED_TRACE(slot);
    run.window.Core.State.TextTable.setSlot(slot);
    const auto text = [&](vls::TextId id) { return run.window.Core.State.TextTable.text(id); };
    const QString metres = text(vls::txt::M).trimmed(), squareMetres = text(vls::txt::M2).trimmed();
    QStringList film, harpoon;
    vls::test::WhenShown<TFormComp>([&](TFormComp* window) {
      for (QTableWidget* grid : {window->GridFilmRemnants, window->GridHarpoonRemnants})
        for (int c = 0; c < grid->columnCount(); ++c)
          (grid == window->GridFilmRemnants ? film : harpoon) << grid->horizontalHeaderItem(c)->text();
      window->CloseButton->click();
    });
    ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::Warehouse));
    EXPECT_FALSE(film.contains(QString())) << film.join(" | ").toStdString();
    EXPECT_FALSE(harpoon.contains(QString())) << harpoon.join(" | ").toStdString();
    ASSERT_EQ(film.size(), 18);
    EXPECT_EQ(film.mid(2, 2), (QStringList{metres, text(vls::txt::TotalStock)}));
    EXPECT_EQ(film.mid(11, 2), (QStringList{squareMetres, text(vls::txt::TotalStock)}));
    EXPECT_EQ(harpoon.value(2), metres);
  }
}

// The warehouse moves orders on (the store transfer ships an order): once
// the window closes, the order list and the current order show the status
// stored, so the card and the commands that go by the status (the
// calculation's) do not work from the one read before the window opened.
TEST_F(WarehouseInMainWindow, TheCurrentOrderFollowsWhatTheWindowStored) {
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  const qint64 order = run.InsertOrder({.number = 5, .parts = 3});
  ASSERT_TRUE(run.RefreshOrders(order));
  vls::orders::CurrentOrder& current = run.orders()->Order();
  ASSERT_EQ(current.Row().asInt("nsatzak"), 3);
  bool seen = false;
  vls::test::WhenShown<TFormComp>([&](TFormComp* window) {
    seen = true;
    // What the transfer's shipment stores for the order.
    db().exec("update zakaz set nsatzak=5 where id_zakaz=?", {order});
    window->CloseButton->click();
  });
  ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::Warehouse));
  EXPECT_TRUE(seen);
  EXPECT_EQ(current.Id(), order);
  EXPECT_EQ(current.Row().asInt("nsatzak"), 5);
}

// The remnants rows keep what their filter chose while the store changes,
// the totals follow a received roll at once, a receipts search outlasts a
// write-off, and the component written-off toggle lists by number.
TEST_F(WarehouseInMainWindow, PagesKeepTheirStatementsWhileCommandsRun) {
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  const int store = run.window.Core.State.StoreId;
  AddStockRow(db(), "insert into sclad (id_sclad,namesclad,status) values (?,?,0)", {store + 1, "Второй"});
  AddStockRow(db(), "insert into faktura (id_server,name,sfakt,status) values (11,'Мат',320,0)", {});
  for (const auto& [id, name] : {std::pair{21, "Белый"}, std::pair{22, "Чёрный"}}) {
    AddStockRow(db(), "insert into mcolor (id_server,name,status) values (?,?,0)", {id, QString::fromUtf8(name)});
    AddStockRow(db(), "insert into faktwc (id_faktura,id_color,status) values (11,?,0)", {id});
  }
  // A white roll in the user's store, a black one in the other.
  AddStockRow(db(),
              "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad,numord) "
              "values (0,1,0,11,21,10,10,?,'R1')",
              {store});
  AddStockRow(db(),
              "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad,numord) "
              "values (0,1,0,11,22,6,6,?,'R2')",
              {store + 1});
  // Two written-off component batches, the newer delivery numbered after the older.
  for (const auto& [number, year] : {std::pair{"B", 2024}, std::pair{"A", 2023}})
    AddStockRow(
        db(),
        "insert into components (id_comp,typecomp,status,namecomp,LAll,id_sclad,numord,datepost) "
        "values (0,3,2,'Болт',1,?,?,?)",
        {store, QString::fromLatin1(number), vls::toDayNumber(QDate(year, 1, 1)) - db().dialect().sqlDateShift()});
  AddStockRow(db(), "update components set id_comp=id_index", {});

  bool seen = false;
  vls::test::WhenShown<TFormComp>([&](TFormComp* window) {
    seen = true;
    // The recomputation has no button of its own; the grids' popup adds a batch.
    EXPECT_FALSE(window->ToolButtonRecomputeBalances->isVisible());
    ASSERT_FALSE(window->GridFilmRemnants->actions().isEmpty());
    EXPECT_EQ(window->GridFilmRemnants->actions().first()->text(), "Добавить партию");

    // The user's store: the rows of every store, the store's sums.
    EXPECT_EQ(window->GridFilmRemnants->rowCount(), 2);
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "10 м");
    // "Сброс фильтра" narrows the rows to the store; all stores then keep
    // those rows and sum both stores.
    window->ButtonResetFilters->click();
    EXPECT_EQ(window->GridFilmRemnants->rowCount(), 1);
    window->ComboBoxsclad->setCurrentIndex(0);
    window->PagesStockKindChange();
    EXPECT_EQ(window->GridFilmRemnants->rowCount(), 1);
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "16 м");

    // A roll received on the receipts page is in the totals at once.
    window->PagesFilm->setCurrentIndex(1);
    OnNextWarehouseModal([&](QWidget* d) {
      auto* dialog = qobject_cast<BatchDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      vls::test::Type(dialog->EditLAll, "4");
      vls::test::Type(dialog->Editnumord, "R3");
      dialog->accept();
    });
    window->InsertClientButton->click();
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "20 м");

    // The search for R1 stays when R1 is written off.
    vls::test::Type(window->EditSearchNum, "R1");
    ASSERT_EQ(window->GridFilmReceipts->rowCount(), 1);
    run.prompt.answer(vls::PromptAnswer::Yes);
    window->ToolButtonWriteOff->click();
    // The question names the roll, its film and the free length it keeps.
    ASSERT_FALSE(run.prompt.texts().isEmpty());
    const QString question = run.prompt.texts().last();
    EXPECT_TRUE(question.startsWith("Списать рулон R1 — ")) << question.toStdString();
    EXPECT_TRUE(question.endsWith(", свободный остаток 10 м?")) << question.toStdString();
    EXPECT_EQ(db().scalar("select status from components where numord='R1'").toInt(), 2);
    EXPECT_EQ(window->GridFilmReceipts->rowCount(), 0);

    // Components: the written-off toggle lists the batches by number.
    window->PagesStockKind->setCurrentIndex(2);
    window->PagesComponents->setCurrentIndex(1);
    window->CheckComponentWrittenOff->setChecked(true);
    ASSERT_EQ(window->GridComponentReceipts->rowCount(), 2);
    EXPECT_EQ(window->GridComponentReceipts->item(0, 0)->text(), "A");
    window->CloseButton->click();
  });
  ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::Warehouse));
  EXPECT_TRUE(seen);
}

// "Приходные ведомости": the intake sheet of the day's harpoon deliveries in
// the user's store, of one supplier or of all, filled and shown.
TEST_F(WarehouseInMainWindow, IntakeSheetOfADeliveryDay) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  const int store = run.window.Core.State.StoreId;
  AddStockRow(db(), "insert into client (id_client,id_server,company,id_clgroup,status) values (91,91,'Альфа',4,0)",
              {});
  AddStockRow(db(), "insert into client (id_client,id_server,company,id_clgroup,status) values (92,92,'Бета',4,0)", {});
  const QDate day(2024, 3, 5);
  const double delivered = vls::toDayNumber(day) - db().dialect().sqlDateShift() + 0.5;  // a time of day
  const struct {
    const char* name;
    double length, price;
    const char* supplier;
    double when;
    int where;
  } batches[] = {
      {"Гарпун Б", 50, 10, "92", delivered, store},
      {"Гарпун А", 20, 2.5, "91", delivered, store},
      {"Гарпун В", 7, 1, "91", delivered + 1, store},  // the next day
      {"Гарпун Г", 9, 1, "91", delivered, store + 1},  // another store
  };
  for (const auto& b : batches)
    AddStockRow(
        db(),
        "insert into components (id_comp,typecomp,status,namecomp,edizmer,LAll,LOst,sprice2,postav,datepost,"
        "id_sclad) values (0,2,0,?,'м',?,?,?,?,?,?)",
        {QString::fromUtf8(b.name), b.length, b.length, b.price, QString::fromLatin1(b.supplier), b.when, b.where});

  QStringList sheets;
  bool seen = false;
  vls::test::WhenShown<TFormComp>([&](TFormComp* window) {
    seen = true;
    ASSERT_TRUE(window->ToolButtonIntakeSheet->isEnabled());
    window->PagesStockKind->setCurrentIndex(1);  // harpoon
    // supplier item, then whether the sheet exists already from the run before
    const struct {
      int supplier;
      bool over;
    } runs[] = {{0, false}, {2, true}};
    for (const auto& r : runs) {
      OnNextWarehouseModal([&](QWidget* d) {
        ASSERT_EQ(d->objectName(), "TFormDlgPrihod");
        EXPECT_EQ(d->windowTitle(), run.window.Core.text(vls::txt::IntakeSheet));
        auto* supplier = d->findChild<QComboBox*>("ComboBox1");
        ASSERT_NE(supplier, nullptr);
        ASSERT_EQ(supplier->count(), 3);
        // Both choices are on screen every time the dialog opens.
        EXPECT_TRUE(supplier->isVisible());
        EXPECT_TRUE(d->findChild<QDateEdit*>("DateBeg")->isVisible());
        supplier->setCurrentIndex(r.supplier);
        d->findChild<QDateEdit*>("DateBeg")->setDate(day);
        vls::test::AcceptTemplateDialog(r.over);
        qobject_cast<QDialog*>(d)->accept();
      });
      window->ToolButtonIntakeSheet->click();
      // Both runs write the day's one sheet: the first is kept aside to be read.
      if (!caught.opened.isEmpty()) {
        const QString kept = caught.opened.last() + QStringLiteral(".run%1.xlsx").arg(sheets.size());
        QFile::copy(caught.opened.last(), kept);
        sheets << kept;
      }
      caught.opened.clear();
    }
    window->CloseButton->click();
  });
  ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::Warehouse));
  ASSERT_TRUE(seen);
  ASSERT_EQ(sheets.size(), 2) << run.prompt.texts().join(" | ").toStdString();
  EXPECT_TRUE(sheets.first().contains(QStringLiteral("накладные_приход/накладная_приход-05.03.2024.xlsx")))
      << sheets.first().toStdString();

  // Every supplier: two lines by name, the total below them.
  vls::documents::XlsxWorkbook all;
  ASSERT_TRUE(all.Open(sheets.first()));
  vls::documents::XlsxSheet s = all.Sheet(0);
  EXPECT_EQ(s.Cell(3, 2).text, "Приходная накладная № от 05.03.2024 г.");
  EXPECT_EQ(s.Cell(5, 7).text, run.window.Core.text(vls::txt::WithoutSupplier));
  EXPECT_EQ(s.Cell(11, 4).text, "Гарпун А");
  // The amounts are numbers shown with two decimals.
  EXPECT_DOUBLE_EQ(s.Cell(11, 30).number, 50);
  EXPECT_EQ(s.Cell(11, 30).format, "0.00");
  EXPECT_EQ(s.Cell(12, 4).text, "Гарпун Б");
  EXPECT_DOUBLE_EQ(s.Cell(12, 30).number, 500);
  EXPECT_DOUBLE_EQ(s.Cell(14, 30).number, 550);
  EXPECT_EQ(s.Cell(17, 2).text, "Всего наименований 2 на сумму 550.00 руб");

  // "Бета" alone, filled over the first sheet.
  vls::documents::XlsxWorkbook one;
  ASSERT_TRUE(one.Open(sheets.last()));
  EXPECT_EQ(one.Sheet(0).Cell(5, 7).text, "Бета");
  EXPECT_EQ(one.Sheet(0).Cell(11, 4).text, "Гарпун Б");
  EXPECT_DOUBLE_EQ(one.Sheet(0).Cell(13, 30).number, 500);
}

// Opens the consumption window through `click`, returns its row count and
// totals line and closes it.
struct ListedConsumption {
  int rows = -1;
  QString heading, totals;
};
ListedConsumption ConsumptionThrough(const std::function<void()>& click) {
  ListedConsumption seen;
  OnNextWarehouseModal([&](QWidget* w) {
    auto* list = qobject_cast<ConsumptionWindow*>(w);
    if (!list) return;
    seen = {list->GridConsumption->rowCount(), list->LabelTitle->text(), list->LabelTotals->text()};
    list->reject();
  });
  click();
  QApplication::processEvents();
  return seen;
}

TEST_F(WarehouseInMainWindow, ListsConsumptionChecksWriteOffAndLaunchesTransfer) {
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  const int store = run.window.Core.State.StoreId;
  AddStockRow(db(), "update sclad set id_client=0", {});
  AddStockRow(db(), "insert into sclad (id_sclad,namesclad,status) values (?,?,0)", {store + 1, "Второй"});
  AddStockRow(db(), "insert into faktura (id_server,name,sfakt,status) values (11,'Мат',320,0)", {});
  AddStockRow(db(), "insert into mcolor (id_server,name,status) values (21,'Белый',0)", {});
  AddStockRow(db(), "insert into faktwc (id_faktura,id_color,status) values (11,21,0)", {});
  // Rolls 501 (the user's store) and 502 (the other), harpoon article 600 with its batch 601.
  for (const auto& [id, where] : {std::pair{501, store}, std::pair{502, store + 1}})
    AddStockRow(db(),
                "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad) "
                "values (?,1,0,11,21,20,20,?)",
                {id, where});
  AddStockRow(db(), "insert into components (id_comp,typecomp,status,namecomp) values (600,2,5,'Гарп')", {});
  AddStockRow(db(),
              "insert into components (id_comp,typecomp,status,id_compname,namecomp,LAll,LOst,id_sclad) "
              "values (601,2,0,600,'Гарп',10,10,?)",
              {store});
  AddStockRow(db(),
              "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,id_man,zakdate,nik) "
              "values(12,'12',4,0,0,1,45000,'AB')",
              {});
  const int order = db().scalar("select max(id_zakaz) from zakaz").toInt();
  // Positions: batch, article, status, reserved, written off, store.
  struct Position {
    int typecomp, batch, article, status;
    double reserved, written;
    int store;
  };
  const Position positions[] = {
      {1, 501, 0, 0, 2.5, 2, store},    // listed for the roll and for its store
      {1, 502, 0, 0, 1, 0, store + 1},  // listed with all stores only
      {1, 501, 0, 3, 9, 9, store},      // a returned film position is never listed
      {2, 601, 600, 0, 0, 5, store},    // harpoon: counted everywhere
      {2, 601, 600, 3, 0, 2, store},    // returned: the batch check takes it off
  };
  for (const Position& p : positions)
    AddStockRow(db(),
                "insert into speccomp(id_zakaz,typecomp,id_comp,id_compnm,id_fakt,id_col,status,Lrezerv,Lspisan,"
                "datespis,id_sclad) values(?,?,?,?,?,?,?,?,?,45001,?)",
                {order, p.typecomp, p.batch, p.article, p.typecomp == 1 ? 11 : 0, p.typecomp == 1 ? 21 : 0, p.status,
                 p.reserved, p.written, p.store});

  bool seen = false;
  vls::test::WhenShown<TFormComp>([&](TFormComp* window) {
    seen = true;
    for (QWidget* command : std::initializer_list<QWidget*>{
             window->EditClientButton, window->ButtonFilmWriteOffCheck, window->ButtonHarpoonWriteOffCheck,
             window->ButtonComponentWriteOffCheck, window->ToolButtonStoreTransfer})
      EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();

    // The film remnants row of the user's store, then of all stores.
    window->GridFilmRemnants->setCurrentCell(0, 0);
    ListedConsumption film = ConsumptionThrough([&] { window->EditClientButton->click(); });
    EXPECT_EQ(film.rows, 1);
    EXPECT_EQ(film.totals, "Всего: на заказ= 2.50 ; списано = 2.00 ");
    window->ComboBoxsclad->setCurrentIndex(0);
    window->PagesStockKindChange();
    film = ConsumptionThrough([&] { window->EditClientButton->click(); });
    EXPECT_EQ(film.rows, 2);
    EXPECT_EQ(film.totals, "Всего: на заказ= 3.50 ; списано = 2.00 ");

    // The write-off check of the batch `comp` (a components key), found on
    // its page; nothing when the page does not find it.
    const auto batchCheck = [&](StockKind kind, int comp, QAbstractButton* check) -> std::optional<ListedConsumption> {
      const qint64 batch = db().scalar("select id_index from components where id_comp=?", {comp}).toLongLong();
      if (!window->LocateBatch(kind, batch)) return std::nullopt;
      return ConsumptionThrough([&] { check->click(); });
    };

    // The write-off check of roll 501: its live position only.
    window->PagesFilm->setCurrentIndex(1);
    const std::optional<ListedConsumption> roll = batchCheck(StockKind::Film, 501, window->ButtonFilmWriteOffCheck);
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->rows, 1);
    EXPECT_TRUE(roll->heading.endsWith(": Мат(320)-Белый")) << roll->heading.toStdString();
    EXPECT_EQ(roll->totals, "Всего: на заказ= 2.50 ; списано = 2.00 ");

    // Harpoon: the remnants row counts live positions; the batch check also
    // lists the returned one and takes its write-off off.
    window->PagesStockKind->setCurrentIndex(1);
    window->PagesHarpoon->setCurrentIndex(0);
    window->PagesStockKindChange();
    ASSERT_EQ(window->GridHarpoonRemnants->rowCount(), 1);
    window->GridHarpoonRemnants->setCurrentCell(0, 0);
    ListedConsumption harpoon = ConsumptionThrough([&] { window->EditClientButton->click(); });
    EXPECT_EQ(harpoon.rows, 1);
    EXPECT_TRUE(harpoon.heading.endsWith(": Гарп")) << harpoon.heading.toStdString();
    EXPECT_EQ(harpoon.totals, "Всего: на заказ= 0.00 ; списано = 5.00 ");
    window->PagesHarpoon->setCurrentIndex(1);
    const std::optional<ListedConsumption> batch =
        batchCheck(StockKind::Harpoon, 601, window->ButtonHarpoonWriteOffCheck);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->rows, 2);
    EXPECT_EQ(batch->totals, "Всего: на заказ= 0.00 ; списано = 3.00 ");

    // A receipts page without batches has nothing to check.
    window->PagesStockKind->setCurrentIndex(2);
    window->PagesComponents->setCurrentIndex(1);
    window->PagesStockKindChange();
    EXPECT_EQ(ConsumptionThrough([&] { window->ButtonComponentWriteOffCheck->click(); }).rows, -1);

    // The transfer: without store clients only the message; with them the
    // transfer window, after which the page shows the balances anew.
    window->PagesStockKind->setCurrentIndex(0);
    window->PagesFilm->setCurrentIndex(0);
    window->PagesStockKindChange();
    window->ToolButtonStoreTransfer->click();
    EXPECT_EQ(run.prompt.texts().value(run.prompt.texts().size() - 1), "Задайте склады");
    vls::test::stock::AddStoreClients(db());
    AddStockRow(db(), "update sclad set id_client=801 where id_sclad=?", {store});
    AddStockRow(db(), "update sclad set id_client=802 where id_sclad=?", {store + 1});
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "40 м");
    bool transfer = false;
    OnNextWarehouseModal([&](QWidget* t) {
      auto* exchange = qobject_cast<StoreTransferWindow*>(t);
      ASSERT_NE(exchange, nullptr);
      transfer = true;
      // What a transfer moves arrives while the window is open.
      AddStockRow(db(),
                  "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad) "
                  "values (503,1,0,11,21,5,5,?)",
                  {store});
      exchange->reject();
    });
    // On a narrow screen the commands beyond the window's edge go to the
    // tool bar's overflow menu, which lists actions: the transfer is one.
    QAction* transferAction = window->ToolButtonStoreTransfer->defaultAction();
    ASSERT_NE(transferAction, nullptr);
    ASSERT_TRUE(window->ToolBarMain->actions().contains(transferAction));
    EXPECT_TRUE(transferAction->isEnabled());
    transferAction->trigger();
    EXPECT_TRUE(transfer);
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "45 м");
    window->CloseButton->click();
  });
  ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::Warehouse));
  EXPECT_TRUE(seen);
}

// A 1.5 KB workbook whose one cell is XFD1048576 walked every row and column
// of the sheet, and a small zip bomb was inflated whole, until memory ran out;
// the std::bad_alloc then reached the event loop. Both are refused with a
// message, and a command that fails all the same leaves the window working.
TEST_F(WarehouseInMainWindow, HostileWorkbooksAreRefusedAndAFailedCommandIsTold) {
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  const QString folder = run.inst.dir.filePath(QStringLiteral("incoming"));
  QDir().mkpath(folder);
  const QString farCell = QDir(folder).filePath(QStringLiteral("far.xlsx"));
  {
    vls::documents::XlsxWorkbook book = vls::documents::XlsxWorkbook::Create({QStringLiteral("Sheet1")});
    book.Sheet(0).SetText(1048576, 16384, QStringLiteral("x"));
    ASSERT_TRUE(book.Save(farCell));
  }
  ASSERT_LT(QFileInfo(farCell).size(), 8 * 1024);
  // A goods receipt saved with the sheet named otherwise.
  const QString otherSheet = QDir(folder).filePath(QStringLiteral("torg13.xlsx"));
  {
    vls::documents::XlsxWorkbook book = vls::documents::XlsxWorkbook::Create({QStringLiteral("ТОРГ-13")});
    book.Sheet(0).SetText(17, 21, QStringLiteral("Т-13/5"));
    ASSERT_TRUE(book.Save(otherSheet));
  }
  // The stock base the import reads: a package that unpacks to 30 MB.
  const QString bomb = QDir(run.window.Core.State.DataFolder).filePath(QStringLiteral("data.xlsx"));
  {
    vls::documents::XlsxWorkbook book = vls::documents::XlsxWorkbook::Create({QStringLiteral("Sheet1")});
    book.Sheet(0).SetText(2, 1, QString(30 * 1024 * 1024, QLatin1Char(' ')) + QLatin1Char('x'));
    ASSERT_TRUE(book.Save(bomb));
  }
  ASSERT_LT(QFileInfo(bomb).size(), 1024 * 1024);
  const QString tooLarge = run.window.text(vls::txt::WorkbookTooLargeRead);
  ASSERT_FALSE(tooLarge.isEmpty());

  bool seen = false;
  vls::test::WhenShown<TFormComp>([&](TFormComp* window) {
    seen = true;
    QElapsedTimer clock;
    clock.start();
    run.prompt.answerPath(farCell);
    window->ToolButtonImportTorg13->click();
    EXPECT_EQ(run.prompt.texts().last(), farCell + QLatin1Char('\n') + tooLarge);
    run.prompt.answerPath(otherSheet);
    window->ToolButtonImportTorg13->click();
    EXPECT_EQ(run.prompt.texts().last(),
              QStringLiteral("В файле %1 нет листа «Sheet1», с которого программа читает данные. В файле есть листы: "
                             "ТОРГ-13. Переименуйте лист с данными в «Sheet1», сохраните файл и загрузите его снова.")
                  .arg(otherSheet));
    run.prompt.answer(vls::PromptAnswer::Yes);
    window->ToolButtonImportBase->click();
    EXPECT_EQ(run.prompt.texts().last(), bomb + QLatin1Char('\n') + tooLarge);
    EXPECT_LT(clock.elapsed(), 20000);

    FailingReport failing(*window->Services);
    window->Services = &failing;
    failing.fail = [] { throw std::bad_alloc(); };
    window->ToolButtonRemnantsReport->click();
    EXPECT_EQ(run.prompt.texts().last(), run.window.text(vls::txt::OutMemoryCommandStopped));
    failing.fail = [] { throw std::runtime_error("the report template is damaged"); };
    window->ToolButtonRemnantsReport->click();
    EXPECT_TRUE(run.prompt.texts().last().contains(QStringLiteral("the report template is damaged")));
    EXPECT_TRUE(window->isVisible()) << "the window goes on";
    window->CloseButton->click();
  });
  ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::Warehouse));
  EXPECT_TRUE(seen);
}

}  // namespace
