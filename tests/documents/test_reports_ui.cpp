// "Аналитика" > "Отчет по спецификациям" in the running main window: the
// report parameters dialog asks for the filter, the report reads the orders
// on its worker and the workbook is handed to the desktop; the reports not
// built yet stay disabled.

#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "documents/reports/ui/dlgdatemater.h"
#include "documents/reports/ui/otchform.h"
#include "documents/reports/ui/registerreports.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "stock/ui/registerwarehouse.h"
#include "stock/ui/warehousewindow.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/transaction.h"
#include "tests/documents/documentcatcher.h"
#include "tests/support/cancelunderway.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "documents/spreadsheet/textids.h"
#include "construct/textids.h"
#include "stock/textids.h"
#include "documents/textids.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <utility>

using vls::documents::reports::ui::TDlgDateMater;
using vls::documents::reports::ui::TOtchForm;

namespace {

// Answers the dialog of type D once it shows: `fill` sets its controls, then
// its `button` is clicked; `what` names the dialog when it does not show.
template <class D>
void AnswerShown(std::function<void(D&)> fill, QPushButton* D::*button, const char* what) {
  QTimer::singleShot(0, [fill, button, what] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
        fill(*d);
        (d->*button)->click();
        return;
      }
    ADD_FAILURE() << what << " did not show";
  });
}

// The parameters dialog filled by `fill`, then OK (or Cancel).
void AnswerDialog(std::function<void(TOtchForm&)> fill, bool ok = true) {
  AnswerShown(std::move(fill), ok ? &TOtchForm::ButtonOk : &TOtchForm::ButtonCancel, "the report parameters dialog");
}

// The same for the period dialog.
void AnswerPeriod(std::function<void(TDlgDateMater&)> fill, bool ok = true) {
  AnswerShown(std::move(fill), ok ? &TDlgDateMater::OKBtn : &TDlgDateMater::CancelBtn, "the period dialog");
}

// Notes at each warning and question whether a progress window is on screen.
class WatchingPrompt : public vls::ScriptedPrompt {
 public:
  void warning(const QString& title, const QString& text) override {
    Watch();
    ScriptedPrompt::warning(title, text);
  }
  vls::PromptAnswer question(const QString& title, const QString& text, vls::PromptButtons buttons) override {
    Watch();
    return ScriptedPrompt::question(title, text, buttons);
  }
  bool progressShown = false;

 private:
  void Watch() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) progressShown = true;
  }
};

}  // namespace

class ReportsMenuInMainWindow : public vls::test::MainWindowTest {};

TEST_F(ReportsMenuInMainWindow, NoProgramForTheWorkbookIsToldOnceTheProgressWindowHasGone) {
  ASSERT_TRUE(run.Start({vls::documents::reports::ui::RegisterReportsMenu}));
  WatchingPrompt prompt;
  window.setPrompt(&prompt);
  window.Core.ADOConnection->exec(
      "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,zakdate,nik,id_server) values "
      "(1,'5',1,0,0,46000,'Ромашка',0)");
  // The desktop has no program for the workbook.
  vls::test::CaughtDocuments refusing(vls::test::CaughtDocuments::Refusing);
  // The report's progress window shows as it does after its first moments.
  QTimer show;
  QObject::connect(&show, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w); p && !p->property("shownOnce").toBool()) {
        p->setProperty("shownOnce", true);
        p->show();
      }
  });
  show.start(0);
  AnswerDialog([](TOtchForm&) {});
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::SpecificationsReport.toString())->trigger();
  show.stop();
  // The workbook is named, and its folder offered (the user declines).
  ASSERT_EQ(prompt.texts().size(), 1) << prompt.texts().join(u'|').toStdString();
  ASSERT_EQ(refusing.opened.size(), 1);
  EXPECT_EQ(prompt.texts().first(),
            window.Core.text(vls::txt::FileCouldNotOpened).arg(QDir::toNativeSeparators(refusing.opened.first())));
  EXPECT_FALSE(prompt.progressShown);
}

// A report that finds nothing to show ended without a file or a word, as if
// the menu command did nothing: it says why, and opens no workbook.
TEST_F(ReportsMenuInMainWindow, AReportWithNothingToShowSaysWhy) {
  ASSERT_TRUE(run.Start({vls::documents::reports::ui::RegisterReportsMenu}));
  vls::test::CaughtDocuments caught;
  const struct {
    vls::shell::CommandId command;
    int told;
  } cases[] = {
      {vls::cmd::DailyPayReport, 3402},        // the daily pay report without workshop staff
      {vls::cmd::ComponentsReport, 3403},      // the components report without a component position
      {vls::cmd::DealerCeilingsReport, 3404},  // the dealers' report without an order of a client
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command.utf8());
    const qsizetype before = run.prompt.asked().size();
    AnswerDialog([](TOtchForm&) {});
    QAction* command = window.MainMenuBar()->findChild<QAction*>(c.command.toString());
    ASSERT_NE(command, nullptr);
    command->trigger();
    ASSERT_EQ(run.prompt.asked().size(), before + 1) << run.prompt.texts().join(u'|').toStdString();
    EXPECT_EQ(run.prompt.asked().back().kind, vls::ScriptedPrompt::Kind::Information);
    EXPECT_EQ(run.prompt.asked().back().text, window.Core.text(vls::TextId::FromNumber(c.told)));
  }
  EXPECT_TRUE(caught.opened.isEmpty()) << "no workbook";
}

// A long report stopped with Cancel in its progress window, as a person
// presses it while the report runs: it ends, the user is told that no file
// was made, and there is none in the reports folder; run again, it goes to
// the end and its workbook is handed to the desktop.
TEST_F(ReportsMenuInMainWindow, CancelStopsALongReportAndLeavesNoFile) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({vls::documents::reports::ui::RegisterReportsMenu}));
  vls::ScriptedPrompt prompt;
  window.setPrompt(&prompt);
  {
    vls::Transaction tx(db());
    for (int first = 0; first < 40000; first += 500) {
      QStringList rows;
      for (int i = first; i < first + 500; ++i)
        rows << QStringLiteral("(%1,'%1',1,0,0,%2,'Client %3',0)").arg(i + 1).arg(45000 + i % 300).arg(i % 50);
      db().exec("insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,zakdate,nik,id_server) values " +
                rows.join(u','));
    }
    tx.commit();
  }
  const QDir reports(QDir(window.State.DataFolder).filePath(QStringLiteral("reports")));
  vls::test::CancelUnderWay press(window.Core.text(vls::txt::Cancel));
  press.start();
  AnswerDialog([](TOtchForm&) {});
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::SpecificationsReport.toString())->trigger();
  press.stop();
  EXPECT_TRUE(press.pressed());
  EXPECT_TRUE(caught.opened.isEmpty());
  EXPECT_EQ(prompt.texts(), QList<QString>{window.Core.text(vls::txt::ReportCancelledNoReport)});
  EXPECT_TRUE(reports.entryList(QDir::Files | QDir::Hidden).isEmpty())
      << reports.entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();

  // Left to run, the report ends with its workbook.
  AnswerDialog([](TOtchForm&) {});
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::SpecificationsReport.toString())->trigger();
  ASSERT_EQ(caught.opened.size(), 1);
  EXPECT_EQ(QFileInfo(caught.opened.first()).absolutePath(), reports.absolutePath());
  EXPECT_GT(QFileInfo(caught.opened.first()).size(), 100000);
}

// The same on the server database, Cancel pressed while a statement of the
// report waits on the server (another workstation holds the positions'
// table): the window answers meanwhile, the statement is cancelled on the
// server, and the user is told within a second that no file was made.
TEST(ReportsMenuOnTheServer, CancelStopsAReportWhoseStatementRunsOnTheServer) {
  VLS_REQUIRE_PG_SERVER();
  vls::test::PgTestDatabase pg;
  ASSERT_TRUE(pg.isValid()) << pg.errorText().toStdString();
  vls::test::RunningMainWindow run;
  run.UseServerDatabase(pg.params());
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({vls::documents::reports::ui::RegisterReportsMenu}))
      << run.prompt.texts().join(u'|').toStdString();
  TFormMain& window = run.window;
  vls::ScriptedPrompt prompt;
  window.setPrompt(&prompt);
  vls::Database& db = run.db();
  ASSERT_TRUE(db.dialect().isPostgres());
  {
    vls::Transaction tx(db);
    QStringList rows;
    for (int i = 0; i < 200; ++i)
      rows << QStringLiteral("(%1,'%1',1,0,0,%2,'Client %3',0)").arg(i + 1).arg(45000 + i).arg(i % 20);
    db.exec("insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,zakdate,nik,id_server) values " +
            rows.join(u','));
    tx.commit();
  }
  const QDir reports(QDir(window.State.DataFolder).filePath(QStringLiteral("reports")));

  // Another workstation's transaction holds the positions until let go (or
  // for half a minute at most).
  std::promise<void> held;
  std::atomic<bool> letGo{false};
  std::thread other([&] {
    vls::Database locker(vls::test::uniqueConnectionName(QStringLiteral("locker")));
    if (!locker.openPostgres(pg.params())) {
      held.set_value();
      return;
    }
    locker.exec("BEGIN");
    locker.exec("LOCK TABLE speccomp IN ACCESS EXCLUSIVE MODE");
    held.set_value();
    for (int i = 0; i < 1500 && !letGo; ++i) QThread::msleep(20);
    locker.exec("ROLLBACK");
  });
  const auto release = qScopeGuard([&] {
    letGo = true;
    other.join();
  });
  // Cancel once the report's statement waits on the server; the window's
  // timer runs meanwhile.
  QElapsedTimer sinceCancel;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (sinceCancel.isValid()) return;
    const int waiting =
        db.scalar("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = ?", {pg.name()})
            .toInt();
    if (waiting == 0) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w)) {
        p->show();
        for (QPushButton* b : p->findChildren<QPushButton*>())
          if (b->text() == window.Core.text(vls::txt::Cancel)) {
            sinceCancel.start();
            b->click();
          }
      }
  });
  press.start(20);
  AnswerDialog([&](TOtchForm&) { held.get_future().wait(); });
  window.MainMenuBar()->findChild<QAction*>(vls::cmd::SpecificationsReport.toString())->trigger();
  press.stop();
  ASSERT_TRUE(sinceCancel.isValid()) << "the window did not answer while the statement ran";
  EXPECT_LT(sinceCancel.elapsed(), 1000);
  EXPECT_FALSE(letGo) << "the statement ended only when the table was let go";
  EXPECT_TRUE(caught.opened.isEmpty());
  EXPECT_EQ(prompt.texts(), QList<QString>{window.Core.text(vls::txt::ReportCancelledNoReport)});
  EXPECT_TRUE(reports.entryList(QDir::Files | QDir::Hidden).isEmpty())
      << reports.entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
  EXPECT_EQ(
      db.scalar("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = ?", {pg.name()})
          .toInt(),
      0)
      << "the server still runs the report's statement";
}

TEST_F(ReportsMenuInMainWindow, SpecificationsReportFromTheMenu) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({vls::documents::reports::ui::RegisterReportsMenu}));
  auto action = [&](vls::shell::CommandId id) { return window.MainMenuBar()->findChild<QAction*>(id.toString()); };
  for (const vls::shell::CommandId id :
       {vls::cmd::SpecificationsReport, vls::cmd::TexturesReport, vls::cmd::TexturesDealersReport,
        vls::cmd::ComponentsReport, vls::cmd::DealerCeilingsReport, vls::cmd::OrderMaterialsReport,
        vls::cmd::SalaryReport, vls::cmd::DailyPayReport, vls::cmd::ShipmentsReport, vls::cmd::PaymentsReport,
        vls::cmd::WriteOffErrorsReport, vls::cmd::SalesReport, vls::cmd::RemnantsReport, vls::cmd::PurchaseSaleReport,
        vls::cmd::PurchaseSaleReport2, vls::cmd::MaterialsPeriodReport}) {
    ASSERT_NE(action(id), nullptr) << id;
    EXPECT_TRUE(window.Commands.isEnabled(id)) << id;
  }
  // The planning windows wait.
  for (const vls::shell::CommandId id : {vls::cmd::OrderStates, vls::cmd::ContractControl})
    EXPECT_FALSE(window.Commands.isEnabled(id)) << id;

  // The parameters dialog, made when first asked for: its store list
  // (disabled) holds "all stores" and every live store.
  auto* form = qobject_cast<TOtchForm*>(window.Windows.window(QStringLiteral("TOtchForm"), &window));
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->ComboSclad->isEnabled());
  ASSERT_GT(form->ComboSclad->count(), 0);
  EXPECT_EQ(form->ComboSclad->itemText(0), window.Core.text(vls::txt::AllWarehouses));
  EXPECT_EQ(form->ComboSclad->count(), 1 + db().query("select id_sclad from sclad where status=0").recordCount());
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(41,'Zoe',0,0,1),(42,'Mia',0,0,1)");
  db().exec("insert into client(id_server,nik,status) values(301,'Ромашка',0),(302,'',0),(303,'Лютик',0)");
  db().exec(
      "insert into zakaz(numzak,numzaks,nsatzak,status,fmultfakt,zakdate,nik,id_client,id_server) values "
      "(1,'5',1,0,0,46000,'Ромашка',301,0),(2,'6',2,0,0,46001,'Лютик',303,0),"
      "(3,'7',1,0,0,46002,'',302,0)");

  // Cancel: nothing is made.
  AnswerDialog([](TOtchForm&) {}, false);
  action(vls::cmd::SpecificationsReport)->trigger();
  EXPECT_TRUE(caught.opened.isEmpty());

  // The company after the client without nick is the one filtered. The
  // list offers "all companies" capitalised as the manager and branch lists
  // beside it ("по всем компаниям" stood over "По всем менеджерам"), while
  // the sheet's heading keeps the words as its sentence has them.
  QStringList companies, managers;
  QString allCompaniesHeading;
  AnswerDialog([&](TOtchForm& d) {
    for (int i = 0; i < d.ComboBox->count(); ++i) companies << d.ComboBox->itemText(i);
    managers << d.ComboManager->itemText(0) << d.ComboBranch->itemText(0);
    allCompaniesHeading = d.Filter().companyItemText;
    d.ComboBox->setCurrentIndex(2);
  });
  action(vls::cmd::SpecificationsReport)->trigger();
  const QString all = window.Core.text(vls::txt::AllCompanies);
  EXPECT_EQ(companies, (QStringList{all.left(1).toUpper() + all.mid(1), "Лютик", "Ромашка"}));
  EXPECT_EQ(managers,
            (QStringList{window.Core.text(vls::txt::AllManagers), window.Core.text(vls::txt::AllDepartments)}));
  EXPECT_EQ(allCompaniesHeading, all);
  ASSERT_EQ(caught.opened.size(), 1) << run.prompt.texts().join(u'|').toStdString();
  const QString path = caught.opened.first();
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(window.State.DataFolder).filePath("reports"));
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  EXPECT_EQ(book.Sheet(0).Cell(4, 1).text, window.Core.text(vls::txt::OnCompany) + "Ромашка");
  EXPECT_EQ(book.Sheet(0).Cell(9, 3).text, "Ромашка-5");
  EXPECT_EQ(book.Sheet(0).Cell(11, 3).text, window.Core.text(vls::txt::TotalReports));
  EXPECT_TRUE(window.Commands.isEnabled(vls::cmd::SpecificationsReport));

  // A second run starts from the choices of the first: the manager stays
  // chosen by its key even when a new name sorts before it; the company list
  // is refilled for every run and starts at "all companies".
  AnswerDialog([&](TOtchForm& d) { d.ComboManager->setCurrentIndex(d.ComboManager->findText(QStringLiteral("Zoe"))); },
               false);
  action(vls::cmd::SpecificationsReport)->trigger();
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(43,'Ada',0,0,1)");
  int chosen = -1;
  QString manager;
  AnswerDialog(
      [&](TOtchForm& d) {
        chosen = d.ComboBox->currentIndex();
        manager = d.ComboManager->currentText();
      },
      false);
  action(vls::cmd::SpecificationsReport)->trigger();
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(manager, "Zoe");

  // "Отчет об отгрузках" asks for its period in the period dialog, whose
  // texts are the materials report's again after Cancel and after OK.
  QString label;
  TDlgDateMater* period = nullptr;
  AnswerPeriod(
      [&](TDlgDateMater& d) {
        label = d.LabelHeading->text();
        period = &d;
      },
      false);
  action(vls::cmd::ShipmentsReport)->trigger();
  EXPECT_EQ(label, window.Core.text(vls::txt::ShipmentsReportPeriod));
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->LabelHeading->text(), window.Core.text(vls::txt::ConsumptionMaterialsPeriod));
  EXPECT_EQ(period->windowTitle(), window.Core.text(vls::txt::MaterialsReport));
  EXPECT_EQ(caught.opened.size(), 1);
  db().exec(
      "insert into specdata(numschet,dateotgr,allprice,id_client,numnakl,prim,status) "
      "values('3',46001.4,99,301,'Н-3','',0)");
  AnswerPeriod([](TDlgDateMater& d) {
    d.DateBeg->setDate(vls::dateFromDayNumber(46000));
    d.DateEnd->setDate(vls::dateFromDayNumber(46001));
  });
  action(vls::cmd::ShipmentsReport)->trigger();
  ASSERT_EQ(caught.opened.size(), 2) << run.prompt.texts().join(u'|').toStdString();
  vls::documents::XlsxWorkbook shipments;
  ASSERT_TRUE(shipments.Open(caught.opened.last()));
  EXPECT_EQ(shipments.Sheet(0).Cell(4, 3).text, "Ромашка");
  EXPECT_EQ(shipments.Sheet(0).Cell(4, 5).number, 99);
  EXPECT_EQ(period->LabelHeading->text(), window.Core.text(vls::txt::ConsumptionMaterialsPeriod));

  // "Остатки материалов": the dates are off while the store is chosen; the
  // dialog has its dates and the materials texts back after Cancel.
  bool datesOff = false;
  AnswerPeriod([&](TDlgDateMater& d) { datesOff = !d.DateBeg->isEnabled() && !d.DateEnd->isEnabled(); }, false);
  action(vls::cmd::RemnantsReport)->trigger();
  EXPECT_TRUE(datesOff);
  EXPECT_TRUE(period->DateBeg->isEnabled());
  EXPECT_TRUE(period->DateEnd->isEnabled());
  EXPECT_EQ(period->LabelHeading->text(), window.Core.text(vls::txt::ConsumptionMaterialsPeriod));
  AnswerPeriod([](TDlgDateMater& d) { d.ComboBoxSclad->setCurrentIndex(0); });
  action(vls::cmd::RemnantsReport)->trigger();
  ASSERT_EQ(caught.opened.size(), 3) << run.prompt.texts().join(u'|').toStdString();
  vls::documents::XlsxWorkbook remnants;
  ASSERT_TRUE(remnants.Open(caught.opened.last()));
  EXPECT_EQ(remnants.SheetCount(), 3);
  EXPECT_TRUE(remnants.Sheet(0).Cell(4, 1).text.startsWith("на "));

  // The warehouse window's remnants button runs the report for its store, without the dialog.
  ASSERT_TRUE(vls::documents::reports::ui::RunRemnantsReport(window.parts().hooks, 0));
  ASSERT_EQ(caught.opened.size(), 4) << run.prompt.texts().join(u'|').toStdString();
}

TEST_F(ReportsMenuInMainWindow, WarehouseRemnantsButtonReportsItsStore) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({vls::documents::reports::ui::RegisterReportsMenu, vls::stock::ui::RegisterWarehouse}));
  const int store = window.Core.State.StoreId;
  db().exec("insert into components(id_comp,typecomp,status,namecomp,edizmer) values(701,2,5,'Гарпун','м')");
  db().exec(
      "insert into components(id_comp,typecomp,status,id_compname,LOst,Lprezerv,sprice2,id_sclad) values "
      "(1,2,0,701,10,2.5,1,?),(2,2,0,701,100,0,1,?)",
      {store, store + 1});
  bool clicked = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<vls::stock::ui::TFormComp*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->ToolButtonRemnantsReport->isEnabled());
    w->ToolButtonRemnantsReport->click();
    clicked = true;
    w->CloseButton->click();
  });
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::Warehouse));
  ASSERT_TRUE(clicked);
  ASSERT_EQ(caught.opened.size(), 1) << run.prompt.texts().join(u'|').toStdString();
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(caught.opened.first()));
  // The user's store only: twelve and a half metres, free and reserved for orders.
  EXPECT_DOUBLE_EQ(book.Sheet(1).Cell(11, 3).number, 12.5);
  EXPECT_EQ(book.Sheet(1).Cell(11, 3).format, "0.00");
}

TEST_F(ReportsMenuInMainWindow, MaterialsForAPeriodFromTheMenu) {
  vls::test::CaughtDocuments caught;
  ASSERT_TRUE(run.Start({vls::documents::reports::ui::RegisterReportsMenu}));
  const int store = window.Core.State.StoreId;
  db().exec("insert into sclad(id_sclad,namesclad,status) values(?,'А-склад',0)", {store + 1});
  // The user's store is "Склад"; one texture and colour, one component.
  db().exec("insert into faktura(id_server,name,sfakt,status) values(11,'Мат',320,0)");
  db().exec("insert into mcolor(id_server,name,status) values(21,'Белый',0)");
  db().exec("insert into faktwc(id_faktura,id_color,status) values(11,21,0)");
  db().exec("insert into components(id_comp,typecomp,status,namecomp) values(701,3,5,'Профиль')");
  db().exec(
      "insert into components(id_comp,typecomp,status,id_compname,LAll,Lrezerv,Lbrak,datepost,id_sclad) values "
      "(1,3,0,701,10,0,0,?,?),(2,3,0,701,100,0,0,?,?)",
      {vls::toDayNumber(QDate(2026, 2, 2)), store, vls::toDayNumber(QDate(2026, 2, 3)), store + 1});
  db().exec(
      "insert into components(id_comp,typecomp,status,id_faktura,id_color,LAll,Lrezerv,Lbrak,datepost,id_sclad) "
      "values (3,1,0,11,21,5,0,0,?,?),(4,1,0,11,21,50,0,0,?,?)",
      {vls::toDayNumber(QDate(2026, 2, 2)), store, vls::toDayNumber(QDate(2026, 2, 3)), store + 1});
  auto action = [&](vls::shell::CommandId id) { return window.MainMenuBar()->findChild<QAction*>(id.toString()); };
  ASSERT_NE(action(vls::cmd::MaterialsPeriodReport), nullptr);

  // The materials texts, the stores by name with the user's own chosen,
  // the dates free; Cancel makes nothing.
  QString label, title;
  QStringList stores;
  int chosen = -1;
  bool datesOn = false;
  TDlgDateMater* period = nullptr;
  AnswerPeriod(
      [&](TDlgDateMater& d) {
        period = &d;
        label = d.LabelHeading->text();
        title = d.windowTitle();
        for (int i = 0; i < d.ComboBoxSclad->count(); ++i) stores << d.ComboBoxSclad->itemText(i);
        chosen = d.ComboBoxSclad->currentIndex();
        datesOn = d.DateBeg->isEnabled() && d.DateEnd->isEnabled();
      },
      false);
  action(vls::cmd::MaterialsPeriodReport)->trigger();
  EXPECT_EQ(label, window.Core.text(vls::txt::RemainsMaterials));
  EXPECT_EQ(title, window.Core.text(vls::txt::MaterialsReport));
  EXPECT_EQ(stores, (QStringList{window.Core.text(vls::txt::AllWarehouses), "А-склад", "Склад"}));
  EXPECT_EQ(chosen, 2);
  EXPECT_TRUE(datesOn);
  EXPECT_TRUE(caught.opened.isEmpty());
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->LabelHeading->text(), window.Core.text(vls::txt::ConsumptionMaterialsPeriod));

  // February for the user's store: five metres of film came in there; the
  // component sheet counts every store's ten and hundred.
  AnswerPeriod([](TDlgDateMater& d) {
    d.DateBeg->setDate(QDate(2026, 2, 1));
    d.DateEnd->setDate(QDate(2026, 2, 28));
  });
  action(vls::cmd::MaterialsPeriodReport)->trigger();
  ASSERT_EQ(caught.opened.size(), 1) << run.prompt.texts().join(u'|').toStdString();
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(caught.opened.first()));
  EXPECT_EQ(book.SheetCount(), 3);
  EXPECT_EQ(book.Sheet(0).Cell(5, 1).text, window.Core.text(vls::txt::Warehouse) + " Склад");
  EXPECT_DOUBLE_EQ(book.Sheet(0).Cell(11, 6).number, 5);
  EXPECT_EQ(book.Sheet(0).Cell(11, 6).format, "0.0");
  EXPECT_EQ(book.Sheet(2).Cell(5, 1).text, window.Core.text(vls::txt::AllWarehouses));
  EXPECT_EQ(book.Sheet(2).Cell(11, 2).text, "Профиль");
  EXPECT_DOUBLE_EQ(book.Sheet(2).Cell(11, 4).number, 110);
  EXPECT_EQ(period->LabelHeading->text(), window.Core.text(vls::txt::ConsumptionMaterialsPeriod));
}
