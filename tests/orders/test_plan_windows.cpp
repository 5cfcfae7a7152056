// The plan windows in the real main window, as a person uses them:
// "Планирование" > "Монтаж" shows the day's orders, the load pages with their
// coloured bars, and keeps a threshold changed in the band settings over a
// restart; "Производство" shows its day analysis and exports a page.

#include "app/settings/registersettings.h"
#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "orders/ui/planregister.h"
#include "orders/ui/planwindow.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "tests/documents/xlsxtestutil.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/modalanswers.h"
#include "tests/support/recordingdesktop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using vls::orders::ui::TFormDiagParam;
using vls::orders::ui::TPlanWindow;

namespace {

// The colour dialog answered with red, the asks counted.
class AnswersRed final : public TFormDiagParam::ColourAsker {
 public:
  QColor Ask(const QColor&, QWidget*) override {
    ++asked;
    return QColor(255, 0, 0);
  }
  int asked = 0;
};

// The main window with the plan windows and the settings that keep their bands.
bool StartWithPlans(vls::test::RunningMainWindow& run) {
  return run.Start({vls::settings::RegisterSettings, vls::orders::ui::RegisterPlanWindows});
}

// Chooses the menu entry and runs `inside` on the plan window while it is shown.
bool WithPlan(vls::test::RunningMainWindow& run, vls::shell::CommandId id,
              const std::function<void(TPlanWindow&)>& inside) {
  QAction* action = run.window.MainMenuBar()->findChild<QAction*>(id.toString());
  if (!action) return false;
  return vls::test::WhileShown<TPlanWindow>([action] { action->trigger(); }, inside);
}

void AddOrder(vls::Database& db, int numzak, const QString& dateColumn, const QDateTime& at, double susad,
              int nsatzak = 3) {
  db.exec(QStringLiteral("insert into zakaz(numzak,numzaks,nik,nsatzak,status,fmultfakt,susad,sopl,%1) "
                         "values(?,?,'Клиент',?,0,0,?,?,?)")
              .arg(dateColumn),
          {numzak, QString::number(numzak), nsatzak, susad, susad, vls::toDayNumber(at)});
}

// A date column of an order: the moment as a day number, or none.
void SetDate(vls::Database& db, int numzak, const QString& column, const QDateTime& at) {
  db.exec(QStringLiteral("update zakaz set %1=? where numzak=?").arg(column),
          {at.isValid() ? QVariant(vls::toDayNumber(at)) : QVariant(), numzak});
}

// The texts of a grid's cells in `columns` (every column when none is given).
QStringList GridTexts(const QTableWidget& grid, const QList<int>& columns = {}) {
  QStringList out;
  for (int r = 0; r < grid.rowCount(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c)
      if ((columns.isEmpty() || columns.contains(c)) && grid.item(r, c) && !grid.item(r, c)->text().isEmpty())
        out << grid.item(r, c)->text();
  return out;
}

TEST(PlanWindowsInMainWindow, InstallationPagesAndBandsKeptOverARestart) {
  vls::test::Installation inst;
  const QDate today = QDate::currentDate();
  {
    vls::test::RunningMainWindow program(inst.options());
    ASSERT_TRUE(StartWithPlans(program));
    ASSERT_TRUE(program.window.Commands.isEnabled(vls::cmd::PlanMounting));
    AddOrder(program.db(), 1, "datedost", QDateTime(today, QTime(10, 0)), 10.4);
    AddOrder(program.db(), 2, "datedost", QDateTime(today.addDays(1), QTime(9, 0)), 30);
    const bool shown = WithPlan(program, vls::cmd::PlanMounting, [&](TPlanWindow& plan) {
      EXPECT_EQ(plan.windowTitle(), "Монтаж");
      EXPECT_LE(plan.width(), 1366);
      EXPECT_LE(plan.height(), 768);
      EXPECT_EQ(plan.PageControlPlan->count(), 4);
      EXPECT_EQ(plan.DatePlan->date(), today);
      EXPECT_EQ(plan.GridDay->rowCount(), 1);
      EXPECT_EQ(plan.GridDay->item(0, 0)->text(), "Клиент-1");
      EXPECT_EQ(plan.LabelDaySummary->text(), "Запланировано: 1 заказ (установлено: 0). Всего 10.4 (к оплате 10.4) м2");
      // The day's export fills the shipped template in the data folder.
      const auto desktop = std::make_shared<vls::test::RecordingDesktop>();
      plan.Desktop = desktop;
      plan.ToolButtonExport->click();
      const QString exported = desktop->last();
      vls::documents::XlsxWorkbook book;
      ASSERT_TRUE(book.Open(exported));
      // In the exports of the data folder, named in the interface's language,
      // and told with its folder.
      EXPECT_TRUE(exported.startsWith(QDir(inst.dataFolder()).filePath("exports/план_монтажа_")))
          << exported.toStdString();
      ASSERT_EQ(program.prompt.asked().size(), 1);
      EXPECT_EQ(program.prompt.asked().first().kind, vls::ScriptedPrompt::Kind::Information);
      EXPECT_TRUE(program.prompt.texts().first().endsWith("\n" + QFileInfo(exported).fileName()));
      // The planned date is a date cell.
      EXPECT_EQ(book.Sheet(0).Cell(4, 2).kind, vls::documents::XlsxCell::Kind::Number);
      EXPECT_EQ(book.Sheet(0).Cell(3, 3).text, "Номер заказа");
      EXPECT_EQ(book.Sheet(0).Cell(4, 3).text, "Клиент-1");
      EXPECT_EQ(book.Sheet(0).Cell(5, 5).text, "Итого");

      // The planned load: one bar a day, coloured by its band.
      plan.PageControlPlan->setCurrentIndex(TPlanWindow::kPlannedPage);
      ASSERT_EQ(plan.ChartPlannedLoad->Bars().size(), 2);
      EXPECT_EQ(plan.ChartPlannedLoad->Bars()[0].values, QList<double>({10.4}));
      EXPECT_EQ(plan.ChartPlannedLoad->Bars()[0].colour, QColor(205, 255, 205));
      EXPECT_EQ(plan.ChartPlannedLoad->Bars()[1].colour, QColor(5, 255, 5));
      EXPECT_EQ(plan.LabelPlannedSummary->text(), "Запланировано: 2 заказа. Всего 40.4 (к оплате 40.4) м2");
      // The bars are drawn with their marks and upright labels.
      EXPECT_FALSE(plan.ChartPlannedLoad->grab().isNull());

      // The execution page has no export.
      plan.PageControlPlan->setCurrentIndex(TPlanWindow::kExecutionPage);
      EXPECT_FALSE(plan.ToolButtonExport->isEnabled());
      plan.PageControlPlan->setCurrentIndex(TPlanWindow::kPlannedPage);

      // A threshold with a unit is taken as the number it begins with and the bars redrawn;
      // the first two colours are chosen by a double click, the others by a click.
      const bool edited = vls::test::WhileShown<TFormDiagParam>([&] { plan.ToolButtonBands->click(); },
                                                                [&](TFormDiagParam& d) {
                                                                  EXPECT_EQ(d.windowTitle(), "Свойства диаграммы");
                                                                  EXPECT_EQ(d.Edits[0]->text(), "21");
                                                                  d.Edits[0]->clear();
                                                                  d.Edits[0]->insert("10 м");
                                                                  const auto red = std::make_shared<AnswersRed>();
                                                                  d.Colours = red;
                                                                  QTest::mouseClick(d.Panels[0], Qt::LeftButton);
                                                                  EXPECT_EQ(red->asked, 0);
                                                                  QTest::mouseDClick(d.Panels[0], Qt::LeftButton);
                                                                  EXPECT_EQ(red->asked, 1);
                                                                  QTest::mouseClick(d.Panels[4], Qt::LeftButton);
                                                                  EXPECT_EQ(red->asked, 2);
                                                                  d.ButtonOk->click();
                                                                  EXPECT_FALSE(d.isVisible());
                                                                });
      EXPECT_TRUE(edited);
      EXPECT_EQ(plan.Bands().limits[0], 10);
      EXPECT_EQ(plan.Bands().colours[0], 255u);
      EXPECT_EQ(plan.ChartPlannedLoad->Bars()[0].colour, QColor(105, 255, 105));
      plan.ToolButtonClose->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(program.prompt.asked().size(), 1);  // the export's message alone
  }
  // After a restart the window finds its threshold again, as it was typed.
  vls::test::RunningMainWindow again(inst.options());
  ASSERT_TRUE(StartWithPlans(again));
  const bool shown = WithPlan(again, vls::cmd::PlanMounting, [&](TPlanWindow& plan) {
    EXPECT_EQ(plan.Bands().limits[0], 10);
    vls::test::WhileShown<TFormDiagParam>([&] { plan.ToolButtonBands->click(); },
                                          [&](TFormDiagParam& d) { EXPECT_EQ(d.Edits[0]->text(), "10"); });
    plan.ToolButtonClose->click();
  });
  EXPECT_TRUE(shown);
}

TEST(PlanWindowsInMainWindow, ProductionDayAnalysisAndExport) {
  vls::test::Installation inst;
  vls::test::RunningMainWindow program(inst.options());
  ASSERT_TRUE(StartWithPlans(program));
  ASSERT_TRUE(program.window.Commands.isEnabled(vls::cmd::PlanProduction));
  const QDate today = QDate::currentDate();
  AddOrder(program.db(), 1, "dateplan", QDateTime(today, QTime(10, 0)), 10.5, 2);
  AddOrder(program.db(), 2, "dateplan", QDateTime(today, QTime(11, 0)), 12.4, 3);
  const auto desktop = std::make_shared<vls::test::RecordingDesktop>();
  const bool shown = WithPlan(program, vls::cmd::PlanProduction, [&](TPlanWindow& plan) {
    EXPECT_EQ(plan.PageControlPlan->count(), 5);
    EXPECT_EQ(plan.GridDay->rowCount(), 2);
    plan.Desktop = desktop;
    // The day analysis lists status 3 and above; the first page keeps its own list.
    plan.PageControlPlan->setCurrentIndex(TPlanWindow::kAnalysisPage);
    EXPECT_EQ(plan.GridAnalysis->rowCount(), 1);
    EXPECT_EQ(plan.LabelAnalysisSummary->text(),
              "1 заказ (1 - отправлены в пр-во,изготовлены, 0 - отгружены,0 - брак). Всего 12.4 (к оплате 12.4) м2");
    plan.ToolButtonExport->click();
    plan.PageControlPlan->setCurrentIndex(TPlanWindow::kDayPage);
    EXPECT_EQ(plan.GridDay->rowCount(), 2);

    // A day that cannot be read is reported, not shown as zeros.
    program.db().exec("alter table zakaz rename to zakaz_away");
    plan.DatePlan->setDate(today.addDays(-1));
    EXPECT_EQ(plan.LabelDaySummary->text(), "");
    EXPECT_EQ(plan.GridDay->rowCount(), 0);
    EXPECT_EQ(program.prompt.asked().size(), 2);  // the export's message, then the failure
    program.db().exec("alter table zakaz_away rename to zakaz");
    plan.ToolButtonClose->click();
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(program.prompt.asked().size(), 2);
  const QString exported = desktop->last();
  ASSERT_FALSE(exported.isEmpty());
  EXPECT_TRUE(QFileInfo(exported).fileName().startsWith("анализ_дня_"));
  EXPECT_TRUE(exported.startsWith(inst.dataFolder()));
  vls::documents::XlsxWorkbook book;
  ASSERT_TRUE(book.Open(exported));
  EXPECT_EQ(book.Sheet(0).Cell(3, 1).text, "Клиент-2");
  EXPECT_EQ(book.Sheet(0).Cell(4, 9).text, "Итого");
}

// The exports of the production plan as LibreOffice prints them: every
// caption and number whole, and the dates as the pages show them, for dates
// with seconds, a second before midnight, at midnight and none.
TEST(PlanWindowsInMainWindow, ProductionExportsPrintWhatThePagesShow) {
  vls::test::Installation inst;
  vls::test::RunningMainWindow program(inst.options());
  ASSERT_TRUE(StartWithPlans(program));
  const QDate today = QDate::currentDate();
  vls::Database& db = program.db();
  AddOrder(db, 1, "dateplan", QDateTime(today, QTime(14, 37, 5)), 10.5, 4);
  SetDate(db, 1, "dateproiz", QDateTime(today.addDays(-1), QTime(14, 37, 5)));
  SetDate(db, 1, "dateizg", QDateTime(today, QTime(23, 59, 59)));
  AddOrder(db, 2, "dateplan", QDateTime(today, QTime(23, 59, 59)), 12.25, 5);
  SetDate(db, 2, "dateizg", QDateTime(today, QTime(0, 0)));
  SetDate(db, 2, "dateotgr", QDateTime(today, QTime(0, 0)));
  AddOrder(db, 3, "dateplan", QDateTime(today, QTime(0, 0)), 3, 3);
  SetDate(db, 3, "dateproiz", QDateTime());
  // A downloaded order keeps its date as the service sent it, here the last
  // half second of the day.
  AddOrder(db, 4, "dateplan", QDateTime(today, QTime(23, 59, 59, 600)), 4, 3);
  const auto desktop = std::make_shared<vls::test::RecordingDesktop>();
  QStringList exported;
  QList<QStringList> shown;  // per export, the texts its page shows that the print must show
  const bool opened = WithPlan(program, vls::cmd::PlanProduction, [&](TPlanWindow& plan) {
    plan.Desktop = desktop;
    const auto exportPage = [&](int page, const QList<int>& columns) {
      plan.PageControlPlan->setCurrentIndex(page);
      plan.ToolButtonExport->click();
      exported << desktop->last();
      const QTableWidget* grid = page == TPlanWindow::kAnalysisPage  ? plan.GridAnalysis
                                 : page == TPlanWindow::kPlannedPage ? plan.GridPlannedLoad
                                 : page == TPlanWindow::kActualPage  ? plan.GridActualLoad
                                                                     : plan.GridDay;
      EXPECT_GT(grid->rowCount(), 0) << page;
      shown << GridTexts(*grid, columns);
    };
    exportPage(TPlanWindow::kDayPage, {});
    // The day's export also prints the planned moments, as the analysis shows them.
    shown.last() << QDateTime(today, QTime(14, 37)).toString("dd.MM.yyyy hh:mm")
                 << QDateTime(today, QTime(23, 59)).toString("dd.MM.yyyy hh:mm");
    exportPage(TPlanWindow::kAnalysisPage, {});
    // The load pages round their areas to one decimal; the export gives
    // them whole: the days and months are compared.
    exportPage(TPlanWindow::kPlannedPage, {0});
    exportPage(TPlanWindow::kActualPage, {0});
    plan.CheckBoxMonths->click();
    exportPage(TPlanWindow::kActualPage, {0});
    plan.ToolButtonClose->click();
  });
  ASSERT_TRUE(opened);
  ASSERT_EQ(exported.size(), 5);
  EXPECT_EQ(shown[1].filter(QDateTime(today, QTime(23, 59)).toString("dd.MM.yyyy hh:mm")).size(), 2);
  EXPECT_EQ(shown[3], QStringList({today.toString("dd.MM.yyyy")}));
  EXPECT_EQ(shown[4], QStringList({today.toString("MM.yyyy")}));
  const auto printed = vls::documents::test::PrintedTexts(exported);
  if (!printed) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
  ASSERT_EQ(printed->size(), exported.size());
  for (int i = 0; i < exported.size(); ++i) {
    SCOPED_TRACE(exported[i].toStdString());
    const QString page = printed->at(i).simplified();
    for (const QString& text : shown[i]) EXPECT_TRUE(page.contains(text.simplified())) << text.toStdString();
    EXPECT_FALSE(page.contains(QDateTime(today.addDays(1), QTime(0, 0)).toString("dd.MM.yyyy")));
  }
  const auto faults = vls::documents::test::PrintedFaults(exported);
  ASSERT_TRUE(faults);
  EXPECT_TRUE(faults->isEmpty()) << faults->join(u'\n').toStdString();
}

}  // namespace
