// The warehouse window in the running program, as a person uses it: "Склад"
// from the main menu opens it on the user's store with the film totals, the
// store box and the receipts page follow, a batch is received through the
// batch dialog, the written-off toggle and a search narrow the list, and the
// Delete key deletes a batch after the question.

#include "stock/ui/registerwarehouse.h"
#include "stock/ui/warehousebatchdialog.h"
#include "stock/ui/warehousewindow.h"

#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace vls::stock;
using namespace vls::stock::ui;

namespace {

// Runs `act` on the next modal window once the event loop shows it.
void OnNextWarehouseModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
  });
}

void AddStockRow(vls::Database& db, const QString& sql, const QVariantList& params) { db.exec(sql, params); }

TEST(WarehouseInMainWindow, OpensOnTheStoreAndReceivesABatch) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterWarehouse}));
  vls::shell::CommandRegistry& commands = run.window.Core.Commands;
  ASSERT_TRUE(commands.isEnabled("MenuSclad"));
  vls::Database& db = *run.window.Core.ADOConnection;
  const int store = run.window.Core.State.StoreId;
  AddStockRow(db, "insert into sclad (id_sclad,namesclad,status) values (?,?,0)", {store + 1, "Второй"});
  AddStockRow(db, "insert into faktura (id_server,name,sfakt,status) values (11,'Мат',320,0)", {});
  AddStockRow(db, "insert into mcolor (id_server,name,status) values (21,'Белый',0)", {});
  AddStockRow(db, "insert into faktwc (id_faktura,id_color,status) values (11,21,0)", {});
  for (double length : {50.0, 30.26})
    AddStockRow(db,
                "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad,numord) "
                "values (0,1,0,11,21,?,?,?,'R')",
                {length, length, store});
  AddStockRow(db, "update components set id_comp=id_index", {});
  // A roll of the other store shows only with all stores.
  AddStockRow(db,
              "insert into components (id_comp,typecomp,status,id_faktura,id_color,LAll,LOst,id_sclad) "
              "values (99,1,0,11,21,7,7,?)",
              {store + 1});

  bool seen = false;
  OnNextWarehouseModal([&](QWidget* w) {
    auto* window = qobject_cast<TFormComp*>(w);
    ASSERT_NE(window, nullptr);
    seen = true;
    EXPECT_LE(window->width(), 1366);
    EXPECT_GE(window->ComboBoxsclad->currentIndex(), 1) << "the user's store is preselected";
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "80.3 м") << run.prompt.texts().join(" | ").toStdString();
    EXPECT_EQ(window->DBGrid5->rowCount(), 1);
    EXPECT_EQ(window->DBGrid5->item(0, 3)->text(), "80.3");

    // All stores: the other store's roll counts too.
    window->ComboBoxsclad->setCurrentIndex(0);
    window->PageControl1Change();
    EXPECT_EQ(window->TotalsShown(StockKind::Film).value(0), "87.3 м");

    // The receipts page lists the rolls one by one, banded.
    window->PageControl2->setCurrentIndex(1);
    ASSERT_EQ(window->DBGrid2->rowCount(), 3);
    EXPECT_EQ(window->DBGrid2->item(0, 0)->background().color(), QColor(254, 254, 254));
    EXPECT_EQ(window->DBGrid2->item(1, 0)->background().color(), QColor(250, 244, 244));
    EXPECT_EQ(window->DBGrid2->item(1, 3)->background().color(), QColor(200, 200, 255));

    // A new roll through the dialog, into the user's store.
    OnNextWarehouseModal([&](QWidget* d) {
      auto* dialog = qobject_cast<TWarehouseBatch*>(d);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->ComboFaktura->currentText(), "Мат");
      EXPECT_EQ(dialog->ComboColor->currentText(), "Белый");
      vls::test::Type(dialog->EditLAll, "12,5");
      vls::test::Type(dialog->Editnumord, "N'7");
      dialog->accept();
    });
    window->InsertClientButton->click();
    EXPECT_EQ(db.scalar("select LAll from components where numord=?", {"N'7"}).toDouble(), 12.5);
    EXPECT_EQ(db.scalar("select id_sclad from components where numord=?", {"N'7"}).toInt(), store);
    EXPECT_EQ(window->DBGrid2->rowCount(), 4);

    // A search narrows the list; the quote is searched as typed.
    vls::test::Type(window->EditSearchNum, "N'");
    EXPECT_EQ(window->DBGrid2->rowCount(), 1);

    // Delete asks first; the batch then leaves the list.
    run.prompt.answer(vls::PromptAnswer::Yes);
    window->DBGrid2->setCurrentCell(0, 0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(window->DBGrid2, &del);
    EXPECT_EQ(db.scalar("select status from components where numord=?", {"N'7"}).toInt(), 1);
    EXPECT_EQ(run.prompt.texts().last(), "Удалить?");

    // The written-off toggle lists written-off rolls only: none yet.
    window->CheckBox1->setChecked(true);
    EXPECT_EQ(window->DBGrid2->rowCount(), 0);
    window->CloseButton->click();
  });
  ASSERT_TRUE(commands.trigger("MenuSclad"));
  EXPECT_TRUE(seen);
}

}  // namespace
